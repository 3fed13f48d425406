// The desktop game services: slot names that stay inside the cloud folder, slots written
// with their metadata, the in-window picker, and a sign-in remembered until signing out.
#include "platform/Clock.h"
#include "platform/services/FolderGameServices.h"
#include "support/EngineFixture.h"

#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace gm
{
namespace
{
using namespace std::chrono;

TEST(SlotName, OnlyNamesThatStayInsideTheCloudFolderAreValid)
{
    // The pairs of 64 and 65 characters pin the length limit. Dots and spaces are fine inside a
    // name but not at its end, and two dots in a row are refused even in "a..b", which names no
    // parent folder. The nul case passes its length, 5, because a string built from the bare
    // literal would stop at "nul" and test a different name.
    const std::pair<std::string, bool> cases[] = {
        {"Save.dat", true},
        {"my save-2_b", true},
        {"a", true},
        {std::string(64, 'x'), true},
        {"", false},
        {std::string(65, 'x'), false},
        {"..", false},
        {"../save", false},
        {"a/b", false},
        {"a\\b", false},
        {"/etc/passwd", false},
        {".hidden", false},
        {"a..b", false},
        {"trailing.", false},
        {"trailing ", false},
        {std::string("nul\0x", 5), false},
        {"colon:x", false},
        {"ünï", false},
    };
    for (const auto& [name, valid] : cases)
        EXPECT_EQ(IsValidSlotName(name), valid) << '"' << name << '"';
}

class FolderGameServicesTest : public EngineTest
{
protected:
    std::filesystem::path Cloud() { return engine.GetPaths().dataDir / "cloud"; }
    // Signs in by the prompted route: the request, the player's yes, then an update to deliver the
    // answer. The slot tests call it before they open anything.
    FolderGameServices& Signed()
    {
        services.Authenticate(false, [](SignInStatus) {});
        services.AnswerSignIn(true);
        services.Update(0.0f);
        return services;
    }
    // Must stay above the services member: members are built in the order they are declared, and
    // the service is constructed with this clock.
    FixedClock clock{sys_days{2026y / 12 / 24} + 10h};
    FolderGameServices services{engine, clock, Cloud()};
};

TEST_F(FolderGameServicesTest, APromptedSignInIsRememberedForTheNextSilentOneUntilSignOut)
{
    std::vector<SignInStatus> heard;
    auto note = [&](SignInStatus s) { heard.push_back(s); };
    // True asks silently, and with nothing remembered yet that ends in UiSignInRequired. False
    // puts up the dialog, which waits for AnswerSignIn. The three requests are therefore answered
    // in order as required, cancelled and successful.
    services.Authenticate(true, note);
    services.Authenticate(false, note);
    EXPECT_TRUE(services.IsAskingSignIn());
    EXPECT_NE(engine.PersistentScene().Find("SignInDialog"), nullptr);
    services.AnswerSignIn(false);
    services.Authenticate(false, note);
    services.AnswerSignIn(true);
    services.Update(0.0f);
    EXPECT_EQ(heard,
              (std::vector{SignInStatus::UiSignInRequired, SignInStatus::Canceled, SignInStatus::Success}));

    heard.clear();
    // A second service on the same engine and folder plays the next launch, so the sign-in has to
    // be kept outside the first object. Its silent request now succeeds; after SignOut, a third
    // service is back to needing the dialog.
    FolderGameServices nextLaunch(engine, clock, Cloud());
    nextLaunch.Authenticate(true, note);
    nextLaunch.Update(0.0f);
    nextLaunch.SignOut();
    FolderGameServices afterSignOut(engine, clock, Cloud());
    afterSignOut.Authenticate(true, note);
    afterSignOut.Update(0.0f);
    EXPECT_EQ(heard, (std::vector{SignInStatus::Success, SignInStatus::UiSignInRequired}));
}

TEST_F(FolderGameServicesTest, ACommitWritesTheSlotAndItsMetadataAndABadNameOpensNothing)
{
    Signed();
    SavedGameMetadata opened;
    services.OpenWithAutomaticConflictResolution("Save.dat",
                                                 [&](SavedGameRequestStatus s, SavedGameMetadata m)
                                                 {
                                                     EXPECT_EQ(s, SavedGameRequestStatus::Success);
                                                     opened = m;
                                                 });
    // The open is answered here, and the commit below needs the metadata that the callback stored.
    services.Update(0.0f);
    ASSERT_TRUE(opened.IsOpen);
    services.CommitUpdate(opened, {milliseconds(7'654'321), "Saved game at 12/24/2026"}, {1, 2, 3},
                          [](SavedGameRequestStatus s, SavedGameMetadata)
                          { EXPECT_EQ(s, SavedGameRequestStatus::Success); });
    services.Update(0.0f);
    std::ifstream blob(Cloud() / "Save.dat.bin", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(blob), {}), std::string("\x01\x02\x03", 3));
    std::ifstream metaFile(Cloud() / "Save.dat.json");
    const auto meta = nlohmann::json::parse(metaFile);
    // Played time is kept in whole milliseconds, unrounded: 7,654,321 is 2 h 7 min 34.321 s.
    EXPECT_EQ(meta["playedTimeMilli"], 7'654'321);
    EXPECT_EQ(meta["description"], "Saved game at 12/24/2026");
    // The fixed clock has not moved since the commit, so the stored time can be compared exactly.
    EXPECT_EQ(meta["modifiedMilli"], duration_cast<milliseconds>(clock.NowUtc().time_since_epoch()).count());

    std::vector<uint8_t> read;
    services.ReadBinaryData(opened, [&](SavedGameRequestStatus, std::vector<uint8_t> b) { read = b; });
    services.Update(0.0f);
    EXPECT_EQ(read, (std::vector<uint8_t>{1, 2, 3}));

    for (const char* bad : {"../save", "../../etc/x", "a/b"})
    {
        // Starts empty, so a callback that never came would fail the comparison. The second check
        // is guarded as well, since it expects a different status from the one left by the first.
        std::optional<SavedGameRequestStatus> status;
        services.OpenWithAutomaticConflictResolution(bad, [&](SavedGameRequestStatus s, SavedGameMetadata)
                                                     { status = s; });
        services.Update(0.0f);
        EXPECT_EQ(status, SavedGameRequestStatus::BadInputError) << bad;
        // Metadata filled in by hand, claiming to be open though no open succeeded. The commit
        // must refuse it by itself instead of relying on the name check made when opening.
        SavedGameMetadata forged;
        forged.Filename = bad;
        forged.IsOpen = true;
        services.CommitUpdate(forged, {}, {9},
                              [&](SavedGameRequestStatus s, SavedGameMetadata) { status = s; });
        services.Update(0.0f);
        EXPECT_EQ(status, SavedGameRequestStatus::InternalError) << bad;
    }
    // Where "../save" would have landed: one step up from the cloud folder, with the .bin suffix
    // that slots get.
    EXPECT_FALSE(std::filesystem::exists(engine.GetPaths().dataDir / "save.bin"));
}

TEST_F(FolderGameServicesTest, ThePickerListsSlotsNewestFirstAndOffersANewOneOnlyWhenAsked)
{
    Signed();
    auto commit = [&](const char* name)
    {
        services.OpenWithAutomaticConflictResolution(name,
                                                     [&](SavedGameRequestStatus, SavedGameMetadata m) {
                                                         services.CommitUpdate(m, {}, {1}, [](auto, auto) {});
                                                     });
        // Two updates are needed: the first answers the open, whose callback asks for the commit,
        // and the second lets that commit be answered. The minute added afterwards gives the slots
        // different times, 10:00 for "Older" and 10:01 for "Newer", which the newest-first order
        // depends on.
        services.Update(0.0f);
        services.Update(0.0f);
        clock.Advance(minutes(1));
    };
    commit("Older");
    commit("Newer");
    std::optional<SavedGameMetadata> picked;
    SelectUIStatus status{};
    auto note = [&](SelectUIStatus s, std::optional<SavedGameMetadata> m)
    {
        status = s;
        picked = m;
    };
    services.ShowSelectSavedGameUI("Download save file from...", 5, false, false, note);
    ASSERT_EQ(services.PickerSlots().size(), 2u);
    EXPECT_EQ(services.PickerSlots()[0].Filename, "Newer");
    EXPECT_NE(engine.PersistentScene().Find("SavedGamePicker"), nullptr);
    // A refused pick leaves the picker open, so the next line can still choose. Index 1 counts in
    // the newest-first list, where 0 is "Newer" and 1 is "Older".
    EXPECT_FALSE(services.PickSlot(std::nullopt)) << "no create-new entry was offered";
    EXPECT_TRUE(services.PickSlot(1));
    services.Update(0.0f);
    EXPECT_EQ(status, SelectUIStatus::SavedGameSelected);
    EXPECT_EQ(picked->Filename, "Older");

    // A limit of 1 cuts the two slots to one, and the true that follows offers the create-new
    // entry, which is picked with nullopt.
    services.ShowSelectSavedGameUI("Upload save file to...", 1, true, false, note);
    EXPECT_EQ(services.PickerSlots().size(), 1u);
    EXPECT_TRUE(services.PickSlot(std::nullopt));
    services.Update(0.0f);
    // A new slot comes back as metadata with an empty file name, which is not the same as no
    // metadata at all; that is what closing the picker gives below.
    EXPECT_TRUE(picked && picked->Filename.empty()) << "a new slot";

    services.ShowSelectSavedGameUI("Upload save file to...", 1, true, false, note);
    EXPECT_TRUE(services.ClosePicker());
    services.Update(0.0f);
    EXPECT_EQ(status, SelectUIStatus::UserClosedUI);
    EXPECT_FALSE(picked);
}
} // namespace
} // namespace gm
