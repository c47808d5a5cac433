"""The profile, end to end: a cookie the site sets is sent again after the
program is closed and started anew, and after it is killed; the profile
lies in the identifier's folder, $XDG_DATA_HOME/com.zintrova."""

import os
import secrets
import signal
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import harness  # noqa: E402

IDENTIFIER = "com.zintrova"
COOKIE = "qv_profile"


class Profile(harness.ProgramTestCase):
    def setUp(self):
        super().setUp()
        self.value = secrets.token_hex(8)
        page = harness.page_html()

        def start_page(request):
            # The cookie is set once, by the first visit, and lasts a day.
            headers = {}
            if COOKIE not in request.cookies:
                headers["Set-Cookie"] = f"{COOKIE}={self.value}; Max-Age=86400; Path=/; Secure; SameSite=Lax"
            return harness.Response(page, headers=headers)

        self.site.route("/", start_page, host=harness.SITE_HOST)

    def first_visit(self):
        started = self.launch()
        self.wait_page(path="/")
        first = self.site.requests(host=harness.SITE_HOST, path="/")
        self.assertNotIn(COOKIE, first[0].cookies, "a fresh profile has no cookie")
        return started

    def assert_cookie_sent_again(self):
        earlier = len(self.site.requests(host=harness.SITE_HOST, path="/"))
        since = self.site.mark()
        again = self.launch()
        self.wait_page(path="/", since=since)
        visits = self.site.requests(host=harness.SITE_HOST, path="/")
        self.assertGreater(len(visits), earlier)
        visit = visits[earlier]
        self.assertEqual(visit.cookies.get(COOKIE), self.value, "the cookie must come back from the profile")
        self.display.close(self.main_window(again).id)
        self.assertEqual(again.wait(30), 0)

    def profile_folder(self):
        return os.path.join(self.home["XDG_DATA_HOME"], IDENTIFIER)

    def files_holding(self, folder, needle):
        found = []
        for root, _dirs, files in os.walk(folder):
            for name in files:
                path = os.path.join(root, name)
                try:
                    with open(path, "rb") as f:
                        if needle in f.read():
                            found.append(path)
                except OSError:
                    pass
        return found

    def test_cookie_survives_close_and_restart(self):
        started = self.first_visit()
        self.display.close(self.main_window(started).id)
        self.assertEqual(started.wait(30), 0)
        started.wait_helpers_gone(20)
        self.assertTrue(self.files_holding(self.profile_folder(), self.value.encode()),
                        f"the cookie is stored under {self.profile_folder()}")
        self.assert_cookie_sent_again()

    def test_cookie_survives_sigkill(self):
        started = self.first_visit()
        # The engine's network process stores a cookie as it arrives; give
        # it a moment past the page's load, as a user would.
        self.site.quiet_for(1.0)
        started.signal(signal.SIGKILL)
        self.assertEqual(started.wait(30), -signal.SIGKILL)
        started.wait_helpers_gone(20)
        self.assert_cookie_sent_again()

    def test_profile_lies_in_the_identifiers_folder(self):
        started = self.first_visit()
        self.display.close(self.main_window(started).id)
        self.assertEqual(started.wait(30), 0)
        started.wait_helpers_gone(20)
        self.assertTrue(os.path.isdir(self.profile_folder()))
        self.assertTrue(os.path.isdir(os.path.join(self.home["XDG_CACHE_HOME"], IDENTIFIER)),
                        "the engine's caches go to $XDG_CACHE_HOME/com.zintrova")
        # Nothing of the profile in the engine's own default folders.
        for base in (self.home["XDG_DATA_HOME"], self.home["XDG_CACHE_HOME"]):
            if os.path.isdir(base):
                self.assertNotIn("webkitgtk", os.listdir(base), f"the engine's default folder under {base}")
        stray = [path for path in self.files_holding(self.home["HOME"], self.value.encode())
                 if not path.startswith(self.profile_folder() + os.sep)]
        self.assertEqual(stray, [], "the cookie is kept nowhere but in the profile")

    def test_two_launches_share_the_profile_safely(self):
        first = self.first_visit()
        second = self.launch()
        harness.wait_until(lambda: len(self.display.windows(title="Quorvane", viewable=True)) == 2 or
                           not second.running(), 30, 0.1, "the second launch's window")
        if second.running():
            self.display.close(self.main_window(second).id)
            self.assertEqual(second.wait(30), 0)
        else:
            # Refusing a profile in use is fine, as a clear failure.
            self.assertEqual(second.wait(5), 101, second.stderr())
        self.display.close(self.main_window(first).id)
        self.assertEqual(first.wait(30), 0)
        first.wait_helpers_gone(20)
        second.wait_helpers_gone(20)
        self.assert_cookie_sent_again()


if __name__ == "__main__":
    harness.main()
