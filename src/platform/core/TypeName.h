#pragma once

#include <cstddef>
#include <string>
#include <typeinfo>

namespace gm
{
// A readable class name ("gm::GameManager" -> "GameManager"), for objects the engine makes itself.
std::string ReadableTypeName(const std::type_info& type);

// A small number per type, counted from 0 in the order types are first asked for: an index
// into registries kept as plain arrays, which a lookup reaches without hashing or searching.
std::size_t NextTypeSlot();
template <typename T> std::size_t TypeSlot()
{
    static const std::size_t slot = NextTypeSlot();
    return slot;
}
} // namespace gm
