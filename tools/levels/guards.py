"""Guard prefabs: one per guard type and one per weapon, under assets/prefabs/guards/.

  Pistol.json, Shotgun.json   the guns: a free-falling piece (RagdolledBone, rigid body,
                              box collider) with its drawn parts; dropped when the guard dies.
  SecurityGuard.json          a guard in a navy uniform and a peaked cap, for posts;
  PatrolGuard.json            a guard in a lighter shirt and a helmet, for patrols.

Each guard holds both guns at the weapon point of its right hand; EnemyTypeSelector shows
the one named by `_enemyWeaponType` (0 pistol, 1 shotgun) and hides the other, so a
level picks the gun with one override (see place_guard).

Body layout. The root carries the guard's components and a trigger capsule round the
whole body (the collider the octopus aims at); a child sphere on layer 28 is the guard's
trigger volume. Below the root, "Body" is the animator's body bone and holds the bone
tree the procedural clips drive:
    Body > Hips > {LeftLeg, RightLeg, Spine > {Head, LeftArm, RightArm > Weapon Point}}
Every bone is on layer 21 with a RagdolledBone, a kinematic rigid body and one collider
sized to its limb (box for hips and chest, sphere for the head, capsules for arms and
legs), so the ragdoll only has to switch them to free bodies; the drawn parts hang below
the bones on layer 22. Each collider names its guard through a CharacterTrigger.
"""
from pointers import GUARD_RED, add_pointer
from scenefile import ObjectList, lit, ref
from vision import add_cone_builder, place_cone

GUARDS = "prefabs/guards"
PISTOL_PREFAB = f"{GUARDS}/Pistol.json"
SHOTGUN_PREFAB = f"{GUARDS}/Shotgun.json"
SECURITY_GUARD_PREFAB = f"{GUARDS}/SecurityGuard.json"
PATROL_GUARD_PREFAB = f"{GUARDS}/PatrolGuard.json"

PISTOL, SHOTGUN = 0, 1
PATROLING, SECURITY = 0, 1  # AIType
CALM, ATTENTION, ALARM = 0, 1, 2  # FOVMaterial

BONE_LAYER = 21
BODY_LAYER = 22
TRIGGER_LAYER = 28

SKIN = (0.93, 0.76, 0.62, 1)
BLACK = (0.07, 0.07, 0.08, 1)
GUNMETAL = (0.16, 0.17, 0.19, 1)
STOCK = (0.45, 0.28, 0.15, 1)
GOLD = (0.96, 0.80, 0.22, 1)
TROUSERS = (0.12, 0.14, 0.22, 1)

HIPS_HEIGHT = 0.95
SHOT_RELEASE = 0.1  # seconds into the shooting clip, with the arm raised

# The gun: a pistol reaches as far as a shotgun, the shotgun's load fans out.
ATTACK_RANGE = 6.5
ATTACK_COOLDOWN = 1.2
SHOTGUN_FAN = [-12, -6, 0, 6, 12]

# Ragdoll joints (degrees). Each limb twists about its own length (local Y) and swings
# about local X (forward and back) and Z (sideways); the cone is tight sideways so legs
# do not splay and the head stays on the neck.
LEG_JOINT = {"_axis": [0, -1, 0], "_swingAxis": [1, 0, 0], "_lowTwistLimit": -10, "_highTwistLimit": 10,
             "_swing1Limit": 60, "_swing2Limit": 20}
SPINE_JOINT = {"_axis": [0, 1, 0], "_swingAxis": [1, 0, 0], "_lowTwistLimit": -15, "_highTwistLimit": 15,
               "_swing1Limit": 30, "_swing2Limit": 15}
NECK_JOINT = {"_axis": [0, 1, 0], "_swingAxis": [1, 0, 0], "_lowTwistLimit": -30, "_highTwistLimit": 30,
              "_swing1Limit": 35, "_swing2Limit": 20}
SHOULDER_JOINT = {"_axis": [0, -1, 0], "_swingAxis": [1, 0, 0], "_lowTwistLimit": -20, "_highTwistLimit": 20,
                  "_swing1Limit": 80, "_swing2Limit": 50}
DEAD_BONE_LAYER = 19
OCTOPUS_PINK = (0.86, 0.36, 0.58, 1)


def _visual(p, name, parent, mesh, position, scale, color, rotation=(0, 0, 0), oid=None, mesh_id=None):
    renderer = {"type": "MeshRenderer", "_materials": [lit(color, name)]}
    if mesh_id:
        renderer["id"] = mesh_id
    return p.obj(name, parent, position, rotation, scale, layer=BODY_LAYER, oid=oid,
                 components=[{"type": "MeshFilter", "_mesh": mesh}, renderer])


# --- Guns --------------------------------------------------------------------------------

def _gun(name, parts, collider_size, collider_centre):
    """A gun: the root is the falling piece, `parts` its drawn boxes (name, position,
    scale, colour); the first part's renderer is the gun's mesh for the weapon table."""
    p = ObjectList()
    p.obj(name, oid="gun", layer=BODY_LAYER, components=[
        {"type": "Rigidbody", "_mass": 1.0, "_isKinematic": True, "_useGravity": False},
        {"type": "BoxCollider", "_isTrigger": True, "_size": list(collider_size), "_center": list(collider_centre)},
        {"type": "RagdolledBone", "id": "bone", "_isIgnore": True}])
    for i, (part, position, scale, color) in enumerate(parts):
        _visual(p, part, "gun", "Box", position, scale, color, mesh_id="mesh" if i == 0 else None)
    return p


def _pistol():
    return _gun("Pistol", [("Slide", (0, 0.03, 0.1), (0.09, 0.09, 0.3), GUNMETAL),
                           ("Grip", (0, -0.06, 0.0), (0.08, 0.14, 0.09), BLACK)],
                (0.1, 0.2, 0.32), (0, 0, 0.08))


def _shotgun():
    return _gun("Shotgun", [("Barrel", (0, 0.03, 0.42), (0.08, 0.08, 0.72), GUNMETAL),
                            ("Pump", (0, -0.01, 0.36), (0.11, 0.08, 0.22), BLACK),
                            ("Stock", (0, -0.03, -0.08), (0.1, 0.14, 0.34), STOCK)],
                (0.12, 0.16, 1.1), (0, 0, 0.28))


# --- Guards ------------------------------------------------------------------------------

def _controller(shoot_speed):
    """The animation set of one gun: idle, walk and run blended by "Velocity", the shot on
    the trigger "Attack" (back to idle at its end or on "Reset Attack"), death on "Death"."""
    def above(value):
        return [{"parameter": "Velocity", "mode": 2, "threshold": value}]

    def below(value):
        return [{"parameter": "Velocity", "mode": 3, "threshold": value}]

    return {
        "defaultState": "Idle",
        "states": [{"name": "Idle", "clip": "Idle"},
                   {"name": "Walk", "clip": "Walk", "speedParameter": "Velocity"},
                   {"name": "Run", "clip": "Run", "speed": 0.5, "speedParameter": "Velocity"},
                   {"name": "Shoot", "clip": "Shoot", "speed": shoot_speed,
                    "events": [{"time": SHOT_RELEASE, "function": "ApplyHit"}]},
                   {"name": "Death", "clip": "Death"}],
        "transitions": [{"from": "Idle", "to": "Walk", "conditions": above(0.1)},
                        {"from": "Walk", "to": "Idle", "conditions": below(0.1)},
                        {"from": "Walk", "to": "Run", "conditions": above(1.5)},
                        {"from": "Run", "to": "Walk", "conditions": below(1.5)},
                        {"from": "Any", "to": "Shoot", "conditions": [{"parameter": "Attack", "mode": 0}]},
                        {"from": "Shoot", "to": "Idle", "hasExitTime": True, "exitTime": 1},
                        {"from": "Any", "to": "Idle", "conditions": [{"parameter": "Reset Attack", "mode": 0}]},
                        {"from": "Any", "to": "Death", "conditions": [{"parameter": "Death", "mode": 0}]}]}


class _GuardBody:
    """Builds one guard's objects into an ObjectList."""

    def __init__(self, p, shirt, headgear):
        self.p = p
        self.shirt = shirt
        self.headgear = headgear
        self.bones = []

    def named(self, components):
        """A collider's components plus the CharacterTrigger naming this guard."""
        return [*components, {"type": "CharacterTrigger", "_character": ref("enemy")}]

    def bone(self, name, parent, position, collider, rotation=(0, 0, 0), joint=None):
        """A bone: kinematic rigid body, one collider, its guard named; `joint` (a
        CharacterJoint's limits) ties it to its parent bone for the ragdoll."""
        self.bones.append(name)
        # Drag keeps a struck ragdoll from sliding across the room as if on ice (the floor
        # grips little) and out through a wall.
        components = [{"type": "Rigidbody", "_mass": 6.0, "_isKinematic": True, "_useGravity": False, "_drag": 1.0,
                       "_angularDrag": 1.0},
                      {**collider, "_isTrigger": True},
                      {"type": "RagdolledBone"}]
        if joint is not None:
            components.append({"type": "CharacterJoint", "_connectedBody": ref(parent), **joint})
        return self.p.obj(name, parent, position, rotation, layer=BONE_LAYER, oid=name.lower(),
                          components=self.named(components))

    def build(self):
        p = self.p
        self.bone("Hips", "body", (0, HIPS_HEIGHT, 0), {"type": "BoxCollider", "_size": [0.42, 0.26, 0.26]})
        _visual(p, "Belt", "hips", "Box", (0, 0.02, 0), (0.44, 0.22, 0.27), BLACK)
        _visual(p, "Buckle", "hips", "Box", (0, 0.04, 0.14), (0.09, 0.07, 0.02), GOLD)
        for side, name in ((-1, "LeftLeg"), (1, "RightLeg")):
            self.bone(name, "hips", (side * 0.12, -0.06, 0),
                      {"type": "CapsuleCollider", "_radius": 0.09, "_height": 0.86, "_center": [0, -0.42, 0]},
                      joint=LEG_JOINT)
            _visual(p, f"{name} Trouser", name.lower(), "Capsule", (0, -0.42, 0), (0.17, 0.43, 0.17), TROUSERS)
            _visual(p, f"{name} Boot", name.lower(), "Box", (0, -0.84, 0.05), (0.15, 0.1, 0.27), BLACK)
        self.bone("Spine", "hips", (0, 0.1, 0), {"type": "BoxCollider", "_size": [0.52, 0.62, 0.3], "_center": [0, 0.3, 0]},
                  joint=SPINE_JOINT)
        _visual(p, "Chest", "spine", "Box", (0, 0.31, 0), (0.52, 0.6, 0.3), self.shirt)
        _visual(p, "Badge", "spine", "Box", (-0.13, 0.45, 0.155), (0.1, 0.1, 0.02), GOLD)
        _visual(p, "Shoulders", "spine", "Box", (0, 0.58, 0), (0.6, 0.1, 0.3), self.shirt)
        self.bone("Head", "spine", (0, 0.72, 0), {"type": "SphereCollider", "_radius": 0.17, "_center": [0, 0.1, 0]},
                  joint=NECK_JOINT)
        _visual(p, "Face", "head", "Sphere", (0, 0.1, 0), (0.3, 0.32, 0.3), SKIN)
        self.headgear(p)
        self.arm("LeftArm", -1, (-35, 20, 0))
        hand = self.arm("RightArm", 1, (-35, 0, 0))
        # The gun points ahead, level, whatever the arm's rest angle.
        p.obj("Weapon Point", hand, (0, -0.56, 0.06), (35, 0, 0), oid="weaponPoint")
        p.place(PISTOL_PREFAB, "Pistol", parent="weaponPoint", oid="pistol")
        p.place(SHOTGUN_PREFAB, "Shotgun", parent="weaponPoint", oid="shotgun")
        # Where the shots leave: the end of each barrel.
        p.obj("Pistol Muzzle", "weaponPoint", (0, 0.03, 0.3), oid="pistolMuzzle")
        p.obj("Shotgun Muzzle", "weaponPoint", (0, 0.03, 0.82), oid="shotgunMuzzle")

    def arm(self, name, side, rest):
        """An arm hanging from the shoulder, held a little forward at rest; returns its id."""
        arm = self.bone(name, "spine", (side * 0.33, 0.56, 0),
                        {"type": "CapsuleCollider", "_radius": 0.075, "_height": 0.62, "_center": [0, -0.28, 0]},
                        rotation=rest, joint=SHOULDER_JOINT)
        _visual(self.p, f"{name} Sleeve", arm["id"], "Capsule", (0, -0.25, 0), (0.15, 0.29, 0.15), self.shirt)
        _visual(self.p, f"{name} Hand", arm["id"], "Sphere", (0, -0.55, 0), (0.12, 0.12, 0.12), SKIN)
        return arm["id"]


def _cap(color):
    def build(p):
        _visual(p, "Cap", "head", "Cylinder", (0, 0.24, -0.01), (0.33, 0.06, 0.33), color)
        _visual(p, "Cap Visor", "head", "Box", (0, 0.2, 0.17), (0.26, 0.03, 0.14), BLACK)
        _visual(p, "Cap Badge", "head", "Box", (0, 0.25, 0.16), (0.07, 0.06, 0.02), GOLD)
    return build


def _helmet(color):
    def build(p):
        _visual(p, "Helmet", "head", "Sphere", (0, 0.18, -0.01), (0.36, 0.26, 0.37), color)
        _visual(p, "Helmet Rim", "head", "Cylinder", (0, 0.14, -0.01), (0.4, 0.02, 0.41), color)
    return build


def _guard(name, shirt, headgear, ai_type):
    p = ObjectList()
    root = p.obj(name, oid="guard", layer=BODY_LAYER)
    p.obj("Trigger", "guard", (0, 0.9, 0), layer=TRIGGER_LAYER, components=[
        {"type": "SphereCollider", "id": "triggerCollider", "_isTrigger": True, "_radius": 0.6},
        {"type": "CharacterTrigger", "_character": ref("enemy")}])
    p.obj("Body", "guard", oid="body")
    _GuardBody(p, shirt, headgear).build()
    # The vision cone turns this node; the head follows it. Alert symbols float above.
    p.obj("Field Of View", "guard", (0, 1.7, 0), oid="fov")
    cone = place_cone(p, "fov", parent_height=1.7)
    _alert_symbols(p)
    _grab_tentacles(p)
    _ai(p, ai_type, cone)
    pointer = add_pointer(p, "guard", "Pointer", "cross", GUARD_RED)

    for component in [
        {"type": "CapsuleCollider", "id": "bodyCollider", "_isTrigger": True, "_radius": 0.35, "_height": 1.8,
         "_center": [0, 0.9, 0]},
        {"type": "CharacterTrigger", "_character": ref("enemy")},
        {"type": "NavMeshAgent", "id": "agent", "_speed": 2.5, "_acceleration": 8, "_angularSpeed": 360,
         "_stoppingDistance": 0.3, "_radius": 0.35, "_height": 1.8, "_updatePosition": False,
         "_updateRotation": False},
        {"type": "Animator", "id": "animator", "_controller": _controller(1.0)},
        {"type": "MoveAndAnimSpeedRatio", "id": "speedRatio", "_movementSpeedRatio": 2.5, "_defaultMoveAnimSpeed": 1},
        {"type": "AIMovementController", "id": "movement", "_navAgent": ref("agent"), "_animator": ref("animator"),
         "_speedRatio": ref("speedRatio"), "_aimSpeed": 240},
        {"type": "FieldOfViewRotator", "id": "rotator", "_fov": ref("fov"), "_bone": ref("head")},
        {"type": "EnemyDestroyer", "id": "destroyer", "_fieldOfViewRotater": ref("rotator"),
         "_statesManager": ref("states"), "_aiStatesSymbols": ref("symbols"), "_characterFieldOfView": ref(f"{cone}/fov"), "_collider": ref("bodyCollider"), "_navigationAgent": ref("agent"),
         "_triggers": [ref("triggerCollider")]},
        {"type": "AIAttackController", "id": "attack", "_animator": ref("animator"), "_movementController": ref("movement"),
         "_attackRange": ATTACK_RANGE, "_attackAngle": 45, "_enemy": ref("enemy"),
         "_shootPointShotgun": ref("shotgunMuzzle"), "_shootPointPistol": ref("pistolMuzzle"),
         "_attackCooldown": ATTACK_COOLDOWN, "_angles": SHOTGUN_FAN},
        {"type": "HitApplyHandler", "_attackController": ref("attack")},
        {"type": "EnemyTypeSelector", "id": "typeSelector", "_animator": ref("animator"), "_aIAttackController": ref("attack"),
         "_enemyWeaponType": PISTOL,
         "_enemyTypes": {"_keys": [PISTOL, SHOTGUN], "_values": [
             {"AnimationSet": _controller(1.0), "Weapon": ref("pistol"), "Damage": 1},
             {"AnimationSet": _controller(0.7), "Weapon": ref("shotgun"), "Damage": 1}]},
         "_weponMeshPeirs": {"_keys": [PISTOL, SHOTGUN], "_values": [ref("pistol/mesh"), ref("shotgun/mesh")]}},
        *_fight_components(),
        {"type": "PatrolingEnemy", "id": "enemy", "_arrow": ref(pointer), "_animator": ref("animator"),
         "_characterGrabController": ref("grabController"), "_ragdollController": ref("ragdoll"),
         "_enemyBonesController": ref("bones"), "_enemyBoneJump": ref("boneJump"),
         "_weapons": [ref("pistol/bone"), ref("shotgun/bone")], "_trigger": ref("triggerCollider"),
         "_enemyDestroyer": ref("destroyer"), "_hips": ref("hips"), "_collider": ref("bodyCollider"),
         "_aiStatesManager": ref("states"),
         "_dropWeaponForce": 4},
    ]:
        p.add_component(root, component)
    return p


def _grab_tentacles(p):
    """The two small tentacles that wrap a carried guard, one per carry pose: round the
    chest for the first, round the waist for the second. Hidden (scale 0) until a grab."""
    for oid, parent, height, radius in (("grab1Tentacle", "spine", 0.32, 0.62), ("grab2Tentacle", "hips", 0.0, 0.56)):
        p.obj(oid[0].upper() + oid[1:], parent, (0, height, 0), oid=oid, components=[
            {"type": "GrabTentacle", "_defalutShowDuration": 0.25, "_defalutHideDuration": 0.15, "_shownScale": 1}])
        _visual(p, f"{oid} Coil", oid, "Cylinder", (0, 0, 0), (radius, 0.09, radius * 0.75), OCTOPUS_PINK)
        _visual(p, f"{oid} Tip", oid, "Sphere", (radius * 0.45, 0.08, radius * 0.3), (0.12, 0.12, 0.12), OCTOPUS_PINK)


def _fight_components():
    """What the octopus's grab, throw and kills need of a guard: the ragdoll switch, the
    bone listeners, the scripted throw of the hips and the grab controller. Calm and
    attentive guards can be grabbed; alarmed ones only slapped."""
    return [
        {"type": "RagdollController", "id": "ragdoll", "_animator": ref("animator"), "_untouchableLayer": DEAD_BONE_LAYER},
        {"type": "EnemyBonesController", "id": "bones", "_enemy": ref("enemy"), "_hitForce": 7,
         "_deadBoneLayer": DEAD_BONE_LAYER},
        {"type": "EnemyBoneJump", "id": "boneJump", "Body": ref("hips"), "Speed": 11, "Force": 6,
         "CurveMultiplier": 1.2, "Bias": [0, 1.0, 0], "_totalScriptableWay": 1.0,
         "_ragdollController": ref("ragdoll"), "_enemyBones": ref("bones")},
        {"type": "CharacterGrabController", "id": "grabController", "_aiStatesManager": ref("states"),
         "_animator": ref("animator"), "_grab1Tentacle": ref("grab1Tentacle"), "_grab2Tentacle": ref("grab2Tentacle"),
         "_ragdollController": ref("ragdoll"), "_enemyBoneJump": ref("boneJump"), "_enemyBonesController": ref("bones"),
         "_grabAvlibaleStates": {"_keys": [CALM, ATTENTION, ALARM], "_values": [True, True, False]},
         "_durationOfMoveToEndPoint": 0.2},
    ]


# The alert symbols: pictures painted at start-up (AlertSymbolSprite), tinted by their
# material, on quads that face the camera; big and bright enough to read on a phone.
QUESTION, EXCLAMATION = 0, 1  # AlertSymbolShape
SYMBOL_SIZE = 1.0
SYMBOL_HEIGHT = 2.8


def _symbol_blink():
    """The question mark's animation set: still, or one blink on the trigger "Enable"."""
    return {"defaultState": "Rest",
            "states": [{"name": "Rest", "clip": "Alert Rest"}, {"name": "Blink", "clip": "Alert Blink"}],
            "transitions": [{"from": "Any", "to": "Blink", "conditions": [{"parameter": "Enable", "mode": 0}]},
                            {"from": "Blink", "to": "Rest", "hasExitTime": True, "exitTime": 1}]}


def _alert_symbols(p):
    """The symbols above the head, one per alert level: nothing while calm, a yellow
    question mark that blinks now and then when attentive, a red exclamation mark in alarm."""
    p.obj("Alert Symbols", "guard", (0, SYMBOL_HEIGHT, 0), oid="symbols", components=[{"type": "LookAtCamera"}])
    p.obj("Calm Symbol", "symbols", oid="calmSymbol")
    for name, oid, shape, color, blinks in (
            ("Attention Symbol", "attentionSymbol", QUESTION, (1.0, 0.84, 0.12, 1), True),
            ("Alarm Symbol", "alarmSymbol", EXCLAMATION, (1.0, 0.18, 0.12, 1), False)):
        components = []
        if blinks:
            components = [{"type": "Animator", "id": f"{oid}Animator", "_controller": _symbol_blink()},
                          {"type": "QuestionMark", "_animator": ref(f"{oid}Animator"), "_maxStartDelay": 2}]
        p.obj(name, "symbols", oid=oid, active=False, components=components)
        # The blink poses the bone "Body" below its own animator; a symbol without one must
        # not name its picture so, or the guard's animator would take it for the guard's body.
        p.obj("Body" if blinks else "Picture", oid, scale=(SYMBOL_SIZE, SYMBOL_SIZE, SYMBOL_SIZE), oid=f"{oid}Picture", components=[
            {"type": "MeshFilter", "_mesh": "Quad"},
            {"type": "MeshRenderer", "id": f"{oid}Renderer",
             "_materials": [{"shader": "UnlitTransparent", "color": list(color), "name": name}]},
            {"type": "AlertSymbolSprite", "_renderer": ref(f"{oid}Renderer"), "_shape": shape}])


def _ai(p, ai_type, cone):
    """The guard's state machine and its states on the "AI" object, which the machine
    removes when the guard dies. Calm: a post guard and a patrol guard look around when
    their time at the post or on the route is up, then go back (levels set the post,
    SecurityState._securityPoint, and the route, PatrollingState._path). Sighting the
    octopus in any calm state starts the stare; held in sight it becomes the chase, which
    runs and shoots and, once the octopus is lost, runs on to where it was last seen.
    Alarms send the guard walking to check a place. Every escalated state settles into a
    look-around, and from there back to the start state."""
    start = "security" if ai_type == SECURITY else "patrol"
    p.obj("AI", "guard", oid="ai", components=[
        {"type": "AIStatesDisplay", "id": "display", "_idle": ref("calmSymbol"), "_attention": ref("attentionSymbol"),
         "_alarm": ref("alarmSymbol")},
        {"type": "SecurityState", "id": "security", "_appropriateFOVMaterial": CALM,
         "_nextAggressiveState": ref("suspicious"), "_nextCalmState": ref("lookAround"),
         "_aiMovementController": ref("movement"), "_lookAroundCooldown": {"Min": 3, "Max": 6}},
        {"type": "PatrollingState", "id": "patrol", "_appropriateFOVMaterial": CALM,
         "_nextAggressiveState": ref("suspicious"), "_nextCalmState": ref("lookAround"),
         "_movementController": ref("movement"), "_patrolDuration": {"Min": 12, "Max": 20}},
        {"type": "LookingAroundState", "id": "lookAround", "_appropriateFOVMaterial": CALM,
         "_nextAggressiveState": ref("suspicious"), "_nextCalmState": ref(start), "_FOVRotator": ref("rotator"),
         "_rotationSpeedCurve": 4, "_patrollingState": ref("patrol") if ai_type == PATROLING else None},
        {"type": "LookingAtSuspiciousPointState", "id": "suspicious", "_appropriateFOVMaterial": ATTENTION,
         "_nextAggressiveState": ref("chase"), "_nextCalmState": ref("lookAround"), "_rotator": ref("rotator")},
        {"type": "ChasingState", "id": "chase", "_appropriateFOVMaterial": ALARM,
         "_nextAggressiveState": ref("chase"), "_nextCalmState": ref("lastSeen"),
         "_movementController": ref("movement"), "_attackController": ref("attack")},
        {"type": "GoingToPositionState", "id": "lastSeen", "_appropriateFOVMaterial": ALARM,
         "_nextAggressiveState": ref("chase"), "_nextCalmState": ref("lookAround"),
         "_movementController": ref("movement"), "_runMode": True},
        {"type": "GoingToPositionState", "id": "check", "_appropriateFOVMaterial": ATTENTION,
         "_nextAggressiveState": ref("suspicious"), "_nextCalmState": ref("lookAround"),
         "_movementController": ref("movement"), "_runMode": False},
        {"type": "WinState", "id": "win"},
        {"type": "AIStatesManager", "id": "states", "_aIType": ai_type, "SecurityState": ref("security"),
         "PatrolingState": ref("patrol"), "LookAroundState": ref("lookAround"),
         "LookingAtSuspiciousPointState": ref("suspicious"), "ChasingState": ref("chase"),
         "GoingToLastTargetPositionState": ref("lastSeen"), "_goingToCheckState": ref("check"),
         "_fieldOfView": ref(f"{cone}/fov"), "_statesDisplay": ref("display"), "_movementController": ref("movement"),
         "_animator": ref("animator")},
    ])


def build_prefabs():
    """Writes the gun prefabs first: the guards place them."""
    _pistol().write(PISTOL_PREFAB)
    _shotgun().write(SHOTGUN_PREFAB)
    _guard("Security Guard", (0.15, 0.24, 0.50, 1), _cap((0.12, 0.18, 0.40, 1)), SECURITY).write(SECURITY_GUARD_PREFAB)
    _guard("Patrol Guard", (0.27, 0.45, 0.75, 1), _helmet((0.10, 0.11, 0.13, 1)), PATROLING).write(PATROL_GUARD_PREFAB)


def place_roster(level, alarm_radius=6.0):
    """The level's EnemiesManager, with the builder of its guards' vision cones; guards are
    placed below it. Returns its object id."""
    roster = level.obj("Enemies", components=[{"type": "EnemiesManager", "_dieEnemyAlarmDistane": alarm_radius}])["id"]
    add_cone_builder(level, roster)
    return roster


def place_guard(level, roster, prefab, name, position, yaw=0.0, weapon=PISTOL, route=None):
    """A guard standing at floor point `position` (x, z), facing `yaw` degrees (0: +z). A
    security guard gets its post there; a patrol guard walks `route` (see place_route)."""
    overrides = {"": {"EnemyTypeSelector": {"_enemyWeaponType": weapon}}}
    if prefab == SECURITY_GUARD_PREFAB:
        post = level.obj(f"{name} Post", roster, (position[0], 0, position[1]), (0, yaw, 0))["id"]
        overrides["AI"] = {"SecurityState": {"_securityPoint": ref(post)}}
    elif route is not None:
        overrides["AI"] = {"PatrollingState": {"_path": ref(route)}}
    return level.place(prefab, name, (position[0], 0, position[1]), yaw, parent=roster, overrides=overrides)


def place_route(level, roster, name, points):
    """A looped patrol route through floor points (x, z), in order. Returns the id of its
    PatrollingPath, for place_guard."""
    route = level.obj(name, roster)
    path = level.add_component(route, {"type": "PatrollingPath"})
    for i, (x, z) in enumerate(points):
        level.obj(f"{name} Waypoint {i + 1}", route["id"], (x, 0, z), components=[{"type": "PatrollingWaypoint"}])
    return path
