/*
 * Turns a folder into the class list's path, reads that file into a ClassList and writes one back.
 * Parsing and formatting are left to parseClassList and classListText; trouble comes back as a
 * sentence, and an empty one means success.
 */
#include "journal/class_list_file.h"

#include "journal/whole_file.h"

#include <QDir>
#include <QFile>

namespace class_list_file {

namespace {
// Far more than the classes of any school; a bigger file is not a class list.
constexpr qint64 largestList = qint64{1} << 20;

QString failed(const QString& path, const QString& why)
{
    return QStringLiteral("Список классов не сохранён в «%1»: %2. Прежний список не изменён.")
        .arg(path, why);
}
}  // namespace

QString pathIn(const QString& folder)
{
    return QDir(folder).filePath(QStringLiteral("Классы.txt"));
}

Loaded load(const QString& path)
{
    QFile file(path);
    // A folder without a list gives an empty list and no error; open() would report the missing
    // file as a failure.
    if (!file.exists()) {
        return {};
    }
    if (!file.open(QIODevice::ReadOnly)) {
        return {
            {},
            QStringLiteral("Список классов «%1» не прочитан: %2").arg(path, file.errorString())};
    }
    // Checked before readAll(), so that an oversized file is not taken into memory.
    if (file.size() > largestList) {
        return {{},
                QStringLiteral("Список классов «%1» не прочитан: файл больше 1 МБ — это не "
                               "список классов.")
                    .arg(path)};
    }
    return {parseClassList(file.readAll()), {}};
}

QString save(const QString& path, const ClassList& list)
{
    if (const QString why = writeWholeFile(path, classListText(list)); !why.isEmpty()) {
        return failed(path, why);
    }
    return {};
}

}  // namespace class_list_file
