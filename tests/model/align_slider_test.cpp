// The value slider's rules: moves, refusals, typed values, the arrow keys and OK.

#include "model/AlignSliderRules.h"

#include <gtest/gtest.h>

#include <vector>

namespace kt57 {
namespace {

// A slider over a radio that accepts every level unless told to refuse, noting what was sent.
struct SliderBench {
    // The callback records each level the slider hands to the radio and answers with `accepts`, so
    // a test can change the answer after construction and check both what was sent and what the
    // slider kept.
    explicit SliderBench(int value)
        : slider(value, [this](int level) {
              sent.push_back(level);
              return accepts;
          })
    {
    }

    std::vector<int> sent;
    bool accepts = true;
    // Declared after `sent` and `accepts`, so both are initialised before the slider's callback
    // can ever be called.
    AlignSliderValue slider;
};

TEST(AlignSlider, AMoveSendsTheNewPositionAndTheSamePositionSendsNothing)
{
    SliderBench bench(100);
    EXPECT_EQ(bench.slider.moveTo(100), 100);
    EXPECT_TRUE(bench.sent.empty());

    EXPECT_EQ(bench.slider.moveTo(120), 120);
    EXPECT_EQ(bench.sent, std::vector<int>{120});
    EXPECT_EQ(bench.slider.value(), 120);
}

TEST(AlignSlider, ARefusedPositionSpringsBack)
{
    SliderBench bench(100);
    bench.accepts = false;
    // While the radio refuses, moveTo still sends each level but returns and keeps the old 100, in
    // either direction.
    EXPECT_EQ(bench.slider.moveTo(140), 100);
    EXPECT_EQ(bench.slider.moveTo(60), 100);
    EXPECT_EQ(bench.sent, (std::vector<int>{140, 60}));
}

TEST(AlignSlider, ATypedValueIsClampedAndSentWhateverTheRadioSays)
{
    struct Case {
        const char* text;
        bool byLeaving;
        int sliderPosition;
        int value;
        bool sent;
    };
    const Case cases[] = {
        {"999", false, 10, 255, true},
        {"  7", false, 7, 7, true},       // Enter sends even the slider's own position
        {"  7", true, 7, 7, false},       // leaving the edit does not
        {" 80", true, 7, 80, true},
        {"", false, 7, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        SliderBench bench(c.sliderPosition);
        // Unlike moveTo, confirm keeps the clamped value even though the radio refuses: "999"
        // becomes 255 and empty text becomes 0.
        bench.accepts = false;
        EXPECT_EQ(bench.slider.confirm(c.text, c.byLeaving, c.sliderPosition), c.value);
        EXPECT_EQ(bench.slider.value(), c.value);
        EXPECT_EQ(bench.sent, c.sent ? std::vector<int>{c.value} : std::vector<int>{});
    }
}

TEST(AlignSlider, ArrowsStepByOneAndStopAtTheEnds)
{
    SliderBench top(255);
    // At 255 a step up sends nothing and stays; a step down moves to 254 and sends it.
    EXPECT_EQ(top.slider.step(+1), 255);
    EXPECT_EQ(top.slider.step(-1), 254);
    EXPECT_EQ(top.sent, std::vector<int>{254});

    SliderBench bottom(0);
    EXPECT_EQ(bottom.slider.step(-1), 0);
    EXPECT_TRUE(bottom.sent.empty());
}

TEST(AlignSlider, OkClosesFromTheButtonOrAnUnchangedEditAndConfirmsAChangedOne)
{
    // The first flag alone closes; the second closes unless the third is also set, which confirms
    // the typed text instead; with neither set, OK is ignored.
    EXPECT_EQ(sliderOkRequest(true, false, false), SliderOk::Close);
    EXPECT_EQ(sliderOkRequest(false, true, false), SliderOk::Close);
    EXPECT_EQ(sliderOkRequest(false, true, true), SliderOk::ConfirmTyped);
    EXPECT_EQ(sliderOkRequest(false, false, false), SliderOk::Ignore);
    // The text form is right-aligned in three characters, the same form as the "  7" cases above.
    EXPECT_EQ(AlignSliderValue::text(5), "  5");
}

} // namespace
} // namespace kt57
