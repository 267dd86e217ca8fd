/*
 * Gives the initial print ticks: each pen up to MaxCurvePens and PenCount is ticked when it is a
 * logged curve.
 */
#include "trenddata/PrintChoices.h"

namespace tv {

std::array<bool, MaxCurvePens> LoggedPens(const TrendWindowState& state) {
    std::array<bool, MaxCurvePens> pens{};
    for (int pen = 1; pen <= MaxCurvePens && pen <= state.Layout.PenCount; ++pen)
        pens[static_cast<std::size_t>(pen - 1)] = state.Sources[pen].ElabType == ElabLoggedCurve;
    return pens;
}

} // namespace tv
