/*
 * Loads a file into memory under the reader's size limit and decodes it into an object graph,
 * reporting failures as a SerializationError that starts with the file name.
 */
#include "tools/mossgrove-save/SaveFile.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>

#include "engine/serialization/nrbf/Reader.h"
#include "engine/serialization/nrbf/SerializationError.h"

namespace mossgrove_save {

using engine::nrbf::SerializationError;

std::vector<std::uint8_t> ReadFile(const std::filesystem::path& file) {
    std::error_code ec;
    // This overload does not throw: for a missing file it sets ec, the size check is skipped, and
    // the open below reports the reason.
    const std::uintmax_t size = std::filesystem::file_size(file, ec);
    if (!ec && size > engine::nrbf::Reader::kMaxStreamBytes)
        throw SerializationError(file.string() + ": the file is " + std::to_string(size) +
                                 " bytes, more than the 16 MiB a save may take");
    std::ifstream in(file, std::ios::binary);
    if (!in) throw SerializationError(file.string() + ": cannot open: " + std::strerror(errno));
    std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) throw SerializationError(file.string() + ": cannot read");
    return bytes;
}

engine::nrbf::Value ReadStream(const std::filesystem::path& file) {
    const auto bytes = ReadFile(file);
    try {
        return engine::nrbf::Reader::Read(bytes);
    } catch (const SerializationError& e) {
        // The reader is given only bytes, so the name is added here. ReadFile stays outside the
        // try because its messages already carry it.
        throw SerializationError(file.string() + ": " + e.what());
    }
}

}  // namespace mossgrove_save
