#pragma once
// The engine: owns every game object, runs the frame, the scenes and the clocks.
//
// The frame, in order:
//   1. a pending scene load replaces the current scene
//   2. Start of components that have not started
//   3. 0..n physics steps: FixedUpdate hooks, systems' PhysicsStep (simulation, contact
//      and trigger callbacks), routines waiting for the physics step
//   4. systems' Input
//   5. Start of new components, Update hooks
//   6. routines (next frame, seconds, real seconds, predicates) and delayed calls
//   7. systems' AfterUpdate (tweens), Animate
//   8. LateUpdate hooks, systems' AfterLateUpdate
//   9. systems' Render
//  10. routines waiting for the end of the frame
//  11. destruction of the objects destroyed during the frame; systems' EndFrame
// Objects created during a frame get Awake/OnEnable at once and Start before their first
// Update or FixedUpdate.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/FrameProfiler.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/routine/RoutineScheduler.h"

namespace ef {

class Behaviour;
class Component;

struct EngineSettings {
    float fixedDeltaTime = 0.02f;
    int maxPhysicsStepsPerFrame = 8;
    uint32_t randomSeed = 12345;
};

class Engine {
public:
    explicit Engine(const EngineSettings& settings = {});
    ~Engine();
    Engine(const Engine&) = delete;

    /// The engine of this run (one at a time; tests make and drop their own).
    static Engine& Current();
    static bool HasCurrent();

    /// Runs one frame of `realSeconds` length.
    void Frame(float realSeconds);
    /// Times the phases of each frame into `profiler` (null: none); the caller owns it
    /// and opens and closes its frames around Frame.
    void SetProfiler(FrameProfiler* profiler) { _profiler = profiler; }
    /// Destroys every object (OnApplicationQuit, then OnDisable/OnDestroy).
    void Shutdown();
    bool IsShutDown() const { return _shutDown; }
    /// The app goes to the background (true) or returns to the foreground (false):
    /// OnApplicationPause on every awoken component, in creation order. Called by the
    /// platform's event pump between frames.
    void ApplicationPause(bool paused);

    // --- Scenes ---
    void AddScene(SceneInfo scene);
    int SceneCount() const { return static_cast<int>(_scenes.size()); }
    const SceneInfo* GetSceneInfo(int buildIndex) const;
    int FindSceneIndex(const std::string& name) const;
    /// Replaces the current scene at the start of the next frame.
    void LoadScene(int buildIndex);
    void LoadScene(const std::string& name);
    /// Load now (for start-up and tests); objects get Awake at once.
    void LoadSceneImmediate(int buildIndex);
    SceneRef ActiveScene() const { return _activeScene; }
    /// How a scene file is turned into objects (installed by the serialize module).
    using SceneFileLoader = std::function<void(Engine&, const SceneInfo&)>;
    void SetSceneFileLoader(SceneFileLoader loader) { _sceneFileLoader = std::move(loader); }
    bool IsLoadingScene() const { return _loadingScene; }
    /// Scene loads that failed (the scene stays as far as it got, usually empty) since the
    /// engine was made, and the error of the last one, as logged.
    int SceneLoadFailures() const { return _sceneLoadFailures; }
    const std::string& LastSceneLoadError() const { return _lastSceneLoadError; }

    // --- Objects ---
    void Register(GameObject* object, std::unique_ptr<GameObject> owned);
    /// Every live game object, roots and children, in creation order (inactive included).
    template <class F>
    void ForEachObject(F&& fn) const {
        for (auto& o : _objects)
            if (o && !o->IsDestroyPending()) fn(o.get());
    }
    std::vector<GameObject*> RootObjects() const;
    GameObject* Find(const std::string& name) const;  ///< active objects only
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        ForEachObject([&](GameObject* go) {
            if (!includeInactive && !go->ActiveInHierarchy()) return;
            for (auto& c : go->Components())
                if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroyPending()) out.push_back(t);
        });
        return out;
    }
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        auto all = FindObjectsOfType<T>(includeInactive);
        return all.empty() ? nullptr : all.front();
    }
    size_t ObjectCount() const { return _liveObjects; }
    void DestroyObject(Object* object, float delay);
    /// Destroys at once (loaders cleaning up after an error; tools). Not during a hook
    /// that iterates objects.
    void DestroyImmediate(Object* object);

    // --- Systems ---
    void AddSystem(EngineSystem* system);
    void RemoveSystem(EngineSystem* system);
    template <class T>
    T* GetSystem() const {
        for (const auto* list : {&_systems, &_systemsJoining})
            for (auto* s : *list)
                if (auto* t = dynamic_cast<T*>(s)) return t;
        return nullptr;
    }
    /// Systems owned by the engine (destroyed after the objects).
    template <class T, class... Args>
    T* CreateSystem(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = owned.get();
        _ownedSystems.push_back(std::move(owned));
        AddSystem(raw);
        return raw;
    }

    // --- Time, routines, delayed calls ---
    TimeState& GetTime() { return _time; }
    RoutineScheduler& Routines() { return _routines; }
    void ScheduleCall(Behaviour* owner, const std::string& name, float delay, float repeat,
                      std::function<void()> fn);
    void CancelCalls(const Behaviour* owner, const std::string* name);
    bool HasCalls(const Behaviour* owner, const std::string* name) const;

    /// While a batch is open, new objects and components are not woken; EndWakeBatch
    /// wakes the given roots' trees (Awake, OnEnable), in order. Loaders use it so that
    /// Awake sees every field and reference already set.
    void BeginWakeBatch() { ++_batchDepth; }
    /// A batch is open: objects made now stay asleep until it ends, and only its own
    /// roots are woken then. Code that makes objects at any moment (the on-screen log)
    /// waits until it is over.
    bool InWakeBatch() const { return _batchDepth > 0; }
    /// Room for `count` more objects (and their components' Start): a loader that knows
    /// its size grows the engine's lists once instead of in many large steps.
    void ReserveObjects(size_t count);
    void EndWakeBatch(const std::vector<GameObject*>& roots);

    // --- Life cycle plumbing used by GameObject and Component ---
    void OnComponentAdded(Component* component);
    void OnActivationChanged(GameObject* object);
    void OnEnabledChanged(Component* component);

    /// Whether an exception thrown by a hook is logged and swallowed (the game goes on)
    /// or rethrown (tests of the engine itself may want it).
    bool catchHookExceptions = true;

private:
    struct DelayedCall {
        std::weak_ptr<ObjectControl> owner;
        const Behaviour* ownerPtr;
        std::string name;
        double due;
        float repeat;
        std::function<void()> fn;
        bool cancelled = false;
    };
    struct PendingDestroy {
        std::weak_ptr<ObjectControl> target;
        Object* object;
        double due;
    };

    void RefreshActivation(GameObject* object, bool parentActive);
    void Activate(Component* c);
    void AddToFrameLists(Component* c);
    void Deactivate(Component* c);
    void RunPendingStarts();
    void ForgetPendingStart(Component* c);
    void RunHook(Component* c, void (Component::*hook)());
    void DispatchList(std::vector<Component*>& list, void (Component::*hook)());
    void CompactLists();
    void CompactObjects();
    void RunDelayedCalls();
    void ProcessDestroys(bool all);
    void DestroyNow(Object* object);
    void DestroyGameObjectNow(GameObject* go);
    void DestroyComponentNow(Component* c);
    void UnloadScene();
    void DoLoadScene(int buildIndex);
    /// Runs a phase over the systems in order. A system's hook may add or remove systems:
    /// while a phase runs, systems added wait until it ends (they join from the next
    /// phase) and systems removed leave an empty slot (skipped at once), so the list the
    /// phase walks never moves under it.
    template <class Fn>
    void ForEachSystem(Fn&& fn) {
        ++_systemPhaseDepth;
        for (size_t i = 0; i < _systems.size(); ++i)
            if (EngineSystem* s = _systems[i]) fn(s);
        if (--_systemPhaseDepth == 0) SettleSystems();
    }
    void SettleSystems();
    void Lap(FramePhase phase) {
        if (_profiler) _profiler->Lap(phase);
    }
    void RunPhysicsSteps();
    void UpdateClocks(float realSeconds);
    void SyncRoutineClock();

    std::vector<std::unique_ptr<GameObject>> _objects;
    size_t _liveObjects = 0;
    std::vector<Component*> _updateList, _fixedList, _lateList;
    std::vector<Component*> _pendingStart;
    /// The children each RefreshActivation in progress walks, one slice per call stacked
    /// on the last (hooks may re-enter it), so the walk allocates nothing once warm.
    std::vector<Transform*> _activationChildren;
    bool _listsDirty = false;
    std::vector<PendingDestroy> _pendingDestroy;
    std::vector<DelayedCall> _calls;
    std::vector<EngineSystem*> _systems;
    std::vector<EngineSystem*> _systemsJoining;  ///< added during a phase
    int _systemPhaseDepth = 0;                   ///< phases running (a hook may run one)
    bool _systemSlotsEmptied = false;            ///< removed during a phase
    std::vector<std::unique_ptr<EngineSystem>> _ownedSystems;
    std::vector<SceneInfo> _scenes;
    SceneRef _activeScene;
    int _pendingScene = -1;
    bool _loadingScene = false;
    int _sceneHandle = 0;
    SceneFileLoader _sceneFileLoader;
    int _sceneLoadFailures = 0;
    std::string _lastSceneLoadError;
    TimeState _time;
    RoutineScheduler _routines;
    EngineSettings _settings;
    bool _shutDown = false;
    int _batchDepth = 0;
    Engine* _previous = nullptr;
    FrameProfiler* _profiler = nullptr;
};

}  // namespace ef
