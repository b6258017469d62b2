/*
 * Runs the start screen, where a pupil enters a surname and minutes and picks a drill. The
 * constructor builds the controls and wires their signals; activate() refreshes the date, places
 * everything and sets the focus each time the screen is shown. Typed keys and pasted text pass
 * through separate filters, and surname edits go straight into the shared session. chooseLevel()
 * checks both fields, stores the drill's limit in the session and opens its screen; refuse() marks
 * the field at fault instead.
 */
#include "screens/title/title_screen.h"

#include "core/controls.h"
#include "core/platform.h"
#include "core/session.h"
#include "input/cp1251.h"
#include "input/key_and_character_codes.h"
#include "input/key_catcher.h"
#include "input/keystroke_rules.h"
#include "input/paste_guard.h"
#include "input/surname_paste.h"
#include "screens/svg_picture.h"
#include "screens/title/date_line.h"
#include "screens/title/link_label.h"
#include "screens/title/run_minutes.h"
#include "screens/title/title_layout.h"

#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>

using controls::rgb;

namespace {

const QString refusedSound = QStringLiteral("Windows XP - стандартный звук");
const QString surnamePrompt = QStringLiteral("Введите свою фамилию");
// Counted in characters and enforced by the field itself, for typing and pasting alike.
constexpr int surnameLength = 30;

const QColor navy = rgb(0, 0, 128);
const QColor red = rgb(255, 0, 0);
const QColor yellow = rgb(255, 255, 0);
const QColor levelHover = rgb(192, 255, 255);
const QColor resultsHover = rgb(255, 170, 51);
const QColor aboutHover = rgb(255, 255, 153);

// The drill's button among the title's two columns of levels.
TwipsRect& levelBox(TitleBoxes& boxes, DrillCode drill)
{
    const DrillIdentity& identity = drillIdentity(drill);
    // Levels count from 1 and the arrays from 0, so level 3 is at index 2. A level beyond its row
    // makes at() throw instead of reaching a neighbouring rectangle.
    const auto row = static_cast<std::size_t>(identity.level - 1);
    return identity.language == DrillLanguage::Russian ? boxes.russianLevels.at(row)
                                                       : boxes.englishLevels.at(row);
}

}  // namespace

Титул::Титул(ScreenHost& stack) : Screen(stack, ScreenId::Титул)
{
    setObjectName(QStringLiteral("Титул"));
    setWindowTitle(QStringLiteral("Тапотоп"));
    setAutoFillBackground(true);
    controls::setBackColour(this, rgb(0, 192, 0));
    controls::setTextColour(this, rgb(192, 0, 0));
    // Hover colours follow the mouse over the bare screen and the buttons.
    setMouseTracking(true);

    addDecorativeFrame(this);
    buildPictures();
    buildRegistration();
    buildLevelButtons();
    buildLinks();
    // Comes last because it links controls that the build methods above create; before them the
    // pointers would not be usable.
    setTabOrder();
}

double Титул::twipsPerPixel() const
{
    return platform().screenMetrics().twipsPerPixel;
}

void Титул::buildPictures()
{
    const double tpp = twipsPerPixel();
    Image1 = controls::named(new SvgPicture(QStringLiteral(":/pictures/banner.svg"), this),
                             QStringLiteral("Image1"));
    controls::setSizeTwips(Image1, 9456, 792, tpp);

    Picture1 = controls::named(new SvgPicture(QStringLiteral(":/pictures/typist.svg"), this),
                               QStringLiteral("Picture1"));
    Picture1->setAutoFillBackground(true);
    controls::setBackColour(Picture1, rgb(0, 192, 0));
    controls::setSizeTwips(Picture1, 2655, 2415, tpp);

    Image2 = controls::named(new SvgPicture(QStringLiteral(":/pictures/tree.svg"), this),
                             QStringLiteral("Image2"));
    controls::setSizeTwips(Image2, 2532, 2652, tpp);
}

void Титул::buildRegistration()
{
    const double tpp = twipsPerPixel();

    Дата = controls::named(new QLabel(QStringLiteral("дата"), this), QStringLiteral("Дата"));
    Дата->setFont(controls::arial(14.25, false, true));
    controls::setTextColour(Дата, Qt::black);
    controls::fitToText(Дата, tpp);

    Label1 =
        controls::named(new QLabel(QStringLiteral("ввод фам"), this), QStringLiteral("Label1"));
    Label1->setFont(controls::arial(14.25));
    Label1->setAlignment(Qt::AlignCenter);
    controls::setTextColour(Label1, navy);
    controls::setBackColour(Label1, red);
    // The red background is set but stays unseen until refuse() makes the label opaque;
    // onSurnameChange() hides it again while the surname is still open.
    controls::setOpaque(Label1, false);
    controls::fitToText(Label1, tpp);

    Text1 = controls::named(new QLineEdit(this), QStringLiteral("Text1"));
    Text1->setFont(controls::arial(16.5));
    Text1->setAlignment(Qt::AlignCenter);
    Text1->setMaxLength(surnameLength);
    controls::setBackColour(Text1, yellow);
    controls::setTextColour(Text1, navy);
    controls::setSizeTwips(Text1, 4572, 504, tpp);
    // The catchers and guards are children of their boxes, which delete them.
    // NOLINTBEGIN(clang-analyzer-cplusplus.NewDeleteLeaks): owned by the box, a QObject parent
    auto* surnameKeys = new KeyCatcher(Text1);
    // The key code is kept because onSurnameKeyPress() receives only the character, while
    // judgeKeystroke() needs both.
    surnameKeys->onKeyDown = [this](int keyCode) {
        сеанс().клавиша = keyCode;
        m_keyCode = keyCode;
    };
    surnameKeys->onKeyPress = [this](int& character) { onSurnameKeyPress(character); };
    auto* surnamePaste = new PasteGuard(Text1);
    surnamePaste->onPaste = [this](const QString& text) { pasteIntoSurname(text); };
    // textChanged, unlike textEdited, also fires for changes made by code, so text inserted by
    // pasteIntoSurname() reaches the session by the same path as typed text.
    connect(Text1, &QLineEdit::textChanged, this, [this] { onSurnameChange(); });
    // NOLINTEND(clang-analyzer-cplusplus.NewDeleteLeaks)

    Label2 = controls::named(new QLabel(QStringLiteral("Введите время работы в минутах"), this),
                             QStringLiteral("Label2"));
    Label2->setFont(controls::arial(14.25));
    Label2->setAlignment(Qt::AlignCenter);
    controls::setTextColour(Label2, navy);
    controls::setBackColour(Label2, rgb(192, 192, 0));
    controls::setOpaque(Label2, false);
    controls::setSizeTwips(Label2, 5310, 390, tpp);

    Text2 = controls::named(new QLineEdit(this), QStringLiteral("Text2"));
    Text2->setFont(controls::arial(16.5));
    Text2->setAlignment(Qt::AlignCenter);
    controls::setBackColour(Text2, yellow);
    controls::setTextColour(Text2, Qt::black);
    controls::setSizeTwips(Text2, 2172, 504, tpp);
    // NOLINTBEGIN(clang-analyzer-cplusplus.NewDeleteLeaks): owned by the box, a QObject parent
    auto* minutesKeys = new KeyCatcher(Text2);
    minutesKeys->onKeyPress = [this](int& character) { onMinutesKeyPress(character); };
    auto* minutesPaste = new PasteGuard(Text2);
    minutesPaste->onPaste = [this](const QString& text) { pasteIntoMinutes(text); };
    // Any change of the minutes, clearing included, takes off the red mark that refuse() put on
    // the label.
    connect(Text2, &QLineEdit::textChanged, this, [this] { controls::setOpaque(Label2, false); });
    // NOLINTEND(clang-analyzer-cplusplus.NewDeleteLeaks)
}

void Титул::buildLevelButtons()
{
    const double tpp = twipsPerPixel();
    const auto heading = [this, tpp](const QString& caption, const QString& name, double width) {
        auto* label = controls::named(new QLabel(caption, this), name);
        label->setFont(controls::arial(14.25));
        label->setAlignment(Qt::AlignCenter);
        controls::setTextColour(label, navy);
        controls::setSizeTwips(label, width, 390, tpp);
        return label;
    };
    Label3 = heading(QStringLiteral("Русский"), QStringLiteral("Label3"), 1245);
    Label4 = heading(QStringLiteral("English"), QStringLiteral("Label4"), 1410);

    const auto button = [this, tpp](const QString& caption, const QString& name, double points) {
        auto* b = controls::named(new QPushButton(caption, this), name);
        b->setFont(controls::arial(points));
        controls::setSizeTwips(b, 612, 612, tpp);
        return b;
    };
    // The first Russian level starts in the light cyan of a hovered button; the bare screen
    // restores it to light blue. The others start in the colour they are restored to.
    struct LevelLook {
        double points;
        QColor startColour;
        QColor colour;
    };
    // The rows are picked by the numeric value of DrillCode, so their order must follow that
    // enumeration. The assertion below checks the count only; two swapped rows would compile and
    // give two drills each other's looks.
    const auto looks = std::to_array<LevelLook>({
        {16.5, rgb(192, 255, 255), rgb(192, 192, 255)},  // Ру1
        {13.5, rgb(128, 255, 255), rgb(128, 255, 255)},
        {13.5, rgb(0, 255, 255), rgb(0, 255, 255)},
        {13.5, rgb(0, 192, 192), rgb(0, 192, 192)},
        {13.5, rgb(255, 192, 255), rgb(255, 192, 255)},  // Ан1
        {13.5, rgb(255, 128, 255), rgb(255, 128, 255)},
        {13.5, rgb(255, 0, 255), rgb(255, 0, 255)},
    });
    static_assert(looks.size() == drillCount, "one button per drill");
    for (DrillCode drill : allDrills) {
        const DrillIdentity& identity = drillIdentity(drill);
        const LevelLook& look = looks[static_cast<std::size_t>(drill)];
        m_levels[static_cast<std::size_t>(drill)] = {
            button(QString::number(identity.level), QString::fromUtf8(identity.titleButton),
                   look.points),
            drill, look.startColour, look.colour};
    }
    for (std::size_t i = 0; i < m_levels.size(); ++i) {
        controls::setBackColour(m_levels[i].button, m_levels[i].startColour);
        // Without tracking, Qt sends move events only while a mouse button is held, and the hover
        // colour would not appear on a plain pass of the mouse.
        m_levels[i].button->setMouseTracking(true);
        // The lambda keeps the index by value and looks the entry up at click time; capturing `i`
        // by reference would leave it dangling once the loop ends.
        connect(m_levels[i].button, &QPushButton::clicked, this,
                [this, i] { chooseLevel(m_levels[i]); });
    }
}

void Титул::buildLinks()
{
    const double tpp = twipsPerPixel();
    Рез_тат = controls::named(new QPushButton(QStringLiteral("Результат"), this),
                              QStringLiteral("Рез_тат"));
    Рез_тат->setFont(controls::arial(13.5));
    controls::setBackColour(Рез_тат, red);
    controls::setSizeTwips(Рез_тат, 1572, 492, tpp);
    Рез_тат->setMouseTracking(true);
    connect(Рез_тат, &QPushButton::clicked, this, [this] {
        platform().PlaySoundA(QStringLiteral("click2"));
        stack().showScreen(ScreenId::Рез);
    });

    О_программе = controls::named(new LinkLabel(QStringLiteral("О программе"), this),
                                  QStringLiteral("О_программе"));
    О_программе->setFont(controls::arial(13.5));
    О_программе->setAlignment(Qt::AlignCenter);
    controls::setTextColour(О_программе, navy);
    controls::setBackColour(О_программе, yellow);
    controls::setOpaque(О_программе, true);
    controls::setSizeTwips(О_программе, 1815, 375, tpp);
    // The left edge is fixed here, since layOutTitle() sets only the top of this control: 3150
    // twips are 210 pixels at 15 twips per pixel.
    controls::moveTwips(О_программе, 3150, 0, tpp);
    О_программе->setMouseTracking(true);
    О_программе->onClick = [this] {
        platform().PlaySoundA(QStringLiteral("click2"));
        stack().showScreen(ScreenId::Справка);
    };
}

void Титул::setTabOrder()
{
    // Surname, minutes, then the levels in reading order, then the results.
    QWidget* previous = Text1;
    // Each call links just one pair, so `previous` has to move along: surname to minutes, minutes
    // to the first level, and so on. A skipped step would break the chain.
    const auto follow = [&previous](QWidget* next) {
        // The class name is required: this class has its own setTabOrder() without parameters,
        // which hides the one from QWidget.
        QWidget::setTabOrder(previous, next);
        previous = next;
    };
    follow(Text2);
    for (const LevelButton& level : m_levels) {
        follow(level.button);
    }
    follow(Рез_тат);
}

void Титул::activate()
{
    // Must precede placeControls(): the new date changes the label's width, and its left edge is
    // computed from that width.
    showDateLine();
    platform().PlaySoundA(QStringLiteral("J0074827"));
    placeControls();
    // Label1 was centred on its previous caption; with its left edge kept, the new caption
    // grows to the right.
    Label1->setText(surnamePrompt);
    controls::fitToText(Label1, twipsPerPixel());
    focusOnActivation();
    // Set only after the focus is chosen, so that focusOnActivation() can tell the first showing
    // from a return.
    m_activated = true;
}

void Титул::showDateLine()
{
    const QString line = dateLine(platform().currentDateTime().date());
    if (line.isEmpty()) {
        return;  // no date to tell: the line keeps what it showed
    }
    Дата->setText(line);
    // Refits the label, because the dates differ in length: a line with "мая" is shorter than one
    // with "сентября".
    controls::fitToText(Дата, twipsPerPixel());
}

void Титул::placeControls()
{
    const ScreenMetrics metrics = this->metrics();
    const double tpp = metrics.twipsPerPixel;
    // Every control is measured here, placed by layOutTitle() and moved below. A new control needs
    // all three steps, since the layout works from the sizes measured now.
    TitleBoxes boxes;
    boxes.image1 = controls::rectTwips(Image1, tpp);
    boxes.image2 = controls::rectTwips(Image2, tpp);
    boxes.picture1 = controls::rectTwips(Picture1, tpp);
    boxes.label1 = controls::rectTwips(Label1, tpp);
    boxes.дата = controls::rectTwips(Дата, tpp);
    boxes.label2 = controls::rectTwips(Label2, tpp);
    boxes.text1 = controls::rectTwips(Text1, tpp);
    boxes.text2 = controls::rectTwips(Text2, tpp);
    boxes.рез_тат = controls::rectTwips(Рез_тат, tpp);
    boxes.о_программе = controls::rectTwips(О_программе, tpp);
    boxes.label3 = controls::rectTwips(Label3, tpp);
    boxes.label4 = controls::rectTwips(Label4, tpp);
    for (const LevelButton& level : m_levels) {
        // levelBox() maps a drill to its slot both here and when moving the buttons back, so a
        // button cannot receive the place of another drill.
        levelBox(boxes, level.drill) = controls::rectTwips(level.button, tpp);
    }

    TitleBoxes placed = layOutTitle(boxes, metrics.widthTwips, metrics.heightTwips);
    controls::moveToTwips(Image1, placed.image1, tpp);
    controls::moveToTwips(Image2, placed.image2, tpp);
    controls::moveToTwips(Picture1, placed.picture1, tpp);
    controls::moveToTwips(Label1, placed.label1, tpp);
    controls::moveToTwips(Дата, placed.дата, tpp);
    controls::moveToTwips(Label2, placed.label2, tpp);
    controls::moveToTwips(Text1, placed.text1, tpp);
    controls::moveToTwips(Text2, placed.text2, tpp);
    controls::moveToTwips(Рез_тат, placed.рез_тат, tpp);
    controls::moveToTwips(О_программе, placed.о_программе, tpp);
    controls::moveToTwips(Label3, placed.label3, tpp);
    controls::moveToTwips(Label4, placed.label4, tpp);
    for (const LevelButton& level : m_levels) {
        controls::moveToTwips(level.button, levelBox(placed, level.drill), tpp);
    }
}

void Титул::focusOnActivation()
{
    // The surname first; on a later return the control the pupil left keeps the focus.
    QWidget* last = focusWidget();
    // focusWidget() gives the child that last took the focus within this screen, even while
    // another screen is in front. A disabled control could not take the focus, so the surname
    // field gets it instead.
    if (m_activated && last != nullptr && isAncestorOf(last) && last->isEnabled()) {
        last->setFocus();
    } else {
        Text1->setFocus();
    }
}

void Титул::focusMinutesField()
{
    Text2->setFocus();
}

void Титул::clearMinutesField()
{
    // Emptying a filled field fires textChanged, which also removes the red mark from Label2.
    Text2->clear();
}

void Титул::onSurnameKeyPress(int& character)
{
    const KeyJudgement key = judgeKeystroke(TypingScreen::Титул, character, m_keyCode);
    // `character` is a reference, so this replaces the typed character with the judged one for the
    // caller.
    character = key.character;
    // Zero means that the keyboard layout stays as it is.
    if (key.switchTo != 0) {
        platform().ActivateKeyboardLayout(key.switchTo);
    }
}

void Титул::pasteIntoSurname(const QString& text)
{
    const SurnamePaste filtered = filterSurnamePaste(text);
    // Done before the text is looked at, so the layout can change even when the filter leaves
    // nothing to insert.
    if (filtered.switchToRussian) {
        platform().ActivateKeyboardLayout(russianLayout);
    }
    if (!filtered.text.isEmpty()) {
        // insert() replaces a selection and otherwise adds at the cursor; an empty text is kept
        // away from it because it would still delete the selection.
        Text1->insert(filtered.text);  // the field's length limit cuts what does not fit
    }
}

void Титул::onSurnameChange()
{
    Сеанс& record = сеанс();
    // While возврат is 0, each edit overwrites the registered surname, so the comparison below
    // cannot find a difference. Once it is above 0, the registered name stays: cutting "Петрова"
    // to "Петров" locks the surname and opens the results.
    if (record.возврат == 0) {
        record.фамилия = Text1->text();
        controls::setOpaque(Label1, false);
    }
    // After a return from the results the registered surname is final: a change leaves the
    // pupil nothing but to leave the program.
    if (Text1->text() != record.фамилия && record.возврат > 0) {
        platform().PlaySoundA(refusedSound);
        record.результаты.surnameLocked = true;
        stack().showScreen(ScreenId::Рез);
    }
}

void Титул::onMinutesKeyPress(int& character)
{
    const bool digit = character >= '0' && character <= '9';
    // Tab is not typing: it moves on to the next control.
    if (!digit && character != cp1251::backspace && character != cp1251::tab) {
        character = 0;
    }
}

void Титул::pasteIntoMinutes(const QString& text)
{
    QString digits;
    for (const QChar ch : text) {
        // Compared with the plain digits 0 to 9, because isDigit() would also accept digits of
        // other scripts, at which typedMinutes() stops. Pasting "1 5 мин" therefore inserts "15".
        if (ch >= QLatin1Char('0') && ch <= QLatin1Char('9')) {
            digits += ch;
        }
    }
    if (!digits.isEmpty()) {
        Text2->insert(digits);
    }
}

void Титул::chooseLevel(const LevelButton& level)
{
    // The surname is checked before the minutes, so with both fields empty only the surname is
    // marked and focused.
    if (Text1->text().isEmpty()) {
        refuse(Label1, Text1);
        return;
    }
    if (Text2->text().isEmpty()) {
        refuse(Label2, Text2);
        return;
    }
    // A limit the drill clock cannot count is refused like a missing one.
    const std::optional<int> typed = typedMinutes(Text2->text());
    // The limit depends on the chosen drill's own record: with 540 minutes already used in it,
    // typing 10 makes 550, above 546, and is refused, while a drill not yet run accepts the same
    // 10.
    const std::optional<int> limit =
        typed ? runLimitMinutes(*typed, сеанс()[level.drill]) : std::nullopt;
    if (!limit) {
        refuse(Label2, Text2);
        return;
    }
    platform().PlaySoundA(QStringLiteral("это подойдёт"));
    // Stored before the switch, so the limit is already in the session when the drill's screen is
    // shown.
    сеанс()[level.drill].мин = *limit;
    stack().showScreen(drillIdentity(level.drill).screen);
}

// Points out the field that stopped the pupil: the label beside it turns solid red, and the focus
// goes to the field so that typing can start at once. The mark stays until a textChanged handler
// makes the label transparent again.
void Титул::refuse(QLabel* mark, QLineEdit* field)
{
    platform().PlaySoundA(refusedSound);
    controls::setBackColour(mark, red);
    controls::setOpaque(mark, true);
    mark->update();
    field->setFocus();
}

void Титул::mouseMoveEvent(QMouseEvent* event)
{
    // The hover controls track the mouse and pass its moves on to the screen; other controls
    // keep them, so only the bare screen restores the colours.
    QWidget* under = childAt(event->position().toPoint());
    // childAt() returns the deepest widget under the mouse, so this climbs to the direct child of
    // the screen, the level at which the comparisons below work. The decorative frame is
    // transparent to the mouse and skipped by childAt(), so its area counts as bare screen.
    while (under != nullptr && under->parentWidget() != this) {
        under = under->parentWidget();
    }
    if (under == nullptr) {
        restoreColours();
    } else if (under == Рез_тат) {
        controls::setBackColour(Рез_тат, resultsHover);
    } else if (under == О_программе) {
        controls::setBackColour(О_программе, aboutHover);
    } else {
        // A child that is none of the hover controls matches nothing here, and the colours stay as
        // they are.
        for (const LevelButton& level : m_levels) {
            if (under == level.button) {
                controls::setBackColour(level.button, levelHover);
            }
        }
    }
    Screen::mouseMoveEvent(event);
}

void Титул::restoreColours()
{
    // Nothing records which control was lit, so all of them are reset. Level buttons take
    // `colour`, not `startColour`, which differ for the first Russian level.
    for (const LevelButton& level : m_levels) {
        controls::setBackColour(level.button, level.colour);
    }
    controls::setBackColour(Рез_тат, red);
    controls::setBackColour(О_программе, yellow);
}
