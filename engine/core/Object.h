#pragma once
#include <cstdint>
#include <memory>
#include <string>

namespace engine {

class Object;

// Shared by an object and every Ref to it; cleared when the object is really deleted,
// so a Ref reads empty afterwards instead of dangling.
struct LifeToken {
    Object* object = nullptr;
};

// Base of everything that lives in a scene: game objects and their components.
class Object {
public:
    std::string name;

    virtual ~Object();
    Object& operator=(const Object&) = delete;

    int GetInstanceID() const { return instanceId_; }
    // True from the moment Destroy() was called (the object lives until the frame flushes).
    bool destroyRequested() const { return destroyRequested_; }
    const std::shared_ptr<LifeToken>& lifeToken() const { return token_; }

protected:
    Object();
    // A copy is a new object: new id, new life token, same name.
    Object(const Object& other);

private:
    friend class Engine;
    int instanceId_;
    bool destroyRequested_ = false;
    std::shared_ptr<LifeToken> token_;
};

}  // namespace engine
