#!/usr/bin/env python3
"""Builds the game's pictures from the SVG sources in Assets/Art.

  plan     --art DIR --cmake FILE          list every picture and its sources for the build
  render   --art DIR --out DIR --svg-dir DIR PATH...   compose and render pictures to PNG
  manifest --art DIR --out DIR             write Sprites/manifest.json and the 9-slice files
  sheet    --art DIR --out DIR --to FILE   one PNG with every picture and its name, for review
"""
import argparse
import json
import os
import re
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from art_catalogue import Catalogue  # noqa: E402
from contact_sheet import write_contact_sheet  # noqa: E402
from svg_document import ArtError, fill_tokens, inner, read_text  # noqa: E402


def _cmake_string(s):
    return '"' + re.sub(r'([\\"$;])', r"\\\1", s) + '"'


def plan(catalogue, cmake_file):
    lines = ["# Written by tools/art/art_tool.py plan; do not edit."]
    for picture in catalogue.pictures.values():
        deps = " ".join(_cmake_string(d) for d in sorted(set(picture.deps)))
        lines.append(f"crumbtrail_art_picture({_cmake_string(picture.path)} {deps})")
    for path, info in catalogue.slices.items():
        lines.append(f"crumbtrail_art_slice({_cmake_string(path)} {_cmake_string(info['source'])})")
    text = "\n".join(lines) + "\n"
    if not os.path.exists(cmake_file) or read_text(cmake_file) != text:
        with open(cmake_file, "w", encoding="utf-8") as f:
            f.write(text)


def _turned(picture):
    """A drawing turned about its centre and/or mirrored, keeping the source's own <svg> element."""
    path = picture.extra["source"]
    text = read_text(path)
    root = re.search(r"<svg\b[^>]*>", text).group(0)
    view = re.search(r'viewBox\s*=\s*"([^"]*)"', root)
    vx, vy, vw, vh = (float(v) for v in view.group(1).replace(",", " ").split()) if view else (0, 0, *picture.size)
    cx, cy = vx + vw / 2, vy + vh / 2
    transform = f"rotate({picture.extra['rotate']} {cx} {cy})"
    if picture.extra["mirror"] == "x":
        transform += f" translate({2 * cx} 0) scale(-1 1)"
    elif picture.extra["mirror"] == "y":
        transform += f" translate(0 {2 * cy}) scale(1 -1)"
    return f'{root}<g transform="{transform}">{inner(text, path)}</g></svg>\n', path


def compose(catalogue, picture):
    if picture.kind == "rig":
        return catalogue.rig(picture.extra["rig"]).compose(picture.extra["frame"], picture.palette,
                                                           picture.extra["where"]), picture.extra["rig"]
    if picture.kind == "derived":
        text, path = _turned(picture)
    else:
        path = picture.deps[0]
        text = read_text(path)
        for extra in picture.extra.get("overlays", []):
            end = text.rindex("</svg>")
            text = text[:end] + fill_tokens(inner(read_text(extra), extra), picture.palette, extra) + text[end:]
    return fill_tokens(text, picture.palette, path), path


def render(catalogue, out_dir, svg_dir, paths):
    for resource in paths:
        picture = catalogue.pictures.get(resource)
        if picture is None:
            raise ArtError(f"no art source makes the picture {resource!r}")
        svg, source = compose(catalogue, picture)
        svg_file = os.path.join(svg_dir, resource + ".svg")
        png_file = os.path.join(out_dir, resource + ".png")
        os.makedirs(os.path.dirname(svg_file), exist_ok=True)
        os.makedirs(os.path.dirname(png_file), exist_ok=True)
        with open(svg_file, "w", encoding="utf-8") as f:
            f.write(svg)
        w, h = picture.size
        run = subprocess.run(["rsvg-convert", "-w", str(w), "-h", str(h), "-f", "png", "-o", png_file, svg_file],
                             capture_output=True, text=True)
        if run.returncode != 0:
            if os.path.exists(png_file):
                os.remove(png_file)
            first = (run.stderr.strip().splitlines() or ["failed"])[0]
            raise ArtError(f"{source}: rsvg-convert could not render {resource!r}: {first}")


def manifest(catalogue, out_dir):
    data = {
        "pixels_per_unit": catalogue.ppu,
        "pictures": {p.path: {"width": p.size[0], "height": p.size[1]} for p in catalogue.pictures.values()},
        "animations": catalogue.animations,
        "slices": {path: info["border"] for path, info in catalogue.slices.items()},
    }
    os.makedirs(os.path.join(out_dir, "Sprites"), exist_ok=True)
    with open(os.path.join(out_dir, "Sprites", "manifest.json"), "w", encoding="utf-8") as f:
        json.dump(data, f, indent=1, sort_keys=True)
        f.write("\n")
    for path, info in catalogue.slices.items():
        with open(os.path.join(out_dir, path + ".slice.json"), "w", encoding="utf-8") as f:
            json.dump({"border": info["border"]}, f, sort_keys=True)
            f.write("\n")


def main(argv):
    parser = argparse.ArgumentParser(description="Builds the game's pictures from SVG sources.")
    parser.add_argument("command", choices=["plan", "render", "manifest", "sheet"])
    parser.add_argument("paths", nargs="*", help="resource paths to render")
    parser.add_argument("--art", required=True, help="the Assets/Art folder")
    parser.add_argument("--out", help="the generated asset folder")
    parser.add_argument("--svg-dir", help="where composed SVG files are kept")
    parser.add_argument("--cmake", help="the plan file to write")
    parser.add_argument("--to", help="the contact sheet PNG to write")
    parser.add_argument("--folder", action="append", help="only these Sprites folders on the sheet")
    args = parser.parse_intermixed_args(argv)
    needs = {"plan": ["cmake"], "render": ["out", "svg_dir"], "manifest": ["out"], "sheet": ["out", "to"]}
    for option in needs[args.command]:
        if getattr(args, option) is None:
            parser.error(f"{args.command} needs --{option.replace('_', '-')}")
    try:
        catalogue = Catalogue(args.art)
        catalogue.check()
        if args.command == "plan":
            plan(catalogue, args.cmake)
        elif args.command == "render":
            render(catalogue, args.out, args.svg_dir, args.paths)
        elif args.command == "manifest":
            manifest(catalogue, args.out)
        else:
            write_contact_sheet(catalogue, args.out, args.to, args.folder)
    except ArtError as e:
        print(f"art: {e}", file=sys.stderr)
        return 1
    except (KeyError, TypeError, ValueError, AttributeError, IndexError) as e:
        print(f"art: a source below {args.art} has a value of the wrong kind ({type(e).__name__}: {e})", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
