"""The main menu's skin shop, as a canvas prefab (assets/prefabs/ui/Shop.json).

Placed under a level's canvas, full-screen: the shop button at the lower right, the
carousel panel across the middle (off screen below until the button opens it), the card
template the shop copies once per skin, the pointing hand that hints at the shop, and the
main menu's closing of the shop when play begins. Run build.py to regenerate.
"""
from scenefile import ObjectList, ref

PREFAB = "prefabs/ui/Shop.json"

SKIN_COUNT = 5       # cards in the shipped skins asset, for the shelf behind them
CELL = (360, 480)    # canvas units
SPACING = 60
VIEW = (1080, 620)
PANEL_Y = 260        # above the menu's play hint
CARD_COLOR = (1, 1, 1, 0.96)
SHELF_COLOR = (0.06, 0.07, 0.1, 0.55)
PRICE_COLOR = (1, 1, 1, 1)
PRICE_TOO_DEAR = (1, 0.55, 0.55, 1)
BUY_COLOR = (0.22, 0.68, 0.38, 1)
SHOP_BUTTON_COLOR = (1.0, 0.62, 0.2, 1)
INK = (0.14, 0.15, 0.2, 1)


def rect(anchor=(0.5, 0.5), position=(0, 0), size=(100, 100), pivot=(0.5, 0.5), stretch=False):
    if stretch:
        return {"type": "RectTransform", "_anchorMin": [0, 0], "_anchorMax": [1, 1], "_sizeDelta": [0, 0]}
    return {"type": "RectTransform", "_anchorMin": list(anchor), "_anchorMax": list(anchor), "_pivot": list(pivot),
            "_anchoredPosition": list(position), "_sizeDelta": list(size)}


def image(sprite="", color=(1, 1, 1, 1), sliced=False, target=False, cid=None):
    c = {"type": "Image", "_sprite": sprite, "_color": list(color), "_type": 1 if sliced else 0,
         "_raycastTarget": target, "_preserveAspect": not sliced}
    if cid:
        c["id"] = cid
    return c


def text(value, size, color=(1, 1, 1, 1), cid=None):
    c = {"type": "Text", "_text": value, "_fontSize": size, "_alignment": 4, "_color": list(color),
         "_raycastTarget": False}
    if cid:
        c["id"] = cid
    return c


def _card(p):
    """The card template: inactive, so only its copies under the carousel show."""
    card = p.obj("Card", "shop", active=False, oid="card", components=[
        rect(size=CELL), image("rounded_rect", CARD_COLOR, sliced=True, target=True),
        {"type": "CustomButton", "id": "cardButton", "_pressingDepth": 6}])
    p.obj("Picture", "card", oid="picture", components=[
        rect(position=(0, 46), size=(300, 300)), image("octopus", cid="pictureImage")])
    p.obj("Locked", "card", oid="locked", components=[
        rect(anchor=(1, 1), position=(-44, -44), size=(56, 56)), image("lock", (0.55, 0.57, 0.65, 1), cid="lockImage")])
    buy = p.obj("Buy", "card", oid="buy", components=[
        rect(anchor=(0.5, 0), position=(0, 70), size=(270, 96)), image("rounded_rect", BUY_COLOR, sliced=True)])
    p.obj("Coin", buy["id"], components=[rect(anchor=(0, 0.5), position=(52, 0), size=(64, 64)), image("coin")])
    p.obj("Price", buy["id"], components=[
        rect(position=(28, 0), size=(180, 90)), text("0", 60, PRICE_COLOR, cid="priceText")])
    p.obj("Selected", "card", oid="selected", active=False, components=[
        rect(anchor=(0.5, 0), position=(0, 70), size=(96, 96)), image("circle", BUY_COLOR)])
    p.obj("Selected Check", "selected", components=[rect(size=(70, 70)), image("check")])
    p.obj("Purchased", "card", oid="purchased", active=False, components=[
        rect(anchor=(0.5, 0), position=(0, 70), size=(96, 96)), image("ring", (0.55, 0.57, 0.65, 1))])
    p.add_component(card, {"type": "ShopSkinPanel", "id": "cardPanel",
                           "_activeImage": ref("pictureImage"), "_inactiveImage": ref("lockImage"),
                           "_textPrice": ref("priceText"), "_buyPanel": ref("buy"), "_cardBuyer": ref("buyer"),
                           "_inactivePriceColor": list(PRICE_TOO_DEAR), "_changePriceColorDuration": 0.2,
                           "_selectedCardScale": 1.12, "_selectedSkinImageScale": 1.1,
                           "_cardScaleDuration": 0.2, "_iamgeScaleDuration": 0.25})
    p.add_component(card, {"type": "CardBuyer", "id": "buyer", "_shopSkinPanel": ref("cardPanel"),
                           "_selected": ref("selected"), "_purchased": ref("purchased")})


def _carousel(p):
    """The panel the cards scroll in, hidden below the screen until the shop opens."""
    # Across the whole width of the screen, whatever its proportion.
    p.obj("Shop Panel", "shop", oid="panel", components=[
        {"type": "RectTransform", "_anchorMin": [0, 0.5], "_anchorMax": [1, 0.5], "_anchoredPosition": [0, PANEL_Y],
         "_sizeDelta": [0, VIEW[1]]}, image("", (0, 0, 0, 0), target=True), {"type": "RectMask2D"},
        {"type": "UIMoveTween", "id": "panelTween", "_startBias": [0, -2000, 0], "duration": 0.35,
         "_atStartPosition": True, "_deactivateOnHide": False}])
    pad = VIEW[0] / 2 - CELL[0] / 2
    shelf_width = 2 * pad + SKIN_COUNT * (CELL[0] + SPACING) - SPACING
    # Follows the cards (the carousel keeps it at the content's left end) and unrolls
    # from there when the shop opens.
    p.obj("Shelf", "panel", oid="shelf", components=[
        rect(anchor=(0, 0.5), pivot=(0, 0.5), size=(shelf_width, 560)), image("panel", SHELF_COLOR, sliced=True)])
    p.obj("Centre", "panel", oid="centre", rotation=(0, 0, 180), components=[
        rect(anchor=(0.5, 1), position=(0, -2), size=(56, 40)), image("triangle", (1, 1, 1, 0.9))])
    p.obj("Carousel", "panel", oid="carousel", components=[
        rect(anchor=(0, 0.5), pivot=(0, 0.5), size=(0, CELL[1] + 40)),
        {"type": "ScrollRect", "_content": ref("carouselRect"), "_viewport": ref("panelRect"), "_horizontal": False,
         "_vertical": False, "_movementType": 1, "_inertia": True, "_decelerationRate": 0.1},
        {"type": "GridLayoutGroup", "_cellSize": list(CELL), "_spacing": [SPACING, 0], "_constraint": 2,
         "_constraintCount": 1, "_childAlignment": 3},
        {"type": "ScrollRectSelector", "id": "selector", "_sensetivity": 4, "_center": ref("centre"),
         "_moveTween": ref("panelTween"), "_background": ref("shelfRect"), "_selectDistance": 110,
         "_rightBorder": -0.3, "_hideDuration": 0.4, "_backHiddenScale": 0.05, "_backDurationShow": 0.3,
         "_backDurationHide": 0.35}])
    _name_rects(p, {"carousel": "carouselRect", "panel": "panelRect", "shelf": "shelfRect"})


def _name_rects(p, names):
    """Gives the rectangles of some objects well-known ids, for references to them."""
    for o in p.objects:
        if o["id"] in names:
            o["components"][0]["id"] = names[o["id"]]


def _shop_button(p):
    p.obj("Shop Button", "shop", oid="shopButton", components=[
        rect(anchor=(1, 0), position=(-150, 300), size=(190, 190)), image("rounded_rect", SHOP_BUTTON_COLOR, True, True),
        {"type": "CustomButton", "_pressingDepth": 8},
        {"type": "UIMoveTween", "id": "shopButtonTween", "_startBias": [420, 0, 0], "duration": 0.3},
        {"type": "ShopButton", "_scrollRectSelector": ref("selector"), "_myTween": ref("shopButtonTween")}])
    p.obj("Bag", "shopButton", components=[rect(position=(0, 6), size=(126, 126)), image("shop", INK)])


def _hint(p):
    """A hand under the shop button; while the shop is open it points at the middle card."""
    p.obj("Shop Point", "shop", oid="shopPoint", components=[rect(position=(60, PANEL_Y - 315), size=(10, 10))])
    p.obj("Shop Hint", "shop", components=[
        rect(anchor=(1, 0), position=(-120, 150), size=(140, 140)), image("hand"),
        {"type": "Tutorial", "_scrollRect": ref("selector"), "_shopPoint": ref("shopPoint"), "_showDelay": 1.5}])


def build_prefab():
    p = ObjectList()
    p.obj("Shop", oid="shop", components=[
        rect(stretch=True),
        {"type": "Shop", "_shopSkinPanelTemplate": ref("cardPanel"), "_scrollRectSelector": ref("selector"),
         "_cardsParent": ref("carousel")},
        # The menu closes the carousel when play begins and removes it two seconds later.
        {"type": "MainMenuPanel", "_scrollRectSelector": ref("selector"), "_shopButtonTween": ref("shopButtonTween")}])
    _carousel(p)
    _card(p)
    _shop_button(p)
    _hint(p)
    p.write(PREFAB)
