/*
 * Copies the active trend window to the clipboard as text, or a plot as a bitmap or an SVG
 * picture. ActiveTrendText collects the text lines up to a size limit, TextCopy puts them on the
 * clipboard and warns when they were cut, and PictureCopy uses SvgOf for the SVG form.
 */
#include "sidewindows/ClipboardCopy.h"

#include "platform/PendingEvents.h"
#include "shell/Environment.h"
#include "shell/MsgBox.h"
#include "shell/RegionalSettings.h"
#include "shell/Translate.h"
#include "trenddata/SpreadsheetExport.h"
#include "trenddata/TextCopy.h"

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QMimeData>
#include <QPainter>
#include <QSvgGenerator>

namespace tv {

namespace {

constexpr int IconWarning = 48;

void ReportTruncation() {
    VL_FMsgBox(Translate("Il testo e' troppo lungo per essere salvato nel clipboard; testo "
                         "troncato."),
               IconWarning, Env().Config.AppTitle + " - " + Translate("Importazione dati"),
               LogToText | ShowBox, "", "frmVLImport - Importa()");
}

} // namespace

ClipboardText ActiveTrendText() {
    ClipboardText copy;
    const std::int16_t slot = ActiveSlotWithSamples();
    // Slot 0 means no trend window with samples; the copy stays empty and not truncated.
    if (slot == 0)
        return copy;
    const Environment& env = Env();
    WriteTextCopy(env.Trends.TrendWindows[static_cast<size_t>(slot)], env.Buffers,
                  SystemFormatSettings(), [&copy](const std::string& line) {
                      copy.text += line;
                      // The line that crosses ClipboardTextLimit stays in the text; returning
                      // false stops WriteTextCopy from sending more lines.
                      copy.truncated = copy.text.size() > ClipboardTextLimit;
                      return !copy.truncated;
                  });
    return copy;
}

void TextCopy() {
    ClipboardText copy;
    {
        HourglassPointer hourglass;
        QApplication::clipboard()->clear();
        copy = ActiveTrendText();
        QApplication::clipboard()->setText(QString::fromStdString(copy.text));
    }
    if (copy.truncated)
        ReportTruncation();
}

QByteArray SvgOf(const QImage& picture) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator generator;
    generator.setOutputDevice(&buffer);
    generator.setSize(picture.size());
    generator.setViewBox(QRect(QPoint(0, 0), picture.size()));
    QPainter painter(&generator);
    painter.drawImage(QPoint(0, 0), picture);
    // Ending the painter finishes the SVG document in the buffer before its bytes are read.
    painter.end();
    return buffer.data();
}

void PictureCopy(const QImage& picture, PictureFormat format) {
    HourglassPointer hourglass;
    QClipboard* clipboard = QApplication::clipboard();
    clipboard->clear();
    if (format == PictureFormat::Bitmap) {
        clipboard->setImage(picture);
        return;
    }
    auto* data = new QMimeData;
    data->setData("image/svg+xml", SvgOf(picture));
    data->setImageData(picture);
    // The clipboard takes ownership of the QMimeData, so it is not deleted here.
    clipboard->setMimeData(data);
}

} // namespace tv
