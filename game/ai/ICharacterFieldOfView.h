#pragma once
// The guard's vision cone as the guard's death sees it. The vision folder's cone
// component implements it; it lives here, below that folder, so the guard can call it.
namespace game {

class ICharacterFieldOfView {
public:
    virtual ~ICharacterFieldOfView() = default;
    /// The guard died: the cone stops detecting and leaves the batched cone pass.
    virtual void Remove() = 0;
};

}  // namespace game
