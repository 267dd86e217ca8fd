#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace tv {

// A text of fixed width: what is assigned is left-aligned, padded with blanks
// and cut at N bytes (never inside a UTF-8 character). A record that was never
// assigned holds N zero bytes.
template <std::size_t N> class FixedText {
public:
    FixedText() { chars_.fill('\0'); }
    FixedText(std::string_view text) { Assign(text); }

    FixedText& operator=(std::string_view text) {
        Assign(text);
        return *this;
    }

    void Assign(std::string_view text) {
        std::size_t length = std::min(text.size(), N);
        while (length < text.size() && length > 0 && IsContinuationByte(text[length]))
            --length;
        chars_.fill(' ');
        std::copy_n(text.begin(), length, chars_.begin());
    }

    static constexpr std::size_t Width() { return N; }
    // All N bytes, padding included.
    std::string_view View() const { return std::string_view(chars_.data(), N); }
    // The text without the padding blanks and zero bytes at its ends.
    std::string Trimmed() const {
        const std::string_view blanks(" \0", 2);
        const std::string_view all = View();
        const std::size_t first = all.find_first_not_of(blanks);
        if (first == std::string_view::npos)
            return {};
        return std::string(all.substr(first, all.find_last_not_of(blanks) - first + 1));
    }

    bool operator==(const FixedText&) const = default;

private:
    static bool IsContinuationByte(char c) {
        return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
    }

    std::array<char, N> chars_;
};

} // namespace tv
