#include "screens/svg_picture.h"

#include <QPainter>
#include <QPixmapCache>
#include <QSvgRenderer>

namespace {

QSize devicePixels(QSize size, qreal devicePixelRatio)
{
    return (QSizeF(size) * devicePixelRatio).toSize();
}

QString cacheKey(const QString& resource, QSize pixels)
{
    return QStringLiteral("svg:%1:%2x%3").arg(resource).arg(pixels.width()).arg(pixels.height());
}

// Safe on any thread: an image, unlike a pixmap, may be painted outside the GUI thread.
QImage renderSvg(const QString& resource, QSize size, qreal devicePixelRatio)
{
    QSvgRenderer renderer(resource);
    const QSize pixels = devicePixels(size, devicePixelRatio);
    if (!renderer.isValid() || pixels.isEmpty()) {
        return {};
    }
    QImage picture(pixels, QImage::Format_ARGB32_Premultiplied);
    picture.setDevicePixelRatio(devicePixelRatio);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
    return picture;
}

QPixmap cached(const QString& key, const QImage& picture)
{
    if (picture.isNull()) {
        return {};
    }
    const QPixmap pixmap = QPixmap::fromImage(picture);
    QPixmapCache::insert(key, pixmap);
    return pixmap;
}

}  // namespace

QPixmap renderedSvg(const QString& resource, QSize size, qreal devicePixelRatio)
{
    const QString key = cacheKey(resource, devicePixels(size, devicePixelRatio));
    QPixmap picture;
    if (QPixmapCache::find(key, &picture)) {
        return picture;
    }
    return cached(key, renderSvg(resource, size, devicePixelRatio));
}

SvgPicture::SvgPicture(const QString& resource, QWidget* parent)
    : QWidget(parent), m_resource(resource)
{
}

SvgPicture::~SvgPicture()
{
    if (m_ahead.valid()) {
        m_ahead.wait();
    }
}

bool SvgPicture::isLoaded() const
{
    return QSvgRenderer(m_resource).isValid();
}

QSize SvgPicture::naturalSize() const
{
    return QSvgRenderer(m_resource).defaultSize();
}

void SvgPicture::renderAhead()
{
    const qreal ratio = devicePixelRatioF();
    const QSize pixels = devicePixels(size(), ratio);
    QPixmap ready;
    if (pixels.isEmpty() || pixels == m_aheadSize ||
        QPixmapCache::find(cacheKey(m_resource, pixels), &ready)) {
        return;
    }
    if (m_ahead.valid()) {
        m_ahead.wait();
    }
    m_aheadSize = pixels;
    m_ahead = std::async(std::launch::async, renderSvg, m_resource, size(), ratio);
}

void SvgPicture::paintEvent(QPaintEvent* /*event*/)
{
    const qreal ratio = devicePixelRatioF();
    QPixmap picture;
    if (m_ahead.valid() && m_aheadSize == devicePixels(size(), ratio)) {
        picture = cached(cacheKey(m_resource, m_aheadSize), m_ahead.get());
    } else {
        picture = renderedSvg(m_resource, size(), ratio);
    }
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
    frame->renderAhead();
    return frame;
}
