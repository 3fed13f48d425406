#pragma once

#include "persistence/NrbfRecord.h"

#include <cstdint>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

namespace gm::nrbf
{
// One member or element value: null, an inline primitive (its raw little-endian bits), or a
// reference to an object of the graph by id. Inline objects are given their own entry too, so a
// value never holds an object.
struct Value
{
    enum class Kind : uint8_t
    {
        Null,
        Primitive,
        Reference,
    };
    Kind kind = Kind::Null;
    PrimitiveType type{};
    uint64_t bits = 0;
    int32_t id = 0;
};

struct ClassShape
{
    std::string name;
    std::vector<std::string> memberNames;
};

struct Object
{
    enum class Kind : uint8_t
    {
        Class,
        String,
        Array,
    };
    Kind kind = Kind::Class;
    uint32_t shape = 0; // classes only
    std::string text;   // strings only
    // Members or elements, in the graph's one list of values (set once the stream is read).
    std::span<const Value> values;
    uint32_t firstValue = 0;
    uint32_t valueCount = 0;
};

// The objects of one MS-NRBF stream, read without making any type: only record structure is
// interpreted, within the bounds of save_format, and every reference is checked to resolve.
// Only single-dimension arrays and the primitive kinds of fixed size are supported.
class Graph
{
public:
    // Objects see their values in the graph's own list: a copy would see the original's.
    Graph() = default;
    Graph(const Graph&) = delete;
    Graph& operator=(const Graph&) = delete;
    Graph(Graph&&) = default;
    Graph& operator=(Graph&&) = default;

    // False, with a message naming the byte offset, on anything malformed or out of bounds.
    bool Parse(std::span<const uint8_t> bytes, std::string& error);

    int32_t RootId() const { return _rootId; }
    const Object* Find(int32_t id) const;
    const ClassShape& ShapeOf(const Object& object) const { return _shapes[object.shape]; }

private:
    friend class GraphParser;

    // Where `id` was registered; `index` is set to its object's index. False if it was not.
    bool Lookup(int32_t id, uint32_t& index) const;

    int32_t _rootId = 0;
    std::vector<Object> _objects;
    std::vector<Value> _values;
    // Object indexes by id: ids are small counts in every stream a formatter writes, so those
    // below kDenseIds sit in a plain table (index + 1, 0 for none); the rest in the map.
    static constexpr int32_t kDenseIds = 1 << 16;
    std::vector<uint32_t> _dense;
    std::unordered_map<int32_t, uint32_t> _byId;
    std::vector<ClassShape> _shapes;
};
} // namespace gm::nrbf
