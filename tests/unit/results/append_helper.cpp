// Appends entries to a results file as one pupil's program would, for the test that runs
// several of these at once: append_helper <file> <writer number> <entries> [audited].
// "audited" writes as the results service does, with a companion line naming the writer's
// account; the writer's entries are dated ten seconds apart, as the flood limit wants them.
#include "results/audited_results_file.h"
#include "results/flood_limit.h"
#include "results/results_file.h"
#include "sample_entry.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char* argv[])
{
    if (argc != 4 && !(argc == 5 && std::strcmp(argv[4], "audited") == 0)) {
        std::fprintf(stderr, "usage: %s <file> <writer> <entries> [audited]\n", argv[0]);
        return 2;
    }
    const QString path = QString::fromLocal8Bit(argv[1]);
    const int writer = std::atoi(argv[2]);
    const int entries = std::atoi(argv[3]);
    const bool audited = argc == 5;
    for (int number = 0; number < entries; ++number) {
        const QByteArray entry = sampleEntry(writer, number);
        const EntryAuthor author{sampleUid(writer), QStringLiteral("writer%1").arg(writer)};
        AppendTime time = AppendTime::now();
        time.msSinceEpoch = number * flood_limit::intervalMs;
        const AppendOutcome outcome = audited ? AuditedResultsFile(path, {1LL << 30, 1LL << 30},
                                                                   ResultsRights::ofThisProcess())
                                                    .append(entry, author, time)
                                              : ResultsFile(path).append(entry);
        if (!outcome.written) {
            std::fprintf(stderr, "%s\n", outcome.message.toUtf8().constData());
            return 1;
        }
    }
    return 0;
}
