#include "game/interface/SceneActionList.h"

namespace game {

namespace {

std::shared_ptr<ISceneCallbackList> ReadList(const nlohmann::json& j, ef::ReadContext& ctx) {
    auto list = std::make_shared<SceneActionList>();
    ef::FieldCodec<ActionList>::Read(list->Actions, j, ctx);
    return list;
}

nlohmann::json WriteList(const ISceneCallbackList& list, ef::WriteContext& ctx) {
    // Only this folder's lists are ever read, so every list written is one of them.
    return ef::FieldCodec<ActionList>::Write(static_cast<const SceneActionList&>(list).Actions, ctx);
}

[[maybe_unused]] const bool g_listCodecInstalled = (ISceneCallbackList::InstallCodec(ReadList, WriteList), true);

}  // namespace
}  // namespace game
