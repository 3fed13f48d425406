#pragma once

namespace gm
{
// Something that shows a text of the current language and can show it again.
class IRefreshable
{
public:
    virtual ~IRefreshable() = default;
    virtual void Refresh() = 0;
};
} // namespace gm
