#include "platform/DateFormat.h"

#include "platform/DayNumber.h"

#include <algorithm>
#include <cctype>

namespace tv {

namespace {

char Lower(char c) {
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

// How many times the letter repeats from pos on, without regard to case.
size_t RunLength(std::string_view pattern, size_t pos) {
    const char letter = Lower(pattern[pos]);
    size_t end = pos;
    while (end < pattern.size() && Lower(pattern[end]) == letter)
        ++end;
    return end - pos;
}

void AppendNumber(std::string& out, int value, size_t width) {
    std::string digits = std::to_string(value);
    if (digits.size() < width)
        out.append(width - digits.size(), '0');
    out += digits;
}

// Writes one pattern. The regional short date and long time are written as
// patterns of their own in which "/" and ":" are the regional separators.
class DateWriter {
public:
    DateWriter(double dayNumber, const FormatSettings& settings)
        : parts_(FromDayNumber(dayNumber)), settings_(settings) {}

    std::string Write(std::string_view pattern, bool regional) {
        std::string out;
        bool afterHour = false;
        for (size_t pos = 0; pos < pattern.size();) {
            const size_t used = WriteField(pattern, pos, regional, afterHour, out);
            if (used > 0) {
                pos += used;
                continue;
            }
            out += Literal(pattern[pos], regional);
            ++pos;
        }
        return out;
    }

private:
    char Literal(char c, bool regional) const {
        if (regional && c == '/')
            return settings_.dateSep;
        if (regional && c == ':')
            return settings_.timeSep;
        return c;
    }

    // Writes the field that starts at pos and returns the letters it took,
    // or 0 when the character there is no field. afterHour tells whether the
    // last field written was an hour, which makes "m" a minute.
    size_t WriteField(std::string_view pattern, size_t pos, bool regional, bool& afterHour,
                      std::string& out) {
        const size_t run = RunLength(pattern, pos);
        const size_t upToTwo = std::min<size_t>(run, 2);
        const char letter = Lower(pattern[pos]);
        const bool wasAfterHour = afterHour;
        afterHour = false;
        switch (letter) {
        case 'd':
            if (run >= 5 && !regional) {
                out += Write(settings_.shortDate, true);
                return 5;
            }
            AppendNumber(out, parts_.day, upToTwo);
            return upToTwo;
        case 't':
            if (run >= 5 && !regional) {
                out += Write(settings_.longTime, true);
                return 5;
            }
            break;
        case 'y':
            if (run >= 4) {
                AppendNumber(out, parts_.year, 4);
                return 4;
            }
            if (run >= 2) {
                AppendNumber(out, parts_.year % 100, 2);
                return 2;
            }
            break;
        case 'm':
            AppendNumber(out, wasAfterHour ? parts_.minute : parts_.month, upToTwo);
            return upToTwo;
        case 'h':
            AppendNumber(out, parts_.hour, upToTwo);
            afterHour = true;
            return upToTwo;
        case 'n':
            AppendNumber(out, parts_.minute, upToTwo);
            return upToTwo;
        case 's':
            AppendNumber(out, parts_.second, upToTwo);
            return upToTwo;
        }
        afterHour = wasAfterHour;
        return 0;
    }

    DateParts parts_;
    const FormatSettings& settings_;
};

} // namespace

std::string FormatDate(double dayNumber, std::string_view pattern, const FormatSettings& settings) {
    return DateWriter(dayNumber, settings).Write(pattern, false);
}

} // namespace tv
