/*
 * Implements the render verb, which draws a trend into a PNG, PDF or SVG picture of the requested
 * size and colour mode. On request it also places the ruler at a time and prints the readout, or
 * prints the plot rectangle. The steps run in this order: parse, check the extension, open the
 * session and the archives, create the offscreen forms, open the trend, place the ruler, write the
 * picture, print messages, and print the layout.
 */
#include "app/ArchiveSession.h"
#include "app/CommandLine.h"
#include "app/VerbOptions.h"
#include "app/Verbs.h"
#include "platform/Text.h"
#include "shell/Environment.h"
#include "sidewindows/ClipboardCopy.h"
#include "trenddata/ItemValues.h"
#include "trenddata/SlotRuler.h"

#include <QFile>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>
#include <filesystem>

namespace tv {

namespace {

std::string ColorModeTag(const std::string& mode) {
    // "color" maps to the empty tag, the forms' default; only mono and nobg have tags of their
    // own.
    if (mode == "mono")
        return "MONO";
    if (mode == "nobg")
        return "ColorNoBgd";
    return "";
}

// The picture in a page of its own size, one pixel a point.
bool WritePdf(const QImage& picture, const QString& file) {
    QPdfWriter writer(file);
    // At 72 dots per inch one pixel is one point, so a 1024x768 picture fills a 1024x768-point
    // page exactly.
    writer.setResolution(72);
    writer.setPageSize(QPageSize(QSizeF(picture.width(), picture.height()), QPageSize::Point));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter painter;
    if (!painter.begin(&writer))
        return false;
    painter.drawImage(QPoint(0, 0), picture);
    // end() reports whether painting finished; a page that fails to paint returns false.
    return painter.end();
}

// Lighter compression than zlib's default: the picture is written in half the
// time, which is most of a short render, for a file that is still small.
constexpr int PngQuality = 80;

// The same SVG document as the clipboard's copy of the plot.
bool WriteSvg(const QImage& picture, const QString& file) {
    QFile out(file);
    const QByteArray svg = SvgOf(picture);
    // Short-circuit order: a failed open, a short write, or a failed flush each give false.
    return out.open(QIODevice::WriteOnly | QIODevice::Truncate) && out.write(svg) == svg.size() &&
           out.flush();
}

void WritePicture(const QImage& picture, const std::string& output) {
    const std::string extension = UpperCase(std::filesystem::path(output).extension().string());
    const QString file = QString::fromStdString(output);
    bool written = false;
    // CheckExtension has already limited the extension to these three, so written stays false only
    // when a write fails.
    if (extension == ".PNG")
        written = picture.save(file, "PNG", PngQuality);
    else if (extension == ".PDF")
        written = WritePdf(picture, file);
    else if (extension == ".SVG")
        written = WriteSvg(picture, file);
    if (!written)
        throw VerbFailure(ExitFailure, "cannot write " + output);
}

// The ruler at a time of the window, put there as a click would: its time
// text and the readout of every pen go to `out`.
void PlaceRulerAt(std::int16_t slot, double time, OffscreenTrendForm& form, std::ostream& out) {
    const TrendWindowState& state = Env().Trends.TrendWindows[static_cast<std::size_t>(slot)];
    const TrendLayout& layout = state.Layout;
    // Time maps linearly onto the plot. For example, with PlotLeft 50 and PlotWidth 800, a time
    // halfway through the span gives x = 50 + 800/2 = 450.
    const double x = layout.PlotLeft + (time - layout.StartTime) * layout.PlotWidth / layout.Span;
    const std::optional<PlacedRuler> ruler = DrawSlotRuler(slot, form.picTrend(), x);
    // No ruler comes back when x falls outside the plot, so the time lies outside the window.
    if (!ruler)
        throw VerbFailure(ExitBadArguments, "--ruler lies outside the time window");
    RefreshItemValues(slot, ruler->time);
    out << "ruler;" << ruler->mark.text << '\n';
    // PenCount is clamped to 0 through MaxCurvePens, so a count that is out of range never reads
    // past the labels. Pen p reads item label p + 7, so pen 1 reads item 8.
    for (int pen = 1; pen <= std::clamp<int>(layout.PenCount, 0, MaxCurvePens); ++pen)
        out << "pen;" << form.ItemLabel(pen + 7) << '\n';
}

void CheckExtension(const std::string& output) {
    const std::string extension = UpperCase(std::filesystem::path(output).extension().string());
    if (extension != ".PNG" && extension != ".PDF" && extension != ".SVG")
        throw VerbFailure(ExitBadArguments,
                          "the picture is written as .png, .pdf or .svg, not '" + output + "'");
}

} // namespace

int RunRenderVerb(const std::string& programPath, const std::string& home,
                  const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    return RunVerb("render", err, [&] {
        const VerbOptions options =
            ParseVerbOptions(args, {.picture = true, .format = false, .archives = true});
        CheckExtension(options.output);
        VerbSession session(programPath, home);
        VerbSession::CheckOutputFile(options.output);
        const ArchiveSession archives(options.archives, options.output);
        OffscreenTrendForms forms(options.width, options.height, ColorModeTag(options.mode));
        const std::int16_t slot = OpenTrend(options.trend, forms);
        // The ruler is placed before the picture is written, so the saved picture shows it.
        if (options.ruler)
            PlaceRulerAt(slot, *options.ruler, *forms.Form(slot), out);
        WritePicture(forms.Form(slot)->Picture(), options.output);
        session.PrintMessages(err);
        // The layout line is printed last, after the picture has been written and the messages
        // printed.
        if (!options.layout)
            return;
        const TrendLayout& layout =
            Env().Trends.TrendWindows[static_cast<std::size_t>(slot)].Layout;
        out << "PlotLeft=" << layout.PlotLeft << " PlotTop=" << layout.PlotTop
            << " PlotWidth=" << layout.PlotWidth << " PlotHeight=" << layout.PlotHeight
            << " XDivisions=" << layout.XDivisions << '\n';
    });
}

} // namespace tv
