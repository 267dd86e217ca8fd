#pragma once

#include "platform/print/PrintDocument.h"
#include "platform/print/TableText.h"

#include <QFontMetricsF>
#include <QPageSize>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tv {

// Composes a document page by page, in twips, the way a program writes on
// paper: a current position that text runs advance, a carriage return that
// ends the line, fonts and colours that hold until changed, lines, pictures
// and tables. A run that does not fit on the rest of the page starts a new
// page; so does a table row. The composed document is then shown, printed
// or written by the painting functions.
class PrintEngine {
public:
    PrintEngine();

    // Starts a new, empty document of one page with the default font (Arial
    // 10 points, black, left aligned) and pen (solid, width 1, black), the
    // position at the top left margin. The orientation and page size stay.
    void StartDoc();
    // Ends the document: its page size is the one in force now.
    void EndDoc();
    const PrintDocument& Document() const { return document_; }
    int PageCount() const { return static_cast<int>(document_.pages.size()); }

    PageOrientation Orientation() const { return document_.orientation; }
    void SetOrientation(PageOrientation orientation);
    void SetPageSize(const QPageSize& size);
    // The sheet in the current orientation, whole twips.
    int PageWidth() const;
    int PageHeight() const;
    double MarginLeft() const { return marginLeft_; }
    double MarginTop() const { return marginTop_; }
    double MarginRight() const { return marginRight_; }
    double MarginBottom() const { return marginBottom_; }

    double CurrentX() const { return x_; }
    double CurrentY() const { return y_; }
    void SetCurrentX(double x) { x_ = x; }
    void SetCurrentY(double y) { y_ = y; }

    void SetFontName(const std::string& name);
    void SetFontSize(double points);
    void SetFontBold(bool bold);
    void SetFontItalic(bool italic);
    const PrintFont& Font() const { return font_; }
    void SetTextColor(RgbColor color) { textColor_ = color; }
    // 0 left (at the current position), 1 right and 2 centred between the
    // margins; any other code aligns left. A right or centred run that would
    // cover what is already written on the line goes on the next one.
    void SetTextAlign(int code) { textAlign_ = code; }

    void SetPenStyle(DrawStyle style) { penStyle_ = style; }
    // In pixels of a 96-dpi screen, the unit the trends' line widths are
    // given in, so that a sample line is as thick as its curve.
    void SetPenWidth(int width) { penWidth_ = width; }
    void SetPenColor(RgbColor color) { penColor_ = color; }
    void DrawLine(double x1, double y1, double x2, double y2);
    // The picture stretched over the rectangle; the position stays.
    void DrawPicture(std::shared_ptr<const QImage> picture, double x1, double y1, double x2,
                     double y2);

    // The height of a text in the current font: one line per line of text.
    double TextHeight(std::string_view text) const;
    // Writes text runs at the current position in the current font, colour
    // and alignment, advancing the position. A carriage return (or a line
    // feed, or both together) ends the line and returns X to the left
    // margin. A run that reaches beyond the right margin is wrapped at its
    // blanks.
    void Write(std::string_view text);
    // Ends the line when something is written on it, then leaves one empty
    // line.
    void Paragraph();
    // A table in the table syntax (see TableText.h), from the left margin on
    // a line of its own. Columns that together are wider than the space
    // between the margins are narrowed in proportion; a cell's text is
    // wrapped at its blanks within its column. Pages are broken between
    // rows.
    void Table(std::string_view text);

private:
    struct TableSegment;

    PrintPage& Page();
    void NewPage();
    void NewLine();
    double LineHeight() const;
    double BottomLimit() const;
    double RightLimit() const { return PageWidth() - marginRight_; }
    std::uint16_t FontIndex();
    const QFontMetricsF& Metrics() const;
    void SetFont(const PrintFont& font);
    void ChangeFont(const std::function<void(PrintFont&)>& change);
    void PlaceRun(std::string_view run);
    void PlaceFittingRun(std::string_view run);
    void AddText(double x, std::string_view text);
    std::vector<double> ColumnWidths(const TableText& table) const;
    void TableRow(const std::vector<std::string>& cells, const TableText& table,
                  const std::vector<double>& widths, TableSegment& segment);
    void CloseSegment(const std::vector<double>& widths, const TableSegment& segment);
    void TableLine(double x1, double y1, double x2, double y2);

    PrintDocument document_;
    QPageSize pageSize_{QPageSize::A4};
    double marginLeft_ = 1000;
    double marginTop_ = 1000;
    double marginRight_ = 1000;
    double marginBottom_ = 1000;
    double x_ = 0;
    double y_ = 0;
    // The tallest run on the current line; 0 while it is empty.
    double lineHeight_ = 0;
    PrintFont font_;
    std::optional<QFontMetricsF> metrics_;
    RgbColor textColor_ = ColorBlack;
    int textAlign_ = 0;
    DrawStyle penStyle_ = DrawStyle::Solid;
    int penWidth_ = 1;
    RgbColor penColor_ = ColorBlack;
};

} // namespace tv
