/*
 * Turns a parsed JSON value into advert settings, leaving an entry empty when it is missing or is
 * not a string.
 */
#include "platform/services/AdSettings.h"

#include <nlohmann/json.hpp>

namespace gm
{
namespace
{
std::optional<std::string> StringEntry(const nlohmann::json& object, const char* key)
{
    const auto it = object.find(key);
    if (it == object.end() || !it->is_string())
        return std::nullopt;
    return it->get<std::string>();
}
} // namespace

AdSettings ParseAdSettings(const nlohmann::json& value)
{
    AdSettings settings;
    if (!value.is_object())
        return settings;
    if (auto mode = StringEntry(value, "mode"))
    {
        // At most one of the two fields ends up set: a recognised text fills mode, and any other
        // string is kept in unknownMode. A number such as 3 leaves both empty.
        settings.mode = ParseAdSandboxMode(*mode);
        if (!settings.mode)
            settings.unknownMode = std::move(mode);
    }
    settings.googlePlayId = StringEntry(value, "googlePlayId");
    settings.appStoreId = StringEntry(value, "appStoreId");
    return settings;
}
} // namespace gm
