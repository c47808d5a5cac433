// Page-side agent of the end-to-end tests, inlined into every test page.
// It reports what the page sees to the server it came from, and runs the
// snippets that the test queues for it (long polling), reporting results.
(function () {
  "use strict";
  const firstScript = Date.now();
  const id = (self.crypto && crypto.randomUUID) ? crypto.randomUUID() : String(Math.random()).slice(2);
  let seq = 0;

  function state() {
    let opener = false;
    try { opener = window.opener !== null && window.opener !== undefined; } catch (e) { opener = true; }
    return {
      location: location.href,
      width: window.innerWidth,
      height: window.innerHeight,
      cookies: document.cookie,
      opener: opener,
      top: window === window.top,
      name: window.name,
      dark: matchMedia("(prefers-color-scheme: dark)").matches,
      online: navigator.onLine,
      referrer: document.referrer,
      title: document.title,
    };
  }

  function report(kind, extra) {
    const body = Object.assign({ page: id, kind: kind, seq: seq++, time: Date.now() }, state(), extra || {});
    return fetch("/__qv/report", {
      method: "POST", body: JSON.stringify(body), keepalive: true, cache: "no-store",
      headers: { "Content-Type": "application/json" },
    }).catch(function () {});
  }

  const agent = { id: id, report: report, onclick: null, firstScript: firstScript };
  window.__qv = agent;
  report("script", { first_script: firstScript, time_origin: performance.timeOrigin });
  addEventListener("DOMContentLoaded", function () {
    // Where the page is, readable on screenshots.
    const where = document.createElement("p");
    where.textContent = location.href;
    where.style = "font: 20px sans-serif; margin: 8px; color: #234";
    document.body.prepend(where);
    report("ready");
  });
  addEventListener("load", function () { report("load"); });
  let resizeTimer = 0;
  addEventListener("resize", function () {
    clearTimeout(resizeTimer);
    resizeTimer = setTimeout(function () { report("resize"); }, 100);
  });
  // A click anywhere runs the test's click action, with the user gesture the
  // click carries (pop-ups need one).
  document.addEventListener("click", function (event) {
    if (agent.onclick) agent.onclick(event);
  });

  function pause(ms) { return new Promise(function (resolve) { setTimeout(resolve, ms); }); }

  // A request that a stopped navigation cancelled may never settle: wait 2 s
  // at most. An unanswered command is queued again and answered again.
  function settled(promise) { return Promise.race([promise, pause(2000)]); }

  const done = new Map();  // command id -> result: each command runs once

  async function run(command) {
    if (done.has(command.id)) {
      await settled(report("result", { command: command.id, result: done.get(command.id) }));
      return;
    }
    let result;
    try {
      let value = (0, eval)(command.code);
      if (value && typeof value.then === "function") value = await value;
      result = { ok: true, value: value === undefined ? null : value };
      JSON.stringify(result);
    } catch (error) {
      result = result && result.ok ? { ok: true, value: String(result.value) } : { ok: false, error: String(error) };
    }
    done.set(command.id, result);
    await settled(report("result", { command: command.id, result: result }));
  }

  // Long polling for commands. The server holds a poll 2 s at most. A
  // navigation that the engine stops in this page can leave a pending fetch
  // (or a body that never comes), not even when aborted: a poll that has not
  // answered within 4 s is abandoned (its answer, if any, ignored) and a new one
  // starts. An abandoned command stays queued and comes again.
  let generation = 0;
  agent.polls = function () { return generation; };
  function poll() {
    const mine = ++generation;
    const control = new AbortController();
    const watchdog = setTimeout(function () {
      if (generation === mine) poll();
      try { control.abort(); } catch (error) { /* the abandoned fetch is not ours to mind */ }
    }, 4000);
    // A new address each time: a poll to the address of a hung one is held
    // behind it.
    fetch("/__qv/next?page=" + encodeURIComponent(id) + "&poll=" + mine, { cache: "no-store", signal: control.signal })
      .then(async function (answer) {
        // The body can stall too: the watchdog runs until it is read.
        const command = answer.status === 200 ? await answer.json() : null;
        clearTimeout(watchdog);
        if (generation !== mine) return;
        if (command) await run(command);
        else if (answer.status !== 204) await pause(500);
        if (generation === mine) poll();
      })
      .catch(async function () {
        clearTimeout(watchdog);
        if (generation !== mine) return;
        await pause(500);
        if (generation === mine) poll();
      });
  }
  poll();
})();
