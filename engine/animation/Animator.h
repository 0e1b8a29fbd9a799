#pragma once
// Plays an AnimatorController on the bones under its object, driven by named
// parameters. Updated by the AnimationSystem in the engine's animation phase, after
// the Update hooks and routines. A disabled animator keeps its last pose.
//
// Swappable sets: SetController replaces the states and transitions but keeps the
// parameters, so guards can switch between a pistol and a shotgun set whose parameter
// names agree. Animation events call a reflected operation by name on every component
// of the animated object, each event once per loop of its state.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/animation/AnimatorController.h"
#include "engine/animation/AnimatorParameters.h"
#include "engine/core/Component.h"

namespace ef {

class Animator : public Component {
    EF_COMPONENT(Animator, Component)
public:
    static void Reflect(TypeBuilder<Animator>& t);

    /// The controller as a scene field: a write through reflection (a scene, a clone, a
    /// test's SetField) marks it changed, so the animator resolves it anew before its
    /// next step.
    struct ControllerField {
        AnimatorController value;
        bool changed = true;
    };

    void SetBool(const std::string& name, bool value) { _parameters.SetBool(name, value); }
    void SetFloat(const std::string& name, float value) { _parameters.SetFloat(name, value); }
    void SetInteger(const std::string& name, int value) { _parameters.SetInteger(name, value); }
    void SetTrigger(const std::string& name) { _parameters.SetTrigger(name); }
    void ResetTrigger(const std::string& name) { _parameters.ResetTrigger(name); }
    bool GetBool(const std::string& name) const { return _parameters.GetBool(name); }
    float GetFloat(const std::string& name) const { return _parameters.GetFloat(name); }
    AnimatorParameters& Parameters() { return _parameters; }

    /// Playback speed multiplier (all states).
    float GetSpeed() const { return _speed; }
    void SetSpeed(float speed) { _speed = speed; }

    void SetController(const AnimatorController& controller);
    const AnimatorController& GetController() const { return _controllerField.value; }
    /// Jump to a state at a normalised time.
    void Play(const std::string& stateName, float normalizedTime = 0);
    const std::string& CurrentState() const { return _state; }
    /// Time in the current state in units of its clip length (1.5 = half-way through
    /// the second loop).
    float NormalizedTime() const;

    /// Advances by `deltaTime` seconds (speed applied), fires transitions and events,
    /// and poses the bones. Called by the AnimationSystem.
    void Step(float deltaTime);

    void OnEnable() override;
    void OnDisable() override;

private:
    void EnterState(const std::string& name, float normalizedTime);
    void EnterStateAt(int index, float normalizedTime);
    void Compile();
    /// Forgets the resolved parameter slots once the parameter set was cleared, and the
    /// names found missing once more parameters were declared.
    void RefreshSlots();
    /// The slot of a parameter, resolved into `cached` (negative while it is not declared).
    int Slot(int& cached, const std::string& parameter) const;
    struct CompiledTransition;
    bool ConditionsHold(const CompiledTransition& transition);
    void ConsumeTriggers(const CompiledTransition& transition);
    const AnimationClip* CurrentClip() const;
    bool TryTransitions();
    void FireEvents(const AnimatorState& state, const AnimationClip& clip, float from, float to);
    void ApplyPose(const AnimationClip& clip, float phase);
    void FindBones();

    ControllerField _controllerField;
    AnimatorParameters _parameters;
    float _speed = 1;
    std::string _state;
    int _stateIndex = -1;  ///< _state's slot in the controller's states, -1 for none
    float _stateTime = 0;  ///< seconds in the current state (speed applied)

    // The controller resolved once, so a frame compares indices, not names: each state's
    // clip, and each transition's source state (AnyState, or NoState for a name the
    // controller lacks) and target.
    static constexpr int AnyState = -1;
    static constexpr int NoState = -2;
    static constexpr int LostState = -3;  ///< _state names no state of a controller written since
    // Everything a frame's transition test reads, packed per animator so that 200 guards
    // testing theirs do not wander through the controller's strings and nested vectors.
    // A condition's parameter slot is, for the parameters' layout _slotsLayout, a slot,
    // MissingSlot (not declared when _slotsDeclared parameters were) or UnknownSlot (not
    // looked up yet).
    static constexpr int MissingSlot = -1;
    static constexpr int UnknownSlot = -2;
    struct CompiledCondition {
        int slot = UnknownSlot;
        ConditionMode mode = ConditionMode::If;
        float threshold = 0;
        const std::string* parameter = nullptr;  ///< in the controller, read only to resolve the slot
    };
    struct CompiledTransition {
        int from = NoState;
        int to = NoState;
        int firstCondition = 0;  ///< the transition's first entry in _conditions
        int conditionCount = 0;
        bool hasExitTime = false;
        float exitTime = 1;
    };
    std::vector<const AnimationClip*> _stateClips;
    std::vector<CompiledTransition> _transitions;
    std::vector<CompiledCondition> _conditions;
    std::vector<int> _speedSlots;  ///< each state's speed parameter, as a condition's slot
    std::uint64_t _slotsLayout = 0;
    size_t _slotsDeclared = 0;

    struct Bone {
        Ref<Transform> transform;  ///< bones may be destroyed apart from the animator
        Vector3 restPosition{0};
        Quaternion restRotation{1, 0, 0, 0};
        bool found = false;
    };
    std::array<Bone, BonePoses::Count> _bones;  ///< by BonePoses::IndexOf
    int _boneCount = 0;
    BonePoses _pose;  ///< the clip's output, reused every frame
    bool _bonesFound = false;
};

}  // namespace ef
