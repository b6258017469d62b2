#pragma once

#include <QString>

#include <sys/stat.h>
#include <sys/types.h>

// The owner, group and modes the package gives the results folder and the files in it. The
// results service writes into nothing else: a folder that lost its set-group-ID bit would give
// new files a pupil's group, and a file with a foreign group or wider mode lets others read
// every pupil's lines.
struct ResultsRights {
    uid_t owner = 0;
    gid_t group = 0;
    mode_t folderMode = 02750;  // the set-group-ID bit gives new files the teachers' group
    mode_t fileMode = 0640;     // the results and the companion: the teachers read them
    mode_t noteMode = 0600;     // the service's own notes

    // The service's own account and group own everything it writes.
    static ResultsRights ofThisProcess();
};

// Why `status` (of `path`) is not as `mode` and the rights want it; empty when it is.
// "папка «/var/lib/tapotop» принадлежит root:root с правами 0755, а должна tapotop:tapotop с
// правами 2750"
QString wrongRights(const QString& path, const struct stat& status, const ResultsRights& rights,
                    mode_t mode);
