#pragma once

#include <cstddef>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#if __has_include(<memory_resource>)
#include <memory_resource>
#endif

namespace gm::scratch
{
// Short-lived bookkeeping containers that draw on one scratch buffer, so that a task repeated
// every frame allocates nothing. The browser build's libc++ 13 has no <memory_resource>: there
// the same containers use the heap, which changes where their bytes live and nothing else.
#if __has_include(<memory_resource>)
using Resource = std::pmr::memory_resource;
// Hands out the buffer, then the heap once it is used up; frees all at once when destroyed.
class Arena : public std::pmr::monotonic_buffer_resource
{
public:
    Arena(void* buffer, std::size_t bytes)
        : std::pmr::monotonic_buffer_resource(buffer, bytes, std::pmr::new_delete_resource())
    {
    }
};
template <typename K, typename V> using Map = std::pmr::unordered_map<K, V>;
template <typename T> using Set = std::pmr::unordered_set<T>;
template <typename T> using Vector = std::pmr::vector<T>;
#else
struct Resource
{
};
class Arena : public Resource
{
public:
    Arena(void*, std::size_t) {}
};
template <typename K, typename V> struct Map : std::unordered_map<K, V>
{
    explicit Map(Resource*) {}
};
template <typename T> struct Set : std::unordered_set<T>
{
    explicit Set(Resource*) {}
};
template <typename T> struct Vector : std::vector<T>
{
    explicit Vector(Resource*) {}
};
#endif
} // namespace gm::scratch
