#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <new>

namespace engine::nrbf {

// Memory for the objects of one graph being read (each object and its shared_ptr control
// block), taken from a few large blocks instead of one heap allocation per object. The
// arena lives as long as any of its allocations: the memory of every object returns at once
// when the last one dies, so keeping one object of a graph keeps the whole graph's blocks.
class GraphArena {
public:
    // std::allocate_shared allocator drawing from an arena.
    template <class T>
    struct Allocator {
        using value_type = T;

        explicit Allocator(GraphArena* a) noexcept : arena(a) {}
        template <class U>
        Allocator(const Allocator<U>& other) noexcept : arena(other.arena) {}

        T* allocate(std::size_t n) { return static_cast<T*>(arena->Allocate(n * sizeof(T), alignof(T))); }
        void deallocate(T*, std::size_t) noexcept { arena->Release(); }

        template <class U>
        bool operator==(const Allocator<U>& other) const noexcept {
            return arena == other.arena;
        }

        GraphArena* arena;
    };

    // A new arena whose first block holds about firstBlock bytes; the caller holds one reference.
    static GraphArena* Create(std::size_t firstBlock);
    GraphArena(const GraphArena&) = delete;
    GraphArena& operator=(const GraphArena&) = delete;

    // Only the thread that builds the graph allocates, and only while nobody else holds any
    // of its objects: the count of live allocations is then raised without a locked add.
    void* Allocate(std::size_t size, std::size_t align) {
        const std::size_t skip = (align - reinterpret_cast<std::uintptr_t>(cursor_)) & (align - 1);
        if (skip + size > std::size_t(end_ - cursor_)) return AllocateSlow(size, align);
        char* p = cursor_ + skip;
        cursor_ = p + size;
        references_.store(references_.load(std::memory_order_relaxed) + 1, std::memory_order_relaxed);
        return p;
    }
    // Drops one reference (an allocation or the creator's); the last one frees every block.
    void Release() noexcept;

private:
    struct Block {
        Block* next;
    };

    GraphArena(char* begin, char* end) : cursor_(begin), end_(end) {}
    void* AllocateSlow(std::size_t size, std::size_t align);

    std::atomic<std::size_t> references_{1};
    char* cursor_;
    char* end_;
    Block* blocks_ = nullptr;  // blocks after the first, which shares the arena's allocation
    std::size_t size_ = 0;     // of that allocation
    std::size_t nextBlock_ = 0;
};

}  // namespace engine::nrbf
