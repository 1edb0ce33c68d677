#pragma once

#include <filesystem>
#include <ostream>

namespace mossgrove_save {

// `dump FILE`: the stream as one line of JSON on out (see engine::nrbf::ToJson).
// Returns 0, or kBadFile with one line on err saying what is wrong.
int Dump(const std::filesystem::path& file, std::ostream& out, std::ostream& err);

}  // namespace mossgrove_save
