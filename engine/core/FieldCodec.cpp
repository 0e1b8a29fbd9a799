/*
 * Tracks the position inside a JSON document while fields are read, and turns object references
 * into JSON and back. A reference cannot be resolved while its file is still being read, so it is
 * kept as a PendingRef in a queued fix-up. RunFixups later runs the queue, and ResolveRef then
 * looks the target up by id or by external index. Describe supplies the bounded value text that
 * the error messages quote.
 */
#include "engine/core/FieldCodec.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace ef {

std::string ReadContext::Path() const {
    std::string out;
    for (const auto& p : _path) {
        // Index and member pieces bring their own '[' or '.', so "_points", "[2]", ".x" joins to
        // "_points[2].x".
        if (!out.empty() && p[0] != '[' && p[0] != '.') out += '.';
        out += p;
    }
    return out;
}

std::string ReadContext::Where() const { return "field '" + Path() + "'"; }

void ReadContext::SetLabel(std::function<std::string()> labeller) {
    _labeller = std::move(labeller);
    // Drops only the cached text; pending references that share the old label keep it alive.
    _label.reset();
}

std::shared_ptr<const std::string> ReadContext::Label() {
    if (!_label && _labeller) _label = std::make_shared<const std::string>(_labeller());
    return _label;
}

void ReadContext::Fail(const std::string& expected, const nlohmann::json& got) const {
    throw DataError(Where() + ": expected " + expected + ", got " + detail::Describe(got));
}

void ReadContext::RunFixups() {
    // The queue is moved out first, so a fix-up that defers another cannot disturb this loop; the
    // new one waits for the next call. If one throws, the rest are dropped.
    auto fixups = std::move(_fixups);
    _fixups.clear();
    for (auto& f : fixups) f();
}

nlohmann::json WriteContext::RefToJson(Object* target) {
    if (!target) return nullptr;
    auto it = ids.find(target);
    if (it != ids.end()) return {{"ref", it->second}};
    if (!allowExternals) return nullptr;
    // A repeated target reuses its index: writing A, B, A gives ext 0, 1, 0.
    for (size_t i = 0; i < externals.size(); ++i)
        if (externals[i] == target) return {{"ext", i}};
    externals.push_back(target);
    return {{"ext", externals.size() - 1}};
}

namespace detail {

// Label and path are captured now, because the path stack has unwound by the time the fix-up runs.
PendingRef::PendingRef(const nlohmann::json& ref, ReadContext& ctx) : label(ctx.Label()), path(ctx.Path()) {
    auto it = ref.find("ref");
    external = it == ref.end();
    id = external ? ref["ext"] : *it;
}

std::string PendingRef::Where() const { return (label ? *label + ": " : "") + "field '" + path + "'"; }

std::string PendingRef::Text() const { return Describe(nlohmann::json{{external ? "ext" : "ref", id}}); }

Object* ResolveRef(const PendingRef& ref, ReadContext& ctx) {
    if (ref.external) {
        size_t index = ref.id.get<size_t>();
        // An external index out of range yields null, whereas an unknown id throws below.
        return index < ctx.externals.size() ? ctx.externals[index] : nullptr;
    }
    Object* target = ctx.resolve ? ctx.resolve(ref.id) : nullptr;
    if (!target) throw DataError(ref.Where() + ": no object or component with id " + Describe(ref.id) + " in this file");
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
        // Nesting stops at the fourth level: [[[[1]]]] becomes [[[[...]]]].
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
        // The added quotes push this past the limit, so Describe still marks the cut with "...".
        out += Dump(nlohmann::json(j.get_ref<const std::string&>().substr(0, DescribeLength)));
    } else {
        out += Dump(j);
    }
}
}  // namespace

std::string Describe(const nlohmann::json& j) {
    std::string out;
    DescribeInto(j, 0, out);
    // 57 bytes plus the dots make exactly 60.
    if (out.size() > DescribeLength) out = out.substr(0, DescribeLength - 3) + "...";
    return out;
}

std::string ObjectTypeName(Object* o) {
    if (auto* c = dynamic_cast<Component*>(o)) return "component " + c->GetType().name;
    return "game object '" + o->GetName() + "'";
}

}  // namespace detail
}  // namespace ef
