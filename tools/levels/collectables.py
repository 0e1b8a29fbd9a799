"""Loose tentacle pieces and money loot packs, as level prefabs.

build_prefabs() writes assets/prefabs/level/TentaclePiece.json (a curled pink piece of
tentacle with a glow, its pick-up trigger and the inactive template of the icon that
flies into the length gauge) and assets/prefabs/level/LootPack.json (a small crate of
gold coins thrown out and pulled to the octopus). Level scripts place them with
place_pieces() and place_loot_pack(). Run build.py to regenerate.
"""
from pointers import PIECE_PINK as POINTER_PINK, add_pointer
from scenefile import ObjectList, comp_id, lit, ref

PIECE_PREFAB = "prefabs/level/TentaclePiece.json"
LOOT_PACK_PREFAB = "prefabs/level/LootPack.json"
LOOT_PRESET = "settings/LootPack.json"

PIECE_PINK = (0.98, 0.50, 0.68, 1)
SUCKER = (1.0, 0.86, 0.90, 1)
PIECE_SPOTS = (1.0, 0.9, 0.62, 1)
GLOW = (1.0, 0.85, 0.45, 0.85)
COIN_GOLD = (1.0, 0.80, 0.20, 1)
CRATE = (0.55, 0.36, 0.22, 1)
COINS_PER_PACK = 5
SKIN_COUNT = 5  # the skin types of settings/Skins.json
LOOSE_PIECES_LAYER = 18  # small loose things the tentacle does not bump into


def _drawn(p, name, parent, mesh, position, scale, color, rotation=(0, 0, 0)):
    return p.obj(name, parent, position, rotation, scale, components=[
        {"type": "MeshFilter", "_mesh": mesh}, {"type": "MeshRenderer", "_materials": [lit(color, name)]}])


def _glow(p, parent):
    return p.obj("Glow", parent, (0, 0.05, 0), rotation=(-90, 0, 0), components=[{
        "type": "ParticleSystem", "_looping": True, "_playOnAwake": True, "_duration": 1.0,
        "_startLifetimeMin": 0.7, "_startLifetimeMax": 1.1, "_startSpeedMin": 0.5, "_startSpeedMax": 0.9,
        "_startSizeMin": 0.12, "_startSizeMax": 0.2, "_startColor": list(GLOW), "_colorStart": list(GLOW),
        "_colorEnd": [GLOW[0], GLOW[1], GLOW[2], 0], "_rateOverTime": 14, "_spreadAngle": 30,
        "_maxParticles": 48}])


def _icon(p, parent):
    """The flying icon's template: the skin's piece picture on the canvas, inactive."""
    return p.obj("Collected Tentacle", parent, active=False, components=[
        {"type": "RectTransform", "_anchorMin": [0, 0], "_anchorMax": [0, 0], "_sizeDelta": [140, 140]},
        {"type": "Image", "_sprite": "circle", "_color": [1, 1, 1, 1], "_raycastTarget": False},
        {"type": "CollectedTentacle", "_idleCurve": {"Points": [[0, 0], [0.5, 1], [1, 0.8]]}, "_idleForce": 0.9,
         "_duration": 0.6, "_jumpForce": 160, "_freezeDuration": 0.8},
        # The picture is the selected skin's piece, painted by the shop (see Skins.json).
        {"type": "CollectedTentacleSpriteSelector",
         "_spritePeirs": {"_keys": list(range(SKIN_COUNT)),
                          "_values": [f"Skin{i + 1} Piece" for i in range(SKIN_COUNT)]}}])


def _piece(extra_length):
    p = ObjectList()
    root = p.obj("Tentacle Piece", oid="piece")
    trigger = p.add_component(root, {"type": "SphereCollider", "_isTrigger": True, "_radius": 0.55,
                                     "_center": [0, 0.3, 0]})
    # A curl of three segments thinning to a tip, suckers up, raised and turned so it
    # reads from the game camera's height. Each segment wears the selected skin
    # (belly, back and suckers), so the pieces look like the octopus that collects them.
    model = p.obj("Model", "piece", (0, 0.25, 0), rotation=(0, 0, 0), oid="model")
    for i, (x, z, size, yaw) in enumerate(((-0.25, 0, 0.34, 70), (0.05, 0.2, 0.28, 20), (0.3, 0.1, 0.2, -40))):
        seg = p.obj(f"Segment {i + 1}", "model", (x, 0, z), (90, yaw, 0), (size, size * 2.6, size), components=[
            {"type": "MeshFilter", "_mesh": "Tentacle Piece Segment"},
            {"type": "MeshRenderer", "_materials": [lit(SUCKER, "Piece Belly"), lit(PIECE_PINK, "Piece Back"),
                                                    lit(PIECE_SPOTS, "Piece Suckers")]}])
        p.add_component(seg, {"type": "SkinController", "_isCollectable": True,
                              "_endTentacle": ref(comp_id(seg, "MeshRenderer"))})
    glow = _glow(p, "piece")
    icon = _icon(p, "piece")
    # Shown at the length limit, with the piece as the chosen skin draws it.
    pointer = add_pointer(p, "piece", "Pointer", "octopus", POINTER_PINK)
    p.add_component(root, {"type": "CollectableTentacle", "_collider": ref(trigger), "_arrow": ref(pointer),
                           "_collectedTentacleTemplate": ref(icon["id"]),
                           "_effect": ref(comp_id(glow, "ParticleSystem")), "_extraLenth": extra_length})
    return p


def place_pieces(level, name, points, extra_length=4.0):
    """Places one piece at each floor point (x, z) under a group node `name`; the first
    piece of the group is the one the pointer shows at the length limit."""
    group = level.obj(name)
    ids = []
    for i, (x, z) in enumerate(points):
        ids.append(level.place(PIECE_PREFAB, f"{name} {i + 1}", (x, 0, z), parent=group["id"],
                               overrides={"": {"CollectableTentacle": {"_extraLenth": extra_length}}}))
    return ids


def _coin_trail():
    """A short gold streak behind a flying coin; a coin lying still draws none."""
    return {"type": "TrailRenderer", "_time": 0.3, "_startWidth": 0.16, "_endWidth": 0.0,
            "_startColor": [1.0, 0.88, 0.35, 0.9], "_endColor": [1.0, 0.7, 0.15, 0.0], "_minVertexDistance": 0.04}


def _loot_pack(price):
    """A small crate of coins; the collector touching it throws them out."""
    p = ObjectList()
    root = p.obj("Loot Pack", oid="pack", components=[
        {"type": "SphereCollider", "_isTrigger": True, "_radius": 0.8, "_center": [0, 0.3, 0]}])
    _drawn(p, "Crate", "pack", "Box", (0, 0.2, 0), (0.6, 0.4, 0.6), CRATE)
    _drawn(p, "Lid", "pack", "Box", (0, 0.43, 0), (0.66, 0.06, 0.66), COIN_GOLD)
    for i in range(COINS_PER_PACK):
        coin = p.obj(f"Coin {i + 1}", "pack", (0.12 * (i - 2), 0.5, 0), layer=LOOSE_PIECES_LAYER, components=[
            {"type": "MeshFilter", "_mesh": "Cylinder"},
            {"type": "MeshRenderer", "_materials": [lit(COIN_GOLD, "Coin")]},
            {"type": "SphereCollider", "_radius": 0.12},
            {"type": "Rigidbody", "_mass": 1.0, "_isKinematic": True},
            {"type": "ItemInfo", "_weight": 0.1}, _coin_trail()], scale=(0.26, 0.03, 0.26))
        p.add_component(coin, {"type": "DroppableItem", "_rigidbody": ref(comp_id(coin, "Rigidbody")),
                               "_info": ref(comp_id(coin, "ItemInfo")), "_trail": ref(comp_id(coin, "TrailRenderer"))})
    pack = p.add_component(root, {"type": "PickableItemsPack", "_preset": LOOT_PRESET, "_price": price})
    p.add_component(root, {"type": "LootPackOpener", "_pack": ref(pack)})
    return p


def place_loot_pack(level, name, point, price=50):
    """A loot pack of `price` money at floor point (x, z)."""
    return level.place(LOOT_PACK_PREFAB, name, (point[0], 0, point[1]),
                       overrides={"": {"PickableItemsPack": {"_price": price}}})


def build_prefabs():
    _piece(4.0).write(PIECE_PREFAB)
    _loot_pack(50).write(LOOT_PACK_PREFAB)
