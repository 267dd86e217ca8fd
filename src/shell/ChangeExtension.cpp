#include "shell/ChangeExtension.h"

namespace tv {

namespace {

std::string NormaliseExtension(std::string ext) {
    if (ext == ".")
        return "";
    if (ext.size() <= 1)
        return ext;
    if (ext[0] != '.')
        ext.insert(ext.begin(), '.');
    return ext.substr(0, 4);
}

// Length of the name without its extension; a dot at the very start names a
// hidden file, not an extension.
size_t BaseLength(const std::string& name) {
    for (size_t i = name.size(); i-- > 0;) {
        if (name[i] == '\\' || name[i] == '/')
            return name.size();
        if (name[i] == '.' && i >= 1)
            return i;
    }
    return name.size();
}

} // namespace

std::string ChangeExtension(const std::string& name, std::string ext) {
    return name.substr(0, BaseLength(name)) + NormaliseExtension(std::move(ext));
}

} // namespace tv
