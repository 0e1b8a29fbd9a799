#pragma once
// Owns and steps every tween of an engine. It runs in the frame's AfterUpdate phase
// (after the Update hooks and routines, before animation), installs itself on first
// use, and hands out handles that read empty once a tween is gone.
//
// Why our own: the tweens must follow the engine's clocks (scaled, and real time for
// interface slides that play during a pause), stop when a target object is destroyed,
// and sequence with callbacks; no packaged library here does all of that.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/tween/Ease.h"

namespace ef {

class Object;
class TweenCore;
class SequenceCore;

class TweenSystem final : public EngineSystem {
public:
    TweenSystem();
    ~TweenSystem() override;

    /// The current engine's system, created on first use.
    static TweenSystem& Get();
    /// The current engine's system if it exists (no engine: nullptr).
    static TweenSystem* Find();

    /// Ease of tweens created without one (the library default, OutQuad).
    static Ease DefaultEase();
    static void SetDefaultEase(Ease ease);

    // --- Ownership ---
    /// Takes ownership of a new tween; the returned slot and serial make its handle.
    TweenCore* Add(std::unique_ptr<TweenCore> tween);
    /// The live tween of a handle, or nullptr when it was killed (or never existed).
    TweenCore* Resolve(uint32_t slot, uint32_t serial) const;
    /// A tween becomes a child of `sequence`: it is no longer stepped on its own.
    void Adopt(SequenceCore* sequence, TweenCore* child);

    // --- Killing ---
    /// Kills a tween (a sequence with its children); with `complete` it first jumps to
    /// its end so its end values and OnComplete apply. Its handles read empty at once.
    void Kill(TweenCore* tween, bool complete);
    /// Kills the top-level tweens whose target is `target`; returns how many.
    int KillTarget(const void* target, bool complete);
    int KillAll(bool complete);
    bool IsTweening(const void* target) const;

    /// Reserves room for this many tweens (sequences count as tweens).
    void SetCapacity(int tweens, int sequences);
    /// Top-level tweens alive (playing or paused).
    int ActiveCount() const;
    /// All tweens alive, sequence children included.
    int TotalCount() const { return static_cast<int>(_alive); }

    /// One step of the tweens: `scaled` seconds for normal ones, `unscaled` for those
    /// set to real time. The engine calls it from AfterUpdate with the frame's times.
    void Step(float scaled, float unscaled);

    void AfterUpdate() override;
    void EndFrame() override;

private:
    struct Slot {
        std::unique_ptr<TweenCore> tween;
        uint32_t serial = 0;
    };

    void KillRecursive(TweenCore* tween);
    void Purge();

    std::vector<Slot> _slots;
    std::vector<uint32_t> _free;
    std::vector<TweenCore*> _active;  ///< top-level tweens, in creation order
    std::vector<uint32_t> _dead;      ///< killed slots whose tween is freed at the next purge
    size_t _alive = 0;
    int _stepping = 0;
    bool _compact = false;  ///< _active holds killed or nested tweens to drop
};

}  // namespace ef
