#pragma once
// An on-screen mirror of the engine's log for test builds: each message of a kind that
// is switched on shows as two fading labels (text, then stack trace) stacked in a grid.
// One per app run; it survives scene loads, and a second one destroys itself.
//
// Labels are made in this component's Update rather than inside the log callback: a
// line can be logged from anywhere in the frame (even while the engine walks its object
// list), and making objects there is not safe.
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Text.h"

namespace game {

class DisplayLog : public ef::Behaviour {
    EF_COMPONENT(DisplayLog, ef::Behaviour)
public:
    static void Reflect(ef::TypeBuilder<DisplayLog>& t) {
        t.Field("_gridLayout", &DisplayLog::_gridLayout)
            .Field("_labelTemplate", &DisplayLog::_labelTemplate)
            .Field("_messageDuration", &DisplayLog::_messageDuration)
            .Field("_toDestroyMessageDuration", &DisplayLog::_toDestroyMessageDuration)
            .Field("_messageColor", &DisplayLog::_messageColor)
            .Field("_logMessages", &DisplayLog::_logMessages)
            .Field("_logExcations", &DisplayLog::_logExcations)
            .Field("_logErrors", &DisplayLog::_logErrors)
            .Field("_logWarrnings", &DisplayLog::_logWarrnings);
    }

    static DisplayLog* Instance();
    /// Shows one fading label; does nothing when there is no DisplayLog.
    static void Print(const std::string& message);

    /// The opening colour tag for a kind, or empty when that kind's switch is off.
    std::string TagFor(ef::LogKind kind) const;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    /// For objects built in code; scenes set the fields.
    void Setup(ef::GridLayoutGroup* grid, ef::Text* labelTemplate);

private:
    void OnLogMessage(const std::string& text, const std::string& stackTrace, ef::LogKind kind);
    void ShowLabel(const std::string& message);

    static constexpr size_t kMaxPending = 64;  ///< a flood of lines beyond this is dropped

    ef::Ref<ef::GridLayoutGroup> _gridLayout;
    ef::Ref<ef::Text> _labelTemplate;  ///< a label whose object carries a CanvasGroup
    float _messageDuration = 2;          ///< seconds for the text to turn to _messageColor
    float _toDestroyMessageDuration = 1; ///< seconds of the fade-out after that
    ef::Color _messageColor = ef::Color::Clear();
    bool _logMessages = false;
    bool _logExcations = true;
    bool _logErrors = true;
    bool _logWarrnings = false;

    int _logSubscription = 0;
    std::vector<std::string> _pending;
};

}  // namespace game
