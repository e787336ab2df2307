"""Builders shared by the window template families."""

LAYERS = [("Top", 300), ("Centre", 200), ("Down", 100), ("Guide", 400),
          ("NetworkNotReachable", 500), ("Loading", 600), ("System", 700)]


def node(name, components=None, children=None, active=True):
    n = {"name": name}
    if not active:
        n["active"] = False
    if components:
        n["components"] = components
    if children:
        n["children"] = children
    return n


def rect(w, h, x=0, y=0, anchor=None):
    f = {"size": [w, h], "anchoredPosition": [x, y]}
    if anchor:
        f["anchorMin"] = anchor
        f["anchorMax"] = anchor
    return {"type": "UiRect", "fields": f}


FILL = {"type": "UiRect", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]}}


def image(color="#FFFFFFFF", **more):
    f = {"color": color}
    f.update(more)
    return {"type": "Image", "fields": f}


def text(t, size=30):
    return {"type": "Text", "fields": {"text": t, "fontSize": size}}


def label(name, t, w, h, x=0, y=0, size=30):
    return node(name, [rect(w, h, x, y), text(t, size)])


def button(name, w, h, x, y, caption_name, caption):
    return node(name, [rect(w, h, x, y), image(), {"type": "Button_Zu"}],
                [label(caption_name, caption, w, h)])
