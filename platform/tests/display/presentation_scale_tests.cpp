// The presentation scale: MULLION_SCALE when it is a whole number in range, else the host
// display's density, doubling only from 144 dots per inch and only where the result fits.
#include "display/presentation_scale.h"

#include <gtest/gtest.h>

namespace {

using mullion::choose_presentation_scale;

TEST(PresentationScaleTest, ASettingInRangeIsTakenWhateverTheDisplay) {
    EXPECT_EQ(2, choose_presentation_scale("2", 96.0f, false));
    EXPECT_EQ(1, choose_presentation_scale("1", 192.0f, true));
    EXPECT_EQ(8, choose_presentation_scale("8", 0.0f, false));
}

TEST(PresentationScaleTest, OtherSettingsFallBackToTheDisplay) {
    for (const char* setting : {"0", "9", "-2", "2x", "two", " 2", ""})
        EXPECT_EQ(2, choose_presentation_scale(setting, 192.0f, true)) << '"' << setting << '"';
}

TEST(PresentationScaleTest, TheDisplayDoublesFromTwiceTheClassicDensityWhenItFits) {
    EXPECT_EQ(1, choose_presentation_scale(nullptr, 0.0f, true)) << "density unknown";
    EXPECT_EQ(1, choose_presentation_scale(nullptr, 143.9f, true));
    EXPECT_EQ(2, choose_presentation_scale(nullptr, 144.0f, true));
    EXPECT_EQ(1, choose_presentation_scale(nullptr, 220.0f, false)) << "too small for twice";
}

// Host pixels left of or above the screen's origin belong to the screen pixels there, not to
// pixel 0: the division rounds towards minus infinity.
TEST(PresentationScaleTest, HostDistancesScaleDownToWholeScreenPixels) {
    EXPECT_EQ(0, mullion::scaled_down(0, 2));
    EXPECT_EQ(1, mullion::scaled_down(3, 2));
    EXPECT_EQ(-1, mullion::scaled_down(-1, 2));
    EXPECT_EQ(-2, mullion::scaled_down(-4, 2));
    EXPECT_EQ(-2, mullion::scaled_down(-5, 3));
    EXPECT_EQ(7, mullion::scaled_down(7, 1));
}

} // namespace
