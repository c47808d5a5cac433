#!/bin/sh
# Runs a command against an X server of its own: Xvfb inside private mount
# and network namespaces, so that its sockets (the /tmp/.X11-unix file,
# under a private mount, and the abstract one, per network namespace) are
# nobody else's and nothing is reachable but it.
# Exits 77 (skipped) when the namespaces cannot be made.
set -u
if ! command -v Xvfb >/dev/null 2>&1; then echo "Xvfb is not installed" >&2; exit 77; fi
if ! unshare --mount --net true 2>/dev/null; then echo "cannot make private namespaces (not root?)" >&2; exit 77; fi
# The folder X clients look in, as X servers leave it (world-writable, sticky).
if [ ! -d /tmp/.X11-unix ]; then
  mkdir -p /tmp/.X11-unix && chmod 1777 /tmp/.X11-unix || exit 77
fi
log=$(mktemp)
trap 'rm -f "$log"' EXIT
unshare --mount --net sh -c '
  set -u
  log=$1
  shift
  mount --make-rprivate / && mount -t tmpfs -o mode=1777 tmpfs /tmp/.X11-unix || exit 77
  # Xvfb writes its compiled keymap into /var/lib/xkb: keep that private too.
  if [ -d /var/lib/xkb ]; then mount -t tmpfs -o mode=0755 tmpfs /var/lib/xkb || exit 77; fi
  Xvfb :7 -screen 0 800x600x24 -nolisten tcp -nolock >"$log" 2>&1 &
  server=$!
  tries=0
  while [ ! -S /tmp/.X11-unix/X7 ]; do
    tries=$((tries + 1))
    if [ $tries -gt 200 ] || ! kill -0 $server 2>/dev/null; then cat "$log" >&2; exit 1; fi
    sleep 0.05
  done
  DISPLAY=:7 "$@"
  status=$?
  kill $server
  wait $server 2>/dev/null
  exit $status
' private-xvfb "$log" "$@"
