#!/usr/bin/env bash
# Opens the window on the example when a display is there; prints the analysis otherwise.
set -euo pipefail
build=${1:-build}
example=${2:-examples/worked-example.csv}
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] && [ -f "$build/libquarvex-window.so" ]; then
  exec "$build/quarvex" --calculate "$example"
fi
echo "No display: running 'quarvex analyze' on $example instead of opening the window."
exec "$build/quarvex" analyze "$example"
