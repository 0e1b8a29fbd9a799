#pragma once
// A timeline of tweens and callbacks. Children are owned by the sequence once added:
// they are no longer stepped on their own and are killed with it. A child captures its
// start values when the sequence first reaches it, so a restarted sequence begins
// again from the state its children had when they first played.
#include <functional>
#include <vector>

#include "engine/tween/TweenCore.h"

namespace ef {

class SequenceCore final : public TweenCore {
public:
    SequenceCore();
    ~SequenceCore() override;
    bool IsSequence() const override { return true; }

    /// False (with a logged error) when `tween` cannot be added: already started,
    /// already in a sequence, killed, the sequence itself, or the sequence has started.
    bool Insert(double time, TweenCore* tween);
    bool Append(TweenCore* tween);
    bool Join(TweenCore* tween);
    void AppendInterval(float seconds);
    void PrependInterval(float seconds);
    void InsertCallback(double time, std::function<void()> callback);
    void AppendCallback(std::function<void()> callback) { InsertCallback(_end, std::move(callback)); }
    void SetRelative(bool relative) override;

    template <class F>
    void ForEachChild(F&& fn) const {
        for (const Item& item : _items)
            if (item.tween) fn(item.tween);
    }

protected:
    void Startup() override;
    void ApplyAt(float position, int loop) override;

private:
    struct Item {
        double start = 0;
        TweenCore* tween = nullptr;           ///< null for a callback
        std::function<void()> callback;
    };

    bool CanAdd(TweenCore* tween) const;
    void Recompute();
    /// Moves every child whose span meets [from, to]; callbacks between fire when `fire`.
    void Sweep(double from, double to, bool fire);
    void MarkRelative(bool relative);

    std::vector<Item> _items;
    double _end = 0;        ///< end of everything appended so far (intervals included)
    double _lastStart = 0;  ///< start of the last tween added: where Join puts the next
    double _lastPosition = -1;  ///< -1: never applied
    int _lastLoop = 0;
};

}  // namespace ef
