#include "persistence/SaveStore.h"

#include "InteropText.h"
#include "SampleRecords.h"
#include "persistence/SaveDecoder.h"
#include "persistence/SaveEncoder.h"
#include "persistence/SaveKeeper.h"
#include "platform/Clock.h"
#include "platform/Random.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

#include <chrono>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace gm
{
namespace
{
namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

// 2024-03-05 10:15:00 UTC.
const FixedClock kClock(std::chrono::sys_days(std::chrono::year(2024) / 3 / 5) + std::chrono::hours(10) +
                        std::chrono::minutes(15));

Bytes EncodeForStore(const SaveData& data)
{
    Bytes bytes;
    std::string error;
    EXPECT_TRUE(EncodeSaveData(data, bytes, error)) << error;
    return bytes;
}

std::optional<SaveData> Decode(const fs::path& path)
{
    SaveData data;
    std::string error;
    if (!DecodeSaveData(test::ReadFile(path), data, error))
        return std::nullopt;
    return data;
}

std::vector<fs::path> KeptAside(const fs::path& dir)
{
    std::vector<fs::path> kept;
    for (const auto& entry : fs::directory_iterator(dir))
        if (entry.path().filename().string().find(".damaged-") != std::string::npos)
            kept.push_back(entry.path());
    std::sort(kept.begin(), kept.end());
    return kept;
}

TEST(SaveStore, EachSaveKeepsThePreviousOneAsTheBackup)
{
    test::TempDir dir;
    SaveStore store(dir.Path(), kClock);
    SaveData first = test::FullRecord();
    SaveData second = first;
    second.Coins = 1;
    ASSERT_TRUE(store.Save(first));
    ASSERT_TRUE(store.Flush());
    EXPECT_FALSE(fs::exists(dir / "save.dat.bak"));
    ASSERT_TRUE(store.Save(second));
    ASSERT_TRUE(store.Flush());
    EXPECT_EQ(Decode(dir / "save.dat"), second);
    EXPECT_EQ(Decode(dir / "save.dat.bak"), first);
    EXPECT_FALSE(fs::exists(dir / "save.dat.tmp"));
}

// What Load makes of each state the two files can be in.
TEST(SaveStore, LoadFallsBackFromADamagedSaveAndKeepsItAside)
{
    SaveData main = test::FullRecord();
    SaveData backup = test::FullRecord();
    backup.Coins = 7;
    backup.EnemiesKilled.reset(); // a stored table may be missing: Load creates it
    const Bytes damaged = [&]
    {
        Bytes b = EncodeForStore(main);
        b.resize(b.size() / 2);
        return b;
    }();
    const Bytes alsoDamaged = {0, 1, 2, 3};

    enum class F
    {
        Missing,
        Good,
        Damaged
    };
    const struct
    {
        const char* name;
        F main, backup;
        SaveStore::Source source;
        const SaveData* expected; // null: the defaults
        size_t keptAside;
        std::vector<std::string> logMentions; // in the one warning or error line; none when empty
    } cases[] = {
        {"first start", F::Missing, F::Missing, SaveStore::Source::Defaults, nullptr, 0, {}},
        {"a good save", F::Good, F::Damaged, SaveStore::Source::File, &main, 0, {}},
        {"damaged, good backup",
         F::Damaged,
         F::Good,
         SaveStore::Source::Backup,
         &backup,
         1,
         {"save.dat is damaged", "save.dat.damaged-20240305-101500", "loaded the backup", "save.dat.bak"}},
        {"damaged, no backup",
         F::Damaged,
         F::Missing,
         SaveStore::Source::Recovery,
         nullptr,
         1,
         {"save.dat is damaged", "save.dat.damaged-20240305-101500", "no backup", "new record"}},
        {"both damaged",
         F::Damaged,
         F::Damaged,
         SaveStore::Source::Recovery,
         nullptr,
         2,
         {"save.dat is damaged", "save.dat.damaged-", "save.dat.bak.damaged-", "new record"}},
        {"missing, good backup",
         F::Missing,
         F::Good,
         SaveStore::Source::Backup,
         &backup,
         0,
         {"save.dat is missing", "loaded the backup"}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        test::TempDir dir;
        if (c.main != F::Missing)
            test::WriteFile(dir / "save.dat", c.main == F::Good ? EncodeForStore(main) : damaged);
        if (c.backup != F::Missing)
            test::WriteFile(dir / "save.dat.bak", c.backup == F::Good ? EncodeForStore(backup) : alsoDamaged);

        test::LogCapture log;
        SaveStore store(dir.Path(), kClock);
        SaveStore::Source source{};
        SaveData loaded = store.Load(&source);
        EXPECT_EQ(source, c.source);
        SaveData expected = c.expected ? *c.expected : SaveData{};
        expected.CreateMissingTables();
        EXPECT_EQ(test::ToInteropText(loaded), test::ToInteropText(expected));

        // The damaged bytes are kept as they were, under a new name.
        const auto kept = KeptAside(dir.Path());
        ASSERT_EQ(kept.size(), c.keptAside);
        for (const auto& path : kept)
        {
            const Bytes content = test::ReadFile(path);
            EXPECT_TRUE(content == damaged || content == alsoDamaged) << path;
        }
        auto lines = log.Lines("error");
        for (const auto& warn : log.Lines("warning"))
            lines.push_back(warn);
        if (c.logMentions.empty())
        {
            EXPECT_TRUE(lines.empty()) << lines.front();
        }
        else
        {
            ASSERT_EQ(lines.size(), 1u);
            for (const auto& mention : c.logMentions)
                EXPECT_NE(lines[0].find(mention), std::string::npos) << lines[0] << "\nlacks " << mention;
        }

        // The next save writes save.dat and leaves a good backup in place.
        ASSERT_TRUE(store.Save(loaded));
        ASSERT_TRUE(store.Flush());
        EXPECT_EQ(Decode(dir / "save.dat"), loaded);
        if (c.backup == F::Good && c.main != F::Good)
        {
            EXPECT_EQ(Decode(dir / "save.dat.bak"), backup);
        }
        EXPECT_EQ(KeptAside(dir.Path()).size(), c.keptAside);
    }
}

TEST(SaveStore, ADamagedFileKeptAsideIsNeverOverwritten)
{
    test::TempDir dir;
    const Bytes first = {1, 2, 3};
    const Bytes second = {4, 5, 6};
    test::LogCapture log;
    for (const Bytes& damaged : {first, second})
    {
        test::WriteFile(dir / "save.dat", damaged);
        SaveStore(dir.Path(), kClock).Load();
    }
    const auto kept = KeptAside(dir.Path());
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_EQ(kept[0].filename(), "save.dat.damaged-20240305-101500");
    EXPECT_EQ(test::ReadFile(kept[0]), first);
    EXPECT_EQ(kept[1].filename(), "save.dat.damaged-20240305-101500-2");
    EXPECT_EQ(test::ReadFile(kept[1]), second);
}

// A process saving in a loop, as the coin gun does, and flushing now and then, is killed at
// moments spread over its run: save.dat must always decode, hold at least the last record whose
// flush returned before the kill, and nothing newer than the last record handed over.
TEST(SaveStore, KillingAProcessMidSaveNeverLosesTheLastCompletedSave)
{
    constexpr int kSaves = 1500;
    constexpr int kFlushEvery = 10;
    constexpr int kTrials = 30;
    struct Report
    {
        int32_t submitted = 0; // the coins of the last record handed over
        int32_t flushed = 0;   // the coins of the last record a flush saw written
    };
    Random random(31337);
    for (int trial = 0; trial < kTrials; ++trial)
    {
        SCOPED_TRACE("trial " + std::to_string(trial));
        test::TempDir dir;
        int reports[2];
        ASSERT_EQ(::pipe(reports), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0)
        {
            ::close(reports[0]);
            spdlog::set_level(spdlog::level::off);
            FixedClock clock;
            Random names(1);
            SaveKeeper keeper(dir.Path(), clock, names);
            keeper.Load();
            keeper.PutSaveDataBytes(EncodeForStore(test::FullRecord()));
            Report report;
            for (int32_t i = 1; i <= kSaves; ++i)
            {
                // ModifyCoins saves; the coins number the records.
                keeper.ModifyCoins(i - keeper.GetCoins());
                report.submitted = i;
                if (i % kFlushEvery == 0)
                {
                    if (!keeper.Flush())
                        ::_exit(3);
                    report.flushed = i;
                }
                if (::write(reports[1], &report, sizeof report) != sizeof report)
                    ::_exit(2);
            }
            for (;;) // the kill comes
                ::pause();
        }
        ::close(reports[1]);
        // Wait for a number of saves that grows with the trial, then a little more at random.
        const int killAfter = trial * kSaves / kTrials;
        Report last;
        while (last.submitted < killAfter && ::read(reports[0], &last, sizeof last) == sizeof last)
        {
        }
        std::this_thread::sleep_for(std::chrono::microseconds(random.Range(0, 3000)));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended by itself with status " << WEXITSTATUS(status);
        for (Report report; ::read(reports[0], &report, sizeof report) == sizeof report;)
            last = report;
        ::close(reports[0]);

        if (!fs::exists(dir / "save.dat"))
        {
            // Killed before the first write finished: fine while no flush had seen one.
            EXPECT_EQ(last.flushed, 0);
            continue;
        }
        const auto onDisk = Decode(dir / "save.dat");
        ASSERT_TRUE(onDisk) << "save.dat does not decode after the kill";
        EXPECT_GE(onDisk->Coins, last.flushed);
        // The record handed over after the last report may have been written just before the kill.
        EXPECT_LE(onDisk->Coins, last.submitted + 1);
        if (fs::exists(dir / "save.dat.bak"))
        {
            const auto backup = Decode(dir / "save.dat.bak");
            ASSERT_TRUE(backup) << "the backup does not decode";
            EXPECT_LE(backup->Coins, onDisk->Coins) << "the backup is newer than the save";
        }
        SaveStore::Source source{};
        SaveStore(dir.Path(), kClock).Load(&source);
        EXPECT_EQ(source, SaveStore::Source::File);
    }
}
} // namespace
} // namespace gm
