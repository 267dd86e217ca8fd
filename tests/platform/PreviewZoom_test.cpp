/*
 * Checks that ZoomPlacement scales a page in twips by a zoom percent and places it 100 twips in
 * from each side, and that FittingZoom picks the largest percent fitting both ways.
 */
#include "platform/print/PreviewZoom.h"

#include <gtest/gtest.h>

namespace tv {
namespace {

TEST(PreviewZoom, FullSizeA4LandscapeLeavesAHundredTwipsAllRound) {
    EXPECT_EQ(ZoomPlacement(DefaultPageWidth, DefaultPageHeight, 100),
              (PreviewPlacement{16838, 11906, 100, 100, 16638, 11706}));
}

// 16838 × 33 = 555654, / 100 = 5556. Dividing first would give 168 × 33 = 5544.
TEST(PreviewZoom, ProductIsTakenBeforeTheDivision) {
    EXPECT_EQ(ZoomPlacement(16838, 11906, 33),
              (PreviewPlacement{5556, 3928, 100, 100, 5356, 3728}));
    EXPECT_EQ(ZoomPlacement(16838, 11906, 1).width, 0) << "never negative";
}

TEST(PreviewZoom, FittingZoomIsTheSmallerOfTheTwoWays) {
    EXPECT_EQ(FittingZoom(8419, 11906, 16838, 11906), 50) << "the width limits";
    EXPECT_EQ(FittingZoom(16838, 5953, 16838, 11906), 50) << "the height limits";
    EXPECT_EQ(FittingZoom(10000, 10000, 16838, 11906), 59);
    EXPECT_EQ(FittingZoom(10000, 10000, 0, 0), 100) << "no page: full size";
}

} // namespace
} // namespace tv
