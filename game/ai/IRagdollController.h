#pragma once
// What a dying guard asks of the switch that turns its bones into free physics. The
// ragdoll component implements it.
namespace game {

class IRagdollController {
public:
    virtual ~IRagdollController() = default;
    /// The animator stops and every bone becomes a free rigid body.
    virtual void ActivateRagdoll() = 0;
};

}  // namespace game
