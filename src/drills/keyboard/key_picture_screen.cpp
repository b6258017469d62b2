/*
 * Runs the keyboard-picture drill as a loop of drawing a target, painting its key red and judging
 * what the pupil types. startHook shows the first target; after that keyPress hands the typed
 * character to judgeCharacter, with f4 as the callback that brings the next target. The target is
 * held twice, as the code цель for judging and as targetText() for finding the key, and F2 sets
 * both. Painting adds to what is already red, so each new target means clearing with f3, drawing
 * with F2 and only then painting with f1.
 */
#include "drills/keyboard/key_picture_screen.h"

#include "core/controls.h"
#include "core/platform.h"
#include "core/session.h"
#include "drills/keyboard/keyboard_buttons.h"
#include "input/cp1251.h"
#include "input/key_and_character_codes.h"

#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

#include <algorithm>
#include <vector>

namespace {

constexpr double offScreenLeft = -2000;

// A text box nobody types into; it stays off screen and never takes the focus, so it cannot
// draw keystrokes away from the key catcher.
QLineEdit* spareBox(QWidget* screen, const char* name, double twipsPerPixel)
{
    auto* box = controls::named(new QLineEdit(screen), QString::fromLatin1(name));
    box->setFocusPolicy(Qt::NoFocus);
    // Narrower than the distance off screen, so no edge of it shows.
    controls::setSizeTwips(box, 1215, 285, twipsPerPixel);
    return box;
}

}  // namespace

// The buttons object is a child of the screen, so Qt deletes it along with the screen and m_keys
// needs no delete.
KeyPictureScreen::KeyPictureScreen(ScreenHost& stack, DrillCode drill)
    : Упражнение(stack, drill),
      m_keys(new KeyboardButtons(this, drillRow().placement.keyboard())),
      Text2(nullptr),
      m_spareText1(nullptr)
{
    const double tpp = platform().screenMetrics().twipsPerPixel;
    m_spareText1 = spareBox(this, "Text1", tpp);
    Text2 = spareBox(this, "Text2", tpp);
    // The Caps Lock picture key is the one key that can keep the focus after a click.
    if (QPushButton* capsLock = m_keys->button("Command21")) {
        capsLock->setFocusPolicy(Qt::ClickFocus);
    }
    m_keys->onMouseDown = [this](QPushButton* key) { keyMouseDown(key); };
}

void KeyPictureScreen::layOut()
{
    const ScreenMetrics metrics = this->metrics();
    const double W = metrics.widthTwips;
    const double H = metrics.heightTwips;
    const double tpp = metrics.twipsPerPixel;

    for (QWidget* offScreen : {static_cast<QWidget*>(Command26),
                               static_cast<QWidget*>(m_spareText1), static_cast<QWidget*>(Text2)}) {
        controls::moveTwips(offScreen, offScreenLeft, controls::topTwips(offScreen, tpp), tpp);
    }
    refreshCaptions();

    const KeyboardOrigin origin = keyboardOrigin(W, H);
    m_keys->place(origin, tpp);

    placeFrameControls();

    const TwipsRect bar = progressBarRect(drillRow().placement.keyboard(), origin);
    controls::setSizeTwips(ProgressBar1, bar.width, bar.height, tpp);
    controls::moveTwips(ProgressBar1, bar.left, bar.top, tpp);
    // Shifts the controls from where they stand now, so it must follow placeFrameControls.
    keepBelowBar(bar, tpp);
}

void KeyPictureScreen::keepBelowBar(const TwipsRect& bar, double tpp)
{
    std::vector<QWidget*> below;
    for (QWidget* control : std::initializer_list<QWidget*>{Label8, Label9, Label10, Label11,
                                                            Label12, Label13, Command1}) {
        if (control != nullptr) {
            below.push_back(control);
        }
    }
    // Starting from the wanted top means that an empty list, or controls that all stand lower,
    // gives a drop of exactly 0.
    double highestTop = bar.bottom() + gapUnderBar;
    for (const QWidget* control : below) {
        highestTop = std::min(highestTop, controls::topTwips(control, tpp));
    }
    const double drop = dropBelowBar(bar, highestTop);
    if (drop == 0) {
        return;
    }
    // One common drop keeps the controls' distances from each other.
    for (QWidget* control : below) {
        controls::moveTwips(control, controls::leftTwips(control, tpp),
                            controls::topTwips(control, tpp) + drop, tpp);
    }
}

void KeyPictureScreen::f3()
{
    m_keys->resetColours();
}

void KeyPictureScreen::f1()
{
    m_keys->paintTarget(targetText());
}

void KeyPictureScreen::startHook()
{
    refreshCaptions();
    f3();
    F2();
    f1();
}

void KeyPictureScreen::clearHook()
{
    f3();
}

void KeyPictureScreen::F2()
{
    platform().Randomize();
    // прежняя_цель starts at 0, which is no character on the picture. clearHook leaves it alone,
    // so the first target of a new run is still drawn against the last one of the run before.
    цель = drawCharacterTarget(drillRow().characters, прежняя_цель,
                               [this] { return platform().Rnd(); });
    прежняя_цель = цель;
    targetText() = QString(cp1251::toUnicode(цель));
}

void KeyPictureScreen::f4()
{
    keepClockRunning();
    refreshCaptions();
    f3();
    F2();
    f1();
    focusKeyCatcher();
}

void KeyPictureScreen::keyPress(int& character)
{
    judgeCharacter(character, цель, [this] { f4(); });
}

void KeyPictureScreen::keyMouseDown(QPushButton* key)
{
    // Right after Caps Lock the pupil may click its picture: that key keeps the focus until the
    // next key is released.
    if (key == m_keys->button("Command21") && сеанс().клавиша == keycode::capsLock) {
        return;
    }
    focusKeyCatcher();
}

// ---- Рус1 ---------------------------------------------------------------------------------

Рус1::Рус1(ScreenHost& stack) : KeyPictureScreen(stack, DrillCode::Ру1)
{
}

QString& Рус1::targetText()
{
    // Kept in the session, where code outside the screen can read it; Анг1 keeps its text in a
    // member of its own.
    return сеанс().цель_стр;
}

void Рус1::refreshCaptions()
{
    // f1 finds the key by its caption, so with any other text on it я would stay unpainted when it
    // is the target.
    if (QPushButton* я = keys().button("я")) {
        я->setText(QStringLiteral("я"));
    }
}

// ---- Анг1 ---------------------------------------------------------------------------------

Анг1::Анг1(ScreenHost& stack) : KeyPictureScreen(stack, DrillCode::Ан1)
{
}
