#pragma once
// The play view's tip label (scene singleton): Set slides a text in from one side to
// where the label was placed, Hide slides it out to the other side. A hide can be
// scheduled with Set's delay; a later Set does not cancel it. At the level's finish a
// shown tip slides out 0.1 s later. Slides run in game time.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Types.h"
#include "game/framework/Handlers.h"

namespace ef {
class Text;
}

namespace game {

class LevelController;

class LabelTutorial : public ef::Behaviour {
    EF_COMPONENT(LabelTutorial, ef::Behaviour)
public:
    static void Reflect(ef::TypeBuilder<LabelTutorial>& t);
    static LabelTutorial* Instance();

    /// Raised when the label starts to slide out.
    SimpleHandler::Access& LabelHidden() { return _labelHidden; }

    /// Shows `text`; with `delay` > 0 it slides out again after that many seconds.
    void Set(const std::string& text, float delay);
    void Hide();
    bool IsShown() const { return _isShown; }
    std::string Shown() const;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    ef::Ref<ef::Text> _text;
    float _xBias = 1200;    ///< canvas units between the middle and either side
    float _duration = 0.4f;

private:
    void OnLevelFinish();
    float CanvasScale() const;

    SimpleHandler _labelHidden;
    ef::Vector3 _startPoint{0};
    ef::Vector3 _centerPoint{0};
    ef::Vector3 _endPoint{0};
    bool _isShown = false;
    ef::Ref<LevelController> _level;
};

}  // namespace game
