#!/usr/bin/env python3
"""Writes the club scene's content: the scene model, device, student, tutor and
effect templates, their animator controllers, the game camera rig, the game template
list and the emoji sprites. Everything repeats per chapter, model or device
kind, so it is generated; nothing here is random.

    tools/gen_scene_content.py            # rewrite the files
    tools/gen_scene_content.py --check    # exit 1 when a checked-in file differs
"""
import pathlib
import re
import sys

import gen_minigame_content
from content_files import node, template, write_or_check

ROOT = pathlib.Path(__file__).resolve().parent.parent
CONTENT = ROOT / "content"
CHAPTER_TABLE = ROOT / "src" / "tables" / "ConfigChapter.cpp"
TUTOR_TABLE = ROOT / "src" / "tables" / "ConfigTutor.cpp"

CHAPTERS = (1, 2, 3)
DEVICE_KINDS = 4
DEVICE_LEVELS = "abc"
ACTORS = 8
# Where the tutors' places hang in every scene model; the tutor table names a place below it.
TUTOR_PARENT = "Parent/Tutors/"


def model_ids():
    text = CHAPTER_TABLE.read_text(encoding="utf-8")
    ids = []
    for m in re.finditer(r'"((?:\d+,chapter:[\d.]+;?)+)"', text):
        for part in m.group(1).split(";"):
            if part:
                ids.append(part.split(",")[1])
    return ids


def tutor_rows():
    """(soleID, modelName, positionPath) of every tutor row, in table order."""
    rows = []
    for m in re.finditer(r'^\s*\{("tutor:[^\n]*)\},?$', TUTOR_TABLE.read_text(encoding="utf-8"), re.M):
        cells = re.findall(r'"([^"]*)"|(\b(?:true|false|\d+)\b)', m.group(1))
        values = [a if a else b for a, b in cells]
        if len(values) != 14:
            raise ValueError("tutor row with %d cells: %s" % (len(values), m.group(1)))
        rows.append((values[0], values[8], values[12]))
    if not rows:
        raise ValueError("no tutor rows in " + str(TUTOR_TABLE))
    for sole, model, path in rows:
        place = path[len(TUTOR_PARENT):]
        if not path.startswith(TUTOR_PARENT) or not place or "/" in place:
            raise ValueError("%s stands at %s, not at a place below %s" % (sole, path, TUTOR_PARENT))
    return rows


def sprite(name, order=0):
    return {"type": "SpriteRenderer", "sprite": name, "sortingOrder": order}


def text(value="", size=32):
    return {"type": "WorldText", "text": value, "fontSize": size, "color": [1, 1, 1, 1]}


# ---- scene models

def scene_model(model):
    chapter, step = (int(v) for v in model.split(":")[1].split("."))
    soda = "chapter_%d_soda" % chapter
    half = 20 + 2 * step
    # Along the back wall, facing the camera; each chapter and each larger model moves them a little.
    tutors = [node(path[len(TUTOR_PARENT):], position=[-10.0 + 2.5 * i + 0.5 * (chapter - 1), 0, -5.5 - 0.5 * step],
                   rotation=[0, 180, 0])
              for i, (_, _, path) in enumerate(tutor_rows(), start=1)]
    parent = node("Parent", components=[{"type": "ChapterChild"}], children=[
        node("BlackFloor", position=[0, 0, 0], components=[
            {"type": "BoxCollider", "center": [0, -0.05, 0], "size": [2 * half, 0.1, 2 * half]},
            sprite("floor_chapter_%d" % chapter, -10)]),
        node(soda, position=[6.0, 0, -6.0], rotation=[0, -45, 0], components=[
            {"type": "BoxCollider", "center": [0, 1, 0], "size": [1.5, 2, 1.5]}, sprite("vending_machine")],
            children=[node("soda", components=[{"type": "Animator", "controller": "Animator/anim_soda"}])]),
        node("Tutors", children=tutors),
        node("NavMesh", components=[{"type": "NavSurface", "agentTypeID": chapter,
                                     "areas": [{"center": [0, 0, 0], "size": [2 * half, 0, 2 * half]}]}]),
        node("QueueNumber", position=[10.6, 2.0, -2.0], components=[text("0", 40), {"type": "AutoShowCurrentQueueNumber"}]),
    ])
    name = model.replace(":", "_")
    return name, template(node(name, components=[{"type": "ModelRoot"}], children=[parent]))


# ---- devices, students

def device(chapter, kind, level):
    name = "device_%d.%d%s" % (chapter, kind, level)
    model = node("Model", position=[0, 0, 0.3], components=[
        {"type": "DeviceChildPosition"}, {"type": "Animator", "controller": "Animator/anim_device"}, sprite(name)])
    return name, template(node(name, components=[{"type": "DeviceChild"}], children=[model]))


def actor(index):
    chapter = 1 if index <= 4 else (2 if index <= 6 else 3)
    name = "actor_%d" % index
    return name, template(node(name, components=[
        {"type": "Animator", "controller": "Animator/anim_actor_chapter_%d" % chapter},
        {"type": "NavAgent", "speed": 3.5, "angularSpeed": 720, "radius": 0.3, "stoppingDistance": 0.05}],
        children=[node("Model", components=[sprite(name, 5)])]))


def tutor(model):
    return template(node(model, children=[node("Model", components=[sprite(model, 5)])]))


# ---- effects

def effects():
    out = {}
    out["effect_RewardCoin"] = template(node("effect_RewardCoin", components=[sprite("icon_coin", 20)], children=[
        node("Text", position=[0, 0.4, 0], components=[text("", 36)])]))
    out["effect_UnlockDevice"] = template(node("effect_UnlockDevice", components=[
        {"type": "ParticleSystem", "duration": 0.5, "loop": False, "playOnAwake": True},
        {"type": "EffectControl_Device", "effectParticle": ["."]}], children=[
        node("Parent", children=[node("Bg", children=[
            node("Fill", components=[{"type": "SpriteRenderer", "sprite": "progress_fill", "sortingOrder": 21,
                                      "material": {"name": "fill", "floats": {"_Fill": 0}}}])])])]))
    out["effect_TouchSpeedUp"] = template(node("effect_TouchSpeedUp", components=[
        sprite("icon_speedup", 22), {"type": "ParticleSystem", "duration": 0.4, "loop": True, "playOnAwake": True}]))
    out["effect_Emoji"] = template(node("effect_Emoji", position=[0, 2.2, 0], children=[
        node("T", children=[
            node("Bg", components=[sprite("bubble_text", 23)], children=[node("EmojiText", components=[text("", 28)])]),
            node("EmojiSprite", components=[sprite("", 24)])])]))
    out["effect_VendingEffect"] = template(node("effect_VendingEffect", components=[sprite("bubble_coin", 23)], children=[
        node("Text", components=[text("", 32)])]))
    out["effect_UseDeviceTime"] = template(node("effect_UseDeviceTime", position=[0, 2.0, 0], components=[
        {"type": "SpriteRenderer", "sprite": "progress_fill", "sortingOrder": 21,
         "material": {"name": "fill", "floats": {"_Fill": 0}}}], children=[node("Text", components=[text("", 24)])]))
    # Chapter 2's street, south of the club: two lanes, three cars.
    lanes = [("east", 7.0, [-24, 0, -18], [24, 0, -18]), ("west", 8.0, [24, 0, -20], [-24, 0, -20])]
    paths, path_nodes = [], []
    for name, duration, start, end in lanes:
        paths.append({"name": name, "duration": duration, "startPoint": "Paths/%s_start" % name,
                      "endPoint": "Paths/%s_end" % name})
        path_nodes += [node("%s_start" % name, position=start), node("%s_end" % name, position=end)]
    cars = [node("car_%d" % i, position=lanes[0][2], components=[sprite("car_%d" % i, 2)]) for i in (1, 2, 3)]
    out["effect_CarAutomaticMove_Chapter2"] = template(node("effect_CarAutomaticMove_Chapter2", components=[
        {"type": "CarAutomaticMove", "carMovePaths": paths,
         "carList": [{"name": "car_%d" % i, "carObj": "Cars/car_%d" % i} for i in (1, 2, 3)]}],
        children=[node("Paths", children=path_nodes), node("Cars", children=cars)]))
    return out


# ---- card models (shown through the card icon rig)

CARDS = 9
CARD_BASES = 3


def card_models():
    """Each card's model sits beside a pedestal place "Base" that the card's own pedestal replaces."""
    out = {}

    def effect():
        return node("Effect", components=[{"type": "ParticleSystem", "duration": 1.0, "loop": True, "playOnAwake": False}])

    for i in range(1, CARDS + 1):
        name = "card_%d" % i
        out[name] = template(node(name, children=[node(name), effect(), node("Base", children=[node("Base_01")])]))
    for name in ("card_Paper", "card_Paper_1@Idle"):
        out[name] = template(node(name, children=[node(name)]))
    for i in range(1, CARD_BASES + 1):
        name = "card_Base_%02d" % i
        out[name] = template(node(name, children=[effect()]))
    return out


# ---- animators

def controller(triggers, states, default):
    params = [{"name": t, "type": "Trigger"} for t in triggers] + [{"name": "playBlend", "type": "Float", "default": 1}]
    return {"type": "AnimatorController", "parameters": params, "layers": [{
        "name": "Base Layer", "default": default,
        "states": [{"name": n, "tag": tag, "length": length, "loop": True} for n, tag, length in states],
        "transitions": [{"from": "Any", "to": n, "trigger": t} for t, n in zip(triggers, [s[0] for s in states])]}]}


def exercises():
    return ["anim_%d.%d" % (c, k) for c in CHAPTERS for k in range(1, DEVICE_KINDS + 1)]


def animators():
    out = {}
    ex = exercises()
    actor_ctl = controller(["idle", "run"] + ex, [("idle", "idle", 1.0), ("run", "run", 0.6)] + [(e, e, 2.0) for e in ex], "idle")
    for c in CHAPTERS:
        out["anim_actor_chapter_%d" % c] = actor_ctl
    out["anim_device"] = controller(["idle", "play"], [("idle", "idle", 1.0), ("play", "play", 2.0)], "idle")
    out["anim_soda"] = controller([], [("idle", "idle", 1.5)], "idle")
    return out


# ---- camera

def camera():
    areas = [{"name": "chapter:%d" % c, "minDir": [-8.0 - 2 * c, 0, -8.0 - 2 * c], "maxDir": [8.0 + 2 * c, 0, 8.0 + 2 * c]}
             for c in CHAPTERS]
    return template(node("GameCamera", children=[
        node("GameObject", rotation=[0, -45, 0], children=[
            node("Camera", position=[0, 12, -10], rotation=[45, 0, 0], components=[
                {"type": "Camera", "orthographic": True, "orthographicSize": 7, "depth": 0},
                {"type": "CameraController_Zu", "areas": areas, "moveObj": "GameObject"}])])]))


def build():
    files = {}
    game_list = [("GameCamera", "Templates/GameCamera")]
    files["Templates/GameCamera.json"] = camera()
    for model in model_ids():
        name, t = scene_model(model)
        files["Templates/Models/%s.json" % name] = t
    for c in CHAPTERS:
        for k in range(1, DEVICE_KINDS + 1):
            for lv in DEVICE_LEVELS:
                name, t = device(c, k, lv)
                files["Templates/Devices/%s.json" % name] = t
                game_list.append((name, "Templates/Devices/" + name))
    for i in range(1, ACTORS + 1):
        name, t = actor(i)
        files["Templates/Actors/%s.json" % name] = t
        game_list.append((name, "Templates/Actors/" + name))
    for _, model, _ in tutor_rows():
        files["Templates/Tutors/%s.json" % model] = tutor(model)
        game_list.append((model, "Templates/Tutors/" + model))
    for name, t in effects().items():
        files["Templates/Effects/%s.json" % name] = t
        game_list.append((name, "Templates/Effects/" + name))
    for name, t in card_models().items():
        files["Templates/Cards/%s.json" % name] = t
        game_list.append((name, "Templates/Cards/" + name))
    for name, ctl in animators().items():
        files["Animator/%s.json" % name] = ctl
    game_list += gen_minigame_content.template_list()
    files["Config/TemplateListData.json"] = {
        "type": "TemplateList", "assetData": [{"name": n, "template": p} for n, p in game_list]}
    return files


def main():
    return write_or_check(CONTENT, build(), "scene content", "--check" in sys.argv[1:])


if __name__ == "__main__":
    sys.exit(main())
