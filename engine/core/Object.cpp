#include "engine/core/Object.h"

#include <atomic>

namespace engine {

static int NextInstanceId() {
    static std::atomic<int> next{1};
    return next++;
}

Object::Object() : instanceId_(NextInstanceId()), token_(std::make_shared<LifeToken>(LifeToken{this})) {}

Object::Object(const Object& other)
    : name(other.name), instanceId_(NextInstanceId()), token_(std::make_shared<LifeToken>(LifeToken{this})) {}

Object::~Object() {
    token_->object = nullptr;
}

}  // namespace engine
