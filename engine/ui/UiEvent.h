#pragma once
// A list of callbacks run in the order they were added (a button's click, a scroll
// view's value change). Listeners may add or remove listeners while it runs: the
// changes apply from the next Invoke.
#include <functional>
#include <utility>
#include <vector>

namespace ef {

template <class... Args>
class UiEvent {
public:
    using Listener = std::function<void(Args...)>;

    /// Returns an id for RemoveListener.
    int AddListener(Listener fn) {
        _listeners.push_back({++_nextId, std::move(fn)});
        return _nextId;
    }
    void RemoveListener(int id) {
        std::erase_if(_listeners, [id](const Entry& e) { return e.id == id; });
    }
    void RemoveAllListeners() { _listeners.clear(); }
    int ListenerCount() const { return static_cast<int>(_listeners.size()); }

    void Invoke(Args... args) const {
        auto snapshot = _listeners;
        for (auto& e : snapshot)
            if (e.fn) e.fn(args...);
    }

private:
    struct Entry {
        int id;
        Listener fn;
    };
    std::vector<Entry> _listeners;
    int _nextId = 0;
};

}  // namespace ef
