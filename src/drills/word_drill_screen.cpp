/*
 * Runs the word and phrase drills on one shared screen class. F2 draws a list number, keeps its
 * text in образец and shows it on Command2; each keystroke is then filtered by keyPress, and each
 * change of the box goes to textChanged. When completes() accepts the text, the box is emptied,
 * showNextTarget() moves on and the count rises. The three small classes at the end supply only
 * the drill code and those two decisions. Layout is separate: layOut measures the controls, lets
 * placeWordDrill compute and applies the result.
 */
#include "drills/word_drill_screen.h"

#include "core/controls.h"
#include "core/platform.h"
#include "core/session.h"
#include "drills/completion.h"
#include "drills/drill_layout.h"
#include "drills/target_draw.h"
#include "drills/target_lists.h"

#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

namespace {

// Room the button's frame takes on each side of its caption, and the smallest size a long
// phrase is shown in.
constexpr int targetMarginPixels = 6;
constexpr double minimumTargetPoints = 12;

TwipSize sizeOf(const QWidget* control, double tpp)
{
    return {controls::widthTwips(control, tpp), controls::heightTwips(control, tpp)};
}

void place(QWidget* control, const TwipsRect& rect, double tpp)
{
    controls::setSizeTwips(control, rect.width, rect.height, tpp);
    controls::moveTwips(control, rect.left, rect.top, tpp);
}

}  // namespace

// drillRow() can be used in the initialisers because the base, which receives the drill code, is
// constructed before the members.
WordDrillScreen::WordDrillScreen(ScreenHost& stack, DrillCode drill)
    : Упражнение(stack, drill),
      m_list(drillRow().list()),
      m_targetFont(fontOf(drillRow().look.targetFont))
{
    using namespace controls;
    const DrillLook& look = drillRow().look;
    const double tpp = platform().screenMetrics().twipsPerPixel;

    Command2 = named(new QPushButton(this), QStringLiteral("Command2"));
    setSizeTwips(Command2, look.target.width, look.target.height, tpp);
    setBackColour(Command2, rgb(255, 128, 255));
    Command2->setFont(m_targetFont);
    // Command2 only displays the target, so neither a click nor Tab may give it the keyboard
    // focus.
    Command2->setFocusPolicy(Qt::NoFocus);
    returnFocusOnPress(Command2);

    setSizeTwips(Text1, look.box.width, look.box.height, tpp);
    Text1->setFont(arial(18));
    Text1->setAlignment(Qt::AlignCenter);
    Text1->setFrame(look.boxBorder);
    QPalette boxPalette = Text1->palette();
    boxPalette.setColor(QPalette::Base, colourOf(look.boxColour));
    // The text colour is set along with the background, so that a desktop theme with light text
    // cannot make the typing unreadable.
    boxPalette.setColor(QPalette::Text, Qt::black);
    Text1->setPalette(boxPalette);
    // The signal also fires when the program itself sets the text, which is why textChanged has to
    // look at m_emptyingBox.
    connect(Text1, &QLineEdit::textChanged, this,
            [this](const QString& text) { textChanged(text); });
}

void WordDrillScreen::clearHook()
{
    showTarget(QString());
    emptyBox();
}

// Re-seeds first, as drawTargetNumber expects. At the first draw прежний_индекс is 0, a number no
// draw yields, so every entry is possible.
void WordDrillScreen::F2()
{
    platform().Randomize();
    const int n =
        drawTargetNumber(m_list.size(), прежний_индекс, [this] { return platform().Rnd(); });
    прежний_индекс = n;
    образец = m_list.entry(n);
    showTarget(образец);
    focusKeyCatcher();
}

void WordDrillScreen::showTarget(const QString& text)
{
    // A phrase wider than the button is shown in a smaller size of the button's font rather
    // than cut off at both ends.
    QFont font = m_targetFont;
    // Six pixels are kept free on each side: a button 400 pixels wide leaves 388 for the text.
    const int room = Command2->width() - 2 * targetMarginPixels;
    // Each call starts again from m_targetFont, so a short text after a long one returns to full
    // size. The size falls by one point until the text fits or is no longer above 12; a text still
    // too wide then is shown as it is.
    while (font.pointSizeF() > minimumTargetPoints &&
           QFontMetrics(font).horizontalAdvance(text) > room) {
        font.setPointSizeF(font.pointSizeF() - 1);
    }
    Command2->setFont(font);
    Command2->setText(text);
}

void WordDrillScreen::keyPress(int& character)
{
    // Only the phrase screen lets digits through, while the phrase on show holds one.
    applyKeystrokeRule(character, phraseNeedsDigits(образец));
}

void WordDrillScreen::textChanged(const QString& text)
{
    if (m_emptyingBox || !completes(text)) {
        return;
    }
    // The box is emptied before the next target appears, so the finished text is never compared
    // with the new образец. итог() is evaluated only after showNextTarget() has returned.
    platform().PlaySoundA(QStringLiteral("click2"));
    emptyBox();
    showNextTarget();
    ++итог().зн;
}

void WordDrillScreen::emptyBox()
{
    // setText emits textChanged before it returns, so the flag covers exactly that nested call.
    // Without it the empty text would be tested as if the pupil had typed it.
    m_emptyingBox = true;
    // setText, unlike clear(), also forgets the box's undo history: Ctrl+Z must not bring a
    // completed word back to count a second time.
    Text1->setText(QString());
    m_emptyingBox = false;
}

void WordDrillScreen::layOut()
{
    using namespace controls;
    // The this-> is needed: inside its own initialiser the plain name would mean the new variable,
    // not the method.
    const ScreenMetrics metrics = this->metrics();
    const double tpp = metrics.twipsPerPixel;
    setGeometry(0, 0, qRound(metrics.widthTwips / tpp), qRound(metrics.heightTwips / tpp));
    // Labels are fitted before anything is measured, since their places depend on their widths; a
    // counter that has grown a digit would otherwise stand off its position.
    for (QLabel* label : {Label8, Label9, Label11, Label12}) {
        fitToText(label, tpp);
    }
    WordDrillSizes sizes;
    sizes.Label1 = sizeOf(Label1, tpp);
    sizes.Command22 = sizeOf(Command22, tpp);
    sizes.Command2 = sizeOf(Command2, tpp);
    sizes.Text1 = sizeOf(Text1, tpp);
    sizes.Command1 = sizeOf(Command1, tpp);
    sizes.Label11 = sizeOf(Label11, tpp);
    sizes.Label12 = sizeOf(Label12, tpp);
    sizes.Label8 = sizeOf(Label8, tpp);
    sizes.Label9 = sizeOf(Label9, tpp);
    // Only the height is measured; the bar's width follows from its neighbours.
    sizes.progressHeight = heightTwips(ProgressBar1, tpp);
    const WordDrillPlaces places = placeWordDrill(metrics.widthTwips, metrics.heightTwips, sizes);
    place(Label1, places.Label1, tpp);
    place(Command22, places.Command22, tpp);
    place(Command2, places.Command2, tpp);
    place(Text1, places.Text1, tpp);
    place(Command1, places.Command1, tpp);
    place(Label11, places.Label11, tpp);
    place(Label12, places.Label12, tpp);
    place(Label8, places.Label8, tpp);
    place(Label9, places.Label9, tpp);
    place(ProgressBar1, places.ProgressBar1, tpp);
}

// ---- The three screens -------------------------------------------------------------------

Рус4::Рус4(ScreenHost& stack) : WordDrillScreen(stack, DrillCode::Ру3)
{
}

bool Рус4::completes(const QString& typed) const
{
    return completesWord(typed, образец);
}

Анг4::Анг4(ScreenHost& stack) : WordDrillScreen(stack, DrillCode::Ан3)
{
}

bool Анг4::completes(const QString& typed) const
{
    return completesWord(typed, образец);
}

Рус5::Рус5(ScreenHost& stack) : WordDrillScreen(stack, DrillCode::Ру4)
{
}

bool Рус5::completes(const QString& typed) const
{
    return completesPhrase(typed, образец);
}
