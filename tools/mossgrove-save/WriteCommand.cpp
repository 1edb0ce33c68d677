/*
 * Converts the JSON to save bytes wholly in memory and turns to the target file only when they are
 * complete, so input that fails to parse or convert leaves an existing save untouched.
 */
#include "tools/mossgrove-save/WriteCommand.h"

#include <fstream>
#include <iostream>
#include <iterator>

#include "engine/platform/AtomicFile.h"
#include "engine/serialization/nrbf/SerializationError.h"
#include "tools/mossgrove-save/SaveFile.h"
#include "tools/mossgrove-save/SaveJson.h"

namespace mossgrove_save {

int Write(const std::filesystem::path& json, const std::filesystem::path& file, std::ostream& err) {
    const std::string source = json == "-" ? std::string("standard input") : json.string();
    std::string text;
    // The path is compared as written, so a file that is really named "-" can still be given as
    // "./-".
    if (json == "-") {
        text.assign(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
    } else {
        std::string error;
        if (!engine::ReadWholeFile(json.string(), text, &error)) {
            err << "mossgrove-save: " << error << '\n';
            return kBadFile;
        }
    }
    std::vector<std::uint8_t> bytes;
    try {
        const auto root = nlohmann::ordered_json::parse(text);
        bytes = RecordsFromJson(root).ToBytes();
    } catch (const nlohmann::json::exception& e) {
        // The library's exceptions derive from std::exception, so this handler must come before
        // the general one, which takes the errors RecordsFromJson throws with a JSON path.
        err << "mossgrove-save: " << source << ": not JSON: " << e.what() << '\n';
        return kBadFile;
    } catch (const std::exception& e) {
        err << "mossgrove-save: " << source << ": " << e.what() << '\n';
        return kBadFile;
    }
    std::string error;
    if (!engine::WriteFileAtomically(
            file.string(), std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()),
            &error)) {
        err << "mossgrove-save: " << error << '\n';
        return kBadFile;
    }
    return 0;
}

}  // namespace mossgrove_save
