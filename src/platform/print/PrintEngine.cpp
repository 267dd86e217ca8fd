/*
 * Carries out PrintEngine's composition. Text is split at line breaks, measured with the current
 * font's QFontMetricsF and placed as PageText items at the current position. Runs wrap at blanks,
 * and a new page starts when a line would pass the bottom margin. Tables are parsed by
 * ParseTableText and their columns sized to the space between the margins. Each row is then drawn
 * as text and rules, and the vertical rules of each page's run of rows are closed at every page
 * break. Fonts are stored once in the document and referenced by index. metrics_ must always match
 * font_; SetFont keeps them together, and the constructor calls it so Metrics is usable from the
 * start.
 */
#include "platform/print/PrintEngine.h"

#include "platform/print/PrintFonts.h"
#include "platform/print/TableText.h"
#include "platform/print/Twips.h"

#include <QString>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numeric>

namespace tv {

namespace {

// Room between a table cell's border and its text.
constexpr double CellPaddingX = 60;
constexpr double CellPaddingY = 20;
// Table rules are one screen pixel wide, expressed in twips.
constexpr double TableLineWidth = ScreenTwipsPerPixel;

QString ToQString(std::string_view text) {
    // The length is passed explicitly because a string_view need not end in a null character.
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

double TextWidthIn(const QFontMetricsF& metrics, std::string_view text) {
    return metrics.horizontalAdvance(ToQString(text));
}

// The text's lines: a line ends at a carriage return, a line feed or the
// two together.
std::vector<std::pair<std::string_view, bool>> TextLines(std::string_view text) {
    // Each entry pairs a line with whether a break ended it; the last entry is never ended. For
    // example, "a\r\nb\n" gives ("a", true), ("b", true) and ("", false).
    std::vector<std::pair<std::string_view, bool>> lines;
    std::size_t from = 0;
    while (true) {
        const std::size_t at = text.find_first_of("\r\n", from);
        if (at == std::string_view::npos) {
            lines.emplace_back(text.substr(from), false);
            return lines;
        }
        lines.emplace_back(text.substr(from, at - from), true);
        // A CR LF pair is consumed as one break; a lone CR or LF counts as one break too.
        from = at + (text.compare(at, 2, "\r\n") == 0 ? 2 : 1);
    }
}

// The longest start of `text` ending before a blank that fits `width`;
// empty when not even the first word fits.
std::string_view FittingWords(const QFontMetricsF& metrics, std::string_view text, double width) {
    std::string_view fitting;
    // Prefixes grow with each blank, so the loop stops at the first one that is too wide. The text
    // after the last blank is never tried on its own, and text without blanks gives an empty
    // result.
    for (std::size_t at = text.find(' '); at != std::string_view::npos;
         at = text.find(' ', at + 1)) {
        if (TextWidthIn(metrics, text.substr(0, at)) > width)
            break;
        fitting = text.substr(0, at);
    }
    return fitting;
}

std::string_view TrimLeft(std::string_view text) {
    const std::size_t first = text.find_first_not_of(' ');
    // A text made only of blanks trims to empty.
    return first == std::string_view::npos ? std::string_view() : text.substr(first);
}

// A cell's text in lines no wider than `width`, broken at blanks; a word
// wider than the cell keeps a line of its own.
std::vector<std::string> WrapCell(const QFontMetricsF& metrics, std::string_view text,
                                  double width) {
    std::vector<std::string> lines;
    // The loop runs until the rest fits. When not even the first word fits, that word takes its
    // own line. When the rest has no blank left, the loop stops and the too-wide word is kept
    // whole.
    while (TextWidthIn(metrics, text) > width) {
        std::string_view head = FittingWords(metrics, text, width);
        if (head.empty()) {
            const std::size_t blank = text.find(' ');
            if (blank == std::string_view::npos)
                break;
            head = text.substr(0, blank);
        }
        lines.emplace_back(head);
        // The blanks at the break are dropped, so the next line does not start with spaces.
        text = TrimLeft(text.substr(head.size()));
    }
    lines.emplace_back(text);
    return lines;
}

// The sheet's sides in twips, from its size in millimetres: Qt keeps the
// sizes in points rounded to whole points.
int SheetSide(const QPageSize& size, bool longSide) {
    // A4's 210 mm becomes 210 / 25.4 × 1440 = 11905.5, which rounds to 11906 twips. Its 297 mm
    // becomes 16837.8, which rounds to 16838 twips.
    const QSizeF millimetres = size.size(QPageSize::Millimeter);
    const double side = longSide ? std::max(millimetres.width(), millimetres.height())
                                 : std::min(millimetres.width(), millimetres.height());
    return static_cast<int>(std::lround(side / MillimetresPerInch * TwipsPerInch));
}

} // namespace

// The top of the rows drawn on the current page, and whether their vertical rules are still owed.
struct PrintEngine::TableSegment {
    double top = 0;
    bool open = false;
};

PrintEngine::PrintEngine() {
    // Fills metrics_ so that measuring works before any font is set.
    SetFont(font_);
}

void PrintEngine::StartDoc() {
    // The orientation survives the reset; pageSize_ is not touched.
    const PageOrientation orientation = document_.orientation;
    document_ = PrintDocument{};
    document_.orientation = orientation;
    SetFont(PrintFont{});
    textColor_ = ColorBlack;
    textAlign_ = 0;
    penStyle_ = DrawStyle::Solid;
    penWidth_ = 1;
    penColor_ = ColorBlack;
    // Adds the first page and puts the position at the top left margin.
    NewPage();
}

void PrintEngine::EndDoc() {
    // Until this runs, the document's sizes are 0 and PaintPage draws nothing. The size recorded
    // here is the one in force now, even if layout ran under an earlier size.
    document_.widthTwips = PageWidth();
    document_.heightTwips = PageHeight();
}

void PrintEngine::SetOrientation(PageOrientation orientation) {
    document_.orientation = orientation;
}

void PrintEngine::SetPageSize(const QPageSize& size) {
    pageSize_ = size;
}

int PrintEngine::PageWidth() const {
    // Landscape takes the sheet's long side as its width; portrait takes the short side.
    return SheetSide(pageSize_, document_.orientation == PageOrientation::Landscape);
}

int PrintEngine::PageHeight() const {
    return SheetSide(pageSize_, document_.orientation != PageOrientation::Landscape);
}

void PrintEngine::SetFont(const PrintFont& font) {
    font_ = font;
    // The metrics are rebuilt on every font change so that each measurement uses the current font.
    metrics_.emplace(PageQFont(font_));
}

void PrintEngine::SetFontName(const std::string& name) {
    ChangeFont([&name](PrintFont& font) { font.name = name; });
}

void PrintEngine::SetFontSize(double points) {
    ChangeFont([points](PrintFont& font) { font.points = points; });
}

void PrintEngine::SetFontBold(bool bold) {
    ChangeFont([bold](PrintFont& font) { font.bold = bold; });
}

void PrintEngine::SetFontItalic(bool italic) {
    ChangeFont([italic](PrintFont& font) { font.italic = italic; });
}

void PrintEngine::ChangeFont(const std::function<void(PrintFont&)>& change) {
    // The change is applied to a copy and then passed to SetFont, so the metrics follow the
    // change.
    PrintFont font = font_;
    change(font);
    SetFont(font);
}

const QFontMetricsF& PrintEngine::Metrics() const {
    return *metrics_;
}

std::uint16_t PrintEngine::FontIndex() {
    std::vector<PrintFont>& fonts = document_.fonts;
    // Equal fonts share one entry, so a font used on many pages is stored only once.
    const auto found = std::find(fonts.begin(), fonts.end(), font_);
    if (found != fonts.end())
        return static_cast<std::uint16_t>(found - fonts.begin());
    fonts.push_back(font_);
    return static_cast<std::uint16_t>(fonts.size() - 1);
}

PrintPage& PrintEngine::Page() {
    // Makes sure a page exists even when StartDoc was never called.
    if (document_.pages.empty())
        NewPage();
    return document_.pages.back();
}

void PrintEngine::NewPage() {
    document_.pages.emplace_back();
    x_ = marginLeft_;
    y_ = marginTop_;
    // A lineHeight_ of 0 marks the new line as empty.
    lineHeight_ = 0;
}

double PrintEngine::LineHeight() const {
    return Metrics().height();
}

double PrintEngine::BottomLimit() const {
    return PageHeight() - marginBottom_;
}

void PrintEngine::NewLine() {
    // Y moves down by the tallest run on the line, or by the current font's height when the line
    // is empty.
    y_ += lineHeight_ > 0 ? lineHeight_ : LineHeight();
    x_ = marginLeft_;
    lineHeight_ = 0;
}

void PrintEngine::DrawLine(double x1, double y1, double x2, double y2) {
    Page().items.push_back(PageLine{x1, y1, x2, y2, penStyle_,
                                    std::max(penWidth_, 1) * ScreenTwipsPerPixel, penColor_});
}

void PrintEngine::DrawPicture(std::shared_ptr<const QImage> picture, double x1, double y1,
                              double x2, double y2) {
    Page().items.push_back(PagePicture{x1, y1, x2, y2, std::move(picture)});
}

double PrintEngine::TextHeight(std::string_view text) const {
    // Lines are counted the way Write splits text, so a trailing break adds a line: "a\n" is two
    // lines high.
    return static_cast<double>(TextLines(text).size()) * LineHeight();
}

void PrintEngine::Write(std::string_view text) {
    for (const auto& [line, ended] : TextLines(text)) {
        PlaceRun(line);
        // Only a break ends the line; after the last piece, X stays where it is for the next
        // Write.
        if (ended)
            NewLine();
    }
}

void PrintEngine::Paragraph() {
    // Two NewLine calls after a written line, and one on an empty line, leave exactly one empty
    // line.
    if (lineHeight_ > 0)
        NewLine();
    NewLine();
}

void PrintEngine::AddText(double x, std::string_view text) {
    const double height = LineHeight();
    // The page breaks only when the line would pass the bottom margin and Y is below the top
    // margin. A line taller than the page is therefore placed on a fresh page instead of breaking
    // pages without end.
    if (y_ + height > BottomLimit() && y_ > marginTop_)
        NewPage();
    Page().items.push_back(PageText{x, y_, FontIndex(), textColor_, std::string(text)});
    // X moves past the run so that the next run follows it, and the line height keeps the tallest
    // run.
    x_ = x + TextWidthIn(Metrics(), text);
    lineHeight_ = std::max(lineHeight_, height);
}

void PrintEngine::PlaceRun(std::string_view run) {
    if (run.empty())
        return;
    const double width = TextWidthIn(Metrics(), run);
    const double usable = RightLimit() - marginLeft_;
    if (textAlign_ == 1 || textAlign_ == 2) {
        // A right or centred run wider than the margins is wrapped from the current X, as
        // left-aligned text would be.
        if (width > usable) {
            PlaceFittingRun(run);
            return;
        }
        // On a sheet 16838 twips wide with 1000-twip margins, a 2000-twip run goes at 13838 when
        // right aligned. Centred, it goes at 1000 + (14838 − 2000) / 2 = 7419.
        const double x =
            textAlign_ == 1 ? RightLimit() - width : marginLeft_ + (usable - width) / 2;
        // A run that would start left of what is already written moves to the next line.
        if (lineHeight_ > 0 && x < x_)
            NewLine();
        AddText(x, run);
        return;
    }
    if (x_ + width <= RightLimit()) {
        AddText(x_, run);
        return;
    }
    PlaceFittingRun(run);
}

// A run wider than the room left on the line: the words that fit stay on
// it, the rest goes on the next lines.
void PrintEngine::PlaceFittingRun(std::string_view run) {
    // The room is what remains from the current X to the right margin.
    const std::string_view head = FittingWords(Metrics(), run, RightLimit() - x_);
    if (!head.empty()) {
        AddText(x_, head);
        NewLine();
        PlaceRun(TrimLeft(run.substr(head.size())));
        return;
    }
    // When nothing fits but the line already holds text, the run is retried on a new line with the
    // full width.
    if (x_ > marginLeft_ && lineHeight_ > 0) {
        NewLine();
        PlaceRun(run);
        return;
    }
    // At the start of a line where even the first word is too wide, that word is placed
    // overflowing the margin. find's npos is clamped so that a single word takes the whole run.
    const std::string_view rest = TrimLeft(run.substr(std::min(run.find(' '), run.size())));
    const std::string_view word = run.substr(0, run.size() - rest.size());
    AddText(x_, word);
    if (rest.empty())
        return;
    NewLine();
    PlaceRun(rest);
}

std::vector<double> PrintEngine::ColumnWidths(const TableText& table) const {
    std::vector<double> widths;
    for (std::size_t c = 0; c < table.columns.size(); ++c) {
        double width = table.columns[c].widthTwips;
        // A column without a positive width gets its widest cell plus padding on both sides.
        if (width <= 0)
            for (const std::vector<std::string>& row : table.rows)
                width = std::max(width, TextWidthIn(Metrics(), row[c]) + 2 * CellPaddingX);
        widths.push_back(width);
    }
    const double total = std::accumulate(widths.begin(), widths.end(), 0.0);
    const double usable = RightLimit() - marginLeft_;
    // Narrowing is proportional: columns totalling 20000 twips against 14838 usable are each
    // scaled by 0.7419.
    if (total > usable && total > 0)
        for (double& width : widths)
            width *= usable / total;
    return widths;
}

void PrintEngine::TableLine(double x1, double y1, double x2, double y2) {
    Page().items.push_back(PageLine{x1, y1, x2, y2, DrawStyle::Solid, TableLineWidth, ColorBlack});
}

void PrintEngine::CloseSegment(const std::vector<double>& widths, const TableSegment& segment) {
    if (!segment.open)
        return;
    double x = marginLeft_;
    // Vertical rules run at the left edge and after each column, from the segment's top down to
    // the current Y.
    TableLine(x, segment.top, x, y_);
    for (double width : widths) {
        x += width;
        TableLine(x, segment.top, x, y_);
    }
}

void PrintEngine::TableRow(const std::vector<std::string>& cells, const TableText& table,
                           const std::vector<double>& widths, TableSegment& segment) {
    std::vector<std::vector<std::string>> lines;
    std::size_t most = 1;
    for (std::size_t c = 0; c < cells.size(); ++c) {
        // Each cell wraps within its column less the padding; the tallest cell sets the row's
        // height.
        lines.push_back(WrapCell(Metrics(), cells[c], widths[c] - 2 * CellPaddingX));
        most = std::max(most, lines.back().size());
    }
    const double height = static_cast<double>(most) * LineHeight() + 2 * CellPaddingY;
    // The page breaks only when the row would pass the bottom margin, a segment is open and Y is
    // below the top. The first row on a page is therefore placed even if it is too tall.
    if (y_ + height > BottomLimit() && segment.open && y_ > marginTop_) {
        CloseSegment(widths, segment);
        NewPage();
        segment.open = false;
    }
    const double right = marginLeft_ + std::accumulate(widths.begin(), widths.end(), 0.0);
    if (!segment.open) {
        // A new segment records its top and draws the rule above its first row.
        segment = {y_, true};
        TableLine(marginLeft_, y_, right, y_);
    }
    const std::uint16_t font = FontIndex();
    double left = marginLeft_;
    for (std::size_t c = 0; c < cells.size(); ++c) {
        double y = y_ + CellPaddingY;
        for (const std::string& line : lines[c]) {
            const double width = TextWidthIn(Metrics(), line);
            const double room = widths[c] - 2 * CellPaddingX;
            const CellAlignment alignment = table.columns[c].alignment;
            // A right-aligned line starts at room − width past the padding, and a centred line at
            // half of that.
            const double x = left + CellPaddingX +
                             (alignment == CellAlignment::Centre  ? (room - width) / 2
                              : alignment == CellAlignment::Right ? room - width
                                                                  : 0);
            // An empty line draws nothing but still takes its line height.
            if (!line.empty())
                Page().items.push_back(PageText{x, y, font, textColor_, line});
            y += LineHeight();
        }
        left += widths[c];
    }
    // The rule under each row is also the top edge of the next row.
    y_ += height;
    TableLine(marginLeft_, y_, right, y_);
}

void PrintEngine::Table(std::string_view text) {
    const TableText table = ParseTableText(text);
    // A table with no rows leaves the position untouched.
    if (table.rows.empty())
        return;
    if (lineHeight_ > 0)
        NewLine();
    x_ = marginLeft_;
    const std::vector<double> widths = ColumnWidths(table);
    TableSegment segment;
    for (const std::vector<std::string>& row : table.rows)
        TableRow(row, table, widths, segment);
    // Draws the vertical rules of the rows on the last page.
    CloseSegment(widths, segment);
    // lineHeight_ is still 0 here, so the next Write starts on an empty line below the table.
    x_ = marginLeft_;
}

} // namespace tv
