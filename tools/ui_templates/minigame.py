"""The mini-game's windows: fighter choice, fight screen, pause, closing dialogue and result."""
from .common import FILL, button, image, label, node, rect, text


def span(x0, y0, x1, y1):
    return {"type": "UiRect", "fields": {"anchorMin": [x0, y0], "anchorMax": [x1, y1], "size": [0, 0]}}


def btn(name, w, h, x, y, children=None, color="#FFFFFFFF"):
    return node(name, [rect(w, h, x, y), image(color), {"type": "Button_Zu"}], children)


def set_player():
    return node("_UIMiniGamesSetPlayer", None, [
        node("_Tsfm_Common", [FILL], [
            node("_Img_DialogueContentBg", [rect(680, 220, 0, 480), image("#000000B0")], [
                node("_Text_DialogueContent", [FILL, text("", 28)])]),
            btn("_Btn_Control_Left", 120, 160, -300, 0, [label("Text", "<", 120, 160, size=60)]),
            node("_Img_PlayerDataBg", [rect(420, 90, 0, -200), image("#000000B0")]),
            label("_Text_PlayerData", "", 400, 90, 0, -200),
            btn("_Btn_Control_Right", 120, 160, 300, 0, [label("Text", ">", 120, 160, size=60)]),
            btn("_Btn_StartGame", 520, 120, 0, -420, [label("_Text_StartGame", "", 520, 120)])])])


def fight_screen():
    # The two halves below the top bar take the fighter's taps.
    return node("_UIMiniGames", None, [
        node("_Tsfm_Common", [FILL], [
            node("_Btn_Control_Left", [span(0, 0, 0.5, 0.88), image("#FFFFFF00"), {"type": "Button_Zu"}]),
            node("_Btn_Control_Right", [span(0.5, 0, 1, 0.88), image("#FFFFFF00"), {"type": "Button_Zu"}]),
            node("_Tsfm_Top", [span(0, 0.88, 1, 1)], [
                node("Container", [rect(300, 80, -40, 0)], [
                    node("_GO_TopContainerLeft", [FILL], [
                        label("_Text_TopLeftNumber", "", 200, 80, 40, 0),
                        node("_GO_Effect_GetDiamond_Wind", [rect(80, 80, -100, 0)], active=False)])]),
                btn("_Btn_Back", 100, 100, -310, 0, [label("Text", "Back", 100, 100, size=24)]),
                node("_Img_RightShowValue", [rect(240, 80, 240, 0), image("#000000B0")], [
                    node("_Text_RightShowValue", [FILL, text("", 30)])])])])])


def pause_window():
    return node("_UIMiniGamesExitWindow", None, [
        node("Mask", [FILL, image("#00000099")]),
        node("_Tsfm_Window", [rect(600, 400), image()], [
            label("_Text_Content", "", 500, 120, 0, 60),
            button("_Btn_OK", 220, 90, -140, -120, "_Text_BtnOK", ""),
            button("_Btn_NO", 220, 90, 140, -120, "_Text_BtnNO", ""),
            button("_Btn_Close", 80, 80, 260, 160, "Text", "X")])])


def closing_dialogue():
    return node("_UIMiniGamesDialogue", None, [
        node("_Btn_Bg", [FILL, image("#00000001"), {"type": "Button_Zu"}]),
        node("_Tsfm_Common", [FILL], [
            node("_Img_TextBg", [rect(680, 240, 0, -420), image("#000000B0")], [
                node("_Text_DialogueContent", [FILL, text("", 30)])])])])


def result_window():
    return node("_UIMiniGamesGameOver", None, [
        node("Mask", [FILL, image("#00000099")]),
        node("_Tsfm_Window", [rect(620, 720), image()], [
            label("_Text_Title", "", 500, 80, 0, 280),
            node("_GO_Win", [FILL], [
                btn("_Btn_Close", 80, 80, 270, 320, [label("Text", "X", 80, 80)]),
                btn("_Btn_CommonGet", 240, 110, -140, -220, [
                    node("_Img_BtnCommonGetBg", [FILL, image("#40A040FF")], [
                        label("_Text_CommonGet", "", 200, 100)])]),
                btn("_Btn_ADsGet", 240, 110, 140, -220, [
                    node("_Tsfm_ADsGetContent", [FILL], [label("_Text_ADsGet", "", 200, 100)]),
                    node("ADsTips", [rect(240, 50, 0, 80)], [label("_Text_ADsTips", "x3", 240, 50, size=22)])])]),
            node("_GO_Over", [FILL], [
                label("_Text_Content", "", 540, 240, 0, 40),
                btn("_Btn_ExitGame", 300, 110, 0, -220, [
                    node("_Img_BtnExitGameBg", [FILL, image("#A04040FF")], [
                        label("_Text_ExitGame", "", 280, 100)])])])])])


def templates():
    return {
        "_UIMiniGamesSetPlayer": set_player(),
        "_UIMiniGames": fight_screen(),
        "_UIMiniGamesExitWindow": pause_window(),
        "_UIMiniGamesDialogue": closing_dialogue(),
        "_UIMiniGamesGameOver": result_window(),
    }
