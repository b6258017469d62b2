/*
 * Finds Трен.txt one level down, in each direct subfolder of a class folder, and maps such paths
 * back to their subfolder names.
 */
#include "journal/class_folder.h"

#include <QDir>
#include <QFileInfo>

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

// The result runs parallel to the input: name i belongs to file i, and repeats are kept.
QStringList computersOf(const QStringList& resultsFiles)
{
    QStringList computers;
    for (const QString& file : resultsFiles) {
        computers << QFileInfo(file).dir().dirName();
    }
    return computers;
}

}  // namespace class_folder
