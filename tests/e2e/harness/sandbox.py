"""The private world the end-to-end tests run in.

`enter()` re-executes the calling script inside new mount, network and PID
namespaces (`unshare`). Inside, the names, the trust and the loopback
addresses that the tests need exist only there: the machine's own files,
`lo` and routes are never touched, and when the namespace's first process
ends the kernel ends every process that is left in it.

Layout inside (all under a private tmpfs, `scratch()`):
  etc/hosts, etc/resolv.conf, ca/       bind-mounted over the machine's files
  run/                                  XDG_RUNTIME_DIR, the session bus socket
  homes/<name>/                         HOME and XDG folders of one program run
"""

import ctypes
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

from . import certs

MARK = "QUORVANE_E2E_INSIDE"
SCRATCH_VARIABLE = "QUORVANE_E2E_SCRATCH"
SKIP = 77  # ctest SKIP_RETURN_CODE

SITE_HOST = "quorvane.app"
OFFSITE_HOST = "elsewhere.test"
# A subdomain of the site: served and trusted like the site, and still not on it.
SUBDOMAIN_HOST = "www.quorvane.app"
SITE_ADDRESS = "127.0.0.1"
OFFSITE_ADDRESS = "127.0.0.2"

# The engine's network process reads this bundle and nothing else.
SYSTEM_CA_BUNDLE = "/etc/ssl/certs/ca-certificates.crt"
FLATPAK_INFO = "/.flatpak-info"

_PR_SET_PDEATHSIG = 1


def inside():
    return os.environ.get(MARK) == "1"


def scratch():
    return os.environ[SCRATCH_VARIABLE]


def _skip(reason):
    print(f"SKIP: {reason}", file=sys.stderr)
    sys.exit(SKIP)


def _die_with_parent():
    libc = ctypes.CDLL(None, use_errno=True)
    libc.prctl(_PR_SET_PDEATHSIG, signal.SIGKILL, 0, 0, 0)


def _check_no_flatpak_info(when):
    # With the engine's sandbox on and a session bus that leads nowhere,
    # WebKitGTK writes an empty /.flatpak-info into the real root, after
    # which every engine process on the machine runs unsandboxed. The
    # harness always gives the program a private bus; this proves it.
    if os.path.exists(FLATPAK_INFO):
        print(f"FAIL: {FLATPAK_INFO} exists in the machine's root ({when}); "
              "engine processes on this machine now run without their sandbox. "
              "Remove it by hand after finding out who made it.", file=sys.stderr)
        return False
    return True


def enter(deadline_seconds):
    """Re-executes this script inside the namespaces; returns only inside.

    Outside, waits for the inner run (at most `deadline_seconds`, then kills
    it) and exits with its status."""
    if inside():
        return
    if os.geteuid() != 0:
        _skip("the end-to-end tests need root for unshare --mount --net")
    for tool in ("unshare", "ip", "mount", "Xvfb", "dbus-daemon", "openssl", "xdotool"):
        if shutil.which(tool) is None:
            _skip(f"{tool} is not installed (see scripts/packages.txt)")
    if not _check_no_flatpak_info("before the tests"):
        sys.exit(1)
    host_scratch = tempfile.mkdtemp(prefix="quorvane-e2e-")
    env = dict(os.environ, **{MARK: "1", SCRATCH_VARIABLE: host_scratch})
    command = ["unshare", "--mount", "--net", "--pid", "--fork", "--kill-child", "--mount-proc",
               "--propagation", "private", sys.executable, *sys.argv]
    child = subprocess.Popen(command, env=env, preexec_fn=_die_with_parent)
    try:
        status = child.wait(timeout=deadline_seconds)
    except subprocess.TimeoutExpired:
        print(f"FAIL: the end-to-end run did not end within {deadline_seconds} s; killed",
              file=sys.stderr)
        child.kill()
        child.wait(timeout=30)
        status = 1
    except KeyboardInterrupt:
        child.kill()
        child.wait(timeout=30)
        status = 130
    finally:
        # The tmpfs lived in the namespace; only the empty mount point is left.
        shutil.rmtree(host_scratch, ignore_errors=True)
    if not _check_no_flatpak_info("after the tests"):
        status = 1
    sys.exit(status if status >= 0 else 128 - status)


def reap_as_init():
    """In the new PID namespace this process is PID 1: every orphan becomes
    its child. Fork the harness off and reap orphans here, so that the
    harness's own waits see only its own children's statuses."""
    if os.getpid() != 1:
        return
    harness = os.fork()
    if harness == 0:
        return
    signal.signal(signal.SIGTERM, signal.SIG_IGN)
    while True:
        try:
            pid, status = os.wait()
        except ChildProcessError:
            os._exit(1)
        except InterruptedError:
            continue
        if pid == harness:
            # Leaving PID 1 ends every process still in the namespace.
            os._exit(os.waitstatus_to_exitcode(status) if os.WIFEXITED(status) else 1)


def _run(*command):
    subprocess.run(command, check=True, stdout=subprocess.DEVNULL, timeout=30)


def _bind_file(source, target):
    _run("mount", "--bind", source, target)


def setup_world():
    """Inside the namespaces: private scratch, X socket folder, loopback,
    names and trust. Returns the paths of the test CA's files."""
    root = scratch()
    _run("mount", "-t", "tmpfs", "-o", "mode=0755,size=2g", "quorvane-e2e", root)
    # A tmpfs of our own for X sockets, so that another Xvfb on the machine
    # cannot delete ours (and ours cannot collide with it).
    if not os.path.isdir("/tmp/.X11-unix"):
        os.makedirs("/tmp/.X11-unix", exist_ok=True)
        os.chmod("/tmp/.X11-unix", 0o1777)
    _run("mount", "-t", "tmpfs", "-o", "mode=1777,size=1m", "quorvane-e2e-x11", "/tmp/.X11-unix")
    # Xvfb writes its compiled keymap to /var/lib/xkb/server-<display>.xkm:
    # every namespace uses the same display number, so test files running at
    # once would overwrite each other's keymap (and Xvfb fails to start), and
    # the machine's own folder would be written.
    if os.path.isdir("/var/lib/xkb"):
        _run("mount", "-t", "tmpfs", "-o", "mode=0755,size=4m", "quorvane-e2e-xkb", "/var/lib/xkb")

    # GLib resolves with AI_ADDRCONFIG, and glibc does not count 127.0.0.1
    # as a configured address: with it alone every lookup fails. Without a
    # default route pages see navigator.onLine == false.
    _run("ip", "link", "set", "lo", "up")
    _run("ip", "addr", "add", f"{OFFSITE_ADDRESS}/8", "dev", "lo")
    _run("ip", "route", "add", "default", "dev", "lo")

    etc = os.path.join(root, "etc")
    os.makedirs(etc)
    hosts = os.path.join(etc, "hosts")
    with open(hosts, "w") as f:
        f.write(f"127.0.0.1 localhost\n{SITE_ADDRESS} {SITE_HOST} {SUBDOMAIN_HOST}\n{OFFSITE_ADDRESS} {OFFSITE_HOST}\n")
    resolv = os.path.join(etc, "resolv.conf")
    with open(resolv, "w") as f:
        f.write("nameserver 127.0.0.1\n")
    _bind_file(hosts, "/etc/hosts")
    _bind_file(resolv, "/etc/resolv.conf")

    authority = certs.make_authority(os.path.join(root, "ca"), [SITE_HOST, OFFSITE_HOST, SUBDOMAIN_HOST])
    bundle = os.path.join(root, "ca", "bundle.crt")
    with open(bundle, "wb") as out:
        with open(SYSTEM_CA_BUNDLE, "rb") as system:
            out.write(system.read())
        with open(authority.ca_certificate, "rb") as ours:
            out.write(b"\n" + ours.read())
    _bind_file(bundle, SYSTEM_CA_BUNDLE)

    runtime = os.path.join(root, "run")
    os.makedirs(runtime, mode=0o700)
    return authority


def hide_file(path):
    """Bind-mounts an empty file over `path` inside the namespace."""
    empty = os.path.join(scratch(), "empty")
    open(empty, "w").close()
    _bind_file(empty, path)


def unhide_file(path):
    _run("umount", path)


def check_no_flatpak_info():
    return _check_no_flatpak_info("during the tests")


def wait_until(predicate, timeout, interval=0.05, what="condition"):
    """Polls `predicate` until it returns a true value; raises TimeoutError."""
    end = time.monotonic() + timeout
    while True:
        value = predicate()
        if value:
            return value
        if time.monotonic() >= end:
            raise TimeoutError(f"timed out after {timeout} s waiting for {what}")
        time.sleep(interval)
