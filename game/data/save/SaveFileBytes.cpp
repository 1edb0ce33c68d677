#include "game/data/save/SaveFileBytes.h"

#include <filesystem>

#include <fmt/format.h>

#include "engine/platform/AtomicFile.h"
#include "engine/serialization/nrbf/Reader.h"

namespace Mossgrove::Data::Save {

bool ReadSaveFile(const std::string& path, std::string& out, std::string* error) {
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    // A size that cannot be told (not a regular file) is left to the read to report.
    if (!ec && size > engine::nrbf::Reader::kMaxStreamBytes) {
        if (error)
            *error = fmt::format("{}: the file is {} bytes, more than the {} MiB a save may take", path, size,
                                 engine::nrbf::Reader::kMaxStreamBytes >> 20);
        return false;
    }
    return engine::ReadWholeFile(path, out, error);
}

}  // namespace Mossgrove::Data::Save
