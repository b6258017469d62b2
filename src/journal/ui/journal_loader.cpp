/*
 * Loads results files on a thread of Qt's pool and hands the rows back through a future, together
 * with the look taken before reading.
 */
#include "journal/ui/journal_loader.h"

#include <QPromise>
#include <QtConcurrent/QtConcurrentRun>

#include <utility>

QFuture<std::shared_ptr<LoadedFiles>> loadInBackground(const QStringList& paths,
                                                       std::function<QStringList()> look,
                                                       std::function<QStringList()> listing)
{
    return QtConcurrent::run([paths, look = std::move(look), listing = std::move(listing)](
                                 QPromise<std::shared_ptr<LoadedFiles>>& promise) {
        constexpr int whole = 1000;
        promise.setProgressRange(0, whole);
        auto loaded = std::make_shared<LoadedFiles>();
        if (look) {
            // The look has to come before the reading: a file written meanwhile then differs from
            // `seen` and can still be noticed as changed, where a later look would pass it off as
            // read.
            loaded->seen = look();
        }
        // A share gone altogether leaves the files it had, so that reading them says what is
        // wrong.
        loaded->paths = listing ? listing() : paths;
        if (loaded->paths.isEmpty()) {
            loaded->paths = paths;
        }
        loaded->load = loadJournal(loaded->paths, [&](double share) {
            promise.setProgressValue(static_cast<int>(share * whole));
        });
        promise.addResult(std::move(loaded));
        promise.setProgressValue(whole);
    });
}
