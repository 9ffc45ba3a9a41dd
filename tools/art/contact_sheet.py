"""A contact sheet: every rendered picture on a grid with its name, grouped by folder."""
import base64
import html
import os
import subprocess

from svg_document import ArtError, document

CELL = 200          # picture area of one cell, pixels
LABEL = 34          # room for the name below it
GAP = 12
COLUMNS = 12
HEADER = 56


def _checker():
    return ('<defs><pattern id="checker" width="16" height="16" patternUnits="userSpaceOnUse">'
            '<rect width="16" height="16" fill="#8c867f"/><rect width="8" height="8" fill="#7d7770"/>'
            '<rect x="8" y="8" width="8" height="8" fill="#7d7770"/></pattern></defs>')


def _fit(w, h):
    scale = min(1.0, CELL / w, CELL / h)
    return w * scale, h * scale, scale


def _cell(x, y, picture, png):
    w, h, scale = _fit(*picture.size)
    name = picture.path.split("/")[-1]
    with open(png, "rb") as f:
        data = base64.b64encode(f.read()).decode("ascii")
    size_text = f"{picture.size[0]}x{picture.size[1]}" + ("" if scale == 1 else f" @{scale:.2f}")
    return (f'<rect x="{x}" y="{y}" width="{CELL}" height="{CELL}" fill="url(#checker)"/>'
            f'<image x="{x + (CELL - w) / 2:.1f}" y="{y + (CELL - h) / 2:.1f}" width="{w:.1f}" height="{h:.1f}" '
            f'xlink:href="data:image/png;base64,{data}"/>'
            f'<text x="{x + CELL / 2}" y="{y + CELL + 15}" font-family="DejaVu Sans" font-size="13" '
            f'font-weight="bold" fill="#2b2220" text-anchor="middle">{html.escape(name)}</text>'
            f'<text x="{x + CELL / 2}" y="{y + CELL + 29}" font-family="DejaVu Sans" font-size="11" '
            f'fill="#5b504c" text-anchor="middle">{size_text}</text>')


# A small made-up level per theme, to judge the pictures together as a player meets them.
_SCENE = ["LLLLLLLLL",
          "L..WFW..L",
          "L.......L",
          "L.WW.WWWL",
          "L..C....L",
          "LTTH..M.L",
          "L.......L",
          "L.I.B..SL",
          "L...P...L",
          "LLLLLLLLL"]
_SCENE_PICTURES = {"W": ["{theme}/Wall"], "T": ["{theme}/Tunnel Roof"], "H": ["{theme}/Wall Whole Right"],
                   "F": ["{theme}/Finish"], "C": ["Cheese/Cheese Glow", "Cheese/Cheese"], "M": ["Mouse/Walk 0"],
                   "I": ["Elements/Wall Iron"], "B": ["Elements/Wall Wood"], "S": ["Elements/Sticky Stain"],
                   "P": ["Elements/Pipe Up 1"]}
SCENE_SCALE = 0.5
BACKGROUND_PPU = 64  # pixels a unit of the background tiles (the templates say the same)


def _image(catalogue, out_dir, name, cx, cy, scale, rotate=0):
    picture = catalogue.pictures.get("Sprites/" + name)
    png = os.path.join(out_dir, "Sprites", name + ".png")
    if picture is None or not os.path.exists(png):
        return ""
    w, h = picture.size[0] * scale, picture.size[1] * scale
    with open(png, "rb") as f:
        data = base64.b64encode(f.read()).decode("ascii")
    turn = f' transform="rotate({rotate} {cx} {cy})"' if rotate else ""
    return (f'<image x="{cx - w / 2:.1f}" y="{cy - h / 2:.1f}" width="{w:.1f}" height="{h:.1f}"{turn} '
            f'xlink:href="data:image/png;base64,{data}"/>')


def _scene(catalogue, out_dir, theme, left, top):
    unit = catalogue.ppu * SCENE_SCALE
    width, height = len(_SCENE[0]) * unit, len(_SCENE) * unit
    # Background tiles are 6 units high: two rows cover the scene, as the level lays them. A floor
    # pattern needs no more pixels than the screen gives it, so its pictures have half the others'.
    floor_scale = SCENE_SCALE * catalogue.ppu / BACKGROUND_PPU
    body = [_image(catalogue, out_dir, f"Theme{theme}/Background", width / 2, (3 + 6 * row) * unit, floor_scale)
            for row in range(2)]
    limits = []
    for r, row in enumerate(_SCENE):
        for c, mark in enumerate(row):
            x, y = (c + 0.5) * unit, (r + 0.5) * unit
            if mark == "L":
                limits.append(_image(catalogue, out_dir, f"Theme{theme}/Wall Limit", x, y, SCENE_SCALE))
            for name in _SCENE_PICTURES.get(mark, []):
                body.append(_image(catalogue, out_dir, name.format(theme=f"Theme{theme}"), x, y, SCENE_SCALE,
                                   -60 if mark == "M" else 0))
            if mark == "F":
                body.append(_image(catalogue, out_dir, f"Theme{theme}/Finish Indicator Green",
                                   x + unit * 0.3, y - unit * 0.3, SCENE_SCALE))
    return (f'<svg x="{left}" y="{top}" width="{width}" height="{height}" viewBox="0 0 {width} {height}">'
            + "".join(body + limits) + "</svg>"), width, height


def _scenes(catalogue, out_dir, y):
    parts, x, tallest = [], GAP, 0
    for theme in range(len(catalogue.themes)):
        svg, w, h = _scene(catalogue, out_dir, theme, x, y + HEADER)
        parts.append(svg)
        x += w + GAP
        tallest = max(tallest, h)
    title = (f'<text x="{GAP}" y="{y + 38}" font-family="DejaVu Sans" font-size="30" font-weight="bold" '
             f'fill="#3b2a2a">Level themes 0-3 together (half size)</text>')
    return title + "".join(parts), y + HEADER + tallest + GAP


def write_contact_sheet(catalogue, out_dir, target, folders=None):
    groups = {}
    for picture in catalogue.pictures.values():
        folder = picture.path.split("/")[1]
        if not folders or folder in folders:
            groups.setdefault(folder, []).append(picture)
    if not groups:
        raise ArtError("no pictures to put on the contact sheet")
    body, y = [_checker()], GAP
    width = GAP + COLUMNS * (CELL + GAP)
    if not folders:
        scenes, y = _scenes(catalogue, out_dir, y)
        body.append(scenes)
    for folder, pictures in groups.items():
        body.append(f'<text x="{GAP}" y="{y + 38}" font-family="DejaVu Sans" font-size="30" font-weight="bold" '
                    f'fill="#3b2a2a">Sprites/{html.escape(folder)}  ({len(pictures)})</text>')
        y += HEADER
        for i, picture in enumerate(pictures):
            png = os.path.join(out_dir, picture.path + ".png")
            if not os.path.exists(png):
                raise ArtError(f"{png}: not rendered yet (build the art target first)")
            col, row = i % COLUMNS, i // COLUMNS
            body.append(_cell(GAP + col * (CELL + GAP), y + row * (CELL + LABEL + GAP), picture, png))
        y += ((len(pictures) + COLUMNS - 1) // COLUMNS) * (CELL + LABEL + GAP)
    svg = document(width, y + GAP, f'<rect width="100%" height="100%" fill="#f3ead8"/>' + "".join(body))
    svg_file = target[:-4] + ".svg" if target.endswith(".png") else target + ".svg"
    with open(svg_file, "w", encoding="utf-8") as f:
        f.write(svg)
    run = subprocess.run(["rsvg-convert", "-f", "png", "-o", target, svg_file], capture_output=True, text=True)
    if run.returncode != 0:
        raise ArtError(f"rsvg-convert could not render the contact sheet: {(run.stderr.strip() or 'failed').splitlines()[0]}")
