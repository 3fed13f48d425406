/*
 * A changed `wanted` restarts the agreement; until then each reported fit can only lower it.
 */
#include "platform/ui/TextFitGroup.h"

#include <algorithm>

namespace gm::ui
{
float TextFitGroup::Agree(float wanted, float fitted)
{
    if (wanted != _wanted)
    {
        _wanted = wanted;
        _agreed = fitted;
    }
    _agreed = std::min(_agreed, fitted);
    return _agreed;
}
} // namespace gm::ui
