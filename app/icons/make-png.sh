#!/usr/bin/env bash
# Draws kemvar.png (32 x 32), the same picture as kemvar.svg: drawn at 256 x 256
# and scaled down, for smooth edges. Needs ImageMagick.
set -euo pipefail
cd "$(dirname "$0")"
convert -size 256x256 xc:none \
  -fill '#000080' -draw 'roundrectangle 8,8 248,248 40,40' \
  -fill none -stroke '#FFD200' -strokewidth 16 \
  -draw 'stroke-linejoin round stroke-linecap round polyline 88,40 64,60 64,108 40,128 64,148 64,196 88,216' \
  -stroke '#FFFFFF' -strokewidth 19 \
  -draw 'stroke-linecap round line 120,80 208,80' \
  -draw 'stroke-linecap round line 120,128 208,128' \
  -draw 'stroke-linecap round line 120,176 176,176' \
  -stroke none -fill '#FFD200' -draw 'circle 208,176 208,189' \
  -resize 32x32 -define png:exclude-chunks=date,time png32:kemvar.png
