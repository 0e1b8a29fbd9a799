#include "game/framework/DisplayLog.h"

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiTweens.h"

namespace game {

EF_REGISTER_COMPONENT(DisplayLog)

namespace {
ef::Ref<DisplayLog> g_instance;
}

DisplayLog* DisplayLog::Instance() { return g_instance.Get(); }

void DisplayLog::Print(const std::string& message) {
    DisplayLog* log = g_instance.Get();
    if (!log || log->_pending.size() >= kMaxPending) return;
    log->_pending.push_back(message);
}

void DisplayLog::Setup(ef::GridLayoutGroup* grid, ef::Text* labelTemplate) {
    _gridLayout = grid;
    _labelTemplate = labelTemplate;
}

void DisplayLog::Awake() {
    if (g_instance && g_instance.Get() != this) {
        Destroy(GetGameObject());
        return;
    }
    GetGameObject()->MarkDontDestroyOnLoad();
    g_instance = this;
    _logSubscription = ef::Log::Subscribe(
        [this](const std::string& text, const std::string& trace, ef::LogKind kind) { OnLogMessage(text, trace, kind); });
}

void DisplayLog::OnDestroy() {
    if (g_instance.Get() != this) return;
    ef::Log::Unsubscribe(_logSubscription);
    g_instance.Reset();
}

std::string DisplayLog::TagFor(ef::LogKind kind) const {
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
    // Labels made here may log in turn; those lines wait for the next frame.
    std::vector<std::string> messages;
    messages.swap(_pending);
    for (const auto& message : messages) ShowLabel(message);
}

void DisplayLog::ShowLabel(const std::string& message) {
    ef::Text* labelTemplate = _labelTemplate.Get();
    ef::GridLayoutGroup* grid = _gridLayout.Get();
    if (!labelTemplate || !grid) return;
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
        if (!group) {
            Destroy(labelObject);
            return;
        }
        ef::Tweens::Fade(group.Get(), 0, fadeSeconds).OnComplete([labelObject] { Destroy(labelObject); });
    });
}

}  // namespace game
