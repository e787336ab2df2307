#!/usr/bin/env python3
"""Writes the window templates, the canvases, the icon rigs, the UI animator
controllers and the UI template list under content/.

Each family of windows lives in its own module of tools/ui_templates/, which
answers templates() (name -> root node) and, when it has any, assets() (path
below content/ -> data); the list holds every family's templates, in module
order."""
import importlib
import json
import os
import pkgutil
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.join(HERE, "..", "content")
sys.path.insert(0, HERE)


def write(rel, data):
    path = os.path.join(ROOT, rel + ".json")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        json.dump(data, f, indent=1, ensure_ascii=False)
        f.write("\n")


def families():
    names = sorted(m.name for m in pkgutil.iter_modules([os.path.join(HERE, "ui_templates")]))
    # The system windows first, so the list keeps its long-standing head.
    names.sort(key=lambda n: n != "system")
    return [importlib.import_module("ui_templates." + n) for n in names if n != "common"]


def main():
    entries = []
    seen = set()
    for family in families():
        for name, root in family.templates().items():
            if name in seen:
                raise SystemExit("two families write the template " + name)
            seen.add(name)
            write("Templates/UI/" + name, {"type": "Template", "root": root})
            entries.append({"name": name, "template": "Templates/UI/" + name})
        for rel, data in getattr(family, "assets", dict)().items():
            write(rel, data)
    write("Config/TemplateListData_UI", {"type": "TemplateList", "assetData": entries})


if __name__ == "__main__":
    main()
