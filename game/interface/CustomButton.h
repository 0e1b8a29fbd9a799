#pragma once
// The press-sensitive button: it sinks by `_pressingDepth` while the finger is on it
// (keeping the `_ignorPress` nodes where they were on screen), shows `_clickedSprite`
// while pressed when one is set, and fires its action list on the click (the release
// inside the button). While `IgnorePress` is set it does none of that.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/IPointerClickHandler.h"
#include "engine/ui/IPointerDownHandler.h"
#include "engine/ui/IPointerUpHandler.h"
#include "game/interface/ActionList.h"

namespace ef {
class Image;
class RectTransform;
class Text;
class Transform;
}  // namespace ef

namespace game {

class CustomButton : public ef::Behaviour,
                     public ef::IPointerDownHandler,
                     public ef::IPointerUpHandler,
                     public ef::IPointerClickHandler {
    EF_COMPONENT(CustomButton, ef::Behaviour)
public:
    static void Reflect(ef::TypeBuilder<CustomButton>& t);

    /// Fetches its own rectangle and image.
    void Awake() override;

    void OnPointerDown(ef::PointerEventData& eventData) override;
    void OnPointerUp(ef::PointerEventData& eventData) override;
    void OnPointerClick(ef::PointerEventData& eventData) override;

    /// Makes `actions` the click action; a non-empty `text` replaces the label.
    void SetButton(std::shared_ptr<ActionList> actions, const std::string& text);
    /// Replaces the label when `text` is not empty.
    void SetButton(const std::string& text);
    /// The atlas sprite shown while pressed; empty: no swap.
    void SetClickedSprite(const std::string& sprite) { _clickedSprite = sprite; }

    bool IgnorePress() const { return _ignorePress; }
    void SetIgnorePress(bool ignore) { _ignorePress = ignore; }
    ef::Image* ButtonImage() const { return _buttonImage.Get(); }
    const std::shared_ptr<ActionList>& Actions() const { return _actions; }
    bool IsPressed() const { return _pressed; }

private:
    /// Moves the button by `depth` and the ignored nodes by -`depth`, each along its own
    /// local Y.
    void Sink(float depth);
    std::string Owner() const;

    std::string _clickedSprite;  ///< atlas name; empty: keep the sprite
    std::vector<ef::Ref<ef::Transform>> _ignorPress;
    float _pressingDepth = 4;  ///< local units
    std::shared_ptr<ActionList> _actions = std::make_shared<ActionList>();
    ef::Ref<ef::Text> _text;
    bool _ignorePress = false;
    bool _pressed = false;
    ef::Ref<ef::Image> _buttonImage;
    std::string _defaultSprite;
    ef::Ref<ef::RectTransform> _selfRTransform;
};

}  // namespace game
