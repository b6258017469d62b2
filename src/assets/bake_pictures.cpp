// Renders SVG pictures when the program is built, into files of raw pixels the program loads
// instead of rendering the vectors at start:
//   tapotop_bake_pictures OUT_DIR PICTURE.svg=WIDTHxHEIGHT ...
// writes OUT_DIR/PICTURE-WIDTHxHEIGHT.argb for each, with the program's own SVG rendering: the
// premultiplied 32-bit pixels row by row, in this machine's byte order.
#include "screens/svg_picture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QSvgRenderer>

#include <cstdio>

int main(int argc, char* argv[])
{
    QGuiApplication app(argc, argv);  // the pictures' text needs the fonts
    const QStringList arguments = QCoreApplication::arguments().mid(1);
    if (arguments.size() < 2) {
        std::fprintf(stderr, "usage: tapotop_bake_pictures OUT_DIR PICTURE.svg=WxH ...\n");
        return 2;
    }
    const QDir out(arguments.first());
    const QRegularExpression form(QStringLiteral("^(.+)=(\\d+)x(\\d+)$"));
    for (const QString& argument : arguments.mid(1)) {
        const QRegularExpressionMatch match = form.match(argument);
        if (!match.hasMatch()) {
            std::fprintf(stderr, "not PICTURE.svg=WxH: %s\n", qPrintable(argument));
            return 2;
        }
        const QString svg = match.captured(1);
        const QSize pixels(match.captured(2).toInt(), match.captured(3).toInt());
        QSvgRenderer renderer(svg);
        if (!renderer.isValid()) {
            std::fprintf(stderr, "no picture: %s\n", qPrintable(svg));
            return 1;
        }
        // The same name the program looks for, in a folder of its own.
        const QString name = QFileInfo(bakedPictureFile(svg, pixels)).fileName();
        const QImage image = renderSvg(renderer, pixels);
        QFile file(out.filePath(name));
        const qint64 rowBytes = qint64(pixels.width()) * 4;
        bool written = file.open(QIODevice::WriteOnly | QIODevice::Truncate);
        for (int y = 0; written && y < image.height(); ++y) {
            written = file.write(reinterpret_cast<const char*>(image.constScanLine(y)), rowBytes) ==
                      rowBytes;
        }
        if (!written || !file.flush()) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(out.filePath(name)));
            return 1;
        }
    }
    return 0;
}
