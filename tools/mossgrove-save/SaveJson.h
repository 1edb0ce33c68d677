#pragma once

#include <nlohmann/json.hpp>

#include "game/data/save/SaveRecords.h"

namespace mossgrove_save {

// The game's seven save records from the JSON that `dump` prints for a save file. Throws
// std::runtime_error naming the JSON path ("[4].characters[2].level: expected a 32-bit integer")
// when the JSON is not a save of this game.
Mossgrove::Data::SaveRecords RecordsFromJson(const nlohmann::ordered_json& root);

}  // namespace mossgrove_save
