#!/usr/bin/env bash
# The Debian package as installed: unpacks build/package/vantorel_<version>_<arch>.deb (made by
# scripts/package) into a temporary root, checks the files it installs and runs the installed
# viewer there under Xvfb: it must find its reader helper in usr/libexec/vantorel/ and load the
# demo database's piece list (the tree is drawn), with a screenshot kept.
#   installed_package.sh <package folder> <version> <app id> <artefact folder>
# Exit status 77 (skipped) when the package or a tool is missing.
set -euo pipefail

package_dir=$1
version=$2
app_id=$3
artefacts=$4
mkdir -p "$artefacts"

deb="$package_dir/vantorel_${version}_$(dpkg --print-architecture).deb"
if [ ! -f "$deb" ]; then
  echo "SKIP: $deb is missing (scripts/package makes it)"
  exit 77
fi
# shellcheck source=../support/x11.sh
source "$(dirname "$0")/../support/x11.sh"
# shellcheck source=../support/piece_list.sh
source "$(dirname "$0")/../support/piece_list.sh"
x11_require dpkg-deb Xvfb xdotool import convert man

work=$(mktemp -d)
app_pid=""
cleanup() {
  [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null || true
  x11_stop
  rm -rf "$work"
}
trap cleanup EXIT

echo "package $deb"
root="$work/root"
dpkg-deb -x "$deb" "$root"

# ---- the files, where the desktop and man look for them ----------------------------------------
expected=(
  usr/bin/vantorel
  usr/libexec/vantorel/vantorel-jetreader
  "usr/share/applications/$app_id.desktop"
  "usr/share/icons/hicolor/scalable/apps/$app_id.svg"
  "usr/share/metainfo/$app_id.metainfo.xml"
  "usr/share/mime/packages/$app_id.xml"
  usr/share/man/man1/vantorel.1.gz
  usr/share/doc/vantorel/LICENSE
  usr/share/doc/vantorel/README.md
  usr/share/doc/vantorel/THIRD-PARTY.md
  usr/share/doc/vantorel/copyright
  usr/share/vantorel/demo/qedo.mdb
)
if [ -e "$root/usr/bin/vantorel-bom" ]; then
  expected+=(usr/share/man/man1/vantorel-bom.1.gz)
fi
for f in "${expected[@]}"; do
  # debhelper compresses the larger documents.
  [ -f "$root/$f" ] || [[ "$f" == usr/share/doc/* && -f "$root/$f.gz" ]] ||
    x11_fail "the package lacks /$f"
done
for f in usr/bin/vantorel usr/libexec/vantorel/vantorel-jetreader; do
  [ -x "$root/$f" ] || x11_fail "/$f is not executable"
done
[ ! -e "$root/usr/bin/vantorel-jetreader" ] || x11_fail "the reader helper is in /usr/bin"
grep -qx "Exec=vantorel --ask %f" "$root/usr/share/applications/$app_id.desktop" ||
  x11_fail "the desktop entry does not start 'vantorel --ask %f'"
grep -qx "Icon=$app_id" "$root/usr/share/applications/$app_id.desktop" ||
  x11_fail "the desktop entry's icon is not $app_id"
for page in "$root"/usr/share/man/man1/*.1.gz; do
  warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null)
  [ -z "$warnings" ] || x11_fail "$(basename "$page"): $warnings"
done

# ---- the installed command-line tools -------------------------------------------------------------
version_line=$("$root/usr/bin/vantorel" --version) || x11_fail "vantorel --version failed"
[ "$version_line" = "vantorel $version" ] || x11_fail "vantorel --version says '$version_line'"
if [ -e "$root/usr/bin/vantorel-bom" ]; then
  version_line=$("$root/usr/bin/vantorel-bom" --version) || x11_fail "vantorel-bom --version failed"
  [ "$version_line" = "vantorel-bom $version" ] ||
    x11_fail "vantorel-bom --version says '$version_line'"
  # The installed tool finds the installed reader helper and reads the installed demo database.
  parts=$("$root/usr/bin/vantorel-bom" --database "$root/usr/share/vantorel/demo/qedo.mdb" \
    parts --format csv) || x11_fail "vantorel-bom parts failed on the installed demo database"
  grep -q "PMP-100" <<<"$parts" || x11_fail "vantorel-bom parts does not list PMP-100: $parts"
  # Without --database it looks for qedo.mdb beside itself, which the package does not install
  # there: the message names that file and the installed demo database to pass instead.
  status=0
  said=$("$root/usr/bin/vantorel-bom" parts 2>&1) || status=$?
  [ "$status" = 3 ] || x11_fail "vantorel-bom parts without a database ended with status $status: $said"
  for text in "The database file $root/usr/bin/qedo.mdb does not exist." \
              "vantorel-bom --database $root/usr/share/vantorel/demo/qedo.mdb parts"; do
    grep -qF -- "$text" <<<"$said" ||
      x11_fail "vantorel-bom parts without a database does not say '$text': $said"
  done
fi
if [ -e "$root/usr/bin/vantorel-import" ]; then
  version_line=$("$root/usr/bin/vantorel-import" --version) ||
    x11_fail "vantorel-import --version failed"
  [ "$version_line" = "vantorel-import $version" ] ||
    x11_fail "vantorel-import --version says '$version_line'"
fi

# ---- the installed viewer on the demo database ---------------------------------------------------
x11_start "$work"
echo "display $DISPLAY"
# Beside the executable, the demo database is the one the viewer opens by default.
cp "$root/usr/share/vantorel/demo/qedo.mdb" "$root/usr/bin/"
"$root/usr/bin/vantorel" >"$work/app.log" 2>&1 &
app_pid=$!
wid=$(x11_wait_window '^Vantorel$') || x11_fail "no main window appeared: $(cat "$work/app.log")"
piece_list_load "$wid" PMP-100 0
shot="$artefacts/package-installed.png"
import -window "$wid" "$shot"
kill -0 "$app_pid" 2>/dev/null || x11_fail "the viewer ended: $(cat "$work/app.log")"
count=$(xdotool search --onlyvisible --name '^Vantorel$' | wc -l)
[ "$count" -eq 1 ] || x11_fail "$count windows are shown (a message box?): $(cat "$work/app.log")"
# The tree (8,40 below the menu bar, 265 x 257 pixels) holds pictures and text only when the
# piece list loaded.
colours=$(convert "$shot" -crop 265x257+8+$((40 + piece_list_menu_height)) +repage -format %k info:)
[ "$colours" -gt 20 ] || x11_fail "the tree is empty ($colours colours in $shot)"
echo "PASS (installed viewer loaded PMP-100; $colours colours in the tree; $shot)"
