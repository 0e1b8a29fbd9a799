/*
 * Keeps one process-wide state: a ready flag, an activation count and a queue of completion
 * callbacks. Init adds to the queue, then either drains it at once when no engine is current or
 * makes sure a pump system exists to drain it in a later Input step. ActivateApp counts only once
 * a drain has set the flag.
 */
#include "engine/platform/SocialPlatform.h"

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/Log.h"

namespace ef {

namespace {
struct SocialState {
    bool initialized = false;
    int activations = 0;
    std::vector<std::function<void()>> pending;
};
SocialState& GlobalSocial() {
    static SocialState state;
    return state;
}

void Complete() {
    auto& s = GlobalSocial();
    s.initialized = true;
    // The queue is moved out before the loop, so a callback that calls Init again adds to the
    // emptied queue and not to the vector being walked.
    auto callbacks = std::move(s.pending);
    s.pending.clear();
    for (auto& cb : callbacks)
        if (cb) cb();
}

// Delivers the completion callbacks at the next frame's input phase.
class SocialPlatformPump final : public EngineSystem {
public:
    void Input() override {
        if (!GlobalSocial().pending.empty()) Complete();
    }
};
}  // namespace

bool SocialPlatform::IsInitialized() { return GlobalSocial().initialized; }

void SocialPlatform::Init(std::function<void()> onInitComplete) {
    auto& s = GlobalSocial();
    s.pending.push_back(std::move(onInitComplete));
    if (!Engine::HasCurrent()) {
        Complete();
        return;
    }
    Engine& engine = Engine::Current();
    if (!engine.GetSystem<SocialPlatformPump>()) engine.CreateSystem<SocialPlatformPump>();
}

void SocialPlatform::ActivateApp() {
    auto& s = GlobalSocial();
    if (!s.initialized) {
        Log::Warning("Social platform: ActivateApp before initialisation is ignored");
        return;
    }
    ++s.activations;
}

int SocialPlatform::ActivationCount() { return GlobalSocial().activations; }

void SocialPlatform::Reset() { GlobalSocial() = SocialState{}; }

}  // namespace ef
