"""The interface prefabs every level's canvas holds (the rig places them, see
CANVAS_PREFABS in rig.py).

build_prefabs() writes under assets/prefabs/ui/:
  Hud.json        the play view: pause button, level number, wallet and its gain labels,
                  and the finish screen (reward card, claim button, the coins that fly
                  from the reward into the wallet);
  Pause.json      the pause screen: title, continue and restart buttons;
  Menu.json       the main menu's own pieces: the pulsing play hint with its hand and the
                  vibration switch (the shop brings its carousel and button);
  DarkPanel.json  the black fade over everything around scene loads (placed last).
and, for the level prefab, gain_label() (the pooled gain label's template) and
confetti() (the win's world confetti).

Layout is in canvas units of the portrait reference resolution (1080x1920). Pieces
hang from the screen's edges and corners, so on taller or narrower phones they stay in
the screen; the canvas narrows to about 980 units on a 1440x3120 phone, so nothing
wider than that spans a row.
"""
from scenefile import ObjectList, comp_id, ref

SKIN_COUNT = 5  # the skin types of settings/Skins.json

UI = "prefabs/ui"
HUD_PREFAB = f"{UI}/Hud.json"
PAUSE_PREFAB = f"{UI}/Pause.json"
MENU_PREFAB = f"{UI}/Menu.json"
DARK_PANEL_PREFAB = f"{UI}/DarkPanel.json"

# Text anchors (engine/ui/TextAnchor.h) and image types (engine/ui/Image.h).
MIDDLE_LEFT, MIDDLE_CENTER, MIDDLE_RIGHT = 3, 4, 5
SLICED = 1

WHITE = [1, 1, 1, 1]
PLATE = [0.08, 0.09, 0.14, 0.72]   # dark, see-through backing of buttons and counters
GO = [0.30, 0.78, 0.46, 1]         # the continue button
CALM = [0.33, 0.46, 0.72, 1]       # secondary buttons

# The top row of the play view sits below the length readout of the rig's canvas.
TOP_ROW_Y = -200


def rect(anchor=(0.5, 0.5), position=(0, 0), size=(100, 100), pivot=(0.5, 0.5)):
    return {"type": "RectTransform", "_anchorMin": list(anchor), "_anchorMax": list(anchor),
            "_pivot": list(pivot), "_anchoredPosition": list(position), "_sizeDelta": list(size)}


STRETCHED = {"type": "RectTransform", "_anchorMin": [0, 0], "_anchorMax": [1, 1], "_sizeDelta": [0, 0]}


def label(text, size, alignment=MIDDLE_CENTER, color=WHITE):
    """A text that never takes a touch (the play area or its button gets it)."""
    return {"type": "Text", "_text": text, "_fontSize": size, "_alignment": alignment, "_color": list(color),
            "_raycastTarget": False, "_wrap": False}


def plate(color=PLATE, sprite="rounded_rect"):
    return {"type": "Image", "_sprite": sprite, "_type": SLICED, "_color": list(color)}


def slide(bias, hidden=False, duration=0.3):
    """The real-time slide that takes a piece off screen by `bias` canvas units."""
    return {"type": "UIMoveTween", "_startBias": list(bias), "duration": duration, "_atStartPosition": hidden}


def icon(p, parent, sprite, size, position=(0, 0), color=WHITE):
    return p.obj(sprite.capitalize(), parent, components=[
        rect(position=position, size=(size, size)),
        {"type": "Image", "_sprite": sprite, "_color": list(color), "_raycastTarget": False,
         "_preserveAspect": True}])


def text_button(p, parent, name, text, position, size, color, behaviour):
    """A coloured button with its label; `behaviour` is its ClickedButton component."""
    button = p.obj(name, parent, components=[rect(position=position, size=size), plate(color),
                                             {"type": "CustomButton", "_pressingDepth": 8}, behaviour])
    p.obj("Label", button["id"], components=[STRETCHED, label(text, 68)])
    return button


def _hud():
    p = ObjectList()
    hud = p.obj("HUD", oid="hud", components=[STRETCHED])
    pause = p.obj("Pause Button", "hud", components=[
        rect((0, 1), (110, TOP_ROW_Y), (140, 140)), plate(), {"type": "CustomButton", "_pressingDepth": 6},
        {"type": "EventButton", "_eventType": 5}, {"type": "PlayViewElement"}, slide((-300, 0, 0), hidden=True)])
    icon(p, pause["id"], "pause", 72)
    # On its own plate like the wallet beside it: bare white text went grey over the light floor.
    level = p.obj("Level Number", "hud", components=[
        rect((0.5, 1), (0, TOP_ROW_Y), (300, 110)), plate(), {"type": "LevelNumber"}, slide((0, 500, 0))])
    p.obj("Label", level["id"], components=[STRETCHED, label("LEVEL", 64)])
    wallet = p.obj("Wallet", "hud", oid="wallet", components=[
        rect((1, 1), (-40, TOP_ROW_Y), (290, 110), pivot=(1, 0.5)), plate()])
    wallet_coin = icon(p, "wallet", "coin", 76, position=(-95, 0))
    amount = p.obj("Amount", "wallet", components=[
        rect(position=(40, 0), size=(180, 100)), label("0", 64, MIDDLE_RIGHT)])
    p.add_component(wallet, {"type": "Wallet", "_amount": ref(comp_id(amount, "Text")), "_fillDuration": 0.6,
                             "_increaseColor": [0.55, 1.0, 0.55, 1], "_decreaseColor": [1.0, 0.45, 0.4, 1],
                             "_changeColorDuration": 0.15})
    p.add_component(wallet, slide((400, 0, 0)))
    # Gain labels float down from under the wallet.
    p.obj("Gains", "hud", components=[rect((1, 1), (-190, TOP_ROW_Y - 70), (10, 10)),
                                      {"type": "MoneyCollectVisualizer", "_minShowDelay": 0.3}])
    # The finish screen shares this prefab with the wallet its coins fly into.
    _finish(p, wallet_coin=wallet_coin["id"], wallet=comp_id(wallet, "Wallet"))
    return p


def _finish(p, wallet_coin, wallet):
    """The reward card over the play view (the wallet above it stays in sight) and the
    coin spray from the card's coin to the wallet's."""
    card = p.obj("Finish Panel", "hud", oid="finish", components=[
        rect(position=(0, 60), size=(880, 860)), plate([0.08, 0.09, 0.14, 0.9])])
    title = p.obj("Title", "finish", components=[
        rect(position=(0, 300), size=(820, 120)),
        label("LEVEL COMPLETED!", 76, color=[1.0, 0.84, 0.3, 1])])
    p.obj("Reward Caption", "finish", components=[rect(position=(0, 170), size=(820, 80)), label("REWARD", 52)])
    reward_coin = icon(p, "finish", "coin", 150, position=(-150, 20))
    reward = p.obj("Reward", "finish", components=[
        rect(position=(70, 20), size=(300, 150)), label("0", 120, MIDDLE_LEFT)])
    p.add_component(card, {"type": "FinishPanel", "_rewardText": ref(comp_id(reward, "Text"))})
    # The rescued octopus cheers over the card in the selected skin (the shop paints the
    # skins' pictures, "Skin1 Card" ... , from settings/Skins.json).
    cheering = p.obj("Final Octopus", "finish", components=[
        rect(position=(0, 570), size=(330, 330)), {"type": "Image", "_sprite": "circle", "_raycastTarget": False}])
    p.add_component(cheering, {"type": "FinalOctopusAnimation", "_skinTypeValues": {
        "_keys": list(range(SKIN_COUNT)), "_values": [f"Skin{i + 1} Card" for i in range(SKIN_COUNT)]}})
    p.add_component(card, {"type": "FinishText", "_texts": [ref(comp_id(title, "Text"))]})
    coin = p.obj("Flying Coin", "hud", active=False, components=[
        rect(size=(90, 90)), {"type": "Image", "_sprite": "coin", "_raycastTarget": False},
        {"type": "UIExplosiveElement"}])
    spray = p.obj("Coin Spray", "hud", components=[rect(size=(10, 10)), {
        "type": "UIExplosion", "_wallet": ref(wallet), "_elementTemplate": ref(comp_id(coin, "UIExplosiveElement")),
        "_from": ref(reward_coin["id"]), "_to": ref(wallet_coin), "_duration": {"Min": 0.7, "Max": 1.1},
        "_ease": 4, "_elementsCount": 12, "_radius": 240}])
    text_button(p, "finish", "Claim", "CLAIM", (0, -250), (600, 180), GO,
                {"type": "ClaimButton", "_uIExplosion": ref(comp_id(spray, "UIExplosion")), "_nextLevelClickDelay": 0.6})


def _pause():
    p = ObjectList()
    p.obj("Pause Panel", oid="panel", components=[
        STRETCHED, {"type": "Image", "_color": [0.03, 0.04, 0.08, 0.72]}, {"type": "PausePanel", "_hideOnAwake": True}])
    p.obj("Title", "panel", components=[rect(position=(0, 330), size=(900, 170)), label("PAUSED", 124)])
    text_button(p, "panel", "Continue", "CONTINUE", (0, 0), (600, 180), GO, {"type": "ContinueButton"})
    text_button(p, "panel", "Restart", "RESTART", (0, -230), (600, 150), CALM, {"type": "RestartButton"})
    return p


def _menu():
    p = ObjectList()
    p.obj("Menu", oid="menu", components=[STRETCHED])
    # A dark pill behind the hint keeps it readable over a light floor; it lets touches
    # through to the play area below.
    hint = p.obj("Tap To Play", "menu", oid="hint", components=[
        rect((0.5, 0), (0, 780), (620, 130)), {**plate(), "_raycastTarget": False},
        {"type": "TapToPlayText", "_secondScale": 1.08, "_duration": 0.6}])
    p.obj("Label", "hint", components=[STRETCHED, label("TAP TO PLAY", 80)])
    target = p.obj("Hand Target", "hint", components=[rect(position=(370, -40), size=(10, 10))])
    hand = icon(p, "hint", "hand", 130, position=(370, -90))
    p.add_component(hand, {"type": "PingPongMoveTween", "_targetPoint": ref(target["id"]), "_duration": 1.2})
    # The two switches in the bottom-left corner, sound above vibration.
    _switch(p, "Vibration", "vibration", (120, 300), "VibrateButton", "SetVibration")
    _switch(p, "Sound", "sound", (120, 480), "SoundButton", "SetSound")
    return p


def _switch(p, name, sprite, position, kind, method):
    """A settings switch of the menu: a plate with the setting's picture, sliding off to
    the left when play begins; `kind` is its VibrateButton-like component, `method` the
    operation its click calls."""
    oid = sprite
    plate_object = p.obj(name, "menu", oid=oid, components=[rect((0, 0), position, (150, 150)), plate()])
    picture = icon(p, oid, sprite, 96)
    tween = p.add_component(plate_object, slide((-320, 0, 0)))
    switch = p.add_component(plate_object, {"type": kind, "_vibrateImage": ref(comp_id(picture, "Image")),
                                            "_uIMoveTween": ref(tween)})
    p.add_component(plate_object, {"type": "CustomButton", "_pressingDepth": 6,
                                   "_actions": {"_calls": [{"target": ref(switch), "method": method}]}})


def _dark_panel():
    p = ObjectList()
    p.obj("Dark Panel", components=[
        STRETCHED, {"type": "Image", "_color": [0, 0, 0, 1]},
        {"type": "DarkPanel", "_showDuration": 0.5, "_hideDuration": 0.5, "_delay": 0.3, "_timeScale": 1}])
    return p


def gain_label(p, parent):
    """The pooled gain label ("+15" and a coin), inactive: the pool copies it. Returns its id."""
    template = p.obj("Gain Label", parent, active=False, components=[
        rect(size=(170, 70)), label("+0", 56, MIDDLE_LEFT, color=[1, 0.93, 0.45, 1])])
    coin = icon(p, template["id"], "coin", 56, position=(-55, 0))
    p.add_component(template, {
        "type": "MoneyAdded", "_text": ref(comp_id(template, "Text")), "_icon": ref(comp_id(coin, "Image")),
        "_ease": 6, "_xBias": {"Min": -40, "Max": 40}, "_yBias": {"Min": -150, "Max": -110},
        "_duration": {"Min": 0.8, "Max": 1.0}})
    return template["id"]


def confetti(p, parent):
    """Three bursts of coloured paper, brought in front of the camera at the win."""
    holder = p.obj("Finish Confetti", parent)
    effects = []
    for i, (x, color) in enumerate([(-2.2, [1, 0.35, 0.5, 1]), (2.2, [0.35, 0.8, 1, 1]), (0, [1, 0.85, 0.3, 1])]):
        effect = p.obj(f"Confetti {i + 1}", holder["id"], position=(x, -1.2, 0), rotation=(-70, 0, 0), components=[{
            "type": "ParticleSystem", "_playOnAwake": False, "_looping": False, "_duration": 0.4,
            "_startLifetimeMin": 1.6, "_startLifetimeMax": 2.4, "_startSpeedMin": 4, "_startSpeedMax": 7,
            "_startSizeMin": 0.12, "_startSizeMax": 0.22, "_startColor": color, "_spreadAngle": 35,
            "_gravityModifier": 0.35, "_rateOverTime": 0, "_bursts": [{"time": 0, "count": 60}],
            "_colorStart": [1, 1, 1, 1], "_colorEnd": [1, 1, 1, 0.2], "_maxParticles": 120, "_space": 1}])
        effects.append(ref(comp_id(effect, "ParticleSystem")))
    p.add_component(holder, {"type": "FinishConfetti", "_confettiDuration": 3, "_confettiDelay": 0.3,
                             "_confetties": effects, "_distanceToCamera": 7})


def build_prefabs():
    _hud().write(HUD_PREFAB)
    _pause().write(PAUSE_PREFAB)
    _menu().write(MENU_PREFAB)
    _dark_panel().write(DARK_PANEL_PREFAB)
