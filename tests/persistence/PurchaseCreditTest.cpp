// The coins of a store purchase are credited once: however often the store delivers it, and
// wherever the process dies between the store's payment and the game's confirmation.
#include "persistence/SaveKeeper.h"
#include "platform/Clock.h"
#include "platform/Random.h"
#include "platform/services/PendingPurchases.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

#include <csignal>
#include <fstream>
#include <gtest/gtest.h>
#include <spdlog/spdlog.h>
#include <sys/wait.h>
#include <unistd.h>

namespace gm
{
namespace
{
constexpr int32_t kPack = 1000;
constexpr int32_t kStart = 100;

// A start of the game as the coin store sees it: the store offers every purchase still pending,
// the game credits it, and a credit that is on the disk is confirmed (taken off the pending list).
int32_t StartAndTakeDeliveries(const std::filesystem::path& dir)
{
    FixedClock clock;
    Random random(3);
    SaveKeeper keeper(dir, clock, random);
    keeper.Load();
    PendingPurchases pending(dir / "purchases.pending.json");
    pending.Load();
    const std::vector<PendingPurchases::Entry> offered = pending.Entries();
    for (const PendingPurchases::Entry& e : offered)
        if (keeper.CreditPurchase(e.transactionId, kPack) != SaveKeeper::CreditResult::NotSaved)
            pending.Remove(e.transactionId);
    EXPECT_TRUE(keeper.Flush());
    return keeper.GetCoins();
}

// A child process pays for a pack and credits it, and is killed with SIGKILL right after one
// step of that in turn; every later start must hold the pack's coins exactly once.
TEST(PurchaseCredit, AKillAfterAnyStepCreditsThePackOnce)
{
    const char* steps[] = {"paid", "begun", "saved", "finished", "confirmed", "none"};
    for (const char* step : steps)
    {
        SCOPED_TRACE(std::string("killed after: ") + step);
        test::TempDir dir;
        {
            FixedClock clock;
            Random random(3);
            SaveKeeper keeper(dir.Path(), clock, random);
            keeper.Load();
            keeper.ModifyCoins(kStart);
            ASSERT_TRUE(keeper.Flush());
        }
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0)
        {
            spdlog::set_level(spdlog::level::off);
            const std::string_view killAfter = step;
            auto stepDone = [&](std::string_view done)
            {
                if (done == killAfter)
                    ::raise(SIGKILL);
            };
            // The store records the payment as pending before it tells the game.
            PendingPurchases pending(dir.Path() / "purchases.pending.json");
            pending.Load();
            if (!pending.Add({"coins.1000", "t-1"}))
                ::_exit(2);
            stepDone("paid");
            FixedClock clock;
            Random random(3);
            SaveKeeper keeper(dir.Path(), clock, random);
            keeper.Load();
            keeper.SetCreditStepHook(stepDone);
            if (keeper.CreditPurchase("t-1", kPack) != SaveKeeper::CreditResult::Credited)
                ::_exit(3);
            pending.Remove("t-1");
            stepDone("confirmed");
            ::_exit(0);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        if (std::string_view(step) == "none")
        {
            ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
        }
        else
        {
            ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;
        }
        test::LogCapture log;
        for (int start = 1; start <= 2; ++start)
            EXPECT_EQ(StartAndTakeDeliveries(dir.Path()), kStart + kPack) << "start " << start;
        PendingPurchases left(dir.Path() / "purchases.pending.json");
        left.Load();
        EXPECT_TRUE(left.Entries().empty());
    }
}

// Without a crash: a second delivery of a credited purchase gives nothing, a new purchase is
// credited, and a credit whose save cannot be written leaves no trace to be taken as credited.
TEST(PurchaseCredit, ARepeatedDeliveryGivesNothingAndAFailedSaveIsNoCredit)
{
    test::TempDir dir;
    test::LogCapture log;
    FixedClock clock;
    Random random(3);
    {
        SaveKeeper keeper(dir.Path(), clock, random);
        keeper.Load();
        EXPECT_EQ(keeper.CreditPurchase("t-1", kPack), SaveKeeper::CreditResult::Credited);
        EXPECT_EQ(keeper.CreditPurchase("t-1", kPack), SaveKeeper::CreditResult::AlreadyCredited);
        EXPECT_EQ(keeper.CreditPurchase("t-2", kPack), SaveKeeper::CreditResult::Credited);
        EXPECT_EQ(keeper.GetCoins(), 2 * kPack);
    }
    SaveKeeper keeper(dir.Path(), clock, random);
    keeper.Load();
    EXPECT_EQ(keeper.CreditPurchase("t-2", kPack), SaveKeeper::CreditResult::AlreadyCredited);
    // The save fails (its temporary file cannot be made there); the credits file is fine.
    std::filesystem::create_directories(dir.Path() / "save.dat.tmp" / "in-the-way");
    EXPECT_EQ(keeper.CreditPurchase("t-3", kPack), SaveKeeper::CreditResult::NotSaved);
    EXPECT_EQ(keeper.GetCoins(), 2 * kPack);
    EXPECT_FALSE(keeper.Credits().IsCredited("t-3"));
    EXPECT_TRUE(keeper.Credits().Open().empty());
    std::filesystem::remove_all(dir.Path() / "save.dat.tmp");
    EXPECT_EQ(keeper.CreditPurchase("t-3", kPack), SaveKeeper::CreditResult::Credited);
    EXPECT_EQ(keeper.GetCoins(), 3 * kPack);
}

// A credit begun and never finished is settled at the next start by the record loaded: the
// record as it was before the credit means its save never reached the disk.
TEST(PurchaseCredit, ABegunCreditIsSettledByTheRecordLoadedAtStart)
{
    const struct
    {
        const char* loaded;
        uint64_t fingerprint;
        bool credited;
    } cases[] = {
        {"the record before the credit", 11, false},
        {"the credited record", 22, true},
        {"a record saved after the credit", 33, true},
    };
    test::LogCapture log;
    for (const auto& c : cases)
    {
        test::TempDir dir;
        const auto file = dir.Path() / SaveKeeper::kCreditedPurchasesFile;
        {
            CreditedPurchases credits(file);
            credits.Load(0);
            ASSERT_TRUE(credits.Finish("t-0"));
            ASSERT_TRUE(credits.Begin("t-1", 11, 22));
        }
        CreditedPurchases credits(file);
        credits.Load(c.fingerprint);
        EXPECT_EQ(credits.IsCredited("t-1"), c.credited) << c.loaded;
        EXPECT_TRUE(credits.IsCredited("t-0")) << c.loaded;
        EXPECT_TRUE(credits.Open().empty()) << c.loaded;
        // Settled on the disk too.
        CreditedPurchases again(file);
        again.Load(c.fingerprint == 11 ? 22 : 11);
        EXPECT_EQ(again.IsCredited("t-1"), c.credited) << c.loaded;
    }
    // A damaged file is kept aside, and the game starts with no credited purchases.
    test::TempDir dir;
    const auto file = dir.Path() / SaveKeeper::kCreditedPurchasesFile;
    std::ofstream(file) << "{\"credited\": [\"t-1\"], \"crediting\": [{\"transactionId\": 7}]}";
    CreditedPurchases credits(file);
    credits.Load(1);
    EXPECT_FALSE(credits.IsCredited("t-1"));
    EXPECT_TRUE(
        std::filesystem::exists(dir.Path() / (std::string(SaveKeeper::kCreditedPurchasesFile) + ".damaged")));
}
} // namespace
} // namespace gm
