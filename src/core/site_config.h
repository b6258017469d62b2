#pragma once
// The school's own settings for every computer of a class, set by the administrator in
// /etc/tapotop/tapotop.conf. One "name = value" per line; "#" starts a comment line.
//
//   # the share mounted on every class computer
//   class_folder = /mnt/class
//
// The results service copies each entry into <class folder>/<host name>/Трен.txt; the teacher's
// journal opens that folder by default.
#include <QByteArray>
#include <QString>
#include <QStringList>

namespace site_config {

inline constexpr const char* defaultPath = "/etc/tapotop/tapotop.conf";

struct Settings {
    QString classFolder;   // empty: no class folder, each computer keeps only its own file
    QStringList problems;  // lines that were not understood, in words, for the log
};

// Reads the settings from the file's bytes (UTF-8). Unknown names and malformed lines are
// reported, never fatal: a typo must not stop pupils' entries from being written locally.
Settings parse(const QByteArray& text);

// Reads the file; a missing file is no class folder and no problem.
Settings read(const QString& path = QString::fromLatin1(defaultPath));

}  // namespace site_config
