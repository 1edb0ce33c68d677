// Fuzzes the save-file reader as the game loads a save: any input either reads as the seven
// records or is refused with a SerializationError or a SaveSchemaError. What reads must come out
// the same by both roads in (the direct reader and the object graph), and writing it must give
// bytes that read back and write again to the very same bytes.
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "engine/serialization/nrbf/Nrbf.h"
#include "game/data/save/SaveRecords.h"
#include "game/data/save/SaveSchema.h"
#include "game/data/save/SaveStream.h"

namespace {
void Fail(const char* what) {
    std::fprintf(stderr, "%s\n", what);
    std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using Mossgrove::Data::SaveRecords;
    using Mossgrove::Data::SaveStream;
    const std::span<const std::uint8_t> bytes(data, size);
    SaveRecords records;
    try {
        records = SaveRecords::FromBytes(bytes);
    } catch (const engine::nrbf::SerializationError&) {
        return 0;
    } catch (const Mossgrove::Data::Save::SaveSchemaError&) {
        return 0;
    }
    const std::vector<std::uint8_t> once = records.ToBytes();
    if (once != engine::nrbf::Write(records.ToValue()))
        Fail("the direct writer and the object graph disagree");
    SaveRecords direct;
    if (SaveStream::TryRead(bytes, direct)) {
        // Read straight in: the object graph must have read the same records.
        SaveRecords viaGraph;
        try {
            viaGraph = SaveRecords::FromValue(engine::nrbf::Read(bytes));
        } catch (const std::exception&) {
            Fail("the direct reader took a stream the object graph refuses");
        }
        if (viaGraph.ToBytes() != once) Fail("the direct reader and the object graph read different records");
    }
    if (SaveRecords::FromBytes(once).ToBytes() != once) Fail("writing what was read back changed the bytes");
    return 0;
}
