#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace gm::NetFormat::detail
{
// value.ToString(format) appended to `out`; false (logged, the format written instead) on a
// format the value's type does not take.
bool AppendFloating(std::string& out, double value, bool isFloat, std::string_view format);
bool AppendInteger(std::string& out, int64_t value, std::string_view format);
} // namespace gm::NetFormat::detail
