#pragma once

#include <cstddef>

#include <nlohmann/json.hpp>

#include "engine/serialization/nrbf/Value.h"

namespace engine::nrbf {

// A readable JSON view of a graph: a generic list is an array of its first _size items; any
// other object is {"class": full name, member: value, ...} in stream order; enumerations are
// their integer value; strings, numbers, booleans and null as themselves; Char, Decimal as
// strings; TimeSpan and DateTime as their raw 64-bit value.
// A graph that shares objects is expanded as a tree, so maxValues bounds the output; beyond it
// (or for a list whose _size does not fit its items) SerializationError is thrown.
nlohmann::ordered_json ToJson(const Value& root, std::size_t maxValues = 1'000'000);

}  // namespace engine::nrbf
