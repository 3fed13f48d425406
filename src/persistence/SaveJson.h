#pragma once

#include "persistence/SaveData.h"

#include <string>
#include <string_view>

namespace gm
{
// The record as JSON, for reading and editing by hand: members named and ordered as in the file,
// tables as ordered lists of {"key", "value"} objects (or null), dates as {"date": ISO date,
// "kind": "Local" | "Utc" | "Unspecified"}, floats as numbers that read back to the same float
// (or "NaN", "Infinity", "-Infinity"). Writing then parsing gives back the same record.
std::string SaveDataToJson(const SaveData& data);

// Every member must be present, once, with a value of its type; errors name the member.
// `out` is untouched on failure.
bool SaveDataFromJson(std::string_view text, SaveData& out, std::string& error);
} // namespace gm
