#include "journal/journal_start.h"

#include "journal/class_folder.h"

JournalStart defaultStart(const site_config::Settings& settings, const QString& localResultsFile,
                          const QString& settingsPath)
{
    if (settings.classFolder.isEmpty()) {
        return {{}, {localResultsFile}, {}};
    }
    if (!class_folder::resultsFiles(settings.classFolder).isEmpty()) {
        return {settings.classFolder, {}, {}};
    }
    // The share not mounted on this computer, no computer has sent an entry yet, or the
    // account is not a teacher's.
    return {{},
            {localResultsFile},
            QStringLiteral("%1 Папку класса задаёт %2; показан файл этого компьютера.")
                .arg(class_folder::nothingToRead(settings.classFolder), settingsPath)};
}
