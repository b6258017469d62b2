/*
 * Delivers a run to a local service over a Unix stream socket and turns the result into an
 * AppendOutcome. write() composes the request and sets one deadline; exchange() connects, sends,
 * closes its sending side and reads until the other end closes, with waitFor() holding each wait
 * to what is left of that deadline. An unreachable service and a silent one become failures with
 * different messages, while an answer, even an empty one, goes to results_reply::parse.
 */
#include "results/service_results_writer.h"

#include "results/append_io.h"
#include "results/results_request.h"

#include <QFile>

#include <array>
#include <cerrno>
#include <cstring>
#include <thread>

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

using append_io::Descriptor;

namespace {

using Clock = std::chrono::steady_clock;

// Waits until `fd` is ready for `events` or the deadline passes; returns whether it is ready.
bool waitFor(int fd, short events, Clock::time_point deadline)
{
    for (;;) {
        // Rounded up, so 0.4 ms left still polls for 1 ms; rounding down would give 0 and report a
        // timeout too early. Recomputing it on each pass keeps interrupted polls from stretching
        // the wait.
        const auto left =
            std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0) {
            return false;
        }
        pollfd ready{fd, events, 0};
        const int polled = ::poll(&ready, 1, static_cast<int>(left));
        // A hang-up or socket error also counts as ready here; the send or recv that follows picks
        // it up.
        if (polled > 0) {
            return true;
        }
        if (polled < 0 && errno != EINTR) {
            return false;
        }
    }
}

// Unreachable comes with `error` filled in. Silent means that a wait gave up, and leaves `error`
// alone. Answered says only that reading ended, not that the reply is complete or well formed.
enum class Exchange { Answered, Unreachable, Silent };

Exchange exchange(const QString& socketPath, const QByteArray& request, Clock::time_point deadline,
                  QByteArray& reply, int& error)
{
    const QByteArray name = QFile::encodeName(socketPath);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The name must leave room for the closing zero that `address{}` already put there: where
    // sun_path has 108 bytes, 107 is the longest name that passes.
    if (name.size() >= static_cast<qsizetype>(sizeof address.sun_path)) {
        error = ENAMETOOLONG;
        return Exchange::Unreachable;
    }
    std::memcpy(address.sun_path, name.constData(), static_cast<size_t>(name.size()));
    const Descriptor socket(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
    if (socket.get() < 0) {
        error = errno;
        return Exchange::Unreachable;
    }
    while (::connect(socket.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) !=
           0) {
        if (errno != EAGAIN && errno != EINTR) {
            error = errno;
            return Exchange::Unreachable;
        }
        // The service's queue of new connections is full: it is busy or stopped.
        if (Clock::now() >= deadline) {
            return Exchange::Silent;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    qsizetype sent = 0;
    while (sent < request.size()) {
        if (!waitFor(socket.get(), POLLOUT, deadline)) {
            return Exchange::Silent;
        }
        // MSG_NOSIGNAL makes a peer that closed early show up as an EPIPE error; without it
        // SIGPIPE would by default end the whole trainer.
        const ssize_t part = ::send(socket.get(), request.constData() + sent,
                                    static_cast<size_t>(request.size() - sent), MSG_NOSIGNAL);
        if (part < 0 && errno != EINTR && errno != EAGAIN) {
            error = errno;
            return Exchange::Unreachable;
        }
        // An interrupted or would-block send returns -1, counted as 0 bytes, so the loop waits and
        // offers the same bytes again.
        sent += std::max<ssize_t>(part, 0);
    }
    ::shutdown(socket.get(), SHUT_WR);  // the whole request is there
    std::array<char, 1024> buffer{};
    for (;;) {
        if (!waitFor(socket.get(), POLLIN, deadline)) {
            return Exchange::Silent;
        }
        const ssize_t got = ::recv(socket.get(), buffer.data(), buffer.size(), 0);
        if (got == 0) {
            return Exchange::Answered;
        }
        if (got < 0 && errno != EINTR && errno != EAGAIN) {
            return Exchange::Answered;  // what came so far is judged as an answer
        }
        if (got > 0) {
            reply.append(buffer.data(), got);
        }
    }
}

}  // namespace

AppendOutcome ServiceResultsWriter::write(const Сеанс& сеанс, const QDateTime& /*when*/) const
{
    QByteArray reply;
    int error = 0;
    // The limit covers connecting, sending and reading together, not each step separately.
    const Exchange result = exchange(m_socketPath, results_request::compose(сеанс),
                                     Clock::now() + m_answerLimit, reply, error);
    if (result == Exchange::Unreachable) {
        return append_io::failure(m_resultsPath,
                                  QStringLiteral("служба записи недоступна (%1): %2")
                                      .arg(m_socketPath, append_io::reasonOf(error)));
    }
    if (result == Exchange::Silent) {
        const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(m_answerLimit);
        return append_io::failure(
            m_resultsPath,
            QStringLiteral("служба записи не ответила за %1 с").arg(seconds.count()));
    }
    return results_reply::parse(reply, m_resultsPath);
}
