#include "drills/keyboard/key_picture_screen.h"

#include "app/controls.h"
#include "app/desktop_colours.h"
#include "app/platform.h"
#include "app/session.h"
#include "drills/keyboard/key_targets.h"
#include "drills/keyboard/keyboard_buttons.h"
#include "input/cp1251.h"
#include "input/key_and_character_codes.h"
#include "input/keystroke_rules.h"

#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>

namespace {

constexpr double offScreenLeft = -2000;

QColor blue()
{
    return controls::rgb(0, 0, 255);
}

QColor red()
{
    return controls::rgb(255, 0, 0);
}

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

KeyPictureScreen::KeyPictureScreen(ScreenStack& stack, ScreenId id, DrillCode drill,
                                   KeyPictureLook look)
    : Упражнение(stack, id, drill),
      m_look(std::move(look)),
      m_keys(new KeyboardButtons(this, m_look.keyboard())),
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
    styleFrameControls();
}

void KeyPictureScreen::styleFrameControls()
{
    const double tpp = platform().screenMetrics().twipsPerPixel;

    controls::setSizeTwips(Command22, 1812, m_look.startHeight, tpp);
    Command22->setFont(m_look.startFont);
    controls::setBackColour(Command22, controls::rgb(255, 128, 128));

    controls::setSizeTwips(Command1, 1572, 612, tpp);
    Command1->setFont(m_look.resultFont);
    controls::setBackColour(Command1, controls::rgb(255, 255, 0));

    controls::setSizeTwips(Label1, 6015, 345, tpp);
    Label1->setFont(controls::arial(12, true));
    Label1->setAlignment(Qt::AlignCenter);
    controls::setTextColour(Label1, controls::rgb(0, 0, 192));
    controls::setBackColour(Label1, red());

    const QColor screenColour = desktop_colours::buttonShadow();
    for (QLabel* label : {Label8, Label9, Label10, Label11, Label12, Label13}) {
        if (label == nullptr) {
            continue;
        }
        const bool counter = label == Label8 || label == Label9;
        label->setFont(counter ? m_look.counterFont : m_look.captionFont);
        controls::setTextColour(label, label == Label10 ? red() : blue());
        controls::setOpaque(label, m_look.opaqueLabels);
        if (m_look.opaqueLabels) {
            controls::setBackColour(label, screenColour);
        }
    }
}

void KeyPictureScreen::layOut()
{
    beforeLayOut();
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

    for (const Placement& placement : m_look.placements()) {
        auto* control =
            findChild<QWidget*>(QString::fromLatin1(placement.control), Qt::FindDirectChildrenOnly);
        if (control == nullptr) {
            continue;
        }
        if (auto* label = qobject_cast<QLabel*>(control); label != nullptr && label != Label1) {
            controls::fitToText(label, tpp);
        }
        const TwipsRect rect = place(placement, W, H, controls::widthTwips(control, tpp),
                                     controls::heightTwips(control, tpp));
        controls::moveTwips(control, rect.left, rect.top, tpp);
    }

    const TwipsRect bar = progressBarRect(m_look.keyboard(), origin);
    controls::setSizeTwips(ProgressBar1, bar.width, bar.height, tpp);
    controls::moveTwips(ProgressBar1, bar.left, bar.top, tpp);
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
    цель = drawKeyTarget(m_look.drill, прежняя_цель, [this] { return platform().Rnd(); });
    прежняя_цель = цель;
    targetText() = QString(cp1251::toUnicode(цель));
    afterDraw();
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
    const TypingScreen screen =
        m_look.drill == KeyDrill::Russian ? TypingScreen::Рус1 : TypingScreen::Анг1;
    const KeyJudgement judgement = judgeKeystroke(screen, character, код_клавиши);
    character = judgement.character;
    if (judgement.switchTo != 0) {
        platform().ActivateKeyboardLayout(judgement.switchTo);
    }
    markTyping();
    if (hitsTarget(judgement, цель)) {
        ++итог().зн;
        f4();
    } else {
        platform().PlaySoundA(QStringLiteral("error"));
        ++итог().ош;
    }
    focusKeyCatcher();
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

Рус1::Рус1(ScreenStack& stack)
    : KeyPictureScreen(stack, ScreenId::Рус1, DrillCode::Ру1,
                       KeyPictureLook{
                           .drill = KeyDrill::Russian,
                           .keyboard = russianKeyboard,
                           .placements = russianPlacements,
                           .startHeight = 492,
                           .startFont = controls::arial(13.5),
                           .resultFont = controls::arial(12, true),
                           .captionFont = controls::arial(12, true),
                           .counterFont = controls::font(QStringLiteral("MS Sans Serif"), 12, true),
                           .opaqueLabels = false,
                       })
{
}

QString& Рус1::targetText()
{
    return сеанс().цель_стр;
}

void Рус1::refreshCaptions()
{
    if (QPushButton* я = keys().button("я")) {
        я->setText(QStringLiteral("я"));
    }
}

void Рус1::beforeLayOut()
{
    setProgressMaximum();
}

// ---- Анг1 ---------------------------------------------------------------------------------

Анг1::Анг1(ScreenStack& stack)
    : KeyPictureScreen(
          stack, ScreenId::Анг1, DrillCode::Ан1,
          KeyPictureLook{
              .drill = KeyDrill::English,
              .keyboard = englishKeyboard,
              .placements = englishPlacements,
              .startHeight = 585,
              .startFont = controls::arial(14.25),
              .resultFont = controls::arial(11.25, true),
              .captionFont = controls::arial(11.25, true),
              .counterFont = controls::font(QStringLiteral("MS Sans Serif"), 9.75, true),
              .opaqueLabels = true,
          })
{
}

void Анг1::afterDraw()
{
    focusKeyCatcher();
}

void Анг1::paintEvent(QPaintEvent* /*event*/)
{
    // The English screen has no background picture, only the screen colour.
    QPainter painter(this);
    painter.fillRect(rect(), desktop_colours::buttonShadow());
}
