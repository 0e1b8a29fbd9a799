/*
 * Forwards the chainable building calls to the SequenceCore behind the handle and returns the
 * handle itself, so a chain continues even when an addition was refused. Seq is the common gate:
 * without a sequence core the call does nothing.
 */
#include "engine/tween/Sequence.h"

#include "engine/tween/SequenceCore.h"

namespace ef {

SequenceCore* Sequence::Seq() const {
    TweenCore* c = Core();
    // The type is asked for first, because the static_cast itself checks nothing. A null child is
    // passed on by the callers and refused, with a logged error, in CanAdd.
    return c && c->IsSequence() ? static_cast<SequenceCore*>(c) : nullptr;
}

Sequence& Sequence::Append(const TweenHandle& tween) {
    if (auto* s = Seq()) s->Append(tween.Core());
    return *this;
}

Sequence& Sequence::Join(const TweenHandle& tween) {
    if (auto* s = Seq()) s->Join(tween.Core());
    return *this;
}

Sequence& Sequence::Insert(float atSeconds, const TweenHandle& tween) {
    if (auto* s = Seq()) s->Insert(atSeconds, tween.Core());
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (auto* s = Seq()) s->AppendInterval(seconds);
    return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
    if (auto* s = Seq()) s->PrependInterval(seconds);
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    if (auto* s = Seq()) s->AppendCallback(std::move(callback));
    return *this;
}

Sequence& Sequence::InsertCallback(float atSeconds, std::function<void()> callback) {
    if (auto* s = Seq()) s->InsertCallback(atSeconds, std::move(callback));
    return *this;
}

}  // namespace ef
