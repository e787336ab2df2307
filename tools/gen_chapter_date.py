#!/usr/bin/env python3
"""Writes content/Config/ChapterDate.json, the chapter layout asset.

One record per scene model that the chapter table names (its modelID column):
the model template, the device slots (6 per threshold step: 6, 12, 18, 24),
and the five point lists. Slot i holds the same device and template in every
model of a chapter, so an expansion only adds slots and spreads them wider. Nothing here is random:
running it again gives the same file.

    tools/gen_chapter_date.py            # rewrite the asset
    tools/gen_chapter_date.py --check    # exit 1 when the checked-in file differs
"""
import json
import math
import pathlib
import re
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
TABLE = ROOT / "src" / "tables" / "ConfigChapter.cpp"
OUT = ROOT / "content" / "Config" / "ChapterDate.json"

SLOTS_PER_STEP = 6
DEVICE_KINDS = 4          # device:<chapter>.1 .. .4 (the device table)
SLOTS_PER_ROW = 6
QUEUE_PLACES = 24
END_POINTS = 3

# Point list types, as the game numbers them.
START, END, START_DOOR, END_DOOR, QUEUE = 1, 2, 3, 4, 5
TYPE_NAMES = {START: "StartPosition", END: "EndPosition", START_DOOR: "StartDoorPosition",
              END_DOOR: "EndDoorPosition", QUEUE: "QueuePosition"}


def model_ids():
    """(chapter number, [(threshold, model id), ...]) for every modelID text in the table."""
    text = TABLE.read_text(encoding="utf-8")
    chapters = []
    for m in re.finditer(r'"((?:\d+,chapter:[\d.]+;?)+)"', text):
        pairs = []
        for part in m.group(1).split(";"):
            if part:
                threshold, model = part.split(",")
                pairs.append((int(threshold), model))
        chapter = int(pairs[0][1].split(":")[1].split(".")[0])
        chapters.append((chapter, pairs))
    return chapters


def r(v):
    return round(v, 4)


def yaw(degrees):
    """Rotation about the vertical axis, as (x, y, z, w)."""
    half = math.radians(degrees) / 2.0
    return [0.0, r(math.sin(half)), 0.0, r(math.cos(half))]


def point_list(kind, points, facing):
    return {"name": TYPE_NAMES[kind], "dataType": kind, "countMax": len(points),
            "points": [[r(x), 0.0, r(z)] for x, z in points], "rotations": [yaw(facing(i)) for i in range(len(points))]}


def device_slot(chapter, index, step):
    """Slot i of the step-th model: a larger model spreads its rows wider."""
    kind = (index - 1) % DEVICE_KINDS + 1
    template = "device_%d.%da" % (chapter, kind)
    row, col = divmod(index - 1, SLOTS_PER_ROW)
    spacing = 3.0 + 0.5 * step
    return {"name": "%s_%d" % (template, index), "id": "device:%d.%d" % (chapter, kind), "index": index,
            "assetDates": [{"index": 0, "rootObj": "Templates/Devices/" + template,
                            "position": [r(-2.5 * spacing + spacing * col), 0.0, r(2.0 + spacing * row)],
                            "rotation": yaw(180), "localScale": [1.0, 1.0, 1.0]}]}


def record(chapter, order, model, slots, step):
    template = model.replace(":", "_")
    queue = [(10.0, -3.0 - 0.8 * i) if i < 12 else (11.2, -3.0 - 0.8 * (23 - i)) for i in range(QUEUE_PLACES)]
    ends = [(-12.0 - i, -12.0 + i) for i in range(END_POINTS)]
    return {
        "name": model, "index": order, "chapterId": model,
        "assetDates": [{"name": template, "id": model, "index": 0,
                        "assetDates": [{"index": 0, "rootObj": "Templates/Models/" + template,
                                        "position": [0.0, 0.0, 0.0], "rotation": [0.0, 0.0, 0.0, 1.0],
                                        "localScale": [1.0, 1.0, 1.0]}]}],
        "deviceInfos": [device_slot(chapter, i, step) for i in range(1, slots + 1)],
        "pointList": [
            point_list(START, [(12.0, -14.0)], lambda i: 0),
            point_list(END, ends, lambda i: 180),
            point_list(START_DOOR, [(9.0, -8.0)], lambda i: 0),
            point_list(END_DOOR, [(-9.0, -8.0)], lambda i: 180),
            # The head faces the club; the second row turns back along the line.
            point_list(QUEUE, queue, lambda i: 0 if i < 12 else 180),
        ],
    }


def build():
    infos = []
    for chapter, pairs in model_ids():
        for step, (threshold, model) in enumerate(pairs):
            infos.append(record(chapter, len(infos) + 1, model, threshold + SLOTS_PER_STEP, step))
    return {"type": "ChapterDate", "Infos": infos}


def dump(asset):
    """Indented JSON with every vector on one line."""
    text = json.dumps(asset, ensure_ascii=False, indent=1)
    return re.sub(r"\[\s*(-?[\d.]+(?:,\s*-?[\d.]+)*)\s*\]",
                  lambda m: "[" + ", ".join(v.strip() for v in m.group(1).split(",")) + "]", text) + "\n"


def main():
    text = dump(build())
    if "--check" in sys.argv[1:]:
        same = OUT.exists() and OUT.read_text(encoding="utf-8") == text
        print("ChapterDate.json is " + ("up to date" if same else "out of date"))
        return 0 if same else 1
    OUT.write_text(text, encoding="utf-8")
    print("wrote %s (%d records)" % (OUT.relative_to(ROOT), len(build()["Infos"])))
    return 0


if __name__ == "__main__":
    sys.exit(main())
