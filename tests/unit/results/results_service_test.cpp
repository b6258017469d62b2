// The results service's loop on a real socket, in a child process of the test, with a handler
// that answers with what it was given; and the trainer's side against a silent service.
#include "results/results_service.h"
#include "core/session.h"
#include "results/listening_socket.h"
#include "results/service_results_writer.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <array>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <ostream>
#include <string>

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using namespace std::chrono_literals;

constexpr uid_t nobody = 65534;

// A client connection made by hand, so a test can stop it half-way.
class Connection {
public:
    explicit Connection(const QString& path)
    {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const QByteArray name = path.toLocal8Bit();
        std::memcpy(address.sun_path, name.constData(), static_cast<size_t>(name.size()));
        m_fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        // A service that never answers fails the test instead of hanging it.
        const timeval limit{10, 0};
        ::setsockopt(m_fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
        EXPECT_EQ(::connect(m_fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0)
            << std::strerror(errno);
    }
    ~Connection() { ::close(m_fd); }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    void send(const QByteArray& bytes)
    {
        ASSERT_EQ(::send(m_fd, bytes.constData(), static_cast<size_t>(bytes.size()), MSG_NOSIGNAL),
                  bytes.size());
    }
    void finish() { ::shutdown(m_fd, SHUT_WR); }
    bool answered(int waitMs = 0) const
    {
        pollfd ready{m_fd, POLLIN, 0};
        return ::poll(&ready, 1, waitMs) > 0;
    }
    // The whole answer, up to the service's closing of the connection.
    QByteArray answer() const
    {
        QByteArray text;
        std::array<char, 256> buffer{};
        for (ssize_t got; (got = ::recv(m_fd, buffer.data(), buffer.size(), 0)) > 0;) {
            text.append(buffer.data(), got);
        }
        return text;
    }

private:
    int m_fd = -1;
};

// The service in a child process, answering "<caller uid>:<request>" to every whole request.
class ServiceTest : public testing::Test {
protected:
    void SetUp() override
    {
        ::chmod(QFile::encodeName(m_folder.path()).constData(), 0755);  // others may connect
        QString problem;
        const int listening = listening_socket::listenAt(socketPath(), problem);
        ASSERT_GE(listening, 0) << problem.toStdString();
        ASSERT_EQ(::pipe2(m_stop.data(), O_CLOEXEC), 0);
        m_service = ::fork();
        if (m_service == 0) {
            ResultsService service(listening, {requestWait, 32, 64, 2},
                                   {"slow\n", "long\n", "busy\n"},
                                   [](const QByteArray& request, uid_t caller) {
                                       return QByteArray::number(caller) + ':' + request;
                                   });
            ::_exit(service.run(m_stop[0]));
        }
        m_listening = listening;
        ::close(m_stop[0]);
    }
    void TearDown() override
    {
        ::close(m_stop[1]);
        ::close(m_listening);
        if (m_service > 0) {
            ::kill(m_service, SIGKILL);
            ::waitpid(m_service, nullptr, 0);
        }
    }
    QString socketPath() const { return m_folder.filePath(QStringLiteral("results.socket")); }
    void askToStop() const { ASSERT_EQ(::write(m_stop[1], "x", 1), 1); }
    // The listening socket is shut down under the service.
    void shutListener() const { ASSERT_EQ(::shutdown(m_listening, SHUT_RDWR), 0); }
    // What the service's loop returned, if it did within `waitMs`; -1 otherwise.
    int returned(int waitMs)
    {
        for (int waited = 0; waited <= waitMs; waited += 10) {
            int status = 0;
            if (::waitpid(m_service, &status, WNOHANG) == m_service) {
                m_service = -1;
                return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            }
            ::usleep(10000);
        }
        return -1;
    }

    static constexpr std::chrono::milliseconds requestWait = 3s;

private:
    QTemporaryDir m_folder;
    std::array<int, 2> m_stop{-1, -1};
    int m_listening = -1;  // the service's, shared
    pid_t m_service = -1;
};

TEST_F(ServiceTest, AClientStoppedHalfWayDelaysNoOther)
{
    Connection stopped(socketPath());
    stopped.send("half a req");
    Connection other(socketPath());
    other.send("whole");
    other.finish();
    EXPECT_EQ(other.answer(), QByteArray::number(::getuid()) + ":whole");
    EXPECT_FALSE(stopped.answered()) << "the stopped client was served before the other";
    // Its time runs out, and nothing of what it sent reached the handler.
    EXPECT_TRUE(stopped.answered(5000));
    EXPECT_EQ(stopped.answer(), "slow\n");
}

// The ways the loop ends: asked to, or with its listening socket gone.
struct End {
    const char* name;
    bool askedToStop;  // or its listening socket shut down
    int returns;
};

void PrintTo(const End& end, std::ostream* out)
{
    *out << end.name;
}

class ServiceEnd : public ServiceTest, public testing::WithParamInterface<End> {};

TEST_P(ServiceEnd, ServesTheRequestsBegunThenReturns)
{
    Connection begun(socketPath());
    begun.send("half a ");
    // Answered after the first connected, so the first is taken too.
    Connection other(socketPath());
    other.finish();
    EXPECT_EQ(other.answer(), QByteArray::number(::getuid()) + ':');
    if (GetParam().askedToStop) {
        askToStop();
    } else {
        shutListener();
    }
    EXPECT_EQ(returned(300), -1) << "the loop returned with a request half-way";
    begun.send("request");
    begun.finish();
    EXPECT_EQ(begun.answer(), QByteArray::number(::getuid()) + ":half a request");
    EXPECT_EQ(returned(5000), GetParam().returns) << "not returned once the requests were served";
}

const End ends[] = {
    {"asked_to_stop", true, 0},
    {"socket_shut_down", false, ESHUTDOWN},
};

INSTANTIATE_TEST_SUITE_P(ServiceTest, ServiceEnd, testing::ValuesIn(ends),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ServiceTest, TheCallerIsWhoTheKernelSaysNotWhatTheRequestSays)
{
    const pid_t child = ::fork();
    if (child == 0) {
        if (::setgid(nobody) != 0 || ::setuid(nobody) != 0) {
            ::_exit(2);
        }
        Connection pupil(socketPath());
        pupil.send("uid 0");
        pupil.finish();
        ::_exit(pupil.answer() == QByteArray::number(nobody) + ":uid 0" ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
}

TEST_F(ServiceTest, OverlongRequestsAndTooManyConnectionsOfOneAccountAreRefused)
{
    Connection overlong(socketPath());
    overlong.send(QByteArray(64, 'x'));
    EXPECT_EQ(overlong.answer(), "long\n");

    Connection first(socketPath());
    Connection second(socketPath());
    Connection third(socketPath());  // two at once per account
    EXPECT_EQ(third.answer(), "busy\n");
    first.finish();
    EXPECT_EQ(first.answer(), QByteArray::number(::getuid()) + ':');
}

// The trainer against a service that takes the connection and never answers.
TEST(ServiceResultsWriter, GivesUpOnASilentServiceWithAMessage)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("results.socket"));
    QString problem;
    const int silent = listening_socket::listenAt(path, problem);
    ASSERT_GE(silent, 0) << problem.toStdString();
    Сеанс run;
    run.фамилия = QStringLiteral("Петрова");
    const AppendOutcome outcome =
        ServiceResultsWriter(path, QStringLiteral("/var/lib/tapotop/Трен.txt"), 1s).write(run, {});
    ::close(silent);
    EXPECT_FALSE(outcome.written);
    EXPECT_EQ(outcome.message, QStringLiteral("Результаты не записаны в файл "
                                              "«/var/lib/tapotop/Трен.txt»: служба записи не "
                                              "ответила за 1 с."));

    const AppendOutcome missing =
        ServiceResultsWriter(path, QStringLiteral("/var/lib/tapotop/Трен.txt"), 1s).write(run, {});
    EXPECT_FALSE(missing.written);
    EXPECT_TRUE(missing.message.contains(QStringLiteral("служба записи недоступна")))
        << missing.message.toStdString();
}

}  // namespace
