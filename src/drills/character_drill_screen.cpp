/*
 * Adds the big target button to the frame and runs the cycle of drawing, showing and judging one
 * character around it. Starting a run calls F2(), which keeps the drawn code in цель and shows it
 * on Command2. keyPress() passes each typed character with that code to the frame, which calls
 * advance() on a hit. Targets are Windows-1251 codes and turn into Unicode just for display.
 */
#include "drills/character_drill_screen.h"

#include "core/controls.h"
#include "core/platform.h"
#include "core/session.h"
#include "drills/drill_layout.h"
#include "input/cp1251.h"

#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

CharacterDrillScreen::CharacterDrillScreen(ScreenHost& stack, DrillCode drill)
    : Упражнение(stack, drill)
{
    using namespace controls;
    const DrillLook& look = drillRow().look;
    const double tpp = platform().screenMetrics().twipsPerPixel;
    setWindowTitle(QString::fromUtf8(look.windowCaption));
    setFont(fontOf(look.screenFont));

    Command2 = named(new QPushButton(this), QStringLiteral("Command2"));
    setSizeTwips(Command2, look.target.width, look.target.height, tpp);
    setBackColour(Command2, rgb(255, 128, 255));
    Command2->setFont(fontOf(look.targetFont));
    // NoFocus keeps a click from moving the focus here; the filter set below also brings back a
    // focus that was already lost to another control.
    Command2->setFocusPolicy(Qt::NoFocus);
    returnFocusOnPress(Command2);

    setSizeTwips(Command26, look.catcher.width, look.catcher.height, tpp);

    for (int i = 0; i < 2; ++i) {
        m_spareBoxes[i] = named(new QLineEdit(this), QStringLiteral("Text%1").arg(i + 1));
        m_spareBoxes[i]->setFocusPolicy(Qt::NoFocus);
        // Narrower than the distance off screen, so no edge of them shows.
        setSizeTwips(m_spareBoxes[i], 1215, 285, tpp);
    }
}

void CharacterDrillScreen::clearHook()
{
    // прежняя_цель stays, so the next run does not open with the character this one ended on.
    Command2->setText(QString());
}

void CharacterDrillScreen::F2()
{
    platform().Randomize();
    // The initial 0 in прежняя_цель is no target's code, so the first draw excludes nothing.
    const int code = drawCharacterTarget(drillRow().characters, прежняя_цель,
                                         [this] { return platform().Rnd(); });
    цель = code;
    прежняя_цель = code;
    цель_стр = QString(cp1251::toUnicode(code));
    Command2->setText(цель_стр);
}

void CharacterDrillScreen::keyPress(int& character)
{
    // A miss does not call advance(), so the same character stands until it is typed right.
    judgeCharacter(character, цель, [this] { advance(); });
}

void CharacterDrillScreen::layOut()
{
    using namespace controls;
    const ScreenMetrics metrics = this->metrics();
    const double tpp = metrics.twipsPerPixel;
    const double W = metrics.widthTwips;
    const double H = metrics.heightTwips;
    setGeometry(0, 0, qRound(W / tpp), qRound(H / tpp));

    const auto w = [tpp](const QWidget* c) { return widthTwips(c, tpp); };
    const auto h = [tpp](const QWidget* c) { return heightTwips(c, tpp); };
    // Design sizes are in twips: on a screen of 120 or 144 dots per inch they take more pixels.
    for (QWidget* control : std::initializer_list<QWidget*>{
             Command2, Command22, Command1, Label1, Command26, m_spareBoxes[0], m_spareBoxes[1]}) {
        setSizeTwips(control, w(control), h(control), tpp);
    }
    // Moved aside rather than hidden: a hidden widget cannot hold the keyboard focus.
    moveTwips(Command26, -2000, topTwips(Command26, tpp), tpp);
    for (QLineEdit* box : m_spareBoxes) {
        moveTwips(box, -2000, topTwips(box, tpp), tpp);
    }
    placeFrameControls();
    const TwipsRect target = place({"Command2", 0.5, 0.5}, W, H, w(Command2), h(Command2));
    moveTwips(Command2, target.left, target.top, tpp);
    // The bar spans from Label11 to Command1 above Label8, so placeFrameControls() has to run
    // first.
    const double barLeft = leftTwips(Label11, tpp);
    setSizeTwips(ProgressBar1, leftTwips(Command1, tpp) - barLeft, h(ProgressBar1), tpp);
    moveTwips(ProgressBar1, barLeft, topTwips(Label8, tpp) - 400, tpp);
}

// ---- The two screens ---------------------------------------------------------------------

Рус2::Рус2(ScreenHost& stack) : CharacterDrillScreen(stack, DrillCode::Ру2)
{
}

void Рус2::f4()
{
    // Unlike clickStart(), this leaves the burst count, "Пуск" and the bar's maximum alone.
    keepClockRunning();
    F2();
    focusKeyCatcher();
}

Анг2::Анг2(ScreenHost& stack) : CharacterDrillScreen(stack, DrillCode::Ан2)
{
}
