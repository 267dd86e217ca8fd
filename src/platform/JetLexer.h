#pragma once

#include "platform/DayNumber.h"

#include <string>
#include <string_view>
#include <vector>

namespace tv {

// One token of a statement or criterion written in the Jet dialect.
struct JetToken {
    enum class Kind {
        Space,  // blanks, tabs, line breaks
        Word,   // keyword, name or function name
        Number, // 12, 3.5, 1e-3
        Text,   // 'text' or "text"; value holds the text without quotes
        Name,   // [bracketed name]; value holds the name without brackets
        Date,   // #mm/dd/yyyy hh:nn:ss#, #mm/dd/yyyy#, #hh:nn:ss#; date holds it
        Symbol  // operators and punctuation: = <> <= >= < > ( ) , . * ; ...
    };
    Kind kind = Kind::Symbol;
    std::string_view raw; // the token exactly as written
    std::string value;
    DateParts date;
};

// Splits Jet-dialect text into tokens that cover it completely. An unclosed
// literal or bracket, or a #...# that is no valid date, raises DbError with
// errorNumber.
std::vector<JetToken> LexJet(std::string_view text, int errorNumber);

// True when the token is the word given, without regard to case.
bool IsWord(const JetToken& token, std::string_view word);

} // namespace tv
