#!/usr/bin/env bash
# Validates the Debian package with lintian (an error fails, warnings are listed), its desktop entry and
# metainfo, installs the package, runs the installed
# program on the example and opens its window under Xvfb until the first paint, then removes the package,
# also when a step failed.
set -euo pipefail
build=${1:-build}
example=$(realpath "${2:-examples/worked-example.csv}")
workbook=$(realpath tests/fixtures/workbooks/record.xlsx)
deb=$(ls -t "$build"/quarvex_*.deb | head -n 1)
name=$(dpkg-deb -f "$deb" Package)
sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
echo "Checking $deb ($(du -k "$deb" | cut -f1) KiB)"

contents=$(mktemp -d)
cleanup() {
  rm -rf "$contents"
  if dpkg-query -W -f='${Status}' "$name" 2>/dev/null | grep -q 'install ok installed'; then
    echo "Removing $name"
    "${sudo[@]}" dpkg -P "$name" >/dev/null
  fi
}
trap cleanup EXIT

lintian --fail-on error --tag-display-limit 0 "$deb"
echo "lintian found no error."
dpkg-deb -x "$deb" "$contents"
test -s "$contents"/usr/share/doc/quarvex/copyright
test -s "$contents"/usr/share/doc/quarvex/changelog.gz
test -s "$contents"/usr/share/doc/quarvex/manual/index.html
desktop-file-validate "$contents"/usr/share/applications/*.desktop
appstreamcli validate --no-net "$contents"/usr/share/metainfo/*.metainfo.xml

# The dependencies dpkg-shlibdeps found must be installed; apt fetches any that are missing.
"${sudo[@]}" dpkg -i "$deb" >/dev/null 2>&1 || "${sudo[@]}" apt-get install -y -qq --no-install-recommends -f >/dev/null
dpkg-query -W -f='${Status}' "$name" | grep -q 'install ok installed'

# Run from an empty folder, so that nothing beside the build can be found by accident.
cd "$contents"
/usr/bin/quarvex --version
/usr/bin/quarvex analyze "$example"
# The workbook module, found in /usr/lib/quarvex/.
/usr/bin/quarvex analyze --xlsx "$contents/example.xlsx" "$example" >/dev/null
test -s "$contents/example.xlsx"
# The workbook reader, a program of its own in /usr/lib/quarvex/.
test -x "$contents"/usr/lib/quarvex/quarvex-workbook-reader
/usr/bin/quarvex analyze --columns auto "$workbook" >/dev/null
QUARVEX_EXIT_AFTER_FIRST_PAINT=1 timeout 60 xvfb-run -a /usr/bin/quarvex --calculate "$example"
echo "The installed window painted."
