#!/usr/bin/env bash
# Makes the web page's icons from the dinosaur on its build-selection card (run again only when that
# picture changes; the results are committed). Needs ImageMagick: bash tools/install-deps.sh --asset-tools
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
out=$root/tools/web/page/icons
card=$root/assets/equipments/choose_sjl.png
mkdir -p "$out"
# The machine without the card's frame, on the card's own light green, kept inside the middle 80 % so
# that a launcher's round or squircle mask never cuts it (the same files serve as maskable icons).
for size in 512 192 180; do
  inner=$((size * 78 / 100))
  convert "$card" -crop 250x292+27+50 +repage -alpha set -fuzz 4% -fill none \
    -draw "color 0,0 floodfill" -draw "color 249,0 floodfill" -draw "color 0,291 floodfill" \
    -draw "color 249,291 floodfill" -resize "${inner}x${inner}" \
    -background "rgb(214,242,208)" -gravity center -extent "${size}x${size}" \
    -strip -define png:exclude-chunks=date,time "$out/icon-$size.png"
done
