"""The level contact sheet: every level's preview on one picture with its number, a row per episode,
all at one scale so that the levels' sizes compare."""
import argparse
import base64
import html
import os
import re
import struct
import subprocess
import sys

CELL = 260          # picture area of one cell, pixels
LABEL = 40          # room for the number below it
GAP = 14
HEADER = 52


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    if head[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError(f"{path}: not a PNG picture")
    return struct.unpack(">II", head[16:24])


def cell(x, y, level, png, scale):
    w, h = png_size(png)
    dw, dh = w * scale, h * scale
    with open(png, "rb") as f:
        data = base64.b64encode(f.read()).decode("ascii")
    tiles = f"{w // 16}x{h // 16} tiles"
    return (f'<rect x="{x}" y="{y}" width="{CELL}" height="{CELL}" fill="#d9ccb4"/>'
            f'<image x="{x + (CELL - dw) / 2:.1f}" y="{y + (CELL - dh) / 2:.1f}" width="{dw:.1f}" height="{dh:.1f}" '
            f'xlink:href="data:image/png;base64,{data}"/>'
            f'<text x="{x + CELL / 2}" y="{y + CELL + 24}" font-family="DejaVu Sans" font-size="22" '
            f'font-weight="bold" fill="#2b2220" text-anchor="middle">{level}</text>'
            f'<text x="{x + CELL - 4}" y="{y + CELL + 24}" font-family="DejaVu Sans" font-size="12" '
            f'fill="#5b504c" text-anchor="end">{html.escape(tiles)}</text>')


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--previews", required=True, help="folder of level previews named N.png")
    parser.add_argument("--per-episode", type=int, default=10)
    parser.add_argument("--to", required=True, help="the PNG to write")
    args = parser.parse_args()
    levels = sorted(int(m.group(1)) for name in os.listdir(args.previews)
                    if (m := re.fullmatch(r"([1-9][0-9]*)\.png", name)))
    if not levels:
        sys.exit(f"level_sheet: no level previews in {args.previews} (build the levelmaps target first)")
    # One scale for every level, so that a larger level looks larger.
    sizes = [png_size(os.path.join(args.previews, f"{level}.png")) for level in levels]
    scale = min(CELL / max(w for w, _ in sizes), CELL / max(h for _, h in sizes))
    per = args.per_episode
    episodes = (levels[-1] + per - 1) // per
    width = GAP + per * (CELL + GAP)
    body, y = [], GAP
    for episode in range(1, episodes + 1):
        first, last = (episode - 1) * per + 1, episode * per
        body.append(f'<text x="{GAP}" y="{y + 36}" font-family="DejaVu Sans" font-size="28" font-weight="bold" '
                    f'fill="#3b2a2a">Episode {episode}: levels {first} to {last}</text>')
        y += HEADER
        for level in range(first, last + 1):
            x = GAP + (level - first) * (CELL + GAP)
            if level in levels:
                body.append(cell(x, y, level, os.path.join(args.previews, f"{level}.png"), scale))
            else:
                body.append(f'<rect x="{x}" y="{y}" width="{CELL}" height="{CELL}" fill="none" stroke="#b03030" '
                            f'stroke-width="3" stroke-dasharray="8 6"/><text x="{x + CELL / 2}" y="{y + CELL / 2}" '
                            f'font-family="DejaVu Sans" font-size="20" fill="#b03030" text-anchor="middle">'
                            f'no level {level}</text>')
        y += CELL + LABEL + GAP
    height = y + GAP
    svg = (f'<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" '
           f'width="{width}" height="{height}" viewBox="0 0 {width} {height}">'
           f'<rect width="100%" height="100%" fill="#f3ead8"/>' + "".join(body) + "</svg>")
    svg_file = args.to[:-4] + ".svg" if args.to.endswith(".png") else args.to + ".svg"
    with open(svg_file, "w", encoding="utf-8") as f:
        f.write(svg)
    run = subprocess.run(["rsvg-convert", "-f", "png", "-o", args.to, svg_file], capture_output=True, text=True)
    if run.returncode != 0:
        sys.exit(f"level_sheet: rsvg-convert could not render the sheet: {(run.stderr.strip() or 'failed').splitlines()[0]}")


if __name__ == "__main__":
    main()
