// Appends entries to a results file as one pupil's program would, for the test that runs
// several of these at once: append_helper <file> <writer number> <entries>.
#include "results/results_file.h"
#include "sample_entry.h"

#include <cstdio>
#include <cstdlib>

int main(int argc, char* argv[])
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s <file> <writer> <entries>\n", argv[0]);
        return 2;
    }
    const ResultsFile file(QString::fromLocal8Bit(argv[1]));
    const int writer = std::atoi(argv[2]);
    const int entries = std::atoi(argv[3]);
    for (int number = 0; number < entries; ++number) {
        const AppendOutcome outcome = file.append(sampleEntry(writer, number));
        if (!outcome.written) {
            std::fprintf(stderr, "%s\n", outcome.message.toUtf8().constData());
            return 1;
        }
    }
    return 0;
}
