#!/usr/bin/env bash
# Writes the workbook of the example after Calculate, lets a headless spreadsheet program draw it and
# leaves the picture in screenshots/: the chart as a person opening the file sees it. Installs the
# spreadsheet program and the PDF tools when missing.
set -euo pipefail
build=${1:-build}
example=${2:-examples/worked-example.csv}

packages=(libreoffice-calc-nogui poppler-utils)
missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo=()
  if [ "$(id -u)" -ne 0 ]; then
    command -v sudo >/dev/null || { echo "Need root or sudo to install: ${missing[*]}" >&2; exit 1; }
    sudo=(sudo)
  fi
  export DEBIAN_FRONTEND=noninteractive
  "${sudo[@]}" apt-get update -qq
  "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

mkdir -p screenshots
stem=$(basename "${example%.*}")
workbook="screenshots/$stem.xlsx"
rm -f "$workbook" "screenshots/$stem.pdf" "screenshots/$stem.png"
"$build/quarvex" analyze --xlsx "$workbook" "$example" >/dev/null

# A profile of its own, so that a spreadsheet program the user has open does not take the job over.
profile=$(mktemp -d)
trap 'rm -rf "$profile"' EXIT
# The whole sheet on one page: the chart is not cut where a printed page would end.
pdf_options='{"SinglePageSheets":{"type":"boolean","value":"true"}}'
soffice "-env:UserInstallation=file://$profile" --headless --convert-to "pdf:calc_pdf_Export:$pdf_options" \
  --outdir screenshots "$workbook" >/dev/null
pdftoppm -png -r 110 -singlefile "screenshots/$stem.pdf" "screenshots/$stem"
echo "wrote screenshots/$stem.png"
