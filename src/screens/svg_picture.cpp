#include "screens/svg_picture.h"

#include <QPainter>

SvgPicture::SvgPicture(const QString& resource, QWidget* parent)
    : QWidget(parent), m_renderer(resource)
{
}

void SvgPicture::paintEvent(QPaintEvent* /*event*/)
{
    if (!m_renderer.isValid()) {
        return;
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    m_renderer.render(&painter, QRectF(rect()));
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
