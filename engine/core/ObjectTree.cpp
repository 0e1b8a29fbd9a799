#include "engine/core/ObjectTree.h"

#include <unordered_map>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace ef {

namespace {

void CollectTree(const GameObject* go, std::vector<const GameObject*>& out) {
    out.push_back(go);
    for (Transform* c : go->GetTransform()->Children()) CollectTree(c->GetGameObject(), out);
}

nlohmann::json WriteComponent(const Component& c, int64_t id, WriteContext& ctx) {
    nlohmann::json j;
    j["type"] = c.GetType().name;
    j["id"] = id;
    j["enabled"] = c.IsEnabled();
    for (const FieldInfo& f : c.GetType().fields) j[f.name] = f.write(c, ctx);
    return j;
}

const nlohmann::json* Member(const nlohmann::json& obj, const char* key) {
    auto it = obj.find(key);
    return it == obj.end() ? nullptr : &*it;
}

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

template <class V>
void ReadOptional(const nlohmann::json& o, const char* key, V& out, ReadContext& ctx) {
    if (auto* m = Member(o, key)) {
        ReadContext::FieldScope scope(ctx, key);
        FieldCodec<V>::Read(out, *m, ctx);
    }
}

}  // namespace

nlohmann::json ObjectTree::Write(const GameObject* root, WriteContext& ctx) {
    std::vector<const GameObject*> objects;
    CollectTree(root, objects);
    int64_t nextId = 1;
    for (const GameObject* go : objects) {
        int64_t id = nextId++;
        ctx.ids[go] = id;
        // A transform is not listed among the components: references to it name its
        // object, which a Ref<Transform> reads back as that object's transform.
        ctx.ids[go->GetTransform()] = id;
        for (auto& c : go->Components())
            if (c.get() != go->GetTransform()) ctx.ids[c.get()] = nextId++;
    }
    nlohmann::json out = nlohmann::json::array();
    for (const GameObject* go : objects) {
        Transform* t = go->GetTransform();
        nlohmann::json j;
        j["id"] = ctx.ids[go];
        j["name"] = go->GetName();
        j["parent"] = go == root ? nlohmann::json(nullptr) : nlohmann::json(ctx.ids[t->GetParent()->GetGameObject()]);
        j["active"] = go->ActiveSelf();
        j["layer"] = go->GetLayer();
        j["tag"] = go->GetTag();
        j["position"] = FieldCodec<Vector3>::Write(t->GetLocalPosition(), ctx);
        j["rotationQ"] = {t->GetLocalRotation().w, t->GetLocalRotation().x, t->GetLocalRotation().y,
                          t->GetLocalRotation().z};
        j["scale"] = FieldCodec<Vector3>::Write(t->GetLocalScale(), ctx);
        nlohmann::json comps = nlohmann::json::array();
        for (auto& c : go->Components()) {
            if (dynamic_cast<const Transform*>(c.get())) continue;
            comps.push_back(WriteComponent(*c, ctx.ids[c.get()], ctx));
        }
        j["components"] = std::move(comps);
        out.push_back(std::move(j));
    }
    return out;
}

ObjectTree::ReadResult ObjectTree::Read(const nlohmann::json& objects, ReadContext& ctx, Transform* parent,
                                        bool worldPositionStays) {
    if (!objects.is_array()) throw DataError("\"objects\": expected a list of objects");
    Engine& engine = Engine::Current();
    ReadResult result;
    std::unordered_map<std::string, Object*> byId;
    struct Pending {
        const nlohmann::json* json;
        GameObject* go;
        std::vector<std::pair<const nlohmann::json*, Component*>> components;
    };
    std::vector<Pending> pending;
    pending.reserve(objects.size());

    // An error that already names its object and component.
    struct Labelled : DataError {
        using DataError::DataError;
    };
    auto fail = [](const std::string& message) { throw Labelled(message); };
    engine.BeginWakeBatch();
    try {
        // 1. Objects and components, so every id exists before references are read.
        for (size_t i = 0; i < objects.size(); ++i) {
            const auto& o = objects[i];
            std::string label = ObjectLabel(o, i);
            if (!o.is_object()) fail(label + ": expected an object");
            GameObject* go = GameObject::Create("GameObject");
            result.objects.push_back(go);
            Pending p{&o, go, {}};
            if (auto* id = Member(o, "id")) {
                if (!IsId(*id)) fail(label + ": \"id\": expected a number or a string");
                std::string key = IdKey(*id);
                if (byId.count(key)) fail(label + ": id " + id->dump() + " is used twice");
                byId[key] = go;
            }
            if (auto* comps = Member(o, "components")) {
                if (!comps->is_array()) fail(label + ": \"components\": expected a list");
                for (const auto& cj : *comps) {
                    auto* type = Member(cj, "type");
                    if (!cj.is_object() || !type || !type->is_string())
                        fail(label + ": a component without a \"type\" name");
                    std::string typeName = type->get<std::string>();
                    const TypeInfo* info = TypeInfo::Find(typeName);
                    if (!info) fail(label + ": unknown component type '" + typeName + "'");
                    if (!info->create) fail(label + ": component type '" + typeName + "' is abstract");
                    Component* c = typeName == "Transform" ? go->GetTransform() : go->AttachComponent(info->create());
                    if (auto* cid = Member(cj, "id")) {
                        if (!IsId(*cid)) fail(label + ", component '" + typeName + "': \"id\": expected a number or a string");
                        std::string key = IdKey(*cid);
                        if (byId.count(key)) fail(label + ", component '" + typeName + "': id " + cid->dump() + " is used twice");
                        byId[key] = c;
                    }
                    p.components.emplace_back(&cj, c);
                }
            }
            pending.push_back(std::move(p));
        }
        ctx.resolve = [&byId](const nlohmann::json& id) -> Object* {
            auto it = byId.find(IdKey(id));
            return it == byId.end() ? nullptr : it->second;
        };
        // 2. Hierarchy, transform and object settings, then component fields.
        for (size_t i = 0; i < pending.size(); ++i) {
            const auto& o = *pending[i].json;
            GameObject* go = pending[i].go;
            std::string label = ObjectLabel(o, i);
            try {
                std::string name = go->GetName();
                ReadOptional(o, "name", name, ctx);
                go->SetName(name);
                Transform* t = go->GetTransform();
                const nlohmann::json* parentId = Member(o, "parent");
                if (parentId && !parentId->is_null()) {
                    if (!IsId(*parentId)) fail(label + ": \"parent\": expected an object id or null");
                    auto it = byId.find(IdKey(*parentId));
                    auto* parentGo = it == byId.end() ? nullptr : dynamic_cast<GameObject*>(it->second);
                    if (!parentGo) fail(label + ": parent " + detail::Describe(*parentId) + " is not an object of this file");
                    t->SetParent(parentGo->GetTransform(), false);
                    if (t->GetParent() != parentGo->GetTransform())
                        fail(label + ": parent " + detail::Describe(*parentId) + " would put the object inside itself");
                } else {
                    result.roots.push_back(go);
                    if (parent) t->SetParent(parent, false);
                }
                Vector3 position{0}, scale{1};
                Quaternion rotation = QuaternionIdentity;
                ReadOptional(o, "position", position, ctx);
                ReadOptional(o, "rotation", rotation, ctx);
                if (auto* q = Member(o, "rotationQ")) {
                    // Exact rotations, as the cloner writes them.
                    ReadContext::FieldScope scope(ctx, "rotationQ");
                    float wxyz[4];
                    detail::ReadFloats<4>(wxyz, *q, ctx, "a rotation [w, x, y, z]");
                    rotation = Quaternion(wxyz[0], wxyz[1], wxyz[2], wxyz[3]);
                    if (glm::length(rotation) < 1e-6f) ctx.Fail("a rotation [w, x, y, z] of non-zero length", *q);
                }
                ReadOptional(o, "scale", scale, ctx);
                t->SetLocalPosition(position);
                t->SetLocalRotation(rotation);
                t->SetLocalScale(scale);
                int layer = 0;
                ReadOptional(o, "layer", layer, ctx);
                if (layer < 0 || layer > 31) fail(label + ": field 'layer': expected 0..31, got " + std::to_string(layer));
                go->SetLayer(layer);
                std::string tag = "Untagged";
                ReadOptional(o, "tag", tag, ctx);
                go->SetTag(tag);
                bool active = true;
                ReadOptional(o, "active", active, ctx);
                go->_activeSelf = active;
            } catch (const Labelled&) {
                throw;
            } catch (const std::exception& e) {
                fail(label + ": " + e.what());
            }
            for (auto& [cj, c] : pending[i].components) {
                std::string clabel = label + ", component '" + c->GetType().name + "'";
                ctx.label = clabel;
                try {
                    for (auto it = cj->begin(); it != cj->end(); ++it) {
                        const std::string& key = it.key();
                        if (key == "type" || key == "id") continue;
                        if (key == "enabled") {
                            bool enabled = true;
                            ReadContext::FieldScope scope(ctx, key);
                            FieldCodec<bool>::Read(enabled, it.value(), ctx);
                            c->_enabled = enabled;
                            continue;
                        }
                        const FieldInfo* f = c->GetType().FindField(key);
                        if (!f)
                            throw DataError("field '" + key + "': no such field; expected one of: enabled, " +
                                            detail::NameList(c->GetType().fields));
                        f->read(*c, it.value(), ctx);
                    }
                } catch (const Labelled&) {
                    throw;
                } catch (const std::exception& e) {
                    fail(clabel + ": " + e.what());
                }
            }
        }
        // 3. References, now that every target exists.
        ctx.RunFixups();
    } catch (const std::exception& e) {
        // Leave nothing half-made behind, and nothing in the context that points at it.
        // Anything else thrown here (a JSON type error) is bad data all the same.
        ctx.DiscardFixups();
        ctx.resolve = nullptr;
        ctx.label.clear();
        std::vector<Ref<GameObject>> made(result.objects.begin(), result.objects.end());
        for (auto it = made.rbegin(); it != made.rend(); ++it)
            if (*it) engine.DestroyImmediate(it->Get());
        engine.EndWakeBatch({});
        if (dynamic_cast<const DataError*>(&e)) throw DataError(e.what());
        throw DataError(std::string("unreadable object list: ") + e.what());
    }
    ctx.resolve = nullptr;  // it refers to this call's id table
    ctx.label.clear();
    if (parent && worldPositionStays) {
        for (GameObject* root : result.roots) {
            Transform* t = root->GetTransform();
            Vector3 p = t->GetLocalPosition();
            Quaternion r = t->GetLocalRotation();
            t->SetPosition(p);
            t->SetRotation(r);
        }
    }
    engine.EndWakeBatch(result.roots);
    return result;
}

}  // namespace ef
