#!/usr/bin/env bash
# Adds the 48 and 256 pixel images of Quillora.exe's icon (a disc: light face, dark rim and hub), drawn at the
# proportions of its 32-pixel image, to the 16 and 32 pixel images it keeps: Explorer's large views and the drive
# icon at high DPI use them.
#   bash scripts/menu-program-icon.sh       (needs ImageMagick; rewrites runtime/Quillora.ico)
set -euo pipefail
cd "$(dirname "$0")/.."
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
convert runtime/Quillora.ico "$work/kept-%d.png"
for size in 48 256; do
    # Drawn four times larger and scaled down, for smooth edges.
    big=$((size * 4))
    awk -v s="$big" 'BEGIN { c = s / 2; printf "%s %s %s %s %s\n", c, c - s * 14 / 32, s * 2 / 32, c - s * 5.5 / 32, c }' |
        while read -r centre rim width hub _; do
            convert -size "${big}x$big" xc:none -fill '#cfe0f0' -stroke '#2f5d8a' -strokewidth "$width" \
                -draw "circle $centre,$centre $centre,$rim" -stroke none -fill '#2f5d8a' \
                -draw "circle $centre,$centre $centre,$hub" -resize "${size}x$size" "$work/new-$size.png"
        done
done
# The 48-pixel image as a bitmap, as the kept ones are; the 256-pixel one as PNG, as Windows stores its own, so
# that the program stays small.
convert "$work/new-48.png" "$work/new-48.ico"
convert "$work/new-256.png" -strip "png32:$work/new-256.png"
python3 - runtime/Quillora.ico "$work/new-48.ico" "$work/new-256.png" <<'PY'
import struct, sys
def entries(path):
    data = open(path, 'rb').read()
    count = struct.unpack_from('<HHH', data, 0)[2]
    out = []
    for i in range(count):
        w, h, colours, _, planes, bits, size, offset = struct.unpack_from('<BBBBHHII', data, 6 + 16 * i)
        out.append((w, h, colours, planes, bits, data[offset:offset + size]))
    return out
kept = entries(sys.argv[1])
large = [(0, 0, 0, 1, 32, open(sys.argv[3], 'rb').read())] + entries(sys.argv[2])
images = large + [e for e in kept if e[0] not in (0, 48)]
offset = 6 + 16 * len(images)
head, body = struct.pack('<HHH', 0, 1, len(images)), b''
for w, h, colours, planes, bits, data in images:
    head += struct.pack('<BBBBHHII', w, h, colours, 0, planes, bits, len(data), offset + len(body))
    body += data
open(sys.argv[1], 'wb').write(head + body)
PY
identify runtime/Quillora.ico
