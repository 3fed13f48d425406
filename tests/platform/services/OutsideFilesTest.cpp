// Small files of the desktop sandboxes that anyone can edit or damage: a cloud slot's metadata
// and the purchases paid but not confirmed. Each case below was a fault once: a modified time
// past what the clock holds overflowed it, a huge unsigned one came back negative, and a
// pending file of any size was read whole.
#include "platform/services/PendingPurchases.h"
#include "platform/services/SlotMetadataFile.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

#include <fstream>
#include <gtest/gtest.h>

namespace gm
{
namespace
{
using namespace std::chrono;

TEST(SlotMetadataFile, ReadsWhatItWritesAndSkipsWhatTheClockCannotHold)
{
    const auto modified = system_clock::time_point(milliseconds(1'766'534'400'000));
    SavedGameMetadata meta;
    slot_metadata::Parse(slot_metadata::ToJson({minutes(90), "Saved game at 23 Dec 2026"}, modified), meta);
    EXPECT_EQ(meta.Description, "Saved game at 23 Dec 2026");
    EXPECT_EQ(meta.TotalTimePlayed, minutes(90));
    EXPECT_EQ(meta.LastModifiedTimestamp, modified);

    const auto fileTime = system_clock::time_point(hours(5));
    const struct
    {
        const char* text;
        system_clock::time_point modified;
        milliseconds played;
    } cases[] = {
        {R"({"modifiedMilli": 9223372036854775807, "playedTimeMilli": 7})", fileTime, milliseconds(7)},
        {R"({"modifiedMilli": -9223372036854775807})", fileTime, milliseconds(0)},
        {R"({"modifiedMilli": 18446744073709551615, "playedTimeMilli": 18446744073709551615})", fileTime,
         milliseconds(0)},
        {R"({"modifiedMilli": -1000})", system_clock::time_point(seconds(-1)), milliseconds(0)},
        {R"({"modifiedMilli": 1.5, "playedTimeMilli": "long"})", fileTime, milliseconds(0)},
        {R"([1, 2])", fileTime, milliseconds(0)},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.text);
        SavedGameMetadata slot;
        slot.LastModifiedTimestamp = fileTime;
        slot_metadata::Parse(c.text, slot);
        EXPECT_EQ(slot.LastModifiedTimestamp, c.modified);
        EXPECT_EQ(slot.TotalTimePlayed, c.played);
    }
}

TEST(PendingPurchases, AFileThatIsNotAListOrTooBigIsKeptAsideAndReadAsEmpty)
{
    const std::string good = PendingPurchases::ToText({{"coins_1000", "t-1"}});
    const struct
    {
        const char* name;
        std::string text;
    } cases[] = {
        {"not JSON", "{\"pending\": ["},
        {"an entry without its transaction", R"({"pending": [{"productId": "coins_1000"}]})"},
        {"a list past the size bound", good + std::string(PendingPurchases::kMaxFileBytes, ' ')},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        test::TempDir dir;
        test::LogCapture log;
        const auto file = dir / "purchases.pending.json";
        std::ofstream(file, std::ios::binary) << c.text;
        PendingPurchases pending(file);
        pending.Load();
        EXPECT_TRUE(pending.Entries().empty());
        EXPECT_FALSE(std::filesystem::exists(file));
        EXPECT_EQ(std::filesystem::file_size(dir / "purchases.pending.json.damaged"), c.text.size());
        ASSERT_EQ(log.Lines("error").size(), 1u);
    }

    // A list just inside the bound is read.
    test::TempDir dir;
    const auto file = dir / "purchases.pending.json";
    std::ofstream(file, std::ios::binary)
        << good << std::string(PendingPurchases::kMaxFileBytes - good.size(), ' ');
    PendingPurchases pending(file);
    pending.Load();
    ASSERT_EQ(pending.Entries().size(), 1u);
    EXPECT_EQ(pending.Entries()[0].transactionId, "t-1");
}
} // namespace
} // namespace gm
