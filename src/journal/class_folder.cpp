/*
 * Looks exactly one level down a class folder for results files, and turns each path back into a
 * computer's name by taking the name of its parent folder.
 */
#include "journal/class_folder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <unistd.h>
#include <cerrno>

namespace class_folder {

QStringList resultsFiles(const QString& folder)
{
    QStringList files;
    const QDir dir(folder);
    for (const QString& computer : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        const QString path = dir.filePath(computer + QStringLiteral("/Трен.txt"));
        if (QFileInfo(path).isFile()) {
            files << path;
        }
    }
    return files;
}

QString nothingToRead(const QString& folder)
{
    // Listing the folder needs read permission and entering it needs search permission. errno is
    // meaningful only once access() has failed, hence the order; other failures, such as a missing
    // folder, get the second message.
    if (::access(QFile::encodeName(folder).constData(), R_OK | X_OK) != 0 &&
        (errno == EACCES || errno == EPERM)) {
        return QStringLiteral(
                   "Нет доступа к папке класса «%1». Журнал открывает учитель: участник группы "
                   "tapotop.")
            .arg(folder);
    }
    return QStringLiteral("В папке класса «%1» нет папок компьютеров с файлом Трен.txt.")
        .arg(folder);
}

QStringList computersOf(const QStringList& resultsFiles)
{
    QStringList computers;
    for (const QString& file : resultsFiles) {
        // One name per path in the same order, so both lists share an index.
        computers << QFileInfo(file).dir().dirName();
    }
    return computers;
}

}  // namespace class_folder
