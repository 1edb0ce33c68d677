#pragma once
#include <optional>
#include <string>

namespace Mossgrove::Data::Save {

// The running game's hold on its data folder: a lock file holding its process id and program
// name, so the save tool does not put a backup in place that the game's next save would write
// over. A lock whose process is gone (the game was killed or crashed) or is another program by
// now is stale: it holds nothing and is taken over.
class DataFolderLock {
public:
    static constexpr const char* FILE_NAME = "mossgrove.lock";

    DataFolderLock() = default;
    ~DataFolderLock() { Release(); }
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    // Takes the folder; false, with why, when a running program holds it already or the file
    // cannot be written.
    bool Acquire(const std::string& folder, std::string* why);
    // Removes the lock file, if it is still this process's.
    void Release();
    bool held() const { return !path_.empty(); }

    // The process id of the running program that holds the folder; none without a lock file or
    // with a stale or unreadable one.
    static std::optional<long> Holder(const std::string& folder);
    static std::string PathIn(const std::string& folder);

private:
    std::string path_;
};

}  // namespace Mossgrove::Data::Save
