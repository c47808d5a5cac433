"""The new-window road, end to end: a pop-up on the site opens (the
engine's own window) and a script-opened one keeps `window.opener`;
off-site requests open nothing and leave the main page as it was."""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import harness  # noqa: E402

SITE = harness.SITE_HOST
OFFSITE = harness.OFFSITE_HOST
SETTLE_SECONDS = 3.0


def open_on_click(url):
    return f"(() => {{ __qv.onclick = () => window.open({url!r}); return true; }})()"


def blank_link_over_page(url):
    # A link covering the whole page, so that a click anywhere follows it.
    return (f"(() => {{ const a = document.createElement('a'); a.href = {url!r}; a.target = '_blank';"
            " a.textContent = 'open'; a.style = 'position:fixed;inset:0;display:block';"
            " document.body.append(a); return true; })()")


class NewWindowRoad(harness.ProgramTestCase):
    def open_main(self):
        started = self.launch()
        page = self.wait_page(path="/", where=lambda r: r["top"])
        window = self.main_window(started)
        return started, page, window

    def click_page(self, window):
        self.display.click(window.id, window["width"] // 2, window["height"] // 2)

    def program_windows(self, started):
        return self.display.windows(pid=started.pid, viewable=True)

    def expect_popup(self, started, page, window, path, opener):
        since = self.site.mark()
        self.click_page(window)
        popup = self.wait_page(path=path, since=since, timeout=20, where=lambda r: r["page"] != page["page"])
        self.assertEqual(popup["opener"], opener)
        self.assertTrue(popup["top"])
        harness.wait_until(lambda: len(self.program_windows(started)) >= 2, 20, 0.1, "the pop-up window")
        self.assertEqual(self.site.alive(page), harness.SITE_URL, "the main page stays where it was")
        return popup

    def expect_nothing(self, started, page, window):
        before = {w.id for w in self.program_windows(started)}
        since = self.site.mark()
        self.click_page(window)
        self.site.quiet_for(SETTLE_SECONDS)
        others = self.site.reports(since=since, where=lambda r: r["page"] != page["page"])
        self.assertEqual(others, [], "no page may load anywhere")
        self.assertEqual({w.id for w in self.program_windows(started)}, before, "no window may open")
        self.assertEqual(self.site.alive(page), harness.SITE_URL, "the main page must not change")
        self.assertTrue(started.running())

    def test_window_open_on_site_opens_with_opener(self):
        started, page, window = self.open_main()
        self.site.run_js(page, open_on_click(f"https://{SITE}/popup?from=open"))
        popup = self.expect_popup(started, page, window, "/popup", opener=True)
        # The pop-up can talk back to its opener, as sign-in pop-ups do.
        self.assertEqual(self.site.run_js(popup, "window.opener.location.href"), harness.SITE_URL)

    def test_blank_link_on_site_opens_without_opener(self):
        started, page, window = self.open_main()
        self.site.run_js(page, blank_link_over_page(f"https://{SITE}:8443/popup?from=link"))
        # The HTML standard makes target=_blank links noopener.
        self.expect_popup(started, page, window, "/popup", opener=False)

    def test_window_open_offsite_opens_nothing(self):
        started, page, window = self.open_main()
        self.site.run_js(page, open_on_click(f"https://{OFFSITE}/popup"))
        self.expect_nothing(started, page, window)

    def test_blank_link_offsite_opens_nothing(self):
        started, page, window = self.open_main()
        self.site.run_js(page, blank_link_over_page(f"https://{OFFSITE}/popup"))
        self.expect_nothing(started, page, window)

    def test_window_open_plain_http_site_opens_nothing(self):
        started, page, window = self.open_main()
        self.site.run_js(page, open_on_click(f"http://{SITE}/popup"))
        self.expect_nothing(started, page, window)

    def test_script_popup_without_gesture_is_blocked(self):
        # The engine's pop-up blocker stays on: no click, no pop-up.
        started, page, window = self.open_main()
        since = self.site.mark()
        self.site.run_js(page, f"(window.open('https://{SITE}/popup'), true)")
        self.site.quiet_for(SETTLE_SECONDS)
        self.assertEqual(self.site.reports(since=since, where=lambda r: r["page"] != page["page"]), [])
        self.assertEqual(len(self.program_windows(started)), 1)

    def test_popup_closes_itself(self):
        started, page, window = self.open_main()
        self.site.run_js(page, open_on_click(f"https://{SITE}/popup"))
        popup = self.expect_popup(started, page, window, "/popup", opener=True)
        try:
            self.site.run_js(popup, "(window.close(), true)", timeout=3)
        except TimeoutError:
            pass
        harness.wait_until(lambda: len(self.program_windows(started)) == 1, 20, 0.1, "the pop-up to close")
        self.assertTrue(started.running(), "a pop-up closing does not end the program")
        self.assertEqual(self.site.alive(page), harness.SITE_URL)


if __name__ == "__main__":
    harness.main()
