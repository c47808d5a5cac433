"""The X display of the tests: a private Xvfb, an optional window manager,
and what the tests ask of X (window list, close, map watch, input,
screenshots)."""

import json
import os
import shutil
import subprocess
import threading
import time

from . import sandbox

DISPLAY_NUMBER = 99  # free by construction: the X socket folder and the abstract namespace are private
SCREEN = (1920, 1200)
DECORATING_WINDOW_MANAGER = ("openbox", "--sm-disable")
COMPOSITING_WINDOW_MANAGER = ("xfwm4", "--compositor=on", "--vblank=off", "--sm-client-disable")


class XWindow(dict):
    """One line of `qv-xtool list`/`watch`: id, stack, viewable, x, y, width,
    height, title, pid, transient_for, min_width, min_height, has_min."""

    @property
    def id(self):
        return self["id"]


class Display:
    def __init__(self, xtool):
        self.xtool = xtool
        self.name = f":{DISPLAY_NUMBER}"
        self._window_manager = None
        log = open(os.path.join(sandbox.scratch(), "xvfb.log"), "wb")
        # -nolock: the lock file would go to the machine's /tmp; the display
        # number is private to this namespace anyway.
        self._xvfb = subprocess.Popen(
            ["Xvfb", self.name, "-screen", "0", f"{SCREEN[0]}x{SCREEN[1]}x24", "-nolisten", "tcp", "-nolock",
             "-noreset"], stdout=log, stderr=log)
        log.close()  # the server has its own copy
        os.environ["DISPLAY"] = self.name
        sandbox.wait_until(lambda: self._xvfb.poll() is not None or self._answers(), 20, 0.05, "Xvfb to start")
        if self._xvfb.poll() is not None:
            raise RuntimeError("Xvfb did not start: " + open(log.name, errors="replace").read())

    def _answers(self):
        return subprocess.run([self.xtool, "list"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                              timeout=10).returncode == 0

    def stop(self):
        self.stop_window_manager()
        self._xvfb.terminate()
        try:
            self._xvfb.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self._xvfb.kill()

    # -- window manager --------------------------------------------------

    def start_window_manager(self, command=DECORATING_WINDOW_MANAGER):
        """Starts a window manager that decorates windows; waits until it
        has taken the screen (_NET_SUPPORTING_WM_CHECK on the root)."""
        if shutil.which(command[0]) is None:
            raise FileNotFoundError(f"{command[0]} is not installed (see scripts/packages.txt)")
        self.stop_window_manager()
        log = open(os.path.join(sandbox.scratch(), "window-manager.log"), "ab")
        env = dict(os.environ, HOME=os.path.join(sandbox.scratch(), "wm-home"))
        os.makedirs(env["HOME"], exist_ok=True)
        self._window_manager = subprocess.Popen(list(command), stdout=log, stderr=log, env=env)
        log.close()
        sandbox.wait_until(lambda: "window id" in self._root_property("_NET_SUPPORTING_WM_CHECK"), 20, 0.1,
                           "the window manager to start")

    def start_compositing_window_manager(self):
        """Starts xfwm4 with its compositor. GTK 4 on X11 draws client-side
        decorations (its default header bar, with GTK_CSD=1) only on a
        composited screen whose window manager supports _GTK_FRAME_EXTENTS;
        openbox does not."""
        self.start_window_manager(COMPOSITING_WINDOW_MANAGER)
        sandbox.wait_until(lambda: subprocess.run([self.xtool, "composited"], timeout=10).returncode == 0, 20, 0.05,
                           "the compositor to start")

    def stop_window_manager(self):
        if self._window_manager is not None:
            self._window_manager.terminate()
            try:
                self._window_manager.wait(timeout=10)
            except subprocess.TimeoutExpired:
                self._window_manager.kill()
                self._window_manager.wait(timeout=10)
            self._window_manager = None

    def _root_property(self, name):
        return subprocess.run(["xprop", "-root", name], capture_output=True, text=True, timeout=10).stdout

    # -- looking at windows ----------------------------------------------

    def windows(self, title=None, pid=None, viewable=None):
        """The GTK toplevels on screen (windows with a WM_CLASS), bottom to
        top by `stack`, filtered by exact title, _NET_WM_PID, viewability."""
        out = subprocess.run([self.xtool, "list"], capture_output=True, text=True, timeout=10).stdout
        found = [XWindow(json.loads(line)) for line in out.splitlines() if line.startswith("{")]
        return [w for w in found
                if (title is None or w["title"] == title) and (pid is None or w["pid"] == pid)
                and (viewable is None or w["viewable"] == viewable)]

    def wait_window(self, title=None, pid=None, timeout=30.0, viewable=True, where=None):
        def find():
            for window in self.windows(title=title, pid=pid, viewable=viewable):
                if where is None or where(window):
                    return window
            return None
        return sandbox.wait_until(find, timeout, 0.05, f"a window titled {title!r} (pid {pid})")

    def window(self, window_id):
        for window in self.windows():
            if window["id"] == window_id:
                return window
        return None

    def watch_maps(self, seconds):
        return MapWatch(self.xtool, seconds)

    def normal_hints(self, window_id):
        return subprocess.run(["xprop", "-id", str(window_id), "WM_NORMAL_HINTS"], capture_output=True, text=True,
                              timeout=10).stdout

    # -- acting on windows -----------------------------------------------

    def close(self, window_id):
        """Asks the window to close the way a window manager does."""
        subprocess.run([self.xtool, "close", str(window_id)], check=True, timeout=10)

    def xdotool(self, *arguments):
        return subprocess.run(["xdotool", *[str(a) for a in arguments]], check=True, capture_output=True,
                              text=True, timeout=20).stdout

    def click(self, window_id, x, y, button=1):
        """A real pointer click (XTEST), at window-relative x, y: it carries
        a user gesture for the page."""
        self.xdotool("mousemove", "--window", window_id, "--sync", x, y)
        time.sleep(0.1)
        self.xdotool("click", button)

    def key(self, window_id, key):
        """Focuses the window and types `key` through XTEST."""
        self.xdotool("windowfocus", "--sync", window_id)
        time.sleep(0.1)
        self.xdotool("key", key)

    def resize(self, window_id, width, height):
        self.xdotool("windowsize", window_id, width, height)

    def screenshot(self, path):
        os.makedirs(os.path.dirname(path), exist_ok=True)
        subprocess.run(["import", "-window", "root", path], check=True, timeout=30,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        return path


class MapWatch:
    """`qv-xtool watch` in the background: every toplevel map with the title
    and size hints the window carried then, and later title changes."""

    def __init__(self, xtool, seconds):
        self._events = []
        self._lock = threading.Condition()
        self._process = subprocess.Popen([xtool, "watch", str(seconds)], stdout=subprocess.PIPE, text=True)
        self._reader = threading.Thread(target=self._read, daemon=True)
        self._reader.start()
        self.wait(lambda e: e["event"] == "ready", 20)

    def _read(self):
        for line in self._process.stdout:
            if line.startswith("{"):
                with self._lock:
                    self._events.append(XWindow(json.loads(line)))
                    self._lock.notify_all()

    def events(self):
        with self._lock:
            return list(self._events)

    def wait(self, predicate, timeout):
        end = time.monotonic() + timeout
        with self._lock:
            while True:
                for event in self._events:
                    if predicate(event):
                        return event
                left = end - time.monotonic()
                if left <= 0:
                    raise TimeoutError(f"no such X event within {timeout} s: {self._events}")
                self._lock.wait(left)

    def stop(self):
        self._process.kill()
        self._process.wait(timeout=10)
        self._reader.join(timeout=10)
        self._process.stdout.close()
