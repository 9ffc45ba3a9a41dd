"""Finds every picture the art sources describe, by the conventions of Assets/Art:

  <Folder>/<Name>.svg           -> Sprites/<Folder>/<Name>
  Themes/<Name>.svg             -> Sprites/Theme0..3/<Name>, each with its theme's palette;
  Themes/<Name>@<t>.svg         -> replaces the shared drawing for theme t only
  Themes/<Name>+<t>.svg         -> drawn over the shared drawing for theme t only
  <Folder>/<Rig>.rig.json       -> one picture per named pose and per animation frame ("<State> <i>"),
                                   in Sprites/<Folder>, or in the folder the rig names ("folder")
  <Folder>/derived.json         -> pictures turned or mirrored from another picture of the folder
  <Folder>/<Name>.slice.json    -> border widths of a 9-sliced picture, copied next to its PNG
  <Folder>/parts/               -> parts for rigs, not pictures of their own
"""
import json
import os
import re

from pose_composer import Rig
from svg_document import ArtError, pixel_size, read_text

THEMES_FOLDER = "Themes"
_THEME_OVERRIDE = re.compile(r"^(.*)@(\d+)$")
_THEME_OVERLAY = re.compile(r"^(.*)\+(\d+)$")


class Picture:
    def __init__(self, path, kind, size, deps, palette, **extra):
        self.path = path          # resource path, e.g. "Sprites/Mouse/Walk 0"
        self.kind = kind          # "svg", "derived" or "rig"
        self.size = size          # (width, height) in pixels
        self.deps = deps          # source files the picture is made from
        self.palette = palette    # tokens its drawing may use
        self.extra = extra


def _load_json(path):
    try:
        return json.loads(read_text(path))
    except json.JSONDecodeError as e:
        raise ArtError(f"{path}: not valid JSON ({e})") from e


class Catalogue:
    def __init__(self, art_dir):
        self.art_dir = os.path.abspath(art_dir)
        self.palettes_file = os.path.join(self.art_dir, "palettes.json")
        palettes = _load_json(self.palettes_file)
        self.ppu = palettes.get("pixels_per_unit", 128)
        self.common = palettes.get("common", {})
        self.themes = palettes.get("themes", [])
        if not self.themes:
            raise ArtError(f"{self.palettes_file}: \"themes\" lists no palette")
        self.pictures = {}
        self.animations = {}
        self.slices = {}
        self._rigs = {}
        for folder in sorted(os.listdir(self.art_dir)):
            if os.path.isdir(os.path.join(self.art_dir, folder)):
                self._scan_folder(folder)

    def theme_palette(self, t):
        return {**self.common, **self.themes[t]}

    def _targets(self, folder):
        """(resource folder, palette, theme) for each rendering of a source folder."""
        if folder == THEMES_FOLDER:
            return [(f"Theme{t}", self.theme_palette(t), t) for t in range(len(self.themes))]
        return [(folder, self.common, None)]

    def _add(self, picture):
        if picture.path in self.pictures:
            raise ArtError(f"{picture.deps[0]}: makes {picture.path!r}, which another source makes too")
        self.pictures[picture.path] = picture

    def _scan_folder(self, folder):
        src = os.path.join(self.art_dir, folder)
        files = sorted(f for f in os.listdir(src) if os.path.isfile(os.path.join(src, f)))
        svgs = {f[:-4]: os.path.join(src, f) for f in files if f.endswith(".svg")}
        shared = {n: p for n, p in svgs.items() if not (_THEME_OVERRIDE.match(n) or _THEME_OVERLAY.match(n))}
        overrides = self._per_theme(svgs, shared, _THEME_OVERRIDE, "replaces")
        overlays = self._per_theme(svgs, shared, _THEME_OVERLAY, "draws over")
        for resource, palette, theme in self._targets(folder):
            for name, path in shared.items():
                path = overrides.get((name, theme), path)
                size = pixel_size(read_text(path), path)
                over = [overlays[(name, theme)]] if (name, theme) in overlays else []
                for extra in over:
                    if pixel_size(read_text(extra), extra) != size:
                        raise ArtError(f"{extra}: must have the size of {os.path.basename(path)} ({size[0]}x{size[1]})")
                self._add(Picture(f"Sprites/{resource}/{name}", "svg", size, [path, self.palettes_file] + over, palette,
                                  overlays=over))
            for f in files:
                if f.endswith(".rig.json"):
                    self._add_rig(os.path.join(src, f), resource, palette)
            if "derived.json" in files:
                self._add_derived(os.path.join(src, "derived.json"), resource, palette)
        for f in files:
            if f.endswith(".slice.json"):
                self._add_slice(os.path.join(src, f), folder)

    @staticmethod
    def _per_theme(svgs, shared, pattern, verb):
        found = {}
        for n, p in svgs.items():
            m = pattern.match(n)
            if m:
                if m.group(1) not in shared:
                    raise ArtError(f"{p}: {verb} {m.group(1)!r} for one theme, but there is no shared {m.group(1)}.svg")
                found[(m.group(1), int(m.group(2)))] = p
        return found

    def _add_rig(self, path, resource, palette):
        rig = self._rigs.setdefault(path, Rig(path))
        resource = rig.sprites_folder or resource
        deps = [path, self.palettes_file] + rig.part_files()
        for name, frame in rig.frame_names():
            self._add(Picture(f"Sprites/{resource}/{name}", "rig", tuple(rig.canvas), deps, palette,
                              rig=path, frame=frame, where=name))
        for state, info in rig.states.items():
            self.animations[f"Sprites/{resource}/{state}"] = {
                "frames": len(info["frames"]), "fps": info.get("fps", 12), "loop": info.get("loop", True),
                **({"state": info["state"]} if "state" in info else {})}

    def _add_derived(self, path, resource, palette):
        for name, spec in _load_json(path).items():
            source = self.pictures.get(f"Sprites/{resource}/{spec.get('from')}")
            if source is None or source.kind != "svg":
                raise ArtError(f"{path}: {name!r} is made from {spec.get('from')!r}, which is no SVG picture of this folder")
            turn = spec.get("rotate", 0)
            if turn % 90 or (turn % 180 and source.size[0] != source.size[1]):
                raise ArtError(f"{path}: {name!r} may turn by 90 degrees only when its source is square")
            self._add(Picture(f"Sprites/{resource}/{name}", "derived", source.size, source.deps + [path], palette,
                              source=source.deps[0], rotate=turn, mirror=spec.get("mirror", "")))

    def _add_slice(self, path, folder):
        name = os.path.basename(path)[:-len(".slice.json")]
        border = _load_json(path).get("border", {})
        if sorted(border) != ["bottom", "left", "right", "top"] or not all(isinstance(v, int) for v in border.values()):
            raise ArtError(f"{path}: \"border\" needs whole pixel widths for left, top, right and bottom")
        for resource, _, _ in self._targets(folder):
            self.slices[f"Sprites/{resource}/{name}"] = {"source": path, "border": border}

    def rig(self, path):
        return self._rigs[path]

    def check(self):
        for path, info in self.slices.items():
            if path not in self.pictures:
                raise ArtError(f"{info['source']}: no picture {path!r} to slice")
            w, h = self.pictures[path].size
            b = info["border"]
            if b["left"] + b["right"] >= w or b["top"] + b["bottom"] >= h:
                raise ArtError(f"{info['source']}: the borders leave no middle in a {w}x{h} picture")
