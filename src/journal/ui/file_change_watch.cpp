#include "journal/ui/file_change_watch.h"

#include <QDateTime>
#include <QFileInfo>

#include <utility>

namespace {
// A network share tells nothing of another computer's writes: its files are looked at this
// often.
constexpr int pollMs = 2000;
// An editor writes a file in a few steps: it is read once they are done.
constexpr int settleMs = 300;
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
    if (!m_watcher.files().isEmpty()) {
        m_watcher.removePaths(m_watcher.files());
    }
    if (!m_watcher.directories().isEmpty()) {
        m_watcher.removePaths(m_watcher.directories());
    }
    m_settle.stop();
    m_path = path;
    if (m_path.isEmpty()) {
        m_poll.stop();
        return;
    }
    // The folder tells of a file renamed into place or removed; the file of a write in place.
    m_watcher.addPath(QFileInfo(m_path).absolutePath());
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
    // A file renamed over the one watched is a new file: the watch moves to it.
    if (m_watcher.files().isEmpty() && QFileInfo::exists(m_path)) {
        m_watcher.addPath(m_path);
    }
}

QString FileChangeWatch::stamp() const
{
    const QFileInfo info(m_path);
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

void FileChangeWatch::check()
{
    if (m_path.isEmpty()) {
        return;
    }
    follow();
    const QString now = stamp();
    if (now == m_stamp) {
        return;
    }
    m_stamp = now;
    m_changed();
}
