#pragma once
// The owner of pausing: tells its participants when the game pauses and resumes.
namespace game {

class IPausebale;

class IPausebleCore {
public:
    virtual ~IPausebleCore() = default;
    /// OnPauseOn on every participant, in list order.
    virtual void CallPauseOn() = 0;
    /// OnPauseOff on every participant, in list order.
    virtual void CallPauseOff() = 0;
    virtual void Add(IPausebale* pausebale) = 0;
    virtual void Remove(IPausebale* pausebale) = 0;
};

}  // namespace game
