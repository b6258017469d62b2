// tapotop-append: the one program allowed to add to the teacher's results file when the
// trainer is installed for a class. It is set-user-ID to the trainer's own system account,
// reads one entry from its standard input, checks that it is an entry, and appends it to the
// fixed file, noting in the companion file which account wrote it. It takes no arguments and
// reads no environment; the file, its size limit and the account are fixed when it is built.
#include "results/audited_results_file.h"
#include "results/entry_check.h"
#include "results/helper_process.h"

#include <cstdlib>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Well inside the five seconds a caller may hold the helper with an open, silent input.
constexpr int inputWaitMs = 4000;

int refuse(const QString& message)
{
    helper_process::tellCaller(message);
    return 1;
}

}  // namespace

int main(int argc, char* /*argv*/[])
{
    helper_process::guardSignals();
    helper_process::keepStandardDescriptors();
    ::clearenv();  // the local time comes from the system's zone, not the caller's TZ
    const uid_t caller = ::getuid();
    // From here on the caller can neither signal nor trace the helper.
    if (const QString problem = helper_process::becomeAccount(TAPOTOP_HELPER_ACCOUNT);
        !problem.isEmpty()) {
        return refuse(QStringLiteral("Программа записи не запущена: %1.").arg(problem));
    }
    if (argc != 1) {
        return refuse(QStringLiteral("tapotop-append не принимает аргументов."));
    }
    if (!helper_process::enoughProcessorTime()) {
        return refuse(QStringLiteral(
            "Запись отклонена: программе записи оставлено слишком мало процессорного времени."));
    }
    // The teacher's group may read the files; nobody else may see them.
    ::umask(027);
    const helper_process::Input input =
        helper_process::readInput(STDIN_FILENO, maxEntryBytes, inputWaitMs);
    if (input.end == helper_process::InputEnd::TimedOut) {
        return refuse(
            QStringLiteral("Запись отклонена: запись не пришла за %1 с.").arg(inputWaitMs / 1000));
    }
    if (input.end == helper_process::InputEnd::Unreadable) {
        return refuse(QStringLiteral("Запись отклонена: вход программы записи не читается."));
    }
    if (!isWellFormedEntry(input.bytes)) {
        return refuse(QStringLiteral("Запись отклонена: это не строки результатов тренажёра."));
    }
    const EntryAuthor author{caller, helper_process::loginOf(caller)};
    const AppendOutcome outcome =
        AuditedResultsFile(QStringLiteral(TAPOTOP_RESULTS_FILE), TAPOTOP_RESULTS_MAX_BYTES)
            .append(input.bytes, author, AppendTime::now());
    if (!outcome.written) {
        return refuse(outcome.message);
    }
    return 0;
}
