"""Writes generated content files, or checks that the checked-in ones are current."""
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
