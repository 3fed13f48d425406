#pragma once

#include "persistence/SaveData.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/services/IGameServices.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace gm
{
namespace ui
{
class Button;
class Text;
} // namespace ui

// The cloud-save panel, shown while signed in: upload the save to a cloud slot, download one,
// sign out. A download never replaces the local record by itself: both records are shown side
// by side, and only "Replace" puts the downloaded one in place and saves it at once. A
// download that is not a sound save record, and any failed transfer, says so in StatusText.
class CloudSavePanel : public Component
{
public:
    static constexpr const char* kUploadTitle = "Upload save file to...";
    static constexpr const char* kDownloadTitle = "Download save file from...";
    static constexpr const char* kUploadFailed = "Upload failed";
    static constexpr const char* kDownloadFailed = "Download failed";
    static constexpr const char* kUploaded = "Save uploaded";
    static constexpr const char* kDownloaded = "Save downloaded";
    static constexpr const char* kKeptLocal = "Kept the save on this device";

    Handle<ui::Button> DownloadButton;
    Handle<ui::Button> UploadButton;
    Handle<ui::Button> LogoutButton;
    Handle<GameObject> LoginButton;
    // Where the outcome of a transfer is shown to the player (optional).
    Handle<ui::Text> StatusText;

    void ShowGoogleSavedGameUploadOverlay();
    void ShowGoogleSavedGameDownloadOverlay();
    void OpenGoogleSavedGame(const std::string& filename, IGameServices::OpenCallback callback);
    void WriteGoogleSavedGame(const SavedGameMetadata& game, std::vector<uint8_t> savedData,
                              std::chrono::milliseconds totalPlayTime);
    void OnGoogleSavedGameWritten(SavedGameRequestStatus status, const SavedGameMetadata& game);
    void ReadGoogleSavedGame(const SavedGameMetadata& game);
    void OnGoogleSavedGameRead(SavedGameRequestStatus status, std::vector<uint8_t> data);
    void ShowLoginButton();

    // The side-by-side choice after a sound download.
    bool IsComparing() const { return _downloaded.has_value(); }
    // Replaces the local record with the downloaded one and saves it; false when not comparing
    // or the save could not be written (the local record is then kept).
    bool ConfirmDownload();
    void CancelDownload();
    // What the player was last told ("" until a transfer ended).
    const std::string& Status() const { return _status; }

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    IGameServices& Services() const;
    void Tell(std::string text);
    void EndUpload(const char* failure);
    void EndDownload(const char* failure);
    void OpenComparison();
    void CloseComparison();

    std::optional<std::vector<uint8_t>> _downloadedBytes;
    std::optional<SaveData> _downloaded;
    SavedGameMetadata _downloadedFrom;
    Handle<GameObject> _comparison;
    std::string _status;
};

// "h:mm:ss" of a play time in milliseconds.
std::string FormatPlayTime(int64_t milliseconds);
} // namespace gm
