#pragma once
// The value slider's rules: a level from 0 to 255 that goes to the radio live as the
// technician moves the slider, types a value or steps it with the arrow keys.

#include <functional>
#include <string>
#include <string_view>

namespace kt57 {

class AlignSliderValue {
public:
    static constexpr int kMinimum = 0;
    static constexpr int kMaximum = 255;
    static constexpr int kPageSize = 20;
    static constexpr int kLineSize = 1;
    static constexpr int kTickFrequency = 10;

    // Sends the live command with a level; true when the radio accepted it.
    using Send = std::function<bool(int level)>;

    AlignSliderValue(int value, Send send);

    int value() const { return m_value; }
    // The slider was moved to `position`: a new position is sent and becomes the value if the
    // radio accepts it. Returns the value, where the slider is put back.
    int moveTo(int position);
    // A typed text confirmed: read as a whole number and clamped, it becomes the value and is
    // sent (when confirmed by leaving the edit, only if it differs from `sliderPosition`); the
    // radio's answer does not matter. Returns the value.
    int confirm(std::string_view text, bool byLeaving, int sliderPosition);
    // An arrow key: the value one up (+1) or down (-1), sent; nothing at either end.
    int step(int delta);

    // "%3d" of a value, as the edit shows it.
    static std::string text(int value);

private:
    int m_value;
    Send m_send;
};

// What the OK button or Enter does, by where the focus is.
enum class SliderOk { Close, ConfirmTyped, Ignore };
SliderOk sliderOkRequest(bool focusOnOk, bool focusOnEdit, bool editModified);

} // namespace kt57
