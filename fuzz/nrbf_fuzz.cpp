// Fuzzes the MS-NRBF reader: any input either reads or throws SerializationError, and what
// was read writes, reads back and writes again to the very same bytes.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "engine/serialization/nrbf/Nrbf.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace engine::nrbf;
    Value graph;
    try {
        graph = Read({data, size});
    } catch (const SerializationError&) {
        return 0;
    }
    try {
        ToJson(graph, 100'000);
    } catch (const SerializationError&) {
    }
    std::vector<std::uint8_t> once;
    try {
        once = Write(graph);
    } catch (const SerializationError&) {
        return 0;  // e.g. a String member referring to an object: readable, not writable
    }
    // Our own output must always read. It may be shorter than the input (null runs merged,
    // layouts referred to by id), so it gets the memory the input was allowed.
    const std::size_t memory = Reader::kBaseMemory + Reader::kMemoryPerByte * std::max(size, once.size());
    const Value again = Read(once, ReadOptions{.maxMemory = memory});
    if (Write(again) != once) {
        std::fprintf(stderr, "writing what was read back changed the bytes\n");
        std::abort();
    }
    return 0;
}
