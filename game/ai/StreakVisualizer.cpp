/*
 * Fills in a badge for one streak: it moves the object under the shared panel, writes the label,
 * then looks up and shows the picture. The label comes before the picture checks, so the count is
 * still written when a check fails.
 */
#include "game/ai/StreakVisualizer.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/framework/DynamicPanel.h"

namespace game {

EF_REGISTER_COMPONENT(StreakVisualizer)

void StreakVisualizer::Setup(ef::Image* image, SerializableDictionary<int, std::string> sprites) {
    _image = image;
    _spritePeirs = std::move(sprites);
}

void StreakVisualizer::Set(int streak) {
    if (ef::Transform* panel = DynamicPanel::Node()) GetTransform()->SetParent(panel, false);
    if (ef::Text* label = _label.Get()) label->SetText(LabelText(std::max(streak, 2)));
    if (_spritePeirs.Count() == 0) return Fail("_spritePeirs is empty");
    const int last = _spritePeirs.Keys().back();
    // With pictures for 2 to 5, a streak of 9 uses 5 and a streak of 1 uses 2. The inner max keeps
    // the upper bound from dropping below 2, since std::clamp requires ordered bounds.
    const int count = std::clamp(streak, 2, std::max(2, last));
    if (!_spritePeirs.ContainsKey(count))
        return Fail("_spritePeirs has no picture for a streak of " + std::to_string(count) +
                    " (it needs every count from 2 to its last, " + std::to_string(last) + ")");
    if (!_image) return Fail("_image is not set");
    _shownSprite = _spritePeirs[count];
    _image->SetSprite(_shownSprite);
}

void StreakVisualizer::Fail(const std::string& why) const {
    ef::Log::Error("StreakVisualizer on '" + GetGameObject()->GetName() + "': " + why + "; the badge shows nothing");
}

}  // namespace game
