/*
 * Gives each engine object an id and the control block its handles read, and empties that block
 * when the object dies. Destroy hands the work to the current engine. Cloning writes the tree to
 * JSON and reads it back under the new parent.
 */
#include "engine/core/Object.h"

#include <atomic>

#include "engine/core/Engine.h"
#include "engine/core/ObjectTree.h"
#include "engine/routine/RoutineScheduler.h"

namespace ef {

namespace {
std::atomic<int64_t> g_nextInstanceId{1};
}

Object::Object() : _instanceId(g_nextInstanceId++), _control(std::make_shared<ObjectControl>()) {
    _control->object = this;
}

Object::~Object() { MarkDead(); }

void Object::MarkDead() {
    // Routines die with their owner, however it goes (an object never registered with
    // the engine included), so none is ever resumed with a dangling `this`.
    while (RoutineState* routine = _control->routines) routine->scheduler->StopAllOwnedBy(_control.get());
    _control->alive = false;
    _control->object = nullptr;
}

void Object::Destroy(Object* object, float delay) {
    if (!object || !Engine::HasCurrent()) return;
    Engine::Current().DestroyObject(object, delay);
}

GameObject* Object::Instantiate(const GameObject* original, Transform* parent) {
    return Instantiate(original, parent, false);
}

GameObject* Object::Instantiate(const GameObject* original, Transform* parent, bool worldPositionStays) {
    if (!original) return nullptr;
    WriteContext wctx;
    wctx.allowExternals = true;
    nlohmann::json tree = ObjectTree::Write(original, wctx);
    ReadContext rctx;
    // References that leave the tree were recorded here during the write; the read needs the same
    // list to find their targets.
    rctx.externals = wctx.externals;
    auto result = ObjectTree::Read(std::move(tree), rctx, parent, worldPositionStays);
    if (result.roots.empty()) return nullptr;
    GameObject* copy = result.roots.front();
    // Read has already woken the copy, so an Awake that asks for the name still gets the
    // original's.
    copy->SetName(original->GetName() + "(Clone)");
    return copy;
}

}  // namespace ef
