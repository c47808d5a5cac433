"""The harness itself, proven on the bare engine window of the start-up
benchmark (no program code): names resolve, the test CA is trusted, pages
report, queued scripts run, windows can be found, clicked and closed."""

import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import harness  # noqa: E402

FLOOR = os.environ.get("QUORVANE_STARTUP_FLOOR")


@unittest.skipUnless(FLOOR, "QUORVANE_STARTUP_FLOOR names the floor program")
class HarnessOnTheFloor(harness.ProgramTestCase):
    def test_page_reports_and_runs_scripts_on_both_hosts(self):
        started = self.launch([FLOOR, harness.SITE_URL])
        page = self.wait_page(path="/")
        self.assertTrue(page["online"], "pages must see navigator.onLine")
        self.assertEqual(self.site.run_js(page, "1 + 1"), 2)
        since = self.site.mark()
        self.site.run_js(page, f"location.href = 'https://{harness.OFFSITE_HOST}:8443/away?x=1'")
        away = self.wait_page(path="/away", host=harness.OFFSITE_HOST, since=since)
        self.assertEqual(away["location"], f"https://{harness.OFFSITE_HOST}:8443/away?x=1")
        window = self.display.wait_window(title="Quorvane", pid=started.pid)
        self.display.close(window.id)
        self.assertEqual(started.wait(30), 0)

    def test_click_carries_a_user_gesture(self):
        started = self.launch([FLOOR, harness.SITE_URL])
        page = self.wait_page(path="/")
        window = self.display.wait_window(title="Quorvane", pid=started.pid)
        self.site.run_js(page, "__qv.onclick = () => __qv.report('clicked', {trusted: navigator.userActivation"
                               " ? navigator.userActivation.isActive : null}); true")
        self.display.click(window.id, 300, 300)
        clicked = self.site.wait_report(kind="clicked", page=page["page"], timeout=10)
        self.assertNotEqual(clicked["trusted"], False)
        self.screenshot("floor.png")


if __name__ == "__main__":
    harness.main()
