/*
 * Converts between the binary save and JSON for two commands, one showing a save and one writing
 * it. Showing reads the file, decodes it to a SaveData and prints that; writing takes the path the
 * other way, from JSON text to a SaveData to encoded bytes. The stages report through one shared
 * error string, and the first to fail ends the command with status 1 and a message on err.
 */
#include "persistence/SaveCommand.h"

#include "persistence/SaveDecoder.h"
#include "persistence/SaveEncoder.h"
#include "persistence/SaveFile.h"
#include "persistence/SaveFormatLimits.h"
#include "persistence/SaveJson.h"

namespace gm
{
namespace
{
// A JSON save spells out every number and name, so it may run to many times its binary size.
constexpr size_t kMaxJsonBytes = 64 * save_format::kMaxStreamBytes;
} // namespace

int RunSaveShow(const std::filesystem::path& file, std::ostream& out, std::ostream& err)
{
    std::vector<uint8_t> bytes;
    std::string error;
    switch (SaveFile::Read(file, save_format::kMaxStreamBytes, bytes, error))
    {
    case SaveFile::ReadStatus::Missing:
        err << "save show: there is no save file at " << file.string() << "\n";
        return 1;
    case SaveFile::ReadStatus::Failed:
        err << "save show: " << error << "\n";
        return 1;
    case SaveFile::ReadStatus::Ok:
        break;
    }
    // Tables absent from the stream are still null when the record is printed, since
    // CreateMissingTables is not called here.
    SaveData data;
    if (!DecodeSaveData(bytes, data, error))
    {
        err << "save show: " << file.string() << " is not a save file: " << error << "\n";
        return 1;
    }
    out << SaveDataToJson(data) << "\n";
    return 0;
}

int RunSaveWrite(const std::filesystem::path& json, const std::filesystem::path& file, std::ostream& out,
                 std::ostream& err)
{
    std::vector<uint8_t> text;
    std::string error;
    switch (SaveFile::Read(json, kMaxJsonBytes, text, error))
    {
    case SaveFile::ReadStatus::Missing:
        err << "save write: there is no file " << json.string() << "\n";
        return 1;
    case SaveFile::ReadStatus::Failed:
        err << "save write: " << error << "\n";
        return 1;
    case SaveFile::ReadStatus::Ok:
        break;
    }
    SaveData data;
    // The text is passed with its length, so the buffer needs no closing null byte.
    if (!SaveDataFromJson(std::string_view(reinterpret_cast<const char*>(text.data()), text.size()), data,
                          error))
    {
        err << "save write: " << json.string() << ": " << error << "\n";
        return 1;
    }
    // Encoding finishes in memory before the target is touched, so a record the encoder refuses
    // leaves an existing save as it was.
    std::vector<uint8_t> bytes;
    if (!EncodeSaveData(data, bytes, error))
    {
        err << "save write: " << json.string() << ": " << error << "\n";
        return 1;
    }
    std::string warning;
    if (!SaveFile(file).Write(bytes, true, error, warning))
    {
        err << "save write: " << error << "\n";
        return 1;
    }
    // A warning comes with a completed write, so the status stays 0.
    if (!warning.empty())
        err << "save write: " << warning << "\n";
    out << "Wrote " << file.string() << " (" << bytes.size() << " bytes).\n";
    return 0;
}
} // namespace gm
