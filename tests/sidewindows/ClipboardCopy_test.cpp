/*
 * Tests the clipboard copies: the active trend's text and a picture as bitmap or SVG.
 * ExportActiveTrend makes a built export window the active trend for the test's life, TextCopy
 * puts its text on the clipboard, and ShownMessages catches the message shown when the text is
 * cut.
 */
#include "shell/ShownMessages.h"
#include "sidewindows/ClipboardCopy.h"
#include "trenddata/ExportActiveTrend.h"
#include "trenddata/TextCopy.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <gtest/gtest.h>

namespace tv::test {
namespace {

// A window of the given hours with the same single pen TT101 and its two samples; one hour is long
// enough to pass the clipboard limit.
ExportWindow Hours(int hours) {
    return ExportWindow(hours * 3600, {{"TT101", 10, {{0, 5}, {10, 6}}}});
}

std::string ClipboardText() {
    return QApplication::clipboard()->text().toStdString();
}

TEST(ClipboardCopy, ShortWindowGoesWholeWithoutMessage) {
    ExportActiveTrend trend(ExportWindow(60, {{"TT101", 10, {{0, 5}, {10, 6}}}}));
    ShownMessages messages;
    TextCopy();
    EXPECT_TRUE(messages.shown.empty());
    const std::string text = ClipboardText();
    // The text starts with the header and the first line at the window start.
    EXPECT_EQ(text.rfind("Data/Ora,TT101\r\n14/03/26 10:00:00,5\r\n", 0), 0u) << text;
    // A time with no sample prints n/a; the last line, "14/03/26 10:01:00,n/a" plus CRLF, is 23
    // characters.
    EXPECT_EQ(text.substr(text.size() - 23), "14/03/26 10:01:00,n/a\r\n");
}

TEST(ClipboardCopy, LongWindowIsCutAfterTheLineThatPassesTheLimit) {
    ExportActiveTrend trend(Hours(1));
    ShownMessages messages;
    TextCopy();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text,
              "Il testo e' troppo lungo per essere salvato nel clipboard; testo troncato.");
    EXPECT_EQ(messages.shown[0].title, "Impianto - Importazione dati");
    const std::string text = ClipboardText();
    // The cut keeps the whole line that crosses the limit, so the text ends just past it, in CRLF,
    // and matches what ActiveTrendText gives.
    EXPECT_GT(text.size(), ClipboardTextLimit);
    EXPECT_LT(text.size(), ClipboardTextLimit + 30);
    EXPECT_EQ(text.substr(text.size() - 2), "\r\n");
    EXPECT_EQ(ActiveTrendText().text, text);
}

TEST(ClipboardCopy, PictureAsBitmapOrScalableDrawing) {
    QImage picture(64, 32, QImage::Format_RGB32);
    picture.fill(Qt::red);
    PictureCopy(picture, PictureFormat::Bitmap);
    EXPECT_EQ(QApplication::clipboard()->image().size(), picture.size());
    PictureCopy(picture, PictureFormat::Svg);
    const QMimeData* data = QApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    ASSERT_TRUE(data->hasFormat("image/svg+xml"));
    const std::string svg = data->data("image/svg+xml").toStdString();
    EXPECT_NE(svg.find("<svg"), std::string::npos);
    // The SVG's viewBox keeps the picture's 64 by 32 size.
    EXPECT_NE(svg.find("viewBox=\"0 0 64 32\""), std::string::npos) << svg.substr(0, 600);
}

} // namespace
} // namespace tv::test
