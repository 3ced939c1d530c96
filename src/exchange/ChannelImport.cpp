/*
 * Imports a CSV channel list into the channel table by pasting each field through pasteCellText,
 * the grid's own cell path, so every value meets the grid's checks. importChannelCsv finds the
 * columns by the names in the first record and picks each row's entry from its Location or, when
 * given a start, from the row's position. RowImport applies frequency, step, split, TAG and skip
 * in that order and stops at the first refusal; the caller then restores the entry from a copy.
 * The result counts accepted rows and lists refused ones by source line.
 */
#include "ChannelImport.h"

#include "ChannelFields.h"
#include "CsvText.h"
#include "model/ChannelEdits.h"
#include "model/ChannelPaste.h"
#include "model/Frequency.h"
#include "model/Strings.h"
#include "model/TextFormat.h"
#include "model/TextParse.h"
#include "model/ValueNames.h"

#include <array>
#include <cmath>

namespace kt57 {
namespace {

// Indexed by group number; parseImportStart also takes WX for the WEATHER group.
constexpr std::array<const char*, kGroupCount> kGroupWords{"MR", "BOOK", "WEATHER"};
// Step sizes in kHz in step-index order, so position i is the index stored in amStep or fmStep;
// 25.0 / 3 is the exact 8.333... kHz step.
constexpr std::array<double, 2> kAmStepKhz{25.0 / 3, 25.0};
constexpr std::array<double, 7> kFmStepKhz{5, 10, 12.5, 15, 20, 25, 50};
// |8.33 − 8.3333| ≈ 0.0033 stays under the tolerance, and no two steps in one list lie closer than
// 2.5 kHz, so a text matches at most one step.
constexpr double kStepTolerance = 0.01;  // "8.33" names the 8.333 kHz step

std::string_view trimmed(std::string_view text)
{
    // Drops spaces and tabs at both ends: " 12 " gives "12", and an empty or all-blank text gives
    // an empty view.
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// The position of `khz` in a step list, or -1.
template <std::size_t N>
int stepIndex(const std::array<double, N>& steps, double khz)
{
    // Returns the first step within kStepTolerance of khz; a text such as "12" matches none and
    // gives -1.
    for (std::size_t i = 0; i < N; ++i)
        if (std::abs(steps[i] - khz) < kStepTolerance)
            return static_cast<int>(i);
    return -1;
}

// A frequency as the grid's entry box takes it: whole kilohertz, at most seven characters. The
// channel grid rounds it to the channel's step, which brings back the hertz an 8.33 kHz or
// 12.5 kHz channel has beyond them.
std::string enteredFrequency(std::int32_t hz)
{
    // Drops the hertz below a kilohertz: 118008333 gives "118.008", and 162550000 gives "162.550".
    return printfText("%d.%03d", hz / 1000000, hz % 1000000 / 1000);
}

// The first character of `name` that the TAG entry does not take, as the file has it (a UTF-8
// character whole); empty when there is none.
std::string refusedCharacter(std::string_view name)
{
    for (std::size_t at = 0; at < name.size(); ++at) {
        // A backspace counts as refused even where the filter passes it; any other byte the TAG
        // filter takes is skipped over.
        if (name[at] != '\b' && passesFilter(EntryFilter::Tag, name[at]))
            continue;
        const auto lead = static_cast<unsigned char>(name[at]);
        // The lead byte sets the UTF-8 length: 0xF0 and up gives 4 bytes, 0xE0 gives 3, 0xC0 gives
        // 2, and anything else 1. substr stops at the text's end, so a cut-off character comes
        // back short.
        const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
        return std::string(name.substr(at, length));
    }
    return {};
}

// Whether a TStep text names the channel's step: "25" as well as "25.00", as a spreadsheet may
// write it back.
bool sameStep(std::string_view text, const ChannelData& channel)
{
    // Both sides go through decimalNumber; if either fails, as the empty stepText of an unnamed
    // step does, the steps count as different.
    const std::optional<double> khz = decimalNumber(text);
    const std::optional<double> current = decimalNumber(stepText(channel));
    return khz && current && std::abs(*khz - *current) < kStepTolerance;
}

std::string quoted(std::string_view text)
{
    return "\"" + std::string(text) + "\"";
}

// The columns of the list by their header names.
struct Columns {
    // Each member holds a header position, or nothing when the first record lacks that name;
    // importChannelCsv requires location and frequency.
    std::optional<std::size_t> location, name, frequency, duplex, offset, step, skip;
};

Columns columnsOf(const std::vector<std::string>& header)
{
    Columns columns;
    // Member pointers let one loop fill whichever of the seven optionals a header name matches.
    const struct {
        const char* name;
        std::optional<std::size_t> Columns::*column;
    } known[] = {{"Location", &Columns::location}, {"Name", &Columns::name},
                 {"Frequency", &Columns::frequency}, {"Duplex", &Columns::duplex},
                 {"Offset", &Columns::offset},     {"TStep", &Columns::step},
                 {"Skip", &Columns::skip}};
    // A column already found is not replaced, so when two headers share a name the first wins;
    // header names are trimmed before sameIgnoringCase compares them.
    for (std::size_t i = 0; i < header.size(); ++i)
        for (const auto& column : known)
            if (!(columns.*column.column) && sameIgnoringCase(trimmed(header[i]), column.name))
                columns.*column.column = i;
    return columns;
}

// A field of a row: nothing when the list has no such column, empty text when the row ends
// before it. Blanks around a value are dropped, except in a Name, where they are the TAG's.
std::optional<std::string_view> fieldOf(const CsvRecord& row, std::optional<std::size_t> column,
                                        bool keepBlanks = false)
{
    if (!column)
        return std::nullopt;
    if (*column >= row.fields.size())
        return std::string_view();
    const std::string_view text = row.fields[*column];
    return keepBlanks ? text : trimmed(text);
}

// Applies one row to one channel, field by field through the grid's paste; the text of the
// first refusal, or nothing when the whole row went through.
class RowImport {
public:
    // The object holds only references, so the table, settings, row and columns must outlive it;
    // importChannelCsv builds it as a temporary for one apply call.
    RowImport(ChannelTable& table, const SystemSettings& system, int index, const CsvRecord& row,
              const Columns& columns)
        : m_table(table), m_system(system), m_index(index), m_row(row), m_columns(columns)
    {
    }

    std::optional<std::string> apply();

private:
    ChannelData& channel() { return m_table.entries[static_cast<std::size_t>(m_index)]; }
    std::optional<std::string> field(std::optional<std::size_t> Columns::*column) const
    {
        // Only the Name field keeps its blanks; a missing column gives nothing, and a short row
        // gives empty text.
        const bool keepBlanks = column == &Columns::name;
        const std::optional<std::string_view> text = fieldOf(m_row, m_columns.*column, keepBlanks);
        return text ? std::optional<std::string>(*text) : std::nullopt;
    }
    bool paste(int column, const std::string& text);

    std::optional<std::string> applyToWeatherChannel(std::int32_t rxHz);
    std::optional<std::string> applyReceive(std::int32_t rxHz);
    std::optional<std::string> applyStep(std::int32_t rxHz);
    std::optional<std::string> applySplit(std::int32_t rxHz);
    std::optional<std::string> applyTag();
    std::optional<std::string> applySkip();

    ChannelTable& m_table;
    const SystemSettings& m_system;
    int m_index;
    const CsvRecord& m_row;
    const Columns& m_columns;
    std::string m_refusal;
};

bool RowImport::paste(int column, const std::string& text)
{
    // pasteCellText applies the text as if it were pasted into grid column `column` of entry
    // m_index, so the grid's refusal rules apply.
    const EditOutcome outcome = pasteCellText(m_table, m_system, m_index, column, text);
    if (outcome.refused())
        m_refusal = refusalReason(outcome.refusal);
    return !outcome.refused();
}

std::optional<std::string> RowImport::apply()
{
    const std::string frequencyText = field(&Columns::frequency).value_or("");
    const std::optional<std::int32_t> rxHz = hzFromMhzText(frequencyText);
    if (!rxHz)
        return "Frequency " + quoted(frequencyText) + " is not a frequency in MHz";
    // WEATHER entries skip the receive-band check and take their own path.
    if (ChannelTable::groupOfIndex(m_index) == GroupWeather)
        return applyToWeatherChannel(*rxHz);
    // The band test passes the table's weather frequencies along with the band rules from the
    // system settings.
    if (!withinReceiveBands(*rxHz, bandRules(m_system), weatherFrequencies(m_table)))
        return frequencyText + " MHz lies outside every band the radio receives";

    // An empty entry first goes through toggleOrChoose on the channel column, with no choice
    // given, before any field is pasted into it.
    if (channel().empty)
        toggleOrChoose(m_table, m_system, m_index, ColumnChannel, {});
    // Each step runs only while none has refused; the first refusal is returned, and the caller
    // restores the entry.
    std::optional<std::string> refusal = applyReceive(*rxHz);
    if (!refusal)
        refusal = applyStep(*rxHz);
    if (!refusal)
        refusal = applySplit(*rxHz);
    if (!refusal)
        refusal = applyTag();
    if (!refusal)
        refusal = applySkip();
    return refusal;
}

// A WEATHER channel's row may change Skip and nothing else.
std::optional<std::string> RowImport::applyToWeatherChannel(std::int32_t rxHz)
{
    const ChannelData& current = channel();
    const std::optional<std::string> name = field(&Columns::name);
    const std::optional<std::string> step = field(&Columns::step);
    const std::optional<std::string> duplex = field(&Columns::duplex);
    // A missing Duplex column counts as unchanged; an empty one matches only split 0, "split"
    // matches only split 1 with an Offset equal to txHz, and "+" or "-" never match.
    const bool sameSplit =
        !duplex || (duplex->empty() && current.split == 0) ||
        (*duplex == "split" && current.split == 1 &&
         hzFromMhzText(field(&Columns::offset).value_or("")) == current.txHz);
    // Name is compared on its first kTagLength characters without trailing blanks, and an empty or
    // missing TStep is ignored; any difference refuses the row before Skip is applied.
    const bool same = rxHz == current.rxHz && sameSplit &&
                      (!name || withoutTrailingBlanks(name->substr(0, kTagLength)) ==
                                    withoutTrailingBlanks(current.tag)) &&
                      (!step || step->empty() || sameStep(*step, current));
    if (!same)
        return std::string("a WEATHER channel takes a change of Skip only");
    return applySkip();
}

std::optional<std::string> RowImport::applyReceive(std::int32_t rxHz)
{
    // The frequency is pasted only when it differs, so an unchanged row sends nothing through the
    // grid.
    if (rxHz != channel().rxHz && !paste(ColumnReceive, enteredFrequency(rxHz)))
        return m_refusal;
    return std::nullopt;
}

// The step of the channel's mode; a WX channel has none to set. A new step rounds the receive
// frequency on its grid, so the frequency is entered again.
std::optional<std::string> RowImport::applyStep(std::int32_t rxHz)
{
    const std::optional<std::string> text = field(&Columns::step);
    const int mode = channel().mode;
    if (!text || text->empty() || mode == ModeWx)
        return std::nullopt;
    const std::optional<double> khz = decimalNumber(*text);
    // An FM channel with TStep "12.5" gives index 2 and pastes kFmStepNames[2]; "8.33" on an AM
    // channel gives 0; an unparsable text gives -1 and the message below.
    const int step = !khz ? -1 : mode == ModeAm ? stepIndex(kAmStepKhz, *khz) : stepIndex(kFmStepKhz, *khz);
    if (step < 0)
        return "TStep " + quoted(*text) + " is no step of " +
               (mode == ModeAm ? "an AM channel (8.33 or 25)" : "an FM channel (5, 10, 12.5, 15, 20, 25 or 50)");
    const int current = mode == ModeAm ? channel().amStep : channel().fmStep;
    // An unchanged step pastes nothing and leaves the receive frequency alone.
    if (step == current)
        return std::nullopt;
    const std::string name = mode == ModeAm ? kAmStepNames[static_cast<std::size_t>(step)]
                                            : kFmStepNames[static_cast<std::size_t>(step)];
    if (!paste(mode == ModeAm ? ColumnAmStep : ColumnFmStep, name))
        return m_refusal;
    return applyReceive(rxHz);
}

std::optional<std::string> RowImport::applySplit(std::int32_t rxHz)
{
    const std::optional<std::string> duplex = field(&Columns::duplex);
    // Without a Duplex column the split is left as it is; an empty Duplex turns split off with
    // kSplitNames[0] when it is on.
    if (!duplex)
        return std::nullopt;
    if (duplex->empty()) {
        if (channel().split == 1 && !paste(ColumnSplit, kSplitNames[0]))
            return m_refusal;
        return std::nullopt;
    }
    const bool split = *duplex == "split";
    if (!split && *duplex != "+" && *duplex != "-")
        return "Duplex " + quoted(*duplex) + " is none of split, + and - (nor empty)";
    const std::string offsetText = field(&Columns::offset).value_or("");
    const std::optional<std::int32_t> offset = hzFromMhzText(offsetText);
    if (!offset)
        return "Offset " + quoted(offsetText) + " is not a frequency in MHz";
    // For + and - the Offset is a difference: receive 145000000 Hz, Offset "0.6" and Duplex "-"
    // give 144400000 Hz. For split the Offset is the transmit frequency itself.
    const std::int32_t txHz = split ? *offset : *duplex == "+" ? rxHz + *offset : rxHz - *offset;
    // The transmit band is checked before split is switched on or the transmit cell is pasted.
    if (!withinTransmitBand(txHz, bandRules(m_system)))
        return "the transmit frequency " + mhzText(txHz) + " MHz lies outside the transmit band";
    // Split is switched on with kSplitNames[1] before the transmit frequency, which is then pasted
    // only when it differs.
    if (channel().split == 0 && !paste(ColumnSplit, kSplitNames[1]))
        return m_refusal;
    if (txHz != channel().txHz && !paste(ColumnTransmit, enteredFrequency(txHz)))
        return m_refusal;
    return std::nullopt;
}

std::optional<std::string> RowImport::applyTag()
{
    const std::optional<std::string> name = field(&Columns::name);
    if (!name)
        return std::nullopt;
    // Name is cut to kTagLength characters before the trailing blanks go; leading blanks stay,
    // because the Name field is not trimmed.
    const std::string tag = withoutTrailingBlanks(name->substr(0, kTagLength));
    if (tag == withoutTrailingBlanks(channel().tag))
        return std::nullopt;
    // The message names the first character the TAG entry would refuse, as a whole UTF-8 character
    // where the file has one.
    if (const std::string refused = refusedCharacter(tag); !refused.empty())
        return "Name " + quoted(*name) + " holds " + quoted(refused) + ", which the radio cannot show";
    // An empty TAG is typed as blanks.
    if (!paste(ColumnTag, tag.empty() ? std::string(" ") : tag))
        return m_refusal;
    return std::nullopt;
}

std::optional<std::string> RowImport::applySkip()
{
    const std::optional<std::string> skip = field(&Columns::skip);
    if (!skip)
        return std::nullopt;
    // "P", a priority channel elsewhere, is scanned.
    const bool skipped = sameIgnoringCase(*skip, "S");
    if (!skipped && !skip->empty() && !sameIgnoringCase(*skip, "P"))
        return "Skip " + quoted(*skip) + " is none of S, P and empty";
    // "S" in any case skips, while "P" or empty scans; "v" or "-" is pasted only when this differs
    // from channel().skip == 1.
    if (skipped != (channel().skip == 1) && !paste(ColumnSkip, skipped ? "v" : "-"))
        return m_refusal;
    return std::nullopt;
}

} // namespace

std::optional<int> parseImportStart(std::string_view text, std::string& error)
{
    // Takes GROUP or GROUP:NUMBER, e.g. "BOOK:12" for BOOK entry 12.
    const std::size_t colon = text.find(':');
    const std::string_view word = text.substr(0, colon);
    int group = -1;
    for (int g = 0; g < kGroupCount; ++g)
        if (sameIgnoringCase(word, kGroupWords[static_cast<std::size_t>(g)]))
            group = g;
    if (sameIgnoringCase(word, "WX"))
        group = GroupWeather;
    if (group < 0) {
        error = "unknown group " + quoted(word) + " (MR, BOOK or WEATHER)";
        return std::nullopt;
    }
    const int size = kGroupSize[static_cast<std::size_t>(group)];
    // Without a colon the number is 1; otherwise wholeNumber parses the text after the colon, and
    // the result must fall in 1..size for the group.
    const std::optional<int> number =
        colon == std::string_view::npos ? std::optional<int>(1) : wholeNumber(text.substr(colon + 1));
    if (!number || *number < 1 || *number > size) {
        error = printfText("no channel %s in the %s GROUP (1..%d)", quoted(text.substr(colon + 1)).c_str(),
                           kGroupWords[static_cast<std::size_t>(group)], size);
        return std::nullopt;
    }
    // The absolute index is the group's first entry plus number − 1, so "MR:3" gives kGroupStart
    // for MR plus 2.
    return kGroupStart[static_cast<std::size_t>(group)] + *number - 1;
}

ImportResult importChannelCsv(ChannelTable& table, const SystemSettings& system, std::string_view csv,
                              ImportStart start)
{
    ImportResult result;
    const CsvTable list = readCsv(csv);
    if (!list.error.empty()) {
        result.error = list.error;
        return result;
    }
    if (list.records.empty()) {
        result.error = "the list is empty";
        return result;
    }
    const Columns columns = columnsOf(list.records.front().fields);
    // Both columns are required even with a start position, where Location is never read.
    if (!columns.location || !columns.frequency) {
        result.error = "the first line does not name the columns Location and Frequency";
        return result;
    }

    // Record 0 is the header; data rows start at 1 and carry their source line in record.line.
    for (std::size_t row = 1; row < list.records.size(); ++row) {
        const CsvRecord& record = list.records[row];
        int index = 0;
        if (start) {
            const int group = ChannelTable::groupOfIndex(*start);
            // With a start, row r lands at start + r − 1, whatever its Location says; once that
            // runs past the start's group, this row and every later row are refused.
            index = *start + static_cast<int>(row) - 1;
            if (ChannelTable::groupOfIndex(index) != group) {
                result.refused.push_back({record.line, std::string("past the end of the ") +
                                                           kGroupWords[static_cast<std::size_t>(group)] +
                                                           " GROUP"});
                continue;
            }
        } else {
            const std::string_view location = fieldOf(record, columns.location).value_or("");
            const std::optional<int> number = wholeNumber(location);
            // Without a start, Location must be a whole number from 1 to kChannelCount; Location 1
            // is index 0.
            if (!number || *number < 1 || *number > kChannelCount) {
                result.refused.push_back({record.line, "Location " + quoted(location) +
                                                           " is no channel number from 1 to 260"});
                continue;
            }
            index = *number - 1;
        }

        // The copy lets a refused row undo any fields RowImport had already pasted before the one
        // that refused.
        const ChannelData before = table.entries[static_cast<std::size_t>(index)];
        if (std::optional<std::string> refusal = RowImport(table, system, index, record, columns).apply()) {
            table.entries[static_cast<std::size_t>(index)] = before;
            result.refused.push_back({record.line, channelName(index) + ": " + *refusal});
            continue;
        }
        // imported counts every accepted row; changed records only whether some accepted row
        // altered its entry.
        ++result.imported;
        result.changed = result.changed || table.entries[static_cast<std::size_t>(index)] != before;
    }
    return result;
}

std::string importSummary(const ImportResult& result)
{
    const auto count = [](std::size_t n, const char* what) {
        // Adds an "s" unless n is 1: 1 gives "1 channel", and 0 gives "0 channels".
        return std::to_string(n) + " " + what + (n == 1 ? "" : "s");
    };
    const std::string channels = count(static_cast<std::size_t>(result.imported), "channel");
    // Without refusals the summary gives only the channel count; otherwise it also gives the
    // number of refused rows.
    if (result.refused.empty())
        return loadString(str::ImportedChannels, channels);
    return loadString(str::ImportedWithRefusals, channels, count(result.refused.size(), "row"));
}

std::vector<std::string> refusedRowLines(const ImportResult& result)
{
    std::vector<std::string> lines;
    for (const RefusedRow& row : result.refused)
        lines.push_back(printfText("line %d: %s", row.line, row.reason.c_str()));
    return lines;
}

} // namespace kt57
