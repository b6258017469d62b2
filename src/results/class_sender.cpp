/*
 * One worker thread loops in run: it sleeps until nudged, stopped or due for a retry, sends, then
 * passes the outcome to report. The mutex guards the two flags and is free during a send, so nudge
 * does not wait for the share.
 */
#include "results/class_sender.h"

ClassSender::ClassSender(ClassCopy copy, std::chrono::milliseconds retry, Log log)
    : m_copy(std::move(copy)),
      m_retry(retry),
      m_log(std::move(log)),
      m_thread([this](const std::stop_token& stop) {
          run(stop);
          {
              // Set under the mutex, so stop cannot see the old flag and then sleep through the
              // notification.
              const std::lock_guard<std::mutex> guard(m_mutex);
              m_finished = true;
          }
          m_finishedChanged.notify_all();
      })
{
}

ClassSender::~ClassSender()
{
    // The destructor of m_thread then joins, with no time limit, before the other members go.
    m_thread.request_stop();
}

void ClassSender::nudge()
{
    {
        const std::lock_guard<std::mutex> guard(m_mutex);
        m_nudged = true;
    }
    m_wake.notify_one();
}

bool ClassSender::stop(std::chrono::milliseconds within)
{
    m_thread.request_stop();
    std::unique_lock<std::mutex> guard(m_mutex);
    return m_finishedChanged.wait_for(guard, within, [this] { return m_finished; });
}

void ClassSender::report(const ClassCopy::Outcome& outcome)
{
    // Problems "", A, A, "" in turn log twice: A once, then the recovery.
    if (outcome.problem != m_lastProblem) {
        if (!outcome.problem.isEmpty()) {
            m_log(QStringLiteral("папка класса: %1; записей ждёт отправки: %2")
                      .arg(outcome.problem)
                      .arg(outcome.waiting));
        } else {
            m_log(QStringLiteral("папка класса снова принимает записи, отправлено: %1")
                      .arg(outcome.sent));
        }
        m_lastProblem = outcome.problem;
    }
}

void ClassSender::run(const std::stop_token& stop)
{
    bool waiting = false;
    while (!stop.stop_requested()) {
        {
            std::unique_lock<std::mutex> guard(m_mutex);
            const auto woken = [this] { return m_nudged; };
            if (waiting) {
                m_wake.wait_for(guard, stop, m_retry, woken);
            } else {
                m_wake.wait(guard, stop, woken);
            }
            if (stop.stop_requested()) {
                return;
            }
            // Cleared before the send, so a nudge arriving during it causes another pass.
            m_nudged = false;
        }
        const ClassCopy::Outcome outcome = m_copy.sendWaiting();
        report(outcome);
        waiting = outcome.waiting > 0 || !outcome.problem.isEmpty();
    }
}
