/*
 * Splits marked-up text into runs that each have one colour, weight and size. ParseRichText looks
 * for an opening bracket, has ReadTag interpret what lies before the next closing one, and keeps
 * the open styles in small stacks. At each accepted tag it passes the text so far to Builder,
 * which writes into the caller's vector. PlainText uses the same Builder without looking for tags.
 * Whatever is not accepted as a tag stays in the output as written.
 */
#include "platform/ui/RichText.h"

#include <array>
#include <charconv>

namespace gm::ui
{
namespace
{
struct NamedColor
{
    std::string_view name;
    uint32_t rgb;
};
// Names are matched exactly, so only lower case is found.
constexpr std::array<NamedColor, 13> kNames = {{{"red", 0xFF0000},
                                                {"green", 0x008000},
                                                {"blue", 0x0000FF},
                                                {"yellow", 0xFFFF00},
                                                {"orange", 0xFFA500},
                                                {"white", 0xFFFFFF},
                                                {"black", 0x000000},
                                                {"grey", 0x808080},
                                                {"gray", 0x808080},
                                                {"cyan", 0x00FFFF},
                                                {"magenta", 0xFF00FF},
                                                {"purple", 0x800080},
                                                {"lime", 0x00FF00}}};

int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

enum class Tag
{
    None,
    Bold,
    Italic,
    Color,
    Size
};

struct Parsed
{
    Tag tag = Tag::None;
    bool closing = false;
    Color color;
    float size = 0.0f;
};

// Reads a tag between '<' and '>' (exclusive); Tag::None when it is not one of ours.
Parsed ReadTag(std::string_view body)
{
    // The tag stays None until a whole form matches, so a bad colour or size makes the caller show
    // the tag as text.
    Parsed p;
    if (!body.empty() && body[0] == '/')
    {
        p.closing = true;
        body.remove_prefix(1);
    }
    if (body == "b")
        p.tag = Tag::Bold;
    else if (body == "i")
        p.tag = Tag::Italic;
    else if (p.closing && body == "color")
        p.tag = Tag::Color;
    else if (p.closing && body == "size")
        p.tag = Tag::Size;
    else if (!p.closing && body.starts_with("color="))
    {
        std::string_view v = body.substr(6);
        if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
            v = v.substr(1, v.size() - 2);
        if (ParseColor(v, p.color))
            p.tag = Tag::Color;
    }
    else if (!p.closing && body.starts_with("size="))
    {
        std::string_view v = body.substr(5);
        int n = 0;
        auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
        // The whole value must be a number from 1 to 1000: 24 passes, while 24px, 0 and a number
        // too large for int do not.
        if (ec == std::errc() && end == v.data() + v.size() && n > 0 && n <= 1000)
        {
            p.tag = Tag::Size;
            p.size = static_cast<float>(n);
        }
    }
    return p;
}

// Overwrites the runs already in the vector and adds new ones only when those run out, so their
// strings can reuse their storage. Old runs may remain at the end until Finish cuts them off. The
// base style and the text must not live in that vector, as they are read while it is overwritten.
class Builder
{
public:
    explicit Builder(std::vector<TextRun>& out) : _out(out) {}

    void Append(std::string_view text, const Color& color, bool bold, float size)
    {
        if (text.empty())
            return;
        if (_count > 0)
        {
            TextRun& last = _out[_count - 1];
            // Equal neighbours are joined, so a tag pair around nothing does not split a run.
            if (last.color == color && last.bold == bold && last.size == size)
            {
                last.text.append(text);
                return;
            }
        }
        if (_count == _out.size())
            _out.emplace_back();
        TextRun& r = _out[_count++];
        r.text.assign(text);
        r.color = color;
        r.bold = bold;
        r.size = size;
    }
    void Finish() { _out.resize(_count); }

private:
    std::vector<TextRun>& _out;
    std::size_t _count = 0;
};
} // namespace

// Leaves out unchanged when it returns false.
bool ParseColor(std::string_view v, Color& out)
{
    if (!v.empty() && v[0] == '#')
    {
        if (v.size() != 7 && v.size() != 9)
            return false;
        // Alpha starts at 255, so the six-digit form is opaque.
        uint32_t bytes[4] = {0, 0, 0, 255};
        // Takes two digits a step, after the '#': in #FF8000 the step i = 2 reads 8 and 0 and
        // stores 8 * 16 + 0 = 128 in bytes[1].
        for (std::size_t i = 0; i + 1 < v.size(); i += 2)
        {
            const int hi = HexDigit(v[i + 1]), lo = i + 2 < v.size() ? HexDigit(v[i + 2]) : -1;
            if (hi < 0 || lo < 0)
                return false;
            bytes[i / 2] = static_cast<uint32_t>(hi * 16 + lo);
        }
        out =
            Color::Hex((bytes[0] << 16) | (bytes[1] << 8) | bytes[2], static_cast<float>(bytes[3]) / 255.0f);
        return true;
    }
    for (const NamedColor& n : kNames)
        if (n.name == v)
        {
            out = Color::Hex(n.rgb);
            return true;
        }
    return false;
}

void PlainText(std::string_view text, const TextRun& base, std::vector<TextRun>& out)
{
    Builder b(out);
    b.Append(text, base.color, base.bold, base.size);
    b.Finish();
}

void ParseRichText(std::string_view s, const TextRun& base, std::vector<TextRun>& out)
{
    // Small fixed stacks: deeper nesting than this is not something our texts do; beyond it
    // the extra tags are shown as text rather than lost.
    constexpr int kDepth = 8;
    std::array<Color, kDepth> colors{};
    std::array<float, kDepth> sizes{};
    // Bold and italic need only a count, as their tags carry no value. The italic count decides
    // whether a closing tag is accepted but does not reach the runs.
    int colorDepth = 0, sizeDepth = 0, boldDepth = 0, italicDepth = 0;
    Builder b(out);
    auto flush = [&](std::size_t from, std::size_t to)
    {
        b.Append(s.substr(from, to - from),
                 colorDepth ? colors[static_cast<std::size_t>(colorDepth - 1)] : base.color,
                 base.bold || boldDepth > 0,
                 sizeDepth ? sizes[static_cast<std::size_t>(sizeDepth - 1)] : base.size);
    };

    std::size_t i = 0, textStart = 0;
    while (i < s.size())
    {
        const std::size_t close = s[i] == '<' ? s.find('>', i + 1) : std::string_view::npos;
        if (close == std::string_view::npos)
        {
            ++i;
            continue;
        }
        const Parsed p = ReadTag(s.substr(i + 1, close - i - 1));
        bool taken = false;
        // This switch only decides; the depths change after the flush, which needs the old ones. A
        // closing tag with nothing open, or a ninth nested colour, is refused.
        switch (p.tag)
        {
        case Tag::Bold:
            taken = !p.closing || boldDepth > 0;
            break;
        case Tag::Italic:
            taken = !p.closing || italicDepth > 0;
            break;
        case Tag::Color:
            taken = p.closing ? colorDepth > 0 : colorDepth < kDepth;
            break;
        case Tag::Size:
            taken = p.closing ? sizeDepth > 0 : sizeDepth < kDepth;
            break;
        case Tag::None:
            break;
        }
        if (!taken)
        {
            // Advances one character and leaves textStart alone, so the refused bracket goes out
            // with the next flushed text and a tag that starts inside the refused stretch is still
            // found. Of two opening brackets before a bold tag's letter, the first is text and the
            // second opens the tag.
            ++i;
            continue;
        }
        // The text before the tag keeps the style that held until now.
        flush(textStart, i);
        switch (p.tag)
        {
        case Tag::Bold:
            boldDepth += p.closing ? -1 : 1;
            break;
        case Tag::Italic:
            italicDepth += p.closing ? -1 : 1;
            break;
        case Tag::Color:
            if (p.closing)
                --colorDepth;
            else
                colors[static_cast<std::size_t>(colorDepth++)] = p.color;
            break;
        case Tag::Size:
            if (p.closing)
                --sizeDepth;
            else
                sizes[static_cast<std::size_t>(sizeDepth++)] = p.size;
            break;
        case Tag::None:
            break;
        }
        i = textStart = close + 1;
    }
    // Writes what follows the last tag; styles still open apply up to the end of the text.
    flush(textStart, s.size());
    b.Finish();
}
} // namespace gm::ui
