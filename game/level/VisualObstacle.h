#pragma once
// A wall or piece of furniture that fades to a see-through look while it stands between
// the game camera and what it follows, and back once it no longer does. Fading switches
// its materials to the transparent shader at the start; restoring gives them back their
// own shader only at the very end. A new command starts from the current colours, so a
// reversal mid-fade is smooth.
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Types.h"
#include "game/framework/CustomCoroutine.h"

namespace ef {
class Material;
class Renderer;
class Shader;
}  // namespace ef

namespace game {

class VisualObstacle : public ef::Behaviour {
    EF_COMPONENT(VisualObstacle, ef::Behaviour)
public:
    static void Reflect(ef::TypeBuilder<VisualObstacle>& t);

    /// Fades every material to `alpha` at `fadingSpeed` (share of the way per second)
    /// under `transparentShader`.
    void SetColorAlpha(float alpha, float fadingSpeed, const ef::Shader* transparentShader);
    /// Brings every material back to its own colour and shader at `restoringSpeed`.
    void RestoreAlpha(float restoringSpeed);
    /// The alpha of the first material (1 when there is none), for the dump and tests.
    float CurrentAlpha() const;

    void Awake() override;

    std::vector<ef::Ref<ef::Renderer>> _renderers;  ///< what fades; empty: this object's renderer

private:
    ef::Routine MakeTransparentAlpha(float alpha, float speed, const ef::Shader* shader);
    ef::Routine MakeDefaultAlpha(float speed);
    std::vector<ef::Color> CurrentColors() const;
    void Blend(const std::vector<ef::Color>& from, const std::vector<ef::Color>& to, float step);

    std::vector<std::shared_ptr<ef::Material>> _materials;
    std::vector<const ef::Shader*> _defaultShaders;
    std::vector<ef::Color> _defaultColors;
    CustomCoroutine<float, float, const ef::Shader*> _makeTransparentAlpha{this, &VisualObstacle::MakeTransparentAlpha};
    CustomCoroutine<float> _makeDefaultAlpha{this, &VisualObstacle::MakeDefaultAlpha};
};

}  // namespace game
