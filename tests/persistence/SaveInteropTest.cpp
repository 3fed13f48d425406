// The codec against a real BinaryFormatter (Mono): (a) Mono's streams read back intact, (b) our
// streams are read by Mono intact, (c) for the same record and library name the bytes are equal.

#include "InteropText.h"
#include "MonoPeer.h"
#include "SampleRecords.h"
#include "persistence/SaveDecoder.h"
#include "persistence/SaveEncoder.h"
#include "platform/Random.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace gm
{
namespace
{
namespace fs = std::filesystem;

std::vector<uint8_t> ReadBytes(const fs::path& path)
{
    const std::string text = test::ReadWhole(path);
    return std::vector<uint8_t>(text.begin(), text.end());
}
void WriteBytes(const fs::path& path, const std::vector<uint8_t>& bytes)
{
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}
std::string ReadText(const fs::path& path)
{
    return test::ReadWhole(path);
}

std::vector<uint8_t> EncodeForInterop(const SaveData& data,
                                      std::string_view library = save_format::kDefaultLibraryName)
{
    std::vector<uint8_t> bytes;
    std::string error;
    EXPECT_TRUE(EncodeSaveData(data, bytes, error, library)) << error;
    return bytes;
}

class SaveInterop : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        const fs::path build = fs::path(GRAVEMAW_BINARY_DIR) / "tests" / "persistence" / "mono";
        _peer = new test::MonoPeer(
            fs::path(GRAVEMAW_TEST_DATA) / ".." / "persistence" / "mono" / "SaveInterop.cs", build);
        if (_peer->Usable() && !_peer->Run({"name"}, _library))
            _peer->error = "SaveInterop.exe name failed: " + _library;
        while (!_library.empty() && (_library.back() == '\n' || _library.back() == '\r'))
            _library.pop_back();
    }
    static void TearDownTestSuite()
    {
        delete _peer;
        _peer = nullptr;
    }
    void SetUp() override
    {
        if (!_peer->Usable())
            GTEST_SKIP() << _peer->error;
        _dir = fs::temp_directory_path() / ("gm-interop-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(_dir);
    }
    void TearDown() override
    {
        std::error_code ec;
        fs::remove_all(_dir, ec);
    }

    // Has Mono serialise each record; returns the streams in order.
    std::vector<std::vector<uint8_t>> MonoWrites(const std::vector<SaveData>& records)
    {
        std::vector<std::string> args = {"write"};
        for (size_t i = 0; i < records.size(); ++i)
        {
            const auto text = _dir / ("in" + std::to_string(i) + ".txt");
            std::ofstream(text) << test::ToInteropText(records[i]);
            args.push_back(text.string());
            args.push_back((_dir / ("mono" + std::to_string(i) + ".bin")).string());
        }
        std::string output;
        EXPECT_TRUE(_peer->Run(args, output)) << output;
        std::vector<std::vector<uint8_t>> streams;
        for (size_t i = 0; i < records.size(); ++i)
            streams.push_back(ReadBytes(_dir / ("mono" + std::to_string(i) + ".bin")));
        return streams;
    }

    // Has Mono deserialise each stream; returns what it read, in the interop text form.
    std::vector<std::string> MonoReads(const std::vector<std::vector<uint8_t>>& streams)
    {
        std::vector<std::string> args = {"read"};
        for (size_t i = 0; i < streams.size(); ++i)
        {
            const auto bin = _dir / ("ours" + std::to_string(i) + ".bin");
            WriteBytes(bin, streams[i]);
            args.push_back(bin.string());
            args.push_back((_dir / ("read" + std::to_string(i) + ".txt")).string());
        }
        std::string output;
        EXPECT_TRUE(_peer->Run(args, output)) << output;
        std::vector<std::string> texts;
        for (size_t i = 0; i < streams.size(); ++i)
            texts.push_back(ReadText(_dir / ("read" + std::to_string(i) + ".txt")));
        return texts;
    }

    static test::MonoPeer* _peer;
    static std::string _library;
    fs::path _dir;
};

test::MonoPeer* SaveInterop::_peer = nullptr;
std::string SaveInterop::_library;

TEST_F(SaveInterop, SampleRecordsCrossBothWaysAndMatchByteForByte)
{
    const auto cases = test::SampleRecords();
    std::vector<SaveData> records;
    for (const auto& c : cases)
        records.push_back(c.data);
    const auto monoStreams = MonoWrites(records);

    std::vector<std::vector<uint8_t>> ours;
    for (const auto& record : records)
        ours.push_back(EncodeForInterop(record));
    const auto monoRead = MonoReads(ours);

    for (size_t i = 0; i < cases.size(); ++i)
    {
        SCOPED_TRACE(cases[i].name);
        const std::string expected = test::ToInteropText(records[i]);
        // (a) every member, every table and its order, null versus empty, bits of floats and dates.
        SaveData decoded;
        std::string error;
        ASSERT_TRUE(DecodeSaveData(monoStreams[i], decoded, error)) << error;
        EXPECT_EQ(test::ToInteropText(decoded), expected);
        // (b) the game's own library name, mapped by the peer's binder.
        EXPECT_EQ(monoRead[i], expected);
        // (c)
        EXPECT_EQ(EncodeForInterop(records[i], _library), monoStreams[i]);
    }
}

// Which tables are null, empty or filled changes the record kinds and the object ids a
// BinaryFormatter writes; walk every combination, with and without a shared designation.
TEST_F(SaveInterop, EveryCombinationOfTableStatesMatchesByteForByte)
{
    std::vector<SaveData> records;
    for (int combo = 0; combo < 243 * 2; ++combo)
    {
        SaveData d;
        int states = combo / 2;
        const bool named = combo % 2 == 1;
        if (named)
            d.CurrentPlayerName = "SecRob-03";
        auto fill = [&](auto& table, const char* prefix, auto value)
        {
            const int state = states % 3;
            states /= 3;
            if (state == 0)
                table.reset();
            else if (state == 2)
            {
                table->Add(std::string(prefix) + "a", value);
                // The designation doubles as a key, shared with CurrentPlayerName when named.
                table->Add("SecRob-03", value);
            }
        };
        fill(d.EnemiesKilled, "ek_", 1);
        fill(d.Inventory, "inv_", 2);
        fill(d.Bests, "b_", 3.0f);
        fill(d.BestMileages, "bm_", 4.0f);
        fill(d.KilledBy, "kb_", 5);
        records.push_back(d);
    }
    const auto monoStreams = MonoWrites(records);
    for (size_t i = 0; i < records.size(); ++i)
    {
        SCOPED_TRACE(test::ToInteropText(records[i]));
        ASSERT_EQ(EncodeForInterop(records[i], _library), monoStreams[i]);
        SaveData decoded;
        std::string error;
        ASSERT_TRUE(DecodeSaveData(monoStreams[i], decoded, error)) << error;
        EXPECT_EQ(test::ToInteropText(decoded), test::ToInteropText(records[i]));
    }
}

// Keys drawn from a small pool repeat within and across tables, and sometimes follow one another:
// the cases where BinaryFormatter's object ids are least obvious.
TEST_F(SaveInterop, RandomRecordsWithRepeatedKeysMatchByteForByte)
{
    const char* pool[] = {"green_zombie", "blue_zombie", "rocket", "SecRob-01", "none", "kills_rocket"};
    Random random(20240305);
    std::vector<SaveData> records;
    for (int n = 0; n < 200; ++n)
    {
        SaveData d;
        if (random.Range(0, 3) > 0)
            d.CurrentPlayerName = pool[random.Range(0, 6)];
        auto fill = [&](auto& table, auto value)
        {
            const int state = random.Range(0, 5);
            if (state == 0)
                table.reset();
            for (int i = 0; table && i < state * 2; ++i)
                table->Add(pool[random.Range(0, 6)], value);
        };
        fill(d.EnemiesKilled, 1);
        fill(d.Inventory, 2);
        fill(d.Bests, 3.5f);
        fill(d.BestMileages, 4.5f);
        fill(d.KilledBy, 5);
        records.push_back(d);
    }
    const auto monoStreams = MonoWrites(records);
    for (size_t i = 0; i < records.size(); ++i)
    {
        SCOPED_TRACE(test::ToInteropText(records[i]));
        ASSERT_EQ(EncodeForInterop(records[i], _library), monoStreams[i]);
    }
}
} // namespace
} // namespace gm
