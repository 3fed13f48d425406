/*
 * Reads a serialised object stream into a Graph of objects that refer to each other by id.
 * Graph::Parse empties the graph and hands it to a GraphParser, whose Run checks the header, then
 * takes record after record until the end mark. Class and array records read their values through
 * ValueRecord, which calls back into ObjectRecord for objects written inline. Values gather in one
 * list shared by all objects, and only at the end does each object get its view of it. Failures
 * are noted in the reader, and the loops stop once it is no longer Ok.
 */
#include "persistence/NrbfGraph.h"

#include "persistence/ByteReader.h"
#include "persistence/SaveFormatLimits.h"

#include <algorithm>
#include <array>
#include <unordered_set>

namespace gm::nrbf
{
namespace
{
using save_format::kMaxMembers;
using save_format::kMaxNesting;
using save_format::kMaxObjects;
using save_format::kMaxStringBytes;
using save_format::kMaxTableEntries;
using save_format::kMaxValues;

// Byte size of the primitives we read inline; 0 for the kinds a save never holds (Char and
// Decimal have variable sizes) and for Null and String, which are not inline values.
size_t PrimitiveSize(PrimitiveType type)
{
    switch (type)
    {
    case PrimitiveType::Boolean:
    case PrimitiveType::Byte:
    case PrimitiveType::SByte:
        return 1;
    case PrimitiveType::Int16:
    case PrimitiveType::UInt16:
        return 2;
    case PrimitiveType::Int32:
    case PrimitiveType::UInt32:
    case PrimitiveType::Single:
        return 4;
    case PrimitiveType::Int64:
    case PrimitiveType::UInt64:
    case PrimitiveType::Double:
    case PrimitiveType::TimeSpan:
    case PrimitiveType::DateTime:
        return 8;
    case PrimitiveType::Char:
    case PrimitiveType::Decimal:
    case PrimitiveType::Null:
    case PrimitiveType::String:
        break;
    }
    // A byte that matches no listed kind also ends here, and PrimitiveKind turns the 0 into a
    // failure.
    return 0;
}
} // namespace

// The parser's own types, outside the anonymous namespace since GraphParser (named by Graph as
// a friend) holds them.
struct MemberType
{
    // Object is the default because it sends a slot through ValueRecord, which is right for
    // untyped members and for arrays of objects or strings.
    BinaryType binary = BinaryType::Object;
    PrimitiveType primitive{};
};

// What a class record declares, kept so later class-with-id records can reuse it.
struct Metadata
{
    // Index into the graph's list of shapes, shared by the objects of the same class.
    uint32_t shape = 0;
    // When false, the record gave no member types, and each member is read as a record of its own.
    bool typed = false;
    // One entry per member even when untyped: its size is the member count.
    std::vector<MemberType> types;
};

// Methods may read several fields in a row before testing _r.Ok(), but they test it before a
// number from the stream sizes a list or bounds a loop. Keep to that when adding reads.
class GraphParser
{
public:
    GraphParser(Graph& graph, std::span<const uint8_t> bytes) : _g(graph), _r(bytes) {}

    bool Run(std::string& error);

private:
    void Library();
    int32_t ObjectRecord(RecordType type, int depth);
    int32_t ClassRecord(RecordType type, int depth);
    int32_t ArrayRecord(RecordType type, int depth);
    // Reads the record for the next value slot(s) into `out`; returns how many slots it filled
    // (a null-multiple record fills several, never more than `slotsLeft`).
    size_t ValueRecord(std::vector<Value>& out, size_t slotsLeft, int depth);
    Value Primitive(PrimitiveType type);
    PrimitiveType PrimitiveKind();
    void TypeInfo(MemberType& type);
    uint32_t Register(int32_t id, Object&& object);
    // The list an object at `depth` reads its values into, reused from object to object.
    std::vector<Value>& Scratch(int depth);
    // Moves the values read into `object`'s share of the graph's list.
    void Keep(Object& object, const std::vector<Value>& values);
    bool Spend(size_t values);
    RecordType NextRecord() { return static_cast<RecordType>(_r.U8()); }

    Graph& _g;
    ByteReader _r;
    // Ids declared so far; a class or member type may only name one of these.
    std::unordered_set<int32_t> _libraries;
    // Keyed by the id of the object whose record declared the shape.
    std::unordered_map<int32_t, Metadata> _metadata;
    // One list per depth, since an outer object is only half read while an inner one fills its
    // own. Depths run from 0 to kMaxNesting, which ObjectRecord enforces before Scratch is called.
    std::array<std::vector<Value>, kMaxNesting + 1> _scratch;
    // Slots claimed by all objects so far, never more than kMaxValues.
    size_t _values = 0;
};

std::vector<Value>& GraphParser::Scratch(int depth)
{
    std::vector<Value>& values = _scratch[static_cast<size_t>(depth)];
    values.clear();
    return values;
}

void GraphParser::Keep(Object& object, const std::vector<Value>& values)
{
    // A position is stored rather than a span, because the shared list may move as it grows. Inner
    // objects are kept first: an outer object of 3 values holding an inner one of 2 gives the
    // inner firstValue 0 and the outer firstValue 2.
    object.firstValue = static_cast<uint32_t>(_g._values.size());
    object.valueCount = static_cast<uint32_t>(values.size());
    _g._values.insert(_g._values.end(), values.begin(), values.end());
}

bool GraphParser::Spend(size_t values)
{
    // Compared by subtraction, which cannot wrap because _values never passes the limit; adding
    // first could overflow.
    if (values > kMaxValues - _values)
    {
        _r.Fail("the stream holds more than " + std::to_string(kMaxValues) + " values");
        return false;
    }
    _values += values;
    return true;
}

// Returns 0 on failure, which is also the index of the first object, so success has to be judged
// by _r.Ok().
uint32_t GraphParser::Register(int32_t id, Object&& object)
{
    if (!_r.Ok())
        return 0;
    if (id == 0)
    {
        _r.Fail("an object has id 0");
        return 0;
    }
    if (_g._objects.size() >= kMaxObjects)
    {
        _r.Fail("the stream holds more than " + std::to_string(kMaxObjects) + " objects");
        return 0;
    }
    const auto index = static_cast<uint32_t>(_g._objects.size());
    bool added;
    // Small positive ids are looked up in a plain vector; negative and large ones go to the map. A
    // slot holds the index plus one, so that 0 can mean free: the first object, index 0, with id 5
    // puts 1 in slot 5.
    if (id > 0 && id < Graph::kDenseIds)
    {
        const auto slot = static_cast<size_t>(id);
        // At least doubling keeps rising ids from resizing at each object: with 6 slots, id 6
        // makes it 12.
        if (slot >= _g._dense.size())
            _g._dense.resize(std::max(slot + 1, 2 * _g._dense.size()), 0);
        added = _g._dense[slot] == 0;
        if (added)
            _g._dense[slot] = index + 1;
    }
    else
        added = _g._byId.emplace(id, index).second;
    if (!added)
    {
        _r.Fail("two objects have the id " + std::to_string(id));
        return 0;
    }
    _g._objects.push_back(std::move(object));
    return index;
}

void GraphParser::Library()
{
    const int32_t id = _r.I32();
    // Read only to get past the name; nothing uses it.
    _r.String(kMaxStringBytes);
    if (_r.Ok() && !_libraries.insert(id).second)
        _r.Fail("the library id " + std::to_string(id) + " is declared twice");
}

PrimitiveType GraphParser::PrimitiveKind()
{
    const auto type = static_cast<PrimitiveType>(_r.U8());
    // Primitive relies on this check: a kind of size 0 would consume no bytes and leave the reader
    // out of step with the stream.
    if (_r.Ok() && PrimitiveSize(type) == 0)
        _r.Fail("primitive kind " + std::to_string(static_cast<int>(type)) + " is not supported here");
    return type;
}

Value GraphParser::Primitive(PrimitiveType type)
{
    Value value;
    value.kind = Value::Kind::Primitive;
    value.type = type;
    const size_t size = PrimitiveSize(type);
    // The cast to unsigned keeps a negative number from filling the upper half: -1 is stored as
    // 0x00000000FFFFFFFF. Shorter values are likewise not sign-extended, so whoever reads the bits
    // must narrow them by the value's type first.
    if (size == 4)
        value.bits = static_cast<uint32_t>(_r.I32());
    else if (size == 8)
        value.bits = _r.U64();
    else
    {
        uint8_t raw[8] = {};
        _r.Bytes(size, raw);
        for (size_t i = 0; i < size; ++i)
            value.bits |= static_cast<uint64_t>(raw[i]) << (8 * i);
    }
    return value;
}

// Consumes the extra data that follows a type kind. Each kind must take exactly its own bytes,
// even those that are dropped, or the next read starts in the wrong place.
void GraphParser::TypeInfo(MemberType& type)
{
    switch (type.binary)
    {
    case BinaryType::Primitive:
    case BinaryType::PrimitiveArray:
        type.primitive = PrimitiveKind();
        break;
    case BinaryType::SystemClass:
        _r.String(kMaxStringBytes);
        break;
    case BinaryType::Class:
    {
        _r.String(kMaxStringBytes);
        const int32_t library = _r.I32();
        if (_r.Ok() && !_libraries.contains(library))
            _r.Fail("a member type names the undeclared library " + std::to_string(library));
        break;
    }
    case BinaryType::String:
    case BinaryType::Object:
    case BinaryType::ObjectArray:
    case BinaryType::StringArray:
        break;
    // The kind is a raw byte from the stream, so it can be a number the enum does not have.
    default:
        _r.Fail("member type kind " + std::to_string(static_cast<int>(type.binary)) + " is unknown");
    }
}

size_t GraphParser::ValueRecord(std::vector<Value>& out, size_t slotsLeft, int depth)
{
    // Loops only for library records, which may stand in front of a value and fill no slot
    // themselves.
    while (_r.Ok())
    {
        const RecordType type = NextRecord();
        if (!_r.Ok())
            return 0;
        switch (type)
        {
        case RecordType::BinaryLibrary:
            Library();
            continue;
        case RecordType::ObjectNull:
            // A default Value stands for null.
            out.emplace_back();
            return 1;
        case RecordType::ObjectNullMultiple256:
        case RecordType::ObjectNullMultiple:
        {
            // The two records differ only in the width of the count: one byte or four. The 64-bit
            // type holds both and keeps a negative count visible to the check below.
            const int64_t count = type == RecordType::ObjectNullMultiple ? _r.I32() : _r.U8();
            if (!_r.Ok())
                return 0;
            // With 3 slots left, a run of 4 would spill past the object's end. A run of 0 is
            // refused as well, since it would fill nothing.
            if (count <= 0 || static_cast<uint64_t>(count) > slotsLeft)
            {
                _r.Fail("a run of " + std::to_string(count) + " nulls does not fit the " +
                        std::to_string(slotsLeft) + " slots left");
                return 0;
            }
            // The slots were paid for by the caller when it read the member or element count.
            const auto n = static_cast<size_t>(count);
            out.resize(out.size() + n);
            return n;
        }
        case RecordType::MemberReference:
        {
            Value value;
            value.kind = Value::Kind::Reference;
            // May name an object that comes later in the stream, so it is not looked up here; Run
            // checks it once everything is read.
            value.id = _r.I32();
            out.push_back(value);
            return 1;
        }
        case RecordType::MemberPrimitiveTyped:
            out.push_back(Primitive(PrimitiveKind()));
            return 1;
        case RecordType::BinaryObjectString:
        case RecordType::ClassWithId:
        case RecordType::SystemClassWithMembers:
        case RecordType::ClassWithMembers:
        case RecordType::SystemClassWithMembersAndTypes:
        case RecordType::ClassWithMembersAndTypes:
        case RecordType::BinaryArray:
        case RecordType::ArraySinglePrimitive:
        case RecordType::ArraySingleObject:
        case RecordType::ArraySingleString:
        {
            Value value;
            value.kind = Value::Kind::Reference;
            // The inline object is registered on its own and the slot keeps just its id, exactly
            // as for a reference record. The inner call uses the list of the next depth, so `out`
            // stays valid and unchanged meanwhile.
            value.id = ObjectRecord(type, depth + 1);
            out.push_back(value);
            return 1;
        }
        default:
            _r.Fail("record kind " + std::to_string(static_cast<int>(type)) + " cannot stand for a value");
            return 0;
        }
    }
    return 0;
}

int32_t GraphParser::ObjectRecord(RecordType type, int depth)
{
    // Records directly in the stream are at depth 0. The limit bounds the recursion as well as the
    // index into _scratch.
    if (depth > kMaxNesting)
    {
        _r.Fail("objects are nested more than " + std::to_string(kMaxNesting) + " deep");
        return 0;
    }
    switch (type)
    {
    case RecordType::BinaryObjectString:
    {
        const int32_t id = _r.I32();
        Object object;
        object.kind = Object::Kind::String;
        object.text = _r.String(kMaxStringBytes);
        Register(id, std::move(object));
        return id;
    }
    case RecordType::ClassWithId:
    case RecordType::SystemClassWithMembers:
    case RecordType::ClassWithMembers:
    case RecordType::SystemClassWithMembersAndTypes:
    case RecordType::ClassWithMembersAndTypes:
        return ClassRecord(type, depth);
    case RecordType::BinaryArray:
    case RecordType::ArraySinglePrimitive:
    case RecordType::ArraySingleObject:
    case RecordType::ArraySingleString:
        return ArrayRecord(type, depth);
    default:
        _r.Fail("record kind " + std::to_string(static_cast<int>(type)) + " is not an object");
        return 0;
    }
}

int32_t GraphParser::ClassRecord(RecordType type, int depth)
{
    const int32_t id = _r.I32();
    const Metadata* meta = nullptr;
    if (type == RecordType::ClassWithId)
    {
        const int32_t metadataId = _r.I32();
        // Searching before the Ok test is harmless: the result is used only after it.
        auto it = _metadata.find(metadataId);
        if (_r.Ok() && it == _metadata.end())
        {
            _r.Fail("a class record refers to the shape of object " + std::to_string(metadataId) +
                    ", which has not been read");
            return 0;
        }
        if (!_r.Ok())
            return 0;
        meta = &it->second;
    }
    else
    {
        ClassShape shape;
        shape.name = _r.String(kMaxStringBytes);
        const int32_t count = _r.I32();
        // Checked before the cast to size_t and the resize, where a negative count would turn into
        // a huge one.
        if (_r.Ok() && (count < 0 || static_cast<size_t>(count) > kMaxMembers))
            _r.Fail("a class declares " + std::to_string(count) + " members");
        if (!_r.Ok())
            return 0;
        Metadata m;
        for (int32_t i = 0; i < count && _r.Ok(); ++i)
            shape.memberNames.push_back(_r.String(kMaxStringBytes));
        m.typed = type == RecordType::SystemClassWithMembersAndTypes ||
                  type == RecordType::ClassWithMembersAndTypes;
        m.types.resize(static_cast<size_t>(count));
        if (m.typed)
        {
            // The stream holds the kinds of all members first and the extra data of all members
            // after them, hence two loops. For a primitive and a class member that is kind, kind,
            // primitive type, class name and library id.
            for (auto& t : m.types)
                t.binary = static_cast<BinaryType>(_r.U8());
            for (auto& t : m.types)
                TypeInfo(t);
        }
        // The two system-class records carry no library id.
        if (type == RecordType::ClassWithMembers || type == RecordType::ClassWithMembersAndTypes)
        {
            const int32_t library = _r.I32();
            if (_r.Ok() && !_libraries.contains(library))
                _r.Fail("a class names the undeclared library " + std::to_string(library));
        }
        if (!_r.Ok())
            return 0;
        m.shape = static_cast<uint32_t>(_g._shapes.size());
        _g._shapes.push_back(std::move(shape));
        // Stored before the members are read, so that an object nested in this one can already
        // reuse its shape by id.
        auto [it, added] = _metadata.emplace(id, std::move(m));
        if (!added)
        {
            _r.Fail("two objects have the id " + std::to_string(id));
            return 0;
        }
        meta = &it->second;
    }

    const size_t count = meta->types.size();
    // Claimed before any value is read, so an oversized total fails before the list grows.
    if (!Spend(count))
        return 0;
    Object object;
    object.kind = Object::Kind::Class;
    object.shape = meta->shape;
    std::vector<Value>& values = Scratch(depth);
    // Nodes of the metadata map stay put while members add more of them.
    const bool typed = meta->typed;
    const std::vector<MemberType>& types = meta->types;
    // Counted by the values present, not by rounds, since one null run fills several slots. With 5
    // members and a run of 3 nulls after the first, i goes from 1 to 4 and types[i] still matches
    // its member.
    while (values.size() < count && _r.Ok())
    {
        const size_t i = values.size();
        if (typed && types[i].binary == BinaryType::Primitive)
            values.push_back(Primitive(types[i].primitive));
        else
            ValueRecord(values, count - i, depth);
    }
    if (!_r.Ok())
        return 0;
    Keep(object, values);
    // Comes after the members, so objects nested inside stand before their owner in the graph's
    // list.
    Register(id, std::move(object));
    return id;
}

int32_t GraphParser::ArrayRecord(RecordType type, int depth)
{
    const int32_t id = _r.I32();
    MemberType element;
    if (type == RecordType::BinaryArray)
    {
        const uint8_t shape = _r.U8();
        const int32_t rank = _r.I32();
        // Rank 1 also means that a single length follows, which lets the read below serve all
        // array records.
        if (_r.Ok() && (shape != static_cast<uint8_t>(BinaryArrayType::Single) || rank != 1))
            _r.Fail("only single-dimension arrays are supported");
    }
    const int32_t length = _r.I32();
    if (_r.Ok() && (length < 0 || static_cast<size_t>(length) > kMaxTableEntries))
        _r.Fail("an array of " + std::to_string(length) + " elements is out of bounds");
    // In this record the element type comes after the length, so it cannot be read together with
    // the shape and rank above.
    if (type == RecordType::BinaryArray)
    {
        element.binary = static_cast<BinaryType>(_r.U8());
        TypeInfo(element);
    }
    else if (type == RecordType::ArraySinglePrimitive)
    {
        element.binary = BinaryType::Primitive;
        element.primitive = PrimitiveKind();
    }
    // The order matters: only a length that passed the checks may be cast and claimed.
    if (!_r.Ok() || !Spend(static_cast<size_t>(length)))
        return 0;

    Object object;
    object.kind = Object::Kind::Array;
    const auto count = static_cast<size_t>(length);
    std::vector<Value>& values = Scratch(depth);
    while (values.size() < count && _r.Ok())
    {
        if (element.binary == BinaryType::Primitive)
            values.push_back(Primitive(element.primitive));
        else
            ValueRecord(values, count - values.size(), depth);
    }
    if (!_r.Ok())
        return 0;
    Keep(object, values);
    Register(id, std::move(object));
    return id;
}

bool GraphParser::Run(std::string& error)
{
    if (_r.Remaining() > save_format::kMaxStreamBytes)
        _r.Fail("the stream is larger than " + std::to_string(save_format::kMaxStreamBytes) + " bytes");
    if (_r.Ok() && NextRecord() != RecordType::SerializedStreamHeader)
        _r.Fail("the stream does not start with a serialisation header");
    _g._rootId = _r.I32();
    _r.I32(); // header id, unused
    const int32_t major = _r.I32();
    const int32_t minor = _r.I32();
    if (_r.Ok() && (major != 1 || minor != 0))
        _r.Fail("format version " + std::to_string(major) + "." + std::to_string(minor) + " is not 1.0");

    bool ended = false;
    while (_r.Ok() && !ended)
    {
        const RecordType type = NextRecord();
        if (!_r.Ok())
            break;
        if (type == RecordType::MessageEnd)
            ended = true;
        else if (type == RecordType::BinaryLibrary)
            Library();
        else
            ObjectRecord(type, 0);
    }
    // The end mark must be the last byte; anything after it makes the whole stream invalid.
    if (_r.Ok() && _r.Remaining() != 0)
        _r.Fail("bytes follow the end of the stream");

    // The list of values is complete: each object can now see its share.
    for (auto& object : _g._objects)
        object.values = std::span<const Value>(_g._values).subspan(object.firstValue, object.valueCount);
    if (_r.Ok())
        for (const auto& object : _g._objects)
            for (const auto& value : object.values)
                if (uint32_t index; value.kind == Value::Kind::Reference && !_g.Lookup(value.id, index))
                {
                    error = "a reference points to object " + std::to_string(value.id) +
                            ", which is not in the stream";
                    return false;
                }
    if (!_r.Ok())
    {
        error = _r.Error();
        return false;
    }
    return true;
}

// When it returns false, the graph may hold whatever was read up to the failure, so its contents
// count only after true.
bool Graph::Parse(std::span<const uint8_t> bytes, std::string& error)
{
    *this = Graph{};
    // Records of a save take ten bytes or more: room for about what the stream holds, within
    // the bound on objects, so the lists seldom move while they fill.
    const size_t expected = std::min(bytes.size() / 10, save_format::kMaxObjects);
    _objects.reserve(expected);
    _values.reserve(std::min(bytes.size() / 4, save_format::kMaxValues));
    _dense.reserve(std::min(expected + 2, static_cast<size_t>(kDenseIds)));
    return GraphParser(*this, bytes).Run(error);
}

bool Graph::Lookup(int32_t id, uint32_t& index) const
{
    if (id > 0 && id < kDenseIds)
    {
        const auto slot = static_cast<size_t>(id);
        // Reserving gives the vector no slots, and it grows only as far as ids need, so an id past
        // its end is simply unknown.
        if (slot >= _dense.size() || _dense[slot] == 0)
            return false;
        index = _dense[slot] - 1;
        return true;
    }
    auto it = _byId.find(id);
    if (it == _byId.end())
        return false;
    index = it->second;
    return true;
}

// Null for an unknown id. The pointer leads into the graph's own list and does not outlast the
// next Parse.
const Object* Graph::Find(int32_t id) const
{
    uint32_t index;
    return Lookup(id, index) ? &_objects[index] : nullptr;
}
} // namespace gm::nrbf
