"""The main game screen over the club scene and the ad confirmation window.

The main screen lays no full-screen graphic: taps between its buttons must
reach the club scene below."""
from .common import FILL, image, label, node, rect, text


def btn(name, w, h, x, y, children=None, active=True, sprite=None):
    img = image(sprite=sprite) if sprite else image()
    return node(name, [rect(w, h, x, y), img, {"type": "Button_Zu"}], children, active)


def red_dot(name, x, y):
    return node(name, [rect(24, 24, x, y), image("#FF3030FF")], active=False)


def particles(name, active=True):
    return node(name, [rect(10, 10), {"type": "ParticleSystem", "fields": {"duration": 1, "playOnAwake": False}}],
                active=active)


def group(name, w, h, x=0, y=0, children=None, active=True):
    return node(name, [rect(w, h, x, y)], children, active)


def top():
    left = group("_GO_TopContainerLeft", 230, 70, -250, 0, [
        node("Bg", [FILL, image("#00000066")]),
        label("_Text_TopLeftNumber", "0", 150, 60, -30, 0, 28),
        btn("_Btn_TopLeftBtn", 60, 60, 85, 0, [label("Text", "+", 60, 60, 0, 0, 30)]),
        group("_GO_Effect_GetDiamond_Wind", 60, 60, -85, 0, active=False)])
    middle = group("_GO_TopContainerMiddle", 230, 70, 0, 0, [
        node("Bg", [FILL, image("#00000066")]),
        label("_Text_TopMiddleNumber", "0", 200, 60, 0, 0, 28)])
    level_btn = node("_Btn_LevelUp", [rect(230, 90), image(), {"type": "Button_Zu"}], [
        node("Image_Bg", [rect(200, 20, 0, -30), image("#303030FF")], [
            node("_Img_TopRight_Bar", [FILL, image("#40C040FF", kind="Filled", fillAmount=0)])]),
        label("_Text_TopRight_LevelNumber", "Lv.1", 200, 50, 0, 10, 28),
        red_dot("_Img_Red_LevelUp", 105, 35),
        group("_GO_DoubleExp", 80, 30, -80, 30, [label("_Text_", "x2", 80, 30, 0, 0, 22)], active=False)])
    right = group("Right", 240, 100, 250, 0, [
        group("_GO_BtnLevelUp_ImgBtnBg_mask", 230, 90, active=False),
        level_btn])
    container = group("Container", 750, 100, 0, 100, [left, middle, right])
    ads = group("_Tsfm_TopRightADs", 120, 360, 305, -140, [
        btn(name, 110, 110, 0, y, [
            node("ImgBtnBg_mask", [rect(110, 110), image("#FFFF0040", blocksTaps=False)]),
            label("Text", caption, 110, 40, 0, -40, 20)], active=False)
        for name, caption, y in (("AdsItem_DirectGetCoinOrToken", "VIP", 120),
                                 ("AdsItem_ExpUp", "Exp x2", 0),
                                 ("AdsItem_SpeedUp", "Speed x2", -120))])
    left_btns = group("_Tsfm_TopLeft", 120, 480, -305, -180, [
        btn("_Btn_Setting", 100, 100, 0, 180, [
            label("Text", "Set", 100, 40, 0, 0, 22), red_dot("_Img_Red_Setting", 40, 40)]),
        btn("_Btn_WitchScene", 100, 100, 0, 60, [
            label("Text", "Map", 100, 40, 0, 0, 22), red_dot("_Img_Red_WitchScene", 40, 40)]),
        btn("_Btn_Achievement", 100, 100, 0, -60, [
            label("Text", "Cup", 100, 40, 0, 0, 22), red_dot("_Img_Red_Achievement", 40, 40)]),
        btn("_Btn_MoreWonderful", 100, 100, 0, -180, [
            label("_Text_BtnName_MoreWonderful", "More", 100, 40, 0, 0, 22)])])
    return group("_Tsfm_Top", 750, 320, 0, 507, [container, ads, left_btns])


def attribute_row(name, y, with_ads):
    children = [
        node("Imagebg", [FILL, image("#F0E8D8FF")]),
        node("ImageIcon", [rect(80, 80, -195, 0), image()]),
        label("Text_Name", "", 180, 40, -60, 20, 26),
        label("Text_Level", "", 180, 40, -60, -20, 24),
        node("ImgBtnBg_mask", [rect(190, 90, 135, 0), image("#FFFF0040")], active=False),
        node("Btn", [rect(180, 80, 135, 0), image(), {"type": "Button_Zu"}], [
            node("ImgBtnBg", [FILL, image(sprite="btn_chengse")]),
            node("TextUpgradeNeed", [FILL, text("", 26)])]),
    ]
    if with_ads:
        children.append(btn("AdsButton", 70, 70, 270, 0, [label("Text", "AD", 70, 70, 0, 0, 22)], active=False))
    return node(name, [rect(480, 100, 0, y)], children)


def down():
    rows = group("_Tsfm_DownBtns", 480, 330, -120, -60, [
        attribute_row("PriceLevelUp", 110, False),
        attribute_row("SpeedLevelUp", 0, False),
        attribute_row("EquipLevelUp", -110, True)])
    offline = btn("_Btn_ShowOfflineData", 100, 80, -300, 170, [
        label("_Text_BtnName_ShowOfflineData", "Offline", 100, 40, 0, 0, 20)])
    gift = group("_Tsfm_ADs2Mulriple", 200, 110, 0, 170, [
        group("_Tsfm_ADs2MulripleTime", 200, 30, 0, -45, [
            label("_Text_ADs2Mulriple", "", 200, 30, 0, 0, 20)], active=False),
        btn("_Btn_ADs2Mulriple", 100, 80, 0, 10, [
            label("Text", "x2", 100, 40, 0, 0, 22), particles("_ParticleSystem_ADs2Mulriple")]),
        red_dot("_Img_Red_ADs2Mulriple", 45, 45)])
    manage = group("_Tsfm_OtherLevelUpPop", 200, 110, 0, 50, [
        btn("_Btn_OtherLevelUpPop", 100, 100, 0, 0, [
            label("Text", "Club", 100, 40, 0, 0, 22),
            red_dot("_Img_Red_OtherLevelUpPop", 40, 40)])])
    mini = group("_Tsfm_MiniGames", 200, 110, 0, -70, [
        group("_Tsfm_MiniGamesTime", 200, 30, 0, -45, [label("_Text_MiniGames", "", 200, 30, 0, 0, 20)]),
        btn("_Btn_MiniGames", 100, 80, 0, 10, [label("Text", "Fight", 100, 40, 0, 0, 22)], active=False)])
    card = btn("_Btn_DrawACard", 100, 80, 0, -180, [label("_Text_BtnName_DrawACard", "Cards", 100, 40, 0, 0, 20)])
    right = group("DownRight", 200, 480, 270, 0, [gift, manage, mini, card])
    return group("_Tsfm_Down", 750, 500, 0, -417, [rows, offline, right])


def ui_game():
    return node("_UIGame", [FILL], [
        top(),
        down(),
        group("Effect", 10, 10, 0, 0, [particles("_ParticleSystem_Effect_GetReward")]),
        group("_Tsfm_RewardCoinEffect", 10, 10, 0, 400, [particles("Coin1"), particles("Coin2")]),
        group("_GO_Effect_SpeedUp_UseDevice", 10, 10, 0, 0, active=False)])


def ads_tips():
    reward_row = group("_Tsfm_AdsItem1", 500, 160, 0, 0, [
        label("_Text_GetTypeName_AdsItem1", "", 460, 50, 0, 50, 28),
        group("Reward", 460, 90, 0, -30, [
            node("_Img_GetTypeIcon", [rect(80, 80, -150, 0), image()]),
            label("_Text_GetValue_AdsItem1", "", 300, 80, 60, 0, 32)])])
    boost_row = group("_Tsfm_AdsItem2", 500, 160, 0, 0, [
        label("_Text_GetTypeName_AdsItem2", "", 460, 60, 0, 30, 28),
        label("_Text_GetTypeValue_AdsItem2", "", 460, 60, 0, -30, 26)], active=False)
    watch = node("_Btn_BtnWatch", [rect(260, 90, -150, -260), image(sprite="btn_chengse"), {"type": "Button_Zu"}], [
        node("bg", [rect(240, 80), {"type": "LayoutGroup", "fields": {"direction": "Horizontal", "spacing": 8}}], [
            node("_Img_BtnWatchIcon", [rect(60, 60), image()]),
            node("_Text_BtnWatch", [rect(160, 60), text("", 28)])])])
    cancel = node("_Btn_Cancel", [rect(260, 90, 150, -260), image(sprite="btn_huise"), {"type": "Button_Zu"}], [
        label("_Text_Cancel", "", 240, 80, 0, 0, 28)])
    return node("_UIAdsTips", [FILL], [
        node("Mask", [FILL, image("#00000099")]),
        node("_Tsfm_Window", [rect(620, 720), image()], [
            btn("_Btn_Back", 80, 80, 270, 320, [label("Text", "X", 80, 80, 0, 0, 30)]),
            label("_Text_Title", "", 480, 70, 0, 300, 34),
            node("_Img_ContentIcon", [rect(160, 160, 0, 170), image()]),
            label("_Text_AdsContent", "", 540, 60, 0, 60, 28),
            group("Container", 500, 180, 0, -100, [reward_row, boost_row]),
            watch,
            cancel])])


def templates():
    return {"_UIGame": ui_game(), "_UIAdsTips": ads_tips()}
