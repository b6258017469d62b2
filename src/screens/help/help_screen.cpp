/*
 * Builds a static page of a heading, a text and a button, then places them in twips for the
 * current window. The constructor gives the controls their looks and first sizes; layOut()
 * measures them, lets layOutHelp() compute the places and applies the result. activate() runs that
 * again only when the window size differs from the one in m_laidOutFor, while a resize always runs
 * it.
 */
#include "screens/help/help_screen.h"

#include "core/controls.h"
#include "core/platform.h"
#include "screens/help/help_layout.h"
#include "screens/help/help_text.h"
#include "screens/svg_picture.h"

#include <QLabel>
#include <QPushButton>

using controls::rgb;

Справка::Справка(ScreenHost& stack) : Screen(stack, ScreenId::Справка)
{
    setObjectName(QStringLiteral("Справка"));
    setAutoFillBackground(true);
    controls::setBackColour(this, rgb(0, 128, 0));
    controls::setTextColour(this, rgb(0, 0, 128));
    addDecorativeFrame(this);

    const double tpp = platform().screenMetrics().twipsPerPixel;
    const QColor paleGreen = rgb(128, 255, 128);

    Label2 = controls::named(new QLabel(QStringLiteral("Тапотоп"), this), QStringLiteral("Label2"));
    Label2->setFont(controls::font(QStringLiteral("Monotype Corsiva"), 14.25, false, true));
    Label2->setAlignment(Qt::AlignCenter);
    controls::setBackColour(Label2, paleGreen);
    controls::setOpaque(Label2, true);
    // Sizes are in twips and converted by tpp: at 15 twips per pixel, 8205 by 435 becomes 547 by
    // 29 pixels.
    controls::setSizeTwips(Label2, 8205, 435, tpp);

    Label1 = controls::named(new QLabel(this), QStringLiteral("Label1"));
    // Plain text keeps Qt from guessing the format and reading the text as markup.
    Label1->setTextFormat(Qt::PlainText);
    Label1->setText(helpText());
    Label1->setWordWrap(true);
    Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label1->setFont(controls::font(QStringLiteral("Times New Roman"), 12));
    controls::setBackColour(Label1, paleGreen);
    controls::setTextColour(Label1, rgb(0, 0, 64));
    controls::setOpaque(Label1, true);
    controls::setSizeTwips(Label1, 14940, 7125, tpp);

    // Created last, so it stays above the text where a short screen makes them meet.
    Command1 = controls::named(new QPushButton(QStringLiteral("В начало"), this),
                               QStringLiteral("Command1"));
    Command1->setFont(controls::arial(13.5));
    controls::setBackColour(Command1, rgb(255, 0, 255));
    controls::setSizeTwips(Command1, 1572, 492, tpp);
    connect(Command1, &QPushButton::clicked, this, [this] {
        platform().PlaySoundA(QStringLiteral("click2"));
        this->stack().showScreen(ScreenId::Титул);
    });
}

void Справка::activate()
{
    // Laid out once, when the screen is first shown; later showings only bring it forward,
    // unless the window got another size meanwhile.
    if (m_laidOutFor != size()) {
        // m_laidOutFor starts as Qt's invalid size, -1 by -1, so the first showing always gets
        // here.
        layOut();
    }
    Command1->setFocus();
}

void Справка::layOut()
{
    // Recorded for resizes too, so a later activate() at the same size skips the work.
    m_laidOutFor = size();
    const ScreenMetrics metrics = this->metrics();
    const double tpp = metrics.twipsPerPixel;
    HelpBoxes boxes;
    boxes.label2 = controls::rectTwips(Label2, tpp);
    boxes.label1 = controls::rectTwips(Label1, tpp);
    boxes.command1 = controls::rectTwips(Command1, tpp);
    boxes.label1Points = Label1->font().pointSizeF();

    const HelpBoxes placed = layOutHelp(boxes, metrics.widthTwips, metrics.heightTwips);
    // Only the text box is resized, because layOutHelp() sets its width: 19200 twips of screen
    // give 17280. The heading and the button are just moved.
    controls::setSizeTwips(Label1, placed.label1.width, placed.label1.height, tpp);
    controls::moveToTwips(Label1, placed.label1, tpp);
    controls::moveToTwips(Label2, placed.label2, tpp);
    controls::moveToTwips(Command1, placed.command1, tpp);
    QFont textFont = Label1->font();
    textFont.setPointSizeF(placed.label1Points);
    Label1->setFont(textFont);
}
