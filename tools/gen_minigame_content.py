#!/usr/bin/env python3
"""Writes the mini-game's content: the fighter and enemy templates, the health
bar, the three street backgrounds (tiles, city layer, clouds and the follow
camera), the two animator controllers and the mini-game's sprites in the game
atlas. Nothing here is random.

    tools/gen_minigame_content.py            # rewrite the files
    tools/gen_minigame_content.py --check    # exit 1 when a checked-in file differs

The game template list (content/Config/TemplateListData.json) is written by
tools/gen_scene_content.py, which takes its mini-game entries from template_list().
"""
import json
import pathlib
import sys
from content_files import node, template, write_or_check

ROOT = pathlib.Path(__file__).resolve().parent.parent
CONTENT = ROOT / "content"
FOLDER = "Templates/MiniGames"

TUTORS = 4
BACKGROUNDS = 3
FLOOR_WIDTH = 12.0
CITY_WIDTH = 16.0
SPRITE_PREFIX = "minigames_"
PLAYER_CONTROLLER = "Animator/anim_minigames_player"
ENEMY_CONTROLLER = "Animator/anim_minigames_enemy"
# A fighter's body: the rays run along x at the root's height, inside it.
BODY = {"type": "BoxCollider", "center": [0, 0.8, 0], "size": [0.6, 1.8, 1]}
BLOWS = ("Boxing", "GroupBoxing", "Kick")


def sprite(name, order=0, size=None):
    c = {"type": "SpriteRenderer", "sprite": SPRITE_PREFIX + name, "sortingOrder": order}
    if size is not None:
        c["size"] = size
    return c


def particle(name, duration=0.4):
    return node(name, components=[{"type": "ParticleSystem", "duration": duration, "loop": False}])


# ---- fighters

def effect_set(entries):
    """entries: (node name, state, attack type, blow-taken type)."""
    effects = [{"name": n, "playerState": s, "attackType": a, "takeABeatingType": t, "particleSystem": "Effect/" + n}
               for n, s, a, t in entries]
    return node("Effect", components=[{"type": "Effect_Component", "effects": effects}],
                children=[particle(n) for n, _, _, _ in entries])


def main_player(index):
    name = "MiniGames_MainPlayer_tutor%d" % index
    effects = [("attack_" + b.lower(), "Attack", b, "Default") for b in BLOWS]
    effects += [("hit", "Hit", "Default", "Default"), ("retreat", "Retreat", "Default", "Default")]
    return name, template(node(name, children=[
        node("Model", components=[{"type": "Animator", "controller": PLAYER_CONTROLLER}, sprite("tutor%d" % index, 10)]),
        effect_set(effects),
        node("Player", components=[dict(BODY)])]))


def enemy():
    name = "MiniGames_enemy_1"
    effects = [("hit_" + b.lower(), "Hit", "Default", b) for b in BLOWS]
    return name, template(node(name, children=[
        node("Model", components=[{"type": "Animator", "controller": ENEMY_CONTROLLER}, sprite("enemy_1", 10)]),
        effect_set(effects),
        node("Collider", components=[dict(BODY)])]))


def health_bar():
    name = "MiniGames_HP"
    return name, template(node(name, components=[
        {"type": "Hp_Component", "hpObj": ["Bar_Player", "Bar_Enemy"], "hpValue": "Value"}], children=[
        node("Bar_Player", active=False, components=[sprite("hp_player", 20, [1.0, 0.16])]),
        node("Bar_Enemy", active=False, components=[sprite("hp_enemy", 20, [1.0, 0.16])]),
        node("Value", position=[0, 0.3, 0], components=[
            {"type": "WorldText", "text": "", "fontSize": 24, "color": [1, 1, 1, 1]}])]))


# ---- scenery

def tiles(kind, width, index):
    return [node("%s_%d" % (kind, i), position=[(i - 1) * width, 0, 0], components=[
        {"type": "BackgroundItem", "id": i, "itemWidth": width, "groupWidth": width, "backgroundType": kind},
        sprite("%s_%d" % (kind.lower(), index), -10 if kind == "Floor" else -20)]) for i in range(3)]


def background(index):
    name = "MiniGames_BeckgroundItem_%d" % index
    clouds = {"type": "AutoMove_Clouds", "startValue": -3.0, "endValue": 3.0, "duration": 20.0,
              "cloudItems": [{"name": name, "isMove": index != BACKGROUNDS, "item": "Clouds/Cloud"}]}
    return name, template(node(name, children=[
        node("Floor", children=tiles("Floor", FLOOR_WIDTH, index)),
        node("Move", children=[node("City", children=tiles("City", CITY_WIDTH, index))]),
        node("Clouds", position=[0, 3, 0], components=[clouds], children=[
            node("Cloud", active=False, components=[sprite("cloud", -15)])]),
        node("Camera", position=[0, -1.05, -10], components=[
            {"type": "Camera", "orthographic": True, "orthographicSize": 5, "depth": 1},
            {"type": "FollowPlayer_Camera", "moveSpeed": 5.0}])]))


# ---- animators

def controller(triggers, states, default, returns):
    params = [{"name": t, "type": "Trigger"} for t in triggers] + [{"name": "Blend", "type": "Float", "default": 0}]
    transitions = [{"from": "Any", "to": t, "trigger": t} for t in triggers]
    transitions += [{"from": s, "to": default, "exitTime": 1} for s in returns]
    return {"type": "AnimatorController", "parameters": params, "layers": [{
        "name": "Base Layer", "default": default,
        "states": [{"name": n, "tag": n, "length": length, "loop": loop} for n, length, loop in states],
        "transitions": transitions}]}


def animators():
    return {
        PLAYER_CONTROLLER: controller(
            ["Idle", "Attack", "Retreat", "Hit", "Die"],
            [("Idle", 1.0, True), ("Attack", 0.3, False), ("Retreat", 0.3, False), ("Hit", 0.3, False),
             ("Die", 1.0, False)],
            "Idle", ["Attack", "Retreat", "Hit"]),
        ENEMY_CONTROLLER: controller(
            ["Idle", "Walk", "Attack", "Hit", "Dead"],
            [("Idle", 1.0, True), ("Walk", 0.8, True), ("Attack", 0.4, False), ("Hit", 0.3, False),
             ("Dead", 0.8, False)],
            "Idle", ["Attack", "Hit"]),
    }


def sprites():
    out = [("tutor%d" % i, [128, 192]) for i in range(1, TUTORS + 1)] + [("enemy_1", [128, 192])]
    out += [("hp_player", [100, 16]), ("hp_enemy", [100, 16]), ("cloud", [256, 96])]
    for i in range(1, BACKGROUNDS + 1):
        out += [("floor_%d" % i, [int(FLOOR_WIDTH * 100), 300]), ("city_%d" % i, [int(CITY_WIDTH * 100), 600])]
    return [{"name": SPRITE_PREFIX + n, "size": s} for n, s in out]


def templates():
    out = [main_player(i) for i in range(1, TUTORS + 1)] + [enemy(), health_bar()]
    out += [background(i) for i in range(1, BACKGROUNDS + 1)]
    return out


def template_list():
    """(name, content path) entries of the game template list."""
    return [(name, "%s/%s" % (FOLDER, name)) for name, _ in templates()]


def game_atlas():
    """The game atlas with the mini-game's sprites; other sprites in it are kept."""
    path = CONTENT / "SpriteAtlas/Game.json"
    atlas = json.loads(path.read_text(encoding="utf-8")) if path.exists() else {"type": "SpriteAtlas", "sprites": []}
    kept = [s for s in atlas.get("sprites", []) if not s.get("name", "").startswith(SPRITE_PREFIX)]
    return {"type": "SpriteAtlas", "sprites": kept + sprites()}


def build():
    files = {"%s/%s.json" % (FOLDER, name): t for name, t in templates()}
    for path, ctl in animators().items():
        files[path + ".json"] = ctl
    files["SpriteAtlas/Game.json"] = game_atlas()
    return files


def main():
    return write_or_check(CONTENT, build(), "mini-game content", "--check" in sys.argv[1:])


if __name__ == "__main__":
    sys.exit(main())
