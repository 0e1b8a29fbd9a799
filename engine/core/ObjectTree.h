#pragma once
// Game object trees as JSON: the shape shared by scene files, prefab files and the
// cloner. A tree is a flat list of objects, each naming its parent by id:
//
//   {"id": 1, "name": "Door", "parent": null, "active": true, "layer": 6, "tag": "Untagged",
//    "position": [0, 0, 2], "rotation": [0, 90, 0], "scale": [1, 1, 1],
//    "components": [{"type": "SlidingDoor", "id": 2, "enabled": true, "_speed": 2,
//                    "_button": {"ref": 7}}]}
//
// Ids are any JSON scalars unique within the list; references name an object or a
// component by id ({"ref": id}); a reference to an object where a component is expected
// takes that object's first component of the field's type.
#include <string>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/FieldCodec.h"

namespace ef {

class GameObject;
class Transform;

class ObjectTree {
public:
    /// Writes `root` and its descendants with fresh ids; references to objects outside
    /// the tree become externals of `ctx` (or null when it allows none).
    static nlohmann::json Write(const GameObject* root, WriteContext& ctx);

    struct ReadResult {
        std::vector<GameObject*> objects;  ///< in list order
        std::vector<GameObject*> roots;    ///< objects whose parent is null/absent
    };
    /// Creates the objects of `objects` (a JSON array) under `parent`, sets their fields
    /// and resolves references; then wakes them (Awake/OnEnable). (ObjectTreeReader does
    /// the same entry by entry.) On a data error everything created is destroyed again and DataError is thrown
    /// with the object, component and field named.
    static ReadResult Read(const nlohmann::json& objects, ReadContext& ctx, Transform* parent,
                           bool worldPositionStays = false);
    /// The same, releasing each entry of `objects` once it is read (a list read only once
    /// costs less memory traffic so).
    static ReadResult Read(nlohmann::json&& objects, ReadContext& ctx, Transform* parent,
                           bool worldPositionStays = false);

    /// Key under which an id is stored in lookup maps.
    static std::string IdKey(const nlohmann::json& id) { return id.dump(); }
};

}  // namespace ef
