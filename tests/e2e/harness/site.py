"""The local test site: HTTPS on 443 and 8443 and plain HTTP on 80, for
quorvane.app and the off-site host, inside the test namespace.

Every page served through `page()` (and every path that has no route of its
own) carries the agent (agent.js): it reports what the page sees to the
server it came from ("script", "ready", "load", "resize", "result" reports)
and runs JavaScript that the test queues for it (`run_js`).
"""

import email.utils
import http.server
import json
import os
import socketserver
import ssl
import threading
import time
import urllib.parse

from . import sandbox

HTTPS_PORTS = (443, 8443)
HTTP_PORT = 80
_AGENT = open(os.path.join(os.path.dirname(__file__), "agent.js"), encoding="utf-8").read()


class Request:
    """One request as the server saw it."""

    def __init__(self, handler, scheme, port, body):
        self.time = time.time()
        self.scheme = scheme
        self.port = port
        self.method = handler.command
        host = handler.headers.get("Host", "")
        self.host = host.rsplit(":", 1)[0] if ":" in host else host
        parts = urllib.parse.urlsplit(handler.path)
        self.path = parts.path
        self.query = dict(urllib.parse.parse_qsl(parts.query))
        self.target = handler.path
        self.headers = {k.lower(): v for k, v in handler.headers.items()}
        self.body = body

    @property
    def cookies(self):
        jar = {}
        for pair in self.headers.get("cookie", "").split(";"):
            if "=" in pair:
                name, value = pair.strip().split("=", 1)
                jar[name] = value
        return jar

    def __repr__(self):
        return f"<{self.method} {self.scheme}://{self.host}:{self.port}{self.target}>"


class Response:
    """What a route answers. `delay` holds the answer back that many seconds
    (a slow page); `body` is bytes or text."""

    def __init__(self, body=b"", status=200, content_type="text/html; charset=utf-8", headers=None, delay=0.0):
        self.body = body.encode("utf-8") if isinstance(body, str) else body
        self.status = status
        self.headers = [("Content-Type", content_type)] + list((headers or {}).items())
        self.delay = delay


def page_html(body="", head="", title="Quorvane test page"):
    """A page with the agent inlined as its first script."""
    return (f"<!doctype html><html><head><meta charset=utf-8><title>{title}</title>"
            f"<script>{_AGENT}</script>{head}"
            "<style>html,body{margin:0;min-height:100vh}</style></head>"
            f"<body>{body}</body></html>")


class _Server(socketserver.ThreadingMixIn, http.server.HTTPServer):
    daemon_threads = True
    block_on_close = False
    allow_reuse_address = True


class Site:
    def __init__(self, authority):
        self._lock = threading.Condition()
        self._routes = {}
        self._reports = []
        self._requests = []
        self._commands = {}
        self._command_serial = 0
        self._stopping = False
        self._servers = []
        contexts = {}
        for name, pair in authority.hosts.items():
            context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
            context.load_cert_chain(pair.certificate, pair.key)
            contexts[name] = context
        default = contexts[sandbox.SITE_HOST]

        def choose_certificate(socket, server_name, _context):
            socket.context = contexts.get(server_name, default)

        default.sni_callback = choose_certificate
        for port in HTTPS_PORTS:
            self._listen(port, "https", default)
        self._listen(HTTP_PORT, "http", None)

    # -- serving ---------------------------------------------------------

    def _listen(self, port, scheme, context):
        site = self

        class Handler(http.server.BaseHTTPRequestHandler):
            protocol_version = "HTTP/1.1"

            def log_message(self, *args):
                pass

            def handle_one_request(self):
                try:
                    super().handle_one_request()
                except (ssl.SSLError, ConnectionError, TimeoutError):
                    self.close_connection = True

            def _serve(self):
                length = int(self.headers.get("Content-Length") or 0)
                body = self.rfile.read(length) if length else b""
                request = Request(self, scheme, port, body)
                response = site._answer(request)
                if response.delay:
                    end = time.monotonic() + response.delay
                    while time.monotonic() < end and not site._stopping:
                        time.sleep(0.05)
                self.send_response(response.status)
                for name, value in response.headers:
                    self.send_header(name, value)
                self.send_header("Cache-Control", "no-store")
                self.send_header("Content-Length", str(len(response.body)))
                self.end_headers()
                if self.command != "HEAD":
                    self.wfile.write(response.body)

            do_GET = do_POST = do_HEAD = _serve

        server = _Server(("0.0.0.0", port), Handler)
        if context is not None:
            server.socket = context.wrap_socket(server.socket, server_side=True, do_handshake_on_connect=False)
        thread = threading.Thread(target=server.serve_forever, kwargs={"poll_interval": 0.2},
                                  name=f"site-{scheme}-{port}", daemon=True)
        thread.start()
        self._servers.append(server)

    def stop(self):
        with self._lock:
            self._stopping = True
            self._lock.notify_all()
        for server in self._servers:
            server.shutdown()
            server.server_close()

    def _answer(self, request):
        with self._lock:
            self._requests.append(request)
            self._lock.notify_all()
        if request.path == "/__qv/report" and request.method == "POST":
            self._store_report(request)
            return Response(b"", status=204)
        if request.path == "/__qv/next":
            return self._next_command(request.query.get("page", ""))
        if request.path == "/__qv/redirect":
            return Response(b"", status=int(request.query.get("status", "302")),
                            headers={"Location": request.query.get("to", "/")})
        with self._lock:
            route = self._routes.get((request.host, request.path)) or self._routes.get((None, request.path))
        if route is None:
            if request.path == "/favicon.ico":
                return Response(b"", status=404, content_type="text/plain")
            return Response(page_html())
        return route(request) if callable(route) else route

    def _store_report(self, request):
        try:
            report = json.loads(request.body or b"{}")
        except ValueError:
            return
        report.update(host=request.host, port=request.port, scheme=request.scheme, received=request.time)
        with self._lock:
            if report.get("kind") == "result":
                # Acknowledged: the command leaves the page's queue only now.
                pending = self._commands.get(report.get("page"), [])
                self._commands[report.get("page")] = [c for c in pending if c["id"] != report.get("command")]
            report["index"] = len(self._reports)
            self._reports.append(report)
            self._lock.notify_all()

    def _next_command(self, page):
        end = time.monotonic() + 2
        with self._lock:
            while not self._commands.get(page) and not self._stopping:
                left = end - time.monotonic()
                if left <= 0:
                    return Response(b"", status=204)
                self._lock.wait(left)
            if self._stopping:
                return Response(b"", status=204)
            # The head of the queue until its result comes back: a navigation
            # that starts in the page cancels its pending fetches, and with
            # them an answer in flight; the agent runs each command once and
            # repeats the stored result if it gets one again.
            command = self._commands[page][0]
        return Response(json.dumps(command), content_type="application/json")

    # -- routes ----------------------------------------------------------

    def reset(self):
        """Forgets routes, reports, requests and queued commands."""
        with self._lock:
            self._routes.clear()
            self._reports.clear()
            self._requests.clear()
            self._commands.clear()

    def route(self, path, answer, host=None):
        """Serves `answer` (a Response, or a callable taking a Request and
        returning one) at `path` on `host` (None: on every host)."""
        with self._lock:
            self._routes[(host, path)] = answer

    def page(self, path, body="", head="", host=None, headers=None, delay=0.0, title="Quorvane test page"):
        """Serves a page with the agent at `path`."""
        self.route(path, Response(page_html(body, head, title), headers=headers, delay=delay), host)

    def redirect(self, path, location, status=302, host=None):
        self.route(path, Response(b"", status=status, headers={"Location": location}), host)

    @staticmethod
    def url(path="/", host=sandbox.SITE_HOST, port=443, scheme="https"):
        default = {"https": 443, "http": 80}[scheme]
        authority = host if port == default else f"{host}:{port}"
        return f"{scheme}://{authority}{path}"

    # -- what the pages saw ----------------------------------------------

    def mark(self):
        """The index of the next report, for `since=`."""
        with self._lock:
            return len(self._reports)

    @staticmethod
    def _matches(report, match, where):
        return all(report.get(k) == v for k, v in match.items()) and (where is None or where(report))

    def reports(self, since=0, where=None, **match):
        with self._lock:
            return [r for r in self._reports[since:] if self._matches(r, match, where)]

    def wait_report(self, timeout=30.0, since=0, where=None, **match):
        """The first report (from index `since`) whose fields equal `match`
        and for which `where(report)` holds; TimeoutError if none comes."""
        end = time.monotonic() + timeout
        with self._lock:
            while True:
                for report in self._reports[since:]:
                    if self._matches(report, match, where):
                        return report
                left = end - time.monotonic()
                if left <= 0:
                    raise TimeoutError(f"no report matching {match} within {timeout} s; reports: "
                                       f"{[(r['kind'], r['location']) for r in self._reports[since:]]}")
                self._lock.wait(left)

    def quiet_for(self, seconds, since=0, where=None, **match):
        """Waits `seconds` and returns the matching reports that came (a
        test expecting nothing asserts the list is empty)."""
        time.sleep(seconds)
        return self.reports(since=since, where=where, **match)

    def requests(self, where=None, **match):
        with self._lock:
            return [r for r in self._requests
                    if all(getattr(r, k) == v for k, v in match.items()) and (where is None or where(r))]

    def wait_request(self, timeout=30.0, where=None, **match):
        end = time.monotonic() + timeout
        with self._lock:
            while True:
                for request in self._requests:
                    if all(getattr(request, k) == v for k, v in match.items()) and (where is None or where(request)):
                        return request
                left = end - time.monotonic()
                if left <= 0:
                    raise TimeoutError(f"no request matching {match} within {timeout} s")
                self._lock.wait(left)

    # -- driving pages ---------------------------------------------------

    def run_js(self, page, code, timeout=10.0):
        """Runs `code` (an expression; a promise is awaited) in the page
        whose agent id is `page` (or in the page of a report) and returns
        its JSON value. Raises JsError if it threw, TimeoutError if the page
        did not answer (gone, or navigated away)."""
        page_id = page["page"] if isinstance(page, dict) else page
        with self._lock:
            self._command_serial += 1
            command = {"id": self._command_serial, "code": code}
            self._commands.setdefault(page_id, []).append(command)
            self._lock.notify_all()
        result = self.wait_report(timeout=timeout, kind="result", page=page_id, command=command["id"])["result"]
        if not result["ok"]:
            raise JsError(result["error"])
        return result["value"]

    def alive(self, page, timeout=10.0):
        """Whether the page still runs its agent (it has not been replaced)."""
        try:
            return self.run_js(page, "location.href", timeout=timeout)
        except TimeoutError:
            return None


class JsError(Exception):
    pass


def http_date(seconds_from_now):
    return email.utils.formatdate(time.time() + seconds_from_now, usegmt=True)
