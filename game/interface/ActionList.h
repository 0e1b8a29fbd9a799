#pragma once
// The list of operations a button fires on click. It holds two kinds of entries, run in
// this order: calls bound in the scene file (a component and the name of one of its
// reflected operations, e.g. the vibration toggle's "SetVibration") and listeners
// added by code (the event buttons' level-flow and pause operations).
//
// Buttons share one list with the element that fills it (ClickedButton hands its list
// to its CustomButton and may add to it afterwards), so it lives behind a shared_ptr.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/Ref.h"

namespace game {

/// One operation bound in a scene: `{"target": {"ref": id}, "method": "SetVibration"}`.
struct SceneCall {
    ef::Ref<ef::Component> target;
    std::string method;

    static void Reflect(ef::ValueBuilder<SceneCall>& b) { b.Field("target", &SceneCall::target).Field("method", &SceneCall::method); }
};

class ActionList {
public:
    std::vector<SceneCall> SceneCalls;

    void AddListener(std::function<void()> listener) { _listeners.push_back(std::move(listener)); }
    int Count() const { return static_cast<int>(SceneCalls.size() + _listeners.size()); }

    /// Runs the scene calls, then the listeners. A scene call whose target is gone or
    /// lacks the operation is skipped with an error naming both (`owner` says whose
    /// list it is); the other entries still run.
    void Invoke(const std::string& owner) const;

    static void Reflect(ef::ValueBuilder<ActionList>& b) { b.Field("_calls", &ActionList::SceneCalls); }

private:
    std::vector<std::function<void()>> _listeners;
};

}  // namespace game

namespace ef {

/// A scene writes a button's action list inline, `"_actions": {"_calls": [...]}`; the
/// button then owns a fresh list holding those calls.
template <>
struct FieldCodec<std::shared_ptr<game::ActionList>> {
    static void Read(std::shared_ptr<game::ActionList>& v, const nlohmann::json& j, ReadContext& ctx) {
        v = std::make_shared<game::ActionList>();
        if (j.is_null()) return;
        FieldCodec<game::ActionList>::Read(*v, j, ctx);
    }
    static nlohmann::json Write(const std::shared_ptr<game::ActionList>& v, WriteContext& ctx) {
        if (!v) return nullptr;
        return FieldCodec<game::ActionList>::Write(*v, ctx);
    }
};

}  // namespace ef
