#pragma once

namespace gm
{
// Whether this build may start threads. The browser build may not (a page must be
// cross-origin isolated to share memory with workers, and ours is served plainly): there the
// work a thread would do runs in short slices on the game's thread instead.
#if defined(__EMSCRIPTEN__)
inline constexpr bool kCanStartThreads = false;
#else
inline constexpr bool kCanStartThreads = true;
#endif
} // namespace gm
