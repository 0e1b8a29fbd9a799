#pragma once
// Keeps the followed target visible (scene singleton): a few times a second it casts a
// ray from the game camera to the target; every VisualObstacle the ray passes through
// fades, and those it no longer passes through fade back. At most three fade at once.
#include <array>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/physics/RaycastHit.h"
#include "game/level/IVisualObstacleHandler.h"

namespace ef {
class Shader;
}

namespace game {

class VisualObstacle;

class VisualObstacleHandler : public ef::Behaviour, public IVisualObstacleHandler {
    EF_COMPONENT(VisualObstacleHandler, ef::Behaviour)
public:
    static void Reflect(ef::TypeBuilder<VisualObstacleHandler>& t);
    static VisualObstacleHandler* Instance();

    static constexpr int MaxHits = 3;

    void SetTarget(ef::Transform* target) override;
    /// The obstacles faded now, in the order they began to fade.
    std::vector<VisualObstacle*> HittedObstacles() const;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    ef::Ref<ef::Transform> _trackingCamera;  ///< the ray's origin
    ef::Ref<ef::Transform> _trackingTarget;  ///< the ray's end
    const ef::Shader* _transparentShader = nullptr;  ///< null: the engine's "Transparent"
    int _obstacleLayer = 0;
    float _checkFrequency = 0.2f;  ///< seconds between two ray tests
    float _transparency = 0.3f;    ///< alpha of a faded obstacle
    float _fadingSpeed = 5;        ///< share of a fade per second, both ways

private:
    void Check();
    void RestoreMissed();
    void FadeHit();
    const ef::Shader* TransparentShader() const;

    std::vector<ef::Ref<VisualObstacle>> _hittedObstacles;
    std::array<ef::RaycastHit, MaxHits> _hits{};
    float _timer = 0;
};

}  // namespace game
