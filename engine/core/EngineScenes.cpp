// The scene side of the engine: loading, unloading and the asynchronous operations.
#include <algorithm>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

// Keeps the list of scenes and opens and closes them, at once or spread over frames. A load
// unloads the open scenes first when it is Single, then creates the scene and runs its registered
// builder with that scene as build target. Asynchronous requests wait in asyncOps_ until
// RunAsyncOps turns them into queued scene operations, which end in the same immediate load and
// unload. The SceneManager functions forward to the current engine.
Scene* Engine::NewScene(const std::string& name, Scene::Kind kind) {
    auto s = std::make_unique<Scene>();
    s->name_ = name;
    s->kind_ = kind;
    s->handle_ = nextSceneHandle_++;
    s->loaded_ = true;
    Scene* raw = s.get();
    scenes_.push_back(std::move(s));
    return raw;
}

// Scenes come out oldest first, because NewScene appends; UnloadSceneNow relies on this when it
// picks a new active scene.
std::vector<Scene*> Engine::OpenScenes() const {
    std::vector<Scene*> out;
    for (auto& s : scenes_)
        if (s->kind_ == Scene::Kind::Normal) out.push_back(s.get());
    return out;
}

// Of several open scenes with the same name, the one made first is returned.
Scene* Engine::FindScene(const std::string& name) const {
    for (auto& s : scenes_)
        if (s->kind_ == Scene::Kind::Normal && s->name_ == name) return s.get();
    return nullptr;
}

bool Engine::SetActive(Scene* s) {
    if (!s || s->kind_ != Scene::Kind::Normal) return false;
    active_ = s;
    return true;
}

void Engine::DestroySceneObjects(Scene* scene) {
    std::vector<GameObject*> roots;
    for (auto& go : objects_)
        if (go->scene_ == scene && !go->transform_->parent_) roots.push_back(go.get());
    // Held as Refs and checked one by one, so a root that disappears while an earlier one is
    // destroyed is skipped.
    std::vector<Ref<GameObject>> refs(roots.begin(), roots.end());
    for (auto& r : refs)
        if (GameObject* g = r.get()) DestroyNow(*g);
}

void Engine::UnloadSceneNow(Scene* scene) {
    if (!scene || scene->kind_ != Scene::Kind::Normal) return;
    DestroySceneObjects(scene);
    FlushDestroys();
    scene->loaded_ = false;
    // Handlers get a Scene that is already emptied and marked unloaded but still allocated; the
    // pointer dies at the erase below.
    SceneManager::sceneUnloaded.Invoke(scene);
    // Looked up only after the handlers ran, since a scene they add or remove would invalidate an
    // earlier iterator.
    auto it = std::find_if(scenes_.begin(), scenes_.end(), [&](auto& p) { return p.get() == scene; });
    if (active_ == scene) active_ = nullptr;
    scenes_.erase(it);
    // The oldest scene still open takes over; with none left, active_ stays null.
    if (!active_) {
        auto open = OpenScenes();
        if (!open.empty()) active_ = open.front();
    }
}

namespace {
// "Scene 'x' is not registered (there are: game, menu)", so a typo shows what was meant.
std::string NotRegistered(const std::string& name,
                          const std::unordered_map<std::string, SceneManager::Builder>& builders) {
    std::vector<std::string> known;
    for (const auto& [n, b] : builders) known.push_back("'" + n + "'");
    // The map has no fixed order, so sorting keeps the message the same from run to run.
    std::sort(known.begin(), known.end());
    std::string list;
    for (const std::string& n : known) list += (list.empty() ? "" : ", ") + n;
    return "Scene '" + name + "' is not registered (" + (list.empty() ? "none is" : "there are: " + list) +
           ")";
}
}  // namespace

// An unknown name returns before anything is unloaded, so the open scenes survive a mistyped load.
void Engine::LoadSceneNow(const std::string& name, LoadSceneMode mode) {
    auto it = sceneBuilders.find(name);
    if (it == sceneBuilders.end()) {
        Debug::LogError(NotRegistered(name, sceneBuilders));
        return;
    }
    if (mode == LoadSceneMode::Single) {
        // OpenScenes returns its own vector, so erasing from scenes_ inside the loop is harmless
        // to the iteration.
        for (Scene* s : OpenScenes()) UnloadSceneNow(s);
        Time::timeSinceLevelLoad = 0.f;
    }
    Scene* scene = NewScene(name, Scene::Kind::Normal);
    if (mode == LoadSceneMode::Single || !active_) active_ = scene;
    // New registrations can rehash the map and invalidate the iterator, or replace this very
    // function while it runs.
    auto builder = it->second;  // a builder may register scenes
    PushBuildTarget(scene);
    builder();
    PopBuildTarget();
    SceneManager::sceneLoaded.Invoke(scene, mode);
}

void Engine::RunAsyncOps() {
    for (std::size_t i = 0; i < asyncOps_.size();) {
        PendingAsync& p = asyncOps_[i];
        p.frames += 1;
        int total = std::max(1, SceneManager::asyncLoadFrames);
        if (!p.unload && p.frames < total) {
            // With asyncLoadFrames at 5, progress goes 0.18, 0.36, 0.54, 0.72, then holds at 0.9
            // from the fifth run until activation is allowed. Unloads skip both waits.
            p.op->progress = 0.9f * static_cast<float>(p.frames) / static_cast<float>(total);
            ++i;
            continue;
        }
        if (!p.unload) p.op->progress = 0.9f;
        if (!p.unload && !p.op->allowSceneActivation) {
            ++i;
            continue;
        }
        PendingAsync done = std::move(p);
        // The next entry slides into position i, so i is not advanced here.
        asyncOps_.erase(asyncOps_.begin() + static_cast<std::ptrdiff_t>(i));
        QueueSceneOp([this, done]() {
            if (done.unload) {
                // If the scene has closed meanwhile, FindScene gives null, the unload does nothing
                // and the operation still completes.
                UnloadSceneNow(FindScene(done.name));
            } else {
                LoadSceneNow(done.name, done.mode);
            }
            // Set before completed is raised, so its handlers see a finished operation.
            done.op->progress = 1.f;
            done.op->isDone = true;
            done.op->completed.Invoke();
        });
    }
}

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> out;
    for (auto& go : Engine::Current().objects())
        if (go->scene() == this && !go->transform()->parent() && !go->destroyRequested())
            out.push_back(go.get());
    return out;
}

// --- SceneManager facade ---

void SceneManager::RegisterScene(const std::string& name, Builder builder) {
    Engine::Current().sceneBuilders[name] = std::move(builder);
}
bool SceneManager::HasScene(const std::string& name) {
    return Engine::Current().sceneBuilders.contains(name);
}

void SceneManager::LoadScene(const std::string& name, LoadSceneMode mode) {
    Engine& e = Engine::Current();
    if (!e.inFrame()) {
        e.LoadSceneNow(name, mode);
        return;
    }
    // The name is captured by value because the caller's string may be gone when the operation
    // runs.
    e.QueueSceneOp([&e, name, mode] { e.LoadSceneNow(name, mode); });
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name, LoadSceneMode mode) {
    auto op = std::make_shared<AsyncOperation>();
    if (!HasScene(name)) {
        op->error = NotRegistered(name, Engine::Current().sceneBuilders);
        Debug::LogError(op->error);
        op->isDone = true;
        return op;
    }
    Engine::Current().AddAsync({op, name, mode, false});
    return op;
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(const std::string& name) {
    auto op = std::make_shared<AsyncOperation>();
    Engine& e = Engine::Current();
    if (!e.FindScene(name)) {
        op->error = "Scene '" + name + "' is not open";
        Debug::LogError(op->error);
        op->isDone = true;
        return op;
    }
    // The mode is only a filler: the unload branch never reads it.
    e.AddAsync({op, name, LoadSceneMode::Additive, true});
    return op;
}

Scene* SceneManager::GetActiveScene() {
    return Engine::Current().activeScene();
}
bool SceneManager::SetActiveScene(Scene* scene) {
    return Engine::Current().SetActive(scene);
}
Scene* SceneManager::GetSceneByName(const std::string& name) {
    return Engine::Current().FindScene(name);
}
int SceneManager::sceneCount() {
    return static_cast<int>(Engine::Current().OpenScenes().size());
}
std::vector<Scene*> SceneManager::GetOpenScenes() {
    return Engine::Current().OpenScenes();
}

}  // namespace engine
