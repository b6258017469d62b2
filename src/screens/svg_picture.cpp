#include "screens/svg_picture.h"

#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QPixmapCache>
#include <QSvgRenderer>

QImage renderSvg(QSvgRenderer& renderer, QSize pixels)
{
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(pixels)));
    painter.end();
    return image;
}

QString bakedPictureFile(const QString& resource, QSize pixels)
{
    return QStringLiteral(":/baked/%1-%2x%3.png")
        .arg(QFileInfo(resource).completeBaseName())
        .arg(pixels.width())
        .arg(pixels.height());
}

QPixmap renderedSvg(const QString& resource, QSize size, qreal devicePixelRatio)
{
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
    const QString baked = bakedPictureFile(resource, pixels);
    if (!QFile::exists(baked) || !picture.load(baked)) {
        QSvgRenderer renderer(resource);
        if (!renderer.isValid()) {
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
    frame->lower();
    return frame;
}
