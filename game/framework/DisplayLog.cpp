/*
 * Turns log messages into short-lived text labels. OnLogMessage tags a message and passes it
 * through Print to Show, which either makes the label at once or queues the line; Update drains
 * the queue once labels can be made. ShowOrCount enforces the bound on labels, and ShowLabel
 * builds each one and ties its destruction to its tweens.
 */
#include "game/framework/DisplayLog.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiTweens.h"

namespace game {

EF_REGISTER_COMPONENT(DisplayLog)

namespace {
ef::Ref<DisplayLog> g_displayLog;
}

DisplayLog* DisplayLog::Instance() { return g_displayLog.Get(); }

void DisplayLog::Print(const std::string& message) {
    if (DisplayLog* log = g_displayLog.Get()) log->Show(message);
}

void DisplayLog::Setup(ef::GridLayoutGroup* grid, ef::Text* labelTemplate) {
    _gridLayout = grid;
    _labelTemplate = labelTemplate;
}

void DisplayLog::Awake() {
    // A duplicate leaves before subscribing, so each message is shown by one component only.
    if (g_displayLog && g_displayLog.Get() != this) {
        Destroy(GetGameObject());
        return;
    }
    GetGameObject()->MarkDontDestroyOnLoad();
    g_displayLog = this;
    _logSubscription = ef::Log::Subscribe(
        [this](const std::string& text, const std::string& trace, ef::LogKind kind) { OnLogMessage(text, trace, kind); });
}

void DisplayLog::OnDestroy() {
    // A duplicate being destroyed must not clear the reference or subscription that belong to the
    // first DisplayLog.
    if (g_displayLog.Get() != this) return;
    ef::Log::Unsubscribe(_logSubscription);
    g_displayLog.Reset();
}

std::string DisplayLog::TagFor(ef::LogKind kind) const {
    // Info and Assert share the _logMessages switch below. With the default switches an Error
    // gives the red tag and a Warning gives an empty string, which OnLogMessage takes as "skip".
    switch (kind) {
        case ef::LogKind::Error: return _logErrors ? "<color='red'>" : "";
        case ef::LogKind::Warning: return _logWarrnings ? "<color='yellow'>" : "";
        case ef::LogKind::Exception: return _logExcations ? "<color='red'>" : "";
        case ef::LogKind::Info:
        case ef::LogKind::Assert: break;
    }
    return _logMessages ? "<color='black'>" : "";
}

void DisplayLog::OnLogMessage(const std::string& text, const std::string& stackTrace, ef::LogKind kind) {
    std::string tag = TagFor(kind);
    if (tag.empty()) return;
    Print(tag + text + "</color>");
    Print(tag + stackTrace + "</color>");
}

void DisplayLog::Update() {
    if (!CanMakeLabels()) return;
    ShowQueued();
    if (_queuedNotShown > 0) {
        CountNotShown(_queuedNotShown);
        _queuedNotShown = 0;
    }
}

bool DisplayLog::CanMakeLabels() {
    if (!ef::Engine::HasCurrent()) return false;
    const ef::Engine& engine = ef::Engine::Current();
    return !engine.IsShutDown() && !engine.IsLoadingScene() && !engine.InWakeBatch();
}

void DisplayLog::Show(const std::string& message) {
    // Making a label may log, which comes back here through OnLogMessage; queueing while _showing
    // is set stops that recursion.
    if (_showing || !CanMakeLabels()) {
        if (_queued.size() < MaxQueued) _queued.push_back(message);
        else ++_queuedNotShown;
        return;
    }
    _showing = true;
    ShowOrCount(message);
    _showing = false;
    // Picks up lines that were queued while the label above was being made.
    ShowQueued();
}

void DisplayLog::ShowQueued() {
    std::vector<std::string> lines;
    // Swapping leaves _queued empty for lines logged during the loop, so the vector being walked
    // never changes and the loop ends; those lines wait for a later Show or Update.
    lines.swap(_queued);
    _showing = true;
    for (const auto& line : lines) ShowOrCount(line);
    _showing = false;
}

void DisplayLog::ShowOrCount(const std::string& message) {
    // Frees the places of labels that are gone before testing the bound. With MaxLabels at 48, a
    // line arriving at 46 labels is shown (47 < 48), and one arriving at 47 is counted.
    std::erase_if(_labels, [](const ef::Ref<ef::GameObject>& label) { return !label || label->IsDestroyPending(); });
    // One place stays free for the count of lines not shown.
    if (_labels.size() + 1 >= MaxLabels) {
        CountNotShown(1);
        return;
    }
    if (ef::Text* label = ShowLabel(message)) _labels.emplace_back(label->GetGameObject());
}

void DisplayLog::CountNotShown(size_t lines) {
    // Once the count label has gone, the total restarts: 3 lines and then 5 read as 8 on one
    // label, but as 5 on a fresh one.
    if (!_notShownLabel || _notShownLabel->GetGameObject()->IsDestroyPending()) {
        _notShown = 0;
        _notShownLabel = ShowLabel("");
    }
    _notShown += lines;
    if (_notShownLabel)
        _notShownLabel->SetText("<color='yellow'>" + std::to_string(_notShown) + " log lines not shown</color>");
}

// Copies the template and chains its end: colour tween, fade, destroy. With the default durations
// a label lasts 2 + 1 = 3 seconds. Returns null when the template or grid is missing.
ef::Text* DisplayLog::ShowLabel(const std::string& message) {
    ef::Text* labelTemplate = _labelTemplate.Get();
    ef::GridLayoutGroup* grid = _gridLayout.Get();
    if (!labelTemplate || !grid) return nullptr;
    ef::GameObject* copy = Instantiate(labelTemplate->GetGameObject(), grid->GetTransform());
    copy->SetActive(true);
    auto* label = copy->GetComponent<ef::Text>();
    label->SetText(message);
    copy->GetTransform()->SetAsLastSibling();
    copy->GetTransform()->SetLocalScale(ef::Vector3(1));
    // Handles, not pointers: the label may go with a scene before its tweens end.
    ef::Ref<ef::GameObject> labelObject(copy);
    ef::Ref<ef::CanvasGroup> group(copy->GetComponent<ef::CanvasGroup>());
    float fadeSeconds = _toDestroyMessageDuration;
    ef::Tweens::Color(label, _messageColor, _messageDuration).OnComplete([labelObject, group, fadeSeconds] {
        // Without a CanvasGroup there is nothing to fade, so the label goes as soon as its colour
        // tween ends.
        if (!group) {
            Destroy(labelObject);
            return;
        }
        ef::Tweens::Fade(group.Get(), 0, fadeSeconds).OnComplete([labelObject] { Destroy(labelObject); });
    });
    return label;
}

}  // namespace game
