// mossgrove-save: inspect the game's save file (an MS-NRBF stream).
#include <iostream>
#include <string>

#include <CLI/CLI.hpp>

#include "tools/mossgrove-save/BackupCommands.h"
#include "tools/mossgrove-save/DumpCommand.h"
#include "tools/mossgrove-save/GameCommands.h"

int main(int argc, char** argv) {
    CLI::App app{"Inspect and edit Mossgrove save files and their backups"};
    // Exactly one subcommand is required; CLI11 reports an error for none or for two.
    app.require_subcommand(1);

    std::string dumpFile;
    CLI::App* dump = app.add_subcommand("dump", "Print the save file as one line of JSON");
    dump->add_option("FILE", dumpFile, "save file")->required();

    // Both objects register their subcommands when built, so they must exist before the parse, and
    // they stay alive after it because Run reads what it left in them.
    mossgrove_save::GameCommands game(app);
    mossgrove_save::BackupCommands backups(app);
    // This macro returns from main itself on a parse error or after printing help.
    CLI11_PARSE(app, argc, argv);

    if (dump->parsed()) return mossgrove_save::Dump(dumpFile, std::cout, std::cerr);
    if (auto status = game.Run()) return *status;
    if (auto status = backups.Run()) return *status;
    return 1;
}
