#pragma once

#include <stdexcept>
#include <string>

namespace tv {

// A failure of the program's own logic (not of the database engine) that a
// procedure reports with a number and a description, the way the engine
// reports its failures with DbError.
class RunTimeError : public std::runtime_error {
public:
    RunTimeError(int number, const std::string& description)
        : std::runtime_error(description), number_(number) {}
    int number() const { return number_; }

private:
    int number_;
};

// Numbers of the run-time errors; the classic numbers, so that an error
// report reads the same as the plant's other programs.
namespace rterr {

inline constexpr int Overflow = 6;
inline constexpr int OutOfMemory = 7;
inline constexpr int SubscriptOutOfRange = 9;
inline constexpr int TypeMismatch = 13;
inline constexpr int FileNotFound = 53;
inline constexpr int PathFileAccess = 75;
inline constexpr int InvalidUseOfNull = 94;
inline constexpr int InvalidFileFormat = 321;

} // namespace rterr

} // namespace tv
