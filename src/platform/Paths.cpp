/*
 * Maps configured path text onto the file system. ResolvePath walks the components from the root
 * or the working folder, testing each with Exists and falling back to the case-blind FindNoCase
 * scan until one cannot be found; JoinPath only rewrites text.
 */
#include "platform/Paths.h"

#include "platform/TextCase.h"

#include <filesystem>
#include <optional>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace tv {

namespace {

bool IsSeparator(char c) {
    return c == '/' || c == '\\';
}

// Repeated, leading and trailing separators yield no empty components; whether the path starts at
// the root is decided by ResolvePath.
std::vector<std::string> SplitComponents(std::string_view path) {
    std::vector<std::string> components;
    std::string current;
    for (char c : path) {
        if (!IsSeparator(c)) {
            current += c;
            continue;
        }
        if (!current.empty()) {
            components.push_back(current);
        }
        current.clear();
    }
    if (!current.empty()) {
        components.push_back(current);
    }
    return components;
}

std::string Child(const std::string& folder, const std::string& name) {
    if (folder.empty()) {
        return name;
    }
    return folder.back() == '/' ? folder + name : folder + "/" + name;
}

bool Exists(const std::string& path) {
    std::error_code error;
    // A link counts as existing even when its target is missing; an error leaves an unknown
    // status, which counts as absent.
    return fs::exists(fs::symlink_status(path, error));
}

// The entry of folder whose name equals name without regard to case; the
// first in byte order when there are several.
std::optional<std::string> FindNoCase(const std::string& folder, const std::string& name) {
    std::error_code error;
    // An empty folder is the working folder of a relative path; a listing error ends the scan with
    // what was found so far.
    fs::directory_iterator entries(folder.empty() ? "." : folder, error);
    std::optional<std::string> found;
    for (; !error && entries != fs::directory_iterator(); entries.increment(error)) {
        std::string entry = entries->path().filename().string();
        if (EqualNoCase(entry, name) && (!found || entry < *found)) {
            found = entry;
        }
    }
    return found;
}

} // namespace

std::string ResolvePath(std::string_view configured) {
    if (configured.empty()) {
        return {};
    }
    std::string resolved = IsSeparator(configured.front()) ? "/" : "";
    bool resolving = true;
    for (const std::string& component : SplitComponents(configured)) {
        std::string next = Child(resolved, component);
        // The exact spelling is tried first, so it wins over case variants. After the first miss
        // nothing more is looked up: with "Data/log.MDB" on disk, "data\LOG.mdb" resolves to
        // "Data/log.MDB", "data\new\x" to "Data/new/x".
        if (resolving && !Exists(next)) {
            std::optional<std::string> match = FindNoCase(resolved, component);
            resolving = match.has_value();
            next = Child(resolved, match.value_or(component));
        }
        resolved = next;
    }
    if (IsSeparator(configured.back()) && resolved.back() != '/') {
        resolved += '/';
    }
    return resolved;
}

// An empty folder still gives a leading "/".
std::string JoinPath(std::string_view folder, std::string_view name) {
    while (!folder.empty() && IsSeparator(folder.back())) {
        folder.remove_suffix(1);
    }
    while (!name.empty() && IsSeparator(name.front())) {
        name.remove_prefix(1);
    }
    std::string joined = std::string(folder) + "/" + std::string(name);
    for (char& c : joined) {
        if (c == '\\') {
            c = '/';
        }
    }
    return joined;
}

} // namespace tv
