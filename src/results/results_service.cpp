#include "results/results_service.h"

#include <algorithm>
#include <array>
#include <cerrno>

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

// The deadline is set once on accepting, and bytes that arrive later do not extend it. The struct
// does not close fd itself, so the vector may move clients about freely.
struct ResultsService::Client {
    int fd = -1;
    uid_t uid = 0;
    std::chrono::steady_clock::time_point deadline;
    QByteArray request;
};

namespace {

uid_t peerUid(int fd, bool& known)
{
    // When the lookup fails the uid stays 0, which is root's, so the caller must check known
    // before using it.
    ucred peer{};
    socklen_t size = sizeof peer;
    known = ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && size == sizeof peer;
    return peer.uid;
}

}  // namespace

ResultsService::ResultsService(int listeningSocket, Limits limits, Refusals refusals,
                               Handler handle)
    : m_listening(listeningSocket),
      m_limits(limits),
      m_refusals(std::move(refusals)),
      m_handle(std::move(handle))
{
    // A socket handed over by systemd may block; accepting stops when no client waits.
    ::fcntl(m_listening, F_SETFL, ::fcntl(m_listening, F_GETFL) | O_NONBLOCK);
}

ResultsService::~ResultsService()
{
    for (const Client& client : m_clients) {
        ::close(client.fd);
    }
}

void ResultsService::answer(Client& client, const QByteArray& reply)
{
    // The answer is far smaller than a socket's buffer; a client that does not read it loses it.
    (void)::send(client.fd, reply.constData(), static_cast<size_t>(reply.size()),
                 MSG_NOSIGNAL | MSG_DONTWAIT);
    ::close(client.fd);
    // Only a mark: erasing the client here would shift the list under the loop in run that is
    // still walking it.
    client.fd = -1;
}

void ResultsService::acceptClients()
{
    for (;;) {
        const int fd = ::accept4(m_listening, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0) {
            return;  // none left, or the next poll tells the error
        }
        bool known = false;
        Client client{
            fd, peerUid(fd, known), std::chrono::steady_clock::now() + m_limits.requestWait, {}};
        const auto sameAccount =
            std::count_if(m_clients.begin(), m_clients.end(),
                          [&](const Client& c) { return c.uid == client.uid; });
        // Tested before the client joins the list: with 8 connections open from one account, the
        // ninth is answered busy at once.
        if (!known || std::ssize(m_clients) >= m_limits.connections ||
            sameAccount >= m_limits.connectionsPerAccount) {
            answer(client, m_refusals.busy);
            continue;
        }
        m_clients.push_back(std::move(client));
    }
}

bool ResultsService::readFrom(Client& client)
{
    std::array<char, 1024> buffer{};
    for (;;) {
        const ssize_t got = ::recv(client.fd, buffer.data(), buffer.size(), 0);
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            if (errno == EAGAIN || errno == EWOULDBLOCK) {
                return true;
            }
            // An empty reply sends no bytes, so a broken connection is just closed.
            answer(client, {});
            return false;
        }
        if (got == 0) {
            // The client has said all; only now is the file touched.
            answer(client, m_handle(client.request, client.uid));
            return false;
        }
        client.request.append(buffer.data(), got);
        // Checked after each piece, so with a limit of 1024 a request never holds more than 2048
        // bytes before it is refused.
        if (client.request.size() > m_limits.requestBytes) {
            answer(client, m_refusals.tooLong);
            return false;
        }
    }
}

int ResultsService::run(int stop, const Stopping& stopping)
{
    bool stopped = false;
    int failure = 0;  // the listening socket's error, once it has failed
    std::vector<pollfd> watched;
    for (;;) {
        if (stopped && m_clients.empty()) {
            return failure;
        }
        // The listener and the stop come first (neither is watched once stopping), then one
        // entry per client.
        constexpr std::size_t firstClient = 2;
        watched.assign({pollfd{stopped ? -1 : m_listening, POLLIN, 0},
                        pollfd{stopped ? -1 : stop, POLLIN, 0}});
        auto next = std::chrono::steady_clock::time_point::max();
        for (const Client& client : m_clients) {
            watched.push_back({client.fd, POLLIN, 0});
            next = std::min(next, client.deadline);
        }
        int waitMs = -1;
        if (!m_clients.empty()) {
            const auto left = std::chrono::ceil<std::chrono::milliseconds>(
                next - std::chrono::steady_clock::now());
            waitMs = static_cast<int>(std::max<std::chrono::milliseconds::rep>(left.count(), 0));
        }
        if (::poll(watched.data(), watched.size(), waitMs) < 0) {
            if (errno == EINTR) {
                continue;
            }
            return errno;
        }
        // Clients first: the ones that were read are those whose pollfds follow the first two.
        const auto now = std::chrono::steady_clock::now();
        for (std::size_t i = 0; i < m_clients.size(); ++i) {
            Client& client = m_clients[i];
            if (watched[i + firstClient].revents != 0) {
                readFrom(client);
            }
            if (client.fd >= 0 && now >= client.deadline) {
                answer(client, m_refusals.tooSlow);
            }
        }
        std::erase_if(m_clients, [](const Client& client) { return client.fd < 0; });
        // A listening socket hangs up only when shut down: it will take no connection again.
        const short listener = watched[0].revents;
        const bool failed = (listener & (POLLERR | POLLHUP | POLLNVAL)) != 0;
        if (failed || (watched[1].revents & (POLLIN | POLLERR | POLLHUP | POLLNVAL)) != 0) {
            if (failed) {
                failure = (listener & POLLHUP) != 0 ? ESHUTDOWN : EBADF;
            } else {
                acceptClients();  // pupils who connected before the stop wait in the backlog
            }
            stopped = true;
            if (stopping) {
                stopping(static_cast<int>(m_clients.size()));
            }
        } else if ((watched[0].revents & POLLIN) != 0) {
            acceptClients();
        }
    }
}
