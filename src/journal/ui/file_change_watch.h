#pragma once

#include <QElapsedTimer>
#include <QFileSystemWatcher>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <functional>
#include <memory>
#include <optional>

// Tells when a watched file changes, whoever changes it: the file system's notifications where
// it gives them, and a look at the files' sizes and times every two seconds where it does not
// (a network share, written by another computer). Writing a file anew under a draft name and
// renaming it into place counts as a change too; so do a file appearing and disappearing.
// A change is told again at each look until the owner has seen it (seen()), so an owner busy
// reading the files when told loses nothing by letting it pass.
//
// The looks run on a thread of their own, one at a time: a share that hangs (a hard NFS mount
// whose server is away) holds up that thread alone, never the owner's. A look that has not come
// back for a few seconds is told as the files not answering; its coming back, as their
// answering again. A look that never comes back is left to the end of the process.
class FileChangeWatch : public QObject {
public:
    using Changed = std::function<void()>;
    // Files that count besides the ones named, found anew at each look (a class folder's
    // computers): one more or one fewer is a change, and so is a change of one of them.
    using Listing = std::function<QStringList()>;
    // A file's size and times in a text, empty when it is not there; runs on the looking
    // thread. The file's own by default.
    using Stamp = std::function<QString(const QString& path)>;
    // The files as one look found them, as seen() takes them.
    using Stamps = QStringList;
    // A look at the files watched, callable on any thread (the loading one).
    using Look = std::function<Stamps()>;
    using Answering = std::function<void(bool answers)>;

    explicit FileChangeWatch(Changed changed, QObject* parent = nullptr, Stamp stamp = {});
    ~FileChangeWatch() override;
    FileChangeWatch(const FileChangeWatch&) = delete;
    FileChangeWatch& operator=(const FileChangeWatch&) = delete;

    // Whose look the files are first compared with: one made at once on the caller's thread,
    // or the one the owner hands to seen(stamps) (nothing is told until it does).
    enum class Seen { now, byOwner };
    // Watches `path` from now on, as it is now; an empty path watches nothing.
    void watch(const QString& path);
    // Watches every one of `paths` and what `listing` gives from now on.
    void watch(const QStringList& paths, Listing listing = {}, Seen seen = Seen::now);
    // The files as they are now are the ones the owner knows (it has just written or read
    // them): they are no change. Looks at them on the caller's thread.
    void seen();
    // The files as `stamps` found them (a look() the owner made before it read them) are the
    // ones the owner knows.
    void seen(Stamps stamps);
    Look look() const;

    // Told when the files stop answering a look and when they answer again.
    void onAnswering(Answering answering) { m_answering = std::move(answering); }
    bool answers() const { return m_answers; }
    // Whether a look is under way, perhaps for good: the process then ends without waiting.
    bool looking() const { return m_looking; }

private:
    struct Looker;
    struct Found {
        int generation = 0;
        Stamps stamps;
        QStringList files;    // of the ones named, those there
        QStringList folders;  // of the folders asked about, those there
    };
    std::shared_ptr<Looker> startLooker();
    // The looker is told to end, and left to itself if a look holds it.
    static void leave(Looker& looker);
    void check();
    void startLook();
    void looked(const Found& found);

    Changed m_changed;
    Stamp m_stamp;
    QStringList m_paths;
    Listing m_listing;
    int m_generation = 0;
    std::optional<Stamps> m_seen;
    bool m_looking = false;
    bool m_lookAgain = false;
    bool m_answers = true;
    QElapsedTimer m_lookBegan;
    Answering m_answering;
    std::shared_ptr<Looker> m_looker;
    QFileSystemWatcher m_watcher;
    QTimer m_poll;
    QTimer m_settle;
};
