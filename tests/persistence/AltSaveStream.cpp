/*
 * Encodes a SaveData as a binary NRBF stream whose record order and record kinds follow the
 * switches of an AltLayout, so the same values can be had in many byte forms. BuildModel first
 * turns the data into a graph of Obj nodes held by a Model, with ids handed out in creation order.
 * Emitter then walks that graph, writing each object in place or as a reference, and notes which
 * objects are written and which are merely referred to. References may point ahead, so the stream
 * is closed only after every object still owed has been written.
 */
#include "AltSaveStream.h"

#include "persistence/ByteWriter.h"
#include "persistence/NrbfRecord.h"
#include "persistence/NrbfTypeNames.h"

#include <bit>
#include <map>
#include <memory>
#include <set>
#include <string>

namespace gm::test
{
namespace
{
using nrbf::BinaryType;
using nrbf::PrimitiveType;
using nrbf::RecordType;

struct Obj;
// One member value or array element. The null state relies on no used PrimitiveType having the
// value zero, since a zero prim without an object reads as null.
struct Val
{
    PrimitiveType prim{}; // set for primitives
    uint64_t bits = 0;
    Obj* obj = nullptr; // set for objects; neither for null
    bool IsNull() const { return obj == nullptr && prim == PrimitiveType{}; }
};

// A node that becomes one record. Which fields count depends on kind: a String uses text, an Array
// uses elementClass and values, and a Class uses name, members, types and values, where the same
// index in the last three means the same member.
struct Obj
{
    enum Kind
    {
        Class,
        String,
        Array
    } kind = Class;
    int32_t id = 0;
    bool system = true;
    std::string name;
    std::vector<std::string> members;
    std::vector<std::pair<BinaryType, PrimitiveType>> types;
    std::vector<Val> values;
    std::string text;
    std::string elementClass; // arrays
};

class Model
{
public:
    // Ids start at 1 and follow creation order. The objects sit behind unique_ptr, so returned
    // pointers stay good while the vector grows.
    Obj* New(Obj::Kind kind)
    {
        _all.push_back(std::make_unique<Obj>());
        _all.back()->kind = kind;
        _all.back()->id = static_cast<int32_t>(_all.size());
        return _all.back().get();
    }
    // Gives equal texts one shared object, so a key found in two tables is written once and
    // referred to after that.
    Obj* Str(const std::string& text)
    {
        auto [it, added] = _strings.emplace(text, nullptr);
        if (added)
        {
            it->second = New(Obj::String);
            it->second->text = text;
        }
        return it->second;
    }
    std::vector<std::unique_ptr<Obj>>& All() { return _all; }

private:
    std::vector<std::unique_ptr<Obj>> _all;
    std::map<std::string, Obj*> _strings;
};

Val P(PrimitiveType type, uint64_t bits)
{
    return Val{type, bits, nullptr};
}
Val I(int32_t v)
{
    return P(PrimitiveType::Int32, static_cast<uint32_t>(v));
}
Val F(float v)
{
    return P(PrimitiveType::Single, std::bit_cast<uint32_t>(v));
}
Val O(Obj* o)
{
    return Val{PrimitiveType{}, 0, o};
}

// A missing table gives a null value, which differs from an empty one: that yields an object with
// HashSize 0 and no KeyValuePairs member. All tables point at the same comparer object, so its
// record is written at most once.
template <typename V> Val Table(Model& m, Obj* comparer, const std::optional<OrderedTable<V>>& table)
{
    namespace n = nrbf::names;
    if (!table)
        return {};
    const bool isFloat = std::is_same_v<V, float>;
    Obj* dict = m.New(Obj::Class);
    dict->name = std::string(isFloat ? n::kFloatTable : n::kIntTable);
    dict->members = {"Version", "Comparer", "HashSize"};
    dict->types = {{BinaryType::Primitive, PrimitiveType::Int32},
                   {BinaryType::SystemClass, {}},
                   {BinaryType::Primitive, PrimitiveType::Int32}};
    dict->values = {I(7), O(comparer), I(table->empty() ? 0 : 97)};
    if (!table->empty())
    {
        Obj* array = m.New(Obj::Array);
        array->elementClass = std::string(isFloat ? n::kFloatPair : n::kIntPair);
        for (const auto& [key, value] : *table)
        {
            // Having exactly two members is what lets Stream recognise a pair.
            Obj* pair = m.New(Obj::Class);
            pair->name = array->elementClass;
            pair->members = {"key", "value"};
            pair->types = {{BinaryType::String, {}},
                           {BinaryType::Primitive, isFloat ? PrimitiveType::Single : PrimitiveType::Int32}};
            if constexpr (std::is_same_v<V, float>)
                pair->values = {O(m.Str(key)), F(value)};
            else
                pair->values = {O(m.Str(key)), I(value)};
            array->values.push_back(O(pair));
        }
        dict->members.push_back("KeyValuePairs");
        dict->types.push_back({BinaryType::SystemClass, {}});
        dict->values.push_back(O(array));
    }
    return O(dict);
}

// Returns the root, whose 19 names and 19 values are paired by index alone and so must stay in the
// same order. The braced list is evaluated left to right, so equal data gives equal ids.
Obj* BuildModel(Model& m, const SaveData& d)
{
    constexpr auto Pr = BinaryType::Primitive;
    Obj* root = m.New(Obj::Class);
    Obj* comparer = m.New(Obj::Class);
    comparer->name = std::string(nrbf::names::kComparer);
    root->system = false;
    root->name = "Gravemaw.SaveData";
    root->members = {"CurrentPlayerName", "Attempts",           "Coins",
                     "DistanceTraveled",  "EnemiesKilled",      "Inventory",
                     "DailyRewardClaim",  "DailyRewardAdClaim", "Bests",
                     "BestMileages",      "KilledBy",           "AdsSeen",
                     "AdsSeenTime",       "CoinGunUnlocked",    "VolumeBGM",
                     "VolumeSFX",         "MutedBGM",           "MutedSFX",
                     "PlayDurationMilli"};
    auto date = [](const SaveDate& v) { return P(PrimitiveType::DateTime, v.ToBits()); };
    auto flag = [](bool v) { return P(PrimitiveType::Boolean, v ? 1 : 0); };
    root->values = {d.CurrentPlayerName ? O(m.Str(*d.CurrentPlayerName)) : Val{},
                    I(d.Attempts),
                    I(d.Coins),
                    F(d.DistanceTraveled),
                    Table(m, comparer, d.EnemiesKilled),
                    Table(m, comparer, d.Inventory),
                    date(d.DailyRewardClaim),
                    date(d.DailyRewardAdClaim),
                    Table(m, comparer, d.Bests),
                    Table(m, comparer, d.BestMileages),
                    Table(m, comparer, d.KilledBy),
                    I(d.AdsSeen),
                    date(d.AdsSeenTime),
                    flag(d.CoinGunUnlocked),
                    F(d.VolumeBGM),
                    F(d.VolumeSFX),
                    flag(d.MutedBGM),
                    flag(d.MutedSFX),
                    I(d.PlayDurationMilli)};
    // Member types are derived from the values. A null has no kind of its own, so position
    // decides: index 0, the player name, is declared a String, and any other null, a missing
    // table, a SystemClass.
    for (const Val& v : root->values)
    {
        if (v.obj && v.obj->kind == Obj::String)
            root->types.push_back({BinaryType::String, {}});
        else if (v.IsNull() || v.obj)
            root->types.push_back(
                {root->types.size() == 0 ? BinaryType::String : BinaryType::SystemClass, {}});
        else
            root->types.push_back({Pr, v.prim});
    }
    return root;
}

// Good for one stream: the sets and the shape map carry over from record to record. The layout is
// kept by reference and must outlive the emitter.
class Emitter
{
public:
    Emitter(std::vector<uint8_t>& out, const AltLayout& layout) : _w(out), _layout(layout) {}

    void Stream(Model& m, Obj* root)
    {
        _w.U8(static_cast<uint8_t>(RecordType::SerializedStreamHeader));
        _w.I32(root->id);
        _w.I32(-1);
        _w.I32(1);
        _w.I32(0);
        _w.U8(static_cast<uint8_t>(RecordType::BinaryLibrary));
        _w.I32(kLibrary);
        _w.String("Elsewhere, Version=2.0.0.0, Culture=neutral, PublicKeyToken=null");
        // Writes objects ahead of the root in creation order. _written is looked up anew for each,
        // since Record may have written later objects in place. With strings and pairs both up
        // front, a pair comes before its new key string, so that reference points ahead.
        auto topLevel = [&](bool wanted)
        {
            for (auto& o : m.All())
                if (o.get() != root && !_written.contains(o.get()) && wanted)
                {
                    const bool isString = o->kind == Obj::String;
                    const bool isPair = o->kind == Obj::Class && o->members.size() == 2;
                    if (_layout.objectsBeforeRoot || (isString && _layout.stringsUpFront) ||
                        (isPair && _layout.pairsByReference))
                        Record(o.get());
                }
        };
        if (_layout.stringsUpFront || _layout.pairsByReference || _layout.objectsBeforeRoot)
            topLevel(true);
        Record(root);
        // Whatever is referenced but not yet written follows the root, in creation order.
        for (bool more = true; more;)
        {
            // One pass may not be enough, as a record can refer to an object earlier in the list.
            // With the default layout the first pass skips the comparer, id 2, then writes a table
            // that refers to it; the second pass writes the comparer. The loop ends after a pass
            // that writes nothing.
            more = false;
            for (auto& o : m.All())
                if (_referenced.contains(o.get()) && !_written.contains(o.get()))
                {
                    Record(o.get());
                    more = true;
                }
        }
        _w.U8(static_cast<uint8_t>(RecordType::MessageEnd));
    }

private:
    static constexpr int32_t kLibrary = 900;

    // An object value is written in place when it has not been yet and `inlineWanted` (strings:
    // unless they all come up front), else referenced.
    void Value(const Val& v, bool inlineWanted)
    {
        if (v.obj)
        {
            const bool isString = v.obj->kind == Obj::String;
            const bool inlineHere =
                !_written.contains(v.obj) && (isString ? !_layout.stringsUpFront : inlineWanted);
            if (inlineHere)
                return Record(v.obj);
            // The object may still be unwritten; this entry makes Stream write it after the root.
            _referenced.insert(v.obj);
            _w.U8(static_cast<uint8_t>(RecordType::MemberReference));
            _w.I32(v.obj->id);
            return;
        }
        if (v.IsNull())
        {
            _w.U8(static_cast<uint8_t>(RecordType::ObjectNull));
            return;
        }
        _w.U8(static_cast<uint8_t>(RecordType::MemberPrimitiveTyped));
        Primitive(v);
    }
    void Primitive(const Val& v)
    {
        _w.U8(static_cast<uint8_t>(v.prim));
        // Int32 and Single take the 4-byte case. Bytes go out lowest first, so 300 (0x12C) is
        // written as 2C 01 00 00.
        const int size = v.prim == PrimitiveType::Boolean ? 1 : v.prim == PrimitiveType::DateTime ? 8 : 4;
        for (int i = 0; i < size; ++i)
            _w.U8(static_cast<uint8_t>(v.bits >> (8 * i)));
    }
    // Leaves out the type byte, since the class record has already declared the member's type.
    void InlinePrimitive(const Val& v)
    {
        const int size = v.prim == PrimitiveType::Boolean ? 1 : v.prim == PrimitiveType::DateTime ? 8 : 4;
        for (int i = 0; i < size; ++i)
            _w.U8(static_cast<uint8_t>(v.bits >> (8 * i)));
    }
    // Writes a run of `count` nulls in one record.
    void Nulls(size_t count)
    {
        if (count == 1)
            _w.U8(static_cast<uint8_t>(RecordType::ObjectNull));
        else if (_layout.wideNullRuns)
        {
            _w.U8(static_cast<uint8_t>(RecordType::ObjectNullMultiple));
            _w.I32(static_cast<int32_t>(count));
        }
        else
        {
            // One byte is enough for the count: the longest run is three, when Bests, BestMileages
            // and KilledBy are all missing.
            _w.U8(static_cast<uint8_t>(RecordType::ObjectNullMultiple256));
            _w.U8(static_cast<uint8_t>(count));
        }
    }

    void Record(Obj* o)
    {
        // Marked before the members are written, so anything nested inside that pointed back here
        // would become a reference, not a second copy.
        _written.insert(o);
        if (o->kind == Obj::String)
        {
            _w.U8(static_cast<uint8_t>(RecordType::BinaryObjectString));
            _w.I32(o->id);
            _w.String(o->text);
            return;
        }
        if (o->kind == Obj::Array)
        {
            _w.U8(static_cast<uint8_t>(RecordType::BinaryArray));
            _w.I32(o->id);
            _w.U8(0);
            _w.I32(1);
            _w.I32(static_cast<int32_t>(o->values.size()));
            _w.U8(static_cast<uint8_t>(BinaryType::SystemClass));
            _w.String(o->elementClass);
            for (const Val& v : o->values)
                Value(v, !_layout.pairsByReference);
            return;
        }
        // Objects with the same name and member count must agree in member names and types,
        // because a ClassWithId record gives neither and just points to the first object of that
        // shape. Empty and filled tables stay apart by their 3 and 4 members.
        const std::string shapeKey = o->name + "/" + std::to_string(o->members.size());
        if (auto it = _shapes.find(shapeKey); _layout.shapesById && it != _shapes.end())
        {
            _w.U8(static_cast<uint8_t>(RecordType::ClassWithId));
            _w.I32(o->id);
            _w.I32(it->second);
        }
        else
        {
            _shapes.emplace(shapeKey, o->id);
            RecordType type = _layout.untyped ? (o->system ? RecordType::SystemClassWithMembers
                                                           : RecordType::ClassWithMembers)
                                              : (o->system ? RecordType::SystemClassWithMembersAndTypes
                                                           : RecordType::ClassWithMembersAndTypes);
            _w.U8(static_cast<uint8_t>(type));
            _w.I32(o->id);
            _w.String(o->name);
            _w.I32(static_cast<int32_t>(o->members.size()));
            for (const auto& name : o->members)
                _w.String(name);
            if (!_layout.untyped)
            {
                // All type bytes come first, then the extra data for members that need it: a
                // primitive's type or a class name. Strings add nothing.
                for (const auto& [binary, prim] : o->types)
                    _w.U8(static_cast<uint8_t>(binary));
                for (const auto& [binary, prim] : o->types)
                {
                    if (binary == BinaryType::Primitive)
                        _w.U8(static_cast<uint8_t>(prim));
                    else if (binary == BinaryType::SystemClass)
                        _w.String("Some.Platform.Type");
                }
            }
            if (!o->system)
                _w.I32(kLibrary);
        }
        for (size_t i = 0; i < o->values.size(); ++i)
        {
            const Val& v = o->values[i];
            if (!_layout.untyped && o->types[i].first == BinaryType::Primitive)
            {
                InlinePrimitive(v);
                continue;
            }
            if (v.IsNull() && _layout.nullRuns)
            {
                size_t run = 1;
                while (i + run < o->values.size() && o->values[i + run].IsNull() &&
                       (_layout.untyped || o->types[i + run].first != BinaryType::Primitive))
                    ++run;
                Nulls(run);
                // The loop's own step covers the last null. In the root, nulls at 8, 9 and 10 give
                // a run of 3, i moves to 10 and the loop goes on at 11, AdsSeen.
                i += run - 1;
                continue;
            }
            Value(v, _layout.inlineObjects);
        }
    }

    ByteWriter _w;
    const AltLayout& _layout;
    // Both sets are only asked whether they hold an object, so their pointer order never reaches
    // the output.
    std::set<Obj*> _written;
    std::set<Obj*> _referenced;
    std::map<std::string, int32_t> _shapes;
};
} // namespace

std::vector<uint8_t> EncodeAlt(const SaveData& data, const AltLayout& layout)
{
    Model model;
    Obj* root = BuildModel(model, data);
    std::vector<uint8_t> out;
    Emitter(out, layout).Stream(model, root);
    return out;
}
} // namespace gm::test
