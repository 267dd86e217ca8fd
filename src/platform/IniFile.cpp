/*
 * Keeps an INI file as lines with their own endings and a separate byte order mark, parsing each
 * line only when a lookup or an edit needs it. Value finds the first matching section and key and
 * returns the value trimmed, unquoted and cut; SetValue edits that one line or inserts lines, and
 * Text joins everything back so untouched bytes stay identical. ReadIniValue and WriteIniValue
 * resolve the path, load the whole file, go through IniFile and, for writes, save through
 * QSaveFile.
 */
#include "platform/IniFile.h"

#include "platform/Paths.h"
#include "platform/TextCase.h"
#include "platform/Trim.h"

#include <QSaveFile>
#include <QString>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace tv {

namespace {

// The UTF-8 byte order mark.
constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

bool HasLineBreak(std::string_view text) {
    return text.find_first_of("\r\n") != text.npos;
}

bool IsQuote(char c) {
    return c == '"' || c == '\'';
}

// Both ends must hold the same quote and be different characters: "'a'" qualifies, "'a\"" and a
// lone "\"" do not.
bool HasSurroundingQuotes(std::string_view text) {
    return text.size() >= 2 && IsQuote(text.front()) && text.back() == text.front();
}

// What a line of the file is: a section header, a key, or anything else
// (blank, comment, malformed), which lookups skip.
struct ParsedLine {
    enum Kind { Other, Section, Key } kind = Other;
    std::string_view name;
    std::string_view value;
    std::size_t valueStart = 0; // where the value begins in the line
};

// Section and key lines are told apart on the trimmed line, but key positions are measured on the
// whole line so valueStart can be used to edit it: "  Key = v  " gives name "Key", value "v",
// valueStart 8.
ParsedLine ParseLine(std::string_view line) {
    std::string_view content = Trim(line);
    if (content.empty() || content.front() == ';') {
        return {};
    }
    if (content.front() == '[') {
        std::size_t close = content.find(']');
        if (close == content.npos) {
            return {};
        }
        // Whatever follows the first "]" is ignored: "[ Main ]x" names section "Main".
        return {ParsedLine::Section, Trim(content.substr(1, close - 1)), {}, 0};
    }
    std::size_t equals = line.find('=');
    if (equals == line.npos || Trim(line.substr(0, equals)).empty()) {
        return {};
    }
    std::string_view value = Trim(line.substr(equals + 1));
    // An empty value is placed at the end of the line, so a replacement is appended there.
    std::size_t valueStart = value.empty() ? line.size() : value.data() - line.data();
    return {ParsedLine::Key, Trim(line.substr(0, equals)), value, valueStart};
}

// Cuts a UTF-8 text to at most count characters, never inside a character.
std::string CutToCharacters(std::string_view text, std::size_t count) {
    std::size_t characters = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        bool startsCharacter = (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80;
        if (startsCharacter && ++characters > count) {
            return std::string(text.substr(0, i));
        }
    }
    return std::string(text);
}

std::string ReadableValue(std::string_view raw) {
    if (HasSurroundingQuotes(raw)) {
        raw = raw.substr(1, raw.size() - 2);
    }
    return CutToCharacters(raw, MaxIniValueLength);
}

// A value wrapped in a pair of quotes always reads back exactly as it was.
std::string Quoted(std::string_view value, char quote) {
    std::string text(1, quote);
    text.append(value);
    text += quote;
    return text;
}

// Quotes a value that would otherwise lose its blanks or quotes on reading.
std::string WritableValue(std::string_view value) {
    // " a" is written as "\" a\"", and "\"x\"" as "\"\"x\"\"", which reads back as "\"x\"" once
    // one pair is stripped.
    bool needsQuotes = Trim(value).size() != value.size() || HasSurroundingQuotes(value);
    return needsQuotes ? Quoted(value, '"') : std::string(value);
}

// Puts value in place of the value of a key line. The blanks around the
// value and its quotes, when it had any, stay as they were, so rewriting the
// value a read gave leaves the line unchanged.
void ReplaceValue(std::string& line, std::string_view value) {
    ParsedLine parsed = ParseLine(line);
    // Blanks after the old value are kept; an old quoted value lends its quote character to the
    // new one, so editing 'old' gives 'new'.
    std::string trailing = line.substr(parsed.valueStart + parsed.value.size());
    std::string written = HasSurroundingQuotes(parsed.value) ? Quoted(value, parsed.value.front())
                                                             : WritableValue(value);
    line = line.substr(0, parsed.valueStart) + written + trailing;
}

// A "]" in a section would end its header early, an "=" in a key would move the split, and a key
// starting with ";" or "[" would read as a comment or header.
std::optional<IniError> CheckNames(std::string_view section, std::string_view key,
                                   std::string_view value) {
    if (section.empty() || HasLineBreak(section) || section.find(']') != section.npos) {
        return IniError{IniInvalidName,
                        "Invalid INI section name \"" + std::string(section) + "\""};
    }
    if (key.empty() || HasLineBreak(key) || key.find('=') != key.npos || key.front() == ';' ||
        key.front() == '[') {
        return IniError{IniInvalidName, "Invalid INI key name \"" + std::string(key) + "\""};
    }
    if (HasLineBreak(value)) {
        return IniError{IniInvalidValue,
                        "The value of INI key \"" + std::string(key) + "\" contains a line break"};
    }
    return std::nullopt;
}

std::string SystemReason() {
    return std::strerror(errno);
}

// The whole file; an empty text when it does not exist.
std::optional<IniError> LoadText(const std::string& path, std::string& text) {
    text.clear();
    std::error_code error;
    if (!std::filesystem::exists(path, error)) {
        return std::nullopt;
    }
    if (std::filesystem::is_directory(path, error)) {
        return IniError{IniReadFailed, "Cannot read INI file " + path + ": it is a folder"};
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return IniError{IniReadFailed, "Cannot open INI file " + path + ": " + SystemReason()};
    }
    // Read in binary so "\r" stays in the text for the constructor to recognise CRLF endings.
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (in.bad()) {
        return IniError{IniReadFailed, "Cannot read INI file " + path + ": " + SystemReason()};
    }
    return std::nullopt;
}

std::optional<IniError> SaveText(const std::string& path, const std::string& text) {
    QSaveFile out(QString::fromStdString(path));
    // When no temporary file can be made beside the target, QSaveFile writes the target directly
    // instead of failing.
    out.setDirectWriteFallback(true);
    // Commits only after every byte was written; otherwise the temporary file is dropped.
    bool written = out.open(QIODevice::WriteOnly) &&
                   out.write(text.data(), static_cast<qint64>(text.size())) ==
                       static_cast<qint64>(text.size()) &&
                   out.commit();
    if (!written) {
        return IniError{IniWriteFailed,
                        "Cannot write INI file " + path + ": " + out.errorString().toStdString()};
    }
    return std::nullopt;
}

} // namespace

// "a\r\nb" gives lines {"a", "\r\n"} and {"b", ""}; text ending in a line break adds no empty last
// line.
IniFile::IniFile(std::string_view text) {
    if (text.starts_with(ByteOrderMark)) {
        byteOrderMark_ = ByteOrderMark;
        text.remove_prefix(ByteOrderMark.size());
    }
    while (!text.empty()) {
        std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        std::string_view ending;
        if (end != text.npos) {
            bool crlf = line.ends_with('\r');
            ending = crlf ? "\r\n" : "\n";
            line.remove_suffix(crlf ? 1 : 0);
        }
        lines_.push_back({std::string(line), std::string(ending)});
        text.remove_prefix(end == text.npos ? text.size() : end + 1);
    }
    // New lines copy the first line's ending, or "\n" for a file without any.
    newLine_ = (!lines_.empty() && !lines_.front().ending.empty()) ? lines_.front().ending : "\n";
}

// The first matching header wins; its range stops at the next header of any name, so a later
// duplicate section is never searched.
std::optional<IniFile::SectionRange> IniFile::FindSection(std::string_view section) const {
    section = Trim(section);
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        ParsedLine parsed = ParseLine(lines_[i].text);
        if (parsed.kind != ParsedLine::Section || !EqualNoCase(parsed.name, section)) {
            continue;
        }
        std::size_t end = i + 1;
        while (end < lines_.size() && ParseLine(lines_[end].text).kind != ParsedLine::Section) {
            ++end;
        }
        return SectionRange{i, end};
    }
    return std::nullopt;
}

std::optional<std::size_t> IniFile::FindKey(const SectionRange& range, std::string_view key) const {
    key = Trim(key);
    // Starts after the header; the first matching key wins.
    for (std::size_t i = range.header + 1; i < range.end; ++i) {
        ParsedLine parsed = ParseLine(lines_[i].text);
        if (parsed.kind == ParsedLine::Key && EqualNoCase(parsed.name, key)) {
            return i;
        }
    }
    return std::nullopt;
}

std::optional<std::string> IniFile::Value(std::string_view section, std::string_view key) const {
    std::optional<SectionRange> range = FindSection(section);
    if (!range) {
        return std::nullopt;
    }
    std::optional<std::size_t> line = FindKey(*range, key);
    if (!line) {
        return std::nullopt;
    }
    return ReadableValue(ParseLine(lines_[*line].text).value);
}

// A line added after the file's last line takes over that line's missing
// line ending, so a file that did not end with a line break still does not.
void IniFile::InsertLine(std::size_t position, std::string text) {
    std::string ending = newLine_;
    // Example: a file "[A]" without a final break gets "\n" on "[A]" and the new line is left
    // without one.
    if (position > 0 && lines_[position - 1].ending.empty()) {
        lines_[position - 1].ending = newLine_;
        ending.clear();
    }
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(position),
                  Line{std::move(text), std::move(ending)});
}

std::optional<IniError> IniFile::SetValue(std::string_view section, std::string_view key,
                                          std::string_view value) {
    section = Trim(section);
    key = Trim(key);
    if (std::optional<IniError> error = CheckNames(section, key, value)) {
        return error;
    }
    std::optional<SectionRange> range = FindSection(section);
    if (!range) {
        // A blank line separates the new section from the last one unless the file is empty or
        // already ends in a blank line.
        if (!lines_.empty() && !Trim(lines_.back().text).empty()) {
            InsertLine(lines_.size(), "");
        }
        InsertLine(lines_.size(), std::string("[").append(section).append("]"));
        InsertLine(lines_.size(), std::string(key) + "=" + WritableValue(value));
        return std::nullopt;
    }
    if (std::optional<std::size_t> line = FindKey(*range, key)) {
        ReplaceValue(lines_[*line].text, value);
        return std::nullopt;
    }
    // The new key goes after the section's last key, so blank or comment lines that close the
    // section stay after it; with no keys it follows the header.
    std::size_t position = range->header + 1;
    for (std::size_t i = range->header + 1; i < range->end; ++i) {
        if (ParseLine(lines_[i].text).kind == ParsedLine::Key) {
            position = i + 1;
        }
    }
    InsertLine(position, std::string(key) + "=" + WritableValue(value));
    return std::nullopt;
}

std::string IniFile::Text() const {
    std::string text = byteOrderMark_;
    for (const Line& line : lines_) {
        text += line.text;
        text += line.ending;
    }
    return text;
}

std::optional<std::string> ReadIniValue(std::string_view section, std::string_view key,
                                        const std::string& file) {
    std::string text;
    // Any read error is reported as a missing value.
    if (LoadText(ResolvePath(file), text)) {
        return std::nullopt;
    }
    return IniFile(text).Value(section, key);
}

std::optional<IniError> WriteIniValue(std::string_view section, std::string_view key,
                                      std::string_view value, const std::string& file) {
    std::string path = ResolvePath(file);
    std::string text;
    // A file that cannot be read is not overwritten.
    if (std::optional<IniError> error = LoadText(path, text)) {
        return error;
    }
    IniFile ini(text);
    if (std::optional<IniError> error = ini.SetValue(section, key, value)) {
        return error;
    }
    return SaveText(path, ini.Text());
}

} // namespace tv
