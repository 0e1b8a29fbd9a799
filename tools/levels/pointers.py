"""On-screen pointers (the Arrow component) and the canvas panel they live on.

add_pointer() adds a hidden pointer object under a level object of a prefab; the owner
(guard, door button, tentacle piece, small octopus) sets it up at start, which moves it
onto the canvas's pointer panel, and shows it while the owner is the player's goal. A
pointer is a coloured disc with the target's picture and an arrowhead that turns round
the disc toward the target. build_prefab() writes the panel, assets/prefabs/ui/Arrows.json,
which the rig puts on every level's canvas under the play view's buttons.

Layout is in canvas units of the 1080x1920 portrait reference. The panel keeps pointers
clear of the play view's top row (pause button, level number, wallet).
"""
from scenefile import ObjectList, comp_id, ref

PREFAB = "prefabs/ui/Arrows.json"

POINTER_SIZE = 190   # the whole pointer, arrowhead included: it is kept inside the panel
DISC = 116
ICON = 74
HEAD_RADIUS = 70     # how far the arrowhead's centre sits from the disc's
TOP_MARGIN = 270     # clear of the top row of the play view
SIDE_MARGIN = 16

GUARD_RED = (0.93, 0.24, 0.22, 1)
BUTTON_YELLOW = (1.0, 0.78, 0.18, 1)
PIECE_PINK = (0.98, 0.50, 0.68, 1)
PRISONER_GREEN = (0.36, 0.82, 0.45, 1)
BACKING = (0.08, 0.09, 0.14, 0.85)
WHITE = (1, 1, 1, 1)


def _rect(size, position=(0, 0)):
    return {"type": "RectTransform", "_anchorMin": [0.5, 0.5], "_anchorMax": [0.5, 0.5], "_pivot": [0.5, 0.5],
            "_anchoredPosition": list(position), "_sizeDelta": [size, size]}


def _image(sprite, color, preserve=False):
    return {"type": "Image", "_sprite": sprite, "_color": list(color), "_raycastTarget": False,
            "_preserveAspect": preserve}


def add_pointer(p, parent, name, icon, color, skin_sprites=None):
    """A hidden pointer under object `parent` of ObjectList `p`, showing atlas or skin picture
    `icon` on a disc of `color`. With `skin_sprites` (picture names by skin number) it is the
    small octopus's pointer, whose picture follows the chosen skin. Returns the id of its
    pointer component."""
    root = p.obj(name, parent, active=False, components=[_rect(POINTER_SIZE)])
    turn = p.obj("Turn", root["id"], components=[_rect(POINTER_SIZE)])
    # The arrowhead rides round the disc; the pointer turns it toward the target. Not called
    # "Head": the owner's animator (a guard's, the small octopus's) takes the first node of
    # a bone's name below it as that bone and would pin the arrowhead under the disc.
    p.obj("Arrowhead", turn["id"], components=[_rect(64, (0, HEAD_RADIUS)), _image("triangle", color)])
    p.obj("Disc", root["id"], components=[_rect(DISC), _image("circle", color)])
    p.obj("Backing", root["id"], components=[_rect(DISC - 16), _image("circle", BACKING)])
    picture = p.obj("Icon", root["id"], components=[_rect(ICON), _image(icon, WHITE, preserve=True)])
    picture_image = ref(comp_id(picture, "Image"))
    fields = {"type": "Arrow", "_rotateTransform": ref(turn["id"]), "_icon": picture_image}
    if skin_sprites is not None:
        fields.update({"type": "SmallOctopusArrow", "_octopusImage": picture_image,
                       "_skinSprites": {"_keys": list(range(len(skin_sprites))), "_values": list(skin_sprites)}})
    return p.add_component(root, fields)


def build_prefab():
    p = ObjectList()
    p.obj("Pointers", components=[
        {"type": "RectTransform", "_anchorMin": [0, 0], "_anchorMax": [1, 1], "_pivot": [0.5, 0.5],
         "_anchoredPosition": [0, (SIDE_MARGIN - TOP_MARGIN) / 2], "_sizeDelta": [-2 * SIDE_MARGIN, -TOP_MARGIN - SIDE_MARGIN]},
        {"type": "ArrowsPanel"}])
    p.write(PREFAB)
