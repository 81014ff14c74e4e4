#!/usr/bin/env bash
# Screenshots of the window after Calculate on the example, of the information boxes, and of the test-record
# dialog and the window after importing a record's envelope, then how files and windows open on a larger
# screen, under Xvfb, into screenshots/ (not kept in the repository).
set -euo pipefail
build=${1:-build}
mkdir -p screenshots
xvfb-run -a -s "-screen 0 1100x800x24" "$build/quarvex_screenshot_tour" examples/worked-example.csv screenshots
xvfb-run -a -s "-screen 0 1600x1000x24" "$build/quarvex_open_tour" screenshots tests/fixtures examples/worked-example.csv
