"""Reading our SVG sources: their pixel size, their inner drawing, palette tokens."""
import re
import string

_ROOT_OPEN = re.compile(r"<svg\b[^>]*>", re.S)
_ROOT_CLOSE = re.compile(r"</svg>\s*$", re.S)


class ArtError(Exception):
    """A broken art source: the message names the file and what is wrong."""


def read_text(path):
    try:
        with open(path, encoding="utf-8") as f:
            return f.read()
    except OSError as e:
        raise ArtError(f"{path}: cannot read ({e.strerror})") from e


def _root_tag(text, path):
    m = _ROOT_OPEN.search(text)
    if not m:
        raise ArtError(f"{path}: no <svg> element")
    return m


def _attribute(tag, name):
    m = re.search(r'\b' + name + r'\s*=\s*"([^"]*)"', tag)
    return m.group(1) if m else None


def pixel_size(text, path):
    """Width and height in pixels, from the root's width and height attributes."""
    tag = _root_tag(text, path).group(0)
    size = []
    for name in ("width", "height"):
        value = _attribute(tag, name)
        if value is None or not re.fullmatch(r"\d+(px)?", value):
            raise ArtError(f"{path}: the <svg> needs a whole-pixel {name} (found {value!r})")
        size.append(int(value.rstrip("px")))
    return size[0], size[1]


def inner(text, path):
    """The drawing inside the root <svg> element, without the element itself."""
    start = _root_tag(text, path).end()
    end = _ROOT_CLOSE.search(text, start)
    if not end:
        raise ArtError(f"{path}: the <svg> element is not closed")
    return text[start:end.start()]


def fill_tokens(text, values, path):
    """Replaces ${name} tokens (palette colours, pose variables) with their values."""
    try:
        return string.Template(text).substitute(values)
    except KeyError as e:
        raise ArtError(f"{path}: unknown token ${{{e.args[0]}}}") from e
    except ValueError as e:
        raise ArtError(f"{path}: bad token ({e})") from e


def document(width, height, body):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" '
            f'width="{width}" height="{height}" viewBox="0 0 {width} {height}">\n{body}\n</svg>\n')
