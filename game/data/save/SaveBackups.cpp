/*
 * Keeps numbered copies of earlier saves in the save file's folder and reads them back. The
 * numbers live only in the file names: Files scans the folder afresh, and Keep, Trim and List
 * build on its newest-first order. A save calls Keep first, then writes the new file, then calls
 * Trim on success or Unkeep on failure. renamed_ tells Unkeep how Keep made the backup, so both
 * must run on the same object.
 */
#include "game/data/save/SaveBackups.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <filesystem>
#include <span>

#include "engine/serialization/nrbf/SerializationError.h"
#include "game/data/save/SaveFileBytes.h"
#include "game/data/save/SaveSchema.h"

namespace Mossgrove::Data::Save {

namespace fs = std::filesystem;

namespace {
// The number in "<save>.backup-<n>", or nullopt for any other name (a damaged copy, a stray file).
std::optional<std::int64_t> NumberOf(const std::string& name, const std::string& prefix) {
    // At most 18 characters may follow the prefix, so the number fits an int64, which holds any 18
    // digits.
    if (!name.starts_with(prefix) || name.size() == prefix.size() || name.size() - prefix.size() > 18)
        return std::nullopt;
    std::int64_t n = 0;
    const char* first = name.data() + prefix.size();
    const char* last = name.data() + name.size();
    const auto [end, ec] = std::from_chars(first, last, n);
    // The whole rest must be a positive number: "12.bad" leaves end before last, and "-3" parses
    // but is not positive.
    if (ec != std::errc() || end != last || n <= 0) return std::nullopt;
    return n;
}

// Flushes the folder itself, so that removed names stay removed after a power cut. It is best
// effort: a folder that cannot be opened is skipped. A bare file name has an empty parent path,
// hence the ".".
void SyncFolder(const fs::path& folder) {
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}
}  // namespace

std::vector<BackupInfo> SaveBackups::Files() const {
    const fs::path save(savePath_);
    const std::string prefix = save.filename().string() + INFIX;
    std::vector<BackupInfo> found;
    std::error_code ec;
    fs::directory_iterator it(save.parent_path().empty() ? fs::path(".") : save.parent_path(), ec);
    for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
        const auto number = NumberOf(it->path().filename().string(), prefix);
        if (!number || !it->is_regular_file(ec)) continue;
        BackupInfo info;
        info.path = it->path().string();
        info.number = *number;
        struct stat st {};
        if (::stat(info.path.c_str(), &st) == 0) info.time = st.st_mtime;
        found.push_back(std::move(info));
    }
    std::sort(found.begin(), found.end(),
              [](const BackupInfo& a, const BackupInfo& b) { return a.number > b.number; });
    return found;
}

std::vector<BackupInfo> SaveBackups::List() const {
    std::vector<BackupInfo> list = Files();
    for (BackupInfo& b : list) {
        const auto records = Read(b.path, &b.error);
        b.readable = records.has_value();
        if (!records) continue;
        b.level = LevelOf(*records);
        b.coins = CoinsOf(*records);
    }
    return list;
}

std::optional<std::string> SaveBackups::Keep(std::string* error) {
    std::error_code ec;
    if (!fs::is_regular_file(savePath_, ec)) return std::nullopt;
    const std::vector<BackupInfo> existing = Files();
    // One above the highest, so gaps are not refilled: backups 3, 7 and 8 give 9.
    const std::int64_t next = existing.empty() ? 1 : existing.front().number + 1;
    const std::string kept = savePath_ + INFIX + std::to_string(next);
    renamed_ = false;
    // Afterwards both names lead to the same data, so the new save has to replace the file by
    // name; writing into it in place would change the backup too.
    if (::link(savePath_.c_str(), kept.c_str()) != 0) {
        // Copied at once, since rename may change errno. On EEXIST no rename is tried, as it would
        // overwrite the backup that already has this name.
        const int linkError = errno;
        // A disk without hard links (FAT, some network shares): the file moves instead, so for
        // the moment of the save there is no save file, only its backup, which the next start
        // then loads.
        if (linkError == EEXIST || std::rename(savePath_.c_str(), kept.c_str()) != 0) {
            if (error) *error = "cannot keep " + savePath_ + " as " + kept + ": " + std::strerror(linkError);
            return std::nullopt;
        }
        renamed_ = true;
    }
    return kept;
}

// A renamed file is the only copy and has to go back, while a hard link is just a second name and
// can be removed.
void SaveBackups::Unkeep(const std::string& kept) {
    if (renamed_)
        std::rename(kept.c_str(), savePath_.c_str());
    else
        ::unlink(kept.c_str());
    renamed_ = false;
}

void SaveBackups::Trim() {
    const std::vector<BackupInfo> files = Files();
    if (files.size() <= static_cast<std::size_t>(KEEP)) return;
    // With 7 backups, indexes 5 and 6 go, which hold the two lowest numbers.
    for (std::size_t i = KEEP; i < files.size(); ++i) ::unlink(files[i].path.c_str());
    SyncFolder(fs::path(savePath_).parent_path());
}

std::optional<SaveRecords> SaveBackups::Read(const std::string& path, std::string* error) {
    std::string text;
    std::string why;
    if (!ReadSaveFile(path, text, &why)) {
        if (error) *error = why;
        return std::nullopt;
    }
    try {
        return SaveRecords::FromBytes(
            std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
    } catch (const engine::nrbf::SerializationError& e) {
        if (error) *error = e.what();
    } catch (const SaveSchemaError& e) {
        if (error) *error = std::string("it is not this game's save (") + e.what() + ")";
    }
    return std::nullopt;
}

int SaveBackups::LevelOf(const SaveRecords& records) {
    // Null slots are skipped. The first Player character counts, and a save without one gives
    // level 1.
    for (const auto& c : records.skills.characters)
        if (c && c->charType == Skills::SkillData::CharType::Player) return c->level;
    return 1;
}

int SaveBackups::CoinsOf(const SaveRecords& records) {
    return records.money.gold;
}

std::string SaveBackups::FormatTime(std::time_t time) {
    std::tm local{};
    localtime_r(&time, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
    return text;
}

}  // namespace Mossgrove::Data::Save
