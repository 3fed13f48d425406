#pragma once

#include "platform/core/Singleton.h"
#include "presentation/IRefreshable.h"
#include "presentation/Language.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace gm
{
class LocalizableText;
namespace ui
{
class Text;
}

// Fills the localisable texts and refreshes them all, in registration order, when the language
// changes. There is one language and no table of translations yet: a text shows its default
// text; a table would go behind UpdateTranslation. Persistent.
class LocalizationManager : public PersistentSingleton<LocalizationManager>
{
public:
    std::vector<Language> Languages;

    // Every registered text, shared by all managers of the app run.
    static std::vector<IRefreshable*>& RefreshableComponents();

    static void Register(IRefreshable& component);
    static void Unregister(IRefreshable& component);
    void UpdateTranslation(ui::Text& text, const LocalizableText& component);
    // The code picks nothing yet: every text shows its default text again.
    void ChangeLanguage(std::string_view code);

    const std::map<std::string, Language, std::less<>>& LanguagesByCode() const { return _languages; }

protected:
    void Awake() override;

private:
    std::map<std::string, Language, std::less<>> _languages;
};
} // namespace gm
