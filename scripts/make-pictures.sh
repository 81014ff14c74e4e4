#!/usr/bin/env bash
# Draws the pictures of the About and donation boxes (ImageMagick). Their output is committed under
# src/shell/resources; run again only to change them.
set -euo pipefail
out=${1:-src/shell/resources}
font=/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf
plain=/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf
common=(-depth 8 -define png:compression-level=9 -strip)

# Cubic Bezier pieces "x0,y0 x1,y1 x2,y2 x3,y3 ..." as -draw 'line' segments (ImageMagick closes paths).
segments() {
  python3 - "$@" <<'PY'
import sys
p = [tuple(map(float, s.split(','))) for s in sys.argv[1:]]
pts = [p[0]]
for k in range(0, len(p) - 1, 3):
    a, b, c, d = p[k:k + 4]
    for i in range(1, 25):
        t = i / 24; u = 1 - t
        pts.append(tuple(u**3*a[j] + 3*u*u*t*b[j] + 3*u*t*t*c[j] + t**3*d[j] for j in range(2)))
for s, e in zip(pts, pts[1:]):
    print("-draw\tline %.1f,%.1f %.1f,%.1f" % (s + e))
PY
}
mapfile -t logoCurve < <(segments 16,144 40,70 62,40 92,38 112,37 132,52 148,78 | tr '\t' '\n')
mapfile -t methodsCurve < <(segments 20,140 50,60 90,30 140,30 170,30 200,50 225,75 | tr '\t' '\n')

# A load-displacement curve with a yield construction, drawn in a 160 x 160 box.
curve=(-stroke '#9a9a9a' -strokewidth 1 -draw 'line 16,144 150,144' -draw 'line 16,144 16,20'
  -fill none -stroke '#414141' -strokewidth 4 "${logoCurve[@]}"
  -stroke '#00c800' -strokewidth 2 -draw 'line 16,144 52,38' -stroke '#ff0080' -draw 'line 56,38 56,144'
  -stroke none -fill '#0000ff' -draw 'circle 56,54 61,54')

convert -size 160x160 xc:white "${curve[@]}" "${common[@]}" "$out/logo.png"
convert -size 330x160 xc:'#f4f7fb' "${curve[@]}" \
  -font "$font" -pointsize 34 -fill '#23395d' -stroke none -annotate +150+82 Quarvex \
  -font "$plain" -pointsize 12 -fill '#4a5a70' -annotate +152+106 'characteristic points' "${common[@]}" "$out/banner.png"
convert -size 240x160 xc:white -stroke '#9a9a9a' -draw 'line 20,140 225,140' -draw 'line 20,140 20,15' \
  -fill none -stroke '#414141' -strokewidth 3 "${methodsCurve[@]}" \
  -strokewidth 1 -stroke '#00c800' -draw 'line 20,140 70,30' -stroke '#0000ff' -draw 'line 20,140 90,30' \
  -stroke '#ff0080' -draw 'line 20,140 80,30' -draw 'line 80,30 140,30' \
  -font "$plain" -pointsize 11 -stroke none -fill '#414141' -annotate +150+130 'Displacement' \
  "${common[@]}" "$out/methods.png"
for name in support thanks; do
  text=$([ "$name" = support ] && echo 'Support Quarvex' || echo 'Thank you!')
  convert -size 300x56 gradient:'#dfe9f5'-'#ffffff' -font "$font" -pointsize 24 -fill '#23395d' \
    -gravity center -annotate +0+0 "$text" "${common[@]}" "$out/header-$name.png"
done
for name in a b; do
  colour=$([ "$name" = a ] && echo '#23395d' || echo '#2f6b3a')
  convert -size 300x300 xc:white -fill "$colour" \
    -draw 'rectangle 20,20 100,100' -draw 'rectangle 200,20 280,100' -draw 'rectangle 20,200 100,280' \
    -fill white -draw 'rectangle 35,35 85,85' -draw 'rectangle 215,35 265,85' -draw 'rectangle 35,215 85,265' \
    -fill "$colour" -draw 'rectangle 48,48 72,72' -draw 'rectangle 228,48 252,72' -draw 'rectangle 48,228 72,252' \
    -draw 'rectangle 120,20 140,40' -draw 'rectangle 160,40 180,80' -draw 'rectangle 120,120 180,140' \
    -draw 'rectangle 200,120 220,180' -draw 'rectangle 240,200 280,220' -draw 'rectangle 120,200 140,280' \
    -draw 'rectangle 160,240 220,260' -draw 'rectangle 20,120 60,140' -draw 'rectangle 80,160 100,180' \
    -draw 'rectangle 240,240 260,280' "${common[@]}" "$out/panel-$name.png"
done
