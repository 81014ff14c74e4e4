#!/usr/bin/env bash
# Draws the user manual's figures with the program itself (quarvex analyze --picture), without a display and
# without the user's settings. Their output is committed under docs/manual/figures; the test
# cli.manual_figures draws them again and fails when the program now draws them differently.
set -euo pipefail
build=${1:-build}
out=${2:-docs/manual/figures}
source_dir=$(cd "$(dirname "$0")/.." && pwd)
quarvex=$(realpath "$build/quarvex")
settings=$(mktemp -d)
trap 'rm -rf "$settings"' EXIT
export XDG_CONFIG_HOME=$settings QT_QPA_PLATFORM=offscreen LC_ALL=C.UTF-8
mkdir -p "$out"
"$quarvex" analyze --picture-size 700x380 --picture "$out/worked-example.png" \
  "$source_dir/examples/worked-example.csv" >/dev/null 2>&1
"$quarvex" analyze --envelope peaks --picture-size 700x380 --picture "$out/record-envelope.png" \
  "$source_dir/tests/fixtures/real/spc1_clt_connection_cyclic.csv" >/dev/null 2>&1
