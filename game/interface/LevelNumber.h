#pragma once
// The label "LEVEL n" with the level the player is on; it slides away when the level
// finishes.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace game {

class LevelController;
class UIMoveTween;

class LevelNumber : public ef::Behaviour {
    EF_COMPONENT(LevelNumber, ef::Behaviour)
public:
    /// Writes "LEVEL " and the number of the level in play into its own text.
    void Start() override;
    /// What the label shows (empty without its text).
    std::string Shown() const;
    void OnDestroy() override;
    void OnLevelFinish();

private:
    ef::Ref<UIMoveTween> _moveTween;
    ef::Ref<ef::Text> _text;
    ef::Ref<LevelController> _level;
};

}  // namespace game
