/*
 * Provides sign-in, a saved-game picker and slot reads and writes on top of a CloudFolder and the
 * dialog parts. Callers sign in, open a slot to get metadata marked IsOpen, then read or commit
 * with that metadata. Results are passed to Later instead of being called on the spot, for
 * failures too. The sign-in prompt and the picker share one layer handle, and each keeps its
 * caller's callback until a button answers it.
 */
#include "platform/services/FolderGameServices.h"

#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/files/AtomicFile.h"
#include "platform/services/DialogKit.h"

#include <fmt/format.h>
#include <fstream>
#include <nlohmann/json.hpp>

namespace gm
{
namespace
{
std::string SlotLine(const SavedGameMetadata& slot)
{
    // The cast cuts off part minutes: 119 seconds played shows as 1 min.
    const auto minutes = std::chrono::duration_cast<std::chrono::minutes>(slot.TotalTimePlayed).count();
    return fmt::format("{}   ({} min played)   {}", slot.Filename, minutes, slot.Description);
}
} // namespace

FolderGameServices::FolderGameServices(Engine& engine, const IClock& clock, std::filesystem::path cloudFolder)
    : _engine(engine), _clock(clock), _cloud(std::move(cloudFolder))
{
}

bool FolderGameServices::RememberedSignIn() const
{
    std::ifstream in(_cloud.Folder() / kAccountFile);
    if (!in)
        return false;
    // Parsing with exceptions off turns a broken file into a discarded value, which is not an
    // object, so it counts as not signed in, as does a missing key.
    const nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    return doc.is_object() && doc.value("signedIn", false);
}

void FolderGameServices::RememberSignIn(bool signedIn) const
{
    nlohmann::json doc{{"signedIn", signedIn}, {"player", kPlayerName}};
    std::string error;
    // A failed write is only logged: the sign-in state of this run stands, but the next run will
    // not know of it.
    if (!WriteFileAtomically(_cloud.Folder() / kAccountFile, doc.dump(2) + "\n", false, &error))
        log::Warn("Sandbox sign-in: cannot remember the account ({})", error);
}

void FolderGameServices::Authenticate(bool silent, SignInCallback callback)
{
    // The account file matters only to silent calls; an interactive call with just a remembered
    // account still shows the prompt. The file is not read once `_signedIn` is set.
    if (_signedIn || (silent && RememberedSignIn()))
    {
        _signedIn = true;
        Later([callback] { callback(SignInStatus::Success); });
        return;
    }
    if (silent)
    {
        Later([callback] { callback(SignInStatus::UiSignInRequired); });
        return;
    }
    if (IsAskingSignIn())
    {
        // One prompt at a time: the earlier caller keeps the prompt.
        Later([callback] { callback(SignInStatus::InternalError); });
        return;
    }
    _signInCallback = std::move(callback);
    CloseLayer();
    GameObject& shade = dialog::OpenLayer(_engine, "SignInDialog", 1050);
    _layer = &shade.GetTransform().Root().GetGameObject();
    GameObject& card = dialog::Card(shade, {1000.0f, 480.0f});
    dialog::Label(card, "Game services (desktop sandbox)", {0.0f, 160.0f}, {900.0f, 70.0f}, 44.0f).Bold =
        true;
    dialog::Label(
        card,
        fmt::format("Sign in as \"{}\"? Saved games go to the cloud folder of this computer.", kPlayerName),
        {0.0f, 40.0f}, {900.0f, 130.0f}, 36.0f, ui::Text::Alignment::MiddleCenter, dialog::kMuted);
    dialog::Button(
        card, "Sign in", {-220.0f, -140.0f}, {360.0f, 110.0f}, [this] { AnswerSignIn(true); },
        dialog::kAccent);
    dialog::Button(card, "Cancel", {220.0f, -140.0f}, {360.0f, 110.0f}, [this] { AnswerSignIn(false); });
}

bool FolderGameServices::AnswerSignIn(bool signIn)
{
    if (!IsAskingSignIn())
        return false;
    // The callback is moved out so that it is answered once. The member is then set to null
    // because a moved-from std::function may still hold something.
    SignInCallback callback = std::move(_signInCallback);
    _signInCallback = nullptr;
    CloseLayer();
    // Cancel writes nothing, so an account remembered earlier stays as it was.
    if (signIn)
    {
        _signedIn = true;
        RememberSignIn(true);
    }
    const SignInStatus status = signIn ? SignInStatus::Success : SignInStatus::Canceled;
    Later([callback, status] { callback(status); });
    return true;
}

void FolderGameServices::SignOut()
{
    _signedIn = false;
    // The file must change along with the flag, or the next silent Authenticate would sign the
    // player in again.
    RememberSignIn(false);
}

void FolderGameServices::FetchAllSavedGames(ListCallback callback)
{
    if (!_signedIn)
    {
        Later([callback] { callback(SavedGameRequestStatus::AuthenticationError, {}); });
        return;
    }
    // The folder is listed when the queued call runs, not now, so slots written in between are
    // included.
    Later([this, callback] { callback(SavedGameRequestStatus::Success, _cloud.List()); });
}

void FolderGameServices::ShowSelectSavedGameUI(std::string_view title, int maxDisplayed, bool allowCreate,
                                               bool, SelectCallback callback)
{
    if (!_signedIn || IsPicking())
    {
        // While a picker is open a second request gets InternalError, and the first caller keeps
        // the picker.
        const SelectUIStatus status =
            _signedIn ? SelectUIStatus::InternalError : SelectUIStatus::AuthenticationError;
        Later([callback, status] { callback(status, std::nullopt); });
        return;
    }
    _pickCallback = std::move(callback);
    _pickerAllowsCreate = allowCreate;
    // This copy must stay unchanged while the picker is open, because the buttons hold indices
    // into it.
    _pickerSlots = _cloud.List();
    // List puts the newest first, so the cut drops the oldest slots. A negative limit shows them
    // all, and 0 shows none.
    if (maxDisplayed >= 0 && _pickerSlots.size() > static_cast<std::size_t>(maxDisplayed))
        _pickerSlots.resize(static_cast<std::size_t>(maxDisplayed));

    CloseLayer();
    GameObject& shade = dialog::OpenLayer(_engine, "SavedGamePicker", 1050);
    _layer = &shade.GetTransform().Root().GetGameObject();
    const float rows = static_cast<float>(_pickerSlots.size() + (allowCreate ? 1 : 0));
    // At least one row is reserved, for the "No saved games yet" line. Two slots and "New slot"
    // make 3 rows and a height of 690: the title is at 275, the rows at 155, 25 and -105, and
    // Close at -245, its lower side 50 above the card's bottom at -345.
    const float height = 300.0f + 130.0f * std::max(rows, 1.0f);
    GameObject& card = dialog::Card(shade, {1300.0f, height});
    float y = height / 2.0f - 70.0f;
    dialog::Label(card, title, {0.0f, y}, {1200.0f, 80.0f}, 48.0f).Bold = true;
    y -= 120.0f;
    for (std::size_t i = 0; i < _pickerSlots.size(); ++i, y -= 130.0f)
        dialog::Button(card, SlotLine(_pickerSlots[i]), {0.0f, y}, {1200.0f, 110.0f},
                       [this, i] { PickSlot(i); });
    if (allowCreate)
    {
        dialog::Button(
            card, "New slot", {0.0f, y}, {1200.0f, 110.0f}, [this] { PickSlot(std::nullopt); },
            dialog::kAccent);
        y -= 130.0f;
    }
    // Reached only with no slots and creation not allowed; otherwise "New slot" already fills the
    // row.
    if (rows == 0.0f)
    {
        dialog::Label(card, "No saved games yet", {0.0f, y}, {1200.0f, 110.0f}, 40.0f,
                      ui::Text::Alignment::MiddleCenter, dialog::kMuted);
        y -= 130.0f;
    }
    dialog::Button(card, "Close", {0.0f, y - 10.0f}, {400.0f, 100.0f}, [this] { ClosePicker(); });
}

bool FolderGameServices::PickSlot(std::optional<std::size_t> index)
{
    // No index means "New slot". A refused pick leaves the picker and its callback in place.
    if (!IsPicking() || (index && *index >= _pickerSlots.size()) || (!index && !_pickerAllowsCreate))
        return false;
    SelectCallback callback = std::move(_pickCallback);
    _pickCallback = nullptr;
    CloseLayer();
    // Both branches give a filled optional: "New slot" yields default metadata, not nullopt, so
    // the caller has to supply the name. ClosePicker is the one that passes nullopt.
    std::optional<SavedGameMetadata> picked =
        index ? std::optional(_pickerSlots[*index]) : SavedGameMetadata{};
    Later([callback, picked] { callback(SelectUIStatus::SavedGameSelected, picked); });
    return true;
}

bool FolderGameServices::ClosePicker()
{
    if (!IsPicking())
        return false;
    SelectCallback callback = std::move(_pickCallback);
    _pickCallback = nullptr;
    CloseLayer();
    Later([callback] { callback(SelectUIStatus::UserClosedUI, std::nullopt); });
    return true;
}

// Opening creates no file: a valid name never written before succeeds too, which is how a new slot
// begins.
void FolderGameServices::OpenWithAutomaticConflictResolution(std::string_view filename, OpenCallback callback)
{
    // One device writes this cloud, so there is never more than one version to choose from.
    std::optional<SavedGameMetadata> meta = _signedIn ? _cloud.Describe(filename) : std::nullopt;
    if (!meta)
    {
        const SavedGameRequestStatus status =
            _signedIn ? SavedGameRequestStatus::BadInputError : SavedGameRequestStatus::AuthenticationError;
        if (_signedIn)
            log::Warn(
                "Sandbox cloud: \"{}\" is not a slot name (letters, digits, ' ', '.', '_', '-'; no \"..\")",
                filename);
        Later([callback, status] { callback(status, {}); });
        return;
    }
    // CommitUpdate and ReadBinaryData turn down metadata without this mark, such as entries
    // straight from the list.
    meta->IsOpen = true;
    Later([callback, m = std::move(*meta)] { callback(SavedGameRequestStatus::Success, m); });
}

void FolderGameServices::CommitUpdate(const SavedGameMetadata& game, const SavedGameMetadataUpdate& update,
                                      std::vector<uint8_t> bytes, OpenCallback callback)
{
    if (!_signedIn || !game.IsOpen)
    {
        const SavedGameRequestStatus status =
            _signedIn ? SavedGameRequestStatus::BadInputError : SavedGameRequestStatus::AuthenticationError;
        Later([callback, status] { callback(status, {}); });
        return;
    }
    std::string error;
    const auto now = _clock.NowUtc();
    if (!_cloud.Write(game.Filename, update, now,
                      std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), error))
    {
        log::Error("Sandbox cloud: cannot write slot \"{}\": {}", game.Filename, error);
        Later([callback] { callback(SavedGameRequestStatus::InternalError, {}); });
        return;
    }
    // The dereference holds because Describe returns nullopt only for an invalid name, and Write
    // has just accepted this one. Describe does not set IsOpen, so open the slot again before
    // using the returned metadata for another read or commit.
    SavedGameMetadata written = *_cloud.Describe(game.Filename);
    Later([callback, written] { callback(SavedGameRequestStatus::Success, written); });
}

void FolderGameServices::ReadBinaryData(const SavedGameMetadata& game, ReadCallback callback)
{
    if (!_signedIn || !game.IsOpen)
    {
        const SavedGameRequestStatus status =
            _signedIn ? SavedGameRequestStatus::BadInputError : SavedGameRequestStatus::AuthenticationError;
        Later([callback, status] { callback(status, {}); });
        return;
    }
    std::string error;
    // The bytes are read now and only their delivery waits, so a later commit does not change
    // them. A slot opened but never written has no blob and ends in InternalError.
    auto bytes = _cloud.Read(game.Filename, error);
    if (!bytes)
    {
        log::Error("Sandbox cloud: cannot read slot \"{}\": {}", game.Filename, error);
        Later([callback] { callback(SavedGameRequestStatus::InternalError, {}); });
        return;
    }
    Later([callback, b = std::move(*bytes)] { callback(SavedGameRequestStatus::Success, b); });
}

void FolderGameServices::CloseLayer()
{
    // The handle may be empty when no dialog is up, so closing twice does no harm. Destroy has to
    // come before Reset, which forgets the object.
    if (_layer)
        _layer->GetScene().Destroy(*_layer);
    _layer.Reset();
}
} // namespace gm
