#pragma once
// The subscriber's side of an Event: subscribe and unsubscribe, but not raise. A
// publisher keeps its Event private and hands this out:
//
//   class LevelController : public ef::Behaviour {
//   public:
//       using LevelHandler = game::Event<>;
//       LevelHandler::Access& LevelStarted() { return _levelStarted; }
//   private:
//       LevelHandler _levelStarted;   // raised with _levelStarted.Invoke()
//   };
//
// The list of callbacks is never changed under an invocation: while an Invoke holds
// it, Subscribe and Unsubscribe build a new list and swap it in, so a handler that
// unsubscribes itself or another one does not disturb the invocation in progress.
// When nobody holds the list it is changed in place, which no caller can observe.
// Main thread only: the list's holder count is not atomic.
#include <cstddef>
#include <utility>
#include <vector>

#include "game/framework/Callback.h"

namespace game {

template <class... Args>
class EventAccess {
public:
    using Handler = Callback<Args...>;

    /// Adds `callback` at the end: it runs after every earlier subscriber. The same
    /// target and operation may be added more than once and then run once per entry.
    void Subscribe(Handler callback) {
        if (callback.IsEmpty()) return;
        List* list = Writable();
        // Before the list grows, let go of entries whose target is gone; this keeps a
        // long-lived publisher's list from filling up with forgotten subscribers.
        if (list->items.size() == list->items.capacity()) std::erase_if(list->items, IsDead);
        list->items.push_back(std::move(callback));
    }

    /// Removes the most recently added entry with the same target and operation as
    /// `callback` (a freshly built callback will do). Nothing happens when there is none.
    void Unsubscribe(const Handler& callback) {
        if (!_list) return;
        auto& items = _list->items;
        size_t found = items.size();
        for (size_t i = items.size(); i-- > 0;) {
            if (items[i].IsAlive() && items[i].SameAs(callback)) {
                found = i;
                break;
            }
        }
        if (found == items.size()) return;
        if (_list->refs == 1) {
            items.erase(items.begin() + static_cast<std::ptrdiff_t>(found));
            std::erase_if(items, IsDead);
            return;
        }
        List* next = new List;
        next->items.reserve(items.size() - 1);
        for (size_t i = 0; i < items.size(); ++i)
            if (i != found && items[i].IsAlive()) next->items.push_back(items[i]);
        Replace(next);
    }

    /// Live subscriptions (entries whose target has been destroyed are not counted).
    size_t Count() const {
        size_t n = 0;
        if (_list)
            for (const auto& c : _list->items) n += c.IsAlive() ? 1 : 0;
        return n;
    }
    bool IsEmpty() const { return Count() == 0; }

protected:
    EventAccess() = default;
    EventAccess(const EventAccess& other) : _list(other._list) {
        if (_list) ++_list->refs;
    }
    EventAccess(EventAccess&& other) noexcept : _list(std::exchange(other._list, nullptr)) {}
    EventAccess& operator=(const EventAccess& other) {
        if (this != &other) {
            List* keep = other._list;
            if (keep) ++keep->refs;
            Release(_list);
            _list = keep;
        }
        return *this;
    }
    EventAccess& operator=(EventAccess&& other) noexcept {
        if (this != &other) {
            Release(_list);
            _list = std::exchange(other._list, nullptr);
        }
        return *this;
    }
    ~EventAccess() { Release(_list); }

    /// A list shared by the event, its copies and the invocations running over it.
    struct List {
        int refs = 1;
        std::vector<Handler> items;
    };

    static void Release(List* list) {
        if (list && --list->refs == 0) delete list;
    }

    static bool IsDead(const Handler& c) { return !c.IsAlive(); }

    /// The list to change: this one if nobody else holds it, else a copy swapped in.
    List* Writable() {
        if (_list && _list->refs == 1) return _list;
        List* next = new List;
        if (_list) {
            next->items.reserve(_list->items.size() + 1);
            for (const auto& c : _list->items)
                if (c.IsAlive()) next->items.push_back(c);
        }
        Replace(next);
        return next;
    }

    void Replace(List* next) {
        Release(_list);
        _list = next;
    }

    List* _list = nullptr;
};

}  // namespace game
