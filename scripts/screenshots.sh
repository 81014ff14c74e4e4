#!/usr/bin/env bash
# Screenshots of the window after Calculate on the example and of the information boxes, under Xvfb,
# into screenshots/ (not kept in the repository).
set -euo pipefail
build=${1:-build}
mkdir -p screenshots
xvfb-run -a -s "-screen 0 1100x800x24" "$build/quarvex_screenshot_tour" examples/worked-example.csv screenshots
