#include "game/octopus/LenthReadout.h"

#include <cstdio>

#include "engine/ui/Text.h"
#include "game/octopus/LenthController.h"

namespace game {

EF_REGISTER_COMPONENT(LenthReadout)

void LenthReadout::Reflect(ef::TypeBuilder<LenthReadout>& t) { t.Field("_text", &LenthReadout::_text); }

std::string LenthReadout::Format(float used, float budget) {
    char text[64];
    std::snprintf(text, sizeof text, "LENGTH %.1f / %.1f", used, budget);
    return text;
}

// After the frame's movement, so the numbers are this frame's; the text is set only when
// it changes, which keeps the layout from being redone every frame.
void LenthReadout::LateUpdate() {
    LenthController* budget = LenthController::Instance();
    if (!_text || !budget) return;
    std::string text = Format(budget->CurrentLenth(), budget->CurrentMaxLenth());
    if (text != _text->GetText()) _text->SetText(text);
}

}  // namespace game
