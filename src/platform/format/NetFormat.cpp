/*
 * Turns values into text by handing each one to the number formatters, and expands composite
 * format strings such as "{0,6:N2}". FormatArgsTo scans the format once from left to right,
 * copying plain characters, resolving doubled braces and cutting each item into index, alignment
 * and format. AppendArg then picks the formatter by the argument's kind, and padding is added
 * afterwards around whatever was appended. A fault does not abandon the output: the result is
 * false, but the text written so far stays in the buffer.
 */
#include "platform/format/NetFormat.h"

#include "platform/Log.h"
#include "platform/format/NetNumberFormat.h"

#include <charconv>
#include <cstdlib>

namespace gm::NetFormat
{
using detail::AppendFloating;
using detail::AppendInteger;

namespace
{
bool AppendArg(std::string& out, const Arg& arg, std::string_view format)
{
    switch (arg.GetKind())
    {
    case Arg::Kind::Integer:
        return AppendInteger(out, arg.Integer(), format);
    case Arg::Kind::Float:
        return AppendFloating(out, arg.Floating(), true, format);
    case Arg::Kind::Double:
        return AppendFloating(out, arg.Floating(), false, format);
    case Arg::Kind::Text:
        // Texts take no format, as in .NET.
        out += arg.Text();
        return true;
    }
    return false;
}
} // namespace

// The buffer is cleared before the format is read, so the format must not be a view into the same
// string.
bool ToStringTo(std::string& out, double value, std::string_view format)
{
    out.clear();
    return AppendFloating(out, value, false, format);
}

// Widening to double loses nothing, but the formatter must still be told it was a float: 0.1f then
// prints as "0.1" and not with the extra digits its double form has.
bool ToStringTo(std::string& out, float value, std::string_view format)
{
    out.clear();
    return AppendFloating(out, value, true, format);
}

bool ToStringTo(std::string& out, int64_t value, std::string_view format)
{
    out.clear();
    return AppendInteger(out, value, format);
}

std::string ToString(double value, std::string_view format)
{
    std::string out;
    ToStringTo(out, value, format);
    return out;
}

std::string ToString(float value, std::string_view format)
{
    std::string out;
    ToStringTo(out, value, format);
    return out;
}

std::string ToString(int64_t value, std::string_view format)
{
    std::string out;
    ToStringTo(out, value, format);
    return out;
}

bool FormatArgsTo(std::string& out, std::string_view format, const Arg* args, std::size_t count)
{
    out.clear();
    bool ok = true;
    // Only the first fault of a call is logged, so a badly broken string does not fill the log;
    // the later ones still leave the result false.
    auto fail = [&](std::string_view why)
    {
        if (ok)
            log::Error("Format string \"{}\": {}", format, why);
        ok = false;
    };
    std::size_t i = 0;
    while (i < format.size())
    {
        const char ch = format[i];
        if (ch == '}')
        {
            // A doubled '}' consumes two characters and a lone one consumes one, yet both write a
            // single '}'.
            if (i + 1 < format.size() && format[i + 1] == '}')
                i += 2;
            else
            {
                fail("a '}' that closes nothing");
                ++i;
            }
            out += '}';
            continue;
        }
        if (ch != '{')
        {
            out += ch;
            ++i;
            continue;
        }
        // This test has to come before the search for an item: "{{0}}" must give "{0}" and not be
        // read as an item.
        if (i + 1 < format.size() && format[i + 1] == '{')
        {
            out += '{';
            i += 2;
            continue;
        }
        // An item: {index[,alignment][:format]}
        const std::size_t close = format.find('}', i);
        // With no '}' ahead there is no item to skip past, so the rest of the string is copied as
        // it stands and the scan ends.
        if (close == std::string_view::npos)
        {
            fail("a '{' that is never closed");
            out += format.substr(i);
            break;
        }
        // For "{0,6:N2}" the item is "0,6:N2", the head "0,6" and the item format "N2". Splitting
        // at the colon first keeps a comma inside the format, as in "{0:#,##0}", from being taken
        // for an alignment.
        const std::string_view item = format.substr(i + 1, close - i - 1);
        const std::size_t colon = item.find(':');
        const std::string_view head = item.substr(0, colon);
        const std::string_view itemFormat =
            colon == std::string_view::npos ? std::string_view() : item.substr(colon + 1);
        const std::size_t comma = head.find(',');
        auto trim = [](std::string_view s)
        {
            while (!s.empty() && s.front() == ' ')
                s.remove_prefix(1);
            while (!s.empty() && s.back() == ' ')
                s.remove_suffix(1);
            return s;
        };
        const std::string_view indexText = trim(head.substr(0, comma));
        const std::string_view alignText =
            comma == std::string_view::npos ? std::string_view() : trim(head.substr(comma + 1));
        std::size_t index = 0;
        long alignment = 0;
        const auto indexResult =
            std::from_chars(indexText.data(), indexText.data() + indexText.size(), index);
        // from_chars stops at the first character it can't use, so the end pointer is compared
        // too: "1x" would otherwise pass as 1. An overflowing index fails through the error code.
        const bool indexOk = !indexText.empty() && indexResult.ec == std::errc() &&
                             indexResult.ptr == indexText.data() + indexText.size();
        bool alignOk = true;
        // An alignment may be left out, but not after a comma: "{0,}" is a faulty item.
        if (!alignText.empty())
        {
            const auto r = std::from_chars(alignText.data(), alignText.data() + alignText.size(), alignment);
            alignOk = r.ec == std::errc() && r.ptr == alignText.data() + alignText.size();
        }
        else if (comma != std::string_view::npos)
            alignOk = false;
        if (!indexOk || !alignOk)
        {
            fail("an item that is not {index[,alignment][:format]}");
            out += format.substr(i, close - i + 1);
        }
        else if (index >= count)
        {
            fail("an item names an argument that was not given");
            out += format.substr(i, close - i + 1);
        }
        else
        {
            const std::size_t start = out.size();
            // A refused number format has already been logged, so this clears the flag directly
            // instead of calling fail.
            if (!AppendArg(out, args[index], itemFormat))
                ok = false;
            const std::size_t width = out.size() - start;
            // A positive alignment pads on the left and a negative one on the right: 3.5 with
            // "{0,6:N2}" is "3.50" after two spaces. Text longer than the width is never cut.
            const std::size_t wanted = static_cast<std::size_t>(std::labs(alignment));
            if (wanted > width)
            {
                if (alignment > 0)
                    out.insert(start, wanted - width, ' ');
                else
                    out.append(wanted - width, ' ');
            }
        }
        i = close + 1;
    }
    return ok;
}
} // namespace gm::NetFormat
