/*
 * Draws the demo's logos, program image and message-box icons with Qt and saves them as picture
 * files. Picture makes a white RGB32 canvas, hands a painter to a drawing function, and ends the
 * painter before returning the image. WriteDemoImages pairs each file with its folder, size and
 * drawing function, saves it, and lists the written files relative to the installation folder.
 * QImage picks the file format from the file name's extension.
 */
#include "DemoImages.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QString>

#include <cmath>
#include <functional>
#include <stdexcept>

namespace tv {

namespace fs = std::filesystem;

namespace {

void Save(const QImage& image, const fs::path& file) {
    // A failed save throws at once, so the earlier files stay written and the later ones are not
    // attempted.
    if (!image.save(QString::fromStdString(file.string())))
        throw std::runtime_error("cannot write the picture " + file.string());
}

QImage Picture(int width, int height, const std::function<void(QPainter&)>& draw) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    draw(painter);
    // Ending the painter before the image is returned completes the drawing on it.
    painter.end();
    return image;
}

// Two reactors and a tank against the sky, with the plant's name.
void DrawPlantLogo(QPainter& p) {
    QLinearGradient sky(0, 0, 0, 120);
    sky.setColorAt(0, QColor(40, 90, 160));
    sky.setColorAt(1, QColor(170, 205, 235));
    p.fillRect(0, 0, 240, 120, sky);
    // A grey ground strip along the bottom, drawn over the sky.
    p.fillRect(0, 96, 240, 24, QColor(90, 90, 90));
    p.setPen(QPen(QColor(30, 30, 30), 2));
    p.setBrush(QColor(200, 200, 210));
    // Two reactors, at x 30 and x 80, each with a pipe rising from its top and turning right.
    for (int x : {30, 80}) {
        p.drawRoundedRect(x, 40, 36, 56, 14, 14);
        p.drawLine(x + 18, 40, x + 18, 22);
        p.drawLine(x + 18, 22, x + 60, 22);
    }
    p.setBrush(QColor(160, 160, 170));
    p.drawRect(140, 56, 70, 40);
    p.drawLine(66, 80, 140, 80);
    p.setPen(Qt::white);
    p.setFont(QFont("Liberation Sans", 15, QFont::Bold));
    p.drawText(QRect(0, 0, 240, 20), Qt::AlignCenter, "Impianto Demo");
}

// A trend: grid, a curve that crosses its warning limit, a phase band.
void DrawTrendLogo(QPainter& p) {
    p.fillRect(0, 0, 240, 120, Qt::black);
    p.setPen(QPen(QColor(64, 64, 64), 1, Qt::DotLine));
    for (int x = 20; x < 240; x += 20)
        p.drawLine(x, 20, x, 110);
    for (int y = 20; y <= 110; y += 15)
        p.drawLine(0, y, 240, y);
    const QColor bands[] = {QColor(0, 120, 255), QColor(255, 140, 0), QColor(220, 0, 0),
                            QColor(0, 200, 255)};
    for (int k = 0; k < 4; ++k)
        p.fillRect(k * 60, 4, 60, 10, bands[k]);
    p.setPen(QPen(QColor(0, 128, 255), 1, Qt::DashDotDotLine));
    p.drawLine(0, 45, 240, 45);
    QPainterPath curve;
    for (int x = 0; x <= 240; x += 4) {
        // A logistic rise from about y 100 to y 30, centred at x 90, minus a bump of 12 around x
        // 150. The curve crosses the dashed limit at y 45 near x 113.
        const double y = 100 - 70 / (1 + std::exp(-(x - 90) / 18.0)) -
                         12 * std::exp(-std::pow((x - 150) / 20.0, 2));
        // The first point starts the path and every later point extends it.
        x == 0 ? curve.moveTo(x, y) : curve.lineTo(x, y);
    }
    p.setPen(QPen(QColor(255, 255, 0), 2));
    p.setBrush(Qt::NoBrush);
    p.drawPath(curve);
    p.setPen(Qt::white);
    p.setFont(QFont("Liberation Sans", 13, QFont::Bold));
    p.drawText(QRect(0, 90, 232, 28), Qt::AlignRight | Qt::AlignVCenter, "trendview");
}

void DrawProgramImage(QPainter& p) {
    p.fillRect(0, 0, 64, 64, QColor(20, 40, 80));
    p.setPen(QPen(QColor(120, 120, 120), 1));
    p.drawRect(6, 6, 52, 52);
    p.setPen(QPen(QColor(255, 255, 0), 3));
    p.drawPolyline(
        QPolygon({QPoint(8, 50), QPoint(20, 40), QPoint(30, 44), QPoint(42, 20), QPoint(56, 26)}));
    p.setPen(QPen(QColor(0, 255, 255), 2));
    p.drawPolyline(QPolygon({QPoint(8, 30), QPoint(22, 32), QPoint(36, 52), QPoint(56, 48)}));
}

// A message-box icon: a sign with one character on it.
std::function<void(QPainter&)> Icon(QColor colour, const char* mark, bool triangle) {
    // Captures colour, mark and triangle by value, so the drawing function stays valid after Icon
    // returns.
    return [=](QPainter& p) {
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(colour);
        if (triangle)
            p.drawPolygon(QPolygon({QPoint(16, 2), QPoint(30, 29), QPoint(2, 29)}));
        else
            p.drawEllipse(2, 2, 28, 28);
        p.setPen(triangle ? Qt::black : Qt::white);
        p.setFont(QFont("Liberation Sans", 14, QFont::Bold));
        // In the triangle, the text box is moved down to sit in the wider lower part.
        p.drawText(QRect(0, triangle ? 6 : 1, 32, 28), Qt::AlignCenter, mark);
    };
}

} // namespace

std::vector<std::string> WriteDemoImages(const DemoLayout& layout) {
    struct Item {
        fs::path folder;
        const char* name;
        int width;
        int height;
        std::function<void(QPainter&)> draw;
    };
    const Item items[] = {
        {layout.images, "logo_impianto.bmp", 240, 120, DrawPlantLogo},
        {layout.images, "logo_trend.png", 240, 120, DrawTrendLogo},
        {layout.images, "trendview.png", 64, 64, DrawProgramImage},
        {layout.project, "CRITICAL.BMP", 32, 32, Icon(QColor(200, 0, 0), "X", false)},
        {layout.project, "QUEST.BMP", 32, 32, Icon(QColor(0, 90, 200), "?", false)},
        {layout.project, "EXCLAM.BMP", 32, 32, Icon(QColor(255, 210, 0), "!", true)},
        {layout.project, "INFORM.BMP", 32, 32, Icon(QColor(0, 90, 200), "i", false)},
    };
    std::vector<std::string> written;
    for (const Item& item : items) {
        // folder / name is the path that is saved; made relative to layout.home, the same path
        // goes into the returned list.
        Save(Picture(item.width, item.height, item.draw), item.folder / item.name);
        written.push_back(
            (item.folder / item.name).lexically_relative(layout.home).generic_string());
    }
    return written;
}

} // namespace tv
