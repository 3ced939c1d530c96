/*
 * Compares two images area by area and turns each difference into a readable line. Coverage maps
 * every byte to the named area that shows it and to the bits that area's fields use. Differences
 * collects the lines and marks each area that produced one. imageDifferences runs the named
 * comparisons first (identity, settings pages, channels). compareBytes then lists as raw bytes
 * only the changes no named line explains, and the trailer bytes follow.
 */
#include "ImageDiff.h"

#include "ChannelFields.h"
#include "model/CommonPages.h"
#include "model/ImageFields.h"
#include "model/ImageLayout.h"
#include "model/SystemRules.h"
#include "model/TextFormat.h"
#include "model/ValueNames.h"
#include "model/VfoPage.h"

#include <array>
#include <functional>

namespace kt57 {
namespace {

using Lines = std::vector<std::string>;

// The image's bytes as the comparison sees them: which named area each belongs to (none for
// bytes no named field covers) and which of its bits the area's named fields show.
class Coverage {
public:
    // Area of bytes that no named field covers; compareBytes always lists their differences.
    static constexpr int kNoArea = -1;

    Coverage();

    int area(std::size_t offset) const { return m_area[offset]; }
    std::uint8_t bits(std::size_t offset) const { return m_bits[offset]; }

    // Area numbers
    static constexpr int kIdentity = 0;
    static constexpr int kSystem = 1;
    static constexpr int kCommon = 2;
    static constexpr int kVfoA = 3;
    static constexpr int kVfoB = 4;
    static constexpr int kEmptyBitmap = 5;
    static constexpr int kFirstChannel = 6;  // one area a channel, in table order
    // One area per channel after the six fixed areas.
    static constexpr int kAreaCount = kFirstChannel + kChannelCount;

private:
    void cover(int area, std::size_t offset, std::uint8_t bits);
    void cover(int area, layout::BitField field);
    void coverRecord(int area, std::size_t offset);

    // m_area keeps the last area that covered a byte, while m_bits ORs together the bits of every
    // field that covered it.
    std::array<int, kImageSize> m_area;
    std::array<std::uint8_t, kImageSize> m_bits{};
};

Coverage::Coverage()
{
    m_area.fill(kNoArea);
    // The firmware version and serial number are covered whole, every bit of every byte.
    for (std::size_t i = 0; i < layout::kFirmwareVersionSize; ++i)
        cover(kIdentity, layout::kFirmwareVersion + i, 0xFF);
    for (std::size_t i = 0; i < layout::kSerialNumberSize; ++i)
        cover(kIdentity, layout::kSerialNumber + i, 0xFF);

    using namespace layout;
    // Each BitField covers only its own bits, so a change in an uncovered bit of the same byte
    // still comes out as a byte line.
    for (BitField field : {kWeatherBand, kModeVfoBit, kVfoAB, kModeMrBit, kModeBookMrBit, kModeWxBit,
                           kEmergencyMode, kAnlStatus, kDualWatch, kBookOnly, kReceiveExpansion,
                           kTxExpansion833k, kTxExpansion})
        cover(kSystem, field);
    for (BitField field : {kScanStopResume, kDwPri, kEmergencyFunction, kScanPauseLamp, kLockStatus,
                           kPttKeyDialLock, kLampMode, kTot, kRxSave, kPriTime, kSqlLevel,
                           kPowerOnBeep, kKeypadBeeper, kDimmer, kWeatherAlertFunction, kInternalMic,
                           kDialVol, kVox, kVoxDelay, kWxMode, kBookMode, kMrMode})
        cover(kCommon, field);
    // These levels each take a whole byte.
    for (std::size_t offset : {kSidetoneLevel, kAfVolumeLevel, kBeepLevel, kVoxSensitivity})
        cover(kCommon, offset, 0xFF);

    coverRecord(kVfoA, layout::kVfoA);
    coverRecord(kVfoB, layout::kVfoB);
    for (int index = 0; index < kChannelCount; ++index) {
        coverRecord(kFirstChannel + index, recordOffset(index));
        // Only channels before the weather group have a bit in the empty bitmap: index 10 goes to
        // byte 1, bit 2, mask 0x04.
        if (index < kGroupStart[GroupWeather])
            cover(kEmptyBitmap, layout::kEmptyBitmap + static_cast<std::size_t>(index / 8),
                  static_cast<std::uint8_t>(1 << (index % 8)));
    }
}

void Coverage::cover(int area, std::size_t offset, std::uint8_t bits)
{
    m_area[offset] = area;
    m_bits[offset] |= bits;
}

void Coverage::cover(int area, layout::BitField field)
{
    // The mask is `width` ones shifted up by `shift`: width 2 at shift 4 gives 0x03 << 4 = 0x30.
    cover(area, field.offset, static_cast<std::uint8_t>(((1 << field.width) - 1) << field.shift));
}

// Every field of a channel record; byte 0 bits 5-4 and byte 1 bit 4 hold none.
void Coverage::coverRecord(int area, std::size_t offset)
{
    cover(area, offset, 0xCF);
    cover(area, offset + 1, 0xEF);
    for (std::size_t i = 2; i < layout::kRecordSize; ++i)
        cover(area, offset + i, 0xFF);
}

// What the comparison of one area found, by area number.
class Differences {
public:
    // Adding a line also marks its area as named. compareBytes relies on that mark to treat the
    // area's changed bytes as already explained.
    void add(int area, std::string line)
    {
        m_lines.push_back(std::move(line));
        m_named[static_cast<std::size_t>(area)] = true;
    }
    bool named(int area) const { return m_named[static_cast<std::size_t>(area)]; }
    // Returned by reference so compareBytes and the trailer loop can append lines that belong to
    // no area.
    Lines& lines() { return m_lines; }

private:
    Lines m_lines;
    std::array<bool, Coverage::kAreaCount> m_named{};
};

std::string change(const std::string& from, const std::string& to)
{
    return from + " -> " + to;
}

void compare(Differences& found, int area, const std::string& prefix, const std::string& a,
             const std::string& b)
{
    if (a != b)
        found.add(area, prefix + change(a, b));
}

// A label as the dialog shows it: without the "&" that marks its key.
std::string shownLabel(const std::string& label)
{
    std::string shown;
    for (std::size_t i = 0; i < label.size(); ++i) {
        // An "&" before another character is dropped and that character kept, so "&&" shows as
        // "&"; a final "&" stays.
        if (label[i] == '&' && i + 1 < label.size())
            ++i;
        shown += label[i];
    }
    return shown;
}

std::string itemText(const PageControl& control, int selection)
{
    // A selection outside the item list is shown as its number in parentheses, such as "(7)".
    if (selection < 0 || selection >= static_cast<int>(control.items.size()))
        return printfText("(%d)", selection);
    const std::string item = withoutTrailingBlanks(control.items[static_cast<std::size_t>(selection)]);
    // An item that is blank after trimming shows as two quotes, so the line does not end in
    // nothing.
    return item.empty() ? "\"\"" : item;
}

// The shown controls of a dialog page whose values differ: lists by their selection, entry
// fields by their text.
void comparePage(Differences& found, int area, const std::string& title,
                 const SettingsPageRules& a, const SettingsPageRules& b)
{
    const std::vector<PageControl>& controlsA = a.controls();
    const std::vector<PageControl>& controlsB = b.controls();
    // Controls are paired by position, only as far as the shorter list goes, and whether a control
    // is shown is judged from the first page alone.
    for (std::size_t i = 0; i < controlsA.size() && i < controlsB.size(); ++i) {
        const PageControl& control = controlsA[i];
        if (!a.shown(control.id))
            continue;
        const std::string prefix = title + ": " + shownLabel(control.label) + ": ";
        if (control.kind == PageControl::Entry) {
            compare(found, area, prefix, a.text(control.id), b.text(control.id));
        } else if (a.selection(control.id) != b.selection(control.id)) {
            found.add(area, prefix + change(itemText(control, a.selection(control.id)),
                                            itemText(controlsB[i], b.selection(control.id))));
        }
    }
}

void compareIdentity(Differences& found, const ImageData& a, const ImageData& b)
{
    compare(found, Coverage::kIdentity, "Serial No: ", serialNumberText(a.image),
            serialNumberText(b.image));
    compare(found, Coverage::kIdentity, "FW Version: ", firmwareVersionText(a.image),
            firmwareVersionText(b.image));
}

void compareSettings(Differences& found, const ImageData& a, const ImageData& b)
{
    // The dialogs' rules load their values from the image, some of them storing straight back:
    // they get copies. Maintenance mode shows every field the radio keeps.
    ImageData systemA = a;
    ImageData systemB = b;
    comparePage(found, Coverage::kSystem, "System Parameters", SystemParameterRules(systemA, true),
                SystemParameterRules(systemB, true));

    // Each page is built for both images and displayed from its own copy of that image. All three
    // common pages report into the one common area.
    const auto comparePages = [&](int area, auto makePages) {
        MemoryImage imageA = a.image;
        MemoryImage imageB = b.image;
        auto pageA = makePages(a);
        auto pageB = makePages(b);
        pageA->display(imageA);
        pageB->display(imageB);
        comparePage(found, area, pageA->title(), *pageA, *pageB);
    };
    const auto conditions = [](const ImageData& data) {
        // The weather band flag is taken from each image separately, so the two pages of a pair
        // can be built under different conditions.
        return PageConditions{data.system.weatherBand != 0, true};
    };
    comparePages(Coverage::kCommon, [&](const ImageData& data) {
        return std::make_unique<DisplaySoundPageRules>(conditions(data));
    });
    comparePages(Coverage::kCommon, [&](const ImageData& data) {
        return std::make_unique<TxRxPageRules>(conditions(data));
    });
    comparePages(Coverage::kCommon, [&](const ImageData& data) {
        return std::make_unique<KeySetPageRules>(conditions(data));
    });
    // Each VFO page gets the weather frequencies of its own image's channel table and reports into
    // its own area.
    for (VfoSettings::Which which : {VfoSettings::VfoA, VfoSettings::VfoB}) {
        comparePages(which == VfoSettings::VfoA ? Coverage::kVfoA : Coverage::kVfoB,
                     [&](const ImageData& data) {
                         const auto weatherHz = weatherFrequencies(data.table);
                         return std::make_unique<VfoPageRules>(which, data.system, weatherHz);
                     });
    }
}

// Trailing blanks are cut before quoting, so TAGs that differ only in padding compare equal.
std::string quotedTag(const std::string& tag)
{
    return "\"" + withoutTrailingBlanks(tag) + "\"";
}

std::string onOff(int on)
{
    return on ? "on" : "off";
}

std::string frequencyText(double mhz)
{
    return printfText("%.3f", mhz);
}

// A frequency as the grid shows it; where two differ by less than that shows, to the hertz.
void compareFrequency(Differences& found, int area, const std::string& prefix,
                      std::int32_t hzA, double mhzA, std::int32_t hzB, double mhzB)
{
    // Only the hertz values decide whether there is a difference; the MHz values only decide how
    // it is shown.
    if (hzA == hzB)
        return;
    // Take 118000100 Hz against 118000400 Hz. Both print as 118.000 at three decimals, so the line
    // falls back to mhzText of the hertz, which makes the difference visible.
    const bool sameShown = frequencyText(mhzA) == frequencyText(mhzB);
    found.add(area, prefix + change(sameShown ? mhzText(hzA) : frequencyText(mhzA),
                                    sameShown ? mhzText(hzB) : frequencyText(mhzB)));
}

void compareChannel(Differences& found, int index, const ChannelData& a, const ChannelData& b)
{
    const int area = Coverage::kFirstChannel + index;
    const std::string name = channelName(index) + ": ";
    // A change between empty and in use is filed under the empty bitmap's area, where those bits
    // lie, not under the channel's area.
    if (a.empty != b.empty)
        found.add(Coverage::kEmptyBitmap, name + (a.empty ? change("empty", "in use")
                                                          : change("in use", "empty")));
    compare(found, area, name + "mode ", valueName(kChannelModeNames, a.mode),
            valueName(kChannelModeNames, b.mode));
    compare(found, area, name + "TAG ", quotedTag(a.tag), quotedTag(b.tag));
    compareFrequency(found, area, name + "rx ", a.rxHz, a.rxMHz, b.rxHz, b.rxMHz);
    compareFrequency(found, area, name + "tx ", a.txHz, a.txMHz, b.txHz, b.txMHz);
    compare(found, area, name + "AM step ", valueName(kAmStepNames, a.amStep),
            valueName(kAmStepNames, b.amStep));
    compare(found, area, name + "FM step ", valueName(kFmStepNames, a.fmStep),
            valueName(kFmStepNames, b.fmStep));
    // Clock shift reads "on" when the stored value is 0.
    compare(found, area, name + "clock shift ", onOff(a.clockShift == 0), onOff(b.clockShift == 0));
    compare(found, area, name + "TAG display ", onOff(a.tagDisplay), onOff(b.tagDisplay));
    compare(found, area, name + "skip ", onOff(a.skip), onOff(b.skip));
    compare(found, area, name + "split ", valueName(kSplitNames, a.split), valueName(kSplitNames, b.split));
}

// Bytes that differ where no named field shows it: outside every area, in bits the area's
// fields leave alone, or in an area whose named fields all came out the same.
void compareBytes(Differences& found, const MemoryImage& a, const MemoryImage& b)
{
    // Built once, on first use, and shared by every later call.
    static const Coverage coverage;
    for (std::size_t offset = 0; offset < kImageSize; ++offset) {
        // XOR leaves only the changed bits set: 0x5a against 0x5b gives 0x01.
        const std::uint8_t differing = a[offset] ^ b[offset];
        if (differing == 0)
            continue;
        const int area = coverage.area(offset);
        // A byte counts as shown only if three things hold: it lies in an area, every changed bit
        // is one of that area's field bits, and the area produced a line. With 0x30 covered in an
        // area that did produce a line, a change of 0x10 is dropped but 0x40 is listed.
        const bool shown = area != Coverage::kNoArea && (differing & ~coverage.bits(offset)) == 0 &&
                           found.named(area);
        if (!shown)
            found.lines().push_back(printfText("byte 0x%04zx: %02x -> %02x", offset, a[offset], b[offset]));
    }
}

} // namespace

// All named comparisons must run before compareBytes, because it reads the areas they marked.
std::vector<std::string> imageDifferences(const ImageData& a, const FileTrailer& trailerA,
                                          const ImageData& b, const FileTrailer& trailerB)
{
    Differences found;
    compareIdentity(found, a, b);
    compareSettings(found, a, b);
    // Each channel is compared with the channel at the same table index in the other image.
    for (int index = 0; index < kChannelCount; ++index)
        compareChannel(found, index, a.table.entries[static_cast<std::size_t>(index)],
                       b.table.entries[static_cast<std::size_t>(index)]);
    compareBytes(found, a.image, b.image);
    // Trailer bytes lie outside the image and are listed byte by byte.
    for (std::size_t i = 0; i < kTrailerSize; ++i)
        if (trailerA[i] != trailerB[i])
            found.lines().push_back(printfText("trailer byte %zu: %02x -> %02x", i, trailerA[i], trailerB[i]));
    // Returns a copy of the collected lines; found goes away with this call.
    return found.lines();
}

} // namespace kt57
