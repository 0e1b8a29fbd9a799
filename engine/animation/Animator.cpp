#include "engine/animation/Animator.h"

#include <cmath>

#include "engine/animation/AnimationSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace ef {

EF_REGISTER_COMPONENT(Animator)

const AnimatorState* AnimatorController::FindState(const std::string& name) const {
    for (const auto& s : states)
        if (s.name == name) return &s;
    return nullptr;
}

void Animator::Reflect(TypeBuilder<Animator>& t) {
    t.Field("_controller", &Animator::_controller).Field("_speed", &Animator::_speed);
}

void Animator::OnEnable() { AnimationSystem::Get().Add(this); }
void Animator::OnDisable() { AnimationSystem::Get().Remove(this); }

void Animator::SetController(const AnimatorController& controller) {
    _controller = controller;
    _state.clear();
}

void Animator::Play(const std::string& stateName, float normalizedTime) { EnterState(stateName, normalizedTime); }

void Animator::EnterState(const std::string& name, float normalizedTime) {
    const AnimatorState* state = _controller.FindState(name);
    if (!state) {
        Log::Warning("Animator on '" + GetGameObject()->GetName() + "' has no state '" + name + "'");
        return;
    }
    _state = name;
    const AnimationClip* clip = AnimationClip::Find(state->clip);
    _stateTime = normalizedTime * (clip ? clip->length : 1.0f);
}

float Animator::NormalizedTime() const {
    const AnimatorState* state = _controller.FindState(_state);
    const AnimationClip* clip = state ? AnimationClip::Find(state->clip) : nullptr;
    return clip && clip->length > 0 ? _stateTime / clip->length : 0.0f;
}

static bool Holds(const AnimatorCondition& c, const AnimatorParameters& p) {
    float v = p.Value(c.parameter);
    switch (c.mode) {
        case ConditionMode::If: return v != 0.0f;
        case ConditionMode::IfNot: return v == 0.0f;
        case ConditionMode::Greater: return v > c.threshold;
        case ConditionMode::Less: return v < c.threshold;
        case ConditionMode::Equals: return v == c.threshold;
        case ConditionMode::NotEqual: return v != c.threshold;
    }
    return false;
}

bool Animator::TryTransitions() {
    for (const auto& t : _controller.transitions) {
        if (t.from != _state && t.from != "Any") continue;
        if (t.from == "Any" && t.to == _state) continue;  // no self-loop from Any
        if (t.hasExitTime && NormalizedTime() < t.exitTime) continue;
        bool ok = true;
        for (const auto& c : t.conditions) ok = ok && Holds(c, _parameters);
        if (!ok) continue;
        for (const auto& c : t.conditions)
            if (_parameters.TypeOf(c.parameter) == AnimatorParameterType::Trigger) _parameters.Consume(c.parameter);
        EnterState(t.to, 0);
        return true;
    }
    return false;
}

void Animator::Step(float deltaTime) {
    if (_state.empty()) {
        if (_controller.defaultState.empty()) return;
        EnterState(_controller.defaultState, 0);
        if (_state.empty()) return;
    }
    // At most a few transitions per frame, so a cycle of conditions cannot hang.
    for (int i = 0; i < 4 && TryTransitions(); ++i) {
    }
    const AnimatorState* state = _controller.FindState(_state);
    if (!state) return;
    const AnimationClip* clip = AnimationClip::Find(state->clip);
    if (!clip) return;
    float speed = _speed * state->speed;
    if (!state->speedParameter.empty()) speed *= _parameters.GetFloat(state->speedParameter);
    float from = _stateTime;
    _stateTime += deltaTime * speed;
    std::string stateBefore = _state;
    FireEvents(*state, *clip, from, _stateTime);
    if (_state != stateBefore) return;  // an event changed the state
    float length = std::max(clip->length, 1e-4f);
    float phase = clip->loop ? std::fmod(_stateTime / length, 1.0f) : std::min(_stateTime / length, 1.0f);
    if (phase < 0) phase += 1.0f;
    ApplyPose(*clip, phase);
}

void Animator::FireEvents(const AnimatorState& state, const AnimationClip& clip, float from, float to) {
    if (to <= from) return;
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
            float k = std::ceil((from - first) / length);
            for (float t = first + k * length; t <= to; t += length) {
                if (t > from) call(e.function);
            }
        }
    };
    fire(clip.events);
    fire(state.events);
}

void Animator::FindBones() {
    _bonesFound = true;
    static const char* names[] = {"Hips", "Spine", "Head", "LeftArm", "RightArm", "LeftLeg", "RightLeg", "Body"};
    // Bones sit below the animated object; the object itself is never posed (it is
    // moved by game code: a guard's root, the octopus's head). A child with an animator
    // of its own (a guard's alert symbol) poses its own bones, so it is not searched.
    std::vector<Transform*> stack(GetTransform()->Children().begin(), GetTransform()->Children().end());
    while (!stack.empty()) {
        Transform* t = stack.back();
        stack.pop_back();
        if (t->GetGameObject()->GetComponent<Animator>()) continue;
        for (const char* n : names)
            if (t->GetGameObject()->GetName() == n && !_bones.count(n))
                _bones[n] = {Ref<Transform>(t), t->GetLocalPosition(), t->GetLocalRotation()};
        for (Transform* c : t->Children()) stack.push_back(c);
    }
}

void Animator::ApplyPose(const AnimationClip& clip, float phase) {
    if (!clip.pose) return;
    if (!_bonesFound) FindBones();
    if (_bones.empty()) return;
    // The map keeps its keys from frame to frame (values back to rest), so posing
    // allocates nothing once every bone a clip moves has been seen.
    for (auto& entry : _pose) entry.second = BonePose{};
    clip.pose(phase, _pose);
    for (auto& [name, bone] : _bones) {
        if (!bone.transform) continue;
        auto it = _pose.find(name);
        BonePose p = it == _pose.end() ? BonePose{} : it->second;
        bone.transform->SetLocalPosition(bone.restPosition + p.offset);
        bone.transform->SetLocalRotation(bone.restRotation * Math::Euler(p.eulerDegrees));
    }
}

}  // namespace ef
