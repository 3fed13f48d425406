#pragma once

#include "platform/core/Handle.h"
#include "platform/services/CloudFolder.h"
#include "platform/services/GameServicesBase.h"

namespace gm
{
class Engine;
class GameObject;
class IClock;

// The desktop game services: the cloud is CloudFolder "cloud/" of the data folder; signing in
// with the prompt opens a card in the window ("Sign in" / "Cancel") and is remembered in
// "cloud/account.json", so the next silent sign-in succeeds until the player signs out; the
// slot picker is a list in the window (newest first) with an optional "New slot" entry.
class FolderGameServices final : public GameServicesBase
{
public:
    static constexpr const char* kAccountFile = "account.json";
    static constexpr const char* kPlayerName = "Desktop player";

    // `engine` and `clock` must outlive the service.
    FolderGameServices(Engine& engine, const IClock& clock, std::filesystem::path cloudFolder);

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

    // What the dialogs' buttons do; false when that dialog is not open.
    bool AnswerSignIn(bool signIn);
    // `index` into the slots the picker shows; nullopt picks "New slot".
    bool PickSlot(std::optional<std::size_t> index);
    bool ClosePicker();
    bool IsAskingSignIn() const { return static_cast<bool>(_signInCallback); }
    bool IsPicking() const { return static_cast<bool>(_pickCallback); }
    bool ShowsCard() const override { return IsAskingSignIn() || IsPicking(); }
    const std::vector<SavedGameMetadata>& PickerSlots() const { return _pickerSlots; }
    const CloudFolder& Cloud() const { return _cloud; }

private:
    bool RememberedSignIn() const;
    void RememberSignIn(bool signedIn) const;
    void CloseLayer();

    Engine& _engine;
    const IClock& _clock;
    CloudFolder _cloud;
    bool _signedIn = false;
    SignInCallback _signInCallback;
    SelectCallback _pickCallback;
    bool _pickerAllowsCreate = false;
    std::vector<SavedGameMetadata> _pickerSlots;
    Handle<GameObject> _layer;
};
} // namespace gm
