#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

namespace engine {

// Where objects' lives are recorded for the Refs to them: each live object holds a slot and the
// slot's number at the time; deleting the object moves the number on, so a Ref taken before reads
// empty instead of dangling. Numbers sit side by side in blocks that never move (a Ref's check
// touches a few bytes among its neighbours', not a block of its own), and slots are used again for
// later objects. Objects are made, deleted and their Refs read on the main thread.
class LifeSlots {
public:
    static std::uint32_t Take();
    static void Free(std::uint32_t slot);
    static std::uint32_t Number(std::uint32_t slot) { return blocks_[slot >> kShift][slot & kMask]; }

private:
    static constexpr unsigned kShift = 12;
    static constexpr std::uint32_t kMask = (1u << kShift) - 1;
    static constexpr std::size_t kBlocks = std::size_t{1} << 12;  // 16 M objects alive at once
    static inline std::uint32_t* blocks_[kBlocks] = {};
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
    std::uint32_t lifeSlot() const { return lifeSlot_; }
    std::uint32_t lifeNumber() const { return lifeNumber_; }

protected:
    Object();
    // A copy is a new object: new id, a life slot of its own, same name.
    Object(const Object& other);

private:
    friend class Engine;
    int instanceId_;
    bool destroyRequested_ = false;
    std::uint32_t lifeSlot_;
    std::uint32_t lifeNumber_;
};

}  // namespace engine
