/*
 * Update paces the work and passes to Check, which fills the shared _hits buffer with one ray
 * cast. RestoreMissed and FadeHit then compare that buffer with _hittedObstacles, the list of
 * obstacles already told to fade. The list turns repeated ray results into single commands: an
 * obstacle is told to fade as it enters the list and to restore as it leaves.
 */
#include "game/level/VisualObstacleHandler.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Ray.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/RenderFieldCodecs.h"
#include "engine/render/Shader.h"
#include "game/level/VisualObstacle.h"

namespace game {

EF_REGISTER_COMPONENT(VisualObstacleHandler)

namespace {

VisualObstacleHandler* g_visualObstacleHandler = nullptr;

}  // namespace

void VisualObstacleHandler::Reflect(ef::TypeBuilder<VisualObstacleHandler>& t) {
    t.Field("_trackingCamera", &VisualObstacleHandler::_trackingCamera)
        .Field("_trackingTarget", &VisualObstacleHandler::_trackingTarget)
        .Field("_transparentShader", &VisualObstacleHandler::_transparentShader)
        .Field("_obstacleLayer", &VisualObstacleHandler::_obstacleLayer)
        .Field("_checkFrequency", &VisualObstacleHandler::_checkFrequency)
        .Field("_transparency", &VisualObstacleHandler::_transparency)
        .Field("_fadingSpeed", &VisualObstacleHandler::_fadingSpeed);
}

VisualObstacleHandler* VisualObstacleHandler::Instance() { return g_visualObstacleHandler; }

void VisualObstacleHandler::Awake() {
    g_visualObstacleHandler = this;
    _hittedObstacles.reserve(MaxHits);
}

void VisualObstacleHandler::OnDestroy() {
    // A newer instance may have taken the pointer in its Awake, so an older one being destroyed
    // must not clear it.
    if (g_visualObstacleHandler == this) g_visualObstacleHandler = nullptr;
}

void VisualObstacleHandler::SetTarget(ef::Transform* target) { _trackingTarget = ef::Ref<ef::Transform>(target); }

std::vector<VisualObstacle*> VisualObstacleHandler::HittedObstacles() const {
    std::vector<VisualObstacle*> out;
    // A listed obstacle can be destroyed while faded, so dead references are left out.
    for (const auto& ref : _hittedObstacles)
        if (ref) out.push_back(ref.Get());
    return out;
}

const ef::Shader* VisualObstacleHandler::TransparentShader() const {
    return _transparentShader ? _transparentShader : &ef::Shader::Transparent();
}

void VisualObstacleHandler::Update() {
    if (!_trackingTarget || !_trackingCamera) return;
    // The frame that runs the check adds no time. With 0.2 and frames of 0.1 s, two updates bring
    // the timer to 0.2 and the third one checks.
    if (_timer < _checkFrequency) {
        _timer += ef::Time::DeltaTime();
        return;
    }
    _timer = 0;
    Check();
}

void VisualObstacleHandler::Check() {
    // RestoreMissed and FadeHit scan the whole array without knowing the hit count, so a collider
    // left from the previous cast would count as still hit.
    _hits.fill({});
    const ef::Vector3 from = _trackingCamera->GetPosition();
    const ef::Vector3 to = _trackingTarget->GetPosition();
    const float distance = glm::distance(from, to);
    // With camera and target at one point there is no direction to divide out; the fades stay as
    // they are until a later check.
    if (distance < 1e-4f) return;
    const int n = ef::Physics::RaycastNonAlloc(ef::Ray(from, (to - from) / distance), _hits.data(), MaxHits, distance,
                                               _obstacleLayer, ef::QueryTriggerInteraction::Ignore);
    if (n == 0) {
        for (const auto& obstacle : _hittedObstacles)
            if (obstacle) obstacle->RestoreAlpha(_fadingSpeed);
        _hittedObstacles.clear();
        return;
    }
    RestoreMissed();
    FadeHit();
}

// Obstacles faded before that the ray no longer passes through.
void VisualObstacleHandler::RestoreMissed() {
    // The loop runs over a copy because erasing from _hittedObstacles would invalidate its own
    // iterators.
    const auto copy = _hittedObstacles;
    for (const auto& ref : copy) {
        VisualObstacle* obstacle = ref.Get();
        if (!obstacle) continue;
        // The match is by transform, so the collider must sit on the obstacle's own object, just
        // as FadeHit looks for the component there.
        const bool stillHit = std::any_of(_hits.begin(), _hits.end(), [&](const ef::RaycastHit& hit) {
            return hit.collider && hit.collider->GetTransform() == obstacle->GetTransform();
        });
        if (stillHit) continue;
        std::erase(_hittedObstacles, ref);
        obstacle->RestoreAlpha(_fadingSpeed);
    }
}

void VisualObstacleHandler::FadeHit() {
    for (const ef::RaycastHit& hit : _hits) {
        if (!hit.collider) continue;
        VisualObstacle* obstacle = hit.collider->GetComponent<VisualObstacle>();
        if (!obstacle) continue;
        // A second SetColorAlpha would start the fade afresh. This also covers one object hit
        // through two colliders: the second hit finds it listed.
        const bool listed = std::any_of(_hittedObstacles.begin(), _hittedObstacles.end(),
                                        [&](const ef::Ref<VisualObstacle>& r) { return r.Get() == obstacle; });
        if (listed) continue;
        obstacle->SetColorAlpha(_transparency, _fadingSpeed, TransparentShader());
        _hittedObstacles.emplace_back(obstacle);
    }
}

}  // namespace game
