#pragma once

#include <QProcess>
#include <QStringList>

#include <string>

namespace tv::test {

// What a PDF file says when read back with poppler's tools: its text laid
// out as on the page (pdftotext -layout) and its page count and size
// (pdfinfo).
inline std::string RunPdfTool(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(120000);
    return process.readAllStandardOutput().toStdString();
}

inline std::string PdfText(const std::string& path) {
    return RunPdfTool("pdftotext", {"-layout", QString::fromStdString(path), "-"});
}

inline std::string PdfInfo(const std::string& path) {
    return RunPdfTool("pdfinfo", {QString::fromStdString(path)});
}

} // namespace tv::test
