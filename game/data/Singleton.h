#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace Mossgrove::Data {

// Base of the persistent service components. The first instance to wake wins for the whole run
// and survives scene loads; a duplicate (one that came with a reloaded scene) destroys its whole
// object. T is the derived component type.
template <class T>
class Singleton : public engine::Behaviour {
public:
    // The live instance, or null before the first one woke (or after it was destroyed).
    static T* Instance() { return instance_.get(); }

    void Awake() override {
        if (instance_) {
            engine::Destroy(gameObject());
            return;
        }
        instance_.Reset(static_cast<T*>(this));
        engine::DontDestroyOnLoad(gameObject());
    }

protected:
    Singleton() = default;
    Singleton(const Singleton& other) : engine::Behaviour(other) {}
    // For derived Awake overrides: false on a duplicate, which must do nothing else.
    bool IsInstance() const { return instance_.get() == static_cast<const T*>(this); }

private:
    static inline engine::Ref<T> instance_;
};

}  // namespace Mossgrove::Data
