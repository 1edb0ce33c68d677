#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Scene.h"

namespace engine {

enum class LoadSceneMode { Single, Additive };

// Progress of an asynchronous load or unload.
struct AsyncOperation {
    float progress = 0.f;  // 0..1; a load holds at 0.9 until it may activate
    bool isDone = false;
    std::string error;  // why it did nothing (done at once); empty when it did what was asked
    bool allowSceneActivation = true;
    Event<> completed;
};

// Scenes are registered by name with a builder that creates their objects.
class SceneManager {
public:
    using Builder = std::function<void()>;

    static void RegisterScene(const std::string& name, Builder builder);
    static bool HasScene(const std::string& name);
    // Switches at the end of the current frame (at once when called between frames).
    static void LoadScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
    // Reports progress over a few frames, then switches at the end of a frame.
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name,
                                                          LoadSceneMode mode = LoadSceneMode::Single);
    static std::shared_ptr<AsyncOperation> UnloadSceneAsync(const std::string& name);
    static Scene* GetActiveScene();
    static bool SetActiveScene(Scene* scene);
    static Scene* GetSceneByName(const std::string& name);
    static int sceneCount();  // open normal scenes
    static std::vector<Scene*> GetOpenScenes();

    // Frames an asynchronous load takes to reach 0.9 (a loading bar has something to show).
    static inline int asyncLoadFrames = 6;

    static inline Event<Scene*, LoadSceneMode> sceneLoaded;
    static inline Event<Scene*> sceneUnloaded;
};

}  // namespace engine
