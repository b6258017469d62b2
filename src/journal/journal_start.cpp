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
    // The share not mounted on this computer, or no computer has sent an entry yet.
    return {{},
            {localResultsFile},
            QStringLiteral("В папке класса «%1» (её задаёт %2) нет папок компьютеров с файлом "
                           "Трен.txt: показан файл этого компьютера.")
                .arg(settings.classFolder, settingsPath)};
}
