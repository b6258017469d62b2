#include "input/paste_guard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>

PasteGuard::PasteGuard(QLineEdit* box) : QObject(box), m_box(box)
{
    box->setAcceptDrops(false);
    box->installEventFilter(this);
}

bool PasteGuard::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_box) {
        return false;
    }
    switch (event->type()) {
        case QEvent::KeyPress:
            if (static_cast<QKeyEvent*>(event)->matches(QKeySequence::Paste)) {
                paste(QGuiApplication::clipboard()->text());
                return true;
            }
            return false;
        case QEvent::ShortcutOverride:
            // Claim the paste keys so no window shortcut takes them from the box.
            if (static_cast<QKeyEvent*>(event)->matches(QKeySequence::Paste)) {
                event->accept();
                return true;
            }
            return false;
        case QEvent::MouseButtonRelease:
            if (static_cast<QMouseEvent*>(event)->button() == Qt::MiddleButton) {
                if (QGuiApplication::clipboard()->supportsSelection()) {
                    paste(QGuiApplication::clipboard()->text(QClipboard::Selection));
                }
                return true;
            }
            return false;
        case QEvent::ContextMenu:
            // Swallowed, from the menu key and the right button alike: the box's own menu would
            // paste past the filter and take the menu key's release from the key guard.
            return true;
        default:
            return false;
    }
}

void PasteGuard::paste(const QString& text)
{
    if (onPaste && !m_box->isReadOnly()) {
        onPaste(text);
    }
}
