/*
 * Plays a state machine of clips on the bones below one object. Step runs a frame in a fixed
 * order: compile a changed controller into index tables, enter the default state if none is set,
 * take transitions, advance the state's time, fire the events it crossed, then pose the bones. The
 * tables index the controller's states and point at its strings, so they hold only until the
 * controller is written again; the changed flag makes Step rebuild them before using them.
 */
#include "engine/animation/Animator.h"


#include <cmath>

#include "engine/animation/AnimationSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace ef {

template <>
struct FieldCodec<Animator::ControllerField> {
    // The flag goes up before the value is read, so even a read that throws midway leaves the
    // controller due for compiling.
    static void Read(Animator::ControllerField& field, const nlohmann::json& j, ReadContext& ctx) {
        field.changed = true;
        FieldCodec<AnimatorController>::Read(field.value, j, ctx);
    }
    static nlohmann::json Write(const Animator::ControllerField& field, WriteContext& ctx) {
        return FieldCodec<AnimatorController>::Write(field.value, ctx);
    }
};

EF_REGISTER_COMPONENT(Animator)

const AnimatorState* AnimatorController::FindState(const std::string& name) const {
    for (const auto& s : states)
        if (s.name == name) return &s;
    return nullptr;
}

void Animator::Reflect(TypeBuilder<Animator>& t) {
    t.Field("_controller", &Animator::_controllerField).Field("_speed", &Animator::_speed);
}

// The system holds a bare pointer, so OnDisable has to take it back before the animator goes away.
void Animator::OnEnable() { AnimationSystem::Get().Add(this); }
void Animator::OnDisable() { AnimationSystem::Get().Remove(this); }

// Clearing the state makes the next Step start at the new default state, unless Play picks one
// first. A write through the field codec leaves _state alone, so Compile can keep it by name.
void Animator::SetController(const AnimatorController& controller) {
    _controllerField.value = controller;
    _controllerField.changed = true;
    _state.clear();
    _stateIndex = -1;
}

void Animator::Compile() {
    _controllerField.changed = false;
    auto indexOf = [this](const std::string& name) {
        const AnimatorState* state = _controllerField.value.FindState(name);
        return state ? static_cast<int>(state - _controllerField.value.states.data()) : NoState;
    };
    _stateClips.clear();
    for (const auto& state : _controllerField.value.states) _stateClips.push_back(AnimationClip::Find(state.clip));
    _transitions.clear();
    _conditions.clear();
    for (const auto& t : _controllerField.value.transitions) {
        // The conditions of all transitions share one flat array: with two on the first transition
        // and one on the second, their (first, count) pairs are (0, 2) and (2, 1). The first index
        // is therefore taken before the conditions are pushed.
        _transitions.push_back({t.from == "Any" ? AnyState : indexOf(t.from), indexOf(t.to),
                                static_cast<int>(_conditions.size()), static_cast<int>(t.conditions.size()),
                                t.hasExitTime, t.exitTime});
        // The pointer aims at the controller's own string, so altering the controller without
        // raising changed could leave it dangling.
        for (const auto& c : t.conditions) _conditions.push_back({UnknownSlot, c.mode, c.threshold, &c.parameter});
    }
    _speedSlots.assign(_controllerField.value.states.size(), UnknownSlot);
    _slotsLayout = _parameters.Layout();
    _slotsDeclared = _parameters.Declared();
    // A controller written under a playing state keeps that state by name; a name the new
    // controller lacks only leaves through an "Any" transition.
    const int kept = _state.empty() ? -1 : indexOf(_state);
    // NoState must not become the current index: transitions with an unknown source carry it too
    // and would match. LostState equals no compiled source.
    _stateIndex = kept == NoState ? LostState : kept;
}

// While a changed controller awaits Compile, _stateClips still follows the old state order, so the
// clip is looked up by name instead. Callers have to cope with null.
const AnimationClip* Animator::CurrentClip() const {
    if (_stateIndex < 0 || _stateIndex >= static_cast<int>(_controllerField.value.states.size())) return nullptr;
    const size_t i = static_cast<size_t>(_stateIndex);
    // A clip registered after the controller was resolved is still found.
    if (!_controllerField.changed && i < _stateClips.size() && _stateClips[i]) return _stateClips[i];
    return AnimationClip::Find(_controllerField.value.states[i].clip);
}

void Animator::Play(const std::string& stateName, float normalizedTime) { EnterState(stateName, normalizedTime); }

void Animator::EnterState(const std::string& name, float normalizedTime) {
    const AnimatorState* state = _controllerField.value.FindState(name);
    if (!state) {
        Log::Warning("Animator on '" + GetGameObject()->GetName() + "' has no state '" + name + "'");
        return;
    }
    EnterStateAt(static_cast<int>(state - _controllerField.value.states.data()), normalizedTime);
}

void Animator::EnterStateAt(int index, float normalizedTime) {
    _state = _controllerField.value.states[static_cast<size_t>(index)].name;
    _stateIndex = index;
    const AnimationClip* clip = CurrentClip();
    // Normalised time becomes seconds: 0.5 of a 2-second clip is 1.0. Without a clip the length
    // counts as one second.
    _stateTime = normalizedTime * (clip ? clip->length : 1.0f);
}

// _stateTime is not wrapped at the end of a loop, so exit times above 1 work: 5 seconds into a
// 2-second clip gives 2.5. Without a clip the result is 0, which holds back a transition with a
// positive exit time.
float Animator::NormalizedTime() const {
    const AnimationClip* clip = CurrentClip();
    return clip && clip->length > 0 ? _stateTime / clip->length : 0.0f;
}

// Bools and triggers are stored as 0 or 1, so one float comparison serves each parameter type.
static bool Holds(ConditionMode mode, float threshold, float v) {
    switch (mode) {
        case ConditionMode::If: return v != 0.0f;
        case ConditionMode::IfNot: return v == 0.0f;
        case ConditionMode::Greater: return v > threshold;
        case ConditionMode::Less: return v < threshold;
        case ConditionMode::Equals: return v == threshold;
        case ConditionMode::NotEqual: return v != threshold;
    }
    return false;
}

void Animator::RefreshSlots() {
    if (_slotsLayout == _parameters.Layout() && _slotsDeclared == _parameters.Declared()) return;
    // A clear invalidates every cached slot; mere growth leaves the found ones right, so only
    // missing names are looked up again.
    const bool cleared = _slotsLayout != _parameters.Layout();
    auto refresh = [cleared](int& slot) {
        if (cleared || slot == MissingSlot) slot = UnknownSlot;
    };
    for (CompiledCondition& c : _conditions) refresh(c.slot);
    for (int& slot : _speedSlots) refresh(slot);
    _slotsLayout = _parameters.Layout();
    _slotsDeclared = _parameters.Declared();
}

int Animator::Slot(int& cached, const std::string& parameter) const {
    if (cached == UnknownSlot) {
        const int slot = _parameters.SlotOf(parameter);
        // A failed lookup is cached too, which spares an undeclared name a search each frame.
        cached = slot < 0 ? MissingSlot : slot;
    }
    return cached;
}

bool Animator::ConditionsHold(const CompiledTransition& transition) {
    for (int i = 0; i < transition.conditionCount; ++i) {
        CompiledCondition& c = _conditions[static_cast<size_t>(transition.firstCondition + i)];
        const int slot = Slot(c.slot, *c.parameter);
        // An undeclared parameter reads as 0, so IfNot holds for it. A transition without
        // conditions passes.
        if (!Holds(c.mode, c.threshold, slot < 0 ? 0.0f : _parameters.ValueAt(slot))) return false;
    }
    return true;
}

// Relies on ConditionsHold having just returned true, which resolved each of these slots. It runs
// only for the transition taken, so a trigger tested by a rejected one stays set.
void Animator::ConsumeTriggers(const CompiledTransition& transition) {
    for (int i = 0; i < transition.conditionCount; ++i) {
        const int slot = _conditions[static_cast<size_t>(transition.firstCondition + i)].slot;
        if (slot >= 0 && _parameters.TypeAt(slot) == AnimatorParameterType::Trigger) _parameters.ResetAt(slot);
    }
}

// Takes at most one transition, the first in controller order that passes, so earlier entries have
// priority. Step calls again to follow a chain.
bool Animator::TryTransitions() {
    RefreshSlots();
    for (const CompiledTransition& t : _transitions) {
        if (t.from != _stateIndex && t.from != AnyState) continue;
        if (t.from == AnyState && t.to == _stateIndex) continue;  // no self-loop from Any
        if (t.hasExitTime && NormalizedTime() < t.exitTime) continue;
        if (!ConditionsHold(t)) continue;
        ConsumeTriggers(t);
        // A target the controller lacks goes through the name, which says so in the log.
        if (t.to >= 0) EnterStateAt(t.to, 0);
        else EnterState(_controllerField.value.transitions[static_cast<size_t>(&t - _transitions.data())].to, 0);
        return true;
    }
    return false;
}

void Animator::Step(float deltaTime) {
    if (_controllerField.changed) Compile();
    if (_state.empty()) {
        if (_controllerField.value.defaultState.empty()) return;
        EnterState(_controllerField.value.defaultState, 0);
        if (_state.empty()) return;
    }
    // At most a few transitions per frame, so a cycle of conditions cannot hang.
    for (int i = 0; i < 4 && TryTransitions(); ++i) {
    }
    // A state the new controller lacks has no entry to read, so time, events and pose stand still
    // until an "Any" transition or Play moves on.
    if (_stateIndex < 0) return;
    const AnimatorState* state = &_controllerField.value.states[static_cast<size_t>(_stateIndex)];
    const AnimationClip* clip = CurrentClip();
    if (!clip) return;
    float speed = _speed * state->speed;
    if (!state->speedParameter.empty()) {
        RefreshSlots();
        const int slot = Slot(_speedSlots[static_cast<size_t>(_stateIndex)], state->speedParameter);
        // An undeclared speed parameter counts as 0 and freezes the state.
        speed *= slot < 0 ? 0.0f : _parameters.ValueAt(slot);
    }
    float from = _stateTime;
    _stateTime += deltaTime * speed;
    const int stateBefore = _stateIndex;
    FireEvents(*state, *clip, from, _stateTime);
    if (_stateIndex != stateBefore) return;  // an event changed the state
    float length = std::max(clip->length, 1e-4f);
    // A looping phase wraps: 5 seconds over a length of 2 gives 0.5. Other clips stay at 1 once
    // they have ended. Playing a loop backwards makes fmod negative, and -0.25 becomes 0.75.
    float phase = clip->loop ? std::fmod(_stateTime / length, 1.0f) : std::min(_stateTime / length, 1.0f);
    if (phase < 0) phase += 1.0f;
    ApplyPose(*clip, phase);
}

void Animator::FireEvents(const AnimatorState& state, const AnimationClip& clip, float from, float to) {
    if (to <= from) return;
    // The floor keeps the division finite and the loop below advancing for a clip of length 0.
    float length = std::max(clip.length, 1e-4f);
    // By index: a called method may add a component, which would leave an iterator dangling.
    auto call = [&](const std::string& function) {
        for (size_t i = 0; i < GetGameObject()->Components().size(); ++i)
            GetGameObject()->Components()[i]->CallMethod(function);
    };
    auto fire = [&](const std::vector<AnimationEvent>& events) {
        for (const auto& e : events) {
            // Each crossing of the event's time in (from, to] fires it once; a loop
            // crossed twice in one long frame fires it twice.
            float first = e.time;
            if (!clip.loop) {
                if (first > from && first <= to) call(e.function);
                continue;
            }
            // k picks the first crossing not before from. With length 1, an event at 0.25 and a
            // step from 0.9 to 1.3, k is ceil(0.65) = 1 and the event fires at 1.25. A crossing
            // exactly at from belongs to the previous step, hence the strict test below.
            float k = std::ceil((from - first) / length);
            for (float t = first + k * length; t <= to; t += length) {
                if (t > from) call(e.function);
            }
        }
    };
    fire(clip.events);
    fire(state.events);
}

// Runs once, at the first pose, and takes the bones' transforms at that moment as their rest.
// Bones added later are not picked up.
void Animator::FindBones() {
    _bonesFound = true;
    // Bones sit below the animated object; the object itself is never posed (it is
    // moved by game code: a guard's root, the octopus's head). A child with an animator
    // of its own (a guard's alert symbol) poses its own bones, so it is not searched.
    std::vector<Transform*> stack(GetTransform()->Children().begin(), GetTransform()->Children().end());
    // Last in, first out: of two siblings the later one is searched first, which decides between
    // bones of the same name.
    while (!stack.empty()) {
        Transform* t = stack.back();
        stack.pop_back();
        if (t->GetGameObject()->GetComponent<Animator>()) continue;
        // The first node found under a name is that bone.
        const int index = BonePoses::IndexOf(t->GetGameObject()->GetName());
        if (index >= 0 && !_bones[static_cast<size_t>(index)].found) {
            _bones[static_cast<size_t>(index)] = {Ref<Transform>(t), t->GetLocalPosition(), t->GetLocalRotation(), true};
            ++_boneCount;
        }
        for (Transform* c : t->Children()) stack.push_back(c);
    }
}

void Animator::ApplyPose(const AnimationClip& clip, float phase) {
    if (!clip.pose) return;
    if (!_bonesFound) FindBones();
    if (_boneCount == 0) return;
    // Cleared first, so a bone this clip does not write returns to rest.
    _pose.Reset();
    clip.pose(phase, _pose);
    for (int i = 0; i < BonePoses::Count; ++i) {
        Bone& bone = _bones[static_cast<size_t>(i)];
        if (!bone.found || !bone.transform) continue;
        const BonePose& p = _pose.At(i);
        // Built on the stored rest values, not the current ones, so offsets do not add up from
        // frame to frame.
        bone.transform->SetLocalPosition(bone.restPosition + p.offset);
        bone.transform->SetLocalRotation(bone.restRotation * Math::Euler(p.eulerDegrees));
    }
}

}  // namespace ef
