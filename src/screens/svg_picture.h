#pragma once

#include <QImage>
#include <QPixmap>
#include <QWidget>

class QSvgRenderer;

// The SVG resource rendered to fill `size` logical pixels. Rendering an SVG costs far more than
// copying pixels, and screens repaint parts of themselves on every keystroke, so the rendering
// is done once per resource and size and kept in Qt's pixmap cache, shared by every screen that
// shows it. Null when the resource is no picture.
// Pictures the program shows at start were rendered when it was built, at the sizes the title
// has on a 96 dpi display: those are loaded instead of rendered.
QPixmap renderedSvg(const QString& resource, QSize size, qreal devicePixelRatio);

// Renders an SVG to an image of exactly these pixels (transparent where the picture is not).
QImage renderSvg(QSvgRenderer& renderer, QSize pixels);

// Where the build keeps a resource rendered ahead at these pixels (it may not exist):
// ":/pictures/banner.svg" at 630 × 53 is ":/baked/banner-630x53.argb". The file holds the
// image's premultiplied 32-bit pixels row by row, stored uncompressed so that loading it
// decodes nothing (decoding a PNG first makes Qt look through all its image plugins).
QString bakedPictureFile(const QString& resource, QSize pixels);
// That picture, or a null image when the build rendered none at these pixels.
QImage bakedPicture(const QString& resource, QSize pixels);

// A picture control: draws an SVG from the resources over its whole area. A picture that cannot
// be loaded leaves the control empty; the screen works without it.
class SvgPicture : public QWidget {
public:
    SvgPicture(const QString& resource, QWidget* parent);

    const QString& resource() const { return m_resource; }
    bool isLoaded() const;
    // The size the picture was drawn at, in pixels.
    QSize naturalSize() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_resource;
};

// The small decorative frame in the top left corner of a screen. It belongs to the screen's
// background, so the mouse passes through it to the screen.
SvgPicture* addDecorativeFrame(QWidget* screen);
