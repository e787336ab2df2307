"""The card windows: the draw window, the reveal, the collection and its row,
and the single card."""
from .common import FILL, button, image, label, node, rect, text


def see_through(color="#FFFFFF40", **more):
    """An image over the tap area that must not take its taps."""
    return image(color, blocksTaps=False, **more)


def raw_image(w, h, x=0, y=0):
    return [rect(w, h, x, y), {"type": "RawImage", "fields": {"blocksTaps": False}}]


def bar(name_prefix=""):
    return node("Slider", [rect(500, 40, 0, -20), image("#202020FF", blocksTaps=False)], [
        node("_Img_SliderFill", [FILL, see_through("#40C040FF", kind="Filled", fillAmount=0)]),
        label("_Text_CurNumberAndSum_Left", "0/0", 200, 40, -140, 0, 26),
        label("_Text_CurNumberAndSum_Right", "1", 60, 40, 280, 0, 26)])


def top_bar(with_collection=False):
    left = []
    if with_collection:
        left.append(node("_Btn_OpenCardDataUI", [rect(220, 80), image(), {"type": "Button_Zu"}], [
            label("_Text_OpenCardDataBtn", "Cards", 220, 80),
            node("_Img_Red_OpenCardDataUIBtn", [rect(24, 24, 100, 30), image("#FF0000FF")], active=False)]))
    # Below the main screen's balances, which stay lifted above these windows.
    return node("_Tsfm_Top", [rect(750, 120, 0, 470)], [
        node("_Tsfm_TopLeft", [rect(300, 100, -200, 0)], left),
        button("_Btn_Close", 100, 80, 300, 0, "Text", "X")])


def draw_button(n, x):
    s = str(n)
    return node("_Btn_DrawCard" + s, [rect(300, 150, x, 0), image("#FFFFFF00"), {"type": "Button_Zu"}], [
        node("_Img_BtnBg_DrawCard" + s, [FILL, image("#F0B030FF")]),
        node("_Img_BtnBg_DrawCard" + s + "_NotCant", [FILL, image("#808080FF")], active=False),
        label("_Text_BtnName_DrawCard" + s, "", 280, 60, 0, 30),
        node("_Tsfm_NeedValue_DrawCard" + s, [rect(280, 50, 0, -40)], [
            label("_Text_NeedValue_DrawCard" + s, "", 280, 50, 0, 0, 26)])])


def draw_window():
    return node("_UIDrawACard", None, [
        node("Mask", [FILL, image("#000000C0")]),
        top_bar(with_collection=True),
        node("_Tsfm_Content", [FILL], [
            node("_Tsfm_Middle", [rect(600, 600, 0, 100)], [node("_RawImg_Icon", raw_image(600, 600))]),
            node("_Tsfm_Down", [rect(750, 200, 0, -450)], [draw_button(1, -180), draw_button(10, 180)])])])


def attributes(y):
    return node("_Tsfm_Attribute", [rect(600, 160, 0, y)], [
        node("_Tsfm_Consumer", [FILL], [
            label("_Text_Attribute_Consumer_1", "", 600, 50, 0, 30, 26),
            label("_Text_Attribute_Consumer_2", "", 600, 50, 0, -30, 26)]),
        node("_Tsfm_Tutor", [FILL], [label("_Text_Attribute_Tutor", "", 600, 100, 0, 0, 26)])])


def reveal_window():
    return node("_UIGetCardShow", None, [
        node("Panel", [FILL], [node("_Btn_Bg", [FILL, image("#000000D0"), {"type": "Button_Zu"}])]),
        node("_Tsfm_Content", [FILL], [
            node("_Tsfm_EarningsType", [rect(300, 60, 0, 560)], [label("_Text_EarningsType", "", 300, 60)]),
            node("_Tsfm_Name", [rect(400, 60, 0, 480)], [label("_Text_Name", "", 400, 60)]),
            node("_Anim_MainIcon", [rect(600, 600, 0, 150)], [
                node("_Img_ModelBg", [FILL, see_through()]),
                node("_RawImg_Model", raw_image(600, 600)),
                node("_Img_NewGet", [rect(200, 60, 200, 260), see_through("#E04040FF")], [
                    label("_Text_NewGet", "", 200, 60)])]),
            node("_Tsfm_Level", [rect(600, 120, 0, -250)], [
                label("_Text_CurLevel", "", 300, 50, 0, 40), bar()]),
            node("_Tsfm_GetNumber", [rect(200, 60, 0, -350)], [label("_Text_GetNumber", "", 200, 60)]),
            attributes(-470)]),
        node("_Tsfm_Animation_1", [FILL], [node("_RawImg_Paper", raw_image(750, 1334))], active=False)])


def card_list(kind):
    return node("_Tsfm_%sList_Parent" % kind, [rect(750, 100), {"type": "LayoutGroup", "fields": {
        "direction": "Vertical", "fitContent": True}}], [
        node("_Tsfm_%sTitle" % kind, [rect(750, 60)], [label("_Text_%sTitle" % kind, "", 750, 60)]),
        node("_Tsfm_%sList" % kind, [rect(750, 100), {"type": "LayoutGroup", "fields": {
            "direction": "Grid", "cellSize": [230, 340], "gridSpacing": [10, 10], "columns": 3,
            "padding": [10, 10, 0, 0], "fitContent": True}}])])


def collection_window():
    return node("_UICardData", None, [
        node("Mask", [FILL, image("#000000C0")]),
        top_bar(),
        node("_Tsfm_Centre", [rect(750, 900, 0, -80)], [
            node("_ScrollRect_CardDatas", [FILL, {"type": "ScrollView", "fields": {
                "vertical": True, "viewport": "Viewport", "content": "Viewport/_Tsfm_Content"}}], [
                node("Viewport", [FILL], [
                    node("_Tsfm_Content", [{"type": "UiRect", "fields": {
                        "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "size": [0, 100]}},
                        {"type": "LayoutGroup", "fields": {"direction": "Vertical", "fitContent": True,
                                                           "spacing": 20}}], [
                        card_list("Tutor"), card_list("Consumer")])])])]),
        node("_Tsfm_Down", [rect(750, 60, 0, -640)])])


def collection_row():
    return node("_ItemUICardDataItem", [rect(230, 340), image("#FFFFFF30")], [
        node("_RawImg_Icon", raw_image(200, 200, 0, 40)),
        node("LevelBg", [rect(60, 40, -80, 140), see_through("#303030FF")], [label("_Text_Level", "", 60, 40)]),
        label("_Text_Name", "", 220, 40, 0, -80, 26),
        label("_Text_Attribute", "", 220, 30, 0, -110, 22),
        node("Slider", [rect(200, 30, 0, -145), see_through("#202020FF")], [
            node("_Img_SliderFill", [FILL, see_through("#40C040FF", kind="Filled", fillAmount=0)]),
            label("_Text_CurNumberAndSum_Left", "0/0", 200, 30, 0, 0, 22)]),
        node("_Btn_OnClick", [FILL, image("#FFFFFF00"), {"type": "Button_Zu"}])])


def single_card_window():
    return node("_UIShowACard", None, [
        node("Mask", [FILL, image("#000000C0")]),
        top_bar(),
        node("_Tsfm_Content", [FILL], [
            node("_Tsfm_EarningsType", [rect(300, 60, 0, 400)], [label("_Text_EarningsType", "", 300, 60)]),
            node("_Tsfm_Name", [rect(400, 60, 0, 340)], [label("_Text_Name", "", 400, 60)]),
            node("_Img_ModelBg", [rect(500, 500, 0, 40), see_through()]),
            node("_RawImg_Model", raw_image(500, 500, 0, 40)),
            node("_Tsfm_Level", [rect(300, 50, 0, -260)], [label("_Text_CurLevel", "", 300, 50)]),
            node("_Tsfm_LevelSlider", [rect(600, 80, 0, -320)], [bar()]),
            label("_Text_Unlock", "", 300, 50, 0, -380),
            attributes(-470)]),
        node("_Tsfm_Down", [rect(750, 60, 0, -640)])])


def templates():
    return {
        "_UIDrawACard": draw_window(),
        "_UIGetCardShow": reveal_window(),
        "_UICardData": collection_window(),
        "_ItemUICardDataItem": collection_row(),
        "_UIShowACard": single_card_window(),
    }
