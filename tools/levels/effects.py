"""The level's pooled effects: the templates of the world effects (a hit's sparks, the
pistol's and the shotgun's muzzle flashes, the hit on the octopus in its skin colour),
sized to read on a phone from the game camera's height,
and of the interface's comic hit, with their pools, the GameEffectsManager and the
UIEffectsCreator. rig.py adds them to the level prefab with add_effect_pools().
"""
from scenefile import comp_id, glass, ref
from shop_ui import image, rect, text

HIT_COLOURS = [(1.0, 0.95, 0.55, 1), (1.0, 0.65, 0.25, 1), (1.0, 1.0, 1.0, 1)]
FLASH = (1.0, 0.85, 0.35, 1)
OCTOPUS_PINK = (0.93, 0.45, 0.62, 1)
COMIC_WORDS = ["POW!", "BAM!", "WHAM!", "BONK!"]


def _burst(colour, count, speed, size, lifetime, spread, gravity=0.0):
    """A one-shot burst of particles along the object's forward axis."""
    return {"type": "ParticleSystem", "_looping": False, "_playOnAwake": False, "_duration": 0.3,
            "_startLifetimeMin": lifetime[0], "_startLifetimeMax": lifetime[1], "_startSpeedMin": speed[0],
            "_startSpeedMax": speed[1], "_startSizeMin": size[0], "_startSizeMax": size[1],
            "_startColor": list(colour), "_colorStart": list(colour), "_colorEnd": [colour[0], colour[1], colour[2], 0],
            "_rateOverTime": 0, "_spreadAngle": spread, "_gravityModifier": gravity, "_maxParticles": count * 2,
            "_endSizeFactor": 0.3, "_bursts": [{"time": 0, "count": count}]}


def _world_effect(p, parent, name, effect, system):
    """An inactive template carrying `effect` (a component dict) and its particles."""
    o = p.obj(name, parent, active=False, components=[system])
    effect = dict(effect)
    if effect["type"] == "HitEffect":
        effect["_particleSystemRenderer"] = ref(comp_id(o, "ParticleSystem"))
    if effect["type"] == "TentacleHitEffect":
        effect["_particleSystems"] = [ref(comp_id(o, "ParticleSystem"))]
    p.add_component(o, effect)
    return o["id"]


def _ui_hit(p, parent):
    """The comic hit's template: a yellow burst with a word that throbs over the spot."""
    o = p.obj("UI Hit Effect", parent, active=False, components=[
        rect(anchor=(0, 0), size=(190, 190)), image("star", (1.0, 0.86, 0.2, 1))])
    word = p.obj("Word", o["id"], components=[rect(size=(220, 90)), text("POW!", 46, (0.55, 0.1, 0.1, 1))])
    p.add_component(o, {"type": "UIEffect", "_effectDuration": 0.6, "_randomizeAnimations": True,
                        "_randomAnimations": COMIC_WORDS, "_text": ref(comp_id(word, "Text"))})
    return o["id"]


def _pool(p, holder, element, size):
    return p.add_component(holder, {"type": "Pool", "_element": ref(element), "_startPoolSize": size})


def add_effect_pools(p, parent):
    """Adds the effect templates, their pools and both effect creators under `parent`."""
    holder = p.obj("Effects", parent)
    hit = _world_effect(p, holder["id"], "Hit Effect", {
        "type": "HitEffect", "_returnToPoolTime": 1.0,
        "_materials": [glass(c, f"Hit Sparks {i + 1}") for i, c in enumerate(HIT_COLOURS)]},
        _burst((1, 1, 1, 1), 22, (2.0, 4.0), (0.18, 0.3), (0.25, 0.45), 70, gravity=0.4))
    pistol = _world_effect(p, holder["id"], "Pistol Shot", {"type": "SimpleEffect", "_returnToPoolTime": 0.5},
                           _burst(FLASH, 14, (1.5, 4.0), (0.25, 0.4), (0.1, 0.18), 20))
    shotgun = _world_effect(p, holder["id"], "Shotgun Shot", {"type": "SimpleEffect", "_returnToPoolTime": 0.5},
                            _burst(FLASH, 26, (2.0, 5.5), (0.3, 0.5), (0.12, 0.22), 30))
    to_player = _world_effect(p, holder["id"], "Hit To Player", {"type": "TentacleHitEffect", "_returnToPoolTime": 1.0},
                              _burst(OCTOPUS_PINK, 24, (2.0, 3.5), (0.2, 0.34), (0.3, 0.5), 80, gravity=0.6))
    pools = [_pool(p, holder, element, size) for element, size in ((hit, 4), (pistol, 4), (shotgun, 2), (to_player, 3))]
    p.add_component(holder, {"type": "GameEffectsManager", "_effectsPool": ref(pools[0]),
                             "_pistolShootPool": ref(pools[1]), "_shotgunShootPool": ref(pools[2]),
                             "_hitToPlayerPool": ref(pools[3])})
    ui_pool = _pool(p, holder, _ui_hit(p, holder["id"]), 2)
    p.add_component(holder, {"type": "UIEffectsCreator",
                             "_effectPoolPeirs": {"_keys": [0], "_values": [ref(ui_pool)]}})
