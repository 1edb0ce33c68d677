#pragma once
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/CloneMap.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Subsystem.h"
#include "engine/core/Time.h"

namespace engine {

class ObjectPool;

// Owns every object and scene and runs the frame. One engine is current at a time (the
// static helpers below act on it); tests make their own.
class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current();
    static Engine* CurrentOrNull();

    // One frame of dt real seconds:
    //   subsystems' frame begin (input) -> pending Start -> fixed steps while the accumulator
    //   holds a step [FixedUpdate, physics, trigger dispatch] -> pending Start -> Update ->
    //   routines -> subsystems' after-update (tweens) -> LateUpdate -> after-late-update
    //   (render) -> delayed and queued destroys -> scene switches -> frame end.
    void Step(float dt);
    void StepFrames(int frames, float dt) {
        for (int i = 0; i < frames; ++i) Step(dt);
    }
    // Sends OnApplicationQuit to every behaviour of every active object.
    void Quit();
    bool quitRequested() const { return quitRequested_; }
    void RequestQuit() { quitRequested_ = true; }
    bool inFrame() const { return inFrame_; }
    // Runs the queued destroys now (Step does this first and last; tools and tests may call it).
    void FlushPendingDestroys() { FlushDestroys(); }

    template <class S>
    S& GetSubsystem() {
        if (S* found = FindSubsystem<S>()) return *found;
        auto owned = std::make_unique<S>();
        S& s = *owned;
        AddSubsystem(SubsystemSlot<S>(), std::move(owned));
        return s;
    }
    // Agents and colliders look their system up on every call: a number per kind of system, given
    // once, makes that an index instead of a hash of the type's name.
    template <class S>
    S* FindSubsystem() {
        const std::size_t slot = SubsystemSlot<S>();
        return slot < subsystemSlots_.size() ? static_cast<S*>(subsystemSlots_[slot]) : nullptr;
    }

    ObjectPool& pool();

    // --- used by GameObject, Behaviour and the free functions below ---
    GameObject* CreateObject(std::string name);
    // Deep copy; with a pose, the copy is placed (world space) before it wakes.
    GameObject* Clone(const GameObject& original, Transform* parent, const Vector3* position = nullptr,
                      const Quaternion* rotation = nullptr);
    void RequestDestroy(Object* obj, float delay);
    void MarkDontDestroyOnLoad(GameObject* go);
    void OnAttached(GameObject& go, Component& c);
    void SetActiveFlag(GameObject& go, bool value);
    void SetBehaviourEnabled(Behaviour& b, bool value);
    void SetUpdateTurns(Behaviour& b, int stride, int phase);
    void RefreshLiveEntry(Behaviour& b);  // its callbacks or turns changed
    void OnParentChanged(GameObject& go);
    RoutineHandle StartRoutine(Behaviour& owner, Routine routine);
    void StopRoutine(Behaviour& owner, RoutineHandle h);
    void StopRoutines(Behaviour& owner);
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
    // The registry's list of components of a type, built by one scan of every object on first use.
    ComponentRegistry::TypeList& ObjectsOfType(std::type_index type, ComponentRegistry::Caster cast);

    // Scenes (SceneManager is the public face).
    Scene* activeScene() const { return active_; }
    Scene* prefabScene() const { return prefabs_; }
    Scene* buildTarget() const;
    void PushBuildTarget(Scene* s) { buildTargets_.push_back(s); }
    void PopBuildTarget() { buildTargets_.pop_back(); }
    std::vector<Scene*> OpenScenes() const;
    std::unordered_map<std::string, SceneManager::Builder> sceneBuilders;
    void QueueSceneOp(std::function<void()> op) { sceneOps_.push_back(std::move(op)); }
    void LoadSceneNow(const std::string& name, LoadSceneMode mode);
    void UnloadSceneNow(Scene* scene);
    Scene* FindScene(const std::string& name) const;
    bool SetActive(Scene* s);
    struct PendingAsync {
        std::shared_ptr<AsyncOperation> op;
        std::string name;
        LoadSceneMode mode;
        bool unload;
        int frames = 0;
    };
    void AddAsync(PendingAsync p) { asyncOps_.push_back(std::move(p)); }

private:
    struct RoutineEntry {
        std::uint64_t id;
        Behaviour* owner;
        std::vector<Routine::Handle> stack;
        bool stopped = false;
        int ranFrame = -1;  // a routine resumes at most once per frame, never in the frame it last ran
    };

    void AddSubsystem(std::size_t slot, std::unique_ptr<Subsystem> s);
    static std::size_t NextSubsystemSlot();
    template <class S>
    static std::size_t SubsystemSlot() {
        static const std::size_t slot = NextSubsystemSlot();
        return slot;
    }
    void Wake(GameObject& go);  // Awake + OnEnable for a newly active tree, parent first
    void WakeBehaviour(Behaviour& b);
    void GoLive(Behaviour& b);
    void GoDead(Behaviour& b);
    void AddLive(Behaviour& b);
    void RemoveLive(Behaviour& b);
    void CompactLive();
    // The live behaviours in the order they were made, copied so callbacks may change the list.
    struct LiveEntry {
        Behaviour* behaviour;  // null: a hole left by a removal
        // The behaviour's place in the making order above its callback bits: the list is put in
        // order without a trip to every behaviour.
        std::uint64_t orderAndCallbacks;
        // Bits 0-2 the callbacks it wants, 3-7 its Update turns.
        std::uint8_t callbacks() const { return static_cast<std::uint8_t>(orderAndCallbacks & 7); }
        std::uint8_t turns() const { return static_cast<std::uint8_t>((orderAndCallbacks >> 3) & 31); }
        std::uint64_t order() const { return orderAndCallbacks >> 8; }
    };
    const std::vector<LiveEntry>& LiveSnapshot();
    static std::uint64_t EntryBits(const Behaviour& b);
    void RunUpdate(const LiveEntry& e);
    void UpdateActiveInHierarchy(GameObject& go, bool parentActive, std::vector<GameObject*>& woke,
                                 std::vector<GameObject*>& slept);
    void RunPendingStarts();
    void RunFixedStep();
    void RunRoutines();
    void FreeStoppedRoutines();
    bool DriveRoutine(RoutineEntry& e);  // false when it ended
    void FlushDestroys();
    void MarkDestroyRequested(Object& obj);
    void DestroyNow(GameObject& go);
    void DestroyComponentNow(Component& c);
    void DeleteObject(GameObject* go);
    void RunAsyncOps();
    std::vector<Subsystem*> SortedSubsystems() const;
    Scene* NewScene(const std::string& name, Scene::Kind kind);
    void DestroySceneObjects(Scene* scene);

    static inline Engine* current_ = nullptr;
    Engine* previous_ = nullptr;

    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<LiveEntry> live_;  // behaviours whose callbacks run
    std::size_t liveHoles_ = 0;
    bool liveUnsorted_ = false;
    std::size_t liveSorted_ = 0;  // entries in making order at the front; the rest came since
    std::uint64_t lastLiveOrder_ = 0;
    std::uint64_t liveVersion_ = 0, snapshotVersion_ = ~std::uint64_t{0};
    std::vector<LiveEntry> snapshot_;
    std::vector<Ref<Behaviour>> pendingStart_;
    std::vector<Ref<Object>> destroyQueue_;
    struct Delayed {
        Ref<Object> target;
        float at;
    };
    std::vector<Delayed> delayed_;
    // Entries never move while alive (routines started mid-resume append new ones).
    std::vector<std::unique_ptr<RoutineEntry>> routines_;
    std::uint64_t nextRoutineId_ = 0;
    float fixedAccumulator_ = 0.f;
    // The game and real clocks before this frame, and the making order of the Update being run now
    // (0 before the frame's Update walk, all ones after it): whether a behaviour has had its Update
    // in this frame yet.
    float frameStartTime_ = 0.f, frameStartUnscaled_ = 0.f;
    std::uint64_t updatingOrder_ = 0;
    int driveDepth_ = 0;  // >0 while a routine runs: its frame must not be freed
    bool routinesBusy() const { return inFrame_ || driveDepth_ > 0; }

    std::vector<std::unique_ptr<Scene>> scenes_;
    Scene* active_ = nullptr;
    Scene* ddol_ = nullptr;
    Scene* prefabs_ = nullptr;
    std::vector<Scene*> buildTargets_;
    int nextSceneHandle_ = 1;
    std::vector<std::function<void()>> sceneOps_;
    std::vector<PendingAsync> asyncOps_;

    ComponentRegistry registry_;
    std::vector<std::unique_ptr<Subsystem>> subsystems_;  // in the order they were made
    std::vector<Subsystem*> subsystemSlots_;              // by SubsystemSlot<S>(); null where none is made
    std::vector<Subsystem*> subsystemOrder_;
    std::unique_ptr<ObjectPool> pool_;
    bool inFrame_ = false;
    bool quitRequested_ = false;
    bool quitting_ = false;
};

// Inside this scope, GameObject::Create makes templates (prefabs): stored objects that never
// run callbacks and are not found by searches; Instantiate makes live copies.
class PrefabScope {
public:
    PrefabScope();
    ~PrefabScope();
    PrefabScope(const PrefabScope&) = delete;
    PrefabScope& operator=(const PrefabScope&) = delete;
};

// --- the engine's object functions ---
GameObject* Instantiate(const GameObject* original, Transform* parent = nullptr);
GameObject* Instantiate(const GameObject* original, const Vector3& position, const Quaternion& rotation,
                        Transform* parent = nullptr);
template <class T>
requires std::is_base_of_v<Component, T> T* Instantiate(const T* original, Transform* parent = nullptr) {
    GameObject* copy = Instantiate(original->gameObject(), parent);
    return copy ? copy->GetComponent<T>() : nullptr;
}
// Takes effect at the end of the frame (between frames: when the next frame starts), or after
// delay game seconds.
void Destroy(GameObject* obj, float delay = 0.f);
void Destroy(Component* component, float delay = 0.f);
void DontDestroyOnLoad(GameObject* obj);

namespace detail {
template <class T>
void* CastComponent(Component& c) {
    return dynamic_cast<T*>(&c);
}
}  // namespace detail

// Calls visit(T*) for every live component of type T on active objects of the open scenes
// (optionally inactive too), oldest first, until visit returns false.
template <class T, class Visit>
void VisitObjectsOfType(bool includeInactive, Visit&& visit) {
    ComponentRegistry::TypeList& list = Engine::Current().ObjectsOfType(typeid(T), &detail::CastComponent<T>);
    for (const ComponentRegistry::Entry& e : list.entries) {
        Component* c = e.component.get();
        if (!c) {
            ++list.dead;
            continue;
        }
        if (c->destroyRequested()) continue;
        GameObject* go = c->gameObject();
        if (go->isPrefab() || go->destroyRequested()) continue;
        if (!includeInactive && !go->activeInHierarchy()) continue;
        if (!visit(static_cast<T*>(e.asType))) break;
    }
    ComponentRegistry::Sweep(list);
}

// Every live component of type T on active objects of the open scenes (optionally inactive too).
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    std::vector<T*> out;
    VisitObjectsOfType<T>(includeInactive, [&](T* t) {
        out.push_back(t);
        return true;
    });
    return out;
}
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
    T* found = nullptr;
    VisitObjectsOfType<T>(includeInactive, [&](T* t) {
        found = t;
        return false;
    });
    return found;
}

}  // namespace engine
