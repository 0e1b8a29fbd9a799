#pragma once
// An on-screen mirror of the engine's log for test builds: each message of a kind that
// is switched on shows as two fading labels (text, then stack trace) stacked in a grid.
// One per app run; it survives scene loads, and a second one destroys itself.
//
// A label is made in the call that prints it, so what a tester reads on screen is in
// step with what happened. The exceptions wait for this component's next Update: lines
// logged while a label is being made (making one may log in turn), and lines logged
// while the engine cannot wake new objects (a scene or prefab being loaded, shutdown).
//
// A flood is bounded, not silent: at most MaxLabels labels are on screen at once; the
// oldest keep fading as they would, and lines beyond the bound are counted on one
// extra label ("N log lines not shown") until it fades, after which a new count begins.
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
    /// Shows one fading label at once (see above); does nothing when there is no DisplayLog.
    static void Print(const std::string& message);

    /// Labels on screen at once, the count of lines not shown included.
    static constexpr size_t MaxLabels = 48;

    /// The opening colour tag for a kind, or empty when that kind's switch is off.
    std::string TagFor(ef::LogKind kind) const;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    /// For objects built in code; scenes set the fields.
    void Setup(ef::GridLayoutGroup* grid, ef::Text* labelTemplate);

private:
    void OnLogMessage(const std::string& text, const std::string& stackTrace, ef::LogKind kind);
    /// Shows `message` now when the engine can wake a label, else queues it.
    void Show(const std::string& message);
    /// Shows the lines queued so far (not those that showing them logs in turn).
    void ShowQueued();
    /// A label for `message` if there is room for one, else one more line not shown.
    void ShowOrCount(const std::string& message);
    /// Adds `lines` to the count of lines not shown, on its label.
    void CountNotShown(size_t lines);
    ef::Text* ShowLabel(const std::string& message);
    static bool CanMakeLabels();

    static constexpr size_t MaxQueued = 256;  ///< lines beyond this wait only as a count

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
    std::vector<std::string> _queued;
    size_t _queuedNotShown = 0;  ///< lines that did not fit in the queue either
    bool _showing = false;       ///< a label is being made: lines logged now are queued
    std::vector<ef::Ref<ef::GameObject>> _labels;  ///< on screen, oldest first
    ef::Ref<ef::Text> _notShownLabel;
    size_t _notShown = 0;  ///< the count on _notShownLabel
};

}  // namespace game
