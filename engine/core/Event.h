#pragma once
#include <cstring>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

// Multicast callback list. Raised synchronously in subscription order over a snapshot, so
// handlers may add or remove handlers (or themselves) while it is being raised: the running
// raise still calls the handlers it started with, like a delegate invocation list.
// A copied Event starts empty: subscriptions belong to the original object.
template <class... Args>
class Event {
public:
    using Fn = std::function<void(Args...)>;
    // Identifies a handler added as a plain function.
    using Token = std::uint64_t;

    Event() = default;
    Event(const Event&) : list_(EmptyList()) {}
    Event& operator=(const Event&) { return *this; }

    // Adds obj->method; removed again by the same (obj, method) pair.
    template <class C, class M>
    void Add(C* obj, M method) {
        Handler h;
        h.key = MakeKey(obj, method);
        h.fn = [obj, method](Args... a) { (obj->*method)(a...); };
        Append(std::move(h));
    }
    template <class C, class M>
    void Remove(C* obj, M method) {
        RemoveKey(MakeKey(obj, method));
    }
    // Adds a function; keep the token to remove it.
    Token Add(Fn fn) {
        Token t = ++nextToken_;
        Handler h;
        h.token = t;
        h.fn = std::move(fn);
        Append(std::move(h));
        return t;
    }
    void Remove(Token token) {
        auto next = std::make_shared<List>(*list_);
        for (auto it = next->rbegin(); it != next->rend(); ++it) {
            if (it->token == token) {
                next->erase(std::next(it).base());
                list_ = std::move(next);
                return;
            }
        }
    }
    // Adds a function owned by obj; RemoveAll(obj) drops every function obj added this way.
    void AddOwned(const void* owner, Fn fn) {
        Handler h;
        h.key.owner = owner;
        h.fn = std::move(fn);
        Append(std::move(h));
    }
    // Drops every handler of owner: its member functions and the functions it added with AddOwned.
    void RemoveAll(const void* owner) {
        auto next = std::make_shared<List>();
        for (auto& h : *list_)
            if (h.key.owner != owner || h.token != 0) next->push_back(h);
        list_ = std::move(next);
    }
    void Clear() { list_ = EmptyList(); }

    void Invoke(Args... args) const {
        std::shared_ptr<const List> snapshot = list_;
        for (const auto& h : *snapshot) h.fn(args...);
    }
    void operator()(Args... args) const { Invoke(args...); }
    std::size_t Count() const { return list_->size(); }
    bool Empty() const { return list_->empty(); }

private:
    template <class... A>
    friend class ThreadSafeEvent;
    struct Key {
        const void* owner = nullptr;
        unsigned char obj[32] = {};
        std::size_t size = 0;
        bool operator==(const Key& o) const {
            return owner == o.owner && size == o.size && std::memcmp(obj, o.obj, size) == 0;
        }
    };
    struct Handler {
        Key key;
        Token token = 0;
        Fn fn;
    };
    using List = std::vector<Handler>;

    template <class C, class M>
    static Key MakeKey(C* obj, M method) {
        static_assert(sizeof(M) <= sizeof(Key::obj), "member pointer too large");
        Key k;
        k.owner = static_cast<const void*>(obj);
        std::memcpy(k.obj, &method, sizeof(M));
        k.size = sizeof(M);
        return k;
    }
    static std::shared_ptr<const List> EmptyList() {
        static const auto empty = std::make_shared<const List>();
        return empty;
    }
    void Append(Handler h) {
        auto next = std::make_shared<List>(*list_);
        next->push_back(std::move(h));
        list_ = std::move(next);
    }
    // Like removing a delegate: the most recently added matching handler goes.
    void RemoveKey(const Key& k) {
        for (std::size_t i = list_->size(); i-- > 0;) {
            if ((*list_)[i].key == k && (*list_)[i].token == 0) {
                auto next = std::make_shared<List>(*list_);
                next->erase(next->begin() + static_cast<std::ptrdiff_t>(i));
                list_ = std::move(next);
                return;
            }
        }
    }

    std::shared_ptr<const List> list_ = EmptyList();
    Token nextToken_ = 0;
};

// The same list with add, remove and raise guarded by one lock, for events fed from other threads.
// Handlers run outside the lock on the raising thread.
template <class... Args>
class ThreadSafeEvent {
public:
    using Fn = typename Event<Args...>::Fn;
    using Token = typename Event<Args...>::Token;

    ThreadSafeEvent() = default;
    ThreadSafeEvent(const ThreadSafeEvent&) {}
    ThreadSafeEvent& operator=(const ThreadSafeEvent&) { return *this; }

    template <class C, class M>
    void Add(C* obj, M method) {
        std::lock_guard lock(mutex_);
        event_.Add(obj, method);
    }
    template <class C, class M>
    void Remove(C* obj, M method) {
        std::lock_guard lock(mutex_);
        event_.Remove(obj, method);
    }
    Token Add(Fn fn) {
        std::lock_guard lock(mutex_);
        return event_.Add(std::move(fn));
    }
    void Remove(Token t) {
        std::lock_guard lock(mutex_);
        event_.Remove(t);
    }
    void Invoke(Args... args) const {
        std::shared_ptr<const typename Event<Args...>::List> snapshot;
        {
            std::lock_guard lock(mutex_);
            snapshot = event_.list_;
        }
        for (const auto& h : *snapshot) h.fn(args...);
    }
    std::size_t Count() const {
        std::lock_guard lock(mutex_);
        return event_.Count();
    }

private:
    mutable std::mutex mutex_;
    Event<Args...> event_;
};

}  // namespace engine
