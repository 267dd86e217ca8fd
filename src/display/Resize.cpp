/*
 * Keeps widgets' design rectangles in twips, together with their font sizes, and turns them into
 * pixels whenever a control is applied. ScaleControlsToScreen rescales every control from the
 * design screen to the actual screen size. ScaleFontsToWindow rescales the fonts and horizontal
 * extents of text-like controls as a window's width changes. Both store the new twips, so ApplyAll
 * later repeats the current layout.
 */
#include "display/Resize.h"

#include "shell/MsgBox.h"
#include "shell/Translate.h"

#include <QFont>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <climits>
#include <cmath>
#include <stdexcept>

namespace tv {

namespace {

constexpr int OverflowError = 6;

class ScaleError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A scaled value must still be a place on a screen.
double Checked(double value) {
    // NaN, infinities and magnitudes above INT_MAX throw ScaleError, which the caller catches for
    // each control.
    if (!std::isfinite(value) || std::fabs(value) > INT_MAX)
        throw ScaleError("Overflow");
    return value;
}

bool HasScaledFont(ControlKind kind) {
    return kind != ControlKind::Other;
}

bool FollowsWindowWidth(ControlKind kind) {
    return kind == ControlKind::Label || kind == ControlKind::TextBox ||
           kind == ControlKind::CommandButton || kind == ControlKind::CheckBox;
}

void ScaleFont(ScaledControl& control, double factor) {
    control.fontPoints = Checked(control.fontPoints * factor);
    // Below SmallFontsLimit the family becomes "Small Fonts"; a later larger size does not switch
    // it back.
    if (control.fontPoints < SmallFontsLimit)
        control.fontFamily = "Small Fonts";
}

// The rules of one control; a combo box keeps its height because its list
// decides it.
void ScaleToScreen(ScaledControl& control, double rx, double ry) {
    const QRectF& place = control.twips;
    const double left = Checked(place.left() * rx);
    const double top = Checked(place.top() * ry);
    const double width = Checked(place.width() * rx);
    const double height =
        control.kind == ControlKind::ComboBox ? place.height() : Checked(place.height() * ry);
    if (HasScaledFont(control.kind))
        ScaleFont(control, rx);
    control.twips = QRectF(left, top, width, height);
}

void ReportScaleFailure(const ScaledControl& control, const std::string& description) {
    VL_FMsgBox(Translate("errore") + " " + description + " in " +
                   control.widget->objectName().toStdString(),
               48);
}

} // namespace

ControlLayout::ControlLayout(double twipsPerPixel) : twipsPerPixel_(twipsPerPixel) {}

ScaledControl& ControlLayout::Add(QWidget* widget, ControlKind kind, const QRectF& twips) {
    const QFont font = widget->font();
    controls_.push_back({widget, kind, twips, font.pointSizeF(), font.family()});
    Apply(controls_.back());
    return controls_.back();
}

ScaledControl& ControlLayout::Control(const QWidget* widget) {
    const auto found =
        std::find_if(controls_.begin(), controls_.end(),
                     [widget](const ScaledControl& c) { return c.widget == widget; });
    if (found == controls_.end())
        throw std::out_of_range("control not registered: " + widget->objectName().toStdString());
    return *found;
}

int ControlLayout::ToPixels(double twips) const {
    // Rounds to nearest: at 15 twips per pixel, 1000 twips is 66.67, so 67 pixels.
    return static_cast<int>(std::lround(twips / twipsPerPixel_));
}

void ControlLayout::Apply(const ScaledControl& control) const {
    const QRectF& place = control.twips;
    control.widget->setGeometry(ToPixels(place.left()), ToPixels(place.top()),
                                ToPixels(place.width()), ToPixels(place.height()));
    // A font size of zero or below leaves the widget's font untouched; only its geometry is set.
    if (control.fontPoints <= 0)
        return;
    QFont font = control.widget->font();
    font.setFamily(control.fontFamily);
    font.setPointSizeF(control.fontPoints);
    control.widget->setFont(font);
}

void ControlLayout::ApplyAll() const {
    for (const ScaledControl& control : controls_)
        Apply(control);
}

double ScreenTwipsPerPixel() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Without a primary screen or a usable DPI, 15 twips per pixel is used, which is 1440 twips
    // per inch at 96 dots per inch.
    if (screen == nullptr || screen->logicalDotsPerInchX() <= 0)
        return 15;
    return 1440.0 / screen->logicalDotsPerInchX();
}

QSizeF ScreenSizeTwips() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QSize pixels = screen ? screen->geometry().size() : QSize(1024, 768);
    const double twipsPerPixel = ScreenTwipsPerPixel();
    return {pixels.width() * twipsPerPixel, pixels.height() * twipsPerPixel};
}

void ScaleControlsToScreen(ControlLayout& window, double designWidth, double designHeight,
                           QSizeF screenTwips) {
    // Nothing is scaled when the screen is as wide as the design or the design size is not
    // positive, so the ratios stay finite.
    if (screenTwips.width() == designWidth || designWidth <= 0 || designHeight <= 0)
        return;
    const double rx = screenTwips.width() / designWidth;
    const double ry = screenTwips.height() / designHeight;
    for (ScaledControl& control : window.Controls()) {
        // Scaling works on a copy, so an overflowing control keeps its old rectangle and font, is
        // reported, and the loop goes on.
        ScaledControl scaled = control;
        try {
            ScaleToScreen(scaled, rx, ry);
        } catch (const ScaleError& error) {
            ReportScaleFailure(control, error.what());
            continue;
        }
        control = scaled;
        window.Apply(control);
    }
}

void ScaleFontsToWindow(ControlLayout& window, double oldWidth, double newWidth,
                        bool frameNotMinimized) {
    // A minimized frame or a non-positive width leaves the layout unchanged.
    if (!frameNotMinimized || oldWidth <= 0 || newWidth <= 0)
        return;
    const double ratio = newWidth / oldWidth;
    for (ScaledControl& control : window.Controls()) {
        if (!FollowsWindowWidth(control.kind))
            continue;
        // For example, 10 points with the width going from 8000 to 12000 twips gives 15 before
        // clamping; only left and width follow the ratio.
        const double points = std::round(control.fontPoints * ratio);
        control.fontPoints = std::clamp(points, SmallestWindowFont, LargestWindowFont);
        const QRectF& place = control.twips;
        control.twips =
            QRectF(place.left() * ratio, place.top(), place.width() * ratio, place.height());
        window.Apply(control);
    }
}

} // namespace tv
