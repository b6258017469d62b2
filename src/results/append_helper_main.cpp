// tapotop-append: the one program allowed to add to the teacher's results file when the
// trainer is installed for a class. It runs with the rights of the trainer's own system
// account, reads one entry from its standard input, checks that it is an entry, and appends
// it to the fixed file. It takes no arguments and reads no environment.
#include "results/entry_check.h"
#include "results/results_file.h"

#include <cerrno>

#include <sys/stat.h>
#include <unistd.h>

namespace {

QByteArray readEntry()
{
    QByteArray entry;
    char buffer[1024];
    for (;;) {
        const ssize_t got = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            return {};  // unreadable input is refused as no entry
        }
        if (got == 0) {
            return entry;
        }
        entry.append(buffer, got);
        if (entry.size() > maxEntryBytes) {
            return entry;  // refused below
        }
    }
}

int fail(const QString& message)
{
    const QByteArray text = message.toUtf8() + '\n';
    (void)!::write(STDERR_FILENO, text.constData(), static_cast<size_t>(text.size()));
    return 1;
}

}  // namespace

int main(int argc, char* /*argv*/[])
{
    if (argc != 1) {
        return fail(QStringLiteral("tapotop-append не принимает аргументов."));
    }
    // The teacher's group may read the file; nobody else may see it.
    ::umask(027);
    const QByteArray entry = readEntry();
    if (!isWellFormedEntry(entry)) {
        return fail(QStringLiteral("Запись отклонена: это не строки результатов тренажёра."));
    }
    const AppendOutcome outcome =
        ResultsFile(QStringLiteral(TAPOTOP_RESULTS_FILE), 0640).append(entry);
    if (!outcome.written) {
        return fail(outcome.message);
    }
    return 0;
}
