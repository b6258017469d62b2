#include "journal/ui/file_change_watch.h"

#include <QDateTime>
#include <QFileInfo>

#include <utility>

namespace {
// A network share tells nothing of another computer's writes: its files are looked at this
// often.
constexpr int pollMs = 2000;
// An editor writes a file in a few steps, and a pupil's entry comes in a few writes: the files
// are looked at once they are done.
constexpr int settleMs = 300;

QString stampOf(const QString& path)
{
    const QFileInfo info(path);
    if (!info.exists()) {
        return {};
    }
    // The status change time moves when another file is renamed into place, even one of the
    // same size written within the same second.
    return QStringLiteral("%1 %2 %3")
        .arg(info.size())
        .arg(info.lastModified().toMSecsSinceEpoch())
        .arg(info.metadataChangeTime().toMSecsSinceEpoch());
}
}  // namespace

FileChangeWatch::FileChangeWatch(Changed changed, QObject* parent)
    : QObject(parent), m_changed(std::move(changed))
{
    m_poll.setInterval(pollMs);
    m_settle.setInterval(settleMs);
    m_settle.setSingleShot(true);
    connect(&m_poll, &QTimer::timeout, this, [this] { check(); });
    connect(&m_settle, &QTimer::timeout, this, [this] { check(); });
    connect(&m_watcher, &QFileSystemWatcher::fileChanged, &m_settle, qOverload<>(&QTimer::start));
    connect(&m_watcher, &QFileSystemWatcher::directoryChanged, &m_settle,
            qOverload<>(&QTimer::start));
}

void FileChangeWatch::watch(const QString& path)
{
    watch(path.isEmpty() ? QStringList() : QStringList{path});
}

void FileChangeWatch::watch(const QStringList& paths, Listing listing)
{
    if (!m_watcher.files().isEmpty()) {
        m_watcher.removePaths(m_watcher.files());
    }
    if (!m_watcher.directories().isEmpty()) {
        m_watcher.removePaths(m_watcher.directories());
    }
    m_settle.stop();
    m_paths = paths;
    m_listing = std::move(listing);
    if (m_paths.isEmpty() && !m_listing) {
        m_poll.stop();
        return;
    }
    // A file's folder tells of a file renamed into place or removed; the file of a write in
    // place.
    QStringList folders;
    for (const QString& path : m_paths) {
        folders << QFileInfo(path).absolutePath();
    }
    folders.removeDuplicates();
    for (const QString& folder : folders) {
        if (QFileInfo(folder).isDir()) {
            m_watcher.addPath(folder);
        }
    }
    follow();
    seen();
    m_poll.start();
}

void FileChangeWatch::seen()
{
    m_stamp = stamp();
}

void FileChangeWatch::follow()
{
    // A file renamed over one watched is a new file: the watch moves to it.
    const QStringList watched = m_watcher.files();
    for (const QString& path : m_paths) {
        if (!watched.contains(path) && QFileInfo::exists(path)) {
            m_watcher.addPath(path);
        }
    }
}

QStringList FileChangeWatch::stamp() const
{
    QStringList stamps = m_listing ? m_listing() : QStringList();
    for (const QString& path : m_paths) {
        stamps << stampOf(path);
    }
    return stamps;
}

void FileChangeWatch::check()
{
    if (m_paths.isEmpty() && !m_listing) {
        return;
    }
    follow();
    if (stamp() != m_stamp) {
        m_changed();
    }
}
