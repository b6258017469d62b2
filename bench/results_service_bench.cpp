// Requests per second through the results service: a class of 30 pupils (30 accounts, each a
// process of its own) leaves at the same moment, each sending one request; the time runs from
// the moment they are let go until the last answer. The service is a build of the real program
// writing into a folder of the build tree. Needs root (the pupils' accounts are user ids).
#include <QByteArray>
#include <QDir>
#include <QFile>

#include <benchmark/benchmark.h>

#include <chrono>
#include <csignal>
#include <cstring>
#include <vector>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr int classSize = 30;
const QByteArray request =
    "tapotop-results 1\nУченик\n2000 0 300 400\n" + QByteArray("0 0 0 0\n").repeated(6);

bool sendOne(const char* path)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path, sizeof address.sun_path - 1);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
        ::send(fd, request.constData(), static_cast<size_t>(request.size()), 0) != request.size()) {
        return false;
    }
    ::shutdown(fd, SHUT_WR);
    char answer[256];
    const ssize_t got = ::recv(fd, answer, sizeof answer, MSG_WAITALL);
    return got > 0 && QByteArray(answer, got) == "записано\n";
}

void ClassLeavingAtOnce(benchmark::State& state)
{
    const QString folder = QStringLiteral(BENCH_RESULTS_DIR);
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    ::chmod(QFile::encodeName(folder).constData(), 02750);
    // The pupils reach the socket, not the results folder.
    char socketFolder[] = "/tmp/tapotop-bench-XXXXXX";
    if (::mkdtemp(socketFolder) == nullptr || ::chmod(socketFolder, 0755) != 0) {
        state.SkipWithError("no folder for the socket");
        return;
    }
    const QByteArray socketPath = QByteArray(socketFolder) + "/results.socket";
    const pid_t service = ::fork();
    if (service == 0) {
        ::execl(BENCH_SERVICE, BENCH_SERVICE, "--listen", socketPath.constData(), nullptr);
        ::_exit(127);
    }
    while (::access(socketPath.constData(), F_OK) != 0) {
        ::usleep(10000);
    }
    uid_t nextUid = 200000;  // a new account for every request: the flood limit never refuses
    int failed = 0;
    for (auto _ : state) {
        int go[2];
        if (::pipe(go) != 0) {
            state.SkipWithError("no pipe");
            break;
        }
        std::vector<pid_t> pupils;
        for (int i = 0; i < classSize; ++i) {
            const uid_t uid = nextUid++;
            const pid_t pupil = ::fork();
            if (pupil == 0) {
                ::close(go[1]);
                if (::setgid(uid) != 0 || ::setuid(uid) != 0) {
                    ::_exit(2);
                }
                char start;
                (void)::read(go[0], &start, 1);
                ::_exit(sendOne(socketPath.constData()) ? 0 : 1);
            }
            pupils.push_back(pupil);
        }
        ::close(go[0]);
        ::usleep(100000);  // every pupil is waiting
        const auto began = std::chrono::steady_clock::now();
        ::close(go[1]);
        for (const pid_t pupil : pupils) {
            int status = 0;
            ::waitpid(pupil, &status, 0);
            failed += WIFEXITED(status) && WEXITSTATUS(status) == 0 ? 0 : 1;
        }
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count());
    }
    ::kill(service, SIGTERM);
    ::waitpid(service, nullptr, 0);
    ::unlink(socketPath.constData());
    ::rmdir(socketFolder);
    if (failed > 0) {
        state.SkipWithError("some requests were not written");
    }
    state.SetItemsProcessed(state.iterations() * classSize);
}
BENCHMARK(ClassLeavingAtOnce)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

BENCHMARK_MAIN();
