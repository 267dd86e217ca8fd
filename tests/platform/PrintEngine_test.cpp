/*
 * Checks PrintEngine, which composes pages in twips. Orientation is set before StartDoc, text runs
 * and tables are added, and EndDoc finishes the document. Document() is then rendered to pixels by
 * RenderPage or saved by WritePdf, and the PDF is read back with poppler's pdfinfo and pdftotext.
 */
#include "platform/print/PagePainter.h"
#include "platform/print/PrintEngine.h"

#include "platform/PdfReadBack.h"

#include <QColor>
#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace tv {
namespace {

// Keeps only the text items of a page, in drawing order. std::get_if yields null for every other
// kind of PageItem.
std::vector<PageText> Texts(const PrintPage& page) {
    std::vector<PageText> texts;
    for (const PageItem& item : page.items)
        if (const auto* text = std::get_if<PageText>(&item))
            texts.push_back(*text);
    return texts;
}

class PrintEngineTest : public ::testing::Test {
protected:
    // Orientation is set before StartDoc so that the first page is portrait.
    void SetUp() override {
        engine.SetOrientation(PageOrientation::Portrait);
        engine.StartDoc();
    }
    PrintEngine engine;
};

// A4 is 210 × 297 mm: 210 / 25.4 × 1440 ≈ 11906 and 297 / 25.4 × 1440 ≈ 16838 twips.
TEST_F(PrintEngineTest, A4SheetsInTwipsEitherWay) {
    EXPECT_EQ(engine.PageWidth(), 11906);
    EXPECT_EQ(engine.PageHeight(), 16838);
    engine.SetOrientation(PageOrientation::Landscape);
    EXPECT_EQ(engine.PageWidth(), 16838);
    EXPECT_EQ(engine.PageHeight(), 11906);
}

// One inch is 1440 twips whatever the device: on a page drawn at 144 dpi a
// line from one inch to two inches covers pixels 144 to 288.
TEST_F(PrintEngineTest, TwipsMapToDotsAtFourteenHundredFortyAnInch) {
    engine.SetPenWidth(1);
    engine.DrawLine(1440, 1440, 2880, 1440);
    engine.EndDoc();
    // At 144 dpi one twip is a tenth of a pixel: 11906 twips gives 1190.6, rounded to 1191 pixels,
    // and y = 1440 twips lands on row 144.
    const QImage page = RenderPage(engine.Document(), 0, 144);
    EXPECT_EQ(page.width(), 1191) << "11906 twips";
    EXPECT_EQ(page.height(), 1684) << "16838 twips";
    EXPECT_LT(qGray(page.pixel(145, 144)), 128);
    EXPECT_LT(qGray(page.pixel(287, 144)), 128);
    // Pixels a few dots past either end stay white, so the line is neither lengthened nor shifted.
    EXPECT_EQ(qGray(page.pixel(141, 144)), 255);
    EXPECT_EQ(qGray(page.pixel(291, 144)), 255);
    // Four rows below the line is still white, so a pen width of 1 draws a thin line.
    EXPECT_EQ(qGray(page.pixel(200, 148)), 255);
}

TEST_F(PrintEngineTest, RunsAdvanceTheLineAndCarriageReturnsEndIt) {
    engine.SetCurrentX(3000);
    engine.Write("Item :    ");
    const double after = engine.CurrentX();
    // "\r\n" ends one line, not two: after "next\r\n" the position is two text heights below the
    // first run, one for each "\r".
    engine.Write("TI101\rnext\r\n");
    const std::vector<PageText> texts = Texts(engine.Document().pages[0]);
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[0].x, 3000);
    EXPECT_GT(after, 3000);
    EXPECT_EQ(texts[1].x, after) << "a run starts where the last one ended";
    EXPECT_EQ(texts[1].y, texts[0].y);
    EXPECT_EQ(texts[2].x, engine.MarginLeft()) << "a carriage return goes back to the margin";
    EXPECT_NEAR(texts[2].y - texts[0].y, engine.TextHeight("x"), 1e-9);
    EXPECT_EQ(engine.CurrentX(), engine.MarginLeft());
    EXPECT_NEAR(engine.CurrentY() - texts[0].y, 2 * engine.TextHeight("x"), 1e-9);
    EXPECT_NEAR(engine.TextHeight("a\rb"), 2 * engine.TextHeight("a"), 1e-9);
}

TEST_F(PrintEngineTest, CentredRunsSitBetweenTheMargins) {
    // Alignment 2 centres the run: its gap to the left margin equals its gap to the right margin,
    // within a twip.
    engine.SetTextAlign(2);
    engine.Write("Dalle ore 08:00:00 del 01/02/26");
    const PageText text = Texts(engine.Document().pages[0]).at(0);
    const double left = text.x - engine.MarginLeft();
    const double right = engine.PageWidth() - engine.MarginRight() - engine.CurrentX();
    EXPECT_NEAR(left, right, 1);
    EXPECT_GT(left, 1000);
}

// Centring the second run would start it left of where the first run ended, so it is written one
// text height lower.
TEST_F(PrintEngineTest, ACentredRunThatWouldCoverTheLineGoesBelowIt) {
    engine.SetCurrentX(1000);
    engine.Write("Trend Impianto - View <Reattore R1 - Temperature>");
    engine.SetTextAlign(2);
    engine.Write("Dalle ore 08:00:00 del 01/02/26");
    const std::vector<PageText> texts = Texts(engine.Document().pages[0]);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_NEAR(texts[1].y - texts[0].y, engine.TextHeight("x"), 1e-9);
}

// Forty words at 20 points cannot fit one line, so each wrapped piece restarts at the left margin.
// Blanks are removed before comparing because wrapping may drop them.
TEST_F(PrintEngineTest, LongRunsWrapAtBlanksWithinTheMargins) {
    engine.SetFontSize(20);
    std::string words;
    for (int i = 0; i < 40; ++i)
        words += "parola ";
    engine.Write(words);
    const std::vector<PageText> texts = Texts(engine.Document().pages[0]);
    ASSERT_GT(texts.size(), 2u);
    std::string joined;
    for (const PageText& text : texts) {
        EXPECT_EQ(text.x, engine.MarginLeft());
        joined += text.text;
    }
    std::erase(words, ' ');
    std::erase(joined, ' ');
    EXPECT_EQ(joined, words) << "every word is written once, in order";
}

// Nine 1600-twip columns total 14400 twips, wider than the 11906-twip portrait sheet less its
// margins, so the engine must narrow them. 300 rows at 7 points must also spill over several
// pages.
TEST_F(PrintEngineTest, TablesBreakBetweenRowsAndFitBetweenTheMargins) {
    engine.SetFontSize(7);
    std::string text = "<1600";
    for (int c = 0; c < 8; ++c)
        text += "|^1600";
    text += ";";
    for (int r = 0; r < 300; ++r) {
        text += "01/02/26 08:00:" + std::to_string(r % 60);
        for (int c = 0; c < 8; ++c)
            text += "|" + std::to_string(r * 10 + c);
        text += ";";
    }
    engine.Table(text);
    engine.EndDoc();
    const PrintDocument& document = engine.Document();
    ASSERT_GT(document.pages.size(), 2u);
    int cells = 0;
    for (const PrintPage& page : document.pages) {
        for (const PageText& cell : Texts(page)) {
            EXPECT_GE(cell.x, engine.MarginLeft());
            EXPECT_LE(cell.x, engine.PageWidth() - engine.MarginRight());
            EXPECT_LE(cell.y + engine.TextHeight("x"), engine.PageHeight() - engine.MarginBottom());
            // Only all-digit cells are counted: every piece of a wrapped date holds a '/' or ':',
            // so exactly the 2400 values count.
            cells += cell.text.find_first_not_of("0123456789") == std::string::npos ? 1 : 0;
        }
    }
    EXPECT_EQ(cells, 300 * 8) << "every value on some page, dates wrapped in their narrowed column";
}

// The document read back from its PDF: real text, A4 pages, as many as
// composed.
TEST_F(PrintEngineTest, PdfHoldsTheTextAndThePages) {
    QTemporaryDir dir;
    const std::string path = dir.filePath("out.pdf").toStdString();
    engine.SetFontName("Arial");
    engine.SetFontSize(20);
    engine.Write("Trend Impianto - View <Forno>\r");
    engine.SetFontSize(7);
    std::string table = "<1600|^1600;Data/Ora|TI101;";
    for (int r = 0; r < 200; ++r)
        table += "01/02/26 08:00:00|" + std::to_string(r) + ",5;";
    engine.Table(table);
    engine.EndDoc();
    // An empty string means success. Any other text is the error message.
    ASSERT_EQ(WritePdf(engine.Document(), path), "");
    const std::string info = test::PdfInfo(path);
    ASSERT_GT(engine.PageCount(), 1);
    // pdfinfo's "Pages:" line ends with the count, so " N\n" finds it.
    EXPECT_NE(info.find(" " + std::to_string(engine.PageCount()) + "\n"), std::string::npos)
        << info;
    // A4 in PDF points is 595 × 842.
    EXPECT_NE(info.find("595 x 842 pts (A4)"), std::string::npos) << info;
    const std::string text = test::PdfText(path);
    EXPECT_NE(text.find("Trend Impianto - View <Forno>"), std::string::npos) << text;
    // "199,5" is the last row, so the table's final page reached the file.
    EXPECT_NE(text.find("199,5"), std::string::npos);
    EXPECT_NE(text.find("TI101"), std::string::npos);
}

// A path below a missing folder must return an error and leave no file, partial or temporary, in
// the parent.
TEST(PrintPdf, AFolderThatDoesNotExistLeavesNothingBehind) {
    QTemporaryDir dir;
    PrintEngine engine;
    engine.StartDoc();
    engine.Write("x");
    engine.EndDoc();
    const std::string path = dir.filePath("missing/out.pdf").toStdString();
    EXPECT_NE(WritePdf(engine.Document(), path), "");
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
}

} // namespace
} // namespace tv
