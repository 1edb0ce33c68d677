#pragma once

#include <filesystem>
#include <ostream>

namespace mossgrove_save {

// `check FILE`: 0 (and "FILE: ok" on out) when the game would load FILE as a save, else
// kBadFile with one line on err giving the reason.
int Check(const std::filesystem::path& file, std::ostream& out, std::ostream& err);

}  // namespace mossgrove_save
