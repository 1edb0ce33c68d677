#!/bin/sh
# Usage: install_test.sh BUILD_DIR SOURCE_DIR
# Installs BUILD_DIR into a temporary prefix outside the source tree, checks what went where,
# then runs the installed game and save tool in a mount namespace where SOURCE_DIR is an empty
# folder (as if the tree were moved away), first from the prefix and then from a copy of it moved
# elsewhere. Skips (77) where no mount namespace can be made.
set -eu
build=$1
source=$2
work=$(mktemp -d "${TMPDIR:-/tmp}/mossgrove-install.XXXXXX")
trap 'rm -rf "$work"' EXIT
fail() { echo "install test: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$work/prefix" >"$work/install.log" || { cat "$work/install.log"; fail "cmake --install failed"; }
for f in bin/mossgrove bin/mossgrove-save share/mossgrove/money.json share/mossgrove/localization/en.json \
  share/applications/mossgrove.desktop share/icons/hicolor/scalable/apps/mossgrove.svg; do
  [ -e "$work/prefix/$f" ] || fail "$f was not installed"
done
grep -q '^Exec=mossgrove$' "$work/prefix/share/applications/mossgrove.desktop" || fail "the desktop entry does not start mossgrove"
grep -q '^Icon=mossgrove$' "$work/prefix/share/applications/mossgrove.desktop" || fail "the desktop entry has no icon"
if command -v desktop-file-validate >/dev/null 2>&1; then
  desktop-file-validate "$work/prefix/share/applications/mossgrove.desktop" || fail "desktop-file-validate refused the entry"
fi

# Hiding the tree needs a mount namespace: root's own, or a user namespace where allowed.
hide=""
if [ "$(id -u)" = 0 ] && unshare -m true 2>/dev/null; then
  hide="unshare -m"
elif unshare -rm true 2>/dev/null; then
  hide="unshare -rm"
else
  echo "install test: no mount namespace here (unshare -m); skipped" >&2
  exit 77
fi
mkdir -p "$work/empty"
cat >"$work/run.sh" <<RUN
set -eu
mount --bind "$work/empty" "$source"
[ -z "\$(ls -A "$source")" ] || { echo "the source tree is still in sight" >&2; exit 1; }
unset MOSSGROVE_CONTENT_DIR MOSSGROVE_SOURCE_DIR
prefix=\$1
"\$prefix/bin/mossgrove" --headless --autopilot --seconds 20 --data-dir "$work/data-\$2" >"$work/out-\$2" 2>&1 || {
  cat "$work/out-\$2" >&2; exit 1; }
"\$prefix/bin/mossgrove-save" list "$work/data-\$2/tovel.dat" >"$work/list-\$2"
"\$prefix/bin/mossgrove-save" check "$work/data-\$2/tovel.dat"
RUN
$hide sh "$work/run.sh" "$work/prefix" first || fail "the installed game did not run without the source tree"
tail -n 1 "$work/out-first" | grep -q '"seconds":20' || fail "no summary line: $(tail -n 3 "$work/out-first")"
grep -q 'coins' "$work/list-first" || fail "mossgrove-save list shows no backups: $(cat "$work/list-first")"

# A prefix moved as a whole still finds its content.
mv "$work/prefix" "$work/moved"
$hide sh "$work/run.sh" "$work/moved" moved || fail "the installed game did not run from a moved prefix"
echo "install test: installed, ran from $work/prefix and from a moved copy with $source hidden"
