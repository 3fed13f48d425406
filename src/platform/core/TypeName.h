#pragma once

#include <string>
#include <typeinfo>

namespace gm
{
// A readable class name ("gm::GameManager" -> "GameManager"), for objects the engine makes itself.
std::string ReadableTypeName(const std::type_info& type);

// One address per type, as a key for registries.
template <typename T> const void* TypeKey()
{
    static const char key = 0;
    return &key;
}
} // namespace gm
