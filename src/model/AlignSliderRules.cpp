/*
 * Keeps the slider's level within 0..255 and sends each change to the radio through the Send
 * callback.
 */
#include "AlignSliderRules.h"

#include "AlignmentItems.h"
#include "TextFormat.h"

#include <algorithm>
#include <utility>

namespace kt57 {

AlignSliderValue::AlignSliderValue(int value, Send send)
    : m_value(std::clamp(value, kMinimum, kMaximum)), m_send(std::move(send))
{
}

int AlignSliderValue::moveTo(int position)
{
    // A rejected send keeps the old value, so the caller moves the slider back to it.
    if (position != m_value && m_send(position))
        m_value = position;
    return m_value;
}

int AlignSliderValue::confirm(std::string_view text, bool byLeaving, int sliderPosition)
{
    // Example: "300" becomes 255, "-7" becomes 0, and text with no digits becomes 0.
    m_value = static_cast<int>(std::clamp<long long>(leadingInteger(text), kMinimum, kMaximum));
    if (!byLeaving || m_value != sliderPosition)
        m_send(m_value);
    return m_value;
}

int AlignSliderValue::step(int delta)
{
    const int stepped = std::clamp(m_value + delta, kMinimum, kMaximum);
    if (stepped != m_value) {
        m_value = stepped;
        m_send(m_value);
    }
    return m_value;
}

std::string AlignSliderValue::text(int value)
{
    return printfText("%3d", value);
}

SliderOk sliderOkRequest(bool focusOnOk, bool focusOnEdit, bool editModified)
{
    // With OK focused, or the edit focused but unchanged, OK closes; a modified edit confirms its
    // text; focus anywhere else is ignored.
    if (focusOnOk || (focusOnEdit && !editModified))
        return SliderOk::Close;
    return focusOnEdit ? SliderOk::ConfirmTyped : SliderOk::Ignore;
}

} // namespace kt57
