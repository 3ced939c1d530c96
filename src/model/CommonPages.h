#pragma once
// The three pages of the Common sheet: Display & Sound, TX/RX and Key Set/Misc. Each list edits
// one field of the page's value object; some lists are never shown (their fields stay as the
// load left them and are not written), some are disabled without the weather band or outside
// maintenance mode.

#include "CommonSettings.h"
#include "SettingsPage.h"

namespace kt57 {

// What decides whether a page's controls are enabled.
struct PageConditions {
    bool weatherBand = false;
    bool maintenanceMode = false;
};

enum class Availability { Always, Never, NeedsWeatherBand, NeedsMaintenance };

// A page whose controls are lists of its value object's fields.
class ListPageRules : public SheetPageRules {
public:
    ListPageRules(const ListPageRules&) = delete;
    ListPageRules& operator=(const ListPageRules&) = delete;

    const std::vector<PageControl>& controls() const override { return m_controls; }
    bool shown(int id) const override;
    bool enabled(int id) const override;
    int selection(int id) const override;
    void select(int id, int index) override;

protected:
    explicit ListPageRules(PageConditions conditions) : m_conditions(conditions) {}

    // `field` lives in the derived page's value object.
    void addList(int id, const char* label, std::vector<std::string> items, int& field,
                 Availability availability = Availability::Always);
    void addControl(PageControl control, Availability availability);

private:
    struct Row {
        int* field;  // null for an entry field
        Availability availability;
    };
    std::size_t indexOf(int id) const;

    PageConditions m_conditions;
    std::vector<PageControl> m_controls;
    std::vector<Row> m_rows;  // one for each control
};

class DisplaySoundPageRules final : public ListPageRules {
public:
    explicit DisplaySoundPageRules(PageConditions conditions);
    std::string title() const override { return "Display & Sound"; }
    int helpTopic() const override { return 131264; }
    bool enterOpensList() const override { return false; }

protected:
    // A WX Mode outside its list (2 or 3) shows as "ch".
    void load(MemoryImage& image) override;
    void store(MemoryImage& image) override { m_settings.store(image); }

private:
    DisplaySoundSettings m_settings;
};

class TxRxPageRules final : public ListPageRules {
public:
    explicit TxRxPageRules(PageConditions conditions);
    std::string title() const override { return "TX/RX"; }
    int helpTopic() const override { return 131265; }
    bool enterOpensList() const override { return false; }

protected:
    void load(MemoryImage& image) override { m_settings.load(image); }
    void store(MemoryImage& image) override { m_settings.store(image); }

private:
    TxRxSettings m_settings;
};

inline constexpr int kTemperatureOffsetId = 4841;

class KeySetPageRules final : public ListPageRules {
public:
    explicit KeySetPageRules(PageConditions conditions);
    std::string title() const override { return "Key Set/Misc"; }
    int helpTopic() const override { return 131266; }
    bool enterOpensList() const override { return true; }

    // The Temperature Offset field: "%.1f" of the offset; a committed text is rounded and clamped.
    std::string text(int id) const override;
    void commitText(int id, std::string_view text) override;

protected:
    void load(MemoryImage& image) override { m_settings.load(image); }
    void store(MemoryImage& image) override { m_settings.store(image); }

private:
    KeySetSettings m_settings;
};

// A typed Temperature Offset: read as a decimal number, cut to hundredths, then taken to one
// decimal (a positive value rounds half up, a negative one toward zero), clamped to -12.8..12.7.
double temperatureOffsetFromText(std::string_view text);

} // namespace kt57
