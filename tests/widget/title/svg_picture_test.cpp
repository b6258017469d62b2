// A picture control shows its SVG rendered at the control's own size, the same pixels as the
// SVG drawn straight onto the screen, also after it was resized; it renders once per size.
#include "screens/svg_picture.h"

#include <QImage>
#include <QPainter>
#include <QPixmapCache>
#include <QSvgRenderer>

#include <gtest/gtest.h>

namespace {

// The picture as painting the SVG itself onto a background would show it.
QImage drawnStraight(const QString& resource, QSize size, const QColor& background)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(background);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QSvgRenderer(resource).render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
    return image;
}

QImage shown(QWidget& control, const QColor& background)
{
    QImage image(control.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(background);
    control.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

// The largest difference of one colour channel between two pictures of the same size.
int largestDifference(const QImage& a, const QImage& b)
{
    int largest = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            largest = std::max({largest, std::abs(qRed(p) - qRed(q)),
                                std::abs(qGreen(p) - qGreen(q)), std::abs(qBlue(p) - qBlue(q))});
        }
    }
    return largest;
}

}  // namespace

TEST(SvgPictureTest, ShowsItsPictureAtItsOwnSizeAlsoAfterAResize)
{
    const QString tree = QStringLiteral(":/pictures/tree.svg");
    const QColor green(0, 192, 0);
    SvgPicture picture(tree, nullptr);
    for (const QSize size : {QSize(169, 177), QSize(120, 60)}) {
        picture.resize(size);
        const QImage expected = drawnStraight(tree, size, green);
        // Blending a rendered picture onto the background may round a channel by one.
        EXPECT_LE(largestDifference(shown(picture, green), expected), 1)
            << size.width() << "x" << size.height();
    }
}

TEST(SvgPictureTest, IsRenderedOncePerSizeAndSharedByEveryControlShowingIt)
{
    QPixmapCache::clear();
    const QString typist = QStringLiteral(":/pictures/typist.svg");
    const QPixmap first = renderedSvg(typist, QSize(177, 161), 1.0);
    ASSERT_FALSE(first.isNull());
    EXPECT_EQ(renderedSvg(typist, QSize(177, 161), 1.0).cacheKey(), first.cacheKey());
    EXPECT_NE(renderedSvg(typist, QSize(100, 90), 1.0).cacheKey(), first.cacheKey());
    EXPECT_TRUE(
        renderedSvg(QStringLiteral(":/pictures/no such picture.svg"), QSize(10, 10), 1.0).isNull());
}
