#include "tools/mossgrove-save/DumpCommand.h"

#include "engine/serialization/nrbf/Json.h"
#include "engine/serialization/nrbf/SerializationError.h"
#include "tools/mossgrove-save/SaveFile.h"

namespace mossgrove_save {

int Dump(const std::filesystem::path& file, std::ostream& out, std::ostream& err) {
    std::string line;
    try {
        const auto json = engine::nrbf::ToJson(ReadStream(file));
        // Text read from a damaged file may not be UTF-8; show it replaced rather than fail.
        line = json.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    } catch (const engine::nrbf::SerializationError& e) {
        const std::string message = e.what();
        err << "mossgrove-save: " << (message.starts_with(file.string()) ? "" : file.string() + ": ")
            << message << '\n';
        return kBadFile;
    }
    out << line << '\n';
    return 0;
}

}  // namespace mossgrove_save
