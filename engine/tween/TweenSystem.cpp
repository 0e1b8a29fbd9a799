#include "engine/tween/TweenSystem.h"

#include <algorithm>
#include <atomic>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/tween/SequenceCore.h"
#include "engine/tween/TweenCore.h"

namespace ef {

namespace {
// Serials are unique across engines, so a handle kept from an earlier engine never
// resolves to a tween of a later one that happens to reuse its slot.
std::atomic<uint32_t> g_nextSerial{1};
Ease g_defaultEase = Ease::OutQuad;
}  // namespace

TweenSystem::TweenSystem() = default;

TweenSystem::~TweenSystem() {
    // Tweens die with the engine; their OnKill callbacks do not run (their targets are gone).
    _active.clear();
    _slots.clear();
}

TweenSystem& TweenSystem::Get() {
    Engine& engine = Engine::Current();
    if (auto* s = engine.GetSystem<TweenSystem>()) return *s;
    return *engine.CreateSystem<TweenSystem>();
}

TweenSystem* TweenSystem::Find() {
    if (!Engine::HasCurrent()) return nullptr;
    return Engine::Current().GetSystem<TweenSystem>();
}

Ease TweenSystem::DefaultEase() { return g_defaultEase; }
void TweenSystem::SetDefaultEase(Ease ease) { g_defaultEase = ease == Ease::Unset ? Ease::OutQuad : ease; }

TweenCore* TweenSystem::Add(std::unique_ptr<TweenCore> tween) {
    uint32_t slot;
    if (!_free.empty()) {
        slot = _free.back();
        _free.pop_back();
    } else {
        slot = static_cast<uint32_t>(_slots.size());
        _slots.emplace_back();
    }
    uint32_t serial = g_nextSerial++;
    if (serial == 0) serial = g_nextSerial++;
    TweenCore* raw = tween.get();
    raw->_slot = slot;
    raw->_serial = serial;
    raw->_system = this;
    raw->_active = true;
    _slots[slot].tween = std::move(tween);
    _slots[slot].serial = serial;
    _active.push_back(raw);
    ++_alive;
    return raw;
}

TweenCore* TweenSystem::Resolve(uint32_t slot, uint32_t serial) const {
    if (serial == 0 || slot >= _slots.size()) return nullptr;
    const Slot& s = _slots[slot];
    if (s.serial != serial || !s.tween || s.tween->_killed) return nullptr;
    return s.tween.get();
}

void TweenSystem::Adopt(SequenceCore* sequence, TweenCore* child) {
    // Left in _active until the next purge; the step loop skips nested tweens.
    child->_active = false;
    _compact = true;
}

void TweenSystem::KillRecursive(TweenCore* tween) {
    if (tween->_killed) return;
    tween->_killed = true;
    tween->_playing = false;
    _dead.push_back(tween->_slot);
    _compact = true;
    if (auto* seq = dynamic_cast<SequenceCore*>(tween)) seq->ForEachChild([this](TweenCore* c) { KillRecursive(c); });
}

void TweenSystem::Kill(TweenCore* tween, bool complete) {
    if (!tween || tween->_killed) return;
    if (tween->_parent) {
        // Its sequence owns it and still refers to it; it goes with the sequence.
        Log::Warning("Tween: a tween inside a sequence cannot be killed on its own; kill the sequence");
        return;
    }
    if (complete && tween->_loops >= 0 && !tween->TargetLost()) {
        tween->_autoKill = false;  // Complete() must not kill it a second time
        tween->Complete();
        if (tween->_killed) return;  // its OnComplete killed it
    }
    KillRecursive(tween);
    if (tween->_callbacks && tween->_callbacks->onKill) {
        auto fn = tween->_callbacks->onKill;
        fn();
    }
}

int TweenSystem::KillTarget(const void* target, bool complete) {
    if (!target) return 0;
    int count = 0;
    // Index loop over a snapshot size: callbacks may create tweens.
    for (size_t i = 0, n = _active.size(); i < n; ++i) {
        TweenCore* t = _active[i];
        if (t->_killed || t->_parent || t->_target != target) continue;
        Kill(t, complete);
        ++count;
    }
    return count;
}

int TweenSystem::KillAll(bool complete) {
    int count = 0;
    for (size_t i = 0, n = _active.size(); i < n; ++i) {
        TweenCore* t = _active[i];
        if (t->_killed || t->_parent) continue;
        Kill(t, complete);
        ++count;
    }
    return count;
}

bool TweenSystem::IsTweening(const void* target) const {
    if (!target) return false;
    for (TweenCore* t : _active)
        if (!t->_killed && !t->_parent && t->_target == target && t->_playing) return true;
    return false;
}

void TweenSystem::SetCapacity(int tweens, int sequences) {
    size_t n = static_cast<size_t>(std::max(0, tweens) + std::max(0, sequences));
    _slots.reserve(n);
    _active.reserve(n);
}

int TweenSystem::ActiveCount() const {
    int n = 0;
    for (TweenCore* t : _active)
        if (!t->_killed && !t->_parent) ++n;
    return n;
}

void TweenSystem::Purge() {
    if (_stepping > 0 || !_compact) return;
    _compact = false;
    std::erase_if(_active, [](TweenCore* t) { return t->_killed || t->_parent; });
    // Freeing may run destructors of captured callbacks; take the list first.
    std::vector<uint32_t> dead = std::move(_dead);
    _dead.clear();
    for (uint32_t slot : dead) {
        _slots[slot].tween.reset();
        _slots[slot].serial = 0;
        _free.push_back(slot);
        --_alive;
    }
}

void TweenSystem::Step(float scaled, float unscaled) {
    Purge();
    ++_stepping;
    // New tweens made by callbacks during the loop wait for the next step.
    for (size_t i = 0, n = _active.size(); i < n; ++i) {
        TweenCore* t = _active[i];
        if (!t->_playing || t->_killed || t->_parent) continue;
        // A tween whose target is gone does not touch it (Advance checks) and dies here.
        t->Advance(t->_unscaled ? unscaled : scaled);
        if ((t->_complete && t->_autoKill) || t->TargetLost()) Kill(t, false);
    }
    --_stepping;
    Purge();
}

void TweenSystem::AfterUpdate() { Step(Time::DeltaTime(), Time::UnscaledDeltaTime()); }

void TweenSystem::EndFrame() {
    // Targets destroyed this frame: their tweens go now rather than a frame later.
    ++_stepping;
    for (size_t i = 0, n = _active.size(); i < n; ++i) {
        TweenCore* t = _active[i];
        if (!t->_killed && !t->_parent && t->TargetLost()) Kill(t, false);
    }
    --_stepping;
    Purge();
}

}  // namespace ef
