#pragma once
#include <cassert>
#include <cstdint>
#include <type_traits>

#include "engine/core/Object.h"

namespace engine {

// A reference to a scene object or component that reads empty once its target is deleted.
// T may be an interface (IDamagable) implemented by a component: the owning Object is
// found with a cross-cast, so T must be polymorphic.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) { Reset(p); }
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other)
        : slot_(other.slot_), number_(other.number_), ptr_(other.ptr_) {}

    T* get() const { return ptr_ && LifeSlots::Number(slot_) == number_ ? ptr_ : nullptr; }
    T* operator->() const {
        T* p = get();
        assert(p && "dereferencing an empty or destroyed Ref");
        return p;
    }
    T& operator*() const { return *operator->(); }
    explicit operator bool() const { return get() != nullptr; }
    // Empty and destroyed refs compare equal to each other, like a destroyed engine object equals null.
    template <class U>
    bool operator==(const Ref<U>& o) const {
        return static_cast<const void*>(get()) == static_cast<const void*>(o.get());
    }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }
    bool operator==(const T* p) const { return get() == p; }
    void Reset(T* p = nullptr) {
        ptr_ = nullptr;
        if (!p) return;
        const Object* owner;
        if constexpr (std::is_base_of_v<Object, T>) {
            owner = p;
        } else {
            owner = dynamic_cast<const Object*>(p);
        }
        assert(owner && "Ref target must be an engine Object");
        if (!owner) return;
        slot_ = owner->lifeSlot();
        number_ = owner->lifeNumber();
        ptr_ = p;
    }

private:
    template <class U>
    friend class Ref;
    std::uint32_t slot_ = 0, number_ = 0;
    T* ptr_ = nullptr;
};

}  // namespace engine
