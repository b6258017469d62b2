#pragma once

#include <QString>

// Where a save dialog first offers to put `fileName`: the teacher's documents folder, or the
// home folder where there is none — never the folder the journal happened to be started in.
QString suggestedSavePath(const QString& fileName);
