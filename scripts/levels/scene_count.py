"""Counts the objects a scene file builds, from the JSON alone: prefab instances expanded, and an
instance's children matched to the prefab's by the rule in docs/scene-contract.md ("Name[n]" the
n-th child of that name, a plain name the first one no earlier override took, the rest new). The
generator writes these counts beside the scene, and a test compares them with what the game loads,
so an object the generator writes and the loader drops (or invents) shows up by level."""

import json
import os
import re

INDEX = re.compile(r"^(.*)\[([0-9]+)\]$")


class Counter:
    def __init__(self, prefab_dir):
        self.prefab_dir = prefab_dir
        self.prefabs = {}

    def prefab(self, name):
        if name not in self.prefabs:
            with open(os.path.join(self.prefab_dir, name + ".json"), encoding="utf-8") as f:
                self.prefabs[name] = json.load(f)
        return self.prefabs[name]

    def expand(self, o):
        """The object tree o builds: {"name", "children"}."""
        if "prefab" in o:
            node = self.expand(self.prefab(o["prefab"]))
            self.override(node, o)
            return node
        return {"name": o["name"], "children": [self.expand(c) for c in o.get("children", [])]}

    def override(self, node, over):
        node["name"] = over.get("name", node["name"])
        own = len(node["children"])
        claimed = [False] * own
        for child in over.get("children", []):
            match = None if "prefab" in child else self.match(node["children"][:own], claimed, child["name"])
            if match is None:
                node["children"].append(self.expand(child))
                continue
            claimed[match] = True
            name = node["children"][match]["name"]
            self.override(node["children"][match], child)
            node["children"][match]["name"] = name

    @staticmethod
    def match(children, claimed, name):
        m = INDEX.match(name)
        base, nth = (m.group(1), int(m.group(2))) if m else (name, None)
        seen = 0
        for i, c in enumerate(children):
            if c["name"] != base:
                continue
            seen += 1
            if (seen == nth) if nth else not claimed[i]:
                return i
        if nth:
            raise ValueError(f"no {name} among the prefab's children")
        return None


def size(node):
    return 1 + sum(size(c) for c in node["children"])


def counts(scene, prefab_dir):
    """{"roots": {name: objects under and including each root}, "total": all objects} of a scene."""
    counter = Counter(prefab_dir)
    roots = {}
    total = 0
    for o in scene["objects"]:
        n = size(counter.expand(o))
        roots[o.get("name") or counter.prefab(o["prefab"])["name"]] = n
        total += n
    return {"roots": roots, "total": total}
