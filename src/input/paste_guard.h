#pragma once

#include <QObject>

#include <functional>

class QLineEdit;

// Text pasted into a text box never goes in as it is: every way of pasting (Ctrl+V,
// Shift+Insert, the context menu, the X11 middle button, dropping) is caught and the text is
// handed to `onPaste`, which inserts what the box accepts.
class PasteGuard : public QObject {
public:
    explicit PasteGuard(QLineEdit* box);

    std::function<void(const QString& text)> onPaste;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showContextMenu(const QPoint& globalPos);
    void paste(const QString& text);

    QLineEdit* m_box;
};
