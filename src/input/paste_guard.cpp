#include "input/paste_guard.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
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
            showContextMenu(static_cast<QContextMenuEvent*>(event)->globalPos());
            return true;
        default:
            return false;
    }
}

void PasteGuard::showContextMenu(const QPoint& globalPos)
{
    // The box's own menu would paste the clipboard unfiltered, so the box gets this one, with
    // the same entries in the pupils' language.
    auto* menu = new QMenu(m_box);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    const bool editable = !m_box->isReadOnly();
    const bool selected = m_box->hasSelectedText();
    const auto add = [menu](const QString& caption, bool enabled, auto&& run) {
        QAction* action = menu->addAction(caption);
        action->setEnabled(enabled);
        QObject::connect(action, &QAction::triggered, menu, run);
        return action;
    };
    add(QStringLiteral("Отменить"), editable && m_box->isUndoAvailable(),
        [this] { m_box->undo(); });
    add(QStringLiteral("Повторить"), editable && m_box->isRedoAvailable(),
        [this] { m_box->redo(); });
    menu->addSeparator();
    add(QStringLiteral("Вырезать"), editable && selected, [this] { m_box->cut(); });
    add(QStringLiteral("Копировать"), selected, [this] { m_box->copy(); });
    QAction* pasteAction =
        add(QStringLiteral("Вставить"), editable && !QGuiApplication::clipboard()->text().isEmpty(),
            [this] { paste(QGuiApplication::clipboard()->text()); });
    pasteAction->setObjectName(QStringLiteral("edit-paste"));
    add(QStringLiteral("Удалить"), editable && selected, [this] { m_box->del(); });
    menu->addSeparator();
    add(QStringLiteral("Выделить всё"), !m_box->text().isEmpty(), [this] { m_box->selectAll(); });
    menu->popup(globalPos);
}

void PasteGuard::paste(const QString& text)
{
    if (onPaste && !m_box->isReadOnly()) {
        onPaste(text);
    }
}
