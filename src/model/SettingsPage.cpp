/*
 * Builds list items and status-bar help lines for settings pages, and gives sheet pages a
 * load-once, store-on-OK cycle. display loads from the image only the first time, and accept
 * stores only after a display. accept sets g_bDataChanged only if the page called markChanged.
 */
#include "SettingsPage.h"

#include "ProgramState.h"
#include "Strings.h"

namespace kt57 {

std::vector<std::string> listItems(std::span<const char* const> names)
{
    return {names.begin(), names.end()};
}

std::vector<std::string> numberItems(int first, int last)
{
    std::vector<std::string> items;
    for (int n = first; n <= last; ++n)
        items.push_back(std::to_string(n));
    return items;
}

HelpLine helpLine(int stringId)
{
    // Id 0 falls back to the blank entry. An id missing from the table gives an empty text, which
    // yields an empty help line and a single-blank key.
    const std::string_view text = stringText(stringId == 0 ? str::Blank : stringId);
    const std::size_t lineBreak = text.find('\n');
    if (lineBreak == std::string_view::npos)
        return {std::string(text), " "};
    const std::string_view key = text.substr(lineBreak + 1);
    return {std::string(text.substr(0, lineBreak)), std::string(key.substr(0, key.find('\n')))};
}

std::string SettingsPageRules::text(int) const
{
    return {};
}

void SettingsPageRules::commitText(int, std::string_view) {}

void SheetPageRules::display(MemoryImage& image)
{
    if (m_displayed)
        return;
    m_displayed = true;
    load(image);
}

void SheetPageRules::accept(MemoryImage& image)
{
    if (!m_displayed)
        return;
    store(image);
    if (m_changed)
        g_bDataChanged = 1;
}

} // namespace kt57
