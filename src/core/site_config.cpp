/*
 * Turns the settings file into a class folder and a list of problems. read fetches the bytes and
 * parse goes through them line by line; a bad line adds a message and the rest are still read.
 */
#include "core/site_config.h"

#include <QFile>
#include <QStringList>

namespace site_config {

Settings parse(const QByteArray& text)
{
    Settings settings;
    const QStringList lines = QString::fromUtf8(text).split(u'\n');
    for (qsizetype index = 0; index < lines.size(); ++index) {
        const QString line = lines[index].trimmed();
        if (line.isEmpty() || line.startsWith(u'#')) {
            continue;
        }
        // Only the first "=" separates, so "class_folder = /mnt/a=b" gives the value "/mnt/a=b".
        const qsizetype equals = line.indexOf(u'=');
        const QString name = equals < 0 ? line : line.left(equals).trimmed();
        const QString value = equals < 0 ? QString() : line.mid(equals + 1).trimmed();
        const QString where = QStringLiteral("строка %1").arg(index + 1);
        if (equals < 0) {
            settings.problems << QStringLiteral("%1: нет знака «=»").arg(where);
        } else if (name != u"class_folder") {
            settings.problems << QStringLiteral("%1: неизвестный параметр «%2»").arg(where, name);
        } else if (!value.isEmpty() && !value.startsWith(u'/')) {
            // A relative folder would depend on the working folder of whoever reads it.
            settings.problems
                << QStringLiteral("%1: папка класса должна начинаться с «/»").arg(where);
        } else {
            // The last accepted line wins, and an empty value clears the folder; a rejected line
            // leaves the earlier value in place.
            settings.classFolder = value;
        }
    }
    return settings;
}

Settings read(const QString& path)
{
    QFile file(path);
    if (!file.exists()) {
        return {};
    }
    if (!file.open(QIODevice::ReadOnly)) {
        return {{}, {QStringLiteral("%1: %2").arg(path, file.errorString())}};
    }
    // Far more than any real settings file; a huge file is not read into memory whole.
    constexpr qint64 readLimit = qint64{64} * 1024;
    // Parsing sees at most 65536 bytes; lines beyond that are ignored, and one cut at the limit is
    // parsed as it stands.
    return parse(file.read(readLimit));
}

}  // namespace site_config
