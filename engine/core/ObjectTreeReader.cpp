/*
 * Builds live objects from list entries in two stages. Add creates one object with its components,
 * registers their ids, and reads settings and fields; parent ids are merely noted, since the
 * parent may not exist yet. Finish then links the hierarchy, resolves references and closes the
 * engine's wake batch, which the constructor opened. The _open flag marks that batch as still
 * pending, so either Finish or Abort closes it, once. A failure in either stage aborts the whole
 * list and leaves as a DataError.
 */
#include "engine/core/ObjectTreeReader.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace ef {

namespace {

// Also answers null when `obj` is not a JSON object, because find then returns end(); callers may
// look up a key before checking the type.
const nlohmann::json* Member(const nlohmann::json& obj, const char* key) {
    auto it = obj.find(key);
    return it == obj.end() ? nullptr : &*it;
}

// The index counts from zero, so an unnamed first entry is "object #0".
std::string ObjectLabel(const nlohmann::json& o, size_t index) {
    std::string label = "object #" + std::to_string(index);
    if (o.is_object()) {
        if (auto* n = Member(o, "name"); n && n->is_string()) label = "object '" + n->get<std::string>() + "'";
        if (auto* id = Member(o, "id")) label += " (id " + detail::Describe(*id) + ")";
    }
    return label;
}

/// Ids name objects and components within one list: numbers or strings.
bool IsId(const nlohmann::json& id) { return id.is_number() || id.is_string(); }

// A missing key leaves `out` untouched, so the value the caller puts in it beforehand is the
// default.
template <class V>
void ReadOptional(const nlohmann::json& o, const char* key, V& out, ReadContext& ctx) {
    if (auto* m = Member(o, key)) {
        ReadContext::FieldScope scope(ctx, key);
        FieldCodec<V>::Read(out, *m, ctx);
    }
}

/// An error that already names its object and component.
struct Labelled : DataError {
    using DataError::DataError;
};
[[noreturn]] void Fail(const std::string& message) { throw Labelled(message); }

/// Runs `step`; whatever it throws leaves as a DataError. `label` (called only on an
/// error) names the place for errors that do not name it themselves.
template <class Step, class Label>
void Guarded(Step&& step, Label&& label) {
    // The Labelled handler has to come first: Labelled is itself a std::exception, and the second
    // handler would put the label in front of it again.
    try {
        step();
    } catch (const Labelled&) {
        throw;
    } catch (const std::exception& e) {
        // A JSON type error or the like is bad data all the same.
        Fail(label() + ": " + e.what());
    }
}

}  // namespace

// Opening the wake batch here keeps the new objects asleep until the list is complete. The id
// table gets room for two ids per entry, as for an object and one component: 100 entries reserve
// 200.
ObjectTreeReader::ObjectTreeReader(ReadContext& ctx, Transform* parent, size_t expectedCount)
    : _ctx(ctx), _parent(parent), _engine(Engine::Current()) {
    _placed.reserve(expectedCount);
    _result.objects.reserve(expectedCount);
    _byId.Reserve(expectedCount * 2);
    _engine.ReserveObjects(expectedCount);
    _engine.BeginWakeBatch();
}

// Does nothing after a successful Finish, which has cleared _open.
ObjectTreeReader::~ObjectTreeReader() { Abort(); }

void ObjectTreeReader::Abort() {
    if (!_open) return;
    // Cleared before the clean-up, so a further call returns at once and the batch is not closed
    // twice.
    _open = false;
    // Leave nothing half-made behind, and nothing in the context that points at it.
    _ctx.DiscardFixups();
    _ctx.resolve = nullptr;
    _ctx.ClearLabel();
    // Handles rather than raw pointers: once the hierarchy is partly built, destroying one object
    // can take others in the list with it, and their handles then read as empty.
    std::vector<Ref<GameObject>> made(_result.objects.begin(), _result.objects.end());
    for (auto it = made.rbegin(); it != made.rend(); ++it)
        if (*it) _engine.DestroyImmediate(it->Get());
    // The batch must be closed on failure too; the empty list means there is nothing to wake.
    _engine.EndWakeBatch({});
}

void ObjectTreeReader::Add(const nlohmann::json& object) {
    if (!_open) throw DataError("object list: read after it failed or finished");
    try {
        AddObject(object, _placed.size());
    } catch (const std::exception& e) {
        Abort();
        // Thrown anew as a plain DataError, since the labelled type is private to this file.
        throw DataError(e.what());
    }
}

void ObjectTreeReader::AddObject(const nlohmann::json& o, size_t index) {
    // Built only for a message: most lists have no fault to report.
    auto label = [&o, index] { return ObjectLabel(o, index); };
    if (!o.is_object()) Fail(label() + ": expected an object");
    GameObject* go = GameObject::Create("GameObject");
    // Recorded before anything in the entry is read, so that Abort finds the object if a later
    // step throws.
    _result.objects.push_back(go);
    // The reference stays valid through the steps below because none of them adds to _placed.
    Placed& place = _placed.emplace_back(Placed{go, nullptr, nullptr, false});
    Guarded(
        [&] {
            if (auto* n = Member(o, "name")) place.named = n->is_string();
            if (auto* id = Member(o, "id")) {
                if (!IsId(*id)) Fail(label() + ": \"id\": expected a number or a string");
                place.id = *id;
                if (!_byId.Insert(*id, go)) Fail(label() + ": id " + detail::Describe(*id) + " is used twice");
            }
            // Must run before ReadComponentFields, which works on the components collected here.
            CreateComponents(o, index, go);
            ReadSettings(o, index, place);
            ReadComponentFields(o, index);
        },
        label);
}

void ObjectTreeReader::CreateComponents(const nlohmann::json& o, size_t index, GameObject* go) {
    // Cleared ahead of the early return; otherwise an entry without components would see those of
    // the entry before it.
    _components.clear();
    const nlohmann::json* comps = Member(o, "components");
    if (!comps) return;
    auto label = [&o, index] { return ObjectLabel(o, index); };
    if (!comps->is_array()) Fail(label() + ": \"components\": expected a list");
    for (const auto& cj : *comps) {
        auto* type = Member(cj, "type");
        if (!cj.is_object() || !type || !type->is_string()) Fail(label() + ": a component without a \"type\" name");
        const std::string& typeName = type->get_ref<const std::string&>();
        const TypeInfo* info = TypeInfo::Find(typeName);
        if (!info) Fail(label() + ": unknown component type '" + typeName + "'");
        if (!info->create) Fail(label() + ": component type '" + typeName + "' is abstract");
        // A game object already has its transform, so an entry of that type reuses it, and its id
        // and fields apply to the existing one.
        Component* c = typeName == "Transform" ? go->GetTransform() : go->AttachComponent(info->create());
        if (auto* cid = Member(cj, "id")) {
            auto clabel = [&] { return label() + ", component '" + typeName + "'"; };
            if (!IsId(*cid)) Fail(clabel() + ": \"id\": expected a number or a string");
            if (!_byId.Insert(*cid, c)) Fail(clabel() + ": id " + detail::Describe(*cid) + " is used twice");
        }
        // Each entry adds one component or throws, so _components[k] belongs to comps[k];
        // ReadComponentFields pairs them by that index.
        _components.push_back(c);
    }
}

void ObjectTreeReader::ReadComponentFields(const nlohmann::json& o, size_t index) {
    if (_components.empty()) return;
    const nlohmann::json& comps = *Member(o, "components");  // CreateComponents checked it
    auto label = [&o, index] { return ObjectLabel(o, index); };
    for (size_t k = 0; k < _components.size(); ++k) {
        Component* c = _components[k];
        auto clabel = [&label, c] { return label() + ", component '" + c->GetType().name + "'"; };
        // Lets errors raised through the context name this component. If reading throws, Abort
        // clears the label instead of the line after the loop.
        _ctx.SetLabel(clabel);
        Guarded([&] { ReadFields(comps[k], c); }, clabel);
    }
    _ctx.ClearLabel();  // its labeller refers to this entry
}

void ObjectTreeReader::ReadSettings(const nlohmann::json& o, size_t index, Placed& place) {
    GameObject* go = place.go;
    // Starts from the name given at creation, which stays when the entry has none.
    std::string name = go->GetName();
    ReadOptional(o, "name", name, _ctx);
    go->SetName(name);
    // The parent is found when the list is complete: it may come later in the list.
    const nlohmann::json* parentId = Member(o, "parent");
    if (parentId && !parentId->is_null()) {
        if (!IsId(*parentId)) Fail(ObjectLabel(o, index) + ": \"parent\": expected an object id or null");
        place.parent = *parentId;
    }
    Vector3 position{0}, scale{1};
    Quaternion rotation = QuaternionIdentity;
    ReadOptional(o, "position", position, _ctx);
    ReadOptional(o, "rotation", rotation, _ctx);
    // Read after "rotation", so it wins when an entry has both.
    if (auto* q = Member(o, "rotationQ")) {
        // Exact rotations, as the cloner writes them.
        ReadContext::FieldScope scope(_ctx, "rotationQ");
        float wxyz[4];
        detail::ReadFloats<4>(wxyz, *q, _ctx, "a rotation [w, x, y, z]");
        rotation = Quaternion(wxyz[0], wxyz[1], wxyz[2], wxyz[3]);
        // Four zeros describe no rotation, so a length below 1e-6 is refused.
        if (glm::length(rotation) < 1e-6f) _ctx.Fail("a rotation [w, x, y, z] of non-zero length", *q);
    }
    ReadOptional(o, "scale", scale, _ctx);
    Transform* t = go->GetTransform();
    t->SetLocalPosition(position);
    t->SetLocalRotation(rotation);
    t->SetLocalScale(scale);
    int layer = 0;
    ReadOptional(o, "layer", layer, _ctx);
    if (layer < 0 || layer > 31)
        Fail(ObjectLabel(o, index) + ": field 'layer': expected 0..31, got " + std::to_string(layer));
    go->SetLayer(layer);
    std::string tag = "Untagged";
    ReadOptional(o, "tag", tag, _ctx);
    go->SetTag(tag);
    bool active = true;
    ReadOptional(o, "active", active, _ctx);
    go->_activeSelf = active;
}

void ObjectTreeReader::ReadFields(const nlohmann::json& cj, Component* c) {
    // nlohmann::json keeps keys sorted, so fields are read in key order and not as the file lists
    // them: "_button", then "_speed", then "enabled".
    for (auto it = cj.begin(); it != cj.end(); ++it) {
        const std::string& key = it.key();
        if (key == "type" || key == "id") continue;
        if (key == "enabled") {
            bool enabled = true;
            ReadContext::FieldScope scope(_ctx, key);
            FieldCodec<bool>::Read(enabled, it.value(), _ctx);
            c->_enabled = enabled;
            continue;
        }
        const FieldInfo* f = c->GetType().FindField(key);
        // An unknown key is an error, so a misspelt field is reported instead of silently keeping
        // its default.
        if (!f)
            throw DataError("field '" + key + "': no such field; expected one of: enabled, " +
                            detail::NameList(c->GetType().fields));
        f->read(*c, it.value(), _ctx);
    }
}

// Rebuilds the label from the saved record, because the entry's JSON may have been released by
// now. Without a name in the entry it falls back to the index, not the creation name.
std::string ObjectTreeReader::PlacedLabel(size_t index) const {
    const Placed& p = _placed[index];
    std::string label = p.named ? "object '" + p.go->GetName() + "'" : "object #" + std::to_string(index);
    if (!p.id.is_null()) label += " (id " + detail::Describe(p.id) + ")";
    return label;
}

void ObjectTreeReader::PlaceAll() {
    // In list order, so that children keep the order of the list.
    for (size_t i = 0; i < _placed.size(); ++i) {
        const Placed& place = _placed[i];
        Transform* t = place.go->GetTransform();
        if (place.parent.is_null()) {
            // Entries without a parent count as roots even when they go under _parent.
            _result.roots.push_back(place.go);
            if (_parent) t->SetParent(_parent, false);
            continue;
        }
        // The table also holds components; the cast turns those away, so a parent has to be named
        // by an object's id.
        auto* parentGo = dynamic_cast<GameObject*>(_byId.Find(place.parent));
        if (!parentGo) Fail(PlacedLabel(i) + ": parent " + detail::Describe(place.parent) + " is not an object of this file");
        t->SetParent(parentGo->GetTransform(), false);
        // Detects a loop by checking whether the link took. If 1 names 2 as parent and 2 names 1,
        // the first link is made and the second is the one reported.
        if (t->GetParent() != parentGo->GetTransform())
            Fail(PlacedLabel(i) + ": parent " + detail::Describe(place.parent) + " would put the object inside itself");
    }
}

ObjectTree::ReadResult ObjectTreeReader::Finish(bool worldPositionStays) {
    if (!_open) throw DataError("object list: finished after it failed or finished");
    try {
        PlaceAll();
        // References, now that every target exists.
        _ctx.resolve = [this](const nlohmann::json& id) { return _byId.Find(id); };
        _ctx.RunFixups();
    } catch (const std::exception& e) {
        Abort();
        if (dynamic_cast<const DataError*>(&e)) throw DataError(e.what());
        throw DataError(std::string("unreadable object list: ") + e.what());
    }
    _ctx.resolve = nullptr;  // it refers to this reader's id table
    _ctx.ClearLabel();
    // Takes the position and rotation from the list as world values. With an unrotated, unscaled
    // parent at (5, 0, 0), a root written at (0, 0, 2) stays there, while without the flag it ends
    // up at (5, 0, 2). Scale remains local.
    if (_parent && worldPositionStays) {
        for (GameObject* root : _result.roots) {
            Transform* t = root->GetTransform();
            Vector3 p = t->GetLocalPosition();
            Quaternion r = t->GetLocalRotation();
            t->SetPosition(p);
            t->SetRotation(r);
        }
    }
    // From here the objects belong to the caller: the destructor no longer removes them, even if
    // waking throws. The roots are passed to the engine before _result is moved out.
    _open = false;
    _engine.EndWakeBatch(_result.roots);
    return std::move(_result);
}

}  // namespace ef
