/*
 * Supplies SVG resources as pixmaps and a widget that paints them. renderedSvg() looks in the
 * pixmap cache first, then for a picture stored ahead at exactly these pixels, and parses and
 * renders the SVG only when both fail. SvgPicture asks it again at each paint, so a resized
 * control gets a picture of its new size without keeping one itself.
 */
#include "screens/svg_picture.h"

#include <QFileInfo>
#include <QPainter>
#include <QPixmapCache>
#include <QResource>
#include <QSvgRenderer>

QImage renderSvg(QSvgRenderer& renderer, QSize pixels)
{
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised pixels, which would show through wherever the SVG draws
    // nothing.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(pixels)));
    painter.end();
    return image;
}

QString bakedPictureFile(const QString& resource, QSize pixels)
{
    return QStringLiteral(":/baked/%1-%2x%3.argb")
        .arg(QFileInfo(resource).completeBaseName())
        .arg(pixels.width())
        .arg(pixels.height());
}

QImage bakedPicture(const QString& resource, QSize pixels)
{
    const QResource baked(bakedPictureFile(resource, pixels));
    const qint64 bytes = qint64(pixels.width()) * pixels.height() * 4;
    // The size check matters because QImage takes the raw pointer on trust: 630 by 53 must be
    // exactly 133560 bytes, or painting could read past the data. Compressed data would not be
    // pixels at all.
    if (!baked.isValid() || baked.compressionAlgorithm() != QResource::NoCompression ||
        baked.size() != bytes) {
        return {};
    }
    // Wraps the program's own read-only data; the pixmap made from it copies the pixels.
    return QImage(baked.data(), pixels.width(), pixels.height(), qsizetype(pixels.width()) * 4,
                  QImage::Format_ARGB32_Premultiplied);
}

QPixmap renderedSvg(const QString& resource, QSize size, qreal devicePixelRatio)
{
    // Device pixels, not logical ones: 100 by 50 at a ratio of 1.5 is rendered as 150 by 75 and
    // stays sharp.
    const QSize pixels = (QSizeF(size) * devicePixelRatio).toSize();
    if (pixels.isEmpty()) {
        return {};
    }
    const QString key =
        QStringLiteral("svg:%1:%2x%3").arg(resource).arg(pixels.width()).arg(pixels.height());
    QPixmap picture;
    if (QPixmapCache::find(key, &picture)) {
        return picture;
    }
    if (const QImage baked = bakedPicture(resource, pixels); !baked.isNull()) {
        picture = QPixmap::fromImage(baked);
    } else {
        QSvgRenderer renderer(resource);
        if (!renderer.isValid()) {
            // A failure is not cached, so the next call tries again.
            return {};
        }
        picture = QPixmap::fromImage(renderSvg(renderer, pixels));
    }
    picture.setDevicePixelRatio(devicePixelRatio);
    QPixmapCache::insert(key, picture);
    return picture;
}

SvgPicture::SvgPicture(const QString& resource, QWidget* parent)
    : QWidget(parent), m_resource(resource)
{
}

bool SvgPicture::isLoaded() const
{
    // Parses the resource anew on each call, as naturalSize() does; neither belongs in a paint
    // path.
    return QSvgRenderer(m_resource).isValid();
}

QSize SvgPicture::naturalSize() const
{
    return QSvgRenderer(m_resource).defaultSize();
}

void SvgPicture::paintEvent(QPaintEvent* /*event*/)
{
    const QPixmap picture = renderedSvg(m_resource, size(), devicePixelRatioF());
    if (!picture.isNull()) {
        QPainter(this).drawPixmap(0, 0, picture);
    }
}

SvgPicture* addDecorativeFrame(QWidget* screen)
{
    auto* frame = new SvgPicture(QStringLiteral(":/pictures/frame.svg"), screen);
    frame->setObjectName(QStringLiteral("frame"));
    frame->setAttribute(Qt::WA_TransparentForMouseEvents);
    frame->resize(frame->naturalSize());
    frame->move(0, 0);
    // Puts the frame beneath its siblings, so it cannot cover the screen's controls.
    frame->lower();
    return frame;
}
