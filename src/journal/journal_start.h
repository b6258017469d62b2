#pragma once

#include "core/site_config.h"

#include <QString>
#include <QStringList>

// What the journal opens when the teacher names nothing: the class folder the administrator
// set for the school, when its computers have sent results there, else this computer's own
// results file.
struct JournalStart {
    QString classFolder;  // a class folder to open, or empty
    QStringList files;    // else the files to open
    QString note;         // what the teacher is told about the choice, or empty
};

JournalStart defaultStart(const site_config::Settings& settings, const QString& localResultsFile,
                          const QString& settingsPath);
