/*
 * Registers two subcommands with CLI11 at construction and, once the app has parsed, turns the one
 * that was given into an exit status.
 */
#include "tools/mossgrove-save/GameCommands.h"

#include <iostream>

#include "tools/mossgrove-save/CheckCommand.h"
#include "tools/mossgrove-save/WriteCommand.h"

namespace mossgrove_save {

GameCommands::GameCommands(CLI::App& app) {
    write_ = app.add_subcommand("write", "Turn the JSON of `dump` back into the save file the game writes");
    // The options keep references to these member strings and fill them during parsing, so this
    // object must outlive the parse and not be moved.
    write_->add_option("JSON", json_, "JSON file as printed by dump, or - for standard input")->required();
    write_->add_option("FILE", output_, "save file to write")->required();
    check_ =
        app.add_subcommand("check", "Exit 0 if the game would load the save file, else 2 with the reason");
    check_->add_option("FILE", checkFile_, "save file")->required();
}

std::optional<int> GameCommands::Run() const {
    if (write_->parsed()) return Write(json_, output_, std::cerr);
    if (check_->parsed()) return Check(checkFile_, std::cout, std::cerr);
    return std::nullopt;
}

}  // namespace mossgrove_save
