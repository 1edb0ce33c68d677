#pragma once

#include <filesystem>
#include <ostream>

namespace mossgrove_save {

// `write JSON FILE`: the JSON that `dump` prints for a save, turned back into the file the game
// itself writes for those values (byte for byte the same as the game's own save). JSON may be
// "-" for standard input. Returns 0, or kBadFile with one line on err saying what is wrong.
int Write(const std::filesystem::path& json, const std::filesystem::path& file, std::ostream& err);

}  // namespace mossgrove_save
