"""The built-in origin (vitrine://localhost/) in the shipped program: the
main window's page never gets there, by a site redirect, a refresh or a
top-level navigation from a frame, and stays where it is. The protocol is
still registered for the window's web view: the site's own pages may read
the built-in files (the answers name the site's origin), pages of other
origins may not."""

import os
import sys
import urllib.parse

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import harness  # noqa: E402

SITE = harness.SITE_HOST
OFFSITE = harness.OFFSITE_HOST
START = harness.SITE_URL
BUILTIN = "vitrine://localhost/"
PAGE_FOLDER = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "src")

# Long enough for a navigation that was wrongly let through to show: the
# built-in page forwards to the site at once, which would load "/" anew.
SETTLE_SECONDS = 3.0


def page_file(name):
    with open(os.path.join(PAGE_FOLDER, name), "rb") as f:
        return f.read().decode("utf-8")


def fetch_text(url):
    return (f"fetch({url!r}).then(async r => ({{status: r.status, type: r.headers.get('content-type'),"
            f" body: await r.text()}})).catch(e => ({{error: String(e)}}))")


class BuiltInOrigin(harness.ProgramTestCase):
    def open_start_page(self, body="", head=""):
        self.site.page("/", body=body, head=head)
        started = self.launch()
        page = self.wait_page(path="/", host=SITE, where=lambda r: r["top"])
        return started, page

    def assert_stays(self, started, page, since):
        self.site.quiet_for(SETTLE_SECONDS)
        loads = self.site.reports(since=since, where=lambda r: r["page"] != page["page"] and r["top"])
        self.assertEqual(loads, [], "another page loaded in the main window")
        self.assertEqual(self.site.alive(page), START, "the start page must stay, unchanged")
        self.assertTrue(started.running())

    def test_site_redirect_to_the_builtin_origin_is_cancelled(self):
        started, page = self.open_start_page()
        since = self.site.mark()
        target = f"https://{SITE}/__qv/redirect?to={urllib.parse.quote(BUILTIN, safe='')}"
        self.site.run_js(page, f"(() => {{ location.href = {target!r}; return true; }})()")
        self.assert_stays(started, page, since)
        self.assertTrue(self.site.requests(path="/__qv/redirect"), "the on-site step of the redirect was asked for")

    def test_refresh_to_the_builtin_origin_is_cancelled(self):
        # The start page itself asks to be replaced by the built-in page.
        since = self.site.mark()
        started, page = self.open_start_page(head=f'<meta http-equiv="refresh" content="0; url={BUILTIN}index.html">')
        self.assert_stays(started, page, since)

    def test_frame_sending_the_main_window_to_the_builtin_origin_is_cancelled(self):
        started, page = self.open_start_page(body="<iframe src=/frame width=400 height=300></iframe>")
        frame = self.wait_page(path="/frame", host=SITE, where=lambda r: not r["top"])
        since = self.site.mark()
        self.site.run_js(frame, f"(() => {{ top.location.href = {BUILTIN!r}; return true; }})()")
        self.assert_stays(started, page, since)

    def test_site_pages_read_the_builtin_files(self):
        started, page = self.open_start_page()
        cases = [("main.js", "main.js", "text/javascript"), ("", "index.html", "text/html"),
                 ("styles.css?v=1", "styles.css", "text/css"), ("no/such/page", "index.html", "text/html")]
        for path, file, content_type in cases:
            with self.subTest(path=path):
                answer = self.site.run_js(page, fetch_text(BUILTIN + path))
                self.assertNotIn("error", answer, answer)
                self.assertEqual(answer["status"], 200)
                self.assertEqual(answer["type"], content_type)
                self.assertEqual(answer["body"], page_file(file))
        self.assertEqual(self.site.alive(page), START)

    def test_other_origins_cannot_read_the_builtin_files(self):
        # A frame of another site inside a site page: the answers name the
        # window's origin (the site's), so CORS keeps them from the frame.
        started, page = self.open_start_page(
            body=f"<iframe src=https://{OFFSITE}/framed width=400 height=300></iframe>")
        framed = self.wait_page(path="/framed", host=OFFSITE, timeout=20)
        answer = self.site.run_js(framed, fetch_text(BUILTIN + "main.js"))
        self.assertIn("error", answer, answer)


if __name__ == "__main__":
    harness.main()
