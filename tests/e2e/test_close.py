"""Closing the main window ends the program with status 0: with its page
loaded, while the page still loads, and while a pop-up is open."""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import harness  # noqa: E402


class Close(harness.ProgramTestCase):
    def close_and_expect_zero(self, started, window):
        self.display.close(window.id)
        self.assertEqual(started.wait(30), 0)
        self.assertEqual(self.display.windows(pid=started.pid, viewable=True), [])

    def test_close_with_page_loaded(self):
        started = self.launch()
        self.wait_page(path="/")
        self.close_and_expect_zero(started, self.main_window(started))

    def test_close_while_page_loads(self):
        self.site.page("/", delay=120)  # answers only after the test is over
        started = self.launch()
        self.site.wait_request(host=harness.SITE_HOST, path="/", timeout=30)
        window = self.main_window(started)
        self.assertEqual(self.site.reports(kind="script"), [], "the page must still be loading")
        self.close_and_expect_zero(started, window)

    def test_close_with_popup_open(self):
        started = self.launch()
        page = self.wait_page(path="/")
        window = self.main_window(started)
        self.site.run_js(page, f"(() => {{ __qv.onclick = () => window.open('https://{harness.SITE_HOST}/popup');"
                               " return true; })()")
        self.display.click(window.id, window["width"] // 2, window["height"] // 2)
        self.wait_page(path="/popup", timeout=20)
        harness.wait_until(lambda: len(self.display.windows(pid=started.pid, viewable=True)) >= 2, 20, 0.1,
                           "the pop-up window")
        self.close_and_expect_zero(started, window)

    def test_close_before_first_page(self):
        # The window is on screen before the engine has anything to show.
        self.site.page("/", delay=120)
        watch = self.watch_maps(60)
        started = self.launch()
        mapped = watch.wait(lambda e: e["event"] == "map" and e["pid"] == started.pid, 30)
        self.close_and_expect_zero(started, mapped)


if __name__ == "__main__":
    harness.main()
