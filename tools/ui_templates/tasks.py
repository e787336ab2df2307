"""The task bar, the achievement window and its row."""
from .common import FILL, button, image, label, node, rect, text


def particles(name, duration=1.0):
    return node(name, [{"type": "ParticleSystem", "fields": {"duration": duration, "loop": False}}])


def task_bar():
    # Only the bar itself blocks taps; the rest of the screen stays the main screen's.
    return node("_UITask", None, [
        # Between the main screen's top columns and its bottom panel, clear of their buttons.
        node("Down", [rect(600, 110, 0, -105), image("#1A1A2AD0")], [
            label("_Text_Describe", "", 400, 56, -90, 24, 22),
            label("_Text_RewardTypeName", "Cash", 130, 40, -220, -30, 22),
            label("_Text_RewardValue", "", 160, 40, -80, -30, 22),
            node("_Btn_GetReward", [rect(160, 76, 210, 0), image(), {"type": "Button_Zu"}], [
                node("_Img_BtnGetRewardBg", [FILL, image(sprite="btn_get2")]),
                label("_Text_BtnGetReward", "Claim", 160, 76)]),
            node("_Tsfm_RewardCoinEffect", [rect(100, 100, 210, 0)], [
                particles("CoinBurst"), particles("CoinSpark", 0.6)])])])


def items_rect():
    return {"type": "UiRect", "fields": {"anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "pivot": [0.5, 1],
                                         "size": [620, 0], "anchoredPosition": [0, 0]}}


def achievement_window():
    return node("_UIAchievement", None, [
        node("_Img_Bg", [FILL, image("#00000099")]),
        node("_Tsfm_Window", [rect(680, 1000), image("#2A2A3AFF")], [
            node("Top", [rect(680, 100, 0, 450)], [
                label("_Text_Title", "ACHIEVEMENT", 400, 80, 0, 0, 34),
                node("_Btn_Back", [rect(80, 80, 290, 0), image(), {"type": "Button_Zu"}], [
                    label("_Text_Back", "X", 80, 80)])]),
            node("Content", [rect(640, 860, 0, -40)], [
                node("_ScrollRect_Content", [FILL, {"type": "ScrollView", "fields": {
                    "vertical": True, "horizontal": False, "viewport": "Viewport", "content": "Viewport/_Tsfm_Items"}}], [
                    node("Viewport", [FILL], [
                        node("_Tsfm_Items", [items_rect(), {"type": "LayoutGroup", "fields": {
                            "direction": "Vertical", "spacing": 10, "childAlignment": "Center",
                            "fitContent": True}}])])])])])])


def achievement_item():
    return node("_ItemUIAchievementItem", [rect(620, 130), image("#FFFFFF18")], [
        label("_Text_Describe", "", 400, 50, -100, 35, 22),
        node("_Img_MoneyIcon", [rect(50, 50, -275, -30), image()], [
            node("Effect", [rect(50, 50)], [particles("_ParticleSystem_Effect_GetReward")])]),
        label("_Text_MoneyName", "Diamond:", 120, 40, -185, -30, 22),
        label("_Text_MoneyValue", "", 70, 40, -95, -30, 22),
        node("RewardContent", [rect(200, 40, 50, -30)], [
            node("_Img_ProgressBar", [FILL, image("#F9A804FF", kind="Filled", fillAmount=0)]),
            node("_Text_ProgressValue", [FILL, text("", 20)]),
            node("_GO_RewrdProgressComplet", [rect(60, 40, 130, 0)], [
                node("Mark", [FILL, text("Done", 18)])], active=False)]),
        node("_Btn_GetRewrd", [rect(170, 80, 215, 0), image(), {"type": "Button_Zu"}], [
            node("_Img_BtnBg", [FILL, image(sprite="btn_huise")]),
            label("_Text_BtnGetReward", "COMPLETE", 170, 80, 0, 0, 24)])])


def templates():
    return {
        "_UITask": task_bar(),
        "_UIAchievement": achievement_window(),
        "_ItemUIAchievementItem": achievement_item(),
    }


def sprites():
    # The claim buttons of the task bar and the achievement rows.
    return [("btn_get", [180, 80]), ("btn_get2", [180, 80])]
