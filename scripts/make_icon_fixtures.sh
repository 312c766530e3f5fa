#!/usr/bin/env bash
# Makes the application icon (resources/tavrelle.ico: 48, 32 and 16 pixels at
# 4, 8 and 32 bits per pixel) and the icon test fixtures from the rendered
# drawing. Needs ImageMagick and icoutils; the outputs are checked in.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
res="$root/resources"
out="$root/tests/fixtures/icons"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$out"

# Palette images need a one-bit mask and few enough colours.
palette() {  # size colours output
  convert "$res/tavrelle-$1.png" -channel A -threshold 50% +channel -colors "$2" -dither None \
    "png32:$3"
}
for size in 48 32 16; do
  palette "$size" 15 "$tmp/p4-$size.png"
  palette "$size" 255 "$tmp/p8-$size.png"
  palette "$size" 2 "$tmp/p1-$size.png"
done
icotool -c -o "$res/tavrelle.ico" \
  -b 4 "$tmp/p4-48.png" -b 4 "$tmp/p4-32.png" -b 4 "$tmp/p4-16.png" \
  -b 8 "$tmp/p8-48.png" -b 8 "$tmp/p8-32.png" -b 8 "$tmp/p8-16.png" \
  -b 32 "$res/tavrelle-48.png" -b 32 "$res/tavrelle-32.png" -b 32 "$res/tavrelle-16.png"

# Valid icons.
cp "$res/tavrelle.ico" "$out/nine-images.ico"
icotool -c -o "$out/one-bit-32.ico" -b 1 "$tmp/p1-32.png"
convert "$res/tavrelle-32.png" -background white -flatten -type TrueColor "$tmp/rgb-32.png"
icotool -c -o "$out/24-bit-32.ico" -b 24 "$tmp/rgb-32.png"
icotool -c -o "$out/png-256.ico" -b 32 "$res/tavrelle-16.png" -r "$res/tavrelle-256.png"
cp "$res/tavrelle-48.png" "$out/plain.png"
convert "$res/tavrelle-32.png" -background white -flatten "BMP3:$out/plain.bmp"

# Broken ones.
head -c 300 "$out/nine-images.ico" >"$out/truncated.ico"
: >"$out/empty.ico"
echo "not an icon at all" >"$out/text.ico"
# A directory that claims 65535 images.
cp "$out/nine-images.ico" "$out/lying-count.ico"
printf '\xff\xff' | dd of="$out/lying-count.ico" bs=1 seek=4 conv=notrunc status=none
# Every image's offset points past the end.
cp "$out/nine-images.ico" "$out/lying-offsets.ico"
for i in $(seq 0 8); do
  printf '\xf0\xff\xff\x7f' | dd of="$out/lying-offsets.ico" bs=1 seek=$((6 + 16 * i + 12)) \
    conv=notrunc status=none
done
# A PNG whose header claims 30000 x 30000 pixels, alone and inside an icon.
cp "$res/tavrelle-16.png" "$out/huge-header.png"
printf '\x00\x00\x75\x30\x00\x00\x75\x30' | dd of="$out/huge-header.png" bs=1 seek=16 \
  conv=notrunc status=none
little32() { printf '\\x%02x\\x%02x\\x%02x\\x%02x' $(($1 & 255)) $(($1 >> 8 & 255)) \
  $(($1 >> 16 & 255)) $(($1 >> 24 & 255)); }
size=$(stat -c %s "$out/huge-header.png")
{
  printf '\x00\x00\x01\x00\x01\x00\x00\x00\x00\x00\x01\x00\x20\x00'
  printf "$(little32 "$size")"
  printf '\x16\x00\x00\x00'
  cat "$out/huge-header.png"
} >"$out/huge-png-entry.ico"
