/*
 * Tells whether a save can be loaded by running it through the game's own parser and dropping the
 * result. Either kind of exception caught here is reported with its reason and ends in kBadFile.
 */
#include "tools/mossgrove-save/CheckCommand.h"

#include "engine/serialization/nrbf/SerializationError.h"
#include "game/data/save/SaveRecords.h"
#include "game/data/save/SaveSchema.h"
#include "tools/mossgrove-save/SaveFile.h"

namespace mossgrove_save {

int Check(const std::filesystem::path& file, std::ostream& out, std::ostream& err) {
    try {
        // The game's own reading path: the same checks decide whether it loads or starts afresh.
        Mossgrove::Data::SaveRecords::FromBytes(ReadFile(file));
    } catch (const engine::nrbf::SerializationError& e) {
        const std::string message = e.what();
        // Some messages already begin with the path, so it is added just when it is absent and not
        // printed twice.
        err << "mossgrove-save: " << (message.starts_with(file.string()) ? "" : file.string() + ": ")
            << message << '\n';
        return kBadFile;
    } catch (const Mossgrove::Data::Save::SaveSchemaError& e) {
        err << "mossgrove-save: " << file.string() << ": not a save of this game: " << e.what() << '\n';
        return kBadFile;
    }
    out << file.string() << ": ok\n";
    return 0;
}

}  // namespace mossgrove_save
