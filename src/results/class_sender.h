#pragma once

#include "results/class_copy.h"

#include <QString>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <stop_token>
#include <thread>

// Sends the class copy on a thread of its own, so that a share that hangs (a hard NFS mount
// whose server is away) never holds up a pupil's entry in the local file. It tries when it
// starts, after every new entry, and every `retry` while entries wait; the service stays up as
// long as it runs, so a waiting entry goes out when the share comes back even if no pupil
// writes again. The log hears when sending stops and when it goes on, not every try.
class ClassSender {
public:
    using Log = std::function<void(const QString&)>;

    ClassSender(ClassCopy copy, std::chrono::milliseconds retry, Log log);
    ~ClassSender();
    ClassSender(const ClassSender&) = delete;
    ClassSender& operator=(const ClassSender&) = delete;

    // A new entry is in the local file.
    void nudge();

    // Asks the thread to stop and waits for it at most `within`; returns whether it stopped.
    // One that did not waits in the kernel on a share that hangs, and only the end of the
    // process ends that wait: the caller then ends the process without destroying the sender
    // (its thread still uses it). A send cut off so is finished by the next start.
    bool stop(std::chrono::milliseconds within);

private:
    void run(const std::stop_token& stop);
    void report(const ClassCopy::Outcome& outcome);

    ClassCopy m_copy;
    std::chrono::milliseconds m_retry;
    Log m_log;
    QString m_lastProblem;
    std::mutex m_mutex;
    std::condition_variable_any m_wake;
    bool m_nudged = true;
    bool m_finished = false;
    std::condition_variable m_finishedChanged;
    std::jthread m_thread;  // last: it starts once everything above is made
};
