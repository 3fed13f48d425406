/*
 * Drives the save codec both ways: legal streams must read back whole, broken ones must be refused
 * with a telling error, and the writer must keep to the bounds the reader enforces. Streams come
 * from Encode, from test::EncodeAlt, which lays the same record out in other ways, or from bytes
 * put together by hand. Replace damages one spot of a good stream, and FailsCleanly then checks
 * the error text and the untouched record. The last test keeps a single SaveRecordEncoder through
 * hundreds of changes and holds it to the output of EncodeSaveData, byte for byte.
 */
#include "AltSaveStream.h"
#include "InteropText.h"
#include "SampleRecords.h"
#include "persistence/ByteWriter.h"
#include "persistence/SaveDecoder.h"
#include "persistence/SaveEncoder.h"
#include "platform/Random.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>

namespace gm
{
namespace
{
using Bytes = std::vector<uint8_t>;

// Uses EXPECT because ASSERT cannot be used in a function that returns a value. A refused record
// is therefore reported here, and the caller still goes on with whatever bytes came back.
Bytes Encode(const SaveData& data)
{
    Bytes bytes;
    std::string error;
    EXPECT_TRUE(EncodeSaveData(data, bytes, error)) << error;
    return bytes;
}

// Takes ints so that values such as 0xFF can be listed without casts; each is cut to its low eight
// bits.
Bytes B(std::initializer_list<int> values)
{
    Bytes out;
    for (int v : values)
        out.push_back(static_cast<uint8_t>(v));
    return out;
}
// A literal passed here ends at its first zero byte, so patterns that contain zeros must use the
// list form above.
Bytes B(std::string_view text)
{
    return Bytes(text.begin(), text.end());
}

// Replaces the one occurrence of `from`; the case is void if there is not exactly one.
Bytes Replace(Bytes bytes, const Bytes& from, const Bytes& to)
{
    auto at = std::search(bytes.begin(), bytes.end(), from.begin(), from.end());
    EXPECT_NE(at, bytes.end()) << "pattern not found";
    // Leaves before the uniqueness check, because at + 1 would step past the end of the vector.
    // The empty result then fails the caller's case as well.
    if (at == bytes.end())
        return {};
    // Searching from at + 1, not from behind the match, also finds a second match that overlaps
    // the first.
    EXPECT_EQ(std::search(at + 1, bytes.end(), from.begin(), from.end()), bytes.end())
        << "pattern not unique";
    // The two patterns may differ in length: erase returns the position behind the removed bytes,
    // and the new ones go in there.
    at = bytes.erase(at, at + static_cast<std::ptrdiff_t>(from.size()));
    bytes.insert(at, to.begin(), to.end());
    return bytes;
}

// Decodes into a record that already holds data: a failure must leave it as it was.
::testing::AssertionResult FailsCleanly(const Bytes& bytes, std::string_view expected)
{
    const SaveData before = test::FullRecord();
    SaveData data = before;
    std::string error;
    if (DecodeSaveData(bytes, data, error))
        return ::testing::AssertionFailure() << "decoded";
    if (test::ToInteropText(data) != test::ToInteropText(before))
        return ::testing::AssertionFailure() << "the record changed on failure";
    if (error.find(expected) == std::string::npos)
        return ::testing::AssertionFailure() << "error \"" << error << "\" lacks \"" << expected << "\"";
    return ::testing::AssertionSuccess();
}

TEST(SaveCodec, EverySampleRecordRoundTripsExactly)
{
    for (const auto& c : test::SampleRecords())
    {
        SCOPED_TRACE(c.name);
        SaveData decoded;
        // A value set beforehand shows whether decoding really writes the member: if Coins were
        // skipped, 99 would remain and the texts would differ.
        decoded.Coins = 99;
        std::string error;
        ASSERT_TRUE(DecodeSaveData(Encode(c.data), decoded, error)) << error;
        EXPECT_EQ(test::ToInteropText(decoded), test::ToInteropText(c.data));
    }
}

// Other writers may lay the same record out differently; all of these are legal and must read.
TEST(SaveCodec, ReadsEveryLegalLayoutOfTheSameRecord)
{
    // Null members give the null-run layouts something to join; KilledBy stays, so a table is
    // still read after the gaps.
    SaveData gaps = test::FullRecord();
    gaps.CurrentPlayerName.reset();
    gaps.EnemiesKilled.reset();
    gaps.Inventory.reset();
    gaps.Bests.reset();
    gaps.BestMileages.reset();
    gaps.Inventory.reset();
    // An empty table is not a null one, and the reader must keep the two apart in each layout.
    SaveData emptyOnes = test::FullRecord();
    emptyOnes.Inventory = IntTable{};
    emptyOnes.KilledBy = IntTable{};

    const struct
    {
        const char* name;
        test::AltLayout layout;
    } layouts[] = {
        {"plain", {}},
        {"untyped records", {.untyped = true}},
        {"objects before the root", {.objectsBeforeRoot = true}},
        {"objects inline", {.inlineObjects = true}},
        {"strings up front, used by reference", {.stringsUpFront = true}},
        {"entries by reference", {.pairsByReference = true}},
        {"runs of nulls", {.nullRuns = true}},
        {"untyped runs of nulls, 32-bit counts", {.untyped = true, .nullRuns = true, .wideNullRuns = true}},
        {"no class-with-id records", {.shapesById = false}},
        {"everything at once",
         {.untyped = true,
          .objectsBeforeRoot = true,
          .stringsUpFront = true,
          .nullRuns = true,
          .shapesById = false}},
        {"inline, untyped, entries by reference",
         {.untyped = true, .inlineObjects = true, .pairsByReference = true}},
    };
    // Eleven layouts times two records make 22 decodes, each into a new record so that nothing
    // carries over from the one before.
    for (const auto& [name, layout] : layouts)
        for (const SaveData* record : {&gaps, &emptyOnes})
        {
            SCOPED_TRACE(name);
            SaveData decoded;
            std::string error;
            ASSERT_TRUE(DecodeSaveData(test::EncodeAlt(*record, layout), decoded, error)) << error;
            EXPECT_EQ(test::ToInteropText(decoded), test::ToInteropText(*record));
        }
}

// Builds a stream of objects held one inside the other, to any depth, without recursion: each turn
// of the loop opens an object and leaves its single member to be filled by what is written next.
Bytes Nested(int depth)
{
    Bytes out;
    ByteWriter w(out);
    // The stream header: one byte and four 32-bit integers, 17 bytes in all, which is also what
    // the "no header" case below cuts off. The first integer names object 1 as the root, the id
    // the loop gives to the outermost object.
    w.U8(0), w.I32(1), w.I32(-1), w.I32(1), w.I32(0);
    for (int i = 0; i < depth; ++i)
    {
        w.U8(2); // a system class with one untyped member, holding the next one
        w.I32(i + 1);
        w.String("Deep");
        w.I32(1);
        w.String("inner");
    }
    // A null fills the innermost member, and the next byte ends the stream. Apart from its depth
    // the nesting is thus complete, and the depth limit is what gets reported.
    w.U8(10);
    w.U8(11);
    w.Finish();
    return out;
}

TEST(SaveCodec, RefusesMalformedStreamsWithAClearErrorAndLeavesTheRecord)
{
    // Each record below is shaped so that the bytes to be damaged occur exactly once in its
    // stream, as Replace demands. Attempts, for example, is 0x11223344, stored low byte first as
    // 44 33 22 11, which is easy to find and unlikely to appear elsewhere.
    SaveData named;
    named.CurrentPlayerName = "SecRob-01";
    SaveData tagged;
    tagged.Attempts = 0x11223344;
    SaveData pairs;
    // The keys differ in their last letter alone, so changing "ac" to "ab" makes a duplicate
    // without touching the length in front of it.
    pairs.Inventory = IntTable{{"ab", 1}, {"ac", 2}};
    SaveData longName;
    // EncodeAlt has to write this one, since EncodeSaveData has a bound of 4096 bytes of its own.
    longName.CurrentPlayerName = std::string(5000, 'a');
    SaveData bare;
    bare.EnemiesKilled.reset();
    bare.Inventory.reset();
    const Bytes plain = Encode(SaveData{});
    const Bytes untypedPairs = test::EncodeAlt(pairs, {.untyped = true});
    // A good stream padded with zeros to one byte over the bound. The expected error is about
    // size, not about trailing bytes, so the size has to be checked first.
    Bytes huge = Encode(SaveData{});
    huge.resize(save_format::kMaxStreamBytes + 1);

    // Each row names a fault and a part of the error it must give, so a stream refused for some
    // other reason fails the test. Renamed members keep their length, as with "Coins" and "Bests",
    // so the length byte stays right and only the name is wrong. Literals are split after "\x05"
    // and "\x02" because a hex escape would otherwise swallow the letters a to f that follow it.
    const struct
    {
        const char* name;
        Bytes bytes;
        const char* error;
    } cases[] = {
        {"nothing", {}, "ends early"},
        {"no header", Bytes(plain.begin() + 17, plain.end()), "serialisation header"},
        {"another format version",
         Replace(plain, B({1, 0, 0, 0, 0, 0, 0, 0, 12}), B({2, 0, 0, 0, 0, 0, 0, 0, 12})), "version 2.0"},
        {"cut short", Bytes(plain.begin(), plain.end() - 1), "ends early"},
        {"bytes after the end",
         [&]
         {
             Bytes b = plain;
             b.push_back(0);
             return b;
         }(),
         "bytes follow"},
        {"larger than the bound", huge, "larger than"},
        {"a renamed member",
         Replace(plain,
                 B("\x05"
                   "Coins"),
                 B("\x05"
                   "Coinz")),
         "unexpected member \"Coinz\""},
        {"a member twice",
         Replace(plain,
                 B("\x05"
                   "Coins"),
                 B("\x05"
                   "Bests")),
         "member \"Bests\" twice"},
        {"an integer given as a float",
         Replace(test::EncodeAlt(tagged, {.untyped = true}), B({8, 8, 0x44, 0x33, 0x22, 0x11}),
                 B({8, 11, 0x44, 0x33, 0x22, 0x11})),
         "Attempts: is not a 32-bit integer"},
        {"a repeated key",
         Replace(Encode(pairs),
                 B("\x02"
                   "ac"),
                 B("\x02"
                   "ab")),
         "repeats the key \"ab\""},
        {"a negative hash size",
         Replace(untypedPairs, B({8, 8, 97, 0, 0, 0}), B({8, 8, 0xFF, 0xFF, 0xFF, 0xFF})),
         "HashSize: is negative"},
        {"entries without buckets", Replace(untypedPairs, B({8, 8, 97, 0, 0, 0}), B({8, 8, 0, 0, 0, 0})),
         "HashSize of 0"},
        {"a reference to nothing", Replace(plain, B({9, 3, 0, 0, 0}), B({9, 99, 0, 0, 0})), "object 99"},
        {"a string where a table goes", Replace(Encode(named), B({9, 4, 0, 0, 0}), B({9, 3, 0, 0, 0})),
         "EnemiesKilled: is not an object"},
        {"a root that is not a record", Replace(plain, B({0, 1, 0, 0, 0}), B({0, 99, 0, 0, 0})),
         "no record at its root"},
        {"two objects with one id", Replace(plain, B({4, 3, 0, 0, 0, 0xE1, 1}), B({4, 1, 0, 0, 0, 0xE1, 1})),
         "two objects have the id 1"},
        {"an overlong string", test::EncodeAlt(longName, {}), "longer than the 4096 allowed"},
        {"a string that is not UTF-8", Replace(Encode(named), B("SecRob-01"), B("Sec\xFFob-01")),
         "not valid UTF-8"},
        {"a huge array",
         Replace(Encode(test::FullRecord()), B({1, 0, 0, 0, 4, 0, 0, 0, 3, 0xE3, 1}),
                 B({1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0x7F, 3, 0xE3, 1})),
         "out of bounds"},
        {"a run of nulls past the members",
         Replace(test::EncodeAlt(bare, {.nullRuns = true}), B({13, 2}), B({13, 200})), "does not fit"},
        {"deep nesting", Nested(40), "nested more than 8 deep"},
        {"a shape that was never read",
         B({0, 1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 1, 0, 0, 0, 0, 0, 0, 0, 1, 1, 0, 0, 0, 55, 0, 0, 0, 11}),
         "has not been read"},
        {"a remote call record", B({0, 1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 1, 0, 0, 0, 0, 0, 0, 0, 21}),
         "not an object"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(FailsCleanly(c.bytes, c.error));
    }
}

// Whatever a damaged or hostile stream holds, decoding ends with a record or an error: never a
// crash, a hang or a half-changed record. (Under the sanitizers this also checks every read.)
TEST(SaveCodec, EveryTruncationAndSingleByteChangeFailsCleanlyOrDecodes)
{
    const Bytes good = Encode(test::FullRecord());
    const SaveData before = test::SampleRecords()[2].data;
    // Stops one short of the full length: every proper prefix has to fail, while the whole stream
    // would decode.
    for (size_t length = 0; length < good.size(); ++length)
    {
        SaveData data = before;
        std::string error;
        ASSERT_FALSE(DecodeSaveData(std::span(good.data(), length), data, error)) << length;
        ASSERT_EQ(data, before);
    }
    // The three masks flip the lowest bit, the highest bit and all bits: a byte of 0x05 becomes
    // 0x04, 0x85 and 0xFA.
    for (size_t at = 0; at < good.size(); ++at)
        for (uint8_t flip : {0x01, 0x80, 0xFF})
        {
            Bytes bad = good;
            bad[at] ^= flip;
            SaveData data = before;
            std::string error;
            // Success is allowed here, since a changed byte inside a number can still give a legal
            // stream with another value. Only a refusal has something to prove: an error text and
            // an unchanged record.
            if (!DecodeSaveData(bad, data, error))
            {
                ASSERT_FALSE(error.empty());
                ASSERT_EQ(data, before) << at;
            }
        }
}

TEST(SaveCodec, WriterRefusesWhatTheReaderWouldNot)
{
    SaveData tooMany;
    // The <= is deliberate: it adds kMaxTableEntries + 1 entries, 4097, the smallest table that
    // must be refused.
    for (size_t i = 0; i <= save_format::kMaxTableEntries; ++i)
        tooMany.KilledBy->Add("k" + std::to_string(i), 1);
    SaveData longKey;
    longKey.Bests->Add(std::string(save_format::kMaxStringBytes + 1, 'k'), 1.0f);
    SaveData badText;
    // The byte 0xC0 can never occur in valid UTF-8, so this name must be refused.
    badText.CurrentPlayerName = "Rob\xC0\x80";
    SaveData repeated;
    repeated.Inventory->Assign({{"a", 1}, {"a", 2}});
    const struct
    {
        const char* name;
        SaveData data;
        const char* error;
    } cases[] = {
        {"a table past the bound", tooMany, "KilledBy has more than 4096 entries"},
        {"a key past the bound", longKey, "longer than 4096 bytes"},
        {"a name that is not UTF-8", badText, "CurrentPlayerName is not valid UTF-8"},
        {"a key twice", repeated, "Inventory holds the key \"a\" twice"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Starts out filled, so that finding it empty afterwards proves that a refusal clears the
        // output.
        Bytes bytes = {1, 2, 3};
        std::string error;
        EXPECT_FALSE(EncodeSaveData(c.data, bytes, error));
        EXPECT_TRUE(bytes.empty());
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }

    // Right at the bounds, both sides agree.
    SaveData atBound;
    // Exactly 4096 entries and a name of exactly 4096 bytes: an off-by-one in the bounds of either
    // side would show up here.
    for (size_t i = 0; i < save_format::kMaxTableEntries; ++i)
        atBound.Inventory->Add("item" + std::to_string(i), static_cast<int32_t>(i));
    atBound.CurrentPlayerName = std::string(save_format::kMaxStringBytes, 'n');
    SaveData decoded;
    std::string error;
    ASSERT_TRUE(DecodeSaveData(Encode(atBound), decoded, error)) << error;
    EXPECT_EQ(decoded, atBound);
}
// A record changed step by step as a game changes it (coins and play time on most steps, now and
// then a name, a table entry, a date): the encoder that reuses its last stream gives, at every
// step, the bytes a fresh encoding gives, and refuses what EncodeSaveData refuses.
TEST(SaveCodec, ReEncodingAChangedRecordGivesTheBytesOfAFreshEncoding)
{
    SaveData data = test::FullRecord();
    // Lives outside the loop on purpose, because what it keeps from one step to the next is what
    // is being tested. The fixed seed repeats the same changes on each run.
    SaveRecordEncoder encoder;
    Random random(5);
    for (int step = 0; step < 400; ++step)
    {
        SCOPED_TRACE(step);
        // The upper end is excluded, so the values run from 0 to 11: the five cases take one each,
        // and the default gets the other seven of twelve.
        const int change = random.Range(0, 12);
        switch (change)
        {
        case 0:
            data.CurrentPlayerName = "Rob-" + std::to_string(step % 7);
            break;
        case 1:
            // Only five keys are used here, so they soon come round again with new values; both a
            // growing table and a changed entry are covered.
            data.KilledBy->Set("killer_" + std::to_string(step % 5), step);
            break;
        case 2:
            data.Bests->Set("best_" + std::to_string(step % 3), static_cast<float>(step) * 0.25f);
            break;
        case 3:
            // Moves the date by whole days and flips a flag in the same step, so two separate
            // members change between encodings.
            data.DailyRewardClaim.Ticks = SaveDate::kTicksPerDay * (700'000 + step);
            data.MutedSFX = !data.MutedSFX;
            break;
        case 4:
            data.VolumeBGM = random.Value();
            data.CoinGunUnlocked = !data.CoinGunUnlocked;
            break;
        default:
            data.Coins -= random.Range(1, 4);
            data.PlayDurationMilli += 33;
            data.DistanceTraveled += 0.5f;
            break;
        }
        Bytes again, fresh;
        std::string errorAgain, errorFresh;
        ASSERT_TRUE(encoder.Encode(data, again, errorAgain)) << errorAgain;
        ASSERT_TRUE(EncodeSaveData(data, fresh, errorFresh)) << errorFresh;
        ASSERT_EQ(again, fresh);
    }
    // A refused record is refused alike, and the next good one is whole again.
    data.CurrentPlayerName = "Rob\xC0\x80";
    Bytes bytes;
    std::string error;
    EXPECT_FALSE(encoder.Encode(data, bytes, error));
    EXPECT_EQ(error, "CurrentPlayerName is not valid UTF-8");
    EXPECT_TRUE(bytes.empty());
    // The name and the coins change together after the refusal. Anything left over from the
    // refused record, or from the stream before it, would make these bytes differ from a fresh
    // encoding.
    data.CurrentPlayerName = "Rob";
    data.Coins = 17;
    ASSERT_TRUE(encoder.Encode(data, bytes, error)) << error;
    EXPECT_EQ(bytes, Encode(data));
}
} // namespace
} // namespace gm
