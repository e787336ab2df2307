"""The reward windows: the prize wheel."""
import math

from .common import FILL, button, image, label, node, rect

WHEEL_RADIUS = 200


def sector(i):
    # Sector i sits where a turn of -45 x i degrees about z brings it under the pointer (at the top).
    a = math.radians(90 + 45 * i)
    x, y = round(WHEEL_RADIUS * math.cos(a)), round(WHEEL_RADIUS * math.sin(a))
    return node("Item%d" % (i + 1), [rect(110, 110, x, y)], [
        node("ImageIcon", [rect(60, 60, 0, 20), image()]),
        label("Text", "", 110, 40, 0, -30, 24)])


def particles(name):
    return node(name, [{"type": "ParticleSystem", "fields": {"duration": 1.0, "loop": False, "playOnAwake": False}}])


def turntable():
    dots = [node("Dot%d" % (i + 1), [rect(40, 40, -120 + 60 * i, 0), image(sprite="yuandian01")]) for i in range(5)]
    return node("_UITurntable", None, [
        node("Mask", [FILL, image("#00000099")]),
        node("_Tsfm_Window", [rect(720, 1180, 0, 0), image("#2A2440FF")], [
            node("Turntable", [rect(600, 600, 0, 200)], [
                node("_Tsfm_Turntable", [rect(560, 560), image("#5A4A8AFF")], [sector(i) for i in range(8)]),
                node("Pointer", [rect(40, 60, 0, 300)]),
                node("_Anim_DiamondBox", [rect(200, 140),
                                          {"type": "Animator",
                                           "fields": {"controller": "UI/Animation/UITurntable_DiamondBox"}},
                                          {"type": "Animator_Zu"}], [
                    label("_Text_Jackpot", "Jackpot", 200, 40, 0, 40, 26),
                    node("_Tsfm_TokenPool", [rect(200, 60, 0, -20)], [
                        label("_Text_JackpotValue", "0", 200, 60, 0, 0, 36)])]),
                node("Effect", [rect(10, 10)], [particles("_ParticleSystem_GetDiamond_Item")])]),
            node("_Btn_Back", [rect(80, 80, 310, 540), image(), {"type": "Button_Zu"}], [
                label("Text", "X", 80, 80)]),
            node("Down", [rect(680, 460, 0, -340)], [
                node("_Tsfm_Time", [rect(520, 44, 0, 190)], [
                    node("_Img_Bar", [FILL, image("#E0B040FF", kind="Filled", fillAmount=0)]),
                    label("_Text_Time", "", 520, 44, 0, 0, 26)]),
                label("_Text_Content_Item1", "", 620, 50, 0, 130, 26),
                node("_Btn_WatchAds", [rect(320, 96, 0, 50), image(), {"type": "Button_Zu"}], [
                    node("_Img_WatchAdsBtnBg", [FILL, image()]),
                    label("_Text_CommonGetCoin", "", 320, 96)]),
                node("DownBg", [rect(660, 200, 0, -120), image("#3A3458FF")], [
                    node("ContentBg", [rect(180, 160, -220, 0)], [
                        label("_Text_GiftBagContent", "50", 180, 60, 0, 0, 34),
                        node("Effect", [rect(10, 10)], [particles("_ParticleSystem_GetDiamond_Pool")])]),
                    node("_Tsfm_DownType_WatchAds", [rect(420, 180, 100, 0)], [
                        label("_Text_Content_Item2", "", 420, 60, 0, 50, 24),
                        node("_Tsfm_WatchNumber_Content", [rect(300, 50, 0, -30)], dots)]),
                    node("_Tsfm_DownType_Get", [rect(420, 180, 100, 0)], [
                        button("_Btn_GetGiftBag", 240, 90, 0, 0, "_Text_GetGiftBag", "")], active=False),
                    node("_Tsfm_DownType_CD", [rect(420, 180, 100, 0)], [
                        label("_Text_NotWatchAds", "", 420, 60, 0, 40, 24),
                        label("_Text_WatchAdsNumberCdDate", "", 420, 60, 0, -30, 30)], active=False)])])])])


def templates():
    return {"_UITurntable": turntable()}


def assets():
    return {
        # The pool box: its animation's events move the pool label, then end the show.
        "UI/Animation/UITurntable_DiamondBox": {
            "type": "AnimatorController",
            "parameters": [{"name": "het", "type": "Trigger"}],
            "layers": [{"name": "Base Layer", "default": "idle", "states": [
                {"name": "idle", "length": 1, "loop": True},
                {"name": "het", "length": 0.6, "loop": False, "events": [
                    {"time": 0.3, "function": "CallBack_OnUpdate_Zu", "argument": ""},
                    {"time": 0.55, "function": "CallBack_OnComplete_Zu", "argument": ""}]}],
                "transitions": [{"from": "Any", "to": "het", "trigger": "het"},
                                {"from": "het", "to": "idle", "exitTime": 1}]}]},
    }


def sprites():
    # The prize wheel's dots and sector icons.
    return [("yuandian01", [40, 40]), ("yuandian02", [40, 40]), ("icon_time", [60, 60]),
            ("icon_zuanshi", [60, 60]), ("sanjiaoxing", [60, 60])]
