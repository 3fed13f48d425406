#pragma once

#include "platform/services/GameServicesBase.h"

#include <deque>
#include <map>

namespace gm
{
// Game services in memory for tests and headless runs: slots in a map, scripted sign-in and
// picker answers, and a failure switch per operation. Every call is recorded by name.
class ScriptedGameServices final : public GameServicesBase
{
public:
    struct Slot
    {
        SavedGameMetadata meta;
        std::vector<uint8_t> bytes;
    };
    // What the picker answers next: a slot by file name, "" for a new slot, nullopt to close it.
    using PickerAnswer = std::optional<std::string>;

    void Authenticate(bool silent, SignInCallback callback) override;
    bool IsAuthenticated() const override { return _signedIn; }
    void SignOut() override;
    void FetchAllSavedGames(ListCallback callback) override;
    void ShowSelectSavedGameUI(std::string_view title, int maxDisplayed, bool allowCreate, bool allowDelete,
                               SelectCallback callback) override;
    void OpenWithAutomaticConflictResolution(std::string_view filename, OpenCallback callback) override;
    void CommitUpdate(const SavedGameMetadata& game, const SavedGameMetadataUpdate& update,
                      std::vector<uint8_t> bytes, OpenCallback callback) override;
    void ReadBinaryData(const SavedGameMetadata& game, ReadCallback callback) override;

    // The answer to a prompted sign-in (a silent one succeeds only when RememberedPlayer is set).
    SignInStatus PromptAnswer = SignInStatus::Success;
    bool RememberedPlayer = false;
    bool FailFetch = false, FailOpen = false, FailCommit = false, FailRead = false;
    std::deque<PickerAnswer> PickerAnswers;

    std::map<std::string, Slot, std::less<>> Slots;
    // What the picker was last shown with.
    struct PickerCall
    {
        std::string title;
        int maxDisplayed;
        bool allowCreate;
        bool allowDelete;
    };
    std::vector<PickerCall> PickerCalls;
    std::vector<std::string> Calls;

private:
    bool _signedIn = false;
};
} // namespace gm
