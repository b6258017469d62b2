// tapotop-results: the results service of an installed trainer. It runs as the trainer's own
// system account, out of every pupil's reach (systemd starts it on the first connection to its
// socket). A pupil's trainer sends it the surname and the drill tallies; the service writes the
// entry with its own clock into the fixed results file, with the companion line naming the
// account the kernel says connected, and answers in words. The file and its limits are fixed
// when it is built; a test build passes its own. With a class folder set in the school's
// settings it also sends every entry to <class folder>/<host name>/ (class_copy.h). It ends on
// SIGTERM or SIGINT, or when its socket fails, once the requests begun are answered, without
// waiting for a send stuck on a share: the class copy's queue is the local file.
//
//   tapotop-results                   with the socket from systemd (or systemd-socket-activate)
//   tapotop-results --listen <path>   making the socket itself, on a machine without systemd
//   --config <path>                   other settings than /etc/tapotop/tapotop.conf
#include "core/site_config.h"
#include "results/audited_results_file.h"
#include "results/class_sender.h"
#include "results/listening_socket.h"
#include "results/results_request.h"
#include "results/results_service.h"
#include "results/results_text.h"

#include <QDateTime>

#include <array>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include <pthread.h>
#include <pwd.h>
#include <sys/signalfd.h>
#include <sys/stat.h>
#include <unistd.h>
#include <csignal>

namespace {

const QString resultsPath = QStringLiteral(TAPOTOP_RESULTS_FILE);

void log(const QString& message)
{
    std::fprintf(stderr, "%s\n", message.toUtf8().constData());
}

QString loginOf(uid_t uid)
{
    const long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(static_cast<std::size_t>(size > 0 ? size : 16384));
    passwd entry{};
    passwd* found = nullptr;
    while (::getpwuid_r(uid, &entry, buffer.data(), buffer.size(), &found) == ERANGE) {
        buffer.resize(buffer.size() * 2);
    }
    return found != nullptr ? QString::fromUtf8(found->pw_name) : QString();
}

// How often entries that wait for the class folder are tried again.
constexpr std::chrono::seconds classRetry{10};
// How long a stopping service lets a send under way finish; a share that hangs holds it no
// longer (systemd waits 90 s before it kills).
constexpr std::chrono::seconds classSendFinish{2};

// SIGTERM (systemd's stop) and SIGINT, as a descriptor the service's loop watches: blocked in
// every thread, so no signal cuts an append or a send short.
int stopSignals()
{
    sigset_t stopSet;
    sigemptyset(&stopSet);
    sigaddset(&stopSet, SIGTERM);
    sigaddset(&stopSet, SIGINT);
    if (::pthread_sigmask(SIG_BLOCK, &stopSet, nullptr) != 0) {
        return -1;
    }
    return ::signalfd(-1, &stopSet, SFD_CLOEXEC | SFD_NONBLOCK);
}

QString hostName()
{
    std::array<char, 256> name{};
    if (::gethostname(name.data(), name.size() - 1) != 0) {
        return {};
    }
    QString host = QString::fromLocal8Bit(name.data());
    // The computer's folder in the class folder is named after it.
    if (host == u"." || host == u".." || host.contains(u'/')) {
        return {};
    }
    return host;
}

// The class copy's sender, when the settings name a class folder; nothing otherwise. A problem
// goes to the log and never stops the local file from being written.
std::unique_ptr<ClassSender> classSender(const QString& configPath)
{
    const site_config::Settings settings = site_config::read(configPath);
    for (const QString& problem : settings.problems) {
        log(QStringLiteral("tapotop-results: %1: %2").arg(configPath, problem));
    }
    if (settings.classFolder.isEmpty()) {
        return nullptr;
    }
    const QString host = hostName();
    if (host.isEmpty()) {
        log(
            QStringLiteral("tapotop-results: у компьютера нет имени, годного для папки; записи "
                           "в папку класса не отправляются"));
        return nullptr;
    }
    ClassCopy copy(resultsPath, settings.classFolder, host);
    if (const QString problem = copy.begin(); !problem.isEmpty()) {
        log(QStringLiteral("tapotop-results: папка класса: %1").arg(problem));
    }
    return std::make_unique<ClassSender>(std::move(copy), classRetry,
                                         [](const QString& message) { log(message); });
}

QByteArray handle(const AuditedResultsFile& file, const QByteArray& request, uid_t caller)
{
    const results_request::Parsed parsed = results_request::parse(request);
    AppendOutcome outcome{false, parsed.refusal};
    if (parsed.сеанс) {
        // The entry is dated here, by the service's clock, exactly as the trainer dates it.
        const AppendTime time = AppendTime::now();
        const QByteArray entry = results_text::fileEntry(
            *parsed.сеанс, QDateTime::fromMSecsSinceEpoch(time.msSinceEpoch));
        outcome = file.append(entry, {caller, loginOf(caller)}, time);
    }
    if (!outcome.written) {
        log(QStringLiteral("user %1: %2").arg(caller).arg(outcome.message));
    }
    return results_reply::compose(outcome);
}

QByteArray refusal(const QString& why)
{
    return results_reply::compose(
        {false, QStringLiteral("Результаты не записаны в файл «%1»: %2.").arg(resultsPath, why)});
}

}  // namespace

int main(int argc, char* argv[])
{
    ::signal(SIGPIPE, SIG_IGN);
    // The teachers' group reads the files; nobody else sees them.
    ::umask(027);
    QString configPath = QString::fromLatin1(site_config::defaultPath);
    if (argc >= 3 && std::strcmp(argv[argc - 2], "--config") == 0) {
        configPath = QString::fromLocal8Bit(argv[argc - 1]);
        argc -= 2;
    }
    int listening = -1;
    if (argc == 1) {
        listening = listening_socket::fromActivation();
        if (listening < 0) {
            log(
                QStringLiteral("tapotop-results: нет сокета от systemd; без systemd запустите "
                               "tapotop-results --listen <путь сокета>"));
            return 2;
        }
    } else if (argc == 3 && std::strcmp(argv[1], "--listen") == 0) {
        QString problem;
        listening = listening_socket::listenAt(QString::fromLocal8Bit(argv[2]), problem);
        if (listening < 0) {
            log(QStringLiteral("tapotop-results: %1").arg(problem));
            return 1;
        }
    } else {
        log(QStringLiteral(
            "usage: tapotop-results [--listen <socket path>] [--config <settings file>]"));
        return 2;
    }

    // Before the sending thread starts, which takes the blocked signals over.
    const int stop = stopSignals();
    if (stop < 0) {
        log(QStringLiteral("tapotop-results: сигналы остановки не перехватываются: %1")
                .arg(QString::fromLocal8Bit(std::strerror(errno))));
        return 1;
    }
    const AuditedResultsFile file(resultsPath,
                                  {TAPOTOP_RESULTS_MAX_BYTES, TAPOTOP_COMPANION_MAX_BYTES},
                                  ResultsRights::ofThisProcess());
    // An append cut off when the service was last killed is taken back before anything else.
    if (const AppendOutcome undone = file.undoInterrupted(); !undone.written) {
        log(undone.message);
    }
    const std::unique_ptr<ClassSender> sender = classSender(configPath);
    ResultsService service(
        listening, {},
        {refusal(QStringLiteral("служба записи не получила запрос целиком за 5 с")),
         refusal(QStringLiteral("запрос длиннее, чем бывает у тренажёра")),
         refusal(QStringLiteral("служба записи занята другими запросами, повторите позже"))},
        [&](const QByteArray& request, uid_t caller) {
            QByteArray reply = handle(file, request, caller);
            if (sender) {
                sender->nudge();
            }
            return reply;
        });
    const int error = service.run(stop, [](int connections) {
        log(QStringLiteral("tapotop-results: остановка; начатых запросов дослуживается: %1")
                .arg(connections));
    });
    if (error != 0) {
        log(QStringLiteral("tapotop-results: сокет перестал принимать соединения: %1")
                .arg(QString::fromLocal8Bit(std::strerror(error))));
    }
    const int status = error == 0 ? 0 : 1;
    if (sender && !sender->stop(classSendFinish)) {
        // The sending thread waits on a share that hangs; the end of the process ends the wait
        // (a hard NFS mount's calls give way to it), and the entry goes at the next start.
        log(QStringLiteral("tapotop-results: отправка в папку класса не закончилась за %1 с; "
                           "ждущие записи уйдут при следующем запуске")
                .arg(classSendFinish.count()));
        std::fflush(stderr);
        ::_exit(status);
    }
    return status;
}
