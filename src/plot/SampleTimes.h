#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace tv {

// The times of one pen's entries, as day numbers. The data log's times are
// whole seconds, so they are held as 32-bit offsets in seconds from the first
// one: four bytes a time instead of eight, which is what lets a year of
// samples fit. The first time that is not a whole second, or lies more than 68
// years from the first, turns the series into plain day numbers. Either way a
// reader gets back the very double that was put in.
class SampleTimes {
public:
    double operator[](std::size_t i) const { return compact_ ? Decode(offsets_[i]) : plain_[i]; }
    std::size_t size() const { return compact_ ? offsets_.size() : plain_.size(); }

    // Leaves the one time `first`, keeping the room reserved.
    void Reset(double first);
    void reserve(std::size_t count);
    void push_back(double time);
    // Replaces time i; the only time of a series starts it afresh.
    void Set(std::size_t i, double time);
    // Whether the times are held in four bytes each.
    bool Compact() const { return compact_; }

private:
    static constexpr double SecondsPerDay = 86400;

    double Decode(std::int32_t offset) const {
        return static_cast<double>(base_ + offset) / SecondsPerDay;
    }
    bool Fits(double time, std::int32_t& offset);
    void MakePlain();

    bool compact_ = true;
    bool based_ = false;
    std::int64_t base_ = 0;
    std::vector<std::int32_t> offsets_;
    std::vector<double> plain_;
};

} // namespace tv
