#pragma once
// The kill-streak badge: one picture per streak count ("2 kills", "3 kills", ...), the
// largest count last, and optionally a label that spells the count out ("3 KILLS!"),
// so a badge reads even where one picture serves several counts. MegakillController
// copies the badge template for each streak it shows and calls Set; the template (its
// pictures, animation and its removal after showing) is interface content set in the
// scene.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/framework/SerializableDictionary.h"

namespace game {

class StreakVisualizer : public ef::Behaviour {
    EF_COMPONENT(StreakVisualizer, ef::Behaviour)
public:
    static void Reflect(ef::TypeBuilder<StreakVisualizer>& t) {
        t.Field("_spritePeirs", &StreakVisualizer::_spritePeirs)
            .Field("_image", &StreakVisualizer::_image)
            .Field("_label", &StreakVisualizer::_label);
    }

    /// Shows the picture of `streak`, clamped to 2 .. the last entry's count, writes the
    /// streak itself into the label when there is one, and moves the badge under the
    /// canvas's DynamicPanel. A table without that picture, or no image, is logged with
    /// the object's name and the badge shows no picture.
    void Set(int streak);
    /// The label's words for a streak.
    static std::string LabelText(int streak) { return std::to_string(streak) + " KILLS!"; }

    /// For badges built in code; scenes set the fields.
    void Setup(ef::Image* image, SerializableDictionary<int, std::string> sprites);
    /// The picture last shown, empty when none.
    const std::string& ShownSprite() const { return _shownSprite; }

private:
    void Fail(const std::string& why) const;

    SerializableDictionary<int, std::string> _spritePeirs;  ///< streak count → atlas picture
    ef::Ref<ef::Image> _image;
    ef::Ref<ef::Text> _label;
    std::string _shownSprite;
};

}  // namespace game
