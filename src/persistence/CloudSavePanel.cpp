/*
 * Moves the save record to and from the player's cloud slots through chains of service callbacks.
 * An upload lists the slots, lets the player pick one, opens it and writes the local bytes. A
 * download picks, opens and reads a slot, decodes and checks the record, then shows it beside the
 * local one; only ConfirmDownload replaces the local save. The pressed button stays off while its
 * chain runs, and EndUpload or EndDownload turns it on again. The record awaiting the player's
 * answer lives in the panel until CloseComparison.
 */
#include "persistence/CloudSavePanel.h"

#include "persistence/SaveDecoder.h"
#include "persistence/SaveManager.h"
#include "persistence/SaveRecordCheck.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/files/FileTime.h"
#include "platform/services/DialogKit.h"
#include "platform/services/PlatformServices.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

#include <fmt/format.h>

namespace gm
{
namespace
{
void SetInteractable(const Handle<ui::Button>& button, bool on)
{
    if (button)
        button->Interactable = on;
}

// Month, day, year, without leading zeros.
std::string ShortDate(std::chrono::year_month_day day)
{
    return fmt::format("{}/{}/{}", static_cast<unsigned>(day.month()), static_cast<unsigned>(day.day()),
                       static_cast<int>(day.year()));
}

std::string Stamp(std::optional<std::chrono::system_clock::time_point> t)
{
    using namespace std::chrono;
    // A timestamp equal to the clock's epoch counts as not set, the same as a missing one.
    if (!t || *t == system_clock::time_point{})
        return "unknown";
    // Rounding down, not toward zero, keeps the time of day between 00:00 and 23:59 even for
    // moments before the epoch.
    const auto minutes = floor<std::chrono::minutes>(*t);
    const auto day = floor<days>(minutes);
    const year_month_day ymd{day};
    const hh_mm_ss hms{minutes - day};
    return fmt::format("{:04}-{:02}-{:02} {:02}:{:02} UTC", static_cast<int>(ymd.year()),
                       static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()),
                       hms.hours().count(), hms.minutes().count());
}

// A record without a table of bests, or without this entry in it, counts as 0.
float BestDistance(const SaveData& d)
{
    const float* best = d.Bests ? d.Bests->Find("distance_traveled") : nullptr;
    return best ? *best : 0.0f;
}
} // namespace

std::string FormatPlayTime(int64_t milliseconds)
{
    // Negative durations show as 0:00:00. For 3723000 ms, s is 3723 and the text is 1:02:03; hours
    // are not wrapped into days.
    const int64_t s = std::max<int64_t>(milliseconds, 0) / 1000;
    return fmt::format("{}:{:02}:{:02}", s / 3600, (s / 60) % 60, s % 60);
}

IGameServices& CloudSavePanel::Services() const
{
    return GetEngine().Services().GameServices();
}

void CloudSavePanel::Start()
{
    // The listeners hold a handle instead of `this`, because a click may come after the panel is
    // gone; the handle then reads empty and nothing happens.
    Handle<CloudSavePanel> self(this);
    if (LogoutButton)
        LogoutButton->OnClick.AddListener(
            [self]
            {
                if (!self)
                    return;
                self->Services().SignOut();
                self->ShowLoginButton();
            });
    if (UploadButton)
        UploadButton->OnClick.AddListener(
            [self]
            {
                if (self)
                    self->ShowGoogleSavedGameUploadOverlay();
            });
    if (DownloadButton)
        DownloadButton->OnClick.AddListener(
            [self]
            {
                if (self)
                    self->ShowGoogleSavedGameDownloadOverlay();
            });
}

void CloudSavePanel::OnEnable()
{
    // A panel switched on without a signed-in player switches itself off again and leaves the
    // login button showing.
    if (!Services().IsAuthenticated())
        ShowLoginButton();
}

void CloudSavePanel::OnDisable()
{
    // A hidden panel must not leave its question on screen or keep a record waiting for an answer.
    CloseComparison();
}

void CloudSavePanel::ShowLoginButton()
{
    if (LoginButton)
        LoginButton->SetActive(true);
    // Comes last, as switching this object off also ends an open comparison through OnDisable.
    GetGameObject().SetActive(false);
}

void CloudSavePanel::Tell(std::string text)
{
    // The text is kept even when there is no StatusText to show it.
    _status = std::move(text);
    if (StatusText)
        StatusText->SetText(_status);
}

// Ends an upload however it went. A null `failure` only frees the button, which suits both success
// and a player who closed the picker; any other value is logged in detail while the player sees
// the general message.
void CloudSavePanel::EndUpload(const char* failure)
{
    SetInteractable(UploadButton, true);
    if (failure)
    {
        log::Warn("Cloud upload failed: {}", failure);
        Tell(kUploadFailed);
    }
}

// The download's counterpart of EndUpload, with the same meaning for a null `failure`.
void CloudSavePanel::EndDownload(const char* failure)
{
    SetInteractable(DownloadButton, true);
    if (failure)
    {
        log::Warn("Cloud download failed: {}", failure);
        Tell(kDownloadFailed);
    }
}

// Runs the upload chain. Each step starts the next from its callback, and each callback tests the
// handle first because the panel may have gone in the meantime. While the panel lives, each way
// out must reach EndUpload, or the button stays off.
void CloudSavePanel::ShowGoogleSavedGameUploadOverlay()
{
    SetInteractable(UploadButton, false);
    Handle<CloudSavePanel> self(this);
    Services().FetchAllSavedGames(
        [self](SavedGameRequestStatus status, std::vector<SavedGameMetadata> games)
        {
            if (!self)
                return;
            if (status != SavedGameRequestStatus::Success)
            {
                self->EndUpload(SavedGameRequestStatusName(status).data());
                return;
            }
            // The fetched list is used only to tell the picker whether there are no saved games
            // yet.
            self->Services().ShowSelectSavedGameUI(
                kUploadTitle, 1, games.empty(), false,
                [self](SelectUIStatus selectStatus, std::optional<SavedGameMetadata> game)
                {
                    if (!self)
                        return;
                    // Closing the picker is the player's choice, not a failure to report.
                    if (selectStatus != SelectUIStatus::SavedGameSelected)
                    {
                        self->EndUpload(selectStatus == SelectUIStatus::UserClosedUI
                                            ? nullptr
                                            : SelectUIStatusName(selectStatus).data());
                        return;
                    }
                    // A choice without a file name, or without metadata at all, goes to the
                    // default slot.
                    const std::string filename = game && !game->Filename.empty()
                                                     ? game->Filename
                                                     : std::string(IGameServices::kDefaultSlotName);
                    self->OpenGoogleSavedGame(
                        filename,
                        [self](SavedGameRequestStatus openStatus, SavedGameMetadata opened)
                        {
                            if (!self)
                                return;
                            SaveManager* save = SaveManager::Instance();
                            // Taken only now that the slot has answered, so the upload holds the
                            // progress at this moment and not at the button press.
                            std::optional<std::vector<uint8_t>> bytes;
                            if (save)
                                bytes = save->GetSaveDataBytes();
                            if (openStatus != SavedGameRequestStatus::Success)
                            {
                                self->EndUpload(SavedGameRequestStatusName(openStatus).data());
                                return;
                            }
                            if (!bytes)
                            {
                                self->EndUpload("there is no save record to upload");
                                return;
                            }
                            // `save` cannot be null here, since `bytes` is filled only through it.
                            self->WriteGoogleSavedGame(
                                opened, std::move(*bytes),
                                std::chrono::milliseconds(save->GetTotalPlayMilliSec()));
                        });
                });
        });
}

// Shared by upload and download, so both settle conflicting copies of a slot in the same way.
void CloudSavePanel::OpenGoogleSavedGame(const std::string& filename, IGameServices::OpenCallback callback)
{
    Services().OpenWithAutomaticConflictResolution(filename, std::move(callback));
}

void CloudSavePanel::WriteGoogleSavedGame(const SavedGameMetadata& game, std::vector<uint8_t> savedData,
                                          std::chrono::milliseconds totalPlayTime)
{
    SavedGameMetadataUpdate update;
    // The play time goes along as metadata, apart from the record's own bytes.
    update.PlayedTime = totalPlayTime;
    update.Description = "Saved game at " + ShortDate(GetEngine().Clock().TodayLocal());
    Handle<CloudSavePanel> self(this);
    Services().CommitUpdate(game, update, std::move(savedData),
                            [self](SavedGameRequestStatus status, SavedGameMetadata written)
                            {
                                if (self)
                                    self->OnGoogleSavedGameWritten(status, written);
                            });
}

void CloudSavePanel::OnGoogleSavedGameWritten(SavedGameRequestStatus status, const SavedGameMetadata& game)
{
    if (status != SavedGameRequestStatus::Success)
    {
        EndUpload(SavedGameRequestStatusName(status).data());
        return;
    }
    // Frees the button without a message; the success text follows below.
    EndUpload(nullptr);
    log::Info("Cloud upload: slot \"{}\" written", game.Filename);
    Tell(kUploaded);
}

// Runs the download chain up to the read. As with uploads, leaving early while the panel lives
// must go through EndDownload to free the button.
void CloudSavePanel::ShowGoogleSavedGameDownloadOverlay()
{
    SetInteractable(DownloadButton, false);
    Handle<CloudSavePanel> self(this);
    Services().ShowSelectSavedGameUI(
        kDownloadTitle, 1, false, false,
        [self](SelectUIStatus status, std::optional<SavedGameMetadata> game)
        {
            if (!self)
                return;
            // Unlike an upload, a download has no default slot to fall back on: a choice without a
            // file name has nothing to read and is reported as a failure.
            if (status != SelectUIStatus::SavedGameSelected || !game || game->Filename.empty())
            {
                self->EndDownload(status == SelectUIStatus::UserClosedUI ? nullptr
                                  : status == SelectUIStatus::SavedGameSelected
                                      ? "the picker chose no slot"
                                      : SelectUIStatusName(status).data());
                return;
            }
            self->OpenGoogleSavedGame(game->Filename,
                                      [self](SavedGameRequestStatus openStatus, SavedGameMetadata opened)
                                      {
                                          if (!self)
                                              return;
                                          if (openStatus != SavedGameRequestStatus::Success)
                                          {
                                              self->EndDownload(
                                                  SavedGameRequestStatusName(openStatus).data());
                                              return;
                                          }
                                          self->ReadGoogleSavedGame(opened);
                                      });
        });
}

void CloudSavePanel::ReadGoogleSavedGame(const SavedGameMetadata& game)
{
    // Remembered past this call: the error texts name the slot, and the comparison shows its name
    // and time.
    _downloadedFrom = game;
    Handle<CloudSavePanel> self(this);
    Services().ReadBinaryData(game,
                              [self](SavedGameRequestStatus status, std::vector<uint8_t> data)
                              {
                                  if (self)
                                      self->OnGoogleSavedGameRead(status, std::move(data));
                              });
}

void CloudSavePanel::OnGoogleSavedGameRead(SavedGameRequestStatus status, std::vector<uint8_t> data)
{
    if (status != SavedGameRequestStatus::Success)
    {
        EndDownload(SavedGameRequestStatusName(status).data());
        return;
    }
    // The bytes come from outside: decode them safely, then check what they say before the
    // player is even offered them.
    SaveData record;
    std::string why;
    // A failure here or in the check below leaves the local save untouched and puts the cause in
    // `why` for the log.
    if (!DecodeSaveData(data, record, why))
    {
        const std::string reason =
            "slot \"" + _downloadedFrom.Filename + "\" is not a save record (" + why + ")";
        EndDownload(reason.c_str());
        return;
    }
    // Comes before the check, so the record is judged in the same form the comparison will show.
    record.CreateMissingTables();
    if (!CheckSaveRecord(record, why))
    {
        const std::string reason =
            "slot \"" + _downloadedFrom.Filename + "\" holds an impossible record (" + why + ")";
        EndDownload(reason.c_str());
        return;
    }
    EndDownload(nullptr);
    // Two forms are kept: the decoded record for showing, and the original bytes for
    // ConfirmDownload to hand to the save manager.
    _downloaded = std::move(record);
    _downloadedBytes = std::move(data);
    OpenComparison();
}

// Puts the downloaded record in place of the local one. Returns true only when the record was both
// accepted and written to disk, and false when no comparison is open.
bool CloudSavePanel::ConfirmDownload()
{
    if (!IsComparing())
        return false;
    // Must be moved out before CloseComparison, which drops the stored bytes.
    std::vector<uint8_t> bytes = std::move(*_downloadedBytes);
    CloseComparison();
    SaveManager* save = SaveManager::Instance();
    if (!save || !save->PutSaveDataBytes(bytes))
    {
        log::Warn("Cloud download failed: the downloaded record could not be put in place");
        Tell(kDownloadFailed);
        return false;
    }
    // Written at once, so quitting now does not lose the record the player chose.
    if (!save->Save())
    {
        // The record has already been accepted at this point and only the write failed, so the
        // message differs from a failed download.
        Tell("Downloaded, but the save could not be written");
        return false;
    }
    Tell(kDownloaded);
    return true;
}

void CloudSavePanel::CancelDownload()
{
    // Without an open comparison there was no choice to report, so the status text stays as it
    // was.
    if (IsComparing())
    {
        log::Info("Cloud download: the player kept the local save");
        Tell(kKeptLocal);
    }
    CloseComparison();
}

// Ends the comparison from whichever state it is in: with nothing open, the resets do nothing and
// no object is destroyed. This lets OnDisable call it freely.
void CloudSavePanel::CloseComparison()
{
    _downloaded.reset();
    _downloadedBytes.reset();
    if (_comparison)
        _comparison->GetScene().Destroy(*_comparison);
    _comparison.Reset();
}

// Builds the dialog that sets the local and downloaded records side by side. _downloaded must
// already be filled, as it is read without a test.
void CloudSavePanel::OpenComparison()
{
    SaveManager* save = SaveManager::Instance();
    // Without a save manager the local column shows a default record.
    const SaveData local = save ? save->Data() : SaveData{};
    std::optional<std::chrono::system_clock::time_point> localSaved;
    std::error_code ec;
    // The error-code form does not throw, so a missing save file just leaves the time unset and
    // shows as "unknown".
    if (auto t = std::filesystem::last_write_time(GetEngine().GetPaths().dataDir / "save.dat", ec); !ec)
        localSaved = FileTimeToSystem(t);

    GameObject& shade = dialog::OpenLayer(GetGameObject().GetScene(), "CloudSaveComparison", 900);
    // The root of the layer's tree is kept, not the shade, so closing destroys the whole layer at
    // once.
    _comparison = &shade.GetTransform().Root().GetGameObject();
    GameObject& card = dialog::Card(shade, {1500.0f, 860.0f});
    dialog::Label(card, "Replace this device's save with the downloaded one?", {0.0f, 360.0f},
                  {1400.0f, 80.0f}, 46.0f)
        .Bold = true;
    // Three columns that do not share an inch, so a row's name never runs into its values at
    // any text size.
    const float left = -180.0f, right = 420.0f, label = -590.0f;
    // Taking each x as a box's centre, the columns span -720 to -460, -430 to 70 and 110 to 730,
    // inside a card reaching 750 to either side. Change a width or a position only together with
    // its neighbours.
    const Vec2 labelSize{260.0f, 70.0f}, leftSize{500.0f, 70.0f}, rightSize{620.0f, 70.0f};
    dialog::Label(card, "On this device", {left, 260.0f}, leftSize, 40.0f).Bold = true;
    dialog::Label(card, "Downloaded: " + _downloadedFrom.Filename, {right, 260.0f}, rightSize, 40.0f).Bold =
        true;
    const SaveData& cloud = *_downloaded;
    const std::pair<const char*, std::pair<std::string, std::string>> rows[] = {
        {"Coins", {std::to_string(local.Coins), std::to_string(cloud.Coins)}},
        {"Attempts", {std::to_string(local.Attempts), std::to_string(cloud.Attempts)}},
        {"Best distance",
         {fmt::format("{:.0f} m", BestDistance(local)), fmt::format("{:.0f} m", BestDistance(cloud))}},
        {"Play time", {FormatPlayTime(local.PlayDurationMilli), FormatPlayTime(cloud.PlayDurationMilli)}},
        {"Saved at", {Stamp(localSaved), Stamp(_downloadedFrom.LastModifiedTimestamp)}},
    };
    // Five rows 90 apart run from 170 down to -190, which leaves room above the buttons at -340. A
    // sixth would sit at -280 and run into them.
    float y = 170.0f;
    for (const auto& [name, values] : rows)
    {
        dialog::Label(card, name, {label, y}, labelSize, 38.0f, ui::Text::Alignment::MiddleLeft,
                      dialog::kMuted);
        dialog::Label(card, values.first, {left, y}, leftSize, 40.0f);
        dialog::Label(card, values.second, {right, y}, rightSize, 40.0f);
        y -= 90.0f;
    }
    Handle<CloudSavePanel> self(this);
    dialog::Button(
        card, "Replace", {-260.0f, -340.0f}, {440.0f, 110.0f},
        [self]
        {
            // The result is not needed here, as ConfirmDownload tells the player the outcome
            // itself.
            if (self)
                self->ConfirmDownload();
        },
        dialog::kAccent);
    dialog::Button(card, "Keep mine", {260.0f, -340.0f}, {440.0f, 110.0f},
                   [self]
                   {
                       if (self)
                           self->CancelDownload();
                   });
}
} // namespace gm
