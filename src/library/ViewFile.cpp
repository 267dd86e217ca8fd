/*
 * Finds and loads view files: ViewFileName builds the ".DBV" path from a view name, and
 * ReadViewText reads the whole file as bytes and hands them to ViewText, which refuses binary
 * content and returns UTF-8 text.
 */
#include "library/ViewFile.h"

#include "platform/Paths.h"
#include "platform/RunTimeError.h"
#include "platform/Trim.h"
#include "shell/ChangeExtension.h"

#include <QString>
#include <QStringDecoder>

#include <fstream>
#include <iterator>
#include <utility>

namespace tv {

std::string ViewFileName(const std::string& projectFolder, const std::string& viewName) {
    // The name is cut before the extension is replaced: "VIEWHELP|x" must
    // still name VIEWHELP.DBV.
    const std::string name(Trim(std::string_view(viewName).substr(0, viewName.find('|'))));
    return JoinPath(projectFolder, ChangeExtension(name, ".DBV"));
}

std::string ReadViewText(const std::string& file) {
    // Binary mode keeps line endings untouched, so the UTF-8 check sees the bytes exactly as
    // stored.
    std::ifstream in(ResolvePath(file), std::ios::binary);
    if (!in.is_open())
        throw RunTimeError(rterr::PathFileAccess, "Path/File access error: " + file);
    std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad())
        throw RunTimeError(rterr::PathFileAccess, "Path/File access error: " + file);
    return ViewText(std::move(bytes), file);
}

std::string ViewText(std::string bytes, const std::string& file) {
    // A null byte is valid UTF-8, so binary content is caught here, before decoding could accept
    // it.
    if (bytes.find('\0') != std::string::npos)
        throw RunTimeError(rterr::InvalidFileFormat,
                           "Invalid file format: " + file + " is not a text file");
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8(QByteArray::fromRawData(bytes.data(), qsizetype(bytes.size())));
    // Valid UTF-8 is returned as the original bytes, the decoded QString serving only the check;
    // otherwise each byte becomes one Latin-1 character, so each byte of 128 or more turns into
    // two UTF-8 bytes.
    if (!utf8.hasError())
        return bytes;
    return QString::fromLatin1(bytes.data(), qsizetype(bytes.size())).toStdString();
}

} // namespace tv
