"""Builds generated content (world templates) and writes it, or checks that the checked-in files are current."""
import json
import re


def dump(value):
    """JSON as the content is checked in: one space per level, number lists on one line."""
    t = json.dumps(value, ensure_ascii=False, indent=1)
    return re.sub(r"\[\s*(-?[\d.]+(?:,\s*-?[\d.]+)*)\s*\]",
                  lambda m: "[" + ", ".join(v.strip() for v in m.group(1).split(",")) + "]", t) + "\n"


def write_or_check(content, files, what, check):
    """Writes every file (path below content -> value); with check, only compares. Answers an exit status."""
    stale = []
    for rel, value in sorted(files.items()):
        path = content / rel
        text_out = dump(value)
        if check:
            if not path.exists() or path.read_text(encoding="utf-8") != text_out:
                stale.append(rel)
            continue
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_text(text_out, encoding="utf-8")
    if check:
        print(what + " is " + ("up to date" if not stale else "out of date: " + ", ".join(stale)))
        return 1 if stale else 0
    print("wrote %d files under content/" % len(files))
    return 0


# ---- world templates (nodes with their components, as the template loader reads them)

def node(name, children=None, components=None, position=None, rotation=None, scale=None, active=None):
    n = {"name": name}
    if active is not None:
        n["active"] = active
    if position is not None:
        n["position"] = position
    if rotation is not None:
        n["rotation"] = rotation
    if scale is not None:
        n["scale"] = scale
    if components:
        n["components"] = components
    if children:
        n["children"] = children
    return n


def with_fields(n):
    """A copy of the tree with each component's settings under "fields", as the template loader reads them.
    The tree given is left as it was, so a node shared by several templates is wrapped once in each."""
    out = {k: v for k, v in n.items() if k not in ("components", "children")}
    comps = []
    for c in n.get("components", []):
        if "fields" in c:
            raise ValueError("component %s of %s already has its settings under \"fields\"" % (c["type"], n["name"]))
        rest = {k: v for k, v in c.items() if k != "type"}
        comps.append({"type": c["type"], "fields": rest} if rest else {"type": c["type"]})
    if comps:
        out["components"] = comps
    if n.get("children"):
        out["children"] = [with_fields(child) for child in n["children"]]
    return out


def template(root):
    return {"type": "Template", "root": with_fields(root)}
