#pragma once
// Reports when its object's renderer comes into or goes out of the camera's view, until
// the level finishes. Starts by reporting itself invisible.
#include "engine/core/Behaviour.h"
#include "game/framework/Handlers.h"

namespace game {

class CameraVisibleNotifier : public ef::Behaviour {
    EF_COMPONENT(CameraVisibleNotifier, ef::Behaviour)
public:
    static void Reflect(ef::TypeBuilder<CameraVisibleNotifier>&) {}

    BoolHandler::Access& VisibleChanged() { return _visibleChanged; }
    bool IsVisible() const { return _isVisible; }

    void Start() override;
    void OnDestroy() override;
    void OnBecameVisible() override;
    void OnBecameInvisible() override;

private:
    void OnLevelFinish();
    void Report(bool visible);

    BoolHandler _visibleChanged;
    bool _isVisible = false;
    bool _isFinish = false;
    bool _subscribed = false;
};

}  // namespace game
