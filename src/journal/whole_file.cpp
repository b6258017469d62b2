#include "journal/whole_file.h"

#include <QSaveFile>

QString writeWholeFile(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    // Unbuffered, so a write the full disk cuts short is seen here: a buffered one is flushed
    // by commit(), which then puts the cut file in place of the old one without a word.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        return file.errorString();
    }
    if (const qint64 written = file.write(bytes); written != bytes.size()) {
        file.cancelWriting();
        return written < 0 ? file.errorString()
                           : QStringLiteral("записано %1 байт из %2, диск полон?")
                                 .arg(written)
                                 .arg(bytes.size());
    }
    if (!file.commit()) {
        return file.errorString();
    }
    return {};
}
