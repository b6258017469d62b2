#include "drills/character_drill_screen.h"

#include "app/controls.h"
#include "app/desktop_colours.h"
#include "app/platform.h"
#include "app/session.h"
#include "drills/target_draw.h"
#include "input/cp1251.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>

namespace {

// Gives the keyboard focus back to the key catcher whenever the big button is pressed, so a
// click on the target never takes the keystrokes away from the drill.
class FocusReturner : public QObject {
public:
    FocusReturner(QWidget* watched, QWidget* catcher) : QObject(watched), m_catcher(catcher)
    {
        watched->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* /*watched*/, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonPress) {
            m_catcher->setFocus(Qt::MouseFocusReason);
        }
        return false;
    }

private:
    QWidget* m_catcher;
};

}  // namespace

CharacterDrillScreen::CharacterDrillScreen(ScreenStack& stack, ScreenId id, DrillCode drill,
                                           const Look& look)
    : Упражнение(stack, id, drill)
{
    using namespace controls;
    const double tpp = platform().screenMetrics().twipsPerPixel;
    setWindowTitle(QString::fromUtf8(look.caption));
    setFont(look.screenFont);

    Command2 = named(new QPushButton(this), QStringLiteral("Command2"));
    setSizeTwips(Command2, 1812, 1452, tpp);
    setBackColour(Command2, rgb(255, 128, 255));
    Command2->setFont(arial(36));
    Command2->setFocusPolicy(Qt::NoFocus);
    new FocusReturner(Command2, Command26);

    setSizeTwips(Command22, 1812, 492, tpp);
    setBackColour(Command22, rgb(255, 128, 128));
    Command22->setFont(arial(14.25));

    setSizeTwips(Command1, 1572, 612, tpp);
    setBackColour(Command1, rgb(255, 255, 0));
    Command1->setFont(arial(12, true));

    setSizeTwips(Label1, look.warningWidth, look.warningHeight, tpp);
    setTextColour(Label1, look.warningColour);
    Label1->setFont(look.warningFont);

    const QColor shadow = desktop_colours::buttonShadow();
    for (QLabel* label : {Label8, Label9, Label10, Label11, Label12, Label13}) {
        setBackColour(label, shadow);
        setOpaque(label, true);
        setTextColour(label, label == Label10 ? rgb(255, 0, 0) : rgb(0, 0, 255));
    }
    Label8->setFont(look.countersFont);
    Label9->setFont(look.countersFont);
    Label10->setFont(look.errorsFont);
    for (QLabel* label : {Label11, Label12, Label13}) {
        label->setFont(look.captionsFont);
    }

    setSizeTwips(ProgressBar1, 8295, 285, tpp);
    setSizeTwips(Command26, look.catcherWidth, look.catcherHeight, tpp);

    for (int i = 0; i < 2; ++i) {
        m_spareBoxes[i] = named(new QLineEdit(this), QStringLiteral("Text%1").arg(i + 1));
        m_spareBoxes[i]->setFocusPolicy(Qt::NoFocus);
        // Narrower than the distance off screen, so no edge of them shows.
        setSizeTwips(m_spareBoxes[i], 1215, 285, tpp);
    }
}

void CharacterDrillScreen::clearHook()
{
    Command2->setText(QString());
}

void CharacterDrillScreen::F2()
{
    platform().Randomize();
    const int code = drawTargetCode(
        прежняя_цель, [this](double r) { return draw(r); },
        [this](int candidate) { return isTarget(candidate); }, [this] { return platform().Rnd(); });
    цель = code;
    прежняя_цель = code;
    цель_стр = QString(cp1251::toUnicode(code));
    Command2->setText(цель_стр);
}

void CharacterDrillScreen::keyPress(int& character)
{
    const KeyJudgement judgement = judge(character);
    character = judgement.character;
    if (judgement.switchTo != 0) {
        platform().ActivateKeyboardLayout(judgement.switchTo);
    }
    markTyping();
    if (hitsTarget(judgement, цель)) {
        ++итог().зн;
        advance();
    } else {
        platform().PlaySoundA(QStringLiteral("error"));
        ++итог().ош;
    }
    focusKeyCatcher();
}

void CharacterDrillScreen::layOut()
{
    using namespace controls;
    const ScreenMetrics metrics = this->metrics();
    const double tpp = metrics.twipsPerPixel;
    const double W = metrics.widthTwips;
    const double H = metrics.heightTwips;
    setProgressMaximum();
    setGeometry(0, 0, qRound(W / tpp), qRound(H / tpp));

    const auto w = [tpp](const QWidget* c) { return widthTwips(c, tpp); };
    const auto h = [tpp](const QWidget* c) { return heightTwips(c, tpp); };
    const auto place = [tpp](QWidget* c, double left, double top) { moveTwips(c, left, top, tpp); };
    // Design sizes are in twips: on a screen of 120 or 144 dots per inch they take more pixels.
    for (QWidget* control : std::initializer_list<QWidget*>{
             Command2, Command22, Command1, Label1, Command26, m_spareBoxes[0], m_spareBoxes[1]}) {
        setSizeTwips(control, w(control), h(control), tpp);
    }
    place(Command26, -2000, topTwips(Command26, tpp));
    for (QLineEdit* box : m_spareBoxes) {
        place(box, -2000, topTwips(box, tpp));
    }
    for (QLabel* label : {Label8, Label9, Label10, Label11, Label12, Label13}) {
        fitToText(label, tpp);
    }
    place(Label1, (W - w(Label1)) / 2, H * 0.15);
    place(Command22, (W - w(Command22)) / 2, (H - h(Command22)) * 0.15);
    place(Command2, (W - w(Command2)) / 2, (H - h(Command2)) / 2);
    place(Command1, (W - w(Command1)) * 0.92, (H - h(Command1)) * 0.8);
    place(Label11, (W - w(Label11)) * 0.25, (H - h(Label11)) * 0.8);
    place(Label12, (W - w(Label12)) * 0.5, (H - h(Label12)) * 0.8);
    place(Label13, (W - w(Label13)) * 0.75, (H - h(Label13)) * 0.8);
    place(Label8, (W - w(Label8)) * 0.27, (H - h(Label8)) * 0.76);
    place(Label9, (W - w(Label9)) * 0.5, (H - h(Label9)) * 0.76);
    place(Label10, (W - w(Label10)) * 0.73, (H - h(Label10)) * 0.76);
    const double barLeft = leftTwips(Label11, tpp);
    setSizeTwips(ProgressBar1, leftTwips(Command1, tpp) - barLeft, h(ProgressBar1), tpp);
    place(ProgressBar1, barLeft, topTwips(Label8, tpp) - 400);
}

// ---- The two screens ---------------------------------------------------------------------

namespace {

CharacterDrillScreen::Look russianLook()
{
    const QFont screenFont = controls::font(QStringLiteral("MS Sans Serif"), 12, true);
    return {"русский",
            screenFont,
            controls::rgb(0, 0, 128),
            screenFont,
            4215,
            375,
            controls::arial(12, true),
            controls::arial(12, true),
            controls::arial(12, true),
            1395,
            465};
}

CharacterDrillScreen::Look englishLook()
{
    return {"english",
            controls::font(QStringLiteral("MS Sans Serif"), 12, true),
            controls::rgb(0, 0, 192),
            controls::arial(12, true),
            6525,
            345,
            controls::font(QStringLiteral("MS Sans Serif"), 9.75, true),
            controls::arial(11.25, true),
            controls::arial(11.25, true),
            1095,
            615};
}

}  // namespace

Рус2::Рус2(ScreenStack& stack)
    : CharacterDrillScreen(stack, ScreenId::Рус2, DrillCode::Ру2, russianLook())
{
}

KeyJudgement Рус2::judge(int character)
{
    return judgeKeystroke(TypingScreen::Рус2, character, код_клавиши);
}

void Рус2::f4()
{
    keepClockRunning();
    F2();
    focusKeyCatcher();
}

Анг2::Анг2(ScreenStack& stack)
    : CharacterDrillScreen(stack, ScreenId::Анг2, DrillCode::Ан2, englishLook())
{
}

KeyJudgement Анг2::judge(int character)
{
    return judgeKeystroke(TypingScreen::Анг2, character, код_клавиши);
}
