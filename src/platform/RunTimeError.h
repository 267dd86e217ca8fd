#pragma once

#include <stdexcept>
#include <string>

namespace tv {

// A failure of the program's own computations (as opposed to the database
// engine's DbError): a number from rterr and a description.
class RunTimeError : public std::runtime_error {
public:
    RunTimeError(int number, const std::string& description)
        : std::runtime_error(description), number_(number) {}
    int number() const { return number_; }

private:
    int number_;
};

namespace rterr {
inline constexpr int Overflow = 6;            // a value beyond the range of its type
inline constexpr int OutOfMemory = 7;         // an allocation failed
inline constexpr int SubscriptOutOfRange = 9; // an index beyond the bounds of its array
inline constexpr int TypeMismatch = 13;       // a value that is not of the expected kind
inline constexpr int PathFileAccess = 75;     // a file that exists cannot be read
inline constexpr int InvalidUseOfNull = 94;   // a null where a value is needed
inline constexpr int InvalidFileFormat = 321; // a file that is not of the expected kind
} // namespace rterr

} // namespace tv
