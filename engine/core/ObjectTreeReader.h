#pragma once
// Reads an object list (the shape in ObjectTree.h) one entry at a time, so that a loader
// can hand over each object as soon as it is parsed and drop its JSON at once: a large
// scene is then never held, nor walked, as a whole.
//
//   ObjectTreeReader reader(ctx, parent);
//   for (const auto& o : objects) reader.Add(o);   // throws DataError naming the object
//   auto result = reader.Finish();                 // hierarchy, references, then Awake
//
// Until Finish succeeds, every object made so far is destroyed again when anything fails
// (and when the reader goes away unfinished), so nothing half-read stays behind.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/IdTable.h"
#include "engine/core/ObjectTree.h"

namespace ef {

class Component;
class Engine;
class GameObject;
class Object;
class Transform;

class ObjectTreeReader {
public:
    /// `expectedCount` (when known) sizes the lists once.
    ObjectTreeReader(ReadContext& ctx, Transform* parent, size_t expectedCount = 0);
    ~ObjectTreeReader();
    ObjectTreeReader(const ObjectTreeReader&) = delete;
    ObjectTreeReader& operator=(const ObjectTreeReader&) = delete;

    /// Creates the object of one list entry with its components, settings and fields.
    void Add(const nlohmann::json& object);
    /// Places the objects in the hierarchy (in list order), resolves the references and
    /// wakes the new trees.
    ObjectTree::ReadResult Finish(bool worldPositionStays = false);
    /// Destroys what was made; the reader is then spent.
    void Abort();

    size_t Count() const { return _placed.size(); }

private:
    /// What placing an object needs once its JSON may be gone.
    struct Placed {
        GameObject* go;
        nlohmann::json id;      ///< null: none
        nlohmann::json parent;  ///< null: a root
        bool named;
    };
    void AddObject(const nlohmann::json& o, size_t index);
    void CreateComponents(const nlohmann::json& o, size_t index, GameObject* go);
    void ReadSettings(const nlohmann::json& o, size_t index, Placed& place);
    void ReadComponentFields(const nlohmann::json& o, size_t index);
    void ReadFields(const nlohmann::json& cj, Component* c);
    void PlaceAll();
    std::string PlacedLabel(size_t index) const;

    ReadContext& _ctx;
    Transform* _parent;
    Engine& _engine;
    bool _open = true;
    ObjectTree::ReadResult _result;
    std::vector<Placed> _placed;
    IdTable _byId;
    std::vector<Component*> _components;  ///< of the entry being read (reused)
};

}  // namespace ef
