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
    throw DataError(Where() + ": expected " + expected + ", got " + detail::Describe(got));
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
    if (!target) throw DataError(where + ": no object or component with id " + Describe(id) + " in this file");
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

namespace {
constexpr size_t DescribeLength = 60;

// Cutting a string may split a UTF-8 sequence: show the broken byte, do not throw.
std::string Dump(const nlohmann::json& j) { return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace); }

// Stops as soon as the text is long enough, and never goes more than a few levels deep.
void DescribeInto(const nlohmann::json& j, int depth, std::string& out) {
    if (out.size() > DescribeLength) return;
    if (j.is_array() || j.is_object()) {
        bool array = j.is_array();
        out += array ? '[' : '{';
        if (depth >= 3 && !j.empty()) {
            out += "...";
        } else {
            bool first = true;
            for (auto it = j.begin(); it != j.end() && out.size() <= DescribeLength; ++it) {
                out += first ? "" : ", ";
                first = false;
                if (!array) out += Dump(nlohmann::json(it.key())) + ": ";
                DescribeInto(*it, depth + 1, out);
            }
        }
        out += array ? ']' : '}';
    } else if (j.is_string() && j.get_ref<const std::string&>().size() > DescribeLength) {
        out += Dump(nlohmann::json(j.get_ref<const std::string&>().substr(0, DescribeLength)));
    } else {
        out += Dump(j);
    }
}
}  // namespace

std::string Describe(const nlohmann::json& j) {
    std::string out;
    DescribeInto(j, 0, out);
    if (out.size() > DescribeLength) out = out.substr(0, DescribeLength - 3) + "...";
    return out;
}

std::string ObjectTypeName(Object* o) {
    if (auto* c = dynamic_cast<Component*>(o)) return "component " + c->GetType().name;
    return "game object '" + o->GetName() + "'";
}

}  // namespace detail
}  // namespace ef
