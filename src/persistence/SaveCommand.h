#pragma once

#include <filesystem>
#include <ostream>

namespace gm
{
// `gravemaw save show [FILE]`: prints the save file as JSON (see SaveJson.h). Returns the exit
// status: 0, or 1 with a message on `err` when the file is missing or is not a save.
int RunSaveShow(const std::filesystem::path& file, std::ostream& out, std::ostream& err);

// `gravemaw save write JSON_FILE [FILE]`: checks the JSON and writes it as a save file, the
// way the game saves (a save already at FILE is kept as FILE.bak). Returns 0, or 1 with a
// message naming the bad member, in which case nothing is written.
int RunSaveWrite(const std::filesystem::path& json, const std::filesystem::path& file, std::ostream& out,
                 std::ostream& err);
} // namespace gm
