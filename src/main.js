window.location.replace("https://quorvane.app/");
