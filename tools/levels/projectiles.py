"""The guards' shots, as the pool templates the level's PoolManager copies (see rig.py).

Each shot is a kinematic body with a small trigger sphere and a LinerProjectile (or a
ShotGunProjectile for the shotgun's pellets); what the player sees is a glowing unlit
core and a bright particle trail left in the world, so a shot reads as a tracer from the
game camera high above. Ending a shot hides the core and leaves the trail to fade.
"""
from scenefile import comp_id, ref

TRACER = (1.0, 0.86, 0.35, 1)
PELLET = (1.0, 0.62, 0.25, 1)
PROJECTILE_POOL_SIZE = 12


def _unlit(color, name):
    return {"shader": "Unlit", "color": list(color), "name": name}


def _glow(p, name, parent, position, size, color):
    return p.obj(name, parent, position, scale=(size, size, size), components=[
        {"type": "MeshFilter", "_mesh": "Sphere"}, {"type": "MeshRenderer", "_materials": [_unlit(color, name)]}])


def _trail(p, parent, color):
    """Particles shed in world space behind the shot; they shrink and fade in a quarter
    second, so the line they draw follows the shot."""
    trail = p.obj("Trail", parent, components=[{
        "type": "ParticleSystem", "_playOnAwake": False, "_looping": True, "_duration": 1,
        "_startLifetimeMin": 0.22, "_startLifetimeMax": 0.28, "_startSpeedMin": 0, "_startSpeedMax": 0.1,
        "_startSizeMin": 0.09, "_startSizeMax": 0.11, "_startColor": list(color), "_spreadAngle": 5,
        "_gravityModifier": 0, "_rateOverTime": 160, "_colorStart": [1, 1, 1, 1], "_colorEnd": [1, 0.5, 0.2, 0],
        "_endSizeFactor": 0.3, "_maxParticles": 64, "_space": 1}])
    return ref(comp_id(trail, "ParticleSystem"))


def _shot(p, parent, name, kind, speed, life_time, extra):
    root = p.obj(name, parent, active=False, components=[
        {"type": "Rigidbody", "_mass": 0.05, "_isKinematic": True, "_useGravity": False},
        {"type": "SphereCollider", "_isTrigger": True, "_radius": 0.09}])
    return root, {"type": kind, "_speed": speed, "_lifeTime": life_time, "_effectBias": 0.2, **extra}


def pistol_projectile(p, parent):
    """One glowing bullet. Returns its object id."""
    root, shot = _shot(p, parent, "Pistol Projectile", "LinerProjectile", 14, 1.5, {})
    core = _glow(p, "Core", root["id"], (0, 0, 0), 0.14, TRACER)
    shot.update({"Trail": _trail(p, root["id"], TRACER), "_model": ref(core["id"])})
    p.add_component(root, shot)
    return root["id"]


def shotgun_projectile(p, parent):
    """A cluster of three pellets that spread from the centre in flight. Returns its id."""
    root, shot = _shot(p, parent, "Shotgun Projectile", "ShotGunProjectile", 12, 1.0, {})
    model = p.obj("Pellets", root["id"])
    drobs = [_glow(p, f"Pellet {i + 1}", model["id"], offset, 0.09, PELLET)["id"]
             for i, offset in enumerate([(0.07, 0.04, 0), (-0.07, 0.04, 0), (0, -0.07, 0)])]
    shot.update({"Trail": _trail(p, root["id"], PELLET), "_model": ref(model["id"]), "_drobs": [ref(d) for d in drobs]})
    p.add_component(root, shot)
    return root["id"]


def add_projectile_pools(p, pools):
    """The two projectile pools on the pools object; returns the PoolManager fields."""
    pistol = p.add_component(pools, {"type": "Pool", "_element": ref(pistol_projectile(p, pools["id"])),
                                     "_startPoolSize": PROJECTILE_POOL_SIZE})
    shotgun = p.add_component(pools, {"type": "Pool", "_element": ref(shotgun_projectile(p, pools["id"])),
                                      "_startPoolSize": PROJECTILE_POOL_SIZE})
    return {"_pistolProjectile": ref(pistol), "_shotgunProjectile": ref(shotgun)}
