#include "display/ImageList.h"

#include <QFile>
#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

// The pictures live in the core library's resources; a static library needs
// them registered by hand before the first look-up.
static void RegisterDisplayImages() {
    Q_INIT_RESOURCE(images);
}

namespace tv {

namespace {

QString ResourcePath(const std::string& name) {
    static const bool registered = (RegisterDisplayImages(), true);
    (void)registered;
    return QString(":/display/images/%1.svg").arg(QString::fromStdString(name));
}

// Pictures are rendered at the sizes a toolbar and a button ask for, so the
// icon stays sharp on any screen.
QIcon RenderedIcon(const QString& path, bool mirrored) {
    QSvgRenderer renderer(path);
    QIcon icon;
    for (int scale : {1, 2}) {
        const QSize size = renderer.defaultSize() * scale;
        QImage image(size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        renderer.render(&painter);
        painter.end();
        icon.addPixmap(QPixmap::fromImage(mirrored ? image.mirrored(true, false) : image));
    }
    return icon;
}

} // namespace

QIcon ImageListPicture(const std::string& key) {
    const QString path = ResourcePath(key);
    if (key.empty() || !QFile::exists(path))
        return {};
    return QIcon(path);
}

QIcon PanPicture(int index) {
    if (index < 0 || index > 5)
        return {};
    // The forward arrows are the backward ones turned round: 3 mirrors 2,
    // 4 mirrors 1, 5 mirrors 0.
    const bool forward = index >= 3;
    const int shape = forward ? 5 - index : index;
    return RenderedIcon(ResourcePath("pan" + std::to_string(shape)), forward);
}

} // namespace tv
