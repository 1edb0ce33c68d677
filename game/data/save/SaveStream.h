#pragma once
#include <cstdint>
#include <span>
#include <vector>

namespace Mossgrove::Data {

struct SaveRecords;

// The seven records straight to and from the bytes BinaryFormatter writes for them, without an
// object graph in between: the class records are built once, and every save repeats the same
// sequence of records with only the values and the array lengths changing.
class SaveStream {
public:
    // The bytes the generic writer gives for records.ToValue(), which are Mono's.
    static std::vector<std::uint8_t> Write(const SaveRecords& records);
    // Fills `out` and returns true when `bytes` are exactly what Write gives for some records.
    // Anything else (another writer's choices, damage) returns false: the generic reader then
    // reads the stream, or names what is wrong with it.
    static bool TryRead(std::span<const std::uint8_t> bytes, SaveRecords& out);
};

}  // namespace Mossgrove::Data
