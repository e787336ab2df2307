"""The canvases, the system windows, the stand-in window and the icon rigs."""
from .common import FILL, LAYERS, button, image, label, node, rect, text


def canvas(name):
    layers = [node(n, [{"type": "Canvas", "fields": {"overrideSorting": True, "sortingOrder": o}},
                       {"type": "HitTester"}]) for n, o in LAYERS]
    return node(name, [{"type": "Canvas", "fields": {"sortingOrder": 0}}, {"type": "HitTester"}], layers)


def tip():
    return node("_UITip", None, [
        node("Pop", [rect(560, 90, 0, 200), {"type": "Animator", "fields": {"controller": "UI/Animation/UITip"}}], [
            node("bg", [FILL, image("#000000B0")], [
                node("_Text_Message", [FILL, text("", 28)])])])])


def exit_dialog():
    return node("_UIExitPopWindow", None, [
        node("Mask", [FILL, image("#00000099")]),
        node("_Tsfm_Window", [rect(600, 400), image()], [
            label("_Text_Title", "Tips", 500, 60, 0, 140),
            label("_Text_Content", "Exit the game?", 500, 100, 0, 30),
            button("_Btn_Exit", 220, 90, -140, -120, "_Text_Exit", "ok"),
            button("_Btn_Cancel", 220, 90, 140, -120, "_Text_Cancel", "cancel")])])


def common_dialog():
    return node("_UICommonPopWindow", None, [
        node("_Img_Panel", [FILL, image("#00000099")]),
        node("_Tsfm_Bg", [rect(600, 500)], [
            node("_Img_Bg", [FILL, image()]),
            label("_Text_Title", "", 480, 60, 0, 200),
            node("_Btn_Back", [rect(80, 80, 250, 200), image(), {"type": "Button_Zu"}], [
                node("_Img_BackBtnBg", [FILL, image()]),
                label("_Text_BtnBack", "X", 80, 80)]),
            label("_Text_message", "", 520, 150, 0, 50),
            button("_Btn_Ok", 220, 90, -140, -180, "_Text_Ok", "ok"),
            button("_Btn_Cancel", 220, 90, 140, -180, "_Text_Cance", "cancel"),
            node("_GO_Input", [rect(520, 90, 0, 50)], [
                node("_InputField_Content", [FILL, image(), {"type": "InputField", "fields": {"text": ""}}])],
                active=False)])])


def loading():
    return node("_UILoading", None, [
        node("Bg", [FILL, image("#101018FF")]),
        node("Pop", [rect(600, 200, 0, -400)], [
            node("_Rect_Parent", [rect(500, 30)], [
                node("_Img_bg", [FILL, image(kind="Filled", fillAmount=0)]),
                node("_Img_pro", [rect(30, 30, 0, 0, [0, 0.5]), image()])]),
            label("_Text_Message", "Loading...", 500, 60, 0, 60)])])


def stand_in():
    return node("_UIStandIn", None, [
        node("_Tsfm_Window", [rect(520, 300), image("#303040FF")], [
            label("_Text_Title", "", 480, 60, 0, 70),
            button("_Btn_Close", 220, 80, 0, -80, "Text", "Close")])])


def rig(name, size):
    return node(name, None, [node("Camera", [{"type": "RenderCamera", "fields": {"orthographicSize": size}}])])


def templates():
    return {
        "UICanvas": canvas("UICanvas"),
        "UICanvas_MiniGames": canvas("UICanvas_MiniGames"),
        "_UITip": tip(),
        "_UIExitPopWindow": exit_dialog(),
        "_UICommonPopWindow": common_dialog(),
        "_UILoading": loading(),
        "_UIStandIn": stand_in(),
        "IconCamera": rig("IconCamera", 1.2),
        "IconCameraCard": rig("IconCameraCard", 0.004),
    }


EMOJI_SPRITES = 24


def sprites():
    return [("btn_chengse", [200, 80]), ("btn_huise", [200, 80])] + [
        ("emoji%02d" % i, [64, 64]) for i in range(1, EMOJI_SPRITES + 1)]


def assets():
    return {
        "UI/Animation/Btn_Base": {
            "type": "AnimatorController",
            "parameters": [{"name": "Normal", "type": "Trigger"}, {"name": "Pressed", "type": "Trigger"}],
            "layers": [{"name": "Base Layer", "default": "Normal", "states": [
                {"name": "Normal", "length": 1, "loop": True}, {"name": "Pressed", "length": 0.1, "loop": False}],
                "transitions": [{"from": "Any", "to": "Pressed", "trigger": "Pressed"},
                                {"from": "Any", "to": "Normal", "trigger": "Normal"}]}]},
        "UI/Animation/UITip": {
            "type": "AnimatorController",
            "parameters": [{"name": "pop", "type": "Trigger"}],
            "layers": [{"name": "Base Layer", "default": "idle", "states": [
                {"name": "idle", "length": 1, "loop": True}, {"name": "pop", "length": 0.25, "loop": False}],
                "transitions": [{"from": "Any", "to": "pop", "trigger": "pop"},
                                {"from": "pop", "to": "idle", "exitTime": 1}]}]},
    }
