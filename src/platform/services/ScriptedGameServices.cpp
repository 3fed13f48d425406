/*
 * Plays a saved-game service from memory: each request records its name, settles its answer at
 * once from the switches, the sign-in state and the slots, and hands the callback with that answer
 * to Later. Fetching, opening, committing and reading fail while signed out. To save or load, sign
 * in, open a slot, then commit or read with the metadata that the open returned, since both refuse
 * metadata whose IsOpen is not set.
 */
#include "platform/services/ScriptedGameServices.h"

namespace gm
{
void ScriptedGameServices::Authenticate(bool silent, SignInCallback callback)
{
    Calls.push_back(silent ? "Authenticate(silent)" : "Authenticate(prompt)");
    SignInStatus status = SignInStatus::Success;
    // A player already signed in succeeds either way, whatever the scripted answers say. Otherwise
    // a silent attempt without a remembered player gets UiSignInRequired, and a prompted one gets
    // PromptAnswer.
    if (!_signedIn)
        status = silent ? (RememberedPlayer ? SignInStatus::Success : SignInStatus::UiSignInRequired)
                        : PromptAnswer;
    // A prompted success also remembers the player, so later silent attempts succeed until SignOut
    // clears both flags.
    if (status == SignInStatus::Success)
        _signedIn = RememberedPlayer = true;
    Later([callback, status] { callback(status); });
}

void ScriptedGameServices::SignOut()
{
    Calls.push_back("SignOut");
    _signedIn = RememberedPlayer = false;
}

void ScriptedGameServices::FetchAllSavedGames(ListCallback callback)
{
    Calls.push_back("FetchAllSavedGames");
    if (FailFetch || !_signedIn)
    {
        Later([callback] { callback(SavedGameRequestStatus::InternalError, {}); });
        return;
    }
    std::vector<SavedGameMetadata> list;
    // The map is ordered by name, so the list is too. The metadata is copied now, and a commit
    // made before the callback runs does not show in it.
    for (const auto& [name, slot] : Slots)
        list.push_back(slot.meta);
    Later([callback, list] { callback(SavedGameRequestStatus::Success, list); });
}

void ScriptedGameServices::ShowSelectSavedGameUI(std::string_view title, int maxDisplayed, bool allowCreate,
                                                 bool allowDelete, SelectCallback callback)
{
    Calls.push_back("ShowSelectSavedGameUI");
    PickerCalls.push_back({std::string(title), maxDisplayed, allowCreate, allowDelete});
    // Stays nullopt when nothing is scripted, which below counts as the user closing the picker.
    PickerAnswer answer;
    if (!PickerAnswers.empty())
    {
        answer = PickerAnswers.front();
        PickerAnswers.pop_front();
    }
    if (!answer)
    {
        Later([callback] { callback(SelectUIStatus::UserClosedUI, std::nullopt); });
        return;
    }
    // An answer that matches no slot, such as "" for a new one, still reports a selection, with
    // this default metadata.
    SavedGameMetadata picked;
    if (auto it = Slots.find(*answer); it != Slots.end())
        picked = it->second.meta;
    Later([callback, picked] { callback(SelectUIStatus::SavedGameSelected, picked); });
}

void ScriptedGameServices::OpenWithAutomaticConflictResolution(std::string_view filename,
                                                               OpenCallback callback)
{
    Calls.push_back("Open(" + std::string(filename) + ")");
    if (FailOpen || !_signedIn || !IsValidSlotName(filename))
    {
        Later([callback] { callback(SavedGameRequestStatus::BadInputError, {}); });
        return;
    }
    // A valid name without a slot opens as well. The slot itself is created by CommitUpdate, so
    // reading a new name before its first commit fails.
    SavedGameMetadata meta;
    if (auto it = Slots.find(filename); it != Slots.end())
        meta = it->second.meta;
    meta.Filename = std::string(filename);
    meta.IsOpen = true;
    Later([callback, meta] { callback(SavedGameRequestStatus::Success, meta); });
}

void ScriptedGameServices::CommitUpdate(const SavedGameMetadata& game, const SavedGameMetadataUpdate& update,
                                        std::vector<uint8_t> bytes, OpenCallback callback)
{
    Calls.push_back("Commit(" + game.Filename + ")");
    if (FailCommit || !_signedIn || !game.IsOpen)
    {
        Later([callback] { callback(SavedGameRequestStatus::InternalError, {}); });
        return;
    }
    // Creates the slot on the first commit to that name; later commits overwrite its description,
    // played time and bytes.
    Slot& slot = Slots[game.Filename];
    slot.meta.Filename = game.Filename;
    slot.meta.Description = update.Description;
    slot.meta.TotalTimePlayed = update.PlayedTime;
    slot.bytes = std::move(bytes);
    Later([callback, meta = slot.meta] { callback(SavedGameRequestStatus::Success, meta); });
}

void ScriptedGameServices::ReadBinaryData(const SavedGameMetadata& game, ReadCallback callback)
{
    Calls.push_back("Read(" + game.Filename + ")");
    auto it = Slots.find(game.Filename);
    if (FailRead || !_signedIn || !game.IsOpen || it == Slots.end())
    {
        Later([callback] { callback(SavedGameRequestStatus::InternalError, {}); });
        return;
    }
    // The bytes are copied into the closure, so the callback gets them as they were at the time of
    // the call.
    Later([callback, bytes = it->second.bytes] { callback(SavedGameRequestStatus::Success, bytes); });
}
} // namespace gm
