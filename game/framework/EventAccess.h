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
// When no invocation is walking the list it is changed in place, which no caller can
// observe. Main thread only.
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
            if (items[i].SameAs(callback) && items[i].IsAlive()) {
                found = i;
                break;
            }
        }
        if (found == items.size()) return;
        if (!_list->busy) {
            items.erase(items.begin() + static_cast<std::ptrdiff_t>(found));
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
    /// Copies have their own list (of the same callbacks).
    EventAccess(const EventAccess& other) : _list(Copy(other._list)) {}
    EventAccess(EventAccess&& other) noexcept : _list(std::exchange(other._list, nullptr)) {}
    EventAccess& operator=(const EventAccess& other) {
        if (this != &other) Replace(Copy(other._list));
        return *this;
    }
    EventAccess& operator=(EventAccess&& other) noexcept {
        if (this != &other) Replace(std::exchange(other._list, nullptr));
        return *this;
    }
    ~EventAccess() { Retire(_list); }

    struct List {
        bool busy = false;      ///< an Invoke is walking it: change a copy instead
        bool orphaned = false;  ///< replaced while busy: the walking Invoke deletes it
        std::vector<Handler> items;
    };

    static bool IsDead(const Handler& c) { return !c.IsAlive(); }

    static List* Copy(const List* from) {
        if (!from) return nullptr;
        List* copy = new List;
        for (const auto& c : from->items)
            if (c.IsAlive()) copy->items.push_back(c);
        return copy;
    }

    /// A list this event lets go of; one being walked lives until its walk ends.
    static void Retire(List* list) {
        if (!list) return;
        if (list->busy) list->orphaned = true;
        else delete list;
    }

    /// The list to change: this one unless an Invoke is walking it, else a copy.
    List* Writable() {
        if (_list && !_list->busy) return _list;
        List* next = _list ? Copy(_list) : new List;
        Replace(next);
        return next;
    }

    void Replace(List* next) {
        Retire(_list);
        _list = next;
    }

    List* _list = nullptr;
};

}  // namespace game
