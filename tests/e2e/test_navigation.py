"""The navigation road, end to end: the main window's page stays on the
site. Off-site links, location changes, form submissions and redirects are
cancelled and the page stays; on-site ones (any path, query or port) are
followed; frames inside a site page may go anywhere."""

import os
import sys
import urllib.parse

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import harness  # noqa: E402

SITE = harness.SITE_HOST
OFFSITE = harness.OFFSITE_HOST
START = harness.SITE_URL

# How long a cancelled navigation gets to show itself. The engine decides
# in well under a second here; a navigation that was wrongly let through
# loads its target (and reports from it) within this time.
SETTLE_SECONDS = 3.0


def click_link(url):
    return (f"(() => {{ const a = document.createElement('a'); a.href = {url!r}; a.textContent = 'go';"
            " document.body.append(a); a.click(); return true; })()")


def set_location(url):
    return f"(() => {{ location.href = {url!r}; return true; }})()"


def submit_form(url, method):
    return (f"(() => {{ const f = document.createElement('form'); f.action = {url!r}; f.method = {method!r};"
            " const i = document.createElement('input'); i.name = 'field'; i.value = 'value'; f.append(i);"
            " document.body.append(f); f.submit(); return true; })()")


def redirect_to(url):
    return f"https://{SITE}/__qv/redirect?to={urllib.parse.quote(url, safe='')}"


# (name, script run in the start page, address that must not load)
CANCELLED = [
    ("offsite_link", click_link(f"https://{OFFSITE}/landing"), OFFSITE),
    ("offsite_location", set_location(f"https://{OFFSITE}/landing"), OFFSITE),
    ("offsite_form_get", submit_form(f"https://{OFFSITE}/landing", "get"), OFFSITE),
    ("offsite_form_post", submit_form(f"https://{OFFSITE}/landing", "post"), OFFSITE),
    ("redirect_offsite", set_location(redirect_to(f"https://{OFFSITE}/landing")), OFFSITE),
    ("plain_http_site", set_location(f"http://{SITE}/landing"), SITE),
    ("plain_http_link", click_link(f"http://{SITE}/landing"), SITE),
    ("builtin_origin", set_location("vitrine://localhost/"), None),
    ("builtin_origin_link", click_link("vitrine://localhost/index.html"), None),
    ("subdomain", set_location(f"https://{harness.SUBDOMAIN_HOST}/landing"), harness.SUBDOMAIN_HOST),
    ("about_blank", set_location("about:blank"), None),
    ("data_url", set_location("data:text/html,<p>elsewhere</p>"), None),
    ("blob_url", "(() => { location.href = URL.createObjectURL(new Blob(['<p>blob</p>'],"
                 " {type: 'text/html'})); return true; })()", None),
]

# (name, script, expected location of the page that loads)
FOLLOWED = [
    ("site_link_path_query", click_link(f"https://{SITE}/deep/path?query=1#part"),
     f"https://{SITE}/deep/path?query=1#part"),
    ("site_location_port", set_location(f"https://{SITE}:8443/other?x=2"), f"https://{SITE}:8443/other?x=2"),
    ("site_upper_case", set_location("HTTPS://QUORVANE.APP/Upper"), f"https://{SITE}/Upper"),
    ("site_form_post", submit_form(f"https://{SITE}/submitted", "post"), f"https://{SITE}/submitted"),
    ("site_form_get", submit_form(f"https://{SITE}:8443/searched", "get"),
     f"https://{SITE}:8443/searched?field=value"),
    ("redirect_on_site", set_location(redirect_to(f"https://{SITE}:8443/after-redirect")),
     f"https://{SITE}:8443/after-redirect"),
]


class SitePage(harness.ProgramTestCase):
    def open_start_page(self, body=""):
        self.site.page("/", body=body)
        started = self.launch()
        page = self.wait_page(path="/", host=SITE, where=lambda r: r["top"])
        return started, page

    def assert_stays(self, page, since, target_host):
        """Nothing else loaded in the main frame, and the start page still
        runs, unchanged."""
        self.site.quiet_for(SETTLE_SECONDS)
        if target_host is not None:
            # An off-site request may reach the network before the engine's
            # answer is cancelled; then allow its page time to (wrongly) load.
            reached = self.site.requests(host=target_host, path="/landing")
            if reached:
                self.site.quiet_for(1.5)
        loads = self.site.reports(since=since, where=lambda r: r["page"] != page["page"] and r["top"])
        self.assertEqual(loads, [], "another page loaded in the main window")
        self.assertEqual(self.site.alive(page), START, "the start page must stay, unchanged")


class NavigationRoad(SitePage):
    pass


def _cancelled_case(script, target_host):
    def test(self):
        started, page = self.open_start_page()
        since = self.site.mark()
        self.site.run_js(page, script)
        self.assert_stays(page, since, target_host)
        self.assertTrue(started.running())
    return test


def _followed_case(script, location):
    def test(self):
        started, page = self.open_start_page()
        since = self.site.mark()
        try:
            self.site.run_js(page, script, timeout=3)
        except TimeoutError:
            pass  # the page went away before it could answer: that is the point
        arrived = self.site.wait_report(kind="load", since=since, timeout=20,
                                        where=lambda r: r["page"] != page["page"] and r["top"])
        self.assertEqual(arrived["location"], location)
        self.assertTrue(started.running())
    return test


for _name, _script, _host in CANCELLED:
    setattr(NavigationRoad, f"test_cancelled_{_name}", _cancelled_case(_script, _host))
for _name, _script, _location in FOLLOWED:
    setattr(NavigationRoad, f"test_followed_{_name}", _followed_case(_script, _location))


class Frames(SitePage):
    def test_frame_navigating_offsite_is_not_cancelled(self):
        started, page = self.open_start_page(body="<iframe src=/frame width=400 height=300></iframe>")
        frame = self.wait_page(path="/frame", host=SITE, where=lambda r: not r["top"])
        since = self.site.mark()
        try:
            self.site.run_js(frame, set_location(f"https://{OFFSITE}/in-frame"), timeout=3)
        except TimeoutError:
            pass
        moved = self.wait_page(path="/in-frame", host=OFFSITE, since=since, timeout=20)
        self.assertFalse(moved["top"])
        self.assertEqual(self.site.alive(page), START, "the main page stays while its frame moves")

    def test_offsite_frame_loads(self):
        started, page = self.open_start_page(
            body=f"<iframe src=https://{OFFSITE}/framed width=400 height=300></iframe>")
        framed = self.wait_page(path="/framed", host=OFFSITE, timeout=20)
        self.assertFalse(framed["top"])
        self.assertEqual(self.site.alive(page), START)

    def test_frame_targeting_top_offsite_is_cancelled(self):
        # A frame may go anywhere itself, but not take the main window with it.
        started, page = self.open_start_page(body="<iframe src=/frame width=400 height=300></iframe>")
        frame = self.wait_page(path="/frame", host=SITE, where=lambda r: not r["top"])
        since = self.site.mark()
        self.site.run_js(frame, f"(() => {{ top.location.href = 'https://{OFFSITE}/landing'; return true; }})()")
        self.assert_stays(page, since, OFFSITE)


if __name__ == "__main__":
    harness.main()
