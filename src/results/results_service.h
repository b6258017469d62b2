#pragma once

#include <QByteArray>

#include <chrono>
#include <functional>

#include <sys/types.h>

// The results service's loop: takes connections on a listening Unix stream socket, reads each
// client's whole request (to the client's end of writing) under a deadline, and only then hands
// it to `handle` with the caller's user id as the kernel tells it, never as the request says.
// Requests are read side by side, so a client that stops half-way holds nothing but its own
// connection; the handler runs one request at a time and its answer goes back to the client.
// Asked to stop, it finishes what pupils have begun: every connection made by then is served
// to its answer (or its deadline), and none is cut off half-way.
class ResultsService {
public:
    struct Limits {
        std::chrono::milliseconds requestWait{5000};  // from connecting to the whole request
        qsizetype requestBytes = 1024;                // one byte more and the request is refused
        int connections = 256;                        // open at once, all callers together
        int connectionsPerAccount = 8;                // open at once from one account
    };
    // Returns the answer for the client.
    using Handler = std::function<QByteArray(const QByteArray& request, uid_t caller)>;
    // What the service tells a client it cannot serve.
    struct Refusals {
        QByteArray tooSlow;
        QByteArray tooLong;
        QByteArray busy;
    };

    ResultsService(int listeningSocket, Limits limits, Refusals refusals, Handler handle);
    ~ResultsService();
    ResultsService(const ResultsService&) = delete;
    ResultsService& operator=(const ResultsService&) = delete;

    // Hears that the service stops, and how many connections it still serves.
    using Stopping = std::function<void(int connections)>;

    // Serves until `stop` becomes readable (-1: never) or the listening socket fails; then
    // takes no new connection, serves the ones it has to their answers, and returns 0 or the
    // socket's error.
    int run(int stop = -1, const Stopping& stopping = {});

private:
    struct Client;
    void acceptClients();
    // Reads what the client sent; returns whether the connection stays open.
    bool readFrom(Client& client);
    void answer(Client& client, const QByteArray& reply);

    int m_listening;
    Limits m_limits;
    Refusals m_refusals;
    Handler m_handle;
    std::vector<Client> m_clients;
};
