#pragma once

#include <chrono>
#include <filesystem>

namespace gm
{
// A file's modification time on the system clock (std::chrono::file_clock::to_sys, which the
// browser build's libc++ 13 lacks; there the two clocks' offset now is used).
inline std::chrono::system_clock::time_point FileTimeToSystem(std::filesystem::file_time_type t)
{
#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 14000
    const auto offset = std::chrono::system_clock::now().time_since_epoch() -
                        std::chrono::duration_cast<std::chrono::system_clock::duration>(
                            std::filesystem::file_time_type::clock::now().time_since_epoch());
    return std::chrono::system_clock::time_point(
        std::chrono::duration_cast<std::chrono::system_clock::duration>(t.time_since_epoch()) + offset);
#else
    return std::chrono::time_point_cast<std::chrono::system_clock::duration>(std::chrono::file_clock::to_sys(t));
#endif
}
} // namespace gm
