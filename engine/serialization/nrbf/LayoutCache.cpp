#include "engine/serialization/nrbf/LayoutCache.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace engine::nrbf {

LayoutCache& LayoutCache::ForThisThread() {
    thread_local LayoutCache cache;
    return cache;
}

std::uint64_t LayoutCache::Key(RecordType type, std::string_view className) {
    // Only a key: records are told apart by their bytes. Length and three words (first,
    // middle, last) separate class names that share long prefixes and suffixes, such as
    // "System.Collections.Generic.List`1[[..., PublicKeyToken=null]]", without a pass
    // over every byte.
    constexpr std::uint64_t k = 0x9e3779b97f4a7c15ull;
    const std::size_t n = className.size();
    std::uint64_t words[3] = {0, 0, 0};
    if (n >= 8) {
        std::memcpy(&words[0], className.data(), 8);
        std::memcpy(&words[1], className.data() + n / 2 - 4, 8);
        std::memcpy(&words[2], className.data() + n - 8, 8);
    } else {
        std::memcpy(&words[0], className.data(), n);
    }
    std::uint64_t h = (static_cast<std::uint64_t>(type) << 56 ^ n) * k;
    h = std::rotl((h ^ words[0]) * k, 31);
    h = std::rotl((h ^ words[1]) * k, 27);
    h = (h ^ words[2]) * k;
    return h ^ (h >> 32);
}

const LayoutCache::Entry* LayoutCache::Find(std::uint64_t key, RecordType type,
                                            std::span<const std::uint8_t> stream) const {
    if (slots_.empty()) return nullptr;
    for (std::size_t i = key & (kSlots - 1);; i = (i + 1) & (kSlots - 1)) {
        if (slots_[i] == kFree) return nullptr;
        const Entry& e = entries_[slots_[i]];
        // Records parse deterministically, so at most one stored record starts the stream.
        if (e.key == key && e.type == type && stream.size() >= e.bytesSize &&
            std::memcmp(stream.data(), bytes_.data() + e.bytesAt, e.bytesSize) == 0)
            return &e;
    }
}

void LayoutCache::Insert(std::uint64_t key, RecordType type, std::span<const std::uint8_t> bytes,
                         std::span<const LibraryUse> libraries, std::shared_ptr<const ClassLayout> layout) {
    const std::size_t members = layout->memberNames.size();
    if (bytes.size() > kMaxRecord || members > kMaxMembers) return;
    if (entries_.size() + 1 > kMaxEntries || bytes_.size() + bytes.size() > kMaxBytes ||
        members_ + members > kMaxMembers)
        Clear();
    if (slots_.empty()) slots_.assign(kSlots, kFree);
    std::size_t i = key & (kSlots - 1);
    for (; slots_[i] != kFree; i = (i + 1) & (kSlots - 1)) {
        Entry& e = entries_[slots_[i]];
        if (e.key == key && e.type == type && e.bytesSize == bytes.size() &&
            std::memcmp(bytes.data(), bytes_.data() + e.bytesAt, bytes.size()) == 0) {
            // The same bytes whose library ids named other libraries: the newer layout wins.
            // Its library names are the same count at the same offsets.
            for (std::size_t k = 0; k < libraries.size(); ++k) libraries_[e.librariesAt + k] = libraries[k];
            e.layout = std::move(layout);
            return;
        }
    }
    slots_[i] = static_cast<std::uint16_t>(entries_.size());
    entries_.push_back(Entry{key, type, static_cast<std::uint32_t>(bytes_.size()),
                             static_cast<std::uint32_t>(bytes.size()),
                             static_cast<std::uint32_t>(libraries_.size()),
                             static_cast<std::uint32_t>(libraries.size()), std::move(layout)});
    bytes_.append(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    libraries_.insert(libraries_.end(), libraries.begin(), libraries.end());
    members_ += members;
}

void LayoutCache::Clear() {
    if (!slots_.empty()) std::fill(slots_.begin(), slots_.end(), kFree);
    entries_.clear();
    bytes_.clear();
    libraries_.clear();
    members_ = 0;
}

}  // namespace engine::nrbf
