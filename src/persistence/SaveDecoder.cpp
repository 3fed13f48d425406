/*
 * Turns the bytes of a save stream into a SaveData, or into a message naming the member that does
 * not fit. The bytes are parsed into a graph of objects, which SchemaReader then walks from the
 * root record, matching members by name and checking a value's kind before using its bits. A
 * mismatch is thrown from Fail and caught in DecodeSaveData, so the readers in between need no
 * error returns. The reader only refers to the graph, which must outlive it, while the decoded
 * strings and tables are copies.
 */
#include "persistence/SaveDecoder.h"

#include "persistence/NrbfGraph.h"
#include "persistence/NrbfTypeNames.h"
#include "persistence/SaveMembers.h"
#include "platform/core/BitCast.h"

#include <algorithm>
#include <array>
#include <unordered_set>

namespace gm
{
namespace
{
using nrbf::Object;
using nrbf::PrimitiveType;
using nrbf::Value;

// Thrown inside the decoder only, to unwind to DecodeSaveData with a message.
struct SchemaError
{
    std::string message;
};

// Where a value sits in the record ("Inventory.KeyValuePairs[3].key"), spelt out only when
// an error names it: a good save builds none of these texts.
struct Where
{
    // The largest size_t, so that index 0 still prints as "[0]".
    static constexpr size_t kNoIndex = static_cast<size_t>(-1);

    // Left implicit so that callers can pass a plain member name where a Where is expected.
    Where(std::string_view member) : member(member) {}
    Where(const char* member) : member(member) {}
    Where(std::string_view member, const char* part, size_t index = kNoIndex, const char* tail = "")
        : member(member), part(part), index(index), tail(tail)
    {
    }
    // Replaces the tail and keeps the rest: Where("Inventory", ".KeyValuePairs", 3).With(".key")
    // prints as "Inventory.KeyValuePairs[3].key".
    Where With(const char* lastPart) const { return Where(member, part, index, lastPart); }

    std::string Text() const
    {
        std::string text(member);
        text += part;
        if (index != kNoIndex)
            text += "[" + std::to_string(index) + "]";
        text += tail;
        return text;
    }

    // A view, like the pointers below: the text it names must outlive the Where.
    std::string_view member;
    const char* part = "";
    size_t index = kNoIndex;
    const char* tail = "";
};

// Callers dereference pointers and optionals right after a failed check, so this must never
// return.
[[noreturn]] void Fail(const Where& where, std::string_view what)
{
    throw SchemaError{where.Text() + ": " + std::string(what)};
}

class SchemaReader
{
public:
    explicit SchemaReader(const nrbf::Graph& graph) : _g(graph) {}

    SaveData Root();

private:
    // Member values of a class object by name; every name must be one of `expected`, once.
    template <size_t N>
    std::array<const Value*, N> Members(const Object& object, const std::array<std::string_view, N>& expected,
                                        const Where& where, size_t optionalFrom = N);
    const Object& Resolve(const Value& value, Object::Kind kind, const Where& where);
    uint64_t Primitive(const Value& value, PrimitiveType type, const Where& where);
    int32_t Int(const Value& value, const Where& where)
    {
        // Keeps the low 32 bits and reads them as signed: 0xFFFFFFFF becomes -1.
        return static_cast<int32_t>(static_cast<uint32_t>(Primitive(value, PrimitiveType::Int32, where)));
    }
    float Float(const Value& value, const Where& where)
    {
        // The bits are reinterpreted, not converted: 0x3F800000 becomes 1.0f.
        return BitCast<float>(static_cast<uint32_t>(Primitive(value, PrimitiveType::Single, where)));
    }
    bool Bool(const Value& value, const Where& where);
    SaveDate Date(const Value& value, const Where& where);
    std::optional<std::string> Text(const Value& value, const Where& where);
    template <typename V> std::optional<OrderedTable<V>> Table(const Value& value, const Where& where);

    // One member of the record, by the type of the member it goes to.
    void Read(const Value& v, const Where& where, std::optional<std::string>& out) { out = Text(v, where); }
    void Read(const Value& v, const Where& where, int32_t& out) { out = Int(v, where); }
    void Read(const Value& v, const Where& where, float& out) { out = Float(v, where); }
    void Read(const Value& v, const Where& where, SaveDate& out) { out = Date(v, where); }
    void Read(const Value& v, const Where& where, bool& out) { out = Bool(v, where); }
    template <typename V> void Read(const Value& v, const Where& where, std::optional<OrderedTable<V>>& out)
    {
        out = Table<V>(v, where);
    }

    const nrbf::Graph& _g;
};

// The result follows the order of `expected`, not that of the stream, and points into the graph's
// values. Entries from optionalFrom on may be null and must be tested by the caller; with the
// default of N, none may.
template <size_t N>
std::array<const Value*, N> SchemaReader::Members(const Object& object,
                                                  const std::array<std::string_view, N>& expected,
                                                  const Where& where, size_t optionalFrom)
{
    std::array<const Value*, N> found{};
    const auto& names = _g.ShapeOf(object).memberNames;
    for (size_t i = 0; i < names.size(); ++i)
    {
        // Writers keep the declared order, so the member at i is nearly always expected[i].
        size_t k = i < N && expected[i] == names[i] ? i : 0;
        // Ends at once when the guess held. For a pair stored as value, key, the guess fails at i
        // = 0 and the search from the start finds "value" at k = 1.
        while (k < N && expected[k] != names[i])
            ++k;
        if (k == N)
            Fail(where, "has an unexpected member \"" + names[i] + "\"");
        if (found[k])
            Fail(where, "has the member \"" + names[i] + "\" twice");
        // Relies on the object's values running parallel to the member names of its shape.
        found[k] = &object.values[i];
    }
    for (size_t k = 0; k < optionalFrom; ++k)
        if (!found[k])
            Fail(where, "lacks the member \"" + std::string(expected[k]) + "\"");
    return found;
}

const Object& SchemaReader::Resolve(const Value& value, Object::Kind kind, const Where& where)
{
    // Indexed by Object::Kind, so the order must stay Class, String, Array.
    static constexpr const char* kKindNames[] = {"an object", "a string", "an array"};
    // A null, an inline primitive and an id the graph does not know all end as a null pointer, and
    // so give the same message as an object of the wrong kind.
    const Object* object = value.kind == Value::Kind::Reference ? _g.Find(value.id) : nullptr;
    if (!object || object->kind != kind)
        Fail(where, std::string("is not ") + kKindNames[static_cast<int>(kind)]);
    return *object;
}

uint64_t SchemaReader::Primitive(const Value& value, PrimitiveType type, const Where& where)
{
    if (value.kind != Value::Kind::Primitive || value.type != type)
    {
        // A type asked for by a reader needs an entry here, because the throw happens inside the
        // loop. The four cover Int, Float, Bool and Date.
        static constexpr std::pair<PrimitiveType, const char*> kNames[] = {
            {PrimitiveType::Int32, "a 32-bit integer"},
            {PrimitiveType::Single, "a 32-bit float"},
            {PrimitiveType::Boolean, "a boolean"},
            {PrimitiveType::DateTime, "a date"}};
        for (const auto& [kind, name] : kNames)
            if (kind == type)
                Fail(where, std::string("is not ") + name);
    }
    return value.bits;
}

bool SchemaReader::Bool(const Value& value, const Where& where)
{
    const uint64_t bits = Primitive(value, PrimitiveType::Boolean, where);
    if (bits > 1)
        Fail(where, "is a boolean other than 0 or 1");
    return bits == 1;
}

SaveDate SchemaReader::Date(const Value& value, const Where& where)
{
    auto date = SaveDate::FromBits(Primitive(value, PrimitiveType::DateTime, where));
    if (!date)
        Fail(where, "is a date past the year 9999");
    return *date;
}

std::optional<std::string> SchemaReader::Text(const Value& value, const Where& where)
{
    // Null is a legal string at this level. The player name keeps it as an empty optional, while a
    // table key turns it into an error.
    if (value.kind == Value::Kind::Null)
        return std::nullopt;
    return Resolve(value, Object::Kind::String, where).text;
}

// A null table gives an empty optional, which stays distinct from a table that is present but has
// no entries.
template <typename V>
std::optional<OrderedTable<V>> SchemaReader::Table(const Value& value, const Where& where)
{
    namespace n = nrbf::names;
    if (value.kind == Value::Kind::Null)
        return std::nullopt;
    const Object& table = Resolve(value, Object::Kind::Class, where);
    // The 3 makes only KeyValuePairs optional. The indexes used on `members` below follow the
    // order of this list.
    const auto members =
        Members<4>(table, {n::kVersion, n::kComparerMember, n::kHashSize, n::kKeyValuePairs}, where, 3);
    const std::string_view name = where.member;
    // Read only to check that it is a 32-bit integer; the number is dropped.
    Int(*members[0], Where(name, ".Version"));
    // The comparer only decides how keys compare; any comparer object of plain fields will do.
    if (members[1]->kind != Value::Kind::Null)
    {
        const Where comparerWhere(name, ".Comparer");
        const Object& comparer = Resolve(*members[1], Object::Kind::Class, comparerWhere);
        // Null and primitive fields pass; one that refers to another object does not.
        for (const Value& field : comparer.values)
            if (field.kind == Value::Kind::Reference)
                Fail(comparerWhere, "is not a plain comparer");
    }
    // Not kept in the result, only compared with the presence of entries below.
    const int32_t hashSize = Int(*members[2], Where(name, ".HashSize"));
    if (hashSize < 0)
        Fail(Where(name, ".HashSize"), "is negative");

    OrderedTable<V> result;
    const Value* pairs = members[3];
    if (!pairs || pairs->kind == Value::Kind::Null)
    {
        // A table that never held an entry has no bucket array and no entries.
        if (hashSize != 0)
            Fail(where, "has buckets but no KeyValuePairs");
        return result;
    }
    const Object& array = Resolve(*pairs, Object::Kind::Array, Where(name, ".KeyValuePairs"));
    // The reverse is accepted: a positive HashSize with an empty array reads as an empty table.
    if (hashSize == 0 && !array.values.empty())
        Fail(where, "has entries but a HashSize of 0");

    std::vector<typename OrderedTable<V>::Entry> entries;
    entries.reserve(array.values.size());
    for (size_t i = 0; i < array.values.size(); ++i)
    {
        const Where at(name, ".KeyValuePairs", i);
        const Object& pair = Resolve(array.values[i], Object::Kind::Class, at);
        const auto kv = Members<2>(pair, {n::kKey, n::kValue}, at);
        auto key = Text(*kv[0], at.With(".key"));
        if (!key)
            Fail(at.With(".key"), "is null");
        // Tables hold either floats or 32-bit integers, so a value type other than float is read
        // as an integer.
        if constexpr (std::is_same_v<V, float>)
            entries.emplace_back(std::move(*key), Float(*kv[1], at.With(".value")));
        else
            entries.emplace_back(std::move(*key), Int(*kv[1], at.With(".value")));
    }
    // Keys are checked for repeats once all are read, by sorting their views: no set to fill
    // for a good table. A repeat is then named where it first comes.
    std::vector<std::string_view> keys;
    // The views point into the strings of `entries`, which must not change until the checks are
    // done.
    keys.reserve(entries.size());
    for (const auto& entry : entries)
        keys.push_back(entry.first);
    // Sorting puts equal keys side by side: b, a, b becomes a, b, b. `entries` itself keeps the
    // stream's order, which the table preserves.
    std::sort(keys.begin(), keys.end());
    if (std::adjacent_find(keys.begin(), keys.end()) != keys.end())
    {
        std::unordered_set<std::string_view> seen;
        // Goes through the entries in stream order, so for keys b, a, b the error names index 2,
        // the first to repeat an earlier key.
        for (size_t i = 0; i < entries.size(); ++i)
            if (!seen.insert(entries[i].first).second)
                Fail(Where(name, ".KeyValuePairs", i, ".key"),
                     "repeats the key \"" + entries[i].first + "\"");
    }
    // Assign takes the entries without looking for repeats, so this has to come after the check.
    result.Assign(std::move(entries));
    return result;
}

SaveData SchemaReader::Root()
{
    // The root id may match no object, hence the null test.
    const Object* root = _g.Find(_g.RootId());
    if (!root || root->kind != Object::Kind::Class)
        Fail("the stream", "has no record at its root");
    // All members of the record are required. m[i] belongs to kSaveMembers[i] only while
    // kSaveMemberNames keeps the same order.
    const auto m = Members<kSaveMembers.size()>(*root, kSaveMemberNames, "the record");
    SaveData d;
    // VisitMember hands over the field itself, and its type picks the Read overload. A field whose
    // type has no overload does not compile.
    for (size_t i = 0; i < kSaveMembers.size(); ++i)
        VisitMember(kSaveMembers[i], d, [&](auto& target) { Read(*m[i], kSaveMembers[i].name, target); });
    return d;
}
} // namespace

bool DecodeSaveData(std::span<const uint8_t> bytes, SaveData& out, std::string& error)
{
    nrbf::Graph graph;
    // Parse has already set the message when it fails.
    if (!graph.Parse(bytes, error))
        return false;
    try
    {
        // Decoded into a local first, so an error halfway through leaves the caller's `out`
        // untouched.
        SaveData decoded = SchemaReader(graph).Root();
        out = std::move(decoded);
        return true;
    }
    catch (const SchemaError& e)
    {
        error = e.message;
        return false;
    }
}
} // namespace gm
