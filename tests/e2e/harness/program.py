"""Running a program under test: its environment, its process tree, its end."""

import os
import signal
import subprocess
import time

from . import sandbox

# Settings of these GPU-less test machines, given to every program the
# harness runs (the real program and the start-up floor alike). They are
# the harness's, never the program's defaults; README.md says why.
MACHINE_SETTINGS = {
    # No GPU: GTK's GL renderer falls back slowly; cairo saves about 650 ms
    # and 90 MiB on a first launch.
    "GSK_RENDERER": "cairo",
    # No DMA-BUF capable GPU either; the engine's DMA-BUF renderer costs
    # about 70 MiB for nothing here.
    "WEBKIT_DISABLE_DMABUF_RENDERER": "1",
    # X11 under Xvfb, whatever the calling desktop is.
    "GDK_BACKEND": "x11",
    # No accessibility bus in the private session: GTK would try to start one.
    "GTK_A11Y": "none",
    "LANG": "C.UTF-8",
}

# Passed through from the caller's environment (the sanitizer build's ctest
# sets them).
PASSED_THROUGH = ("ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS", "PATH")


def make_home(name):
    """A fresh private HOME with XDG folders; returns the environment part."""
    home = os.path.join(sandbox.scratch(), "homes", name)
    folders = {
        "HOME": home,
        "XDG_DATA_HOME": os.path.join(home, ".local", "share"),
        "XDG_CACHE_HOME": os.path.join(home, ".cache"),
        "XDG_CONFIG_HOME": os.path.join(home, ".config"),
        "XDG_STATE_HOME": os.path.join(home, ".local", "state"),
    }
    # Only HOME itself exists: the program creates its folders with their parents.
    os.makedirs(home, exist_ok=True)
    return folders


def base_environment(bus_address, runtime_dir, display):
    env = {k: os.environ[k] for k in PASSED_THROUGH if k in os.environ}
    env.setdefault("PATH", "/usr/local/bin:/usr/bin:/bin")
    env.update(MACHINE_SETTINGS)
    env.update(DISPLAY=display, DBUS_SESSION_BUS_ADDRESS=bus_address, XDG_RUNTIME_DIR=runtime_dir)
    return env


def children_map():
    """pid -> parent pid for every process in the namespace."""
    parents = {}
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open(f"/proc/{entry}/stat") as f:
                stat = f.read()
        except OSError:
            continue
        # The name may hold spaces and parentheses: the fields after the last ")" are fixed.
        fields = stat[stat.rindex(")") + 2:].split()
        parents[int(entry)] = int(fields[1])
    return parents


def descendants(pid):
    parents = children_map()
    found, frontier = [], [pid]
    while frontier:
        current = frontier.pop()
        for child, parent in parents.items():
            if parent == current and child not in found:
                found.append(child)
                frontier.append(child)
    return found


def proportional_set_size(pid):
    """PSS of a process in bytes (0 if it is gone)."""
    try:
        with open(f"/proc/{pid}/smaps_rollup") as f:
            for line in f:
                if line.startswith("Pss:"):
                    return int(line.split()[1]) * 1024
    except OSError:
        pass
    return 0


def unique_set_size(pid):
    """USS of a process in bytes: its private pages only (0 if it is gone).
    Unlike PSS it does not depend on what else on the machine maps the same
    libraries."""
    total = 0
    try:
        with open(f"/proc/{pid}/smaps_rollup") as f:
            for line in f:
                if line.startswith(("Private_Clean:", "Private_Dirty:")):
                    total += int(line.split()[1]) * 1024
    except OSError:
        pass
    return total


def resident_set_size(pid):
    try:
        with open(f"/proc/{pid}/status") as f:
            for line in f:
                if line.startswith("VmRSS:"):
                    return int(line.split()[1]) * 1024
    except OSError:
        pass
    return 0


class Program:
    """A started program. `exec_time` is the wall clock just before exec."""

    def __init__(self, argv, env, log_dir):
        os.makedirs(log_dir, exist_ok=True)
        self.argv = list(argv)
        self.stdout_path = os.path.join(log_dir, "stdout.txt")
        self.stderr_path = os.path.join(log_dir, "stderr.txt")
        with open(self.stdout_path, "wb") as stdout, open(self.stderr_path, "wb") as stderr:
            self.exec_time = time.time()
            self.process = subprocess.Popen(self.argv, env=env, stdout=stdout, stderr=stderr,
                                            stdin=subprocess.DEVNULL)
        self.pid = self.process.pid
        self._known = set()

    def tree(self):
        """The program and its descendants now (remembered for `kill_tree`)."""
        pids = [self.pid] + descendants(self.pid) if self.process.poll() is None else []
        self._known.update(pids)
        return pids

    def wait(self, timeout=30.0):
        """Waits for the exit status; TimeoutError if it does not come."""
        try:
            return self.process.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            raise TimeoutError(f"{self.argv[0]} did not end within {timeout} s") from None

    def running(self):
        return self.process.poll() is None

    def signal(self, number):
        self.tree()
        self.process.send_signal(number)

    def kill_tree(self, timeout=15.0):
        """SIGKILLs the program and every process it started (also those that
        outlived it: the engine's helpers), and waits until they are gone."""
        self.tree()
        if self.process.poll() is None:
            self.process.kill()
        try:
            self.process.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            pass
        for pid in self._known:
            try:
                os.kill(pid, signal.SIGKILL)
            except ProcessLookupError:
                pass
        sandbox.wait_until(lambda: not any(os.path.exists(f"/proc/{p}/stat") and not _zombie(p)
                                           for p in self._known), timeout, 0.05, "the program's processes to end")

    def wait_helpers_gone(self, timeout=15.0):
        """Waits until every process of the program seen so far has ended by
        itself (the engine's helpers finish after the program)."""
        self.tree()
        sandbox.wait_until(lambda: not any(os.path.exists(f"/proc/{p}/stat") and not _zombie(p)
                                           for p in self._known if p != self.pid or self.running()),
                           timeout, 0.05, "the program's helper processes to end")

    def stderr(self):
        with open(self.stderr_path, "rb") as f:
            return f.read().decode("utf-8", "replace")


def _zombie(pid):
    try:
        with open(f"/proc/{pid}/stat") as f:
            stat = f.read()
        return stat[stat.rindex(")") + 2] == "Z"
    except OSError:
        return False
