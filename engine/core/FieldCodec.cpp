#include "engine/core/FieldCodec.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace ef {

std::string ReadContext::Where() const {
    std::string out;
    for (const auto& p : _path) {
        if (!out.empty() && p[0] != '[' && p[0] != '.') out += '.';
        out += p;
    }
    return "field '" + out + "'";
}

void ReadContext::Fail(const std::string& expected, const nlohmann::json& got) const {
    std::string shown = got.dump();
    if (shown.size() > 60) shown = shown.substr(0, 57) + "...";
    throw DataError(Where() + ": expected " + expected + ", got " + shown);
}

void ReadContext::RunFixups() {
    auto fixups = std::move(_fixups);
    _fixups.clear();
    for (auto& f : fixups) f();
}

nlohmann::json WriteContext::RefToJson(Object* target) {
    if (!target) return nullptr;
    auto it = ids.find(target);
    if (it != ids.end()) return {{"ref", it->second}};
    if (!allowExternals) return nullptr;
    for (size_t i = 0; i < externals.size(); ++i)
        if (externals[i] == target) return {{"ext", i}};
    externals.push_back(target);
    return {{"ext", externals.size() - 1}};
}

namespace detail {

Object* ResolveRef(const nlohmann::json& j, ReadContext& ctx, const std::string& where) {
    if (j.contains("ext")) {
        size_t index = j["ext"].get<size_t>();
        return index < ctx.externals.size() ? ctx.externals[index] : nullptr;
    }
    const auto& id = j["ref"];
    Object* target = ctx.resolve ? ctx.resolve(id) : nullptr;
    if (!target) throw DataError(where + ": no object or component with id " + id.dump() + " in this file");
    return target;
}

GameObject* AsGameObject(Object* o) {
    if (auto* go = dynamic_cast<GameObject*>(o)) return go;
    if (auto* c = dynamic_cast<Component*>(o)) return c->GetGameObject();
    return nullptr;
}

Component* FindComponentOn(GameObject* go, const std::function<Component*(Component*)>& cast) {
    for (auto& c : go->Components())
        if (Component* hit = cast(c.get())) return hit;
    return nullptr;
}

std::string ObjectTypeName(Object* o) {
    if (auto* c = dynamic_cast<Component*>(o)) return "component " + c->GetType().name;
    return "game object '" + o->GetName() + "'";
}

}  // namespace detail
}  // namespace ef
