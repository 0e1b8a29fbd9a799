#pragma once
// The look of the octopus in the prison: it wears the chosen skin's small-octopus
// materials, and a sad face until the level finishes, then a happy one.
#include "engine/core/Ref.h"
#include "game/framework/CustomBehaviour.h"

namespace ef {
class GameObject;
class Renderer;
}  // namespace ef

namespace game {

struct SkinData;

class SmallOctopusSkinController : public CustomBehaviour {
    EF_COMPONENT(SmallOctopusSkinController, CustomBehaviour)
public:
    static void Reflect(ef::TypeBuilder<SmallOctopusSkinController>& t);

    void SetSadSmile();
    void SetHappySmile();
    /// Dresses the body in `skinData`'s small-octopus materials.
    void OnSkinChanged(const SkinData& skinData);

    void EarlyStart() override;
    void Start() override;
    void OnDestroy() override;

    ef::Ref<ef::Renderer> _renderer;  ///< the body
    ef::Ref<ef::GameObject> _sadSmile;
    ef::Ref<ef::GameObject> _happySmile;

private:
    void OnLevelFinish();
    void SetSmile(bool happy);

    bool _skinSubscribed = false;
    bool _levelSubscribed = false;
};

}  // namespace game
