#pragma once

#include "persistence/SaveData.h"

#include <optional>
#include <string>

namespace gm::test
{
// The plain-text form of a record that the C# peer reads and prints (see mono/SaveInterop.cs):
// one member per line, strings as UTF-8 hex, floats and dates as their raw bits.
std::string ToInteropText(const SaveData& data);
std::optional<SaveData> FromInteropText(const std::string& text);
} // namespace gm::test
