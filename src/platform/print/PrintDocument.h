#pragma once

#include "platform/Surface.h"

#include <QImage>

#include <cstdint>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace tv {

// Page orientation as the print engine numbers it.
enum class PageOrientation : std::int16_t { Portrait = 0, Landscape = 1 };

// A font of the page: its size in points.
struct PrintFont {
    std::string name = "Arial";
    double points = 10;
    bool bold = false;
    bool italic = false;
    bool operator==(const PrintFont&) const = default;
};

// What a composed page holds, in twips from the top left corner of the
// sheet. A text run's (x, y) is the top left corner of its line.
struct PageText {
    double x = 0;
    double y = 0;
    std::uint16_t font = 0; // index into PrintDocument::fonts
    RgbColor color = ColorBlack;
    std::string text;
};

struct PageLine {
    double x1 = 0;
    double y1 = 0;
    double x2 = 0;
    double y2 = 0;
    DrawStyle style = DrawStyle::Solid;
    double widthTwips = 15;
    RgbColor color = ColorBlack;
};

struct PagePicture {
    double x1 = 0;
    double y1 = 0;
    double x2 = 0;
    double y2 = 0;
    std::shared_ptr<const QImage> image;
};

using PageItem = std::variant<PageText, PageLine, PagePicture>;

struct PrintPage {
    std::vector<PageItem> items;
};

// A composed document: every page has the same size and orientation. The
// fonts are kept once and referred to by the texts.
struct PrintDocument {
    PageOrientation orientation = PageOrientation::Landscape;
    double widthTwips = 0;
    double heightTwips = 0;
    std::vector<PrintFont> fonts;
    std::vector<PrintPage> pages;
};

} // namespace tv
