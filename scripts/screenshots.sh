#!/usr/bin/env bash
# Screenshots of the window after Calculate on the example, of the information boxes, and of the test-record
# dialog and the window after importing a record's envelope, under Xvfb, into screenshots/ (not kept in the
# repository).
set -euo pipefail
build=${1:-build}
mkdir -p screenshots
xvfb-run -a -s "-screen 0 1100x800x24" "$build/quarvex_screenshot_tour" examples/worked-example.csv screenshots
