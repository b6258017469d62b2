#pragma once

#include <QString>

// The class copy of this computer's results: every entry the results service writes into the
// local file (which stays the truth) goes also, with its companion line, to
// <class folder>/<host>/Трен.txt on the school's file server, one folder per computer, so no two
// computers write one file. The class folder is a share mounted on every computer; the service
// creates its own computer's folder in it but never the class folder itself, which is missing
// when the share is not mounted (writing there would fill the local disk under the mount point).
//
// Entries wait in the local files themselves: the cursor (class_copy_cursor.h) says up to which
// local companion line the class copy holds them. An entry is sent whole (companion line, then
// entry, both synced) before the cursor moves past it, so a share that is missing, read-only or
// full, or a service killed at any instruction, leaves the entry waiting, and the next try finds
// out whether a half-done send arrived. Nothing is lost and nothing is sent twice.
class ClassCopy {
public:
    // `resultsPath` is the local results file; `classFolder` the configured folder.
    ClassCopy(QString resultsPath, QString classFolder, QString host);

    struct Outcome {
        int sent = 0;
        int waiting = 0;  // entries the class copy does not hold yet
        QString problem;  // why they wait, for the log; empty when nothing went wrong
    };

    // Starts the cursor at the end of the local files unless it exists, so entries written
    // from now on are sent (earlier ones stay local). Touches nothing on the share.
    QString begin() const;

    // Sends the waiting entries in order, one at a time, and stops at the first the class copy
    // cannot take.
    Outcome sendWaiting() const;

    // <class folder>/<host>
    QString target() const { return m_target; }

    // The file name the class copy uses in each computer's folder, as the journal reads it.
    static QString fileName();

private:
    QString m_resultsPath;
    QString m_classFolder;
    QString m_host;
    QString m_target;
};
