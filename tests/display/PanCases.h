#pragma once

// The six pan buttons and the whole seconds each moves the time window by.

#include <gtest/gtest.h>

#include <string>

namespace tv::test {

struct PanCase {
    const char* name;
    int index;
    long long seconds;
};

inline void PrintTo(const PanCase& value, std::ostream* out) {
    *out << value.name;
}

inline auto PanCases() {
    return ::testing::Values(
        PanCase{"BackOneDay", 0, -86400}, PanCase{"BackEightHours", 1, -28800},
        PanCase{"BackThirtyMinutes", 2, -1800}, PanCase{"ForwardThirtyMinutes", 3, 1800},
        PanCase{"ForwardEightHours", 4, 28800}, PanCase{"ForwardOneDay", 5, 86400});
}

inline std::string PanCaseName(const ::testing::TestParamInfo<PanCase>& info) {
    return info.param.name;
}

} // namespace tv::test
