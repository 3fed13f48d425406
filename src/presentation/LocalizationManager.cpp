/*
 * Holds the process-wide list of refreshable components and writes a text's default string on
 * request. Components join and leave through static methods that need no manager instance.
 * ChangeLanguage calls Refresh on them, and a LocalizableText answers by calling back into
 * UpdateTranslation.
 */
#include "presentation/LocalizationManager.h"

#include "platform/Log.h"
#include "platform/ui/Text.h"
#include "presentation/LocalizableText.h"

#include <algorithm>

namespace gm
{
std::vector<IRefreshable*>& LocalizationManager::RefreshableComponents()
{
    // Built on first use, so a component can register before a manager exists.
    static std::vector<IRefreshable*> components;
    return components;
}

void LocalizationManager::Awake()
{
    for (const Language& language : Languages)
        if (!_languages.emplace(language.Code, language).second)
            log::Error("Language code \"{}\" is configured twice; the first one is kept", language.Code);
}

void LocalizationManager::Register(IRefreshable& component)
{
    auto& list = RefreshableComponents();
    if (std::find(list.begin(), list.end(), &component) == list.end())
        list.push_back(&component);
}

void LocalizationManager::Unregister(IRefreshable& component)
{
    auto& list = RefreshableComponents();
    list.erase(std::remove(list.begin(), list.end(), &component), list.end());
}

void LocalizationManager::UpdateTranslation(ui::Text& text, const LocalizableText& component)
{
    text.SetText(component.DefaultText);
}

void LocalizationManager::ChangeLanguage(std::string_view /*code*/)
{
    // A copy: a refresh may register or unregister texts.
    const std::vector<IRefreshable*> snapshot = RefreshableComponents();
    // Each pointer is looked up in the live list before the call, because an earlier refresh may
    // have unregistered and destroyed that component. One added meanwhile is not refreshed by this
    // pass.
    for (IRefreshable* component : snapshot)
        if (std::find(RefreshableComponents().begin(), RefreshableComponents().end(), component) !=
            RefreshableComponents().end())
            component->Refresh();
}
} // namespace gm
