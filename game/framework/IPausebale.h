#pragma once
// A participant in pausing (the pause button, the pause panel, the vibration button).
namespace game {

class IPausebleCore;

class IPausebale {
public:
    virtual ~IPausebale() = default;
    /// The game was paused.
    virtual void OnPauseOn() = 0;
    /// The game was resumed.
    virtual void OnPauseOff() = 0;
    /// Remember the pause owner; called once by the owner when it takes this participant.
    virtual void Init(IPausebleCore* core) = 0;
};

}  // namespace game
