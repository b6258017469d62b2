#pragma once

#include "drills/keyboard/keyboard_layout.h"
#include "drills/keyboard/keyboard_pictures.h"

#include <QColor>
#include <QObject>

#include <functional>
#include <span>
#include <vector>

class QPushButton;
class QWidget;

// The keys of a keyboard picture as buttons on a screen, built from the picture's table.
// The picture takes no input: a click on a key only reports the press, so the screen can hand
// the keyboard focus back to its key catcher.
class KeyboardButtons : public QObject {
public:
    KeyboardButtons(QWidget* screen, std::span<const PictureKey> keys);

    static QColor normalColour() { return QColor(192, 192, 255); }
    static QColor targetColour() { return QColor(255, 0, 0); }

    // Moves every key to its place under the keyboard's origin; sizes never change.
    void place(KeyboardOrigin origin, double twipsPerPixel);
    // f3: every target key light blue again.
    void resetColours();
    // f1: the target key whose caption is `text` turns red. It does not reset the others.
    void paintTarget(const QString& text);

    QPushButton* button(const char* name) const;
    // The target keys painted red at the moment.
    std::vector<QPushButton*> paintedKeys() const;
    const std::vector<QPushButton*>& buttons() const { return m_buttons; }

    // Called on every mouse press on a key (any button), after the toolkit has moved the
    // focus as the key's focus policy says.
    std::function<void(QPushButton* key)> onMouseDown;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::span<const PictureKey> m_keys;
    std::vector<QPushButton*> m_buttons;  // in the order of m_keys
};
