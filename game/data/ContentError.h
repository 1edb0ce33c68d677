#pragma once
#include <stdexcept>
#include <string>

namespace Mossgrove::Data {

// A content file that is missing or does not hold what the game needs. what() reads
// "content/skills.json: characters[1].level: expected an integer".
class ContentError : public std::runtime_error {
public:
    ContentError(std::string file, std::string field, const std::string& problem)
        : std::runtime_error(Describe(file, field, problem)),
          file_(std::move(file)),
          field_(std::move(field)) {}

    const std::string& file() const { return file_; }
    // The path of the offending value inside the file ("characters[1].level"); empty when the
    // file as a whole is the problem.
    const std::string& field() const { return field_; }

private:
    static std::string Describe(const std::string& file, const std::string& field,
                                const std::string& problem) {
        return field.empty() ? file + ": " + problem : file + ": " + field + ": " + problem;
    }
    std::string file_;
    std::string field_;
};

}  // namespace Mossgrove::Data
