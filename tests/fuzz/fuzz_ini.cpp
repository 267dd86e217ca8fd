// The INI reader on any text: the configuration file and every
// private-profile file come from the installation, edited by hand or written
// by other programs.

#include "FuzzCheck.h"
#include "platform/Ini.h"
#include "platform/IniFile.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using tv::IniFile;
using tv::fuzz::Require;

// The first lines of the text: the names they spell are enough for lookups
// that find something, and keep a long input fast.
std::vector<std::string_view> FirstLines(std::string_view text) {
    constexpr std::size_t MaxLines = 8;
    std::vector<std::string_view> lines;
    while (!text.empty() && lines.size() < MaxLines) {
        lines.push_back(text.substr(0, text.find('\n')));
        text.remove_prefix(std::min(text.size(), lines.back().size() + 1));
    }
    return lines;
}

// What stands between "[" and "]" on each line, and "Global".
std::vector<std::string> SectionNames(const std::vector<std::string_view>& lines) {
    std::vector<std::string> names{"Global"};
    for (std::string_view line : lines) {
        std::size_t open = line.find('[');
        std::size_t close = line.find(']', open == line.npos ? 0 : open);
        if (open != line.npos && close != line.npos)
            names.emplace_back(line.substr(open + 1, close - open - 1));
    }
    return names;
}

// What stands before "=" on each line, and "Title".
std::vector<std::string> KeyNames(const std::vector<std::string_view>& lines) {
    std::vector<std::string> names{"Title"};
    for (std::string_view line : lines)
        if (std::size_t equals = line.find('='); equals != line.npos)
            names.emplace_back(line.substr(0, equals));
    return names;
}

std::size_t Characters(std::string_view text) {
    return std::count_if(text.begin(), text.end(),
                         [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; });
}

// A value written with SetValue reads back as given, from the edited text
// and from that text read again; a long value reads back cut.
void CheckWrite(IniFile ini, const std::string& section, const std::string& key,
                const std::string& value) {
    if (ini.SetValue(section, key, value))
        return;
    for (const IniFile& reread : {ini, IniFile(ini.Text())}) {
        std::optional<std::string> read = reread.Value(section, key);
        Require(read.has_value(), "a written key is found");
        Require(value.starts_with(*read), "a written value reads back as its beginning");
        Require(Characters(value) > tv::MaxIniValueLength || *read == value,
                "a written value reads back as given");
    }
}

// The file functions read the text from a file of the process's own,
// written anew for each input and removed at exit.
const std::string& ScratchFile() {
    static const std::string path = (std::filesystem::temp_directory_path() /
                                     ("trendview_fuzz_ini_" + std::to_string(getpid()) + ".ini"))
                                        .string();
    return path;
}

void RemoveScratchFile() {
    std::remove(ScratchFile().c_str());
}

void ReadThroughFile(std::string_view text, const std::string& section,
                     const std::vector<std::string>& keys) {
    std::FILE* file = std::fopen(ScratchFile().c_str(), "wb");
    if (!file)
        return;
    std::fwrite(text.data(), 1, text.size(), file);
    std::fclose(file);
    for (const std::string& key : keys) {
        tv::ReadIniInt(section, key, 7, ScratchFile());
        tv::ReadIniText(section, key, "none", ScratchFile());
    }
}

} // namespace

// The name is made before the removal is registered, so that it is still
// there when the removal runs.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    ScratchFile();
    std::atexit(RemoveScratchFile);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = tv::fuzz::InputText(data, size);
    const IniFile ini(text);
    Require(ini.Text() == text, "the text of an unedited file is the file byte for byte");

    const std::vector<std::string_view> lines = FirstLines(text);
    const std::vector<std::string> sections = SectionNames(lines);
    const std::vector<std::string> keys = KeyNames(lines);
    std::string written(lines.empty() ? text : lines.back());
    if (written.ends_with('\r'))
        written.pop_back();
    for (const std::string& section : sections)
        for (const std::string& key : keys) {
            std::optional<std::string> value = ini.Value(section, key);
            Require(!value || Characters(*value) <= tv::MaxIniValueLength,
                    "a value is cut to the reader's buffer");
        }
    // Each write copies the file: every name is written once.
    for (std::size_t i = 0; i < std::max(sections.size(), keys.size()); ++i)
        CheckWrite(ini, sections[i % sections.size()], keys[i % keys.size()], written);
    ReadThroughFile(text, sections.back(), keys);
    return 0;
}
