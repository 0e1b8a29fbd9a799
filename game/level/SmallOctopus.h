#pragma once
// The octopus locked in the prison. Its on-screen pointer comes on once every guard is
// dead; on the win the game camera follows it while it walks to its end point, where it
// cheers.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace ef {
class Animator;
}

namespace game {

class IArrow;

class SmallOctopus : public ef::Behaviour {
    EF_COMPONENT(SmallOctopus, ef::Behaviour)
public:
    enum class State { Locked, Walking, Cheering };

    static void Reflect(ef::TypeBuilder<SmallOctopus>& t);
    static SmallOctopus* Instance();

    static constexpr const char* IsMovingParameter = "Is Moving";
    static constexpr const char* DoHappyParameter = "Do Happy";

    State GetState() const { return _state; }
    static const char* StateName(State state);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    ef::Ref<ef::Transform> _movePoint;  ///< where it walks on the win
    ef::Ref<ef::Animator> _animator;
    ef::Ref<ef::Component> _arrow;      ///< its on-screen pointer (an IArrow)
    float _movePointDuration = 1;       ///< seconds of the walk

private:
    IArrow* Arrow() const;
    void OnLevelStarted();
    void OnEnemiesDie();
    void OnLevelWin();
    void OnArrived();
    void Subscribe(bool subscribe);

    State _state = State::Locked;
    bool _subscribed = false;
};

}  // namespace game
