#pragma once
// A trigger volume for level design: something entering or leaving it (only things with
// the tag `_targetTag`, when `_tagDependence` is set) fires the operations bound in the
// scene, `_triggerEnter` on entry and `_triggerExit` on exit.
#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "game/level/ISceneCallbackList.h"

namespace game {

class InteractableCollision : public ef::Behaviour {
    EF_COMPONENT(InteractableCollision, ef::Behaviour)
public:
    static void Reflect(ef::TypeBuilder<InteractableCollision>& t);

    void Awake() override;
    void OnTriggerEnter(ef::Collider& other) override;
    void OnTriggerExit(ef::Collider& other) override;

    std::string _targetTag;
    bool _tagDependence = false;  ///< only colliders tagged `_targetTag` count
    std::shared_ptr<ISceneCallbackList> _triggerEnter;
    std::shared_ptr<ISceneCallbackList> _triggerExit;

private:
    bool Counts(const ef::Collider& other) const;
    void Fire(const std::shared_ptr<ISceneCallbackList>& list, const char* field) const;
};

}  // namespace game
