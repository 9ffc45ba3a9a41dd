"""Composes animation frames from SVG parts placed by a list of poses.

A rig file names the parts (back to front), where each one rests relative to its parent, and the
poses: a pose moves, turns, scales, fades, hides or swaps parts relative to their rest, and may
change pose variables or palette colours. A frame is a pose, or a named pose with a few changes.
A rig may build on another ("base"): it takes the base's parts, variables, poses, colours and (unless
it gives its own) canvas, may
change where parts rest ("rest"), and adds parts of its own below ("parts_below") or above ("parts");
with "base_states" it also takes the base's animation states, so a second character can be the first
one redrawn (other colours, other part files, other proportions) in the same poses.
A rig may give colours of its own ("palette", over the shared palette) and send its pictures to
another Sprites folder than its source folder ("folder").
"""
import json
import math
import os

from svg_document import ArtError, document, fill_tokens, inner, read_text

_PART_KEYS = {"x", "y", "rot", "sx", "sy", "opacity", "file", "hide"}
_FRAME_KEYS = {"use", "vars", "palette", "parts"}


def _multiply(a, b):
    """Affine matrices as (a, b, c, d, e, f), SVG order: applies b first, then a."""
    return (a[0] * b[0] + a[2] * b[1], a[1] * b[0] + a[3] * b[1],
            a[0] * b[2] + a[2] * b[3], a[1] * b[2] + a[3] * b[3],
            a[0] * b[4] + a[2] * b[5] + a[4], a[1] * b[4] + a[3] * b[5] + a[5])


def _local_matrix(x, y, degrees, sx, sy):
    r = math.radians(degrees)
    c, s = math.cos(r), math.sin(r)
    return (c * sx, s * sx, -s * sy, c * sy, x, y)


class Rig:
    def __init__(self, path, chain=()):
        self.path = os.path.normpath(path)
        self._chain = chain + (self.path,)
        self.folder = os.path.dirname(path)
        try:
            data = json.loads(read_text(path))
        except json.JSONDecodeError as e:
            raise ArtError(f"{path}: not valid JSON ({e})") from e
        base = self._base(data.get("base"))
        self.canvas = self._size(data.get("canvas", base.canvas if base else None))
        self.origin = data.get("origin", base.origin if base and "canvas" not in data else
                               [self.canvas[0] / 2, self.canvas[1] / 2])
        self.parts_dir = os.path.join(self.folder, data.get("parts_dir", "parts"))
        own = lambda key: [{**part, "dir": self.parts_dir} for part in data.get(key, [])]
        self.sources = [path] + (base.sources if base else [])
        self.vars = {**(base.vars if base else {}), **data.get("vars", {})}
        self.palette = {**(base.palette if base else {}), **data.get("palette", {})}
        self.sprites_folder = self._folder(data.get("folder"))
        self.poses = {**(base.poses if base else {}), **data.get("poses", {})}
        self.parts = own("parts_below") + (base.parts if base else []) + own("parts")
        self.pictures = data.get("pictures", {})
        inherited = base.states if base and data.get("base_states", False) else {}
        self.states = {**inherited, **data.get("states", {})}
        self._check_parts()
        self._move_rests(data.get("rest", {}))

    def _base(self, name):
        if name is None:
            return None
        path = os.path.normpath(os.path.join(self.folder, name))
        if path in self._chain:
            raise ArtError(f"{self.path}: builds on {name!r}, which builds on this rig again")
        return Rig(path, self._chain)

    def _move_rests(self, changes):
        by_name = {part["name"]: part for part in self.parts}
        for name, change in changes.items():
            if name not in by_name:
                raise ArtError(f"{self.path}: \"rest\" names no part {name!r}")
            by_name[name].update(change)

    def _folder(self, value):
        if value is not None and not (isinstance(value, str) and value.strip() and "/" not in value):
            raise ArtError(f"{self.path}: \"folder\" must name one Sprites folder (found {value!r})")
        return value

    def _size(self, value):
        if not (isinstance(value, list) and len(value) == 2 and all(isinstance(v, int) and v > 0 for v in value)):
            raise ArtError(f"{self.path}: \"canvas\" must be [width, height] in whole pixels")
        return value

    def _check_parts(self):
        names = set()
        for part in self.parts:
            name = part.get("name")
            if not name or name in names:
                raise ArtError(f"{self.path}: every part needs a unique \"name\" (found {name!r})")
            parent = part.get("parent")
            if parent is not None and parent not in names:
                raise ArtError(f"{self.path}: part {name!r} names parent {parent!r}, which must come earlier")
            names.add(name)
        self.part_names = names

    def part_files(self):
        """Every file any pose can draw, and the rig files, for rebuild dependencies."""
        dirs = {p["name"]: p["dir"] for p in self.parts}
        files = {os.path.join(p["dir"], p["file"]) for p in self.parts if "file" in p}
        for frame in self._all_frames():
            if isinstance(frame, str):
                continue  # a named pose, whose files the poses themselves list
            for name, change in frame.get("parts", {}).items():
                if "file" in change and name in dirs:
                    files.add(os.path.join(dirs[name], change["file"]))
        return sorted(set(self.sources[1:]) | {os.path.normpath(f) for f in files})

    def _all_frames(self):
        yield from self.poses.values()
        yield from self.pictures.values()
        for state in self.states.values():
            yield from state.get("frames", [])

    def frame_names(self):
        """(picture name, frame) for every single picture and every animation frame."""
        out = [(name, frame) for name, frame in self.pictures.items()]
        for state, info in self.states.items():
            frames = info.get("frames", [])
            if not frames:
                raise ArtError(f"{self.path}: state {state!r} has no frames")
            out += [(f"{state} {i}", frame) for i, frame in enumerate(frames)]
        return out

    def resolve(self, frame, where, depth=0):
        """A frame with its named base pose merged in: parts' changes, vars and palette."""
        if isinstance(frame, str):
            frame = {"use": frame}
        if not isinstance(frame, dict):
            raise ArtError(f"{self.path}: {where}: a frame is a pose name or an object, not {frame!r}")
        unknown = set(frame) - _FRAME_KEYS
        if unknown:
            raise ArtError(f"{self.path}: {where}: unknown key(s) {sorted(unknown)}")
        merged = {"parts": {}, "vars": {}, "palette": {}}
        base = frame.get("use")
        if base is not None:
            if base not in self.poses or depth > 8:
                raise ArtError(f"{self.path}: {where}: no pose named {base!r}")
            merged = self.resolve(self.poses[base], f"pose {base!r}", depth + 1)
        for name, change in frame.get("parts", {}).items():
            if name not in self.part_names:
                raise ArtError(f"{self.path}: {where}: no part named {name!r}")
            bad = set(change) - _PART_KEYS
            if bad:
                raise ArtError(f"{self.path}: {where}: part {name!r} has unknown key(s) {sorted(bad)}")
            merged["parts"][name] = {**merged["parts"].get(name, {}), **change}
        merged["vars"] = {**merged["vars"], **frame.get("vars", {})}
        merged["palette"] = {**merged["palette"], **frame.get("palette", {})}
        return merged

    def compose(self, frame, palette, where):
        """The SVG document of one frame."""
        pose = self.resolve(frame, where)
        tokens = {**palette, **self.palette, **pose["palette"]}
        tokens = {**tokens, **{k: str(v) for k, v in {**self.vars, **pose["vars"]}.items()}}
        root = (1, 0, 0, 1, self.origin[0], self.origin[1])
        matrices = {}
        body = []
        for part in self.parts:
            change = pose["parts"].get(part["name"], {})
            rest = part.get("at", [0, 0])
            local = _local_matrix(rest[0] + change.get("x", 0), rest[1] + change.get("y", 0),
                                  part.get("rot", 0) + change.get("rot", 0),
                                  part.get("sx", 1) * change.get("sx", 1), part.get("sy", 1) * change.get("sy", 1))
            parent = matrices.get(part.get("parent"), root)
            matrix = _multiply(parent, local)
            matrices[part["name"]] = matrix
            file = change.get("file", part.get("file"))
            if file is None or change.get("hide", part.get("hide", False)):
                continue
            body.append(self._draw(part["name"], os.path.join(part["dir"], file), matrix,
                                   change.get("opacity", part.get("opacity", 1)), tokens))
        return document(self.canvas[0], self.canvas[1], "\n".join(body))

    def _draw(self, name, path, matrix, opacity, tokens):
        drawing = fill_tokens(inner(read_text(path), path), tokens, path)
        m = " ".join(f"{v:.4f}".rstrip("0").rstrip(".") for v in matrix)
        fade = f' opacity="{opacity}"' if opacity != 1 else ""
        return f'<g id="{name}" transform="matrix({m})"{fade}>{drawing}</g>'
