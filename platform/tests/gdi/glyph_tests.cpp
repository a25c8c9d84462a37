// A glyph's ink runs: the stretches of each row that are fully or partly covered.
#include "gdi/glyph.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using mullion::InkRun;

// Copies the runs of row y into a vector so that EXPECT_EQ can compare them with a braced list.
std::vector<InkRun> runs_of_row(const mullion::Glyph& glyph, int y) {
    const auto runs = glyph.ink_of_row(y);
    return std::vector<InkRun>(runs.begin(), runs.end());
}

TEST(GlyphInk, RunsEndWhereCoverageTurnsFullPartialOrEmpty) {
    mullion::Glyph glyph;
    glyph.width = 7;
    glyph.height = 3;
    glyph.coverage = {0,  255, 255, 40, 90, 0, 255, //
                      0,  0,   0,   0,  0,  0, 0,   //
                      12, 255, 0,   0,  0,  0, 200};
    glyph.find_ink();
    // In row 0, the two 255s form a full run [1,3), while 40 and 90 join into one partial run
    // [3,5). The 0 at column 5 ends that run, and column 6 is full, [6,7).
    EXPECT_EQ(runs_of_row(glyph, 0),
              (std::vector<InkRun>{{1, 3, true}, {3, 5, false}, {6, 7, true}}));
    // A row whose coverage is all zero has no runs at all.
    EXPECT_TRUE(runs_of_row(glyph, 1).empty());
    EXPECT_EQ(runs_of_row(glyph, 2),
              (std::vector<InkRun>{{0, 1, false}, {1, 2, true}, {6, 7, false}}));
}

} // namespace
