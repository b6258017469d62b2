#pragma once

#include <QFileSystemWatcher>
#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>

// Tells when one file changes, whoever changes it: the file system's notifications where it
// gives them, and a look at the file's size and times every two seconds where it does not (a
// network share, written by another computer). Writing a file anew under a draft name and
// renaming it into place counts as a change too; so do the file appearing and disappearing.
class FileChangeWatch : public QObject {
public:
    using Changed = std::function<void()>;
    explicit FileChangeWatch(Changed changed, QObject* parent = nullptr);

    // Watches `path` from now on, as it is now; an empty path watches nothing.
    void watch(const QString& path);
    // The file as it is now is the one the owner knows (it has just written or read it): it
    // is no change.
    void seen();

private:
    void check();
    QString stamp() const;
    void follow();

    Changed m_changed;
    QString m_path;
    QString m_stamp;
    QFileSystemWatcher m_watcher;
    QTimer m_poll;
    QTimer m_settle;
};
