#!/bin/sh
# Runs a command against an X server of its own: Xvfb inside private mount
# and network namespaces, so that its sockets (the /tmp/.X11-unix file and
# the abstract one) are nobody else's and nothing is reachable but it.
# Exits 77 (skipped) when the namespaces cannot be made.
set -u
if ! command -v Xvfb >/dev/null 2>&1; then echo "Xvfb is not installed" >&2; exit 77; fi
if ! unshare --mount --net true 2>/dev/null; then echo "cannot make private namespaces (not root?)" >&2; exit 77; fi
exec unshare --mount --net sh -c '
  set -u
  mount --make-rprivate / && mount -t tmpfs tmpfs /tmp || exit 77
  Xvfb :7 -screen 0 800x600x24 -nolisten tcp -nolock >/tmp/xvfb.log 2>&1 &
  server=$!
  tries=0
  while [ ! -S /tmp/.X11-unix/X7 ]; do
    tries=$((tries + 1))
    if [ $tries -gt 200 ] || ! kill -0 $server 2>/dev/null; then cat /tmp/xvfb.log >&2; exit 1; fi
    sleep 0.05
  done
  DISPLAY=:7 "$@"
  status=$?
  kill $server
  wait $server 2>/dev/null
  exit $status
' private-xvfb "$@"
