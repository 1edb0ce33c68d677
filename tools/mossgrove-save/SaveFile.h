#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "engine/serialization/nrbf/Value.h"

namespace mossgrove_save {

// Exit status of a command given a file that is missing, unreadable or not a valid stream.
inline constexpr int kBadFile = 2;
inline constexpr int kGameRunning = 3;  // the game holds the save's folder

// The whole file; throws engine::nrbf::SerializationError naming the file if it cannot be read.
std::vector<std::uint8_t> ReadFile(const std::filesystem::path& file);
// The file's object graph; throws SerializationError whose message starts with the file name.
engine::nrbf::Value ReadStream(const std::filesystem::path& file);

}  // namespace mossgrove_save
