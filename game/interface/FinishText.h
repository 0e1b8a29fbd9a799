#pragma once
// The finish screen's title: "LEVEL n COMPLETED!" with the word LEVEL and the number in
// white, written into every label of `_texts` at the win, n being the level just won.
// In a level started on its own (no level manager) the labels keep their scene text.
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace game {

class LevelController;

class FinishText : public ef::Behaviour {
    EF_COMPONENT(FinishText, ef::Behaviour)
public:
    static void Reflect(ef::TypeBuilder<FinishText>& t) { t.Field("_texts", &FinishText::_texts); }

    void Start() override;
    void OnDestroy() override;
    void OnLevelWin();

    /// The title for level `level`.
    static std::string Title(int level);

private:
    /// The level as it was before the win moves the progress on (the finish comes
    /// before the win, the finish panel's increment with the win).
    void OnLevelFinish();

    std::vector<ef::Ref<ef::Text>> _texts;
    int _wonLevel = 0;
    ef::Ref<LevelController> _level;
};

}  // namespace game
