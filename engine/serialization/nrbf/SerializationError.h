#pragma once

#include <stdexcept>
#include <string>

namespace engine::nrbf {

// The one error for a stream that cannot be read (damaged, truncated, foreign) and for a
// graph that cannot be written. The message says what is wrong and, when reading, where.
class SerializationError : public std::runtime_error {
public:
    explicit SerializationError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace engine::nrbf
