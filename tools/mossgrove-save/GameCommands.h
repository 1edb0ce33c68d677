#pragma once

#include <optional>
#include <string>

#include <CLI/CLI.hpp>

namespace mossgrove_save {

// The commands that know the game's save schema: `write JSON FILE` and `check FILE`.
class GameCommands {
public:
    explicit GameCommands(CLI::App& app);
    // After parsing: the exit status of the command that was given, or nullopt if neither was.
    std::optional<int> Run() const;

private:
    CLI::App* write_;
    CLI::App* check_;
    std::string json_;
    std::string output_;
    std::string checkFile_;
};

}  // namespace mossgrove_save
