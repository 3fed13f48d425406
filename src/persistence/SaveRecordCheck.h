#pragma once

#include "persistence/SaveData.h"

#include <string>

namespace gm
{
// Whether a record that decoded from outside bytes (a cloud download) is one the game can
// take: coins and every counter not negative, every float finite (distances not negative),
// volumes within 0..1, at most ten top-ten entries, names and table keys of at most
// kMaxNameLength bytes. A decodable stream can still say any of these; the game's own
// operations never produce them. On refusal `why` names the first offending member.
inline constexpr std::size_t kMaxNameLength = 64;
bool CheckSaveRecord(const SaveData& record, std::string& why);
} // namespace gm
