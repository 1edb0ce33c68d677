#include "engine/serialization/nrbf/GraphArena.h"

#include <algorithm>
#include <utility>

namespace engine::nrbf {

namespace {

constexpr std::size_t kMinBlock = 1024;
// Larger blocks would come from mmap, which costs more than a few more blocks.
constexpr std::size_t kMaxBlock = 64 * 1024;

constexpr std::size_t HeaderSize(std::size_t header) {
    return (header + alignof(std::max_align_t) - 1) / alignof(std::max_align_t) * alignof(std::max_align_t);
}

// One first block kept per thread between graphs: a block this size is a large-bin request
// for glibc, which would first consolidate all its small free chunks on every read.
// Plain thread_locals stay usable while other thread_local destructors run at thread exit.
thread_local char* tSpare = nullptr;
thread_local std::size_t tSpareSize = 0;
thread_local bool tClosed = false;

struct SpareKeeper {
    ~SpareKeeper() {
        if (tSpare) ::operator delete(tSpare);
        tSpare = nullptr;
        tClosed = true;  // graphs destroyed after this free their blocks
    }
};
thread_local SpareKeeper tKeeper;

}  // namespace

GraphArena* GraphArena::Create(std::size_t firstBlock) {
    const std::size_t header = HeaderSize(sizeof(GraphArena));
    const std::size_t wanted = header + std::clamp(firstBlock, kMinBlock, kMaxBlock);
    char* memory = nullptr;
    std::size_t size = wanted;
    if (tSpare && tSpareSize >= wanted) {
        memory = std::exchange(tSpare, nullptr);
        size = tSpareSize;
    } else {
        memory = static_cast<char*>(::operator new(wanted));
    }
    auto* arena = new (memory) GraphArena(memory + header, memory + size);
    arena->size_ = size;
    arena->nextBlock_ = std::min(2 * (size - header), kMaxBlock);
    return arena;
}

void* GraphArena::AllocateSlow(std::size_t size, std::size_t align) {
    const std::size_t header = HeaderSize(sizeof(Block));
    const std::size_t capacity = std::max(nextBlock_, size + align);
    char* memory = static_cast<char*>(::operator new(header + capacity));
    blocks_ = new (memory) Block{blocks_};
    nextBlock_ = std::min(nextBlock_ * 2, kMaxBlock);
    cursor_ = memory + header;
    end_ = cursor_ + capacity;
    return Allocate(size, align);
}

void GraphArena::Release() noexcept {
    if (references_.fetch_sub(1, std::memory_order_acq_rel) != 1) return;
    for (Block* b = blocks_; b;) {
        Block* next = b->next;
        ::operator delete(b);
        b = next;
    }
    const std::size_t size = size_;
    this->~GraphArena();
    char* memory = reinterpret_cast<char*>(this);
    if (!tClosed && (!tSpare || tSpareSize < size)) {
        (void)&tKeeper;  // frees the spare when this thread ends
        if (tSpare) ::operator delete(tSpare);
        tSpare = memory;
        tSpareSize = size;
        return;
    }
    ::operator delete(memory);
}

}  // namespace engine::nrbf
