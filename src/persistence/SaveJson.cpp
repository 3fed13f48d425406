/*
 * Turns a save record into indented JSON text and back, refusing text that does not describe a
 * whole record. Both directions walk kSaveMembers, and VisitMember hands each member to the
 * MemberToJson or MemberFromJson overload for its type. A converter that meets a bad value throws
 * JsonError through Fail, with the path to the value in front, and SaveDataFromJson catches it and
 * passes the message on. Parsing goes in stages: syntax, repeated members, unknown names, missing
 * names, and only then the values.
 */
#include "persistence/SaveJson.h"

#include "persistence/SaveMembers.h"
#include "platform/core/BitCast.h"
#include "platform/format/FloatChars.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <nlohmann/json.hpp>
#include <set>
#include <vector>

namespace gm
{
namespace
{
using Json = nlohmann::ordered_json;

struct JsonError
{
    std::string message;
};

[[noreturn]] void Fail(const std::string& where, const std::string& what)
{
    throw JsonError{where + ": " + what};
}

std::string Shown(const Json& value)
{
    // A message quotes at most 60 bytes of a value: 60 bytes stay as they are, while 61 are cut to
    // 57 and three dots.
    std::string text = value.dump();
    return text.size() > 60 ? text.substr(0, 57) + "..." : text;
}

Json FloatToJson(float value)
{
    // JSON has no number for NaN or the infinities, so they go out as strings that FloatFromJson
    // knows by the same spelling.
    if (std::isnan(value))
        return "NaN";
    if (std::isinf(value))
        return value > 0 ? "Infinity" : "-Infinity";
    // The shortest decimal that reads back as this float, so the JSON shows 0.8 rather than
    // 0.800000011920929; the rare one that a detour through double would change is kept exact.
    char buffer[64];
    auto result = ShortestChars(buffer, buffer + sizeof buffer, value);
    *result.ptr = '\0';
    const double shortest = std::strtod(buffer, nullptr);
    // Bits are compared rather than values, so that -0.0 and 0.0 count as different and the sign
    // of a zero survives.
    if (BitCast<uint32_t>(static_cast<float>(shortest)) == BitCast<uint32_t>(value))
        return shortest;
    return static_cast<double>(value);
}

float FloatFromJson(const Json& value, const std::string& where)
{
    if (value.is_string())
    {
        const auto& text = value.get_ref<const std::string&>();
        if (text == "NaN")
            return std::numeric_limits<float>::quiet_NaN();
        if (text == "Infinity")
            return std::numeric_limits<float>::infinity();
        if (text == "-Infinity")
            return -std::numeric_limits<float>::infinity();
    }
    if (!value.is_number())
        Fail(where, "expected a number, got " + Shown(value));
    const double number = value.get<double>();
    // Anything short of half a step past the largest float still rounds to it (its shortest
    // decimal form, 3.4028235e+38, is itself a little past it).
    const double limit = static_cast<double>(std::numeric_limits<float>::max()) + std::ldexp(1.0, 103);
    // The largest float is 2^128 - 2^104 and the step there is 2^104, so the limit is 2^128 -
    // 2^103. That exact midpoint would round to infinity, hence the strict comparison.
    if (!(std::fabs(number) < limit))
        Fail(where, Shown(value) + " is out of range for a 32-bit float");
    return static_cast<float>(number);
}

int32_t IntFromJson(const Json& value, const std::string& where)
{
    // The parser stores a whole number without a minus sign as unsigned and one with it as signed,
    // so each kind gets its own range check. Reading the unsigned kind straight into int64_t would
    // turn 18446744073709551615 into -1 and let it pass.
    if (value.is_number_unsigned())
    {
        if (value.get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int32_t>::max()))
            Fail(where, Shown(value) + " is out of range for a 32-bit integer");
        return static_cast<int32_t>(value.get<uint64_t>());
    }
    // A number written with a fraction or an exponent is a float to the parser, so 5.0 is refused
    // although its value is whole.
    if (!value.is_number_integer())
        Fail(where, "expected a whole number, got " + Shown(value));
    const int64_t number = value.get<int64_t>();
    if (number < std::numeric_limits<int32_t>::min() || number > std::numeric_limits<int32_t>::max())
        Fail(where, Shown(value) + " is out of range for a 32-bit integer");
    return static_cast<int32_t>(number);
}

bool BoolFromJson(const Json& value, const std::string& where)
{
    if (!value.is_boolean())
        Fail(where, "expected true or false, got " + Shown(value));
    return value.get<bool>();
}

Json DateToJson(const SaveDate& date)
{
    Json json = Json::object();
    json["date"] = date.ToIso();
    json["kind"] = std::string(DateKindName(date.Kind));
    return json;
}

SaveDate DateFromJson(const Json& value, const std::string& where)
{
    // The order of these tests matters: operator[] on a const value must not be given a missing
    // key, so contains comes first. Exactly two members, both named here, leave no room for an
    // extra one.
    if (!value.is_object() || value.size() != 2 || !value.contains("date") || !value.contains("kind") ||
        !value["date"].is_string() || !value["kind"].is_string())
        Fail(where, "expected {\"date\": \"YYYY-MM-DD\", \"kind\": \"Local\"}, got " + Shown(value));
    const auto kind = DateKindFromName(value["kind"].get<std::string>());
    if (!kind)
        Fail(where + ".kind", "expected \"Local\", \"Utc\" or \"Unspecified\", got " + Shown(value["kind"]));
    const auto date = SaveDate::FromIso(value["date"].get<std::string>(), *kind);
    if (!date)
        Fail(where + ".date", "expected a date from 0001-01-01 to 9999-12-31 (optionally with "
                              "THH:MM:SS.fffffff), got " +
                                  Shown(value["date"]));
    return *date;
}

template <typename V> Json TableToJson(const std::optional<OrderedTable<V>>& table)
{
    // A missing table becomes null and an empty one an empty list, so TableFromJson can tell the
    // two apart.
    if (!table)
        return nullptr;
    Json list = Json::array();
    for (const auto& [key, value] : *table)
    {
        Json entry = Json::object();
        entry["key"] = key;
        if constexpr (std::is_same_v<V, float>)
            entry["value"] = FloatToJson(value);
        else
            entry["value"] = value;
        list.push_back(std::move(entry));
    }
    return list;
}

template <typename V>
std::optional<OrderedTable<V>> TableFromJson(const Json& value, const std::string& where)
{
    if (value.is_null())
        return std::nullopt;
    if (!value.is_array())
        Fail(where, "expected a list of {\"key\", \"value\"} entries or null, got " + Shown(value));
    OrderedTable<V> table;
    for (size_t i = 0; i < value.size(); ++i)
    {
        const std::string at = where + "[" + std::to_string(i) + "]";
        const Json& entry = value[i];
        if (!entry.is_object() || entry.size() != 2 || !entry.contains("key") || !entry.contains("value"))
            Fail(at, "expected {\"key\": ..., \"value\": ...}, got " + Shown(entry));
        if (!entry["key"].is_string())
            Fail(at + ".key", "expected a string, got " + Shown(entry["key"]));
        std::string key = entry["key"].get<std::string>();
        V v;
        if constexpr (std::is_same_v<V, float>)
            v = FloatFromJson(entry["value"], at + ".value");
        else
            v = IntFromJson(entry["value"], at + ".value");
        // Entries are added in list order, which carries the table's order over. A key that Add
        // turns down fails the whole text, rather than one of the two values being chosen
        // silently.
        if (!table.Add(key, v))
            Fail(at + ".key", "the key \"" + key + "\" appears twice");
    }
    return table;
}

// One member of the record, by its type.
Json MemberToJson(const std::optional<std::string>& text)
{
    return text ? Json(*text) : Json(nullptr);
}
Json MemberToJson(int32_t value)
{
    return value;
}
Json MemberToJson(float value)
{
    return FloatToJson(value);
}
Json MemberToJson(const SaveDate& date)
{
    return DateToJson(date);
}
// Without an overload of its own a bool would be promoted to int32_t and written as 0 or 1, which
// BoolFromJson refuses.
Json MemberToJson(bool value)
{
    return value;
}
template <typename V> Json MemberToJson(const std::optional<OrderedTable<V>>& table)
{
    return TableToJson(table);
}

// The outputs are non-const references, which bind only to their exact type, so a member of a new
// type does not compile until it gets an overload.
void MemberFromJson(const Json& v, const std::string& where, std::optional<std::string>& out)
{
    if (!v.is_null() && !v.is_string())
        Fail(where, "expected a string or null, got " + Shown(v));
    out = v.is_string() ? std::optional(v.get<std::string>()) : std::nullopt;
}
void MemberFromJson(const Json& v, const std::string& where, int32_t& out)
{
    out = IntFromJson(v, where);
}
void MemberFromJson(const Json& v, const std::string& where, float& out)
{
    out = FloatFromJson(v, where);
}
void MemberFromJson(const Json& v, const std::string& where, SaveDate& out)
{
    out = DateFromJson(v, where);
}
void MemberFromJson(const Json& v, const std::string& where, bool& out)
{
    out = BoolFromJson(v, where);
}
template <typename V>
void MemberFromJson(const Json& v, const std::string& where, std::optional<OrderedTable<V>>& out)
{
    out = TableFromJson<V>(v, where);
}
} // namespace

std::string SaveDataToJson(const SaveData& d)
{
    Json json = Json::object();
    for (const SaveMember& member : kSaveMembers)
        json[std::string(member.name)] =
            VisitMember(member, d, [](const auto& value) { return MemberToJson(value); });
    return json.dump(2);
}

bool SaveDataFromJson(std::string_view text, SaveData& out, std::string& error)
{
    // nlohmann keeps the last of repeated members silently; an edited file with a member twice is
    // more likely a mistake, so it is refused.
    std::vector<std::set<std::string>> open;
    std::string repeated;
    // `open` is a stack with one set of names for each object being parsed, so the same name in
    // two objects is fine: each table entry has its own "key". Parsing goes on after a repeat, so
    // a syntax error further on is reported in its place.
    Json::parser_callback_t watch = [&](int, Json::parse_event_t event, Json& parsed)
    {
        if (event == Json::parse_event_t::object_start)
            open.emplace_back();
        else if (event == Json::parse_event_t::object_end && !open.empty())
            open.pop_back();
        else if (event == Json::parse_event_t::key && !open.empty() && repeated.empty() &&
                 !open.back().insert(parsed.get<std::string>()).second)
            repeated = parsed.get<std::string>();
        return true;
    };
    Json json;
    try
    {
        json = Json::parse(text.begin(), text.end(), watch);
    }
    catch (const Json::parse_error& e)
    {
        error = std::string("not valid JSON: ") + e.what();
        return false;
    }
    if (!repeated.empty())
    {
        error = "the member \"" + repeated + "\" appears twice in one object";
        return false;
    }
    if (!json.is_object())
    {
        error = "expected an object with the members of the save record";
        return false;
    }
    // Unknown names are looked for before missing ones, so a misspelt member is reported as it is
    // spelt in the text, not as the absence of the right one.
    for (const auto& [name, value] : json.items())
        if (std::find(kSaveMemberNames.begin(), kSaveMemberNames.end(), name) == kSaveMemberNames.end())
        {
            error = name + ": not a member of the save record";
            return false;
        }
    for (std::string_view name : kSaveMemberNames)
        if (!json.contains(std::string(name)))
        {
            error = std::string(name) + ": missing";
            return false;
        }
    try
    {
        // Filled apart from `out` and moved over only after the last member has been read, so a
        // bad value halfway leaves the caller's record whole.
        SaveData d;
        for (const SaveMember& member : kSaveMembers)
        {
            const std::string name(member.name);
            // This relies on the check for missing names: on a non-const object operator[] would
            // add an absent name as null, and null is a valid string or table.
            VisitMember(member, d, [&](auto& target) { MemberFromJson(json[name], name, target); });
        }
        out = std::move(d);
        return true;
    }
    catch (const JsonError& e)
    {
        error = e.message;
        return false;
    }
}
} // namespace gm
