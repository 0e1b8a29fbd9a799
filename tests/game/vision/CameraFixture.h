/*
 * Builds camera scenes object by object and holds them asleep until all the parts are wired. SetUp
 * opens a wake batch and makes the octopus; the test then adds cameras, guards, groups and walls,
 * and Wake closes the batch and starts the state machines. After that a test moves the octopus
 * with PlaceOctopus and lets time pass with Run. The Make helpers return structs of raw pointers
 * into the engine's objects; the fixture owns the structs, not what they point to.
 */
#pragma once
// A security camera built in code the way its prefab holds it (head on a mount, cone on
// the floor below it with its trigger volume, the four-state chain on the root), an
// octopus with its player info and the collector at its head, and guards whose state
// machines record where the camera sends them. Frames are one physics step long, so a
// frame is a step of the head's tracking.
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "engine/math/MathUtil.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "game/ai/AIState.h"
#include "game/ai/AIStatesManager.h"
#include "game/ai/PatrolingEnemy.h"
#include "game/ai/SecurityPointsGroup.h"
#include "game/game_controller/GameControllerFixture.h"
#include "game/game_controller/IFieldOfView.h"
#include "game/octopus/Player.h"
#include "game/octopus/PlayerInfo.h"
#include "game/vision/TargetCollisionDetecter.h"
#include "game/vision/VideocameraFieldOfView.h"
#include "game/vision/VideocameraObservationState.h"
#include "game/vision/VideocameraRotator.h"
#include "game/vision/VideocameraSecurityHandler.h"
#include "game/vision/VideocameraTrackingState.h"

namespace cameratest {

// These are layer indices, not masks: a mask needs a shift, as in 1 << ObstacleLayer. The cone's
// obstacle mask holds this layer alone, so the collector and the trigger volumes don't count as
// obstacles to it.
constexpr int ObstacleLayer = 6;
constexpr int CollectorLayer = 30;
constexpr int VolumeLayer = 24;
constexpr float Step = 0.02f;  ///< one frame, one physics step
// Used twice with opposite signs: it lifts the head above the root and brings the cone back down
// to the floor.
constexpr float HeadHeight = 1.5f;

/// A guard's state that stays current and records every entry.
struct RecordingState : game::AIState {
    AIState* GetNextState(bool) override { return this; }
    void EnterState(const game::TargetPositionInfo& info) override { entries.push_back(info); }
    void ExitState() override {}
    void ProcessingTick(bool) override {}
    std::vector<game::TargetPositionInfo> entries;
};

/// A guard's field of view that sees what the test says.
struct SightProbe : ef::Behaviour, game::IFieldOfView {
    bool TargetIsDetected() const override { return sees; }
    // Cancelling clears the flag for good, so a test that wants the guard to see again must set
    // sees once more.
    void CancelTargetDetection() override { sees = false; }
    void SetFOVColor(game::FOVMaterial) override {}
    ef::Vector3 LastPlayerPosition() const override { return {}; }
    ef::Vector3 LastPlayerDirection() const override { return {0, 0, 1}; }
    bool sees = false;
};

// Handles to one guard's parts, filled by MakeGuard. Only the state that receives alarms is
// exposed, as check; the state he starts from has no handle here.
struct Guard {
    game::PatrolingEnemy* enemy = nullptr;
    game::AIStatesManager* machine = nullptr;
    RecordingState* check = nullptr;
    SightProbe* sight = nullptr;
};

// Handles to one camera's parts, filled by MakeCamera. The four states are two pairs of the same
// type: sweep and calming observe, track and alarm follow the target. What sets the two of a pair
// apart is the cone material and the links given in MakeStates.
struct Camera {
    ef::GameObject* root = nullptr;
    ef::Transform* head = nullptr;
    ef::Transform* cone = nullptr;
    ef::MeshRenderer* coneRenderer = nullptr;
    ef::MeshRenderer* rayRenderer = nullptr;
    game::VideocameraRotator* rotator = nullptr;
    game::VideocameraFieldOfView* fov = nullptr;
    game::VideocameraSecurityHandler* security = nullptr;
    game::AIStatesManager* machine = nullptr;
    game::VideocameraObservationState* sweep = nullptr;
    game::VideocameraTrackingState* track = nullptr;
    game::VideocameraTrackingState* alarm = nullptr;
    game::VideocameraObservationState* calming = nullptr;

    /// Signed local yaw of the head, degrees.
    float Yaw() const { return ef::Math::DeltaAngle(0, head->GetLocalEulerAngles().y); }
};

/// The trigger volume over a cone: a wedge `range` long, `angle` wide, 1.3 m tall.
inline void Wedge(ef::MeshCollider& collider, float range, float angle, int steps = 8) {
    // Vertices 0 and 1 are the tip, bottom and top. Each step of the arc then adds a bottom and
    // top pair, so pair i is at 2 + 2i and 3 + 2i; eight steps make nine pairs and twenty
    // vertices.
    std::vector<ef::Vector3> vertices{{0, 0, 0}, {0, 1.3f, 0}};
    std::vector<int> triangles;
    for (int i = 0; i <= steps; ++i) {
        // The wedge is centred on +z: 50 degrees in eight steps runs from -25 to 25, 6.25 degrees
        // apart. The rim between two pairs is straight, so at range 6 its middle is about 5.99 m
        // from the tip. The step count must not be zero.
        const float a = (-angle / 2 + angle * i / steps) * ef::Math::Deg2Rad;
        vertices.push_back({std::sin(a) * range, 0, std::cos(a) * range});
        vertices.push_back({std::sin(a) * range, 1.3f, std::cos(a) * range});
    }
    for (int i = 0; i < steps; ++i) {
        const int lo = 2 + 2 * i, hi = 4 + 2 * i;
        // Four triangles a step: one of the floor and one of the top, both from the tip, and two
        // for the outer wall.
        triangles.insert(triangles.end(), {0, hi, lo, 1, lo + 1, hi + 1, lo, hi, hi + 1, lo, hi + 1, lo + 1});
    }
    collider.SetMesh(std::move(vertices), std::move(triangles));
    collider.SetConvex(true);
    collider.SetIsTrigger(true);
}

// Tests must finish making cameras and guards before they call Wake, because Wake goes through the
// lists as they stand at that moment.
class CameraTest : public gctest::GameControllerTest {
protected:
    void SetUp() override {
        GameControllerTest::SetUp();
        ef::Time::SetFixedDeltaTime(Step);
        // Opened before the first object is made, so the octopus waits in the batch as well. This
        // lets the helpers set fields after AddComponent and still be ahead of the waking.
        engine->BeginWakeBatch();
        MakeOctopus();
    }

    /// Everything made so far wakes; the cones start and the guards' machines switch on,
    /// the cameras' too unless a test turns the heads itself.
    void Wake(bool activateCameras = true) {
        // The order matters: objects wake first, then the cones start, then the machines go on.
        // Guards are activated before cameras, so they are already running when a camera can first
        // send them somewhere.
        engine->EndWakeBatch(engine->RootObjects());
        for (Camera* c : _cameras) c->fov->LateStart();
        for (Guard* g : _guards) g->machine->Activate();
        if (activateCameras)
            for (Camera* c : _cameras) c->machine->Activate();
    }

    // Rounded, not cut off: one second is 50 frames, and a float quotient just under 50 would
    // otherwise lose a frame.
    void Run(float seconds) { Frames(static_cast<int>(std::lround(seconds / Step)), Step); }

    /// The octopus's head (tracked node, sight target and collector) at floor point `p`.
    void PlaceOctopus(ef::Vector3 p) { octopusHead->SetPosition({p.x, 0.3f, p.z}); }

    /// A camera at `position` looking along `yaw`, its cone `range` long and `angle` wide.
    Camera& MakeCamera(ef::Vector3 position, float yaw, float range = 6, float angle = 50) {
        // The struct lives on the heap, so the returned reference stays valid when later cameras
        // make the store grow.
        auto& c = *_cameraStore.emplace_back(std::make_unique<Camera>());
        _cameras.push_back(&c);
        c.root = ef::GameObject::Create("Camera");
        c.root->GetTransform()->SetPosition(position);
        c.root->GetTransform()->SetEulerAngles({0, yaw, 0});
        auto* head = ef::GameObject::Create("Head", c.root->GetTransform());
        c.head = head->GetTransform();
        c.head->SetLocalPosition({0, HeadHeight, 0});
        auto* ray = ef::GameObject::Create("View Ray", c.head);
        c.rayRenderer = ray->AddComponent<ef::MeshRenderer>();
        auto* cone = ef::GameObject::Create("Cone", c.head);
        c.cone = cone->GetTransform();
        // Relative to the head at 1.5 m this is -1.46, which puts the cone 0.04 m above the
        // camera's root.
        c.cone->SetLocalPosition({0, 0.04f - HeadHeight, 0});
        auto* filter = cone->AddComponent<ef::MeshFilter>();
        c.coneRenderer = cone->AddComponent<ef::MeshRenderer>();
        c.fov = cone->AddComponent<game::VideocameraFieldOfView>();
        c.fov->_renderer = ef::Ref<ef::Renderer>(c.coneRenderer);
        c.fov->_meshFilter = ef::Ref<ef::MeshFilter>(filter);
        c.fov->_viewRayRenderer = ef::Ref<ef::Renderer>(c.rayRenderer);
        c.fov->_obstacleMask = 1 << ObstacleLayer;
        c.fov->_rangeOfView = range;
        c.fov->_angleOfView = angle;
        c.fov->_calmFOVMaterial = Material("Cone Calm");
        c.fov->_attentionFOVMaterial = Material("Cone Attention");
        c.fov->_alarmFOVMaterial = Material("Cone Alarm");
        c.fov->_videocameraCalmMaterial = Material("Ray Calm");
        c.fov->_videocameraAttentionMaterial = Material("Ray Attention");
        c.fov->_videocameraAlarmMaterial = Material("Ray Alarm");
        // A child of the cone, so the volume turns with the head. It gets the same range and angle
        // as the field of view, and its detecter is tied to that field of view below.
        auto* volume = ef::GameObject::Create("Volume", c.cone);
        volume->SetLayer(VolumeLayer);
        Wedge(*volume->AddComponent<ef::MeshCollider>(), range, angle);
        volume->AddComponent<game::TargetCollisionDetecter>()->_fov = c.fov;

        c.rotator = c.root->AddComponent<game::VideocameraRotator>();
        // The rotator sits on the root but turns the head, so the root keeps the yaw given here
        // and Yaw() measures the head against it.
        c.rotator->_videocamera = c.head;
        c.security = c.root->AddComponent<game::VideocameraSecurityHandler>();
        c.security->_videocameraFieldOfView = c.fov;
        // Comes last because the states and the machine take the rotator, the security handler and
        // the field of view from the struct.
        MakeStates(c);
        return c;
    }

    /// A guard at `position` whose alarms land in a recording state.
    Guard& MakeGuard(const std::string& name, ef::Vector3 position) {
        auto& g = *_guardStore.emplace_back(std::make_unique<Guard>());
        _guards.push_back(&g);
        auto* root = ef::GameObject::Create(name);
        root->GetTransform()->SetPosition(position);
        g.enemy = root->AddComponent<game::PatrolingEnemy>();
        auto* ai = ef::GameObject::Create("AI", root->GetTransform());
        g.sight = ai->AddComponent<SightProbe>();
        // Two recording states: this one is the guard's post, the next takes the alarms. Entries
        // in check therefore never mix with his entering the post.
        auto* post = ai->AddComponent<RecordingState>();
        g.check = ai->AddComponent<RecordingState>();
        g.machine = ai->AddComponent<game::AIStatesManager>();
        g.machine->_aIType = game::AIType::Security;
        g.machine->SecurityState = post;
        g.machine->_goingToCheckState = g.check;
        g.machine->_fieldOfView = g.sight;
        g.enemy->_aiStatesManager = g.machine;
        return g;
    }

    /// A group of guard posts at the given floor points.
    game::SecurityPointsGroup* MakeGroup(const std::string& name, std::initializer_list<ef::Vector3> points) {
        auto* go = ef::GameObject::Create(name);
        auto* group = go->AddComponent<game::SecurityPointsGroup>();
        for (const ef::Vector3& p : points) {
            auto* post = ef::GameObject::Create(name + " Post", go->GetTransform());
            // World position, so the points given are floor points of the scene and not offsets
            // from the group.
            post->GetTransform()->SetPosition(p);
            group->_points.emplace_back(post->GetTransform());
        }
        return group;
    }

    // The position is the box's centre: a wall 2 m tall that stands on the floor needs y = 1.
    ef::GameObject* Wall(const ef::Vector3& center, const ef::Vector3& size) {
        auto* go = ef::GameObject::Create("Wall");
        go->SetLayer(ObstacleLayer);
        go->GetTransform()->SetPosition(center);
        go->AddComponent<ef::BoxCollider>()->SetSize(size);
        return go;
    }

    // Each call makes a new material with the same shader and colour, so the cone's levels differ
    // by object and name, not by look.
    static std::shared_ptr<ef::Material> Material(const std::string& name) {
        return ef::Material::Create(ef::Shader::UnlitTransparent(), {0.4f, 0.7f, 1.0f, 0.4f}, name);
    }

    ef::Transform* octopusHead = nullptr;
    game::PlayerInfo* playerInfo = nullptr;

private:
    void MakeOctopus() {
        auto* octopus = ef::GameObject::Create("Octopus");
        octopus->GetTransform()->SetPosition({0, 0, -30});
        auto* head = ef::GameObject::Create("Head", octopus->GetTransform());
        octopusHead = head->GetTransform();
        auto* collector = ef::GameObject::Create("Collector", octopusHead);
        collector->SetLayer(CollectorLayer);
        auto* sphere = collector->AddComponent<ef::SphereCollider>();
        // With the head at 0.3 m the sphere reaches from -0.05 to 0.65 m, which overlaps the
        // height of a volume whose camera root is at floor level, 0.04 to 1.34 m.
        sphere->SetRadius(0.35f);
        sphere->SetIsTrigger(true);
        playerInfo = octopus->AddComponent<game::PlayerInfo>();
        playerInfo->_playerTransform = octopusHead;
        playerInfo->_detectionRaycastPoint = octopusHead;
        octopus->AddComponent<game::Player>()->_playerInfo = playerInfo;
        // Starts 30 m away, outside the default 6 m range of a camera near the origin, until a
        // test brings it closer.
        PlaceOctopus({0, 0, -30});
    }

    static void MakeStates(Camera& c) {
        using game::FOVMaterial;
        // Rising, the chain goes sweep, track, alarm; falling, it goes from track or alarm to
        // calming and then sweep. Calming can rise again to track. Sweep has no calmer state and
        // alarm no more aggressive one, so those links stay unset.
        c.sweep = c.root->AddComponent<game::VideocameraObservationState>();
        c.track = c.root->AddComponent<game::VideocameraTrackingState>();
        c.alarm = c.root->AddComponent<game::VideocameraTrackingState>();
        c.calming = c.root->AddComponent<game::VideocameraObservationState>();
        c.sweep->_appropriateFOVMaterial = FOVMaterial::Calm;
        c.sweep->_nextAggressiveState = c.track;
        c.track->_appropriateFOVMaterial = FOVMaterial::Attention;
        c.track->_nextAggressiveState = c.alarm;
        c.track->_nextCalmState = c.calming;
        c.alarm->_appropriateFOVMaterial = FOVMaterial::Alarm;
        c.alarm->_nextCalmState = c.calming;
        // Of the four states, just the alarm sends guards, so it alone needs the handler; tracking
        // at the attention level calls nobody.
        c.alarm->_sendSecurityWhenSee = true;
        c.alarm->_securityHandler = c.security;
        c.calming->_appropriateFOVMaterial = FOVMaterial::Attention;
        c.calming->_nextAggressiveState = c.track;
        c.calming->_nextCalmState = c.sweep;
        // All four states share one rotator, since they steer the same head in turn.
        for (game::VideocameraObservationState* s : {c.sweep, c.calming}) s->_rotator = c.rotator;
        for (game::VideocameraTrackingState* s : {c.track, c.alarm}) s->_rotator = c.rotator;
        c.machine = c.root->AddComponent<game::AIStatesManager>();
        c.machine->_aIType = game::AIType::Camera;
        c.machine->_startState = c.sweep;
        c.machine->_fieldOfView = c.fov;
    }

    // The stores own the structs; the two plain lists below point into them and give Wake its
    // order, which is the order of creation.
    std::vector<std::unique_ptr<Camera>> _cameraStore;
    std::vector<std::unique_ptr<Guard>> _guardStore;
    std::vector<Camera*> _cameras;
    std::vector<Guard*> _guards;
};

}  // namespace cameratest
