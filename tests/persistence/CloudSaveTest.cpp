// Cloud saves through the sign-in button and the cloud-save panel: uploads into the right slot,
// downloads that replace the local record only when the player confirms, failures told to the
// player, and downloaded bytes of every damaged shape refused with the local save untouched.
#include "SampleRecords.h"
#include "persistence/CloudSavePanel.h"
#include "persistence/LoginButton.h"
#include "persistence/SaveEncoder.h"
#include "persistence/SaveManager.h"
#include "persistence/SaveRecordCheck.h"
#include "platform/Clock.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/services/PlatformServices.h"
#include "platform/services/ScriptedGameServices.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

#include <functional>
#include <gtest/gtest.h>

namespace gm
{
namespace
{
using namespace std::chrono;

// Uses EXPECT rather than ASSERT because a function that returns a value cannot contain a fatal
// assertion; on failure the test is marked failed and whatever bytes exist are returned. It must
// also encode records with forbidden values, such as negative coins, since the damaged-download
// test relies on it for those.
std::vector<uint8_t> EncodeForCloud(const SaveData& d)
{
    std::vector<uint8_t> bytes;
    std::string error;
    EXPECT_TRUE(EncodeSaveData(d, bytes, error)) << error;
    return bytes;
}

// Fixture with a real engine, a scripted cloud and a hand-built panel and sign-in button. Tests
// queue an answer or a failure in the scripted cloud, invoke a button's click, run some frames,
// then check the panel, the cloud slots and the local file.
class CloudSaveTest : public ::testing::Test
{
protected:
    // Static because it runs while the members are still being initialised. The config keeps the
    // address of the clock, so the clock must outlive the engine.
    static EngineConfig Config(const test::TempDir& dir, FixedClock& clock)
    {
        EngineConfig config;
        config.paths.dataDir = dir.Path();
        config.clock = &clock;
        return config;
    }
    void SetUp() override
    {
        auto scripted = std::make_unique<ScriptedGameServices>();
        // The raw pointer is taken before the move, because ownership then passes to the engine's
        // services while the tests go on steering the same object.
        cloud = scripted.get();
        engine.Services().SetGameServices(std::move(scripted));
        save = &engine.ActiveScene().CreateObject("SaveManager").AddComponent<SaveManager>();
        save->ModifyCoins(321); // a local save on disk
        // Written before a test swaps the logger, which the writer's "Data saved." would race.
        save->Flush();

        Scene& scene = engine.ActiveScene();
        GameObject& panelObject = scene.CreateObject("CloudSavePanel");
        // The panel and, below, the sign-in button start switched off, so nothing begins until a
        // test switches the button on.
        panelObject.SetActive(false);
        auto button = [&](const char* name) -> ui::Button&
        {
            GameObject& o = scene.CreateObject(name, &panelObject);
            o.AddComponent<ui::Image>();
            return o.AddComponent<ui::Button>();
        };
        upload = &button("Upload");
        download = &button("Download");
        logout = &button("Logout");
        status = &scene.CreateObject("Status", &panelObject).AddComponent<ui::Text>();
        loginObject = &scene.CreateObject("LoginButton");
        loginObject->SetActive(false);
        loginObject->AddComponent<ui::Image>();
        loginButton = &loginObject->AddComponent<ui::Button>();
        panel = &panelObject.AddConfigured<CloudSavePanel>(
            [&](CloudSavePanel& p)
            {
                p.UploadButton = upload;
                p.DownloadButton = download;
                p.LogoutButton = logout;
                p.LoginButton = loginObject;
                p.StatusText = status;
            });
        // The panel and the sign-in button refer to each other, so both objects have to exist
        // before either component is configured.
        loginObject->AddConfigured<LoginButton>([&](LoginButton& b) { b.CloudSavePanel = &panelObject; });
    }
    // A transfer does not finish inside the click: the clicked button stays disabled until frames
    // have run. Four frames of 1/30 s, about 0.13 s of game time, are enough for the scripted
    // answers to come through.
    void Frames(int n = 4)
    {
        for (int i = 0; i < n; ++i)
            engine.Step(1.0f / 30.0f);
    }
    // Switching the button on begins with a silent attempt, and the click then brings the prompt.
    // The fatal assertion ends this helper alone, so the calling test carries on even when signing
    // in failed.
    void SignIn()
    {
        loginObject->SetActive(true);
        Frames();
        loginButton->OnClick.Invoke();
        Frames();
        ASSERT_TRUE(panel->GetGameObject().ActiveSelf());
    }
    // What save.dat holds once the background writer has caught up.
    std::vector<uint8_t> LocalFile()
    {
        EXPECT_TRUE(save->Flush());
        return test::ReadFile(dir / "save.dat");
    }
    // Writes straight into the scripted cloud, past the panel and its commit step, so the bytes
    // may be damaged in ways an upload would not produce. A slot of the same name is replaced.
    void PutSlot(const std::string& name, std::vector<uint8_t> bytes)
    {
        ScriptedGameServices::Slot slot;
        slot.meta.Filename = name;
        slot.meta.LastModifiedTimestamp = clock.NowUtc();
        slot.bytes = std::move(bytes);
        cloud->Slots[name] = slot;
    }
    void Download(const std::string& slot)
    {
        // The answer has to be queued before the click, as an empty queue stands for the player
        // closing the picker. After the frames the flow has either failed or stopped at the
        // comparison, where it waits for a confirm or a cancel.
        cloud->PickerAnswers.push_back(slot);
        download->OnClick.Invoke();
        EXPECT_FALSE(download->Interactable) << "one flow at a time";
        Frames();
    }

    // Declaration order matters here: the engine is built from the folder and the clock, so they
    // come first, and on destruction it goes before both.
    test::TempDir dir;
    // A fixed time makes the slot description predictable; the first-upload test expects this very
    // day in its text.
    FixedClock clock{sys_days{2026y / 12 / 24} + 9h};
    Engine engine{Config(dir, clock)};
    // The fixture does not own what these point to; they are filled in SetUp and must not be used
    // once the engine is gone.
    ScriptedGameServices* cloud = nullptr;
    SaveManager* save = nullptr;
    CloudSavePanel* panel = nullptr;
    ui::Button *upload = nullptr, *download = nullptr, *logout = nullptr, *loginButton = nullptr;
    ui::Text* status = nullptr;
    GameObject* loginObject = nullptr;
};

TEST_F(CloudSaveTest, TheSignInButtonAndThePanelTakeTurns)
{
    cloud->PromptAnswer = SignInStatus::Canceled;
    loginObject->SetActive(true);
    Frames();
    EXPECT_FALSE(panel->GetGameObject().ActiveSelf()) << "a silent sign-in with no remembered player";
    loginButton->OnClick.Invoke();
    // Checked before any frame runs: the button is disabled within the click itself, so a second
    // click cannot start another sign-in while one is pending.
    EXPECT_FALSE(loginButton->Interactable);
    Frames();
    EXPECT_TRUE(loginButton->Interactable) << "usable again after a cancelled sign-in";
    EXPECT_TRUE(loginObject->ActiveSelf());

    cloud->PromptAnswer = SignInStatus::Success;
    loginButton->OnClick.Invoke();
    Frames();
    EXPECT_TRUE(panel->GetGameObject().ActiveSelf());
    EXPECT_FALSE(loginObject->ActiveSelf());

    // Switched on while already signed in, the button gives way to the panel at once.
    loginObject->SetActive(true);
    // No frames run between the switch and this check, so the hand-over has to happen during
    // activation. The logout below is held to the same rule.
    EXPECT_FALSE(loginObject->ActiveSelf());

    logout->OnClick.Invoke();
    EXPECT_TRUE(loginObject->ActiveSelf());
    EXPECT_FALSE(panel->GetGameObject().ActiveSelf());
    EXPECT_FALSE(cloud->IsAuthenticated());
}

TEST_F(CloudSaveTest, TheFirstUploadCreatesSaveDatAndAnotherOffersOnlyTheSlotThere)
{
    SignIn();
    cloud->PickerAnswers.push_back(std::string()); // "create new"
    upload->OnClick.Invoke();
    EXPECT_FALSE(upload->Interactable);
    Frames();
    EXPECT_TRUE(upload->Interactable);
    ASSERT_EQ(cloud->PickerCalls.size(), 1u);
    EXPECT_EQ(cloud->PickerCalls[0].title, "Upload save file to...");
    EXPECT_TRUE(cloud->PickerCalls[0].allowCreate);
    EXPECT_EQ(cloud->PickerCalls[0].maxDisplayed, 1);
    ASSERT_TRUE(cloud->Slots.contains("Save.dat"));
    // The upload must carry exactly the bytes of the local file, not a separate encoding of the
    // record.
    EXPECT_EQ(cloud->Slots["Save.dat"].bytes, LocalFile());
    EXPECT_EQ(cloud->Slots["Save.dat"].meta.Description, "Saved game at 12/24/2026");
    EXPECT_EQ(cloud->Slots["Save.dat"].meta.TotalTimePlayed, milliseconds(save->GetTotalPlayMilliSec()));
    EXPECT_EQ(panel->Status(), CloudSavePanel::kUploaded);

    cloud->PickerAnswers.push_back(std::string("Save.dat"));
    upload->OnClick.Invoke();
    Frames();
    ASSERT_EQ(cloud->PickerCalls.size(), 2u);
    // With one slot already present the picker may no longer offer a new one, so this upload can
    // only overwrite it.
    EXPECT_FALSE(cloud->PickerCalls[1].allowCreate);
}

TEST_F(CloudSaveTest, FailedTransfersAreToldToThePlayerAndClosingThePickerIsNot)
{
    // Set up before the first transfer so that the closing count covers the whole test: one
    // warning for the failed commit, one for the failed read and none for the closed picker.
    test::LogCapture log;
    SignIn();
    upload->OnClick.Invoke(); // the player closes the picker
    Frames();
    EXPECT_EQ(panel->Status(), "");
    EXPECT_TRUE(upload->Interactable);

    cloud->FailCommit = true;
    cloud->PickerAnswers.push_back(std::string());
    upload->OnClick.Invoke();
    Frames();
    EXPECT_EQ(status->GetText(), "Upload failed");
    EXPECT_TRUE(upload->Interactable);

    // The slot is filled directly, so the commit failure arranged above plays no part in the
    // download.
    PutSlot("Save.dat", EncodeForCloud(test::FullRecord()));
    cloud->FailRead = true;
    Download("Save.dat");
    EXPECT_EQ(status->GetText(), "Download failed");
    EXPECT_TRUE(download->Interactable);
    EXPECT_EQ(log.Lines("warning").size(), 2u);
}

TEST_F(CloudSaveTest, ADownloadReplacesTheLocalRecordOnlyWhenConfirmedAndIsSavedAtOnce)
{
    SignIn();
    // Baseline for the byte comparisons: neither an open comparison nor a cancelled one may alter
    // the file.
    const std::vector<uint8_t> local = LocalFile();
    PutSlot("Save.dat", EncodeForCloud(test::FullRecord()));

    Download("Save.dat");
    ASSERT_TRUE(panel->IsComparing());
    EXPECT_NE(engine.ActiveScene().Find("CloudSaveComparison"), nullptr);
    EXPECT_EQ(save->GetCoins(), 321) << "nothing replaced before the player chooses";
    EXPECT_EQ(LocalFile(), local);
    panel->CancelDownload();
    Frames();
    EXPECT_EQ(engine.ActiveScene().Find("CloudSaveComparison"), nullptr);
    EXPECT_EQ(save->GetCoins(), 321);
    EXPECT_EQ(LocalFile(), local);

    Download("Save.dat");
    ASSERT_TRUE(panel->IsComparing());
    EXPECT_TRUE(panel->ConfirmDownload());
    // Confirming also fills in tables that the downloaded record lacks, so the expected record
    // gets the same treatment before the two are compared.
    EXPECT_EQ(save->Data(),
              []
              {
                  SaveData d = test::FullRecord();
                  d.CreateMissingTables();
                  return d;
              }());
    // On disk at once: a quit now keeps the downloaded record.
    EXPECT_EQ(LocalFile(), *save->GetSaveDataBytes());
    EXPECT_EQ(panel->Status(), CloudSavePanel::kDownloaded);
}

TEST(SaveRecordCheck, ImpossibleRecordsAreRefusedByTheirMember)
{
    struct Case
    {
        const char* member;
        std::function<void(SaveData&)> spoil;
    };
    // NaN compares false with everything, so a plain range test such as "below 0" would let it
    // through; it therefore gets cases of its own beside the out-of-range numbers.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const Case cases[] = {
        {"Coins", [](SaveData& d) { d.Coins = -1; }},
        {"Attempts", [](SaveData& d) { d.Attempts = -5; }},
        {"AdsSeen", [](SaveData& d) { d.AdsSeen = -1; }},
        {"PlayDurationMilli", [](SaveData& d) { d.PlayDurationMilli = std::numeric_limits<int32_t>::min(); }},
        {"DistanceTraveled", [=](SaveData& d) { d.DistanceTraveled = nan; }},
        {"DistanceTraveled", [=](SaveData& d) { d.DistanceTraveled = -inf; }},
        {"VolumeBGM", [](SaveData& d) { d.VolumeBGM = 1.5f; }},
        {"VolumeSFX", [=](SaveData& d) { d.VolumeSFX = nan; }},
        {"Inventory", [](SaveData& d) { d.Inventory->Set("boost_speed", -3); }},
        {"EnemiesKilled", [](SaveData& d) { d.EnemiesKilled->Set("green_zombie", -1); }},
        {"KilledBy", [](SaveData& d) { d.KilledBy->Set(std::string(65, 'k'), 1); }},
        {"Bests", [=](SaveData& d) { d.Bests->Set("distance_traveled", inf); }},
        {"BestMileages", [](SaveData& d) { d.BestMileages->Set("NewRob-99", 1.0f); }}, // an eleventh entry
        {"BestMileages", [=](SaveData& d) { d.BestMileages->Set("SecRob-12", nan); }},
        {"CurrentPlayerName", [](SaveData& d) { d.CurrentPlayerName = std::string(200, 'a'); }},
    };
    std::string why;
    // Both a full record and a default one must pass first; otherwise a refusal below would not
    // prove that the spoiled member caused it.
    ASSERT_TRUE(CheckSaveRecord(test::FullRecord(), why)) << why;
    ASSERT_TRUE(CheckSaveRecord(SaveData{}, why)) << why;
    for (const Case& c : cases)
    {
        // A fresh copy per case keeps one fault at a time, so the reason given can be matched to
        // one member.
        SaveData d = test::FullRecord();
        c.spoil(d);
        // Without clearing, text left from the previous case could satisfy the search: two
        // DistanceTraveled cases follow each other.
        why.clear();
        EXPECT_FALSE(CheckSaveRecord(d, why)) << c.member;
        EXPECT_NE(why.find(c.member), std::string::npos) << why;
    }
}

// Every damaged shape of downloaded bytes: refused as a failed download, the local save on disk
// byte-for-byte as it was and the record in memory unchanged.
TEST_F(CloudSaveTest, DamagedDownloadsAreRefusedWithTheLocalSaveUnchanged)
{
    SignIn();
    const std::vector<uint8_t> localFile = LocalFile();
    const SaveData localRecord = save->Data();
    const std::vector<uint8_t> good = EncodeForCloud(test::FullRecord());

    struct Blob
    {
        std::string name;
        std::vector<uint8_t> bytes;
        bool mustRefuse; // false: a flipped bit may leave a sound record, which only the player may accept
    };
    std::vector<Blob> blobs;
    for (const auto& entry : std::filesystem::directory_iterator(
             std::filesystem::path(GRAVEMAW_TEST_DATA).parent_path().parent_path() /
             "fuzz/corpus/SaveReaderFuzz"))
    {
        // The corpus holds sound records too; each must be refused or merely offered.
        blobs.push_back({"corpus " + entry.path().filename().string(), test::ReadFile(entry.path()), false});
    }
    // Guards against a nearly empty corpus folder, with which the loop would pass while testing
    // little.
    ASSERT_GE(blobs.size(), 10u);
    // The cuts run from no bytes at all to a stream short of just its final byte.
    for (std::size_t cut :
         {std::size_t{0}, std::size_t{1}, std::size_t{17}, good.size() / 2, good.size() - 1})
        blobs.push_back({"truncated to " + std::to_string(cut), {good.begin(), good.begin() + cut}, true});
    // Since 37 leaves 5 when divided by 8, the flipped bit moves through 0, 5, 2, 7, 4, 1, 6, 3
    // and covers all eight positions before repeating, while the step keeps the number of
    // downloads small.
    for (std::size_t at = 0; at < good.size(); at += 37)
    {
        std::vector<uint8_t> flipped = good;
        flipped[at] ^= static_cast<uint8_t>(1u << (at % 8));
        // The first byte names the stream's header record and the last one ends the stream.
        blobs.push_back({"bit flip at " + std::to_string(at), flipped, at == 0});
    }
    // Added separately because the loop above reaches the last byte only when its index is a
    // multiple of 37.
    std::vector<uint8_t> lastFlipped = good;
    lastFlipped.back() ^= 0x40;
    blobs.push_back({"bit flip at the end", lastFlipped, true});
    // This blob and the next are well-formed streams that decode properly, so their refusal has to
    // come from the check on the values.
    SaveData negative = test::FullRecord();
    negative.Coins = -50;
    blobs.push_back({"negative coins", EncodeForCloud(negative), true});
    SaveData noisy = test::FullRecord();
    noisy.VolumeSFX = 7.0f;
    blobs.push_back({"volume past 1", EncodeForCloud(noisy), true});

    int refused = 0;
    for (const Blob& blob : blobs)
    {
        SCOPED_TRACE(blob.name);
        PutSlot("Save.dat", blob.bytes);
        panel->CancelDownload();
        // A "Download failed" left from the previous blob would otherwise be counted as a refusal
        // of this one.
        status->SetText("");
        Download("Save.dat");
        const bool wasRefused = status->GetText() == "Download failed";
        refused += wasRefused;
        if (blob.mustRefuse)
        {
            EXPECT_TRUE(wasRefused);
        }
        // The two flags must differ: a blob that is both refused and offered, or neither, fails
        // here.
        EXPECT_NE(wasRefused, panel->IsComparing()) << "either refused or offered, never taken";
        EXPECT_TRUE(download->Interactable);
        panel->CancelDownload();
        // Reading through LocalFile flushes the writer first, so a save wrongly queued by the
        // download would show up here.
        EXPECT_EQ(LocalFile(), localFile);
        EXPECT_EQ(save->Data(), localRecord);
    }
    // Nine blobs must be refused: five truncations, the flips of the first and last bytes, and the
    // two bad values. Passing 10 therefore needs at least two more refusals from the corpus or the
    // other bit flips.
    EXPECT_GT(refused, 10);
}
} // namespace
} // namespace gm
