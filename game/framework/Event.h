#pragma once
// A multicast event: the list of callbacks a publisher raises, in subscription order.
// The game's named event types are aliases of it (Handlers.h); the publisher owns the
// Event privately and hands out its EventAccess side (see EventAccess.h).
//
// Argument types are written as the handlers take them: values for small things
// (`Event<int>`, `Event<ef::Vector3>`), pointers for components (`Event<Character*>`),
// const references for records (`Event<const MoveData&>`). A handler may take its
// parameters in any form the event's arguments convert to.
#include "game/framework/EventAccess.h"

namespace game {

template <class... Args>
class Event : public EventAccess<Args...> {
    using Base = EventAccess<Args...>;

public:
    /// What a publisher returns from its subscription accessor.
    using Access = EventAccess<Args...>;

    Event() = default;
    Event(const Event&) = default;
    Event(Event&&) noexcept = default;
    Event& operator=(const Event&) = default;
    Event& operator=(Event&&) noexcept = default;

    /// Calls every subscriber, earliest first, with `args`. Reads the list once: callbacks
    /// added or removed meanwhile take effect from the next Invoke. Entries whose target
    /// has been destroyed are skipped. An exception from a handler reaches the caller and
    /// ends this invocation.
    void Invoke(Args... args) const {
        typename Base::List* list = this->_list;
        if (!list || list->items.empty()) return;
        Walk walk(list);
        for (const auto& callback : list->items) callback.CallIfAlive(args...);
    }

    /// Drops every subscriber.
    void Clear() { this->Replace(nullptr); }

private:
    /// Marks a list as being walked, so that changes made from handlers go to a copy
    /// and a list replaced (or whose event is destroyed) meanwhile lives until the
    /// outermost walk over it ends. A flag, not a count: nested Invokes of the same
    /// event leave it to the outermost one.
    struct Walk {
        explicit Walk(typename Base::List* l) : list(l), outermost(!l->busy) { list->busy = true; }
        ~Walk() {
            if (!outermost) return;
            list->busy = false;
            if (list->orphaned) delete list;
        }
        Walk(const Walk&) = delete;
        typename Base::List* list;
        bool outermost;
    };
};

}  // namespace game
