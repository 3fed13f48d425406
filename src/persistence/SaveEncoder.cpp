#include "persistence/SaveEncoder.h"

#include "persistence/ByteReader.h"
#include "persistence/ByteWriter.h"
#include "persistence/NrbfRecord.h"
#include "persistence/NrbfTypeNames.h"
#include "persistence/SaveMembers.h"
#include "platform/core/ScratchMemory.h"

#include <array>
#include <span>
#include <type_traits>
#include <unordered_map>
#include <unordered_set>

namespace gm
{
namespace
{
using nrbf::BinaryType;
using nrbf::PrimitiveType;
using nrbf::RecordType;

// Bucket counts a table reaches when its entries are added one by one to a fresh one: the first
// add makes 3 buckets, and each time the count reaches the bucket count it grows to the least
// prime of the platform's table that is at least twice the count.
// Enough for the bookkeeping of a record with a few hundred entries; a bigger one takes the rest
// from the heap.
constexpr size_t kScratchBytes = 64 * 1024;

constexpr std::array<int32_t, 11> kBucketGrowth = {3, 7, 17, 37, 89, 197, 431, 919, 1931, 4049, 8419};

int32_t BucketsFor(size_t count)
{
    if (count == 0)
        return 0;
    for (int32_t buckets : kBucketGrowth)
        if (count <= static_cast<size_t>(buckets))
            return buckets;
    return kBucketGrowth.back();
}

struct MemberSpec
{
    std::string_view name;
    BinaryType type{};
    PrimitiveType primitive{};
    std::string_view className;
};

// Hands out object ids the way BinaryFormatter does, since they are part of the bytes: a counter
// that every lookup advances, even one that finds an object seen before, unless the object is the
// one looked up just before; value objects (the table entries) take the counter negated.
MemberSpec SpecOf(const SaveMember& member)
{
    namespace n = nrbf::names;
    switch (member.Kind())
    {
    case SaveMemberKind::Text:
        return {member.name, BinaryType::String, {}, {}};
    case SaveMemberKind::Int:
        return {member.name, BinaryType::Primitive, PrimitiveType::Int32, {}};
    case SaveMemberKind::Float:
        return {member.name, BinaryType::Primitive, PrimitiveType::Single, {}};
    case SaveMemberKind::Date:
        return {member.name, BinaryType::Primitive, PrimitiveType::DateTime, {}};
    case SaveMemberKind::Bool:
        return {member.name, BinaryType::Primitive, PrimitiveType::Boolean, {}};
    case SaveMemberKind::IntTable:
        return {member.name, BinaryType::SystemClass, {}, n::kIntTable};
    case SaveMemberKind::FloatTable:
        return {member.name, BinaryType::SystemClass, {}, n::kFloatTable};
    }
    return {};
}

class ObjectIds
{
public:
    explicit ObjectIds(scratch::Resource* memory) : _ids(memory) {}

    int32_t Get(const void* identity, bool& isNew)
    {
        isNew = false;
        if (identity == _previous)
            return _previousId;
        auto [it, added] = _ids.emplace(identity, _next);
        return Looked(identity, it->second, added, isNew);
    }
    // The same for an object whose id is kept by the caller in `slot` (0 until it has one),
    // which spares the lookup.
    int32_t Get(const void* identity, int32_t& slot, bool& isNew)
    {
        isNew = false;
        if (identity == _previous)
            return _previousId;
        const bool added = slot == 0;
        if (added)
            slot = _next;
        return Looked(identity, slot, added, isNew);
    }
    int32_t Get(const void* identity)
    {
        bool isNew;
        return Get(identity, isNew);
    }
    int32_t ValueObject() { return -_next++; }
    void Reserve(size_t count) { _ids.reserve(count); }

private:
    int32_t Looked(const void* identity, int32_t id, bool added, bool& isNew)
    {
        isNew = added;
        ++_next;
        _previous = identity;
        _previousId = id;
        return id;
    }

    scratch::Map<const void*, int32_t> _ids;
    int32_t _next = 1;
    const void* _previous = nullptr;
    int32_t _previousId = 0;
};

class Encoder
{
public:
    // `memberAt`, when given, learns where each member's value starts.
    Encoder(std::vector<uint8_t>& out, scratch::Resource* memory, size_t* memberAt = nullptr)
        : _w(out), _ids(memory), _strings(memory), _tables(memory), _memberAt(memberAt)
    {
    }

    void Write(const SaveData& d, std::string_view libraryName);

private:
    struct Table
    {
        int32_t id = 0;
        bool isFloat = false;
        size_t count = 0;
        const IntTable* ints = nullptr;
        const FloatTable* floats = nullptr;
        int32_t arrayId = 0;
    };

    void Ref(int32_t id)
    {
        _w.U8(static_cast<uint8_t>(RecordType::MemberReference));
        _w.I32(id);
    }
    void Null() { _w.U8(static_cast<uint8_t>(RecordType::ObjectNull)); }
    // A string record, or a reference to the record of an equal string written before: equal
    // strings are one object, as they are in the game (a designation is also its top-ten key).
    void StringValue(const std::string& text)
    {
        auto& [view, slot] = *_strings.try_emplace(text, 0).first;
        bool isNew;
        const int32_t id = _ids.Get(&view, slot, isNew);
        if (!isNew)
            return Ref(id);
        _w.U8(static_cast<uint8_t>(RecordType::BinaryObjectString));
        _w.I32(id);
        _w.String(text);
    }
    // The member values of the record: strings and tables by reference, the rest inline.
    void MemberValue(const std::optional<std::string>& text)
    {
        if (text)
            StringValue(*text);
        else
            Null();
    }
    void MemberValue(int32_t value) { _w.I32(value); }
    void MemberValue(float value) { _w.F32(value); }
    void MemberValue(const SaveDate& date) { _w.U64(date.ToBits()); }
    void MemberValue(bool value) { _w.U8(value ? 1 : 0); }
    template <typename V> void MemberValue(const std::optional<OrderedTable<V>>& table)
    {
        if (!table)
            return Null();
        Table entry{_ids.Get(&*table), std::is_same_v<V, float>, table->size()};
        if constexpr (std::is_same_v<V, float>)
            entry.floats = &*table;
        else
            entry.ints = &*table;
        _tables.push_back(entry);
        Ref(entry.id);
    }
    void ClassHeader(RecordType type, int32_t id, std::string_view name, std::span<const MemberSpec> members);
    void WriteTable(Table& table);
    void WriteEntries(const Table& table);

    ByteWriter _w;
    ObjectIds _ids;
    // Views of the record's own strings, with the object id each has once written.
    scratch::Map<std::string_view, int32_t> _strings;
    scratch::Vector<Table> _tables;
    const char _library = 0;
    const char _comparer = 0;
    int32_t _comparerId = 0;
    // The first table record of each value type sets the shape later ones may refer back to.
    struct Shape
    {
        int32_t id = 0;
        bool hasEntries = false;
    };
    Shape _tableShape[2];
    int32_t _pairShape[2] = {0, 0};
    size_t* _memberAt;
};

void Encoder::ClassHeader(RecordType type, int32_t id, std::string_view name,
                          std::span<const MemberSpec> members)
{
    _w.U8(static_cast<uint8_t>(type));
    _w.I32(id);
    _w.String(name);
    _w.I32(static_cast<int32_t>(members.size()));
    for (const auto& m : members)
        _w.String(m.name);
    for (const auto& m : members)
        _w.U8(static_cast<uint8_t>(m.type));
    for (const auto& m : members)
    {
        if (m.type == BinaryType::Primitive)
            _w.U8(static_cast<uint8_t>(m.primitive));
        else if (m.type == BinaryType::SystemClass)
            _w.String(m.className);
    }
}

void Encoder::Write(const SaveData& d, std::string_view libraryName)
{
    namespace n = nrbf::names;
    const int32_t rootId = _ids.Get(&d);
    const int32_t libraryId = _ids.Get(&_library);
    _w.U8(static_cast<uint8_t>(RecordType::SerializedStreamHeader));
    _w.I32(rootId);
    _w.I32(-1);
    _w.I32(1);
    _w.I32(0);
    _w.U8(static_cast<uint8_t>(RecordType::BinaryLibrary));
    _w.I32(libraryId);
    _w.String(libraryName);

    // Room for every string and object id the record can have, so neither table rehashes
    // while the record is written.
    size_t entries = kSaveMembers.size();
    for (const SaveMember& member : kSaveMembers)
        VisitMember(member, d,
                    [&](const auto& value)
                    {
                        if constexpr (requires { value->begin()->second; }) // a table
                            entries += value ? value->size() : 0;
                    });
    _strings.reserve(entries);
    _ids.Reserve(entries);

    std::array<MemberSpec, kSaveMembers.size()> members;
    for (size_t i = 0; i < members.size(); ++i)
        members[i] = SpecOf(kSaveMembers[i]);
    ClassHeader(RecordType::ClassWithMembersAndTypes, rootId, n::kRootClass, members);
    _w.I32(libraryId);
    for (size_t i = 0; i < kSaveMembers.size(); ++i)
    {
        if (_memberAt)
            _memberAt[i] = _w.Position();
        VisitMember(kSaveMembers[i], d, [&](const auto& value) { MemberValue(value); });
    }

    for (auto& table : _tables)
        WriteTable(table);
    if (_comparerId != 0)
    {
        _w.U8(static_cast<uint8_t>(RecordType::SystemClassWithMembersAndTypes));
        _w.I32(_comparerId);
        _w.String(n::kComparer);
        _w.I32(0);
    }
    for (const auto& table : _tables)
        if (table.count > 0)
            WriteEntries(table);
    _w.U8(static_cast<uint8_t>(RecordType::MessageEnd));
}

void Encoder::WriteTable(Table& table)
{
    namespace n = nrbf::names;
    // Every table shares the one default comparer object.
    _comparerId = _ids.Get(&_comparer);
    const bool hasEntries = table.count > 0;
    if (hasEntries)
        table.arrayId = _ids.Get(&table.arrayId);

    Shape& shape = _tableShape[table.isFloat ? 1 : 0];
    if (shape.id != 0 && shape.hasEntries == hasEntries)
    {
        _w.U8(static_cast<uint8_t>(RecordType::ClassWithId));
        _w.I32(table.id);
        _w.I32(shape.id);
    }
    else
    {
        const MemberSpec members[] = {
            {n::kVersion, BinaryType::Primitive, PrimitiveType::Int32, {}},
            {n::kComparerMember, BinaryType::SystemClass, {}, n::kComparer},
            {n::kHashSize, BinaryType::Primitive, PrimitiveType::Int32, {}},
            {n::kKeyValuePairs,
             BinaryType::SystemClass,
             {},
             table.isFloat ? n::kFloatPairArray : n::kIntPairArray},
        };
        ClassHeader(RecordType::SystemClassWithMembersAndTypes, table.id,
                    table.isFloat ? n::kFloatTable : n::kIntTable, std::span(members, hasEntries ? 4 : 3));
        // A later table of another shape does not replace the first one as the reference.
        if (shape.id == 0)
            shape = {table.id, hasEntries};
    }
    // A table filled by adds alone has had one change per entry.
    _w.I32(static_cast<int32_t>(table.count));
    Ref(_comparerId);
    _w.I32(BucketsFor(table.count));
    if (hasEntries)
        Ref(table.arrayId);
}

void Encoder::WriteEntries(const Table& table)
{
    namespace n = nrbf::names;
    _w.U8(static_cast<uint8_t>(RecordType::BinaryArray));
    _w.I32(table.arrayId);
    _w.U8(static_cast<uint8_t>(nrbf::BinaryArrayType::Single));
    _w.I32(1);
    _w.I32(static_cast<int32_t>(table.count));
    _w.U8(static_cast<uint8_t>(BinaryType::SystemClass));
    _w.String(table.isFloat ? n::kFloatPair : n::kIntPair);

    auto pair = [&](const std::string& key, auto writeValue)
    {
        const int32_t pairId = _ids.ValueObject();
        int32_t& pairShape = _pairShape[table.isFloat ? 1 : 0];
        if (pairShape != 0)
        {
            _w.U8(static_cast<uint8_t>(RecordType::ClassWithId));
            _w.I32(pairId);
            _w.I32(pairShape);
        }
        else
        {
            const MemberSpec members[] = {
                {n::kKey, BinaryType::String, {}, {}},
                {n::kValue,
                 BinaryType::Primitive,
                 table.isFloat ? PrimitiveType::Single : PrimitiveType::Int32,
                 {}},
            };
            ClassHeader(RecordType::SystemClassWithMembersAndTypes, pairId,
                        table.isFloat ? n::kFloatPair : n::kIntPair, members);
            pairShape = pairId;
        }
        StringValue(key);
        writeValue();
    };
    if (table.floats)
        for (const auto& entry : *table.floats)
            pair(entry.first, [&] { _w.F32(entry.second); });
    else
        for (const auto& entry : *table.ints)
            pair(entry.first, [&] { _w.I32(entry.second); });
}

// `what` names the text in a message, made only when there is one.
template <typename What> bool CheckText(std::string_view text, What what, std::string& error)
{
    if (text.size() > save_format::kMaxStringBytes)
        error = std::string(what()) + " is longer than " + std::to_string(save_format::kMaxStringBytes) +
                " bytes";
    else if (!IsValidUtf8(text))
        error = std::string(what()) + " is not valid UTF-8";
    return error.empty();
}

template <typename T>
bool CheckTable(const std::optional<T>& table, std::string_view name, scratch::Resource* memory,
                std::string& error)
{
    if (!table)
        return true;
    if (table->size() > save_format::kMaxTableEntries)
    {
        error = std::string(name) + " has more than " + std::to_string(save_format::kMaxTableEntries) +
                " entries";
        return false;
    }
    scratch::Set<std::string_view> seen(memory);
    seen.reserve(table->size());
    for (const auto& entry : *table)
    {
        const std::string& key = entry.first;
        if (!CheckText(
                key, [&] { return std::string(name) + " key \"" + key.substr(0, 40) + "\""; }, error))
            return false;
        if (!seen.insert(key).second)
        {
            error = std::string(name) + " holds the key \"" + key + "\" twice";
            return false;
        }
    }
    return true;
}
// Texts and tables are what a record can hold that the reader would refuse.
bool CheckMember(const std::optional<std::string>& text, std::string_view name, scratch::Resource*,
                 std::string& error)
{
    return !text || CheckText(
                        *text, [&] { return name; }, error);
}
template <typename V>
bool CheckMember(const std::optional<OrderedTable<V>>& table, std::string_view name,
                 scratch::Resource* memory, std::string& error)
{
    return CheckTable(table, name, memory, error);
}
template <typename T> bool CheckMember(const T&, std::string_view, scratch::Resource*, std::string&)
{
    return true;
}

bool Encode(const SaveData& data, std::vector<uint8_t>& out, std::string& error, std::string_view libraryName,
            size_t* memberAt)
{
    out.clear();
    // A full record takes some 6 KB: room for it from the first save on, kept by callers that
    // reuse their buffer.
    out.reserve(16384);
    error.clear();
    // The encoder's bookkeeping (object ids, shared strings, key checks) lives in memory kept for
    // the thread, so that the coin gun's steady saves allocate nothing.
    thread_local std::vector<std::byte> scratchBytes(kScratchBytes);
    scratch::Arena memory(scratchBytes.data(), scratchBytes.size());
    if (!CheckText(
            libraryName, [] { return "the library name"; }, error))
        return false;
    for (const SaveMember& member : kSaveMembers)
        if (!VisitMember(member, data,
                         [&](const auto& value) { return CheckMember(value, member.name, &memory, error); }))
            return false;
    Encoder(out, &memory, memberAt).Write(data, libraryName);
    if (out.size() > save_format::kMaxStreamBytes)
    {
        out.clear();
        error = "the record takes more than " + std::to_string(save_format::kMaxStreamBytes) + " bytes";
        return false;
    }
    return true;
}

// The bytes of a member of fixed size, as Encoder::MemberValue writes them.
void Overwrite(uint8_t* at, uint64_t value, size_t bytes)
{
    for (size_t i = 0; i < bytes; ++i)
        at[i] = static_cast<uint8_t>(value >> (8 * i));
}
void Overwrite(uint8_t* at, int32_t value)
{
    Overwrite(at, static_cast<uint32_t>(value), 4);
}
void Overwrite(uint8_t* at, float value)
{
    uint32_t bits;
    std::memcpy(&bits, &value, 4);
    Overwrite(at, bits, 4);
}
void Overwrite(uint8_t* at, const SaveDate& date)
{
    Overwrite(at, date.ToBits(), 8);
}
void Overwrite(uint8_t* at, bool value)
{
    *at = value ? 1 : 0;
}
template <typename T> void Overwrite(uint8_t*, const std::optional<T>&) {} // texts and tables stay

// Whether every text and table of `a` equals that of `b`: then the two streams differ only in
// the members of fixed size.
bool SameTextsAndTables(const SaveData& a, const SaveData& b)
{
    for (const SaveMember& member : kSaveMembers)
    {
        const bool same = VisitMember(member, a,
                                      [&]<typename T>(const T& value)
                                      {
                                          if constexpr (requires { value.has_value(); })
                                              return value == b.*std::get<T SaveData::*>(member.pointer);
                                          else
                                              return true;
                                      });
        if (!same)
            return false;
    }
    return true;
}
} // namespace

bool EncodeSaveData(const SaveData& data, std::vector<uint8_t>& out, std::string& error,
                    std::string_view libraryName)
{
    return Encode(data, out, error, libraryName, nullptr);
}

bool SaveRecordEncoder::Encode(const SaveData& data, std::vector<uint8_t>& out, std::string& error)
{
    if (_valid && SameTextsAndTables(data, _last))
    {
        error.clear();
        out.assign(_bytes.begin(), _bytes.end());
        for (size_t i = 0; i < kSaveMembers.size(); ++i)
            VisitMember(kSaveMembers[i], data,
                        [&](const auto& value) { Overwrite(out.data() + _at[i], value); });
        return true;
    }
    _valid = false;
    if (!gm::Encode(data, out, error, _library, _at.data()))
        return false;
    _bytes.assign(out.begin(), out.end());
    _last = data;
    _valid = true;
    return true;
}
} // namespace gm
