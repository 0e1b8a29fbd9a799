#pragma once
// The interface's ActionList as the level's scene callback lists (game/level/
// ISceneCallbackList.h): the trigger volumes of the level folder fire scene calls through
// it with the same checks and messages as a button's click.
#include "game/interface/ActionList.h"
#include "game/level/ISceneCallbackList.h"

namespace game {

class SceneActionList final : public ISceneCallbackList {
public:
    ActionList Actions;

    void Invoke(const std::string& owner) const override { Actions.Invoke(owner); }
    int Count() const override { return Actions.Count(); }
};

}  // namespace game
