/*
 * Single include for the serializer: it gathers the model, builder, JSON, reader and writer
 * headers and adds two free functions that forward unchanged to Reader::Read and Writer::Write,
 * the first with default options if none are given.
 */
#pragma once
// MS-NRBF (.NET Remoting Binary Format) object graphs: model, builders, reader, writer.

#include <cstdint>
#include <span>
#include <vector>

#include "engine/serialization/nrbf/Builders.h"
#include "engine/serialization/nrbf/ClassBuilder.h"
#include "engine/serialization/nrbf/Json.h"
#include "engine/serialization/nrbf/Object.h"
#include "engine/serialization/nrbf/Reader.h"
#include "engine/serialization/nrbf/SerializationError.h"
#include "engine/serialization/nrbf/Writer.h"

namespace engine::nrbf {

inline Value Read(std::span<const std::uint8_t> data, const ReadOptions& options = {}) {
    return Reader::Read(data, options);
}

inline std::vector<std::uint8_t> Write(const Value& root) {
    return Writer::Write(root);
}

}  // namespace engine::nrbf
