#pragma once

#include <QFileSystemWatcher>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <functional>

// Tells when a watched file changes, whoever changes it: the file system's notifications where
// it gives them, and a look at the files' sizes and times every two seconds where it does not
// (a network share, written by another computer). Writing a file anew under a draft name and
// renaming it into place counts as a change too; so do a file appearing and disappearing.
// A change is told again at each look until the owner has seen it (seen() or watch()), so an
// owner busy reading the files when told loses nothing by letting it pass.
class FileChangeWatch : public QObject {
public:
    using Changed = std::function<void()>;
    // Files that count besides the ones named, found anew at each look (a class folder's
    // computers): one more or one fewer is a change.
    using Listing = std::function<QStringList()>;
    explicit FileChangeWatch(Changed changed, QObject* parent = nullptr);

    // Watches `path` from now on, as it is now; an empty path watches nothing.
    void watch(const QString& path);
    // Watches every one of `paths` and what `listing` gives from now on, as they are now.
    void watch(const QStringList& paths, Listing listing = {});
    // The files as they are now are the ones the owner knows (it has just written or read
    // them): they are no change.
    void seen();

private:
    void check();
    QStringList stamp() const;
    void follow();

    Changed m_changed;
    QStringList m_paths;
    Listing m_listing;
    QStringList m_stamp;
    QFileSystemWatcher m_watcher;
    QTimer m_poll;
    QTimer m_settle;
};
