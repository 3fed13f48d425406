/*
 * Shortens C++ type names for display and hands out the numbers behind TypeSlot.
 */
#include "platform/core/TypeName.h"

#include <atomic>
#include <cstdlib>
#include <cxxabi.h>
#include <memory>

namespace gm
{
std::string ReadableTypeName(const std::type_info& type)
{
    int status = 0;
    // __cxa_demangle returns a malloc'd buffer, so std::free has to release it.
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && demangled ? demangled.get() : type.name();
    if (auto colon = name.rfind("::"); colon != std::string::npos)
        name = name.substr(colon + 2);
    return name;
}

std::size_t NextTypeSlot()
{
    // Atomic, so types first asked for on different threads still get different numbers.
    static std::atomic<std::size_t> next{0};
    return next.fetch_add(1);
}
} // namespace gm
