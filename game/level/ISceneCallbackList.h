#pragma once
// A list of operations bound in a scene file and called without arguments, as the level's
// trigger volumes fire them (InteractableCollision). The list itself, with its scene
// calls and its error messages, is the interface folder's ActionList; that folder sits
// above this one, so the level sees the list only through this interface and reads and
// writes it through a codec the interface installs once (game/interface/SceneActionList.cpp).
// In a program without the interface folder a scene that binds calls fails to load with
// a message naming the field; an absent or null list reads as empty.
#include <memory>
#include <string>

#include "engine/core/FieldCodec.h"

namespace game {

class ISceneCallbackList {
public:
    using Reader = std::shared_ptr<ISceneCallbackList> (*)(const nlohmann::json& j, ef::ReadContext& ctx);
    using Writer = nlohmann::json (*)(const ISceneCallbackList& list, ef::WriteContext& ctx);

    /// Installed by the interface folder at start-up.
    static void InstallCodec(Reader reader, Writer writer);
    static Reader InstalledReader();
    static Writer InstalledWriter();

    virtual ~ISceneCallbackList() = default;
    /// Calls every operation in order; `owner` names the list's holder in error messages.
    virtual void Invoke(const std::string& owner) const = 0;
    virtual int Count() const = 0;
};

}  // namespace game

namespace ef {

/// A scene writes the list inline, `"_triggerEnter": {"_calls": [{"target": {"ref": id},
/// "method": "Destruct"}]}`, the same form as a button's click actions.
template <>
struct FieldCodec<std::shared_ptr<game::ISceneCallbackList>> {
    static void Read(std::shared_ptr<game::ISceneCallbackList>& v, const nlohmann::json& j, ReadContext& ctx) {
        v.reset();
        if (j.is_null()) return;
        game::ISceneCallbackList::Reader reader = game::ISceneCallbackList::InstalledReader();
        if (!reader) throw DataError(ctx.Where() + ": callback lists need the interface folder, which this program lacks");
        v = reader(j, ctx);
    }
    static nlohmann::json Write(const std::shared_ptr<game::ISceneCallbackList>& v, WriteContext& ctx) {
        game::ISceneCallbackList::Writer writer = game::ISceneCallbackList::InstalledWriter();
        if (!v || !writer) return nullptr;
        return writer(*v, ctx);
    }
};

}  // namespace ef
