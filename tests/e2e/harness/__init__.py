"""End-to-end harness: the real program under Xvfb against a local HTTPS
site, inside private mount, network and PID namespaces. See ../README.md.

A test file:

    import harness

    class Roads(harness.ProgramTestCase):
        def test_something(self):
            self.site.page("/", body="<a href=/next>next</a>")
            program = self.launch()
            page = self.wait_page(path="/")
            ...

    if __name__ == "__main__":
        harness.main()
"""

import argparse
import os
import subprocess
import sys
import unittest

from . import program as program_module
from . import sandbox
from . import site as site_module
from .display import Display, XWindow  # noqa: F401  (part of the API)
from .program import Program, descendants, proportional_set_size, resident_set_size, unique_set_size  # noqa: F401
from .sandbox import OFFSITE_HOST, SITE_HOST, SUBDOMAIN_HOST, wait_until  # noqa: F401
from .site import JsError, Request, Response, Site, page_html  # noqa: F401

SITE_URL = f"https://{SITE_HOST}/"
MAIN_TITLE = "Quorvane"


class World:
    """What one test process shares: the site, the display, the bus."""

    def __init__(self, options):
        self.options = options
        self.program = options.program
        self.artifacts = options.artifacts
        self.authority = sandbox.setup_world()
        runtime = os.path.join(sandbox.scratch(), "run")
        bus_socket = os.path.join(runtime, "bus")
        # Always a private session bus. With the engine's sandbox on and a
        # session bus address that leads nowhere, WebKitGTK writes an empty
        # /.flatpak-info into the machine's real root.
        self._bus = subprocess.Popen(["dbus-daemon", "--session", "--nofork", "--nopidfile",
                                      f"--address=unix:path={bus_socket}"],
                                     stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        wait_until(lambda: os.path.exists(bus_socket), 20, 0.02, "the session bus")
        self.bus_address = f"unix:path={bus_socket}"
        self.runtime_dir = runtime
        self.display = Display(options.xtool)
        self.site = Site(self.authority)

    def environment(self, home):
        env = program_module.base_environment(self.bus_address, self.runtime_dir, self.display.name)
        env.update(home)
        return env

    def stop(self):
        self.site.stop()
        self.display.stop()
        self._bus.terminate()
        try:
            self._bus.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self._bus.kill()


world = None


class ProgramTestCase(unittest.TestCase):
    """Base of the end-to-end tests. Each test gets a reset site, a fresh
    HOME (`self.home`, a dict of HOME and XDG variables) and cleanup of every
    program it launched. Program logs go to the artifacts folder."""

    def setUp(self):
        self.world = world
        self.site = world.site
        self.display = world.display
        self.site.reset()
        self._programs = []
        self._watches = []
        self._homes = 0
        self.home = self.new_home()
        self.addCleanup(self._clean_up)

    def new_home(self):
        self._homes += 1
        return program_module.make_home(f"{self._test_name()}.{self._homes}")

    def _test_name(self):
        script = os.path.splitext(os.path.basename(sys.argv[0]))[0]
        return f"{script}.{type(self).__name__}.{self._testMethodName}"

    def artifact_path(self, name):
        folder = os.path.join(world.artifacts, self._test_name())
        os.makedirs(folder, exist_ok=True)
        return os.path.join(folder, name)

    def launch(self, argv=None, home=None, env=None):
        """Starts the program under test (or `argv`) with the harness
        settings, the private bus and display, and `home` (default
        `self.home`); `env` adds or overrides variables."""
        environment = world.environment(home if home is not None else self.home)
        environment.update(env or {})
        number = len(self._programs) + 1
        started = Program(argv or [world.program], environment,
                          os.path.join(world.artifacts, self._test_name(), f"run-{number}"))
        self._programs.append(started)
        return started

    def watch_maps(self, seconds=60):
        """Starts watching X maps before a launch; see display.MapWatch."""
        watch = self.display.watch_maps(seconds)
        self._watches.append(watch)
        return watch

    def main_window(self, started, timeout=30.0):
        """The mapped window titled "Quorvane" of the started program."""
        return self.display.wait_window(title=MAIN_TITLE, pid=started.pid, timeout=timeout)

    def wait_page(self, kind="load", path=None, host=SITE_HOST, timeout=30.0, since=0, where=None, **match):
        """The first report of `kind` from a page at `path` on `host`."""
        def fits(report):
            if path is not None and site_module.urllib.parse.urlsplit(report["location"]).path != path:
                return False
            return where is None or where(report)
        return self.site.wait_report(timeout=timeout, since=since, kind=kind, host=host, where=fits, **match)

    def screenshot(self, name):
        return self.display.screenshot(self.artifact_path(name))

    def _clean_up(self):
        for watch in self._watches:
            watch.stop()
        for started in self._programs:
            started.kill_tree()
        self.display.stop_window_manager()
        self.assertTrue(sandbox.check_no_flatpak_info(), "/.flatpak-info appeared in the machine's root")


def main(deadline_seconds=None):
    """Entry of a test file: enters the sandbox, sets up the world, runs the
    file's unittest cases. Options: --program PATH (the program under test),
    --xtool PATH (qv-xtool), --artifacts DIR, --deadline SECONDS; other
    arguments go to unittest (e.g. a test name, -v)."""
    parser = argparse.ArgumentParser(add_help=False)
    parser.add_argument("--program", default=os.environ.get("QUORVANE_PROGRAM"))
    parser.add_argument("--xtool", default=os.environ.get("QUORVANE_XTOOL"))
    parser.add_argument("--artifacts", default=os.path.join(os.path.dirname(__file__), "..", "..", "artifacts",
                                                           "e2e"))
    parser.add_argument("--deadline", type=float, default=deadline_seconds or 840)
    options, rest = parser.parse_known_args()
    if not options.program or not options.xtool:
        print("usage: test_*.py --program PATH --xtool PATH [--artifacts DIR] [unittest args]", file=sys.stderr)
        sys.exit(2)
    options.program = os.path.abspath(options.program)
    options.xtool = os.path.abspath(options.xtool)
    options.artifacts = os.path.abspath(options.artifacts)
    sandbox.enter(options.deadline)
    sandbox.reap_as_init()
    global world
    world = World(options)
    try:
        program = unittest.main(argv=[sys.argv[0], *rest], exit=False, verbosity=2)
        status = 0 if program.result.wasSuccessful() else 1
    finally:
        world.stop()
    sys.stdout.flush()
    sys.stderr.flush()
    os._exit(status)
