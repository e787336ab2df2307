"""The club management window and its rows, the world map and its card, the settings window."""
from .common import FILL, button, image, label, node, rect, text


def top_rect(w, h, y=0):
    """A rect hanging from its parent's top edge (list contents grow downward)."""
    return {"type": "UiRect", "fields": {"size": [w, h], "anchoredPosition": [0, y],
                                         "anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "pivot": [0.5, 1]}}


def column(spacing=10, fit=True):
    return {"type": "LayoutGroup", "fields": {"direction": "Vertical", "spacing": spacing,
                                              "childAlignment": "Center", "fitContent": fit}}


def row_layout(spacing=8):
    return {"type": "LayoutGroup", "fields": {"direction": "Horizontal", "spacing": spacing,
                                              "childAlignment": "Center", "fitContent": True}}


def scroll(name, w, h, x, y, content, children):
    return node(name, [rect(w, h, x, y), image("#00000022"),
                       {"type": "ScrollRect_Zu", "fields": {"viewport": "Viewport", "content": "Viewport/" + content}}],
                [node("Viewport", [FILL], children)])


def img(name, w, h, x=0, y=0, sprite=None, **more):
    fields = {}
    if sprite:
        fields["sprite"] = sprite
    fields.update(more)
    return node(name, [rect(w, h, x, y), image(**fields)])


def back_button(name, x, y):
    return node(name, [rect(80, 80, x, y), image(), {"type": "Button_Zu"}], [label("Text", "X", 80, 80)])


# ---- club management window

def tab(index, x):
    return node("Tab" + str(index), [rect(200, 80, x, 0), image(),
                                     {"type": "Toggle", "fields": {"isOn": False, "group": "_Tsfm_TopBtns"}}],
                [label("Text_BtnName", "", 200, 80)])


def chapter_manager():
    return node("_UIChapterManager", None, [
        node("_Img_Bg", [FILL, image("#00000099")]),
        node("_Tsfm_Window", [rect(700, 1140), image("#F4EEDCFF")], [
            node("Top", [rect(700, 120, 0, 510)], [
                label("_Text_Title", "", 500, 80),
                back_button("_Btn_Back", 300, 0)]),
            node("Content", [rect(700, 1000, 0, -60)], [
                img("_Tsfm_TopBtnBg", 680, 96, 0, 440),
                node("_Tsfm_TopBtns", [rect(660, 90, 0, 440), {"type": "ToggleGroup"}], [
                    # child n is the tab of content type n: tutors, student types, club
                    tab(0, 220), tab(1, 0), tab(2, -220)]),
                scroll("_ScrollRect_Content", 680, 860, 0, -60, "_Tsfm_Items", [
                    node("_Tsfm_Items", [top_rect(680, 0), column()])])])])])


def cost_button(name, w, h, x, y, bg_sprite, inner):
    return node(name, [rect(w, h, x, y), image(), {"type": "Button_Zu"}], inner(bg_sprite))


def club_row():
    def inner(sprite):
        return [
            img("_Img_BtnBg", 200, 90, sprite=sprite),
            node("_Tsfm_Upgrad", [rect(200, 90)], [
                img("_Img_BtnIcon", 40, 40, -70, 0, sprite="icon_coin"),
                label("_Text_BtnValue", "", 140, 80, 20, 0, 28)]),
            node("_Tsfm_Unlock", [rect(200, 90)], [label("_Text_UnlcokContent", "", 190, 80, 0, 0, 24)],
                 active=False)]
    return node("_ItemUIChapterManagerItem", [rect(660, 140), image("#FFFFFFFF")], [
        img("_Img_Icon", 110, 110, -265, 0),
        label("_Text_ItemName", "", 300, 50, -40, 35),
        label("_Text_Content", "", 300, 60, -40, -25, 24),
        cost_button("_Btn_OnClick", 200, 90, 215, 0, "btn_chengse", inner)])


def effect_item(n):
    s = str(n)
    return node("_Tsfm_EffectItem" + s, [rect(380, 40), row_layout()], [
        label("_Text_LeftValue_Item" + s, "", 180, 40, 0, 0, 22),
        node("_Tsfm_Right_Item" + s, [rect(190, 40), row_layout(4)], [
            img("_Img_RightIcon_Item" + s, 30, 30, sprite="icon_arrow"),
            label("_Text_RightValue_Item" + s, "", 150, 40, 0, 0, 22)])])


def roster_left():
    return node("Left", [rect(150, 190, -255, 0)], [
        node("ImgIconBg", [rect(140, 140, 0, 15), image()], [
            node("_RawImg_Icon", [rect(130, 130), {"type": "RawImage"}])]),
        node("_Img_LevelBg", [rect(120, 40, 0, -70), image(sprite="bg_gezi_3")], [
            label("_Text_Level", "", 120, 40, 0, 0, 22)])])


def roster_button(top_name):
    return node("Right", [rect(200, 190, 230, 0)], [
        node("_Btn_OnClick", [rect(190, 90), image(), {"type": "Button_Zu"}], [
            node("_Img_BtnBg", [rect(190, 90), image(sprite="btn_chengse2")], [
                node(top_name, [rect(190, 50, 0, 15)], [
                    img("_Img_BtnIcon", 36, 36, -60, 0, sprite="icon_diamond"),
                    label("_Text_BtnContent", "", 120, 50, 20, 0, 26)]),
                node("_Text_BtnUnlock", [rect(190, 40, 0, -25), text("", 22)], active=False)])])])


def consumer_row():
    return node("_ItemUIChapterManagerItem_Consumer", [rect(660, 200), image("#FFFFFFFF")], [
        roster_left(),
        node("Centre", [rect(300, 190, -20, 0)], [
            label("_Text_Name", "", 300, 40, 0, 70),
            label("_Text_Unlock", "", 300, 40, 0, 30, 22),
            node("_Tsfm_EffectContent", [rect(300, 100, 0, -40), column(4, False)], [effect_item(1), effect_item(2)])]),
        roster_button("_Tsfm_BtnTop")])


def tutor_row():
    return node("_ItemUIChapterManagerItem_Tutor", [rect(660, 200), image("#FFFFFFFF")], [
        roster_left(),
        node("Centre", [rect(300, 190, -20, 0)], [
            label("_Text_Name", "", 300, 40, 0, 70),
            label("_Text_Description", "", 300, 60, 0, 20, 22),
            node("_Tsfm_EffectContent", [rect(300, 50, 0, -55), row_layout()], [
                label("_Text_EffectValue", "", 300, 50, 0, 0, 22)])]),
        roster_button("_Tsfm_Top")])


# ---- world map

def world_map():
    return node("_UIWorldMap", None, [
        node("_Img_Bg", [FILL, image("#1A2A40FF")]),
        node("_Tsfm_Window", [FILL], [
            scroll("ScrollViewContent", 720, 1080, 0, -40, "_Tsfm_Content", [
                node("_Tsfm_Content", [top_rect(720, 0), column(16)])]),
            node("_Tsfm_Top", [rect(750, 120, 0, 600), image("#203050FF")], [
                label("_Text_Title", "", 500, 80),
                back_button("_Btn_Back", 320, 0)]),
            node("_Tsfm_Down", [rect(750, 80, 0, -620)])])])


def world_card():
    reward = node("_GO_Reward", [rect(220, 90, 220, 0),
                                 {"type": "Animator", "fields": {"controller": "UI/Animation/WorldMapReward"}}], [
        node("_GO_CanGetReward", [rect(220, 90)], [
            node("_Btn_Reward", [rect(220, 90), image(), {"type": "Button_Zu"}])]),
        node("_GO_NotGetReward", [rect(220, 90), image("#808080FF")], active=False),
        node("_Img_BtnRewardTypeIcon", [rect(36, 36, -70, 0), image(sprite="icon_diamond")]),
        label("_Text_BtnReward", "", 140, 80, 20, 0, 28)])
    opened = node("_GO_Unlock_Mask", [rect(680, 200, 0, -110)], [
        node("_Tsfm_CurSelectAndOutput", [rect(660, 50, 0, 70), row_layout(20)], [
            node("_GO_CurSelect", [rect(160, 50), image("#30A040FF")], [label("_Text_CurSelect", "", 160, 50, 0, 0, 24)],
                 active=False),
            node("_Text_OutputTypeName", [rect(200, 50), text("", 24)], [
                node("_Text_OutputValue", [rect(200, 50, 200, 0), text("", 24)])])]),
        node("Progress", [rect(660, 90, 0, -10)], [
            label("_Text_ProgressTitle", "", 200, 40, -230, 25, 22),
            node("Progress", [rect(360, 30, -110, -20)], [
                node("_Img_ProgressBg", [FILL, image("#404040FF")]),
                node("_Img_ProgressFli", [FILL, image("#F0C020FF", kind="Filled", fillAmount=0)]),
                node("_Text_ProgressValue", [FILL, text("", 22)])]),
            reward]),
        node("_GO_Btn_LoaaScene", [rect(220, 70, 220, -80)], [
            node("_Btn_LoaaScene", [rect(220, 70), image(), {"type": "Button_Zu"}], [
                node("Image", [rect(220, 70), image("#3080F0FF")], [label("_Text_Btn_LoaaScene", "", 220, 70)])])],
             active=False)], active=False)
    closed = node("_GO_NotUnlock", [rect(680, 200, 0, -110)], [
        node("Image", [rect(420, 120, -110, 0), image("#00000066")], [label("_Text_UnlockCondition", "", 400, 110, 0, 0, 24)]),
        node("_Btn_Unlock", [rect(200, 90, 220, 0), image(), {"type": "Button_Zu"}], [
            img("_Img_BtnUnlockBG", 200, 90, sprite="guanggao_btn_hui"),
            label("_Text_BtnUnlock", "", 200, 90)])], active=False)
    return node("_ItemUIWorldMapItem", [rect(700, 440), image("#FFFFFFFF")], [
        node("_GO_IsOn", [rect(700, 440), image("#30A04066", blocksTaps=False)], active=False),
        node("IconMask", [rect(680, 200, 0, 110)], [
            img("_Img_Icon", 680, 200),
            node("TitleBg", [rect(300, 60, -180, -70), image("#00000099")], [label("_Text_Title", "", 300, 60)])]),
        opened,
        closed,
        node("_GO_NotScene", [rect(680, 200, 0, -110)], [label("_Text_NotScene", "", 600, 120)], active=False)])


# ---- settings

def switch_row(k, y):
    s = str(k)

    def face(state, x):
        return node("_Tsfm_Itme" + s + state, [rect(160, 70)], [
            img("_Img_Item" + s + state + "Point", 50, 50, x, 0),
            label("_Text_Item" + s + state + "BtnName", "", 100, 70, -x // 2, 0, 24)], active=False)
    return node("_Tsfm_Item" + s, [rect(600, 100, 0, y)], [
        label("_Text_Item" + s + "Name", "", 300, 80, -140, 0),
        node("_Btn_Item" + s, [rect(160, 70, 200, 0), image(), {"type": "Button_Zu"}], [face("Off", -50), face("On", 50)])])


DEBUG_ROWS = [("DeleteLocalData", "_Text_ItemDeleteLocalDataName"), ("UpgradeLevel", "_Text_ItemUpgradeLevelName"),
              ("AddToken", "_Text_ItemAddTokenName"), ("AddCoin", "_Text_ItemAddCoinName"),
              ("UnlockNextChapter", "_Text_ItemUnlockNextChapterName"),
              ("SwitchLanguage", "_Text_ItemSwitchLanguageName"), ("OpenLogError", "_Text_ItemOpenLogError"),
              ("SetAbTestType", "_Text_Item_SetAbTestType")]


def settings():
    debug_rows = [node("_Tsfm_Item_" + name, [rect(560, 60)], [
        node("_Btn_Item_" + name, [rect(560, 60), image(), {"type": "Button_Zu"}], [label(lbl, "", 560, 60, 0, 0, 24)])])
        for name, lbl in DEBUG_ROWS]
    return node("_UISettings", None, [
        node("_Img_Panel", [FILL, image("#00000099")]),
        node("_Tsfm_Window", [rect(640, 1000)], [
            node("_Img_Bg", [FILL, image("#F4EEDCFF")], [
                node("Top", [rect(640, 110, 0, 445)], [
                    label("_Text_Title", "", 400, 80),
                    node("_Btn_Back", [rect(80, 80, 270, 0), image(), {"type": "Button_Zu"}], [
                        node("_Img_BackBtnBg", [FILL, image()]),
                        label("_Text_BtnBack", "X", 80, 80)])]),
                node("_Tsfm_Content", [rect(600, 420, 0, 190)], [
                    switch_row(1, 150), switch_row(2, 40), switch_row(3, -70),
                    node("_Tsfm_Item4", [rect(600, 80, 0, -170)], [
                        node("_Btn_Item4", [rect(400, 70), image(), {"type": "Button_Zu"}], [
                            label("_Text_Item4Name", "", 400, 70)])], active=False)]),
                node("_GO_ScrollView_Debug", [rect(600, 440, 0, -250), image("#00000022"),
                                              {"type": "ScrollRect_Zu",
                                               "fields": {"viewport": "Viewport", "content": "Viewport/Content"}}], [
                    node("Viewport", [FILL], [node("Content", [top_rect(600, 0), column(6)], debug_rows)])],
                     active=False)])])])


def templates():
    return {
        "_UIChapterManager": chapter_manager(),
        "_ItemUIChapterManagerItem": club_row(),
        "_ItemUIChapterManagerItem_Tutor": tutor_row(),
        "_ItemUIChapterManagerItem_Consumer": consumer_row(),
        "_UIWorldMap": world_map(),
        "_ItemUIWorldMapItem": world_card(),
        "_UISettings": settings(),
    }


def assets():
    return {
        "UI/Animation/WorldMapReward": {
            "type": "AnimatorController",
            "parameters": [{"name": "play", "type": "Trigger"}, {"name": "idle", "type": "Trigger"}],
            "layers": [{"name": "Base Layer", "default": "idle", "states": [
                {"name": "idle", "tag": "idle", "length": 1, "loop": True},
                {"name": "play", "tag": "play", "length": 1, "loop": True}],
                "transitions": [{"from": "Any", "to": "play", "trigger": "play"},
                                {"from": "Any", "to": "idle", "trigger": "idle"}]}]},
    }
