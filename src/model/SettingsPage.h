#pragma once
// What the settings dialogs show, without widgets: a page of labelled controls (drop-down lists
// and one-line entry fields) by control id, which of them are shown and enabled, their values,
// and what choosing an item or committing a text does. The dialogs only show and forward.

#include "EntryFilter.h"
#include "MemoryImage.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kt57 {

struct PageControl {
    enum Kind { List, Entry };

    int id = 0;                       // also the string id of its help line
    std::string label;                // with "&" before the mnemonic
    Kind kind = List;
    std::vector<std::string> items;   // a list's items; an item's index is the field's value
    EntryFilter filter = EntryFilter::Frequency;
    int maxLength = 0;                // an entry's text limit
};

// The items of a list, from a table of names.
std::vector<std::string> listItems(std::span<const char* const> names);
// The items "first", "first + 1", ... up to `last`.
std::vector<std::string> numberItems(int first, int last);

// The status bar line of a focused control: its string-table text up to the first line break,
// and the key hint after it (up to a second line break). Id 0 and the blank text (id 121) give a
// single blank in both.
struct HelpLine {
    std::string help;
    std::string key;
};
HelpLine helpLine(int stringId);

class SettingsPageRules {
public:
    virtual ~SettingsPageRules() = default;

    // Every control of the page in order, shown or not.
    virtual const std::vector<PageControl>& controls() const = 0;
    virtual bool shown(int id) const = 0;
    virtual bool enabled(int id) const = 0;
    // A list's selected index.
    virtual int selection(int id) const = 0;
    // An entry's text as shown.
    virtual std::string text(int id) const;
    // The person chose item `index` of list `id`.
    virtual void select(int id, int index) = 0;
    // The person committed `text` in entry `id`.
    virtual void commitText(int id, std::string_view text);
};

// A page of a settings sheet (Common, VFO): loaded from the image when it is first displayed,
// stored on the sheet's OK only if it was displayed.
class SheetPageRules : public SettingsPageRules {
public:
    virtual std::string title() const = 0;
    virtual int helpTopic() const = 0;
    // Whether Enter on one of its controls opens that control's list (as F4 does) instead of
    // reaching the sheet, where it would act as OK.
    virtual bool enterOpensList() const = 0;

    // The page is on screen; the first time, it loads its values from `image`.
    void display(MemoryImage& image);
    bool displayed() const { return m_displayed; }
    // The sheet's OK: a displayed page stores its values, and one that was changed sets
    // g_bDataChanged. A page never displayed writes nothing.
    void accept(MemoryImage& image);

protected:
    virtual void load(MemoryImage& image) = 0;
    virtual void store(MemoryImage& image) = 0;
    void markChanged() { m_changed = true; }

private:
    bool m_displayed = false;
    bool m_changed = false;
};

} // namespace kt57
