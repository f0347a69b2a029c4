"""Writes scene and prefab JSON the way the hand-written files look: one object or component per
line where it fits, children indented below their parent, numbers rounded to millimetres."""

import json

LINE = 118


def _number(v):
    if isinstance(v, bool) or not isinstance(v, float):
        return v
    r = round(v, 3)
    return int(r) if r == int(r) else r


def _clean(value):
    if isinstance(value, dict):
        return {k: _clean(v) for k, v in value.items()}
    if isinstance(value, list):
        return [_clean(v) for v in value]
    return _number(value)


def _flat(value):
    return json.dumps(value, separators=(", ", ": "))


def _dump(value, indent):
    pad = "  " * indent
    flat = _flat(value)
    if len(pad) + len(flat) <= LINE or not isinstance(value, (dict, list)):
        return flat
    if isinstance(value, list):
        items = [pad + "  " + _dump(v, indent + 1) for v in value]
        return "[\n" + ",\n".join(items) + "\n" + pad + "]"
    # Objects: short keys on the first line, "components" and "children" below.
    head = {k: v for k, v in value.items() if k not in ("components", "children", "objects")}
    tail = [(k, value[k]) for k in ("components", "children", "objects") if k in value]
    lines = []
    first = ", ".join(json.dumps(k) + ": " + _flat(v) for k, v in head.items())
    if head and len(pad) + 2 + len(first) <= LINE:
        lines.append(pad + "  " + first)
    else:
        for k, v in head.items():
            lines.append(pad + "  " + json.dumps(k) + ": " + _dump(v, indent + 1))
    for k, v in tail:
        lines.append(pad + "  " + json.dumps(k) + ": " + _dump(v, indent + 1))
    return "{\n" + ",\n".join(lines) + "\n" + pad + "}"


def dumps(value):
    return _dump(_clean(value), 0) + "\n"


def write(path, value):
    with open(path, "w", encoding="utf-8") as f:
        f.write(dumps(value))
