/*
 * Describes one scene through read-only accessors; its fields are private, written by the friends
 * Engine and SceneManager, and a new Scene starts unloaded with handle 0.
 */
#pragma once
#include <string>
#include <vector>

namespace engine {

class GameObject;

class Scene {
public:
    enum class Kind { Normal, DontDestroyOnLoad, Prefabs };

    const std::string& name() const { return name_; }
    int handle() const { return handle_; }
    bool isLoaded() const { return loaded_; }
    Kind kind() const { return kind_; }
    std::vector<GameObject*> GetRootGameObjects() const;

private:
    friend class Engine;
    friend class SceneManager;
    std::string name_;
    int handle_ = 0;
    bool loaded_ = false;
    Kind kind_ = Kind::Normal;
};

}  // namespace engine
