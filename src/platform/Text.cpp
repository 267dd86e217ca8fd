/*
 * Converts whole texts to ASCII upper or lower case, and splits a text at a separator into views
 * of it.
 */
#include "platform/Text.h"

#include <algorithm>
#include <cctype>

namespace tv {

std::string UpperCase(std::string_view text) {
    std::string result(text);
    // The cast to unsigned char keeps bytes above 127 from reaching std::toupper as negative
    // values, which would be undefined.
    std::transform(result.begin(), result.end(), result.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return result;
}

std::string LowerCase(std::string_view text) {
    std::string result(text);
    std::transform(result.begin(), result.end(), result.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return result;
}

std::vector<std::string_view> SplitText(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    std::size_t from = 0;
    for (std::size_t at = text.find(separator); at != std::string_view::npos;
         at = text.find(separator, from)) {
        // "a,,b" yields "a", then "" at the second comma, then "b" after the loop. The parts are
        // views of the input, which must outlive them.
        parts.push_back(text.substr(from, at - from));
        from = at + 1;
    }
    parts.push_back(text.substr(from));
    return parts;
}

} // namespace tv
