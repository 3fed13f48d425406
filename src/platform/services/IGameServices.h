#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace gm
{
enum class SignInStatus
{
    Success,
    Canceled,         // the player closed the prompt
    UiSignInRequired, // a silent sign-in found no remembered player
    InternalError,
};
std::string_view SignInStatusName(SignInStatus status);

enum class SavedGameRequestStatus
{
    Success,
    TimeoutError,
    InternalError,
    AuthenticationError,
    BadInputError,
};
std::string_view SavedGameRequestStatusName(SavedGameRequestStatus status);

enum class SelectUIStatus
{
    SavedGameSelected,
    UserClosedUI,
    InternalError,
    TimeoutError,
    AuthenticationError,
    BadInputError,
};
std::string_view SelectUIStatusName(SelectUIStatus status);

// A cloud slot. An empty Filename in a selection means "a new slot".
struct SavedGameMetadata
{
    std::string Filename;
    std::string Description;
    std::chrono::milliseconds TotalTimePlayed{0};
    std::chrono::system_clock::time_point LastModifiedTimestamp{};
    bool IsOpen = false;
};

struct SavedGameMetadataUpdate
{
    std::chrono::milliseconds PlayedTime{0};
    std::string Description;
};

// The platform's game services: player sign-in and cloud saved games. Every answer arrives
// through its callback on the main thread, on a frame after the call.
class IGameServices
{
public:
    static constexpr std::string_view kDefaultSlotName = "Save.dat";

    using SignInCallback = std::function<void(SignInStatus)>;
    using ListCallback = std::function<void(SavedGameRequestStatus, std::vector<SavedGameMetadata>)>;
    using SelectCallback = std::function<void(SelectUIStatus, std::optional<SavedGameMetadata>)>;
    using OpenCallback = std::function<void(SavedGameRequestStatus, SavedGameMetadata)>;
    using ReadCallback = std::function<void(SavedGameRequestStatus, std::vector<uint8_t>)>;

    virtual ~IGameServices() = default;
    // Sets the client up with saved games enabled; once per launch.
    virtual void Activate() = 0;
    virtual bool IsActivated() const = 0;
    // Silent: no prompt, succeeds only for a player already signed in on this device.
    virtual void Authenticate(bool silent, SignInCallback callback) = 0;
    virtual bool IsAuthenticated() const = 0;
    virtual void SignOut() = 0;
    virtual void FetchAllSavedGames(ListCallback callback) = 0;
    // The slot picker: `title` on top, at most `maxDisplayed` slots, an optional create-new entry.
    virtual void ShowSelectSavedGameUI(std::string_view title, int maxDisplayed, bool allowCreate,
                                       bool allowDelete, SelectCallback callback) = 0;
    // Opens (or creates) a slot by name; when versions conflict the most recently saved wins.
    virtual void OpenWithAutomaticConflictResolution(std::string_view filename, OpenCallback callback) = 0;
    virtual void CommitUpdate(const SavedGameMetadata& game, const SavedGameMetadataUpdate& update,
                              std::vector<uint8_t> bytes, OpenCallback callback) = 0;
    virtual void ReadBinaryData(const SavedGameMetadata& game, ReadCallback callback) = 0;
    // Once a frame, with real seconds.
    virtual void Update(float unscaledDeltaTime) = 0;
    // A card of the service's own is up in the window (an advert, a store dialog, a prompt):
    // the game under it waits until it closes. Services that draw nothing never show one.
    virtual bool ShowsCard() const { return false; }
};

// A slot name that cannot leave the cloud folder: 1 to 64 of letters, digits, ' ', '.', '_'
// and '-', not starting with '.', without "..", and not ending with ' ' or '.'.
bool IsValidSlotName(std::string_view name);
} // namespace gm
