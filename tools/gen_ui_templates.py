#!/usr/bin/env python3
"""Writes the window templates, the canvases, the icon rigs, the UI animator
controllers and the UI template list under content/.

Each family of windows lives in its own module of tools/ui_templates/, which
answers templates() (name -> root node) and, when it has any, assets() (path
below content/ -> data) and sprites() (the UI atlas's sprites it uses, as
(name, [width, height])); the list and the atlas hold every family's entries,
in module order."""
import importlib
import json
import os
import pkgutil
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.join(HERE, "..", "content")
sys.path.insert(0, HERE)

from content_files import dump  # noqa: E402


def write(rel, data, compact_numbers=False):
    path = os.path.join(ROOT, rel + ".json")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    # The atlas is written as the scene content writes its files, number lists on one line.
    text = dump(data) if compact_numbers else json.dumps(data, indent=1, ensure_ascii=False) + "\n"
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


def families():
    names = sorted(m.name for m in pkgutil.iter_modules([os.path.join(HERE, "ui_templates")]))
    # The system windows first, so the list keeps its long-standing head.
    names.sort(key=lambda n: n != "system")
    return [importlib.import_module("ui_templates." + n) for n in names if n != "common"]


def main():
    entries = []
    atlas = []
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
        for name, size in getattr(family, "sprites", list)():
            if name not in (entry["name"] for entry in atlas):
                atlas.append({"name": name, "size": size})
    write("Config/TemplateListData_UI", {"type": "TemplateList", "assetData": entries})
    write("SpriteAtlas/UI", {"type": "SpriteAtlas", "sprites": atlas}, compact_numbers=True)


if __name__ == "__main__":
    main()
