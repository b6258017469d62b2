#pragma once

#include <QApplication>
#include <QMessageBox>
#include <QStringList>
#include <QTimer>

// Answers every message box that comes up while it lives, with its default button, as a pupil
// or a teacher would, and remembers what each said.
class MessageAnswerer {
public:
    MessageAnswerer()
    {
        m_poll.setInterval(10);
        QObject::connect(&m_poll, &QTimer::timeout, [this] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                messages << box->text();
                box->accept();
            }
        });
        m_poll.start();
    }

    QStringList messages;

private:
    QTimer m_poll;
};
