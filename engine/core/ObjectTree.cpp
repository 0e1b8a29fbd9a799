/*
 * Turns a game object tree into a flat JSON list and such a list back into objects. Writing takes
 * two passes over the same depth-first list: the first gives out ids, the second writes settings
 * and component fields that may refer to them. Reading checks that the input is a list and passes
 * each entry to an ObjectTreeReader, whose Finish builds the hierarchy and wakes the result.
 */
#include "engine/core/ObjectTree.h"

#include <unordered_map>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectTreeReader.h"

namespace ef {

namespace {

// Puts a parent ahead of its children: A with children B and D, where B holds C, comes out as A,
// B, C, D.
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

}  // namespace

nlohmann::json ObjectTree::Write(const GameObject* root, WriteContext& ctx) {
    std::vector<const GameObject*> objects;
    CollectTree(root, objects);
    int64_t nextId = 1;
    // Ids must be complete before a field is written, since a field may refer to an object later
    // in the list. A root with one component besides its transform takes 1 and 2, and the next
    // object takes 3.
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
        // The root is written without a parent even if it has one, because that parent has no id
        // in this list.
        j["parent"] = go == root ? nlohmann::json(nullptr) : nlohmann::json(ctx.ids[t->GetParent()->GetGameObject()]);
        j["active"] = go->ActiveSelf();
        j["layer"] = go->GetLayer();
        j["tag"] = go->GetTag();
        j["position"] = FieldCodec<Vector3>::Write(t->GetLocalPosition(), ctx);
        // The order is w, x, y, z, which the reader expects under "rotationQ".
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
    ObjectTreeReader reader(ctx, parent, objects.size());
    for (const auto& o : objects) reader.Add(o);
    return reader.Finish(worldPositionStays);
}

ObjectTree::ReadResult ObjectTree::Read(nlohmann::json&& objects, ReadContext& ctx, Transform* parent,
                                        bool worldPositionStays) {
    if (!objects.is_array()) throw DataError("\"objects\": expected a list of objects");
    ObjectTreeReader reader(ctx, parent, objects.size());
    for (auto& o : objects) {
        reader.Add(o);
        // Free what was read while it is still in the cache: a large list is then never
        // walked a second time to be released.
        o = nullptr;
    }
    return reader.Finish(worldPositionStays);
}

}  // namespace ef
