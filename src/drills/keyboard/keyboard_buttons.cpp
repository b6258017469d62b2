/*
 * Turns a table of picture keys into push buttons and looks after their place, colour and click
 * reports. The constructor makes one button per table entry, in table order, and later lookups
 * rely on it: index i in m_keys and in m_buttons means the same key. The table is only viewed
 * through a span, so it has to outlive this object. The colours are the sole record kept here of
 * the current target, which is why resetColours must run before paintTarget when the target
 * changes. Presses reach the screen through the event filter and onMouseDown.
 */
#include "drills/keyboard/keyboard_buttons.h"

#include "core/controls.h"
#include "drills/keyboard/key_accessibility.h"

#include <QEvent>
#include <QIcon>
#include <QPushButton>

#include <algorithm>
#include <iterator>

namespace {

const char* pictureFile(KeyPicture picture)
{
    switch (picture) {
        case KeyPicture::LeftArrow:
            return ":/pictures/key_left_arrow.svg";
        case KeyPicture::SystemKey:
            return ":/pictures/key_system.svg";
        case KeyPicture::MenuKey:
            return ":/pictures/key_menu.svg";
        case KeyPicture::Comma:
            return ":/pictures/key_comma.svg";
        case KeyPicture::Dot:
            return ":/pictures/key_dot.svg";
        case KeyPicture::None:
            break;
    }
    return nullptr;
}

// The pictures' design sizes in pixels.
QSize pictureSize(KeyPicture picture)
{
    switch (picture) {
        case KeyPicture::LeftArrow:
            return {22, 18};
        case KeyPicture::SystemKey:
            return {28, 25};
        case KeyPicture::MenuKey:
            return {19, 23};
        case KeyPicture::Comma:
            return {8, 16};
        case KeyPicture::Dot:
            return {12, 23};
        case KeyPicture::None:
            break;
    }
    return {};
}

QFont keyFont(const KeyFont& font)
{
    // Without a face the entry's point size and weight are ignored and the application's default
    // font is used.
    if (font.face == nullptr) {
        return QFont();
    }
    return controls::font(QString::fromLatin1(font.face), font.points, font.bold);
}

void setColour(QPushButton* key, const QColor& colour)
{
    // resetColours passes every target key through here, red or not, so the check limits
    // announceKeyState to keys whose colour really changes.
    if (controls::backColour(key) != colour) {
        controls::setBackColour(key, colour);
        announceKeyState(key);
    }
}

}  // namespace

KeyboardButtons::KeyboardButtons(QWidget* screen, std::span<const PictureKey> keys)
    : QObject(screen), m_keys(keys)
{
    m_buttons.reserve(keys.size());
    for (const PictureKey& key : keys) {
        // A single "&" would be taken for a shortcut mark and vanish from the face.
        QString caption = QString::fromUtf8(key.caption);
        caption.replace(QLatin1Char('&'), QStringLiteral("&&"));
        // Marked before any caption or name is set: those changes already make the toolkit
        // build and keep the key's accessible interface.
        auto* button = new QPushButton(screen);
        makeKeyAccessible(button);
        button->setText(caption);
        controls::named(button, QString::fromUtf8(key.name));
        button->setFont(keyFont(key.font));
        // A key never takes the focus by itself; the screen decides where it goes on a click.
        button->setFocusPolicy(Qt::NoFocus);
        button->setAutoDefault(false);
        controls::setBackColour(button, normalColour());
        if (const char* file = pictureFile(key.picture)) {
            button->setIcon(QIcon(QString::fromLatin1(file)));
            // The halves of the split key keep their caption for the drill to compare with,
            // but show only their picture.
            if (!caption.isEmpty()) {
                controls::setTextColour(button, Qt::transparent);
            }
        }
        button->installEventFilter(this);
        m_buttons.push_back(button);
    }
}

void KeyboardButtons::place(KeyboardOrigin origin, double twipsPerPixel)
{
    for (std::size_t i = 0; i < m_keys.size(); ++i) {
        const PictureKey& key = m_keys[i];
        QPushButton* button = m_buttons[i];
        const TwipsRect rect = keyRect(key, origin);
        // Sized first, because the room for the picture is read back from the button below.
        controls::setSizeTwips(button, rect.width, rect.height, twipsPerPixel);
        controls::moveTwips(button, rect.left, rect.top, twipsPerPixel);
        if (key.picture != KeyPicture::None) {
            // The picture keeps its design size unless the key is too small for it.
            const QSize room = button->size() - QSize(4, 4);
            QSize size = pictureSize(key.picture);
            if (size.width() > room.width() || size.height() > room.height()) {
                // At 15 twips per pixel the dot key of the Russian picture, 612 by 252 twips, is
                // about 41 by 17 pixels. Its 12 by 23 picture is too tall for the 13 or so that
                // remain inside the margin, so it shrinks to about 7 by 13.
                size.scale(room, Qt::KeepAspectRatio);
            }
            button->setIconSize(size);
        }
    }
}

void KeyboardButtons::resetColours()
{
    for (std::size_t i = 0; i < m_keys.size(); ++i) {
        if (m_keys[i].target) {
            setColour(m_buttons[i], normalColour());
        }
    }
}

void KeyboardButtons::paintTarget(const QString& text)
{
    for (std::size_t i = 0; i < m_keys.size(); ++i) {
        // Compares with the text on the button, where & stands doubled, so a target key with that
        // caption would not match a single &. A text that no target key bears paints nothing.
        if (m_keys[i].target && m_buttons[i]->text() == text) {
            setColour(m_buttons[i], targetColour());
        }
    }
}

QPushButton* KeyboardButtons::button(const char* name) const
{
    for (std::size_t i = 0; i < m_keys.size(); ++i) {
        if (qstrcmp(m_keys[i].name, name) == 0) {
            return m_buttons[i];
        }
    }
    return nullptr;
}

std::vector<QPushButton*> KeyboardButtons::paintedKeys() const
{
    std::vector<QPushButton*> painted;
    std::copy_if(m_buttons.begin(), m_buttons.end(), std::back_inserter(painted),
                 [](QPushButton* b) { return controls::backColour(b) == targetColour(); });
    return painted;
}

bool KeyboardButtons::eventFilter(QObject* watched, QEvent* event)
{
    // Qt reports the second press of a double click as MouseButtonDblClick instead of
    // MouseButtonPress, so both types count. onMouseDown is tested because calling an empty
    // std::function throws.
    if ((event->type() == QEvent::MouseButtonPress ||
         event->type() == QEvent::MouseButtonDblClick) &&
        onMouseDown) {
        onMouseDown(static_cast<QPushButton*>(watched));
    }
    // The base class returns false, so the button still handles the press itself.
    return QObject::eventFilter(watched, event);
}
