#pragma once

#include <filesystem>
#include <string>

namespace gm
{
// One game per data folder: a second game on the same folder would write the same save.dat,
// and whichever wrote last would win (a finished run lost). The lock is the kernel's lock on
// the file "gravemaw.lock" in the folder, held through an open descriptor, so it goes with
// the process however that ends: a killed game never leaves the folder locked. Commands that
// only read the folder (save show) take no lock.
class DataFolderLock
{
public:
    static constexpr const char* kFileName = "gravemaw.lock";

    enum class Result
    {
        Held,      // this process holds the folder now
        InUse,     // another process holds it
        Unlockable // the lock file cannot be made (a read-only or missing folder): no saves either
    };

    DataFolderLock() = default;
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    // Takes the lock without waiting. `why` says what stood in the way, in a few words.
    Result Acquire(const std::filesystem::path& dataDir, std::string& why);
    // Whether another process holds the folder now (takes nothing).
    static bool InUse(const std::filesystem::path& dataDir);
    void Release();

private:
    int _fd = -1;
};
} // namespace gm
