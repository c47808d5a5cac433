#!/bin/sh
# Builds the Debian package from a build folder, checks it (fields, files,
# desktop entry, lintian), installs it with apt-get, runs the installed
# program without a display, and removes the package again.
#
# Usage: package_test.sh <build folder>
# Exits 77 (skipped) when it cannot act as root, or when a quorvane package
# is installed already (it is somebody's, and stays as it is).
set -eu
build=$1
deb_name=quorvane_0.1.0-1_amd64.deb

as_root() {
  if [ "$(id -u)" = 0 ]; then "$@"; else sudo -n "$@"; fi
}
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

if ! as_root true 2>/dev/null; then echo "needs root or password-less sudo" >&2; exit 77; fi

# One package test at a time on this machine: two would install and remove
# the same package under each other.
exec 9>/tmp/quorvane-package-test.lock
flock -w 900 9 || fail "another package test holds /tmp/quorvane-package-test.lock"

if dpkg-query -W -f='${Status}' quorvane 2>/dev/null | grep -q 'ok installed'; then
  echo "a quorvane package is installed already; leaving it alone" >&2
  exit 77
fi

scratch=$(mktemp -d)
installed=no
cleanup() {
  status=$?
  if [ "$installed" = yes ]; then
    # purge, not just remove: the package has maintainer scripts, and a
    # removed package would stay listed with them until purged.
    as_root env DEBIAN_FRONTEND=noninteractive apt-get purge -y -q -o DPkg::Lock::Timeout=300 quorvane >/dev/null ||
      { echo "FAIL: could not remove the package" >&2; status=1; }
  fi
  rm -rf "$scratch"
  exit $status
}
trap cleanup EXIT
trap 'exit 1' INT TERM
# apt reads the package as its own unprivileged user.
chmod 755 "$scratch"

echo "== building the package"
cpack --config "$build/CPackConfig.cmake" -G DEB -B "$scratch" >"$scratch/cpack.log" 2>&1 ||
  { cat "$scratch/cpack.log" >&2; fail "cpack failed"; }
deb="$scratch/$deb_name"
[ -f "$deb" ] || { ls "$scratch" >&2; fail "no $deb_name"; }

echo "== fields"
field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = quorvane ] || fail "Package: $(field Package)"
[ "$(field Version)" = 0.1.0-1 ] || fail "Version: $(field Version)"
[ "$(field Architecture)" = amd64 ] || fail "Architecture: $(field Architecture)"
depends=$(field Depends)
for needed in libwebkitgtk-6.0-4 libgtk-4-1; do
  echo "$depends" | tr ',' '\n' | grep -q "^ *$needed\( \|$\)" || fail "Depends lacks $needed: $depends"
done

echo "== files"
dpkg-deb -c "$deb" | awk '{print $NF}' >"$scratch/files"
for file in ./usr/bin/quorvane \
    ./usr/share/applications/com.zintrova.desktop \
    ./usr/share/icons/hicolor/32x32/apps/com.zintrova.png \
    ./usr/share/icons/hicolor/128x128/apps/com.zintrova.png \
    ./usr/share/icons/hicolor/256x256/apps/com.zintrova.png \
    ./usr/share/doc/quorvane/copyright \
    ./usr/share/doc/quorvane/changelog.Debian.gz; do
  grep -qx "$file" "$scratch/files" || fail "the package lacks $file"
done
# The engine pieces are in the package whenever the build made them.
[ ! -e "$build/desktop/libvitrine-webkitgtk.so" ] ||
  grep -qx ./usr/lib/quorvane/libvitrine-webkitgtk.so "$scratch/files" || fail "the package lacks the engine module"
[ ! -e "$build/desktop/web-process-extensions/vitrine-web-extension.so" ] ||
  grep -qx ./usr/lib/quorvane/web-process-extensions/vitrine-web-extension.so "$scratch/files" ||
  fail "the package lacks the web-process extension"

dpkg-deb -x "$deb" "$scratch/root"
entry="$scratch/root/usr/share/applications/com.zintrova.desktop"
desktop-file-validate "$entry" || fail "desktop-file-validate"
grep -qx 'Name=Quorvane' "$entry" || fail "desktop entry: Name"
grep -qx 'Icon=com.zintrova' "$entry" || fail "desktop entry: Icon"

echo "== lintian"
# Errors and warnings fail; what stands is in the package's override file.
lintian_status=0
lintian --fail-on error,warning "$deb" >"$scratch/lintian.log" 2>&1 || lintian_status=$?
grep -v 'running with root privileges' "$scratch/lintian.log" || true
[ "$lintian_status" = 0 ] || fail "lintian reports errors or warnings"

echo "== installing"
installed=yes
as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends \
  -o DPkg::Lock::Timeout=300 "$deb" >"$scratch/apt.log" 2>&1 || { cat "$scratch/apt.log" >&2; fail "apt-get install"; }
dpkg-query -W -f='${Status} ${Version}\n' quorvane | grep -q 'ok installed 0.1.0-1' || fail "not installed"

echo "== running the installed program without a display"
mkdir -p "$scratch/home"
set +e
env -i PATH=/usr/bin:/bin HOME="$scratch/home" /usr/bin/quorvane >"$scratch/out" 2>"$scratch/err"
status=$?
set -e
cat "$scratch/err"
[ "$status" = 101 ] || fail "exit status $status, expected 101"
grep -q 'error occurred while running this app: ' "$scratch/err" || fail "no failure message"
echo "PASS"
