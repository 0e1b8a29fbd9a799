"""The level rig: what every level scene holds, placed once.

build_prefabs() writes the rig's prefabs under assets/prefabs/rig/:
  Level.json    the level's singletons: LevelController, StartAndAwakeQueue, GameSettings,
                ProgressSimulator, LateUpdateNotifier, TimeController, GameSoundPlayer, the navigation mesh,
                the TrashCollector, the TweenController, the PoolManager with its pools (gain
                labels, the guards' pistol and shotgun shots), the effect pools with both
                effect creators and the light;
  Octopus.json  the octopus: base, safe zone, head (mover, detector, ray, the trigger tagged
                "UpDownTrigger" named "Up Down Move Trigger", the "Collector", the button
                presser, the grab and attack triggers, the slap box, the attack controller),
                the generated tentacle, its body segments and suckers, the length budget,
                Player with PlayerInfo and the development pull-back key;
  Camera.json   the game camera's rig following the head (its posed points are framed
                per level by Level), with the see-through handler fading what hides it;
  Canvas.json   the interface canvas: touch panel, floating stick and DynamicPanel; every
                level adds the CANVAS_PREFABS (built by ui.py, shop_ui.py and
                length_ui.py) to it.
Level(...) starts a level scene with one instance of each; a level script then adds only
its rooms and contents (see level1.py) and calls write().
"""
import math

from effects import add_effect_pools
from scenefile import ObjectList, comp_id, lit, ref
import ui
from projectiles import add_projectile_pools

RIG = "prefabs/rig"
LEVEL_PREFAB = f"{RIG}/Level.json"
OCTOPUS_PREFAB = f"{RIG}/Octopus.json"
CAMERA_PREFAB = f"{RIG}/Camera.json"
CANVAS_PREFAB = f"{RIG}/Canvas.json"
SUCKER_PAIR_PREFAB = f"{RIG}/SuckerPair.json"  # named by skins in settings/Skins.json

# ------------------------------------------------------------------------------------------
# CANVAS PREFABS: interface prefabs every level shows, placed under the canvas in this order
# after the touch panel (so they are drawn above it and take their touches first).
# Add one entry per prefab: {"prefab": "prefabs/ui/Hud.json", "name": "HUD"}.
CANVAS_PREFABS = [
    # Pointers at off-screen goals, under every button and panel.
    {"prefab": "prefabs/ui/Arrows.json", "name": "Pointers"},
    {"prefab": "prefabs/ui/Hud.json", "name": "HUD"},
    # The kill-streak badges pop up over the play view.
    {"prefab": "prefabs/ui/KillStreaks.json", "name": "Kill Streaks"},
    # The gauge and the reverse button, under the pause screen.
    {"prefab": "prefabs/ui/LengthControls.json", "name": "Length Controls"},
    {"prefab": "prefabs/ui/Pause.json", "name": "Pause Panel"},
    # After the pause screen: the vibration switch comes back over it while paused.
    {"prefab": "prefabs/ui/Menu.json", "name": "Menu"},
    # Over the menu's start area, so the shop takes its own touches.
    {"prefab": "prefabs/ui/Shop.json", "name": "Shop"},
    # Keep the dark fade last: it covers everything, the other pieces included.
    {"prefab": "prefabs/ui/DarkPanel.json", "name": "Dark Panel"},
]
# ------------------------------------------------------------------------------------------

# Layers the game recognises objects by.
OBSTACLE_LAYER = 6
BUTTON_PRESSER_LAYER = 13
SAFE_ZONE_LAYER = 23
COLLECTOR_LAYER = 30
TENTACLE_LAYER = 31

PINK = (0.93, 0.45, 0.62, 1)
PINK_BELLY = (1.0, 0.78, 0.84, 1)
PINK_SPOTS = (1.0, 0.9, 0.62, 1)
GOLD = (1.0, 0.78, 0.2, 1)
NAVY = (0.1, 0.16, 0.35, 1)
BACKGROUND = (0.10, 0.11, 0.15, 1)

# The octopus's shape.
RING_POINTS = 10
RADIUS_BASE = 0.32
RADIUS_HEAD = 0.26
HEAD_Y = 0.3
HEAD_AHEAD = 0.6  # the head starts this far in front of the base


def _level_prefab():
    p = ObjectList()
    p.obj("Level", oid="level", components=[
        {"type": "LevelController", "id": "levelController"},
        {"type": "StartAndAwakeQueue", "id": "startQueue"},
        {"type": "GameSettings", "id": "gameSettings", "_onLevelMeneger": False,
         "_settings": "settings/GameSettings.json"},
        {"type": "ProgressSimulator", "_gameSettings": ref("gameSettings"), "StartMoneyCount": 50},
        {"type": "LateUpdateNotifier"},
        {"type": "TimeController", "_fixedUpdateTime": 0.02, "_defaultTimeScale": 1},
        {"type": "GameSoundPlayer"},
        # The camera areas cover whole rooms; only the head's collector looks for them, so
        # they pair with nothing else (every guard's bones and volumes would otherwise).
        {"type": "LayerCollisionSettings", "_rules": [{"layer": CAMERA_AREA_LAYER, "meets": [COLLECTOR_LAYER]}]},
    ])
    p.obj("Trash Collector", "level", components=[{"type": "TrashCollector"}])
    # Ends every tween when the scene goes away.
    p.obj("Tween Controller", "level", components=[{"type": "TweenController"}])
    # The level's shared pools; the templates (gain label, the guards' shots) wait here,
    # inactive.
    pools = p.obj("Pools", "level", oid="pools")
    label_pool = p.add_component(pools, {"type": "Pool", "_element": ref(ui.gain_label(p, "pools")),
                                         "_startPoolSize": 4})
    shot_pools = add_projectile_pools(p, pools)
    p.add_component(pools, {"type": "PoolManager", "_moneyAdded": ref(label_pool), **shot_pools})
    # Hits, shots and the comic hit on the canvas, each from a pool of its own.
    add_effect_pools(p, "level")
    ui.confetti(p, "level")
    p.obj("Directional Light", "level", rotation=(50, -40, 0), components=[
        {"type": "Light", "_type": 0, "_intensity": 0.85}])
    # Baked from the scene's static walls and floors once all of the scene's objects exist.
    p.obj("Navigation", "level", components=[{"type": "NavMeshSurface", "_agentRadius": 0.35, "_agentHeight": 1.8}])
    return p


def _ring(p, parent, radius, centre_y, name):
    """A cross-section of the tentacle: FormPoints round the axis. The strip does not join
    a ring's last point to its first, so the ring ends with a copy of its first point and
    the tube closes all the way round."""
    ids = []
    for i in range(RING_POINTS + 1):
        a = 2 * math.pi * i / RING_POINTS
        point = p.obj(f"{name} {i}", parent, (math.sin(a) * radius, centre_y + math.cos(a) * radius, 0),
                      components=[{"type": "FormPoint"}])
        ids.append(comp_id(point, "FormPoint"))
    return ids


def _sphere_visual(p, name, parent, position, scale, color):
    return _visual(p, name, parent, "Sphere", position, scale, color)


def _visual(p, name, parent, mesh, position, scale, color, rotation=(0, 0, 0), active=True):
    return p.obj(name, parent, position, rotation, scale, active=active, components=[
        {"type": "MeshFilter", "_mesh": mesh}, {"type": "MeshRenderer", "_materials": [lit(color, name)]}])


def _trigger(p, name, parent, position, radius, layer, tag="Untagged"):
    return p.obj(name, parent, position, layer=layer, tag=tag, components=[
        {"type": "SphereCollider", "_isTrigger": True, "_radius": radius}])


def _octopus_head(p):
    """The head and what rides on it; returns (head, body, detector, segment point,
    ray origin, end ring)."""
    head = p.obj("Head", "octopus", (0, HEAD_Y, HEAD_AHEAD), oid="head")
    end_points = _ring(p, "head", RADIUS_HEAD, 0, "End")
    segment_point = p.obj("Segment Point", "head", (0, 0, -0.35))
    # The tentacle's end: belly, back and spots, each a material slot the skin fills.
    body = p.obj("Body", "head", (0, 0.02, 0.05), scale=(0.62, 0.56, 0.72), components=[
        {"type": "MeshFilter", "_mesh": "Octopus Head"},
        {"type": "MeshRenderer", "_materials": [lit(PINK_BELLY, "Head Belly"), lit(PINK, "Head Back"),
                                                lit(PINK_SPOTS, "Head Spots")]}])
    for side, name in ((-1, "Left"), (1, "Right")):
        _sphere_visual(p, f"{name} Eye", body["id"], (side * 0.28, 0.22, 0.36), (0.22, 0.26, 0.16), (1, 1, 1, 1))
        _sphere_visual(p, f"{name} Pupil", body["id"], (side * 0.29, 0.23, 0.44), (0.1, 0.13, 0.06),
                       (0.05, 0.05, 0.1, 1))
    detector = p.obj("Segment Detector", "head", (0, 0, 0.45), components=[
        {"type": "SphereCollider", "_isTrigger": True, "_radius": 0.22},
        {"type": "PlayerDetector",
         "_idleScalePosition": {"Position": [0, 0, 0.45], "Scale": [1, 1, 1]},
         "_moveScalePosition": {"Position": [0, 0, 0.5], "Scale": [1, 1, 1]}}])
    ray_origin = p.obj("Ray Origin", "head", (0, 0, 0.3))
    # What doors, prisons, collectables and buttons recognise the head by.
    _trigger(p, "Up Down Move Trigger", "head", (0, 0, 0.1), 0.3, TENTACLE_LAYER, tag="UpDownTrigger")
    collector = _trigger(p, "Collector", "head", (0, 0, 0.1), 0.35, COLLECTOR_LAYER, tag="Collector")
    # The camera's areas are found by the collector entering them.
    p.add_component(collector, {"type": "CameraAreaController"})
    _trigger(p, "Button Presser", "head", (0, -0.1, 0.1), 0.3, BUTTON_PRESSER_LAYER)
    return head, body, detector, segment_point, ray_origin, end_points


def _octopus_prefab():
    p = ObjectList()
    octopus = p.obj("Octopus", oid="octopus")
    base, rim, start_points = _octopus_home(p)
    head, body, detector, segment_point, ray_origin, end_points = _octopus_head(p)
    generator, segment_template = _octopus_tentacle(p, start_points, end_points, segment_point)
    creator, raycaster, animator, movment = _octopus_movment(p, head, body, detector, segment_point, ray_origin,
                                                             generator, segment_template)
    _octopus_combat(p, octopus, head, detector, raycaster, animator, movment)
    _octopus_length_and_skin(p, octopus, creator, movment, base, rim, body)
    return p


def _octopus_home(p):
    """The body at home: its mantle, a lighter rim of belly showing round it, the safe
    zone over it and the ring of points the tentacle starts from."""
    base = _sphere_visual(p, "Base", "octopus", (0, 0.2, -0.2), (0.9, 0.36, 0.9), PINK)
    rim = _sphere_visual(p, "Base Rim", "octopus", (0, 0.08, -0.2), (1.08, 0.16, 1.08), PINK_BELLY)
    # Guards do not see the octopus while it sits at home.
    p.obj("Safe Zone", "octopus", (0, 0.3, -0.2), layer=SAFE_ZONE_LAYER, components=[
        {"type": "SphereCollider", "_isTrigger": True, "_radius": 1.1}])
    p.obj("Start Points", "octopus", oid="startPoints")
    start_points = _ring(p, "startPoints", RADIUS_BASE, HEAD_Y, "Start")
    return base, rim, start_points


def _octopus_tentacle(p, start_points, end_points, segment_point):
    """The tentacle's mesh and what it lays behind the head: body segments and suckers."""
    # The tentacle's mesh has an upper side and an underside, each a material slot the skin fills.
    tentacle = p.obj("Tentacle", "octopus", components=[
        {"type": "MeshFilter"},
        {"type": "MeshRenderer", "_materials": [lit(PINK, "Tentacle"), lit(PINK_BELLY, "Tentacle Underside")]}])
    p.add_component(tentacle, {"type": "TentacleSkinController",
                               "_renderer": ref(comp_id(tentacle, "MeshRenderer"))})
    segment_template = p.obj("Body Segment", "octopus", active=False, layer=TENTACLE_LAYER, components=[
        {"type": "FormMeshSegment"}, {"type": "SphereCollider", "_isTrigger": True, "_radius": 0.2}])
    sucker = p.obj("Sucker", "octopus", active=False)
    sucker_visual = _sphere_visual(p, "Sucker Visual", sucker["id"], (0, 0.27, 0), (0.16, 0.06, 0.16),
                                   (1.0, 0.78, 0.84, 1))
    p.add_component(sucker, {"type": "DynamicSegment", "id": "sucker",
                             "_pipkas": [ref(comp_id(sucker_visual, "MeshRenderer"))]})

    generator = p.add_component(tentacle, {
        "type": "FormGenerator", "_meshFilter": ref(comp_id(tentacle, "MeshFilter")),
        "_meshRenderer": ref(comp_id(tentacle, "MeshRenderer")),
        "_formStartPoints": [ref(i) for i in start_points], "_formEndPoints": [ref(i) for i in end_points],
        "_smoothFactor": 0.3, "_segmentTransform": ref(segment_point["id"]), "_distancePoint": 0, "_flip": False})
    return generator, segment_template


def _octopus_movment(p, head, body, detector, segment_point, ray_origin, generator, segment_template):
    """What steers the head: the segment creator, the forward rays, the animator, the
    character mover and Movment over them."""
    creator = p.add_component(head, {
        "type": "SegmentCreator", "_segmentTemplate": ref(comp_id(segment_template, "FormMeshSegment")),
        "_formGenerator": ref(generator), "_endTransform": ref(segment_point["id"])})
    # The forward ray and the prop test stop at walls and props; the guard test sees guards'
    # bodies and walls only, so a guard behind another still counts as in sight.
    raycaster = p.add_component(head, {
        "type": "ToEnemyRaycaster", "_fromPoint": ref(ray_origin["id"]),
        "_detectLayer": (1 << OBSTACLE_LAYER) | (1 << 17) | (1 << 21) | (1 << 22) | (1 << 28),
        "_detectVisibleLayer": (1 << OBSTACLE_LAYER) | (1 << 21) | (1 << 22), "_maxDistance": 8})
    animator = p.add_component(head, {"type": "Animator", "_controller": _octopus_animations()})
    mover = p.add_component(head, {"type": "CharacterController", "_radius": 0.24, "_height": 0.5,
                                   "_stepOffset": 0.1, "_skinWidth": 0.02})
    movment = p.add_component(head, {
        "type": "Movment", "id": "movment",
        "_moveSpeed": 2.2, "_rotateSpeed": 200, "_onSegmentRotateSpeed": 150, "_onSegmentMoveSpeed": 1.8,
        "_formGenerators": [ref(generator)], "_characterController": ref(mover), "_animator": ref(animator),
        "_mesh": ref(body["id"]), "_segmentCreator": ref(creator),
        "_segmentDetector": ref(comp_id(detector, "PlayerDetector")), "_enemyDetector": ref("attackTrigger"),
        "_toEnemyRaycaster": ref(raycaster),
        "_slimeMove": False, "_topY": 0.62, "_updateType": 1, "_moveBackOnceLenth": 1.5, "_backMoveSpeed": 2,
        "_onceBackMoveSpeed": 2})
    return creator, raycaster, animator, movment


def _octopus_length_and_skin(p, octopus, creator, movment, base, rim, body):
    """The length budget, the suckers laid along the way, the pull-back key, and the skin
    over the home body, its rim, the head and the accessories."""
    p.add_component(octopus, {"type": "LenthController", "id": "budget", "_startMaxLenth": 16})
    p.add_component(octopus, {"type": "DynamicSegmentMover", "id": "segmentMover", "_dynamicSegment": ref("sucker"),
                              "_segmentCreator": ref(creator), "_movment": ref(movment),
                              "_creationFrequency": 1.0, "_createSegmentFrequency": 0.6})
    p.add_component(octopus, {"type": "MoveBackKey", "_movment": ref(movment), "_key": "B"})
    accessories = _accessories(p)
    p.add_component(octopus, {
        "type": "SkinController", "_topRenderer": ref(comp_id(base, "MeshRenderer")),
        "_bottomRenderer": ref(comp_id(rim, "MeshRenderer")), "_endTentacle": ref(comp_id(body, "MeshRenderer")),
        "_player": ref("player"), "_dynamicSegmentMover": ref("segmentMover"), "_damageColorDuration": 0.5,
        "_accsesoryPeirs": {"_keys": [ACCESSORY_RING, ACCESSORY_ANCHOR],
                            "_values": [{"Objects": [ref(o) for o in accessories[k]]}
                                        for k in (ACCESSORY_RING, ACCESSORY_ANCHOR)]}})


ACCESSORY_RING = 1
ACCESSORY_ANCHOR = 2


def _accessories(p):
    """The skins' accessories, hidden until a skin wears one: a gold ring round the
    tentacle just behind the head and another round the home body, or a navy anchor
    standing on the head. Returns {accessory type: [object ids]}."""
    ring = _visual(p, "Neck Ring", "head", "Cylinder", (0, 0, -0.3), (0.66, 0.07, 0.66), GOLD, rotation=(90, 0, 0),
                   active=False)
    home_ring = _visual(p, "Home Ring", "octopus", "Cylinder", (0, 0.22, -0.2), (0.98, 0.06, 0.98), GOLD,
                        active=False)
    # Leaning forward over the top of the head so it faces the game camera, which looks
    # down on the head from behind, and stands upright on screen.
    anchor = p.obj("Anchor", "head", (0, 0.34, -0.08), rotation=(50, 0, 0), scale=(1.3, 1.3, 1.3), active=False)
    a = anchor["id"]
    parts = [("Shaft", "Box", (0, 0, 0), (0.05, 0.3, 0.05), (0, 0, 0)),
             ("Stock", "Box", (0, 0.09, 0), (0.2, 0.045, 0.05), (0, 0, 0)),
             ("Eye", "Cylinder", (0, 0.17, 0), (0.08, 0.02, 0.08), (90, 0, 0)),
             ("Left Arm", "Box", (-0.07, -0.13, 0), (0.16, 0.045, 0.05), (0, 0, -35)),
             ("Right Arm", "Box", (0.07, -0.13, 0), (0.16, 0.045, 0.05), (0, 0, 35)),
             ("Left Fluke", "Box", (-0.14, -0.08, 0), (0.05, 0.08, 0.05), (0, 0, 20)),
             ("Right Fluke", "Box", (0.14, -0.08, 0), (0.05, 0.08, 0.05), (0, 0, -20))]
    for name, mesh, at, size, rotation in parts:
        _visual(p, name, a, mesh, at, size, NAVY, rotation=rotation)
    return {ACCESSORY_RING: [ring["id"], home_ring["id"]], ACCESSORY_ANCHOR: [a]}


def _octopus_animations():
    """The head's animator: idle and crawl, and the attack clips whose timed events reach the
    attack controller through PlayerAnimationHandler (see game/octopus/OctopusAttackClips.cpp)."""
    def when(parameter, mode=0):
        return [{"parameter": parameter, "mode": mode}]

    back = {"hasExitTime": True, "exitTime": 1.0, "conditions": []}
    return {
        "defaultState": "Idle",
        "states": [{"name": "Idle", "clip": "Idle"}, {"name": "Crawl", "clip": "Crawl"},
                   {"name": "Grab", "clip": "Octopus Grab"}, {"name": "Cast Forward", "clip": "Octopus Cast Forward"},
                   {"name": "Armature_Attack2", "clip": "Armature_Attack2"},
                   {"name": "Press Button", "clip": "Octopus Grab"}],
        "transitions": [
            {"from": "Any", "to": "Cast Forward", "conditions": when("Cast Forward")},
            {"from": "Any", "to": "Grab", "conditions": when("Grab")},
            {"from": "Idle", "to": "Armature_Attack2", "conditions": when("Attacking")},
            {"from": "Crawl", "to": "Armature_Attack2", "conditions": when("Attacking")},
            {"from": "Idle", "to": "Press Button", "conditions": when("Press Button")},
            {"from": "Crawl", "to": "Press Button", "conditions": when("Press Button")},
            {"from": "Idle", "to": "Crawl", "conditions": when("Is Moving")},
            {"from": "Crawl", "to": "Idle", "conditions": when("Is Moving", 1)},
            dict(back, **{"from": "Grab", "to": "Idle"}), dict(back, **{"from": "Cast Forward", "to": "Idle"}),
            dict(back, **{"from": "Armature_Attack2", "to": "Idle"}), dict(back, **{"from": "Press Button", "to": "Idle"}),
        ]}


def _octopus_combat(p, octopus, head, segment_detector, raycaster, animator, movment):
    """The octopus as a target (Player, PlayerInfo) and its hand: the grab and attack
    triggers ahead of the head, the slap's damage box, the carry points and the attack
    controller. The head's segment detector also reports safe zones to Player."""
    def detector(name, oid, radius, ahead, grab):
        idle = {"Position": [0, 0, ahead], "Scale": [1, 1, 1]}
        moving = {"Position": [0, 0, ahead + 0.1], "Scale": [1.15, 1, 1.15]}
        return p.obj(name, "head", (0, 0, ahead), layer=TENTACLE_LAYER, components=[
            {"type": "SphereCollider", "_isTrigger": True, "_radius": radius},
            {"type": "PlayerDetector", "id": oid, "_player": ref("player"), "_isGrabTriger": grab,
             "_isAttackTrigger": not grab, "_idleScalePosition": idle, "_moveScalePosition": moving}])

    detector("Grab Trigger", "grabTrigger", 0.6, 0.7, True)
    detector("Attack Trigger", "attackTrigger", 0.5, 0.6, False)
    slap = p.obj("Slap Box", "head", (0, 0, 0.55), layer=TENTACLE_LAYER, components=[
        {"type": "BoxCollider", "_isTrigger": True, "_size": [1.3, 0.7, 0.9]},
        {"type": "PlayerDamageTrigger", "id": "slap", "_direction": ref(head["id"])}])
    grab_points = [p.obj(f"Grab Point {i + 1}", "head", at) for i, at in
                   enumerate([(0, 0.55, 0.25), (0, 0.65, -0.15), (0, 0.5, 0.35)])]
    attack = p.add_component(head, {
        "type": "PlayerAttackBehaviour", "id": "attack", "_playerAttackTrigger": ref("attackTrigger"),
        "_playerGrabTrigger": ref("grabTrigger"), "_animator": ref(animator), "_playerDamageTriggers": [ref("slap")],
        "_grab1Point": ref(grab_points[0]["id"]), "_grab2Point": ref(grab_points[1]["id"]),
        "_grab3Point": ref(grab_points[2]["id"]), "_toEnemyRaycaster": ref(raycaster), "_forcedThrowDeley": 1.0,
        "_nonTargetThrowForce": 12, "_hitForce": 8})
    # The animator sits on the head, so its events arrive on the head's components.
    p.add_component(head, {"type": "PlayerAnimationHandler", "_playerAttack": ref(attack)})
    info = p.add_component(octopus, {"type": "PlayerInfo", "id": "playerInfo", "_playerTransform": ref(head["id"]),
                                     "_detectionRaycastPoint": ref(head["id"]), "_sneak": 1})
    p.add_component(octopus, {
        "type": "Player", "id": "player", "_playerAttackBehaviour": ref(attack), "_playerInfo": ref(info),
        "_playerDetector": ref(comp_id(segment_detector, "PlayerDetector")), "_movment": ref(movment),
        "_animator": ref(animator), "_collectPoint": ref(head["id"]), "_resetHealthDelay": 3, "_maxHealth": 2})
    return slap


def _camera_prefab():
    """The game camera's rig: the node that follows the head, and the camera below it. The
    posed points the camera takes its pose from are framed per level (see Level)."""
    p = ObjectList()
    rig = p.obj("Camera Rig", oid="cameraRig")
    p.obj("Main Camera", "cameraRig", tag="MainCamera", oid="mainCamera", components=[
        {"type": "Camera", "id": "camera", "_fieldOfView": MENU_VIEW["fov"], "_backgroundColor": list(BACKGROUND)}])
    # Walls and furniture between the camera and what it follows fade (rooms.SEE_THROUGH).
    see_through = p.add_component(rig, {"type": "VisualObstacleHandler", "_trackingCamera": ref("mainCamera"),
                                        "_transparentShader": "Transparent", "_obstacleLayer": 1 << OBSTACLE_LAYER,
                                        "_checkFrequency": 0.2, "_transparency": 0.3, "_fadingSpeed": 5})
    p.add_component(rig, {"type": "CameraContolller", "_camera": ref("camera"), "_speed": 4, "_clampSpeed": 2.5,
                          "_visualObstacleHandler": ref(see_through),
                          "_changeStateSpeed": 3, "_changeRotateSpeed": 3, "_fOVDuration": 0.6,
                          "_mainMenuFOV": MENU_VIEW["fov"], "_defaultFOV": PLAY_VIEW["fov"], "_fixed": True,
                          "_positionDuration": 0.8, "_rotationDuration": 0.8})
    return p


def _canvas_prefab():
    p = ObjectList()
    canvas = p.obj("Canvas", oid="canvas", components=[
        {"type": "Canvas", "id": "canvasComponent", "_referenceResolution": [1080, 1920]}, {"type": "RectTransform"}])
    p.add_component(canvas, {"type": "AdaptiveScreen", "_canvas": ref("canvasComponent")})
    stretched = {"type": "RectTransform", "_anchorMin": [0, 0], "_anchorMax": [1, 1], "_sizeDelta": [0, 0]}
    p.obj("Input Panel", "canvas", components=[
        stretched, {"type": "Image", "_color": [0, 0, 0, 0], "_raycastTarget": True},
        {"type": "InputPanel", "_sensetivity": 1}])
    # The floating stick: hidden until a finger goes down, it never takes the touch itself.
    stick = p.obj("Joystick", "canvas", components=[
        {"type": "RectTransform", "_anchorMin": [0, 0], "_anchorMax": [0, 0]}])
    ring = p.obj("Ring", stick["id"], components=[
        {"type": "RectTransform", "_anchorMin": [0, 0], "_anchorMax": [0, 0], "_sizeDelta": [260, 260]},
        {"type": "Image", "_sprite": "ring", "_color": [1, 1, 1, 0.55], "_raycastTarget": False}])
    knob = p.obj("Knob", stick["id"], components=[
        {"type": "RectTransform", "_anchorMin": [0, 0], "_anchorMax": [0, 0], "_sizeDelta": [110, 110]},
        {"type": "Image", "_sprite": "circle", "_color": [1, 1, 1, 0.8], "_raycastTarget": False}])
    p.add_component(stick, {"type": "Joystick", "_outer": ref(ring["id"]), "_inner": ref(knob["id"]),
                            "_innerBias": 25})
    # Interface pieces made at run time go here.
    p.obj("Dynamic Panel", "canvas", components=[stretched, {"type": "DynamicPanel"}])
    return p


def _sucker_pair_prefab():
    """A body piece some skins wear instead of the octopus's single sucker: two smaller
    suckers side by side across the tentacle's back. An inactive template; the skin
    applier keeps it and the tentacle lays copies of it."""
    p = ObjectList()
    piece = p.obj("Sucker Pair", oid="piece", active=False)
    visuals = [_sphere_visual(p, f"{side} Sucker", "piece", (x, 0.25, 0), (0.12, 0.05, 0.12), PINK_BELLY)
               for side, x in (("Left", -0.12), ("Right", 0.12))]
    p.add_component(piece, {"type": "DynamicSegment", "_pipkas": [ref(comp_id(v, "MeshRenderer")) for v in visuals]})
    return p


def build_prefabs():
    """Writes the rig's prefabs; levels are built on them."""
    _level_prefab().write(LEVEL_PREFAB)
    _octopus_prefab().write(OCTOPUS_PREFAB)
    _sucker_pair_prefab().write(SUCKER_PAIR_PREFAB)
    _camera_prefab().write(CAMERA_PREFAB)
    _canvas_prefab().write(CANVAS_PREFAB)


# The camera's three views. The menu looks down on the whole room; play leans back so the
# room ahead of the head is in view; the finish view comes close to what it follows.
MENU_VIEW = {"pitch": 62.0, "fov": 50.0, "ahead": 7.0}
PLAY_VIEW = {"pitch": 55.0, "fov": 60.0, "ahead": 5.5}
FINISH_VIEW = {"pitch": 45.0, "distance": 7.0}
CAMERA_AREA_LAYER = 2  # trigger volumes only the head's collector looks for


def fitted_view(room_width, pitch, fov, ahead, aspect=9 / 16, margin=0.3):
    """The camera's pose relative to the node it follows: aiming `ahead` metres in front
    of it, `pitch` degrees below the horizon, from just far enough that `room_width`
    (walls included) fits across a portrait screen of `aspect` at the aim point. Returns
    (local position, local Euler angles)."""
    half_w = math.atan(math.tan(math.radians(fov) / 2) * aspect)
    distance = (room_width / 2 + margin) / math.tan(half_w)
    p = math.radians(pitch)
    return [0, round(distance * math.sin(p), 3), round(ahead - distance * math.cos(p), 3)], [pitch, 0, 0]


class Level(ObjectList):
    """A level scene: the rig, then the level's own rooms and contents.

    `base` is where the octopus sits (x, z on the floor), `yaw` where it faces (0: the
    screen's top, +z); `budget` the length budget; `room_width` the width, walls included,
    that the opening view fits across a portrait screen.
    """

    def __init__(self, name, base, yaw=0.0, budget=16.0, room_width=10.8):
        super().__init__()
        self.name = name
        self.level = self.place(LEVEL_PREFAB, "Level", oid="level")
        self.octopus = self.place(OCTOPUS_PREFAB, "Octopus", (base[0], 0, base[1]), yaw, oid="octopus",
                                  overrides={"": {"LenthController": {"_startMaxLenth": budget}}})
        self.camera = self._place_camera(base, yaw, room_width)
        self.canvas = self.place(CANVAS_PREFAB, "Canvas", oid="canvas")
        for entry in CANVAS_PREFABS:
            self.place(entry["prefab"], entry["name"], parent=self.canvas)

    def _place_camera(self, base, yaw, room_width):
        """The camera rig at the head, with the menu, play and finish points framed so the
        room's width fits the screen."""
        a = math.radians(yaw)
        head = (base[0] + HEAD_AHEAD * math.sin(a), HEAD_Y, base[1] + HEAD_AHEAD * math.cos(a))
        rig = self.place(CAMERA_PREFAB, "Camera Rig", head, oid="camera")
        d, pitch = FINISH_VIEW["distance"], math.radians(FINISH_VIEW["pitch"])
        poses = {
            "_mainMenuPoint": ("Menu Point", *fitted_view(room_width, MENU_VIEW["pitch"], MENU_VIEW["fov"],
                                                          MENU_VIEW["ahead"])),
            "_defaultPoint": ("Default Point", *fitted_view(room_width, PLAY_VIEW["pitch"], PLAY_VIEW["fov"],
                                                            PLAY_VIEW["ahead"])),
            "_finishPoint": ("Finish Point", [0, round(d * math.sin(pitch), 3), round(-d * math.cos(pitch), 3)],
                             [FINISH_VIEW["pitch"], 0, 0]),
        }
        points = {field: ref(self.obj(name, rig, position, rotation)["id"])
                  for field, (name, position, rotation) in poses.items()}
        self.override(rig, "", "CameraContolller", points)
        self.view_width = room_width
        return rig

    def camera_area(self, room):
        """A camera area over `room` (a rooms.Room): while the head is in it the camera is
        held where the room fills the screen, following the head along the room's depth."""
        t = 0.4  # walls
        spare = max(0.0, (room.size[0] + 2 * t - self.view_width) / 2)
        z_min = -room.size[1] / 2 + 1.6
        z_max = max(z_min, room.size[1] / 2 - 14.0)
        self.obj(f"{room.name} Camera Area", position=(room.centre[0], 1.0, room.centre[1]),
                 scale=(room.size[0], 2.0, room.size[1]), layer=CAMERA_AREA_LAYER, components=[
                     {"type": "BoxCollider", "_isTrigger": True},
                     {"type": "CameraArea", "_clampPositionXMin": -spare, "_clampPositionXMax": spare,
                      "_clampPositionZMin": round(z_min, 3), "_clampPositionZMax": round(z_max, 3)}])

    # A few well-known ids inside the rig, for level contents that refer to them.
    def movment(self):
        return ref(f"{self.octopus}/movment")

    def octopus_node(self):
        return ref(self.octopus)

    def write(self):
        super().write(f"scenes/{self.name}.json")
