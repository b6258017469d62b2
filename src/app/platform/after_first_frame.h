#pragma once

#include <QObject>
#include <QTimer>

#include <chrono>
#include <functional>

// Calls a function once, right after the program's first window has been drawn on the display,
// or when a time limit passes without any window being shown. Work that the first frame does
// not need waits for it here, so that it does not compete with the start for the processors.
class AfterFirstFrame : public QObject {
public:
    AfterFirstFrame(std::function<void()> then, std::chrono::milliseconds limit);

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fire();

    std::function<void()> m_then;
    QTimer m_limit;
    bool m_fired = false;
};
