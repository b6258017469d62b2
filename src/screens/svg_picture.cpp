#include "screens/svg_picture.h"

#include <QPainter>
#include <QPixmapCache>
#include <QSvgRenderer>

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
    QSvgRenderer renderer(resource);
    if (!renderer.isValid()) {
        return {};
    }
    picture = QPixmap(pixels);
    picture.setDevicePixelRatio(devicePixelRatio);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
    painter.end();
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
