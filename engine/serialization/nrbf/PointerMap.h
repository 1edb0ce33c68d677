#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace engine::nrbf {

// Open-addressing map from object address to id: the writer looks an object up for every
// reference it writes, and a node-based map would allocate once per object.
class PointerMap {
public:
    // The id stored for key, inserting value if the key is new; inserted tells which.
    std::int32_t FindOrInsert(const void* key, std::int32_t value, bool& inserted) {
        if ((count_ + 1) * 4 > slots_.size() * 3) Grow();
        std::size_t i = Hash(key) & (slots_.size() - 1);
        for (;; i = (i + 1) & (slots_.size() - 1)) {
            Slot& s = slots_[i];
            if (s.key == key) {
                inserted = false;
                return s.value;
            }
            if (!s.key) {
                s = Slot{key, value};
                ++count_;
                inserted = true;
                return value;
            }
        }
    }
    const std::int32_t* Find(const void* key) const {
        if (slots_.empty()) return nullptr;
        for (std::size_t i = Hash(key) & (slots_.size() - 1);; i = (i + 1) & (slots_.size() - 1)) {
            const Slot& s = slots_[i];
            if (s.key == key) return &s.value;
            if (!s.key) return nullptr;
        }
    }

private:
    struct Slot {
        const void* key = nullptr;
        std::int32_t value = 0;
    };
    static std::size_t Hash(const void* key) {
        auto v = reinterpret_cast<std::uintptr_t>(key);
        return std::size_t((v >> 4) * 0x9e3779b97f4a7c15ull >> 20);
    }
    void Grow() {
        std::vector<Slot> old(slots_.empty() ? 64 : slots_.size() * 2);
        old.swap(slots_);
        count_ = 0;
        bool inserted = false;
        for (const Slot& s : old)
            if (s.key) FindOrInsert(s.key, s.value, inserted);
    }

    std::vector<Slot> slots_;
    std::size_t count_ = 0;
};

}  // namespace engine::nrbf
