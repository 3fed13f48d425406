// A scripted input or a recorded game (--input) on arbitrary bytes, through the replay header's
// reader and the script's own parser: never a crash; a refused script names its line; what is
// read holds only known buttons and mouse buttons, in frame order.

#include "app/ReplayHeader.h"
#include "platform/input/InputScript.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    {
        std::istringstream in(bytes);
        std::string why;
        (void)gm::app::ReadReplayHeader(in, why);
    }
    std::istringstream in(bytes);
    std::string why;
    const auto script = gm::InputScript::Parse(in, why);
    if (!script)
    {
        if (why.rfind("line ", 0) != 0)
            std::abort();
        return 0;
    }
    const auto& names = gm::InputScript::ButtonNames();
    uint64_t last = 0;
    for (const auto& e : script->Events())
    {
        if (e.frame < last)
            std::abort();
        last = e.frame;
        using Kind = gm::InputScript::Kind;
        if ((e.kind == Kind::Down || e.kind == Kind::Up) &&
            std::find(names.begin(), names.end(), e.button) == names.end())
            std::abort();
        if ((e.kind == Kind::MouseDown || e.kind == Kind::MouseUp) &&
            (e.id < 0 || e.id >= gm::Input::kMouseButtons))
            std::abort();
    }
    return 0;
}
