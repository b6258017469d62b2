/*
 * Joins the name to the documents folder only if that folder exists, as Qt can name one that does
 * not.
 */
#include "journal/ui/save_place.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

QString suggestedSavePath(const QString& fileName)
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QString folder =
        !documents.isEmpty() && QFileInfo(documents).isDir() ? documents : QDir::homePath();
    return QDir(folder).filePath(fileName);
}
