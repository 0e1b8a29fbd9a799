/*
 * Runs the game: it owns the objects, wakes and destroys them with their components, and drives
 * each frame through scene loading, physics, updates, routines, systems and rendering. Activate
 * and Deactivate move components in and out of the per-hook frame lists, and RunPendingStarts
 * admits new ones after their Start. Hooks can change almost anything while a list is being
 * walked, so removal empties a slot and compaction closes the gaps later. Destroy requests are
 * queued and carried out near the end of the frame, and a requested scene change waits for the
 * next frame to begin.
 */
#include "engine/core/Engine.h"

#include <algorithm>
#include <cassert>
#include <exception>
#include <stdexcept>

#include "engine/core/Behaviour.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"

namespace ef {

namespace {
Engine* g_current = nullptr;
enum ListIndex { UpdateSlot = 0, FixedSlot = 1, LateSlot = 2 };

// Where a hook failed, as the log names it.
std::string HookSite(const Component* c) { return c->GetType().name + " on '" + c->GetGameObject()->GetName() + "'"; }

// Whether an object's parent lets it be active (a root has nothing above it).
bool ParentActive(GameObject* object) {
    Transform* parent = object->GetTransform()->GetParent();
    return parent ? parent->GetGameObject()->ActiveInHierarchy() : true;
}
}  // namespace

Engine::Engine(const EngineSettings& settings) : _settings(settings) {
    // Engines nest: the new one becomes current and the destructor puts the previous one back, so
    // they must be destroyed in the reverse order of their creation.
    _previous = g_current;
    g_current = this;
    _time.fixedDeltaTime = settings.fixedDeltaTime;
    Random::InitState(settings.randomSeed);
}

Engine::~Engine() {
    // Comes first because the hooks it runs may still use Engine::Current() and the systems.
    Shutdown();
    _systems.clear();
    _systemsJoining.clear();
    _ownedSystems.clear();
    g_current = _previous;
}

Engine& Engine::Current() {
    assert(g_current && "no Engine exists");
    return *g_current;
}

bool Engine::HasCurrent() { return g_current != nullptr; }

// ---------------------------------------------------------------------------------------
// Objects and life cycle

void Engine::Register(GameObject* object, std::unique_ptr<GameObject> owned) {
    // Taken before the push, so it is the slot the object is about to fill. DestroyGameObjectNow
    // finds the object's owner by this index.
    object->_engineIndex = _objects.size();
    object->_scene = _sceneHandle;
    object->_registered = true;
    _objects.push_back(std::move(owned));
    ++_liveObjects;
    if (_batchDepth == 0) RefreshActivation(object, true);
}

void Engine::ReserveObjects(size_t count) {
    _objects.reserve(_objects.size() + count);
    _pendingStart.reserve(_pendingStart.size() + count);
}

void Engine::EndWakeBatch(const std::vector<GameObject*>& roots) {
    // Lowered before the walk, so that when the outermost batch ends, objects created by Awake
    // hooks wake at once instead of being held back.
    --_batchDepth;
    for (GameObject* go : roots) RefreshActivation(go, ParentActive(go));
}

void Engine::OnComponentAdded(Component* component) {
    if (_batchDepth > 0) return;
    GameObject* go = component->GetGameObject();
    if (go->ActiveInHierarchy()) Activate(component);
}

void Engine::OnActivationChanged(GameObject* object) {
    if (_batchDepth > 0) return;
    RefreshActivation(object, ParentActive(object));
}

void Engine::OnEnabledChanged(Component* component) {
    // Inside a batch, or before registration, only the flag changes; the later RefreshActivation
    // acts on the final state.
    if (_batchDepth > 0 || !component->GetGameObject()->_registered) return;
    if (component->IsActiveAndEnabled()) Activate(component);
    else if (component->_enabledAndActive) Deactivate(component);
}

void Engine::RefreshActivation(GameObject* object, bool parentActive) {
    bool active = parentActive && object->_activeSelf;
    // Index loop: hooks may add components to this object.
    for (size_t i = 0; i < object->_components.size(); ++i) {
        Component* c = object->_components[i].get();
        if (c->IsDestroyPending()) continue;
        if (active) Activate(c);
        else if (c->_enabledAndActive) Deactivate(c);
    }
    // The children as they are now: hooks may reparent them during the walk.
    const std::vector<Transform*>& children = object->GetTransform()->Children();
    // All levels of the recursion share this vector as a stack. A root with two children uses
    // slots 0 and 1; the first child's own three use 2 to 4 and are trimmed before the second
    // child is visited. Entries are read by index because deeper levels may reallocate the
    // storage.
    const size_t begin = _activationChildren.size();
    _activationChildren.insert(_activationChildren.end(), children.begin(), children.end());
    const size_t end = _activationChildren.size();
    for (size_t i = begin; i < end; ++i) RefreshActivation(_activationChildren[i]->GetGameObject(), active);
    _activationChildren.resize(begin);
}

// With catchHookExceptions on, a std::exception from a hook is logged and the caller carries on
// with the next component. With it off, or for other thrown types, the exception leaves through
// the caller.
void Engine::RunHook(Component* c, void (Component::*hook)()) {
    if (!catchHookExceptions) {
        (c->*hook)();
        return;
    }
    try {
        (c->*hook)();
    } catch (const std::exception& e) {
        Log::Exception(std::string(e.what()), HookSite(c));
    }
}

void Engine::Activate(Component* c) {
    // Awake does not depend on the component being enabled, only on its object being woken. The
    // flag is set before the call, so a hook that triggers activation again cannot run Awake
    // twice.
    if (!c->_awoken) {
        c->_awoken = true;
        RunHook(c, &Component::Awake);
        if (!c->_started) {
            c->_startSlot = static_cast<int>(_pendingStart.size());
            _pendingStart.push_back(c);
        }
    }
    // Checked after Awake, which may have disabled the component, deactivated its object, queued
    // its destruction or already enabled it through a nested call.
    if (!c->_enabled || c->_enabledAndActive || !c->GetGameObject()->ActiveInHierarchy() || c->IsDestroyPending())
        return;
    // Set before OnEnable, so a hook that disables its own component reaches Deactivate and gets
    // the matching OnDisable.
    c->_enabledAndActive = true;
    if (c->_started) AddToFrameLists(c);  // a new one joins once its Start ran
    RunHook(c, &Component::OnEnable);
}

void Engine::AddToFrameLists(Component* c) {
    // Only started components are in the lists, so the frame loop calls each entry without
    // a check of its own (a component made during a pass waits for its Start).
    uint32_t hooks = c->GetType().hooks;
    auto add = [&](std::vector<Component*>& list, int slot, uint32_t flag) {
        // The slot test prevents double entries. If Start disables and re-enables its component,
        // Activate has already listed it by the time RunPendingStarts calls this again.
        if (!(hooks & flag) || c->_slots[slot] >= 0) return;
        c->_slots[slot] = static_cast<int>(list.size());
        list.push_back(c);
    };
    add(_updateList, UpdateSlot, HookUpdate);
    add(_fixedList, FixedSlot, HookFixedUpdate);
    add(_lateList, LateSlot, HookLateUpdate);
}

void Engine::Deactivate(Component* c) {
    // Cleared before OnDisable runs, so a nested change of state does not deactivate the component
    // a second time.
    c->_enabledAndActive = false;
    std::vector<Component*>* lists[3] = {&_updateList, &_fixedList, &_lateList};
    // Slots are emptied, not erased, because DispatchList may be walking the same list by index.
    // CompactLists closes the gaps at the end of the frame.
    for (int i = 0; i < 3; ++i) {
        if (c->_slots[i] >= 0) {
            (*lists[i])[c->_slots[i]] = nullptr;
            c->_slots[i] = -1;
            _listsDirty = true;
        }
    }
    RunHook(c, &Component::OnDisable);
    if (dynamic_cast<Behaviour*>(c)) _routines.StopAllOwnedBy(c->Control().get());
}

void Engine::RunPendingStarts() {
    // Starts may create objects whose Starts then run in the same pass.
    for (size_t i = 0; i < _pendingStart.size(); ++i) {
        Component* c = _pendingStart[i];
        if (!c) continue;
        // The entry stays in the list, and every later pass tries it again.
        if (c->IsDestroyPending() || !c->_enabledAndActive) continue;  // starts when first enabled
        ForgetPendingStart(c);
        c->_started = true;
        // The control block outlives the component, so alive can still be read after Start has
        // destroyed its owner.
        std::shared_ptr<ObjectControl> control = c->Control();  // Start may destroy it
        RunHook(c, &Component::Start);
        // A component that Start disabled is left out here; as _started is now set, Activate lists
        // it when it is enabled again.
        if (control->alive && c->_enabledAndActive) AddToFrameLists(c);
    }
    // Keep the waiting ones (disabled since Awake), with their slots renumbered.
    size_t kept = 0;
    for (Component* c : _pendingStart) {
        if (!c) continue;
        c->_startSlot = static_cast<int>(kept);
        _pendingStart[kept++] = c;
    }
    _pendingStart.resize(kept);
}

void Engine::ForgetPendingStart(Component* c) {
    // By slot, not by search: unloading a scene that never ran a frame destroys every
    // one of its components while all of them still wait for Start.
    if (c->_startSlot < 0) return;
    // The slot is emptied in place because RunPendingStarts may be in the middle of its index
    // loop, which skips nulls.
    _pendingStart[c->_startSlot] = nullptr;
    c->_startSlot = -1;
}

void Engine::DispatchList(std::vector<Component*>& list, void (Component::*hook)()) {
    // The per-frame hot loop. Components added during the pass wait for the next frame.
    // The hook is called directly (not through RunHook and a member pointer) and the
    // try block covers the whole run, entered again after a hook threw, so a frame
    // costs little more than the bare virtual calls.
    auto run = [&](auto call) {
        // Fixed before the pass, which is what keeps later additions out of it. The list does not
        // shrink meanwhile, since only CompactLists shortens it.
        size_t count = list.size();
        size_t i = 0;
        while (i < count) {
            // Declared outside the try block so that the handler can name the component that
            // threw.
            Component* c = nullptr;
            try {
                for (; i < count; ++i) {
                    c = list[i];
                    // A null is a component deactivated since the last compaction, perhaps by an
                    // earlier hook of this same pass.
                    if (c) call(c);
                }
            } catch (const std::exception& e) {
                if (!catchHookExceptions) throw;
                Log::Exception(std::string(e.what()), HookSite(c));
                // Steps past the component that threw, or it would be called again without end. If
                // entry 2 of 5 throws, the loop resumes at entry 3.
                ++i;
            }
        }
    };
    if (hook == &Component::Update) run([](Component* c) { c->Update(); });
    else if (hook == &Component::FixedUpdate) run([](Component* c) { c->FixedUpdate(); });
    else if (hook == &Component::LateUpdate) run([](Component* c) { c->LateUpdate(); });
    else run([hook](Component* c) { (c->*hook)(); });
}

void Engine::CompactLists() {
    if (!_listsDirty) return;
    std::vector<Component*>* lists[3] = {&_updateList, &_fixedList, &_lateList};
    for (int slot = 0; slot < 3; ++slot) {
        auto& list = *lists[slot];
        // Entries keep their order, and each moved one gets its new slot number, which Deactivate
        // relies on. [A, null, C] becomes [A, C], with C's slot going from 2 to 1.
        size_t w = 0;
        for (size_t r = 0; r < list.size(); ++r) {
            if (!list[r]) continue;
            list[r]->_slots[slot] = static_cast<int>(w);
            list[w++] = list[r];
        }
        list.resize(w);
    }
    _listsDirty = false;
}

void Engine::CompactObjects() {
    // Waits until at least half of 64 or more slots are empty, so the renumbering is rarely paid
    // for. With 100 slots, 51 live objects leave the array alone and 50 compact it.
    if (_objects.size() < 64 || _liveObjects * 2 > _objects.size()) return;
    std::erase(_objects, nullptr);
    for (size_t i = 0; i < _objects.size(); ++i) _objects[i]->_engineIndex = i;
}

// ---------------------------------------------------------------------------------------
// Destruction

void Engine::DestroyObject(Object* object, float delay) {
    if (!object || object->IsDestroyPending()) return;
    if (dynamic_cast<Transform*>(object)) {
        Log::Error("Destroying the transform component of '" + static_cast<Component*>(object)->GetGameObject()->GetName() +
                   "' is not permitted. Destroy the game object instead.");
        return;
    }
    double due = _time.time + std::max(0.0f, delay);
    // Only an undelayed request sets the pending flag. An object with a delayed one goes on
    // running, and a second, earlier request can still overtake the first.
    if (delay <= 0) {
        object->_destroyPending = true;
        if (auto* go = dynamic_cast<GameObject*>(object)) {
            // The whole tree reads as going from now on.
            std::vector<GameObject*> stack{go};
            while (!stack.empty()) {
                GameObject* g = stack.back();
                stack.pop_back();
                g->_destroyPending = true;
                for (auto& c : g->_components) c->_destroyPending = true;
                for (Transform* t : g->GetTransform()->Children()) stack.push_back(t->GetGameObject());
            }
        }
    }
    _pendingDestroy.push_back({object->Control(), object, due});
}

void Engine::ProcessDestroys(bool all) {
    // Destroying may queue more (OnDestroy hooks); loop until settled.
    auto isDue = [&](const PendingDestroy& p) { return all || p.due <= _time.time; };
    // The limit stops OnDestroy hooks that keep queueing further destroys from holding up the
    // frame; what remains after 16 rounds waits for the next call.
    for (int guard = 0; guard < 16 && !_pendingDestroy.empty(); ++guard) {
        // Delayed destroys wait here for many frames: leave the queue alone until one is due.
        if (std::none_of(_pendingDestroy.begin(), _pendingDestroy.end(), isDue)) break;
        std::vector<PendingDestroy> due, later;
        for (auto& p : _pendingDestroy) (isDue(p) ? due : later).push_back(std::move(p));
        // The queue is replaced before anything is destroyed, because the hooks may append to it
        // during the loop below.
        _pendingDestroy = std::move(later);
        for (auto& p : due) {
            auto control = p.target.lock();
            // The target may have gone already, for example a component queued along with its
            // object. The control block shows this without touching the raw pointer.
            if (!control || !control->alive) continue;
            DestroyNow(p.object);
        }
    }
}

void Engine::DestroyImmediate(Object* object) {
    if (object) DestroyNow(object);
}

void Engine::DestroyNow(Object* object) {
    if (auto* go = dynamic_cast<GameObject*>(object)) DestroyGameObjectNow(go);
    else if (auto* c = dynamic_cast<Component*>(object)) DestroyComponentNow(c);
}

void Engine::DestroyComponentNow(Component* c) {
    // OnDisable comes before OnDestroy, and a component that never woke gets neither.
    if (c->_enabledAndActive) Deactivate(c);
    if (c->_awoken) RunHook(c, &Component::OnDestroy);
    // Repeated after Deactivate because OnDestroy may have started routines or scheduled calls of
    // its own.
    _routines.StopAllOwnedBy(c->Control().get());
    CancelCalls(dynamic_cast<Behaviour*>(c), nullptr);
    // Must come before the component goes, or RunPendingStarts would later follow a dangling
    // pointer.
    ForgetPendingStart(c);
    c->MarkDead();
    c->GetGameObject()->RemoveComponent(c);
}

void Engine::DestroyGameObjectNow(GameObject* root) {
    // The tree is collected first and then handled in whole passes: every OnDisable, every
    // OnDestroy, then marking, then freeing. A hook can therefore still reach the other objects of
    // the tree.
    std::vector<GameObject*> tree;
    std::vector<GameObject*> stack{root};
    while (!stack.empty()) {
        GameObject* g = stack.back();
        stack.pop_back();
        tree.push_back(g);
        g->_destroyPending = true;
        for (Transform* t : g->GetTransform()->Children()) stack.push_back(t->GetGameObject());
    }
    for (GameObject* g : tree)
        for (auto& c : g->_components)
            if (c->_enabledAndActive) Deactivate(c.get());
    // Components are read by index, since an OnDestroy hook may add one and reallocate the vector.
    for (GameObject* g : tree)
        for (size_t i = 0; i < g->_components.size(); ++i) {
            Component* c = g->_components[i].get();
            if (c->_awoken) RunHook(c, &Component::OnDestroy);
            _routines.StopAllOwnedBy(c->Control().get());
            if (auto* b = dynamic_cast<Behaviour*>(c)) CancelCalls(b, nullptr);
            ForgetPendingStart(c);
        }
    // Detach from a parent that stays.
    Transform* t = root->GetTransform();
    if (t->GetParent()) {
        // Without this the surviving parent would keep a pointer to a freed transform.
        auto& siblings = t->GetParent()->_children;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), t), siblings.end());
        t->_parent = nullptr;
    }
    for (GameObject* g : tree) {
        for (auto& c : g->_components) c->MarkDead();
        g->MarkDead();
    }
    for (GameObject* g : tree) {
        size_t index = g->_engineIndex;
        g->GetTransform()->_children.clear();
        // The slot stays as a null so that the other objects' indices remain right and loops over
        // _objects are not shifted; compaction removes it later.
        _objects[index].reset();
        --_liveObjects;
    }
}

// ---------------------------------------------------------------------------------------
// Delayed calls

void Engine::ScheduleCall(Behaviour* owner, const std::string& name, float delay, float repeat,
                          std::function<void()> fn) {
    _calls.push_back({owner->Control(), owner, name, _time.time + std::max(0.0f, delay), repeat, std::move(fn)});
}

void Engine::CancelCalls(const Behaviour* owner, const std::string* name) {
    if (!owner) return;
    // Only marks the entries, because a call may cancel others while RunDelayedCalls is walking
    // the vector. A null name matches every call of the owner.
    for (auto& c : _calls)
        if (c.ownerPtr == owner && (!name || c.name == *name)) c.cancelled = true;
}

bool Engine::HasCalls(const Behaviour* owner, const std::string* name) const {
    for (auto& c : _calls)
        if (!c.cancelled && c.ownerPtr == owner && (!name || c.name == *name)) return true;
    return false;
}

void Engine::RunDelayedCalls() {
    // Calls scheduled by the calls below lie past this count and wait for the next frame, even
    // with no delay.
    size_t count = _calls.size();
    for (size_t i = 0; i < count; ++i) {
        if (_calls[i].cancelled || _calls[i].due > _time.time) continue;
        auto owner = _calls[i].owner.lock();
        if (!owner || !owner->alive) {
            _calls[i].cancelled = true;
            continue;
        }
        // Copied because the call may schedule another, and growing _calls would move the function
        // while it runs.
        auto fn = _calls[i].fn;
        // Counts from the due time, not from now, so repeats do not drift: due at 1.0 with a
        // repeat of 0.5 and run at 1.02, the next is due at 1.5. Updating the entry before the
        // call also lets the call cancel itself.
        if (_calls[i].repeat > 0) _calls[i].due += _calls[i].repeat;
        else _calls[i].cancelled = true;
        try {
            fn();
        } catch (const std::exception& e) {
            Log::Exception(e.what(), "delayed call " + _calls[i].name);
        }
    }
    std::erase_if(_calls, [](const DelayedCall& c) { return c.cancelled; });
}

// ---------------------------------------------------------------------------------------
// Systems

void Engine::AddSystem(EngineSystem* system) {
    // New systems queue here and enter _systems only when no phase is in progress, so a running
    // walk does not see the list grow or be re-sorted.
    _systemsJoining.push_back(system);
    if (_systemPhaseDepth == 0) SettleSystems();
}

void Engine::RemoveSystem(EngineSystem* system) {
    std::erase(_systemsJoining, system);
    if (_systemPhaseDepth == 0) {
        std::erase(_systems, system);
        return;
    }
    // During a phase the slot is emptied to keep the positions of the others; SettleSystems erases
    // it afterwards.
    std::replace(_systems.begin(), _systems.end(), system, static_cast<EngineSystem*>(nullptr));
    _systemSlotsEmptied = true;
}

void Engine::SettleSystems() {
    if (_systemSlotsEmptied) std::erase(_systems, nullptr);
    _systemSlotsEmptied = false;
    if (_systemsJoining.empty()) return;
    _systems.insert(_systems.end(), _systemsJoining.begin(), _systemsJoining.end());
    _systemsJoining.clear();
    // Being stable, the sort keeps systems of equal Order in the sequence in which they joined.
    std::stable_sort(_systems.begin(), _systems.end(),
                     [](EngineSystem* a, EngineSystem* b) { return a->Order() < b->Order(); });
}

// ---------------------------------------------------------------------------------------
// Scenes

void Engine::AddScene(SceneInfo scene) { _scenes.push_back(std::move(scene)); }

const SceneInfo* Engine::GetSceneInfo(int buildIndex) const {
    if (buildIndex < 0 || buildIndex >= SceneCount()) return nullptr;
    return &_scenes[buildIndex];
}

int Engine::FindSceneIndex(const std::string& name) const {
    for (int i = 0; i < SceneCount(); ++i)
        if (_scenes[i].name == name) return i;
    return -1;
}

void Engine::LoadScene(int buildIndex) {
    if (!GetSceneInfo(buildIndex)) {
        Log::Error("Scene with build index " + std::to_string(buildIndex) + " couldn't be loaded: the build has " +
                   std::to_string(SceneCount()) + " scenes");
        return;
    }
    // Only recorded: the next Frame does the load, so the hooks running now finish in the old
    // scene. A later request before then replaces this one.
    _pendingScene = buildIndex;
}

void Engine::LoadScene(const std::string& name) {
    int index = FindSceneIndex(name);
    if (index < 0) {
        Log::Error("Scene '" + name + "' couldn't be loaded because it is not in the build");
        return;
    }
    _pendingScene = index;
}

void Engine::LoadSceneImmediate(int buildIndex) {
    if (!GetSceneInfo(buildIndex)) {
        Log::Error("Scene with build index " + std::to_string(buildIndex) + " is not in the build");
        return;
    }
    // The old scene's objects are destroyed before this returns, so pointers the caller holds to
    // them become invalid.
    DoLoadScene(buildIndex);
}

void Engine::UnloadScene() {
    ForEachSystem([](EngineSystem* s) { s->SceneUnloading(); });
    // Only what is due: a delayed destroy of an object that survives the load keeps its
    // delay (the scene's own objects go below anyway).
    ProcessDestroys(false);
    // Gathered before any is destroyed, as OnDestroy hooks may add to _objects. Only a root's
    // _dontDestroyOnLoad counts; a flagged child goes with its unflagged root.
    std::vector<GameObject*> roots;
    for (auto& o : _objects)
        if (o && !o->GetTransform()->GetParent() && !o->_dontDestroyOnLoad) roots.push_back(o.get());
    for (GameObject* go : roots) DestroyGameObjectNow(go);
    std::erase(_objects, nullptr);
    for (size_t i = 0; i < _objects.size(); ++i) _objects[i]->_engineIndex = i;
}

void Engine::DoLoadScene(int buildIndex) {
    // Cleared first, so a LoadScene made while this scene unloads or builds is kept for the next
    // frame.
    _pendingScene = -1;
    UnloadScene();
    // Raised before the build, because Register stamps each new object with the current handle.
    ++_sceneHandle;
    const SceneInfo& info = _scenes[buildIndex];
    _activeScene = {buildIndex, info.name};
    _loadingScene = true;
    try {
        if (info.build) info.build(*this);
        else if (_sceneFileLoader) _sceneFileLoader(*this, info);
        else throw std::runtime_error("no loader for scene file " + info.path);
    } catch (const std::exception& e) {
        // A failed load does not stop the engine: objects built before the error remain, and the
        // count and message are kept for the caller to inspect.
        ++_sceneLoadFailures;
        _lastSceneLoadError = "Scene '" + info.name + "' failed to load: " + e.what();
        Log::Error(_lastSceneLoadError);
    }
    _loadingScene = false;
}

// ---------------------------------------------------------------------------------------
// The frame

void Engine::UpdateClocks(float realSeconds) {
    _time.unscaledDeltaTime = realSeconds;
    _time.unscaledTime += realSeconds;
    // The cap applies before the scale. With a maximum of 0.1 s and a scale of 2, a stall of 0.5 s
    // advances scaled time by 0.2 s, while unscaled time takes the full 0.5 s.
    float scaled = std::min(realSeconds, _time.maximumDeltaTime) * _time.timeScale;
    _time.deltaTime = scaled;
    _time.frameDeltaTime = scaled;
    _time.time += scaled;
    ++_time.frameCount;
}

void Engine::SyncRoutineClock() {
    auto& clock = _routines.MutableClock();
    // During a physics step, scaled time for routines is the fixed clock, which may lag behind the
    // frame's.
    clock.scaledTime = _time.inFixedStep ? _time.fixedTime : _time.time;
    clock.realTime = _time.unscaledTime;
    clock.frame = _time.frameCount;
}

void Engine::RunPhysicsSteps() {
    // The fixed clock catches up with the frame's scaled clock.
    if (_time.timeScale <= 0) {
        // While time is stopped the fixed clock stays level with it, leaving no backlog of steps
        // for when it resumes.
        _time.fixedTime = _time.time;
        return;
    }
    int steps = 0;
    // With both clocks level and a step of 0.02 s, a frame of 0.05 s runs two steps and leaves
    // 0.01 s for the next frame. The small tolerance keeps rounding from putting off a step that
    // is exactly due.
    while (_time.fixedTime + _time.fixedDeltaTime <= _time.time + 1e-9 && steps < _settings.maxPhysicsStepsPerFrame) {
        _time.inFixedStep = true;
        _time.fixedTime += _time.fixedDeltaTime;
        _time.deltaTime = _time.fixedDeltaTime;
        SyncRoutineClock();
        DispatchList(_fixedList, &Component::FixedUpdate);
        ForEachSystem([&](EngineSystem* s) { s->PhysicsStep(_time.fixedDeltaTime); });
        _routines.ResumeFixedUpdate();
        _time.inFixedStep = false;
        // Components created in this step get their Start before the next step's FixedUpdate.
        RunPendingStarts();
        ++steps;
    }
    // Do not let a long stall build up a debt of steps.
    if (steps == _settings.maxPhysicsStepsPerFrame)
        _time.fixedTime = std::max(_time.fixedTime, _time.time - _time.fixedDeltaTime);
}

void Engine::Frame(float realSeconds) {
    if (_shutDown) return;
    UpdateClocks(realSeconds);
    SyncRoutineClock();

    if (_pendingScene >= 0) DoLoadScene(_pendingScene);
    Lap(FramePhase::SceneLoad);
    RunPendingStarts();
    // The frame's pointer and key events apply before the physics steps, so a step reads
    // where the finger is now, not where it was a frame ago. The interface still hands
    // out presses after the steps, in the systems' input phase.
    Input::BeginFrame();
    RunPhysicsSteps();
    // The steps leave deltaTime at the fixed step length; Update and what follows need the frame's
    // own.
    _time.deltaTime = _time.frameDeltaTime;
    SyncRoutineClock();
    Lap(FramePhase::Physics);

    ForEachSystem([](EngineSystem* s) { s->Input(); });
    Lap(FramePhase::Input);
    // Input handlers and physics callbacks may have created components, whose Start must precede
    // their first Update.
    RunPendingStarts();
    DispatchList(_updateList, &Component::Update);
    Lap(FramePhase::Update);
    _routines.ResumeFramePhase();
    RunDelayedCalls();
    Lap(FramePhase::Routines);
    ForEachSystem([](EngineSystem* s) { s->AfterUpdate(); });
    Lap(FramePhase::AfterUpdate);
    ForEachSystem([](EngineSystem* s) { s->Animate(); });
    Lap(FramePhase::Animate);
    DispatchList(_lateList, &Component::LateUpdate);
    Lap(FramePhase::LateUpdate);
    ForEachSystem([](EngineSystem* s) { s->AfterLateUpdate(); });
    Lap(FramePhase::AfterLateUpdate);
    ForEachSystem([](EngineSystem* s) { s->Render(); });
    Lap(FramePhase::Render);
    _routines.ResumeEndOfFrame();
    // Destroys run after rendering, so objects queued during the frame stay in memory through its
    // earlier phases. Compaction follows, when the new gaps exist and no hook list is being
    // walked.
    ProcessDestroys(false);
    CompactLists();
    CompactObjects();
    ForEachSystem([](EngineSystem* s) { s->EndFrame(); });
    Lap(FramePhase::EndOfFrame);
}

void Engine::Shutdown() {
    if (_shutDown) return;
    // Set before the hooks, so a nested Shutdown returns at once and later Frame calls do nothing.
    _shutDown = true;
    for (auto& o : _objects)
        if (o)
            for (auto& c : o->_components)
                if (c->_awoken) RunHook(c.get(), &Component::OnApplicationQuit);
    ForEachSystem([](EngineSystem* s) { s->SceneUnloading(); });
    std::vector<GameObject*> roots;
    // Unlike UnloadScene, this takes the _dontDestroyOnLoad roots as well.
    for (auto& o : _objects)
        if (o && !o->GetTransform()->GetParent()) roots.push_back(o.get());
    for (GameObject* go : roots) DestroyGameObjectNow(go);
    _objects.clear();
    _pendingDestroy.clear();
    _calls.clear();
}

void Engine::ApplicationPause(bool paused) {
    // Collected first: a handler may create or destroy objects.
    std::vector<std::weak_ptr<ObjectControl>> targets;
    for (auto& o : _objects)
        if (o && !o->IsDestroyPending())
            for (auto& c : o->_components)
                if (c->_awoken && !c->IsDestroyPending()) targets.push_back(c->Control());
    for (auto& weak : targets) {
        auto control = weak.lock();
        // Skips a component that an earlier handler destroyed; the control block can be read even
        // when the component is gone.
        if (!control || !control->alive) continue;
        auto* c = static_cast<Component*>(control->object);
        try {
            c->OnApplicationPause(paused);
        } catch (const std::exception& e) {
            if (!catchHookExceptions) throw;
            Log::Exception(std::string(e.what()), HookSite(c));
        }
    }
}

std::vector<GameObject*> Engine::RootObjects() const {
    std::vector<GameObject*> out;
    for (auto& o : _objects)
        if (o && !o->IsDestroyPending() && !o->GetTransform()->GetParent()) out.push_back(o.get());
    return out;
}

GameObject* Engine::Find(const std::string& name) const {
    // Scans every slot, so the cost grows with the number of objects. Among equal names the
    // earliest registered active object wins.
    for (auto& o : _objects)
        if (o && !o->IsDestroyPending() && o->ActiveInHierarchy() && o->GetName() == name) return o.get();
    return nullptr;
}

}  // namespace ef
