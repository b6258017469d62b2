#include "journal/ui/file_change_watch.h"

#include <QDateTime>
#include <QFileInfo>

#include <condition_variable>
#include <mutex>
#include <thread>
#include <utility>

namespace {
// A network share tells nothing of another computer's writes: its files are looked at this
// often.
constexpr int pollMs = 2000;
// An editor writes a file in a few steps, and a pupil's entry comes in a few writes: the files
// are looked at once they are done.
constexpr int settleMs = 300;
// A look at a few files on a share that answers takes a moment; one this long is not coming.
constexpr qint64 notAnsweringMs = 5000;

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

// The looking thread and what it shares with the watch. The thread holds it too, so a thread
// left waiting in the kernel when the watch goes keeps what it uses.
struct FileChangeWatch::Looker {
    std::mutex mutex;
    std::condition_variable wake;
    std::function<Found()> job;
    bool busy = false;
    bool stop = false;
    FileChangeWatch* receiver = nullptr;  // none once the watch is gone
    std::thread thread;

    void run()
    {
        std::unique_lock<std::mutex> lock(mutex);
        while (true) {
            wake.wait(lock, [this] { return stop || job; });
            if (stop) {
                return;
            }
            const std::function<Found()> look = std::move(job);
            job = nullptr;
            busy = true;
            lock.unlock();
            Found found = look();
            lock.lock();
            busy = false;
            if (receiver != nullptr) {
                // Posted while the watch cannot go: a watch gone takes its posted calls along.
                QMetaObject::invokeMethod(
                    receiver,
                    [watch = receiver, found = std::move(found)] { watch->looked(found); },
                    Qt::QueuedConnection);
            }
        }
    }
};

FileChangeWatch::FileChangeWatch(Changed changed, QObject* parent, Stamp stamp)
    : QObject(parent),
      m_changed(std::move(changed)),
      m_stamp(stamp ? std::move(stamp) : Stamp(&stampOf)),
      m_looker(startLooker())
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

FileChangeWatch::~FileChangeWatch()
{
    leave(*m_looker);
}

std::shared_ptr<FileChangeWatch::Looker> FileChangeWatch::startLooker()
{
    auto looker = std::make_shared<Looker>();
    looker->receiver = this;
    looker->thread = std::thread([looker] { looker->run(); });
    return looker;
}

void FileChangeWatch::leave(Looker& looker)
{
    bool busy = false;
    {
        const std::lock_guard<std::mutex> guard(looker.mutex);
        looker.receiver = nullptr;
        looker.stop = true;
        busy = looker.busy;
    }
    looker.wake.notify_all();
    if (busy) {
        // It may wait in the kernel for good: only the end of the process ends that wait.
        looker.thread.detach();
    } else {
        looker.thread.join();
    }
}

void FileChangeWatch::watch(const QString& path)
{
    watch(path.isEmpty() ? QStringList() : QStringList{path});
}

void FileChangeWatch::watch(const QStringList& paths, Listing listing, Seen seen)
{
    if (!m_watcher.files().isEmpty()) {
        m_watcher.removePaths(m_watcher.files());
    }
    if (!m_watcher.directories().isEmpty()) {
        m_watcher.removePaths(m_watcher.directories());
    }
    m_settle.stop();
    if (m_looking && !m_answers) {
        // Other files are not held up by a look at these that does not come back.
        leave(*m_looker);
        m_looker = startLooker();
        m_looking = false;
        m_answers = true;
        if (m_answering) {
            m_answering(true);
        }
    }
    m_paths = paths;
    m_listing = std::move(listing);
    ++m_generation;
    m_seen.reset();
    if (m_paths.isEmpty() && !m_listing) {
        m_poll.stop();
        return;
    }
    if (seen == Seen::now) {
        this->seen();
    }
    startLook();  // finds the files and folders to be told of
    m_poll.start();
}

FileChangeWatch::Look FileChangeWatch::look() const
{
    return [paths = m_paths, listing = m_listing, stamp = m_stamp] {
        Stamps stamps;
        if (listing) {
            for (const QString& path : listing()) {
                stamps << path + QLatin1Char('\t') + stamp(path);
            }
        }
        for (const QString& path : paths) {
            stamps << stamp(path);
        }
        return stamps;
    };
}

void FileChangeWatch::seen()
{
    m_seen = look()();
}

void FileChangeWatch::seen(Stamps stamps)
{
    m_seen = std::move(stamps);
}

void FileChangeWatch::check()
{
    if (m_paths.isEmpty() && !m_listing) {
        return;
    }
    if (m_looking) {
        if (m_answers && m_lookBegan.elapsed() >= notAnsweringMs) {
            m_answers = false;
            if (m_answering) {
                m_answering(false);
            }
        }
        m_lookAgain = true;  // as soon as this one is back
        return;
    }
    startLook();
}

void FileChangeWatch::startLook()
{
    if (m_looking) {
        m_lookAgain = true;
        return;
    }
    m_looking = true;
    m_lookAgain = false;
    m_lookBegan.start();
    // A file's folder tells of a file renamed into place or removed; the file of a write in
    // place.
    QStringList folders;
    for (const QString& path : m_paths) {
        const QString folder = QFileInfo(path).absolutePath();
        if (!m_watcher.directories().contains(folder)) {
            folders << folder;
        }
    }
    folders.removeDuplicates();
    const std::lock_guard<std::mutex> guard(m_looker->mutex);
    // The look is the looker's to run and drop; the analyzer loses it in the shared looker and
    // reports a leak at the end of the function.
    // NOLINTBEGIN(clang-analyzer-cplusplus.NewDeleteLeaks): owned by the looker
    m_looker->job = [generation = m_generation, paths = m_paths, folders, look = look()] {
        Found found{generation, look(), {}, {}};
        const qsizetype named = found.stamps.size() - paths.size();
        for (qsizetype i = 0; i < paths.size(); ++i) {
            if (!found.stamps.at(named + i).isEmpty()) {
                found.files << paths.at(i);
            }
        }
        for (const QString& folder : folders) {
            if (QFileInfo(folder).isDir()) {
                found.folders << folder;
            }
        }
        return found;
    };
    m_looker->wake.notify_one();
}
// NOLINTEND(clang-analyzer-cplusplus.NewDeleteLeaks)

void FileChangeWatch::looked(const Found& found)
{
    m_looking = false;
    if (!m_answers) {
        m_answers = true;
        if (m_answering) {
            m_answering(true);
        }
    }
    if (found.generation != m_generation) {
        startLook();  // the files watched now
        return;
    }
    if (!found.folders.isEmpty()) {
        m_watcher.addPaths(found.folders);
    }
    // A file renamed over one watched is a new file: the watch moves to it.
    QStringList follow;
    for (const QString& file : found.files) {
        if (!m_watcher.files().contains(file)) {
            follow << file;
        }
    }
    if (!follow.isEmpty()) {
        m_watcher.addPaths(follow);
    }
    if (m_lookAgain) {
        startLook();
    }
    if (m_seen && found.stamps != *m_seen) {
        m_changed();
    }
}
