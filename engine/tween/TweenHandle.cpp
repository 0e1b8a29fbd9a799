/*
 * Forwards calls to a tween that is looked up afresh each time from a slot index and a serial
 * number, so no pointer is kept between calls. Core() does the lookup through the current engine's
 * TweenSystem. When it finds nothing, queries answer false or zero and commands do nothing.
 */
#include "engine/tween/TweenHandle.h"

#include "engine/tween/TweenCore.h"
#include "engine/tween/TweenSystem.h"

namespace ef {

// TweenSystem::Add assigns the slot and serial, so a core must be added before a handle is made
// from it. A null core leaves both at 0, the empty handle.
TweenHandle::TweenHandle(TweenCore* core) {
    if (!core) return;
    _slot = core->_slot;
    _serial = core->_serial;
}

TweenCore* TweenHandle::Core() const {
    if (_serial == 0) return nullptr;
    // Find() rather than Get(): asking an old handle must not create a system, nor need an engine.
    TweenSystem* system = TweenSystem::Find();
    return system ? system->Resolve(_slot, _serial) : nullptr;
}

bool TweenHandle::IsPlaying() const { auto* c = Core(); return c && c->IsPlaying(); }
bool TweenHandle::IsComplete() const { auto* c = Core(); return c && c->IsComplete(); }
bool TweenHandle::IsBackwards() const { auto* c = Core(); return c && c->IsBackwards(); }
float TweenHandle::Duration() const { auto* c = Core(); return c ? c->Duration() : 0.0f; }
double TweenHandle::FullDuration() const { auto* c = Core(); return c ? c->FullDuration() : 0.0; }
double TweenHandle::Elapsed() const { auto* c = Core(); return c ? c->Elapsed() : 0.0; }
int TweenHandle::CompletedLoops() const { auto* c = Core(); return c ? c->CompletedLoops() : 0; }

void TweenHandle::Play() const { if (auto* c = Core()) c->Play(); }
void TweenHandle::Pause() const { if (auto* c = Core()) c->Pause(); }
void TweenHandle::TogglePause() const {
    if (auto* c = Core()) c->IsPlaying() ? c->Pause() : c->Play();
}
void TweenHandle::PlayForward() const { if (auto* c = Core()) c->PlayForward(); }
void TweenHandle::PlayBackwards() const { if (auto* c = Core()) c->PlayBackwards(); }
void TweenHandle::Restart(bool includeDelay) const { if (auto* c = Core()) c->Restart(includeDelay); }
void TweenHandle::Rewind(bool includeDelay) const { if (auto* c = Core()) c->Rewind(includeDelay); }
void TweenHandle::Complete() const { if (auto* c = Core()) c->Complete(); }
void TweenHandle::Goto(float seconds, bool andPlay) const { if (auto* c = Core()) c->GotoTime(seconds, andPlay); }
void TweenHandle::Kill(bool complete) const {
    // The system does the killing because it owns the tween. It refuses one nested in a sequence,
    // with a warning.
    if (auto* c = Core()) c->_system->Kill(c, complete);
}

}  // namespace ef
