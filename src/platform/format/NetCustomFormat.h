#pragma once

#include "platform/format/NetDigits.h"

#include <string>
#include <string_view>

namespace gm::NetFormat::detail
{
// Appends `n` written with a custom format ("0.00", "#,##0", "0.0;(0.0);zero"): digit
// placeholders, the point, group and scaling commas, "%", quoted and escaped literals, and up
// to three sections (positive, negative, zero). Rounds `n` as the format asks.
void FormatCustom(std::string& out, Number& n, std::string_view format);
} // namespace gm::NetFormat::detail
