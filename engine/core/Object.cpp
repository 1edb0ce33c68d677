/*
 * Gives each object a unique id and a life slot whose number changes when the object dies. A slot
 * stored with its number therefore stops matching after the death, even once Take has handed the
 * slot to a new object. One mutex guards the free list and the growth of the blocks.
 */
#include "engine/core/Object.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <vector>

namespace engine {

struct LifeSlotsState {
    std::mutex mutex;
    std::vector<std::uint32_t> free;
    std::uint32_t used = 0;  // slots handed out so far (free ones included)
    std::vector<std::unique_ptr<std::uint32_t[]>> owned;
};

static LifeSlotsState& SlotsState() {
    static LifeSlotsState* state = new LifeSlotsState;  // outlives every static object
    return *state;
}

std::uint32_t LifeSlots::Take() {
    LifeSlotsState& s = SlotsState();
    std::lock_guard lock(s.mutex);
    if (!s.free.empty()) {
        const std::uint32_t slot = s.free.back();
        s.free.pop_back();
        return slot;
    }
    const std::uint32_t slot = s.used;
    const std::size_t block = slot >> kShift;
    if (block >= kBlocks) {
        std::fputs("engine: more objects alive at once than the engine can track\n", stderr);
        std::abort();
    }
    if (!blocks_[block]) {
        // The numbers start at zero. Growing the vector moves only the owning pointers, so the
        // addresses kept in blocks_ stay valid.
        s.owned.push_back(std::make_unique<std::uint32_t[]>(kMask + 1));
        blocks_[block] = s.owned.back().get();
    }
    ++s.used;
    return slot;
}

void LifeSlots::Free(std::uint32_t slot) {
    LifeSlotsState& s = SlotsState();
    std::lock_guard lock(s.mutex);
    // The number has to change before the slot can be taken again.
    ++blocks_[slot >> kShift][slot & kMask];
    s.free.push_back(slot);
}

static int NextInstanceId() {
    static std::atomic<int> next{1};
    return next++;
}

// lifeNumber_ reads lifeSlot_, so it must be declared after it.
Object::Object()
    : instanceId_(NextInstanceId()),
      lifeSlot_(LifeSlots::Take()),
      lifeNumber_(LifeSlots::Number(lifeSlot_)) {}

// A copy shares only the name; sharing the slot would free it twice.
Object::Object(const Object& other)
    : name(other.name),
      instanceId_(NextInstanceId()),
      lifeSlot_(LifeSlots::Take()),
      lifeNumber_(LifeSlots::Number(lifeSlot_)) {}

Object::~Object() {
    LifeSlots::Free(lifeSlot_);
}

}  // namespace engine
