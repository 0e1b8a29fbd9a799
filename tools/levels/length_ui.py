"""The play view's length controls, as a canvas prefab (assets/prefabs/ui/LengthControls.json).

Placed under a level's canvas, full-screen: the length gauge along the left edge and the
reverse button at the lower right with its at-the-limit glow and the tutorial hand (both
rise into view when play starts), the tip label near the top, the tip texts and the notice that
shows them at the length budget. Run build.py to regenerate.
"""
from scenefile import ObjectList, ref
from shop_ui import image, rect, text

PREFAB = "prefabs/ui/LengthControls.json"

GAUGE = (56, 800)           # the fill, canvas units
GAUGE_BACK = (0.06, 0.07, 0.1, 0.6)
REVERSE_COLOR = (0.25, 0.55, 0.95, 1)
LIMIT_GLOW = (1.0, 0.85, 0.3, 1)
TIP_BACK = (0.06, 0.07, 0.1, 0.78)


def _gauge(p):
    p.obj("Length Gauge", "play", oid="gauge", components=[
        rect(anchor=(0, 0.5), position=(78, -20), size=(GAUGE[0] + 20, GAUGE[1] + 20)),
        image("gauge", GAUGE_BACK, sliced=True)])
    half = GAUGE[1] / 2
    p.obj("Start", "gauge", oid="start", components=[rect(position=(0, -half), size=(4, 4))])
    p.obj("End", "gauge", oid="end", components=[rect(position=(0, half), size=(4, 4))])
    # The fill wears the skin's gauge picture (set when the skin is announced).
    fill = p.obj("Fill", "gauge", oid="fill", components=[
        rect(size=GAUGE), {"type": "Image", "_sprite": "gauge", "_color": [1, 1, 1, 1], "_type": 2,
                           "_fillMethod": 1, "_fillOrigin": 0, "_fillAmount": 0, "_raycastTarget": False}])
    # A thin accent hugging the gauge's right side: it slides in as the budget nears the
    # maximum and shrinks away once the maximum is reached.
    p.obj("Line", "gauge", oid="line", components=[
        rect(position=(GAUGE[0] / 2 + 14, 0), size=(6, GAUGE[1] - 40)), image("white", (1, 1, 1, 0.5))])
    p.obj("Budget Mark", "gauge", oid="slider", components=[
        rect(position=(0, -half), size=(GAUGE[0] + 44, 14)), image("rounded_rect_small", (1, 1, 1, 1), sliced=True)])
    p.obj("Max Mark", "gauge", oid="max", components=[
        rect(position=(0, half + 34), size=(54, 54)), image("star", (1, 0.85, 0.3, 0.9))])
    p.obj("Collected Point", "gauge", oid="collected", components=[
        {"type": "RectTransform", "id": "collectedRect", "_anchorMin": [0.5, 1], "_anchorMax": [0.5, 1],
         "_pivot": [0.5, 0.5], "_anchoredPosition": [0, -60], "_sizeDelta": [10, 10]}])
    p.add_component(fill, {"type": "LenthVisualizer", "_end": ref("end"), "_start": ref("start"),
                           "_maxLenthSlider": ref("slider"), "_line": ref("line"), "_max": ref("max"),
                           "_moveTween": ref("gaugeTween"), "_collectedPoint": ref("collectedRect"),
                           "_maxEndPosition": [0, half + 70, 0], "_curve": 6, "_minCurve": GAUGE[0] / 2 + 4})


def _reverse_button(p):
    button = p.obj("Reverse Button", "play", oid="reverse", components=[
        rect(anchor=(1, 0), position=(-170, 250), size=(230, 230))])
    p.obj("Limit Glow", "reverse", oid="glow", active=False, components=[
        rect(size=(400, 400)), image("glow", LIMIT_GLOW)])
    p.obj("Face", "reverse", components=[rect(size=(230, 230)), image("circle", REVERSE_COLOR)])
    p.obj("Arrow", "reverse", components=[rect(position=(0, -4), size=(130, 130)), image("arrow_down")])
    # Above the button, pointing down at it.
    p.obj("Tutorial Hand", "reverse", oid="hand", active=False, rotation=(0, 0, 180), components=[
        rect(position=(-20, 220), size=(150, 150)), image("hand")])
    # The button's own picture catches the finger (the children only draw).
    p.add_component(button, image("circle", (1, 1, 1, 0.01), target=True))
    p.add_component(button, {"type": "DraggableMoveBackButton", "_dragUpdate": 2, "_pressDeapth": 6,
                             "_limitAnimation": ref("glow"), "_tutorialAnimation": ref("hand")})


def _tip(p):
    p.obj("Tip Label", "controls", oid="tip", components=[
        rect(anchor=(0.5, 1), position=(0, -430), size=(900, 130)), image("rounded_rect", TIP_BACK, sliced=True),
        {"type": "LabelTutorial", "_text": ref("tipText"), "_xBias": 1300, "_duration": 0.4}])
    p.obj("Tip Text", "tip", components=[rect(size=(850, 120)), text("", 44, cid="tipText")])


def build_prefab():
    p = ObjectList()
    p.obj("Length Controls", oid="controls", components=[
        rect(stretch=True), {"type": "TutorialTips"}, {"type": "MaxLenthNotify"}])
    # The gauge and the reverse button rise into view together when play starts.
    p.obj("Play Controls", "controls", oid="play", components=[
        rect(stretch=True),
        {"type": "UIMoveTween", "id": "gaugeTween", "_startBias": [0, -2600, 0], "duration": 0.4,
         "_atStartPosition": True}])
    _gauge(p)
    _reverse_button(p)
    _tip(p)
    p.write(PREFAB)
