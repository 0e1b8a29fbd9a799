#pragma once
// Works out how screen pixels relate to the camera's view, so that drag offsets can be
// expressed in view units: it recognises the screen's proportion (such as 4:7) and
// sizes an orthographic view of the main camera's half-height to it.
#include "engine/core/Behaviour.h"

namespace ef {
class Canvas;
}

namespace game {

class AdaptiveScreen : public ef::Behaviour {
    EF_COMPONENT(AdaptiveScreen, ef::Behaviour)
public:
    static void Reflect(ef::TypeBuilder<AdaptiveScreen>& t);
    static AdaptiveScreen* Instance();

    void UpdateScreen();
    /// View units (w, h) of the screen's recognised proportion; (W, H) in pixels when
    /// the proportion is not recognised, so both factors are 1.
    static ef::Vector2 ProportionalViewSize(int screenWidth, int screenHeight, float halfHeight, bool logFirstTime);

    float XNormilize = 1;
    float YNormilize = 1;
    ef::Vector3 Normailize{1, 1, 0};
    ef::Canvas* GetCanvas() const;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    ef::Ref<ef::Component> _canvas;
};

}  // namespace game
