"""The tutorial overlay, the chapter level-up pop-up, the offline-earnings
pop-ups, the offline tutor's window and the A/B-test developer window."""
from .common import FILL, button, image, label, node, rect, text


def mask():
    return node("Mask", [FILL, image("#00000099")])


def plain(name, w, h, x=0, y=0, color="#FFFFFFFF", children=None):
    return node(name, [rect(w, h, x, y), image(color)], children)


def btn(name, w, h, x, y, children):
    return node(name, [rect(w, h, x, y), image(), {"type": "Button_Zu"}], children)


def guide():
    return node("_UIGuide", None, [
        node("_Img_Bg", [FILL, image("#000000A0")]),
        node("_GO_NarrateContetn", [rect(680, 300, 0, -420)], [
            node("_Img_NarrateContetnBg", [FILL, image("#FFFFFFF0")], [
                node("_Text_NarrateContetn", [rect(560, 240, 40, 0), text("", 30)], [
                    node("_Img_Icon", [rect(100, 100, -330, 80), image()])])]),
            label("_Text_Close", "Tap to continue", 300, 40, 180, -170, 22)]),
        # Last, so it lies above the narration: a tap anywhere on the overlay comes here.
        node("_Btn_OnClick", [FILL, image("#00000000"), {"type": "Button_Zu"}]),
    ])


def level_up():
    return node("_UILevelUpPopWindow", None, [
        mask(),
        plain("_Tsfm_Window", 620, 700, children=[
            button("_Btn_Back", 80, 80, 270, 310, "Text", "X"),
            label("_Text_Title", "LEVEL UP", 500, 70, 0, 280, 40),
            node("LevelContainer", [rect(520, 90, 0, 140)], [
                label("_Text_CurLevel", "Lv.1", 200, 80, -140, 0, 36),
                label("_Text_NextLevel", "Lv.2", 200, 80, 140, 0, 36)]),
            btn("_Btn_ADsGetCoin", 260, 120, -145, -200, [
                label("_Text_ADsGetCoin", "0", 240, 60, 0, -15),
                plain("ADsTips", 90, 50, 100, 55, "#E05030FF", [label("_Text_ADsTips", "x3", 90, 50)])]),
            btn("_Btn_CommonGetCoin", 260, 120, 145, -200, [
                label("_Text_CommonGetCoin", "0", 240, 60, 0, -15)]),
        ]),
    ])


def offline_a():
    return node("_UIOfflineEarningsPopWindow", None, [
        mask(),
        plain("_Tsfm_Window", 620, 700, children=[
            label("_Text_Title", "Offline Revenue", 500, 70, 0, 280, 40),
            button("_Btn_Back", 80, 80, 270, 310, "Text", "X"),
            node("LevelContainer", [rect(520, 90, 0, 140)], [
                label("_Text_CurLevel", "", 200, 80, -140, 0),
                label("_Text_NextLevel", "", 200, 80, 140, 0)]),
            btn("_Btn_ADsGetCoin", 260, 120, -145, -200, [
                plain("ADsTips", 90, 50, 100, 55, "#E05030FF", [label("_Text_ADsTips", "x3", 90, 50)]),
                label("_Text_ADsGetCoin", "+ 0", 240, 60, 0, -15)]),
            btn("_Btn_CommonGetCoin", 260, 120, 145, -200, [
                label("_Text_CommonGetCoin", "+ 0", 240, 60, 0, -15)]),
        ]),
    ])


def offline_b():
    return node("_UIOfflineEarningsPopWindowDrawCard", None, [
        mask(),
        plain("_Tsfm_Top", 680, 560, 0, 300, children=[
            node("Image", [rect(500, 80, 0, 230), image("#F0A030FF")], [
                label("_Text_Title", "", 480, 70, 0, 0, 40)]),
            label("_Text_Describe_Top", "", 600, 50, 0, 150),
            node("GetCoinBg", [rect(600, 120, 0, 50), image("#FFF0C0FF")], [
                label("_Text_GetCoinTitle", "", 200, 50, -180, 0),
                label("_Text_GetCoinValue", "0", 300, 60, 100, 0, 40)]),
            btn("_Btn_ADsGetCoin", 280, 120, -160, -150, [
                label("_Text_ADsGetCoin", "", 260, 60, 0, 0)]),
            btn("_Btn_DiamondGetCoin", 280, 120, 160, -150, [
                node("_Img_DiamondGetCoinBg", [FILL, image("#30A0F0FF")]),
                node("_Img_DiamondGetCoinBg_NoCant", [FILL, image("#909090FF")], active=False),
                node("Image", [rect(120, 40, 0, 30), image("#00000000")], [
                    label("_Text_DiamondGetCoin", "20", 120, 40, 0, 0, 24)]),
                label("_Text_DiamondGetCoinBtn", "", 260, 50, 0, -20)]),
        ]),
        plain("_Tsfm_Down", 680, 400, 0, -200, "#F8F8F8FF", [
            node("_Text_Describe_CurTime", [rect(600, 50, 0, 150), text("", 28)], [
                label("_Text_CurTime", "", 600, 50, 0, -50)]),
            node("ImagMaxTime", [rect(600, 50, 0, 40), image("#E0E0E0FF")], [
                label("_Text_MaxTime", "", 600, 50)]),
            node("ImageDescribe_Tutor", [rect(640, 160, 0, -100), image("#FFE0B0FF")], [
                btn("_Btn_GetTutor", 180, 90, 220, 0, [label("_Text_GetTutor", "", 170, 60)]),
                label("_Text_TypeName", "", 140, 40, -220, 50, 24),
                label("_Text_TutorName", "", 200, 40, -60, 50, 24),
                label("_Text_TutorDescribe", "", 380, 70, -100, -30, 24)]),
        ]),
        btn("_Btn_CommonGetCoin", 300, 110, 0, -520, [
            node("_Img_CommonGetCoinBg", [FILL, image("#60C060FF")]),
            label("_Text_CommonGetCoin", "", 280, 60)]),
    ])


def show_offline_data():
    return node("_UIShowOfflineData", None, [
        mask(),
        node("_Tsfm_Top", [rect(750, 120, 0, 600)], [
            button("_Btn_Close", 90, 90, 300, 0, "Text", "X"),
            node("_Tsfm_TopLeft", [rect(300, 100, -200, 0)])]),
        plain("_Tsfm_Content", 680, 900, 0, -50, children=[
            label("_Text_TypeName", "", 200, 50, -200, 400),
            node("Image", [rect(400, 70, 0, 330), image("#F0A030FF")], [
                label("_Text_Name", "", 380, 60)]),
            label("_Text_Decripts", "", 620, 120, 0, 200, 26),
            label("_Text_BtnLevelUpDecripts", "", 620, 60, 0, -260, 24),
            node("_Tsfm_OffleTimeContent", [rect(600, 100, 0, 40),
                                            {"type": "LayoutGroup", "fields": {"direction": "Horizontal"}}], [
                label("_Text_Attribute", "", 600, 100, 0, 0, 40)]),
            btn("_Btn_LevelUp", 320, 130, 0, -370, [
                node("_Img_LevelUpBtnBg", [FILL, image("#60C060FF")]),
                node("_Img_LevelUpBtnBg_NoCant", [FILL, image("#909090FF")], active=False),
                label("_Text_BtnLevelUp", "", 300, 60, 0, 25),
                node("_Tsfm_BtnLevelUpGet", [rect(200, 50, 0, -30),
                                             {"type": "LayoutGroup", "fields": {"direction": "Horizontal"}}], [
                    label("_Text_BtnLevelUpGetDiamond", "", 200, 50, 0, 0, 26)])]),
        ]),
    ])


def setting_ab_test():
    row = node("_GO_ToggleBase", [rect(400, 80), image(), {"type": "Toggle", "fields": {"group": "_Tsfm_Content"}}],
               [label("Label", "", 380, 70)], active=False)
    return node("_UISettingAbTest", None, [
        node("_Img_Panel", [FILL, image("#00000099")]),
        node("_Tsfm_Window", [rect(600, 700)], [
            node("_Img_Bg", [FILL, image("#F0F0F0FF")], [
                node("Top", [rect(600, 100, 0, 300)], [
                    label("_Text_Title", "A/B test", 400, 80, -50, 0, 36),
                    node("_Btn_Back", [rect(80, 80, 250, 0), image(), {"type": "Button_Zu"}], [
                        node("_Img_BackBtnBg", [FILL, image()]),
                        label("_Text_BtnBack", "X", 80, 80)])]),
                node("Scroll View", [rect(560, 520, 0, -40)], [
                    node("Viewport", [FILL], [
                        node("_Tsfm_Content", [FILL, {"type": "ToggleGroup"},
                                               {"type": "LayoutGroup", "fields": {"direction": "Vertical",
                                                                                  "spacing": 20,
                                                                                  "childAlignment": "Center"}}],
                             [row])])])])])])


def templates():
    return {
        "_UIGuide": guide(),
        "_UILevelUpPopWindow": level_up(),
        "_UIOfflineEarningsPopWindow": offline_a(),
        "_UIOfflineEarningsPopWindowDrawCard": offline_b(),
        "_UIShowOfflineData": show_offline_data(),
        "_UISettingAbTest": setting_ab_test(),
    }
