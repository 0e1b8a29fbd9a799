"""The kill-streak badge, as a canvas prefab (assets/prefabs/ui/KillStreaks.json).

Placed under a level's canvas (rig.CANVAS_PREFABS): the level's MegakillController and,
switched off beside it, the badge template it copies for every streak of two kills or
more. A shown badge pops up below the top row (a gold star over "N KILLS!"),
holds a moment and goes. Run build.py to regenerate.
"""
from scenefile import ObjectList, ref
from shop_ui import image, rect, text

PREFAB = "prefabs/ui/KillStreaks.json"

STAR = (1.0, 0.80, 0.22, 1)
LABEL = (1.0, 1.0, 1.0, 1)
PLATE = (0.08, 0.09, 0.14, 0.82)
LARGEST = 5  # streaks longer than this show the same star and their own count
OUT_BACK = 24  # engine/tween/Ease.h


def _badge(p):
    badge = p.obj("Streak Badge", "streaks", active=False, oid="badge", components=[
        rect(anchor=(0.5, 1), position=(0, -470), size=(420, 260)),
        {"type": "BounceTween", "_ease": OUT_BACK, "_targetScale": 1, "_bounceScale": 1.15, "_bounceDuration": 0.35,
         "_endScaleDuration": 0.15, "_hideOnAwake": True, "_playOnAwake": True},
        {"type": "StreakBadgeLifetime", "_lifeTime": 1.4}])
    p.obj("Star", "badge", components=[rect(position=(0, 40), size=(200, 200)), image("star", STAR, cid="star")])
    p.obj("Plate", "badge", components=[rect(position=(0, -90), size=(400, 100)), image("rounded_rect", PLATE, sliced=True)])
    p.obj("Count", "badge", components=[rect(position=(0, -90), size=(400, 100)), text("", 68, LABEL, cid="count")])
    p.add_component(badge, {"type": "StreakVisualizer", "id": "visualizer",
                            "_spritePeirs": {"_keys": list(range(2, LARGEST + 1)),
                                             "_values": ["star"] * (LARGEST - 1)},
                            "_image": ref("star"), "_label": ref("count")})
    return badge


def _prefab():
    p = ObjectList()
    p.obj("Kill Streaks", oid="streaks", components=[rect(stretch=True)])
    _badge(p)
    p.add_component(p.objects[0], {"type": "MegakillController", "_resetStreakDelay": 4.0, "_minShowDelay": 0.7,
                                   "_streakVisualizerTemplate": ref("visualizer")})
    return p


def build_prefab():
    _prefab().write(PREFAB)
