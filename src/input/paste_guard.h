#pragma once

#include <QObject>

#include <functional>

class QLineEdit;

// Text pasted into a text box never goes in as it is: every way of pasting (Ctrl+V,
// Shift+Insert, the X11 middle button, dropping) is caught and the text is handed to
// `onPaste`, which inserts what the box accepts; without `onPaste` nothing is pasted. The box
// has no context menu.
class PasteGuard : public QObject {
public:
    explicit PasteGuard(QLineEdit* box);

    std::function<void(const QString& text)> onPaste;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void paste(const QString& text);

    QLineEdit* m_box;
};
