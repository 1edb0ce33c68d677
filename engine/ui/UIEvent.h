#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/CloneMap.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace engine {

// The callback list of a widget (a button's click, a slider's change). It has two parts:
// - persistent listeners, configured when the scene or prefab is built (the editor's wiring):
//   they are copied with the widget when a prefab is instantiated, a listener bound to an object
//   of the copied tree is re-bound to the copy, and RemoveAllListeners leaves them alone;
// - run-time listeners added by code, which belong to this widget only and are not copied.
// Invoke calls the persistent listeners first, then the run-time ones, each over a snapshot.
template <class... Args>
class UIEvent {
public:
    using Fn = std::function<void(Args...)>;
    using Token = typename Event<Args...>::Token;

    UIEvent() = default;
    UIEvent(const UIEvent& other) : persistent_(other.persistent_) {}
    UIEvent& operator=(const UIEvent& other) {
        persistent_ = other.persistent_;
        runtime_.Clear();
        return *this;
    }

    // --- run-time listeners ---
    Token AddListener(Fn fn) { return runtime_.Add(std::move(fn)); }
    template <class C, class M>
    void AddListener(C* obj, M method) {
        runtime_.Add(obj, method);
    }
    void RemoveListener(Token token) { runtime_.Remove(token); }
    template <class C, class M>
    void RemoveListener(C* obj, M method) {
        runtime_.Remove(obj, method);
    }
    // Drops every run-time listener; the persistent ones stay.
    void RemoveAllListeners() { runtime_.Clear(); }
    int GetRuntimeEventCount() const { return static_cast<int>(runtime_.Count()); }

    // --- persistent listeners ---
    // A call of target->method; skipped while the target is destroyed, re-bound on Instantiate.
    template <class T>
    requires std::is_base_of_v<Object, T>
    void AddPersistentListener(T* target, void (T::*method)(Args...)) {
        Persistent p;
        p.target.Reset(target);
        p.call = [method](Object* o, Args... a) {
            if (auto* t = dynamic_cast<T*>(o)) (t->*method)(a...);
        };
        AppendPersistent(std::move(p));
    }
    // A plain function; copied as it is (it should not point into the widget's own tree).
    void AddPersistentListener(Fn fn) {
        Persistent p;
        p.fn = std::move(fn);
        AppendPersistent(std::move(p));
    }
    int GetPersistentEventCount() const { return persistent_ ? static_cast<int>(persistent_->size()) : 0; }
    void RemovePersistentListeners() { persistent_.reset(); }

    void Invoke(Args... args) const {
        if (auto list = persistent_) {
            for (const Persistent& p : *list) {
                if (p.call) {
                    if (Object* o = p.target.get()) p.call(o, args...);
                } else if (p.fn) {
                    p.fn(args...);
                }
            }
        }
        runtime_.Invoke(args...);
    }

    // Called by the owning widget's RemapReferences after an Instantiate.
    void RemapReferences(const CloneMap& map) {
        if (!persistent_) return;
        auto next = std::make_shared<List>(*persistent_);
        for (Persistent& p : *next) map.Remap(p.target);
        persistent_ = std::move(next);
    }

private:
    struct Persistent {
        Ref<Object> target;
        std::function<void(Object*, Args...)> call;
        Fn fn;
    };
    using List = std::vector<Persistent>;

    void AppendPersistent(Persistent p) {
        auto next = persistent_ ? std::make_shared<List>(*persistent_) : std::make_shared<List>();
        next->push_back(std::move(p));
        persistent_ = std::move(next);
    }

    std::shared_ptr<const List> persistent_;
    Event<Args...> runtime_;
};

}  // namespace engine
