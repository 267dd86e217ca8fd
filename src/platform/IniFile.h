#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tv {

// Longest value a read gives back, in characters: the reader's buffer holds
// 512 characters including the terminator; longer values are cut.
constexpr std::size_t MaxIniValueLength = 511;

enum IniErrorNumber {
    IniInvalidName = 1,  // empty section or key, or one that would change the file's structure
    IniInvalidValue = 2, // a value with a line break
    IniReadFailed = 3,   // the file exists but cannot be read
    IniWriteFailed = 4,  // the file cannot be written
};

struct IniError {
    int number = 0;
    std::string description;
};

// The text of an INI file with the rules of Windows private-profile files:
// sections and keys without regard to case and trimmed, the first of
// duplicate sections and of duplicate keys wins, values trimmed and stripped
// of one pair of surrounding quotes, ";" lines are comments, lines that are
// neither a section, a key nor a comment are skipped. LF and CRLF files are
// both read. Setting a value touches only the line of that key (or adds one),
// so every other byte of the file stays as it was.
class IniFile {
public:
    explicit IniFile(std::string_view text = {});

    // The value of key in section, cut to MaxIniValueLength characters; none
    // when the section or the key is missing.
    std::optional<std::string> Value(std::string_view section, std::string_view key) const;

    // Replaces the value of the key's line, or adds the key at the end of its
    // section, or adds the section at the end of the file. A value with
    // surrounding blanks or quotes is written in quotes so that it reads back
    // as given. Names and values that would break the file are refused.
    std::optional<IniError> SetValue(std::string_view section, std::string_view key,
                                     std::string_view value);

    std::string Text() const;

private:
    struct Line {
        std::string text; // without its line ending
        std::string ending;
    };
    struct SectionRange {
        std::size_t header;
        std::size_t end; // one past its last line
    };

    std::optional<SectionRange> FindSection(std::string_view section) const;
    std::optional<std::size_t> FindKey(const SectionRange& range, std::string_view key) const;
    void InsertLine(std::size_t position, std::string text);

    std::string byteOrderMark_;
    std::vector<Line> lines_;
    std::string newLine_;
};

// The value of key in section of file (through ResolvePath); none when the
// file, section or key is missing or the file cannot be read.
std::optional<std::string> ReadIniValue(std::string_view section, std::string_view key,
                                        const std::string& file);

// Writes the value of key in section of file (through ResolvePath), creating
// the file when it is missing. The file is replaced as a whole only once the
// new text is completely written, so a failure leaves the old file intact.
std::optional<IniError> WriteIniValue(std::string_view section, std::string_view key,
                                      std::string_view value, const std::string& file);

} // namespace tv
