/*
 * Examines a loaded level and appends a finding for each rule it breaks, changing nothing in the
 * scene. Run takes the checks in a fixed order, which is also the order of the findings. Most
 * objects come from the survey taken beforehand; those it does not hold, such as cameras and
 * waypoints, are searched for in the engine here. The helpers above Run answer the geometric
 * questions: whether a safe zone is near, whether a wall touches an object, whether a volume
 * covers a point.
 */
#include "game/level/LevelContentsCheck.h"

#include <map>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "game/ai/IVideocameraSecurityHandler.h"
#include "game/ai/PatrolingEnemy.h"
#include "game/ai/PatrollingPath.h"
#include "game/ai/PatrollingWaypoint.h"
#include "game/ai/SecurityPointsGroup.h"
#include "game/framework/Layers.h"
#include "game/level/ArrowActivator.h"
#include "game/level/CameraArea.h"
#include "game/level/CollectableTentacle.h"
#include "game/level/Door.h"
#include "game/level/DoorButton.h"
#include "game/level/GrabbedObject.h"
#include "game/level/LevelSurvey.h"
#include "game/level/OctopusPrison.h"
#include "game/level/PickableItemsPack.h"
#include "game/octopus/Movment.h"
#include "game/vision/VideocameraSecurityHandler.h"

namespace game {

namespace {

constexpr int SafeZoneLayer = Layers::SafeZone;
constexpr int SurveyObstacleLayer = Layers::Obstacle;
const char* const HeadTriggerName = "Up Down Move Trigger";

// Keeps order and duplicates. Each pointer is dereferenced unchecked, so the list must hold no
// nulls.
template <class T>
std::vector<const ef::GameObject*> ObjectsOf(const std::vector<T*>& components) {
    std::vector<const ef::GameObject*> out;
    for (const T* c : components) out.push_back(c->GetGameObject());
    return out;
}

bool HasSafeZone(const ef::Engine& engine, ef::Vector3 base) {
    for (ef::Collider* c : engine.FindObjectsOfType<ef::Collider>()) {
        if (c->GetGameObject()->GetLayer() != SafeZoneLayer || !c->IsTrigger()) continue;
        // Height is dropped before measuring. With the base at the origin, a closest point of (1,
        // 3, 1) is about 1.41 m away and passes the 1.5 m limit; (1.2, 0, 1.2) is about 1.70 m
        // away and does not.
        const ef::Vector3 closest = c->ClosestPoint(base);
        if (glm::distance(ef::Vector2(closest.x, closest.z), ef::Vector2(base.x, base.z)) <=
            LevelContentsCheck::SafeZoneReach)
            return true;
    }
    return false;
}

// Climbs the parents from the object itself, so an object counts as within itself. WallAt uses
// this to skip colliders on the object or its children, which would otherwise report it as
// standing in its own wall.
bool Within(const ef::GameObject* object, const ef::GameObject* root) {
    for (const ef::Transform* t = object->GetTransform(); t; t = t->GetParent())
        if (t == root->GetTransform()) return true;
    return false;
}

/// A wall collider (layer 6, solid, not the object's own) at the object's foot.
const ef::Collider* WallAt(const ef::GameObject* object) {
    ef::Vector3 p = object->GetTransform()->GetPosition();
    // The object's own height is replaced by a fixed world height: with a radius of 0.2 around
    // 0.5, the sphere spans 0.3 to 0.7 m wherever the object's pivot sits.
    p.y = LevelContentsCheck::WallProbeHeight;
    for (ef::Collider* c : ef::Physics::OverlapSphere(p, LevelContentsCheck::WallProbeRadius, 1 << SurveyObstacleLayer,
                                                      ef::QueryTriggerInteraction::Ignore))
        if (!Within(c->GetGameObject(), object)) return c;
    return nullptr;
}

/// Whether a trigger of the room pointer's own object holds `point` (horizontally).
bool Covers(const ArrowActivator& pointer, ef::Vector3 point) {
    // Compares with the bounding box, edges included, so a turned volume can also claim points
    // just outside its shape. For x from -2 to 2 and z from 0 to 4, the point (2, 9, 1) is
    // covered, since height is not looked at.
    for (const ef::Collider* c : pointer.GetGameObject()->GetComponents<ef::Collider>()) {
        const ef::Bounds b = c->GetBounds();
        if (point.x >= b.Min().x && point.x <= b.Max().x && point.z >= b.Min().z && point.z <= b.Max().z) return true;
    }
    return false;
}

}  // namespace

void LevelContentsCheck::Run(const ef::Engine& engine, const LevelSurvey& survey, std::vector<LevelFinding>& findings) {
    CheckEssentials(engine, survey, findings);
    CheckRoomPointers(survey, findings);
    CheckCameras(engine, findings);
    CheckNames(engine, survey, findings);
    CheckWalls(engine, survey, findings);
}

void LevelContentsCheck::CheckEssentials(const ef::Engine& engine, const LevelSurvey& s,
                                         std::vector<LevelFinding>& findings) {
    if (s.prisons.empty()) findings.push_back({"", "OctopusPrison", "the level has no prison: it cannot be won"});
    if (s.prisons.size() > 1)
        findings.push_back({"", "OctopusPrison", "the level holds " + std::to_string(s.prisons.size()) +
                                                     " prisons; the game knows only one"});
    if (s.guards.empty()) findings.push_back({"", "PatrolingEnemy", "the level has no guards"});
    if (!s.hasOctopus) {
        findings.push_back({"", "Player", "the level has no octopus (Player and Movment)"});
        // The survey leaves the base at zero when it finds no Player, so measuring a safe zone
        // from it could mislead.
        return;
    }
    if (!HasSafeZone(engine, s.base))
        findings.push_back({"", "", "no start safe zone (a trigger on layer 23) at the octopus's base: "
                                    "guards see it before it has moved"});
}

void LevelContentsCheck::CheckRoomPointers(const LevelSurvey& s, std::vector<LevelFinding>& findings) {
    for (const ArrowActivator* pointer : s.roomPointers) {
        bool anyGuard = false;
        // An entry counts only if it converts to true, so a list of three unset slots is treated
        // like an empty one.
        for (const auto& enemy : pointer->_enemies) anyGuard |= static_cast<bool>(enemy);
        // A tutorial room may exist for its hints alone.
        if (!anyGuard && !pointer->_doorButton && !pointer->_isTutorialRoom)
            findings.push_back({pointer->GetGameObject()->GetName(), "ArrowActivator._enemies",
                                "the room pointer has no guard and no door button to point at"});
        // The head's start is known only when a Movment was found, which hasOctopus guarantees.
        // Pointers with just a door button are not tested, as the message concerns guards.
        if (anyGuard && s.hasOctopus && Covers(*pointer, s.headStart))
            findings.push_back({pointer->GetGameObject()->GetName(), "",
                                "the room pointer's volume holds the octopus's start: it fires at once, while the "
                                "roster still holds its guards, and their pointers cannot start"});
    }
}

void LevelContentsCheck::CheckCameras(const ef::Engine& engine, std::vector<LevelFinding>& findings) {
    // Looked up once for the whole level: a single group anywhere satisfies every camera, and with
    // none each camera gets its own finding.
    const bool anyGroup = !engine.FindObjectsOfType<SecurityPointsGroup>(true).empty();
    for (const VideocameraSecurityHandler* camera : engine.FindObjectsOfType<VideocameraSecurityHandler>(true)) {
        bool anyGuard = false;
        for (const auto& enemy : camera->_enemies) anyGuard |= static_cast<bool>(enemy);
        const std::string& name = camera->GetGameObject()->GetName();
        // The two tests are independent, so one camera can yield both findings.
        if (!anyGuard)
            findings.push_back({name, "VideocameraSecurityHandler._enemies", "the camera has no guard to send"});
        if (!anyGroup)
            findings.push_back({name, "SecurityPointsGroup",
                                "the level has no group of posts for the camera to send guards to once it has "
                                "lost the octopus"});
    }
}

void LevelContentsCheck::CheckNames(const ef::Engine& engine, const LevelSurvey& s, std::vector<LevelFinding>& findings) {
    std::vector<const ef::GameObject*> cameras;
    // Searches all components and keeps those that implement the interface, so a camera of another
    // class than VideocameraSecurityHandler is covered too.
    for (ef::Component* c : engine.FindObjectsOfType<ef::Component>(true))
        if (dynamic_cast<IVideocameraSecurityHandler*>(c)) cameras.push_back(c->GetGameObject());
    std::vector<const ef::GameObject*> guards;
    for (const LevelSurvey::Guard& g : s.guards) guards.push_back(g.enemy->GetGameObject());
    // Names are compared only within a kind: a door and a guard may share one, two doors may not.
    const std::pair<const char*, std::vector<const ef::GameObject*>> groups[] = {
        {"guards", guards},
        {"doors", ObjectsOf(s.doors)},
        {"door buttons", ObjectsOf(s.buttons)},
        {"patrol routes", ObjectsOf(engine.FindObjectsOfType<PatrollingPath>(true))},
        {"camera areas", ObjectsOf(engine.FindObjectsOfType<CameraArea>(true))},
        {"security cameras", cameras},
    };
    for (const auto& [kind, objects] : groups) {
        // A fresh map for each kind, so counts do not carry over. A name borne by three doors
        // gives one finding that says 3, and findings within a kind come out sorted by name.
        std::map<std::string, int> count;
        for (const ef::GameObject* o : objects) ++count[o->GetName()];
        for (const auto& [name, n] : count)
            if (n > 1)
                findings.push_back({name, "", std::to_string(n) + " " + kind +
                                                  " share this name; the logs and the state dump tell them apart by it"});
    }
    int heads = 0;
    engine.ForEachObject([&](const ef::GameObject* o) { heads += o->GetName() == HeadTriggerName; });
    // Both none and several are wrong. Without an octopus the test is skipped, since
    // CheckEssentials has already reported that it is missing.
    if (s.hasOctopus && heads != 1)
        findings.push_back({HeadTriggerName, "", std::to_string(heads) +
                                                     " objects bear the name the prison's blocker knows the head by; "
                                                     "exactly one (the head's trigger) must"});
}

void LevelContentsCheck::CheckWalls(const ef::Engine& engine, const LevelSurvey& s, std::vector<LevelFinding>& findings) {
    std::vector<const ef::GameObject*> placed;
    // Generic, so that one lambda takes vectors of different component types.
    auto add = [&](const auto& list) {
        for (const ef::GameObject* o : ObjectsOf(list)) placed.push_back(o);
    };
    for (const LevelSurvey::Guard& g : s.guards) {
        placed.push_back(g.enemy->GetGameObject());
        // Null for a guard that patrols or whose post is unset. The waypoints of patrol routes
        // come in through the search below.
        if (g.post) placed.push_back(g.post->GetGameObject());
    }
    add(engine.FindObjectsOfType<PatrollingWaypoint>(true));
    add(engine.FindObjectsOfType<GrabbedObject>(true));
    add(engine.FindObjectsOfType<PickableItemsPack>(true));
    add(engine.FindObjectsOfType<Movment>(true));
    add(s.pieces);
    add(s.buttons);
    add(s.prisons);
    // WallAt returns the first wall it meets, so an entry touching two walls in a corner still
    // gives one finding.
    for (const ef::GameObject* o : placed)
        if (const ef::Collider* wall = WallAt(o))
            findings.push_back({o->GetName(), "", "stands inside '" + wall->GetGameObject()->GetName() + "'"});
}

}  // namespace game
