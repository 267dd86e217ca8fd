/*
 * Implements the compact time store. push_back and Set try to express each time as a signed 32-bit
 * offset in seconds from a base taken from the first fitting time. On the first time that does not
 * fit, every held offset is converted to plain doubles, and the series stays plain until Reset.
 */
#include "plot/SampleTimes.h"

#include <limits>

namespace tv {

// A time fits when it is a whole second that reads back as the same double,
// within reach of the first second held.
bool SampleTimes::Fits(double time, std::int32_t& offset) {
    if (!std::isfinite(time))
        return false;
    const double second = std::nearbyint(time * SecondsPerDay);
    // The time must round to a whole second that divides back to the same double. The 1e15 bound
    // keeps the cast to int64 in range.
    if (!(std::abs(second) < 1.0e15) || second / SecondsPerDay != time)
        return false;
    const auto whole = static_cast<std::int64_t>(second);
    // The first fitting time after a Reset becomes the base, at offset 0.
    if (!based_) {
        base_ = whole;
        based_ = true;
    }
    const std::int64_t distance = whole - base_;
    if (distance < std::numeric_limits<std::int32_t>::min() ||
        distance > std::numeric_limits<std::int32_t>::max())
        return false;
    offset = static_cast<std::int32_t>(distance);
    return true;
}

void SampleTimes::MakePlain() {
    if (!compact_)
        return;
    // Reserving the offsets' capacity keeps the room set aside by reserve.
    plain_.reserve(offsets_.capacity());
    for (const std::int32_t offset : offsets_)
        plain_.push_back(Decode(offset));
    // Swapping with an empty vector releases the offsets' memory, which clear would keep.
    std::vector<std::int32_t>().swap(offsets_);
    compact_ = false;
}

void SampleTimes::Reset(double first) {
    // The capacity of whichever store is live carries over to the compact store.
    const std::size_t room = compact_ ? offsets_.capacity() : plain_.capacity();
    offsets_.clear();
    if (!compact_) {
        std::vector<double>().swap(plain_);
        compact_ = true;
        offsets_.reserve(room);
    }
    based_ = false;
    push_back(first);
}

void SampleTimes::reserve(std::size_t count) {
    if (compact_)
        offsets_.reserve(count);
    else
        plain_.reserve(count);
}

void SampleTimes::push_back(double time) {
    std::int32_t offset = 0;
    if (compact_ && Fits(time, offset)) {
        offsets_.push_back(offset);
        return;
    }
    MakePlain();
    plain_.push_back(time);
}

void SampleTimes::Set(std::size_t i, double time) {
    // Setting the only time resets the series, so a plain series returns to offsets with a new
    // base.
    if (size() == 1 && i == 0) {
        Reset(time);
        return;
    }
    std::int32_t offset = 0;
    if (compact_ && Fits(time, offset)) {
        offsets_[i] = offset;
        return;
    }
    MakePlain();
    plain_[i] = time;
}

} // namespace tv
