/*
 * Gives the keys of a keyboard picture their own accessible interface, which reports a key painted
 * pure red as selected. makeKeyAccessible marks a button with a property, and the factory it
 * installs answers for marked buttons only. The state is read from the button's colour on each
 * query, so a repaint should come before announceKeyState.
 */
#include "drills/keyboard/key_accessibility.h"

#include "core/controls.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPushButton>
#include <QVariant>

namespace {

constexpr const char* pictureKeyProperty = "pictureKey";

bool painted(const QPushButton* key)
{
    return controls::backColour(key) == QColor(255, 0, 0);
}

class PictureKeyAccessible : public QAccessibleWidget {
public:
    explicit PictureKeyAccessible(QPushButton* key) : QAccessibleWidget(key, QAccessible::Button) {}

    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Name && widget()->accessibleName().isEmpty()) {
            // In a button caption "&&" stands for one literal ampersand, so the name is given with
            // a single one.
            return QString(key()->text()).replace(QStringLiteral("&&"), QStringLiteral("&"));
        }
        return QAccessibleWidget::text(kind);
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.selectable = true;
        state.selected = painted(key());
        return state;
    }

private:
    QPushButton* key() const { return static_cast<QPushButton*>(widget()); }
};

QAccessibleInterface* pictureKeyFactory(const QString& /*className*/, QObject* object)
{
    if (object == nullptr || !object->property(pictureKeyProperty).toBool()) {
        // Null tells Qt that this factory does not handle the object, so ordinary buttons keep
        // their usual interface.
        return nullptr;
    }
    if (auto* key = qobject_cast<QPushButton*>(object)) {
        return new PictureKeyAccessible(key);
    }
    return nullptr;
}

}  // namespace

void makeKeyAccessible(QPushButton* key)
{
    // Qt keeps one list of factories for the whole application; ours is added once.
    static const bool installed = [] {
        QAccessible::installFactory(pictureKeyFactory);
        return true;
    }();
    (void)installed;
    key->setProperty(pictureKeyProperty, true);
}

void announceKeyState(QPushButton* key)
{
    if (!QAccessible::isActive()) {
        return;
    }
    QAccessible::State changed;
    // In a change event this flag names what changed, not its new value; the listener gets that
    // from state().
    changed.selected = true;
    QAccessibleStateChangeEvent event(key, changed);
    QAccessible::updateAccessibility(&event);
}
