#pragma once

#include <QByteArray>
#include <QString>

// Writes a file whole or not at all: the bytes go to a new file that takes the old one's place
// only once all of them are written, so a full disk, a share gone or no right to write leave
// the old file as it was. Returns why it failed, in words, or an empty text.
QString writeWholeFile(const QString& path, const QByteArray& bytes);
