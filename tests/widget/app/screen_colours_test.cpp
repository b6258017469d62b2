// Every control with a given colour shows exactly that colour on the screen, read from the
// pixels of the whole window at 1024 × 768. The expected colours are the screens' designed
// colours, written out here as a table; none is read back from the program.
//
// How a face is read: a caption or picture may cover the exact centre, so the face is read at
// the points of the control that no caption or picture covers, out of the centre, the middle
// of the bands above and below the caption (or, where the caption fills the height, left and
// right of it), and the middle of each edge 3 pixels in (inside the one-pixel 3D edge). Every
// one of them must have the colour: a gradient or a lighter top fails. Where the caption
// leaves no point free, the colour most of the control's pixels have must be it.
// How a caption is read: some pixel of the caption has exactly the colour (the stems of the
// letters are solid; only their edges are blended with the face).

#include "app/screen_registry.h"
#include "app/screen_stack.h"
#include "core/screen_roles.h"
#include "core/session.h"
#include "drills/drill_frame.h"
#include "drills/keyboard/key_picture_screen.h"
#include "drills/keyboard/keyboard_buttons.h"
#include "input/cp1251.h"
#include "results/results_file.h"
#include "results/results_screen.h"
#include "simulated_keyboard.h"
#include "test_platform.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace {

using Layout = TestPlatform::Layout;

// What of a control is read: its face (the back colour) or its caption (the text colour).
enum class Part { Face, Text };

// The screen itself is read at the middle of its bottom row but two, where nothing stands.
constexpr const char* bareScreen = "the bare screen";
// On a keyboard picture: the key of the current target, and every key but that one.
constexpr const char* targetKey = "the target's key";
constexpr const char* otherKeys = "every other key";

struct Expected {
    const char* scene;
    const char* control;
    Part part;
    QRgb colour;
};

constexpr QRgb navy = qRgb(0, 0, 128);
constexpr QRgb blue = qRgb(0, 0, 255);
constexpr QRgb red = qRgb(255, 0, 0);
constexpr QRgb yellow = qRgb(255, 255, 0);
constexpr QRgb white = qRgb(255, 255, 255);
constexpr QRgb black = qRgb(0, 0, 0);
constexpr QRgb startPink = qRgb(255, 128, 128);   // "Пуск" and "ОК"
constexpr QRgb targetPink = qRgb(255, 128, 255);  // the big target buttons
constexpr QRgb keyBlue = qRgb(192, 192, 255);
constexpr QRgb warningBlue = qRgb(0, 0, 192);
constexpr QRgb titleGreen = qRgb(0, 192, 0);
// The drill screens name the system's button-shadow colour; on the classic desktop it is
// RGB(128,128,128).
constexpr QRgb buttonShadow = qRgb(128, 128, 128);

// clang-format off
const Expected expected[] = {
    // The title screen as it comes up.
    {"title", bareScreen, Part::Face, titleGreen},
    {"title", "Русск1", Part::Face, qRgb(192, 255, 255)},
    {"title", "Русск2", Part::Face, qRgb(128, 255, 255)},
    {"title", "Русск4", Part::Face, qRgb(0, 255, 255)},
    {"title", "Русск5", Part::Face, qRgb(0, 192, 192)},
    {"title", "А1", Part::Face, qRgb(255, 192, 255)},
    {"title", "А2", Part::Face, qRgb(255, 128, 255)},
    {"title", "А4", Part::Face, qRgb(255, 0, 255)},
    {"title", "Рез_тат", Part::Face, red},
    {"title", "О_программе", Part::Face, yellow},
    {"title", "О_программе", Part::Text, navy},
    {"title", "Text1", Part::Face, yellow},
    {"title", "Text2", Part::Face, yellow},
    {"title", "Label1", Part::Text, navy},
    {"title", "Label2", Part::Text, navy},
    {"title", "Label3", Part::Text, navy},
    {"title", "Label4", Part::Text, navy},
    {"title", "Дата", Part::Text, black},
    // A level button with no surname: the surname prompt turns red.
    {"title-surname-missing", "Label1", Part::Face, red},
    {"title-surname-missing", "Label1", Part::Text, navy},
    // A level button with a surname but no minutes: the minutes prompt turns red.
    {"title-minutes-missing", "Label2", Part::Face, red},
    {"title-minutes-missing", "Label2", Part::Text, navy},
    {"title-minutes-missing", "Label1", Part::Text, navy},
    {"title-minutes-missing", "Text1", Part::Face, yellow},
    {"title-minutes-missing", "Text1", Part::Text, navy},
    // The mouse over Русск2, then "Результат", then "О программе": each keeps its hover colour.
    {"title-hover", "Русск2", Part::Face, qRgb(192, 255, 255)},
    {"title-hover", "Русск4", Part::Face, qRgb(0, 255, 255)},
    {"title-hover", "Рез_тат", Part::Face, qRgb(255, 170, 51)},
    {"title-hover", "О_программе", Part::Face, qRgb(255, 255, 153)},
    // Then over the bare screen: every colour restored, Русск1 to light blue.
    {"title-restored", "Русск1", Part::Face, qRgb(192, 192, 255)},
    {"title-restored", "Русск2", Part::Face, qRgb(128, 255, 255)},
    {"title-restored", "Рез_тат", Part::Face, red},
    {"title-restored", "О_программе", Part::Face, yellow},

    {"help", bareScreen, Part::Face, qRgb(0, 128, 0)},
    {"help", "Label2", Part::Face, qRgb(128, 255, 128)},
    {"help", "Label1", Part::Face, qRgb(128, 255, 128)},
    {"help", "Label1", Part::Text, qRgb(0, 0, 64)},
    {"help", "Command1", Part::Face, qRgb(255, 0, 255)},

    // The results screen with a line and a verdict.
    {"results", bareScreen, Part::Face, titleGreen},
    {"results", "В_начало", Part::Face, yellow},
    {"results", "Выход", Part::Face, qRgb(192, 192, 0)},
    {"results", "Label1", Part::Text, navy},
    {"results", "Label2", Part::Text, navy},
    {"results", "Ру1", Part::Text, navy},
    {"results", "Оценка", Part::Text, navy},
    {"results-question", "Хотите", Part::Face, qRgb(255, 255, 128)},
    {"results-question", "Хотите", Part::Text, navy},
    {"results-question", "Да", Part::Face, qRgb(255, 128, 0)},
    {"results-question", "Нет", Part::Face, yellow},
    {"results-confirm", "Хотите", Part::Face, qRgb(255, 255, 128)},
    {"results-confirm", "ОК", Part::Face, startPink},
    {"results-confirm", "Нет", Part::Face, yellow},
    {"results-locked", "Label1", Part::Face, red},
    {"results-locked", "Label1", Part::Text, black},

    // Рус1 before "Пуск": no key red.
    {"rus1", "Command22", Part::Face, startPink},
    {"rus1", "Command1", Part::Face, yellow},
    {"rus1", otherKeys, Part::Face, keyBlue},
    {"rus1", "Label11", Part::Text, blue},
    {"rus1", "Label12", Part::Text, blue},
    {"rus1", "Label13", Part::Text, blue},
    {"rus1-started", targetKey, Part::Face, red},
    {"rus1-started", otherKeys, Part::Face, keyBlue},
    {"rus1-started", "Command1", Part::Face, yellow},
    // After a right keystroke and a counted second.
    {"rus1-right-key", targetKey, Part::Face, red},
    {"rus1-right-key", otherKeys, Part::Face, keyBlue},
    {"rus1-right-key", "Label8", Part::Text, blue},
    {"rus1-right-key", "Label9", Part::Text, blue},
    {"rus1-right-key", "Label10", Part::Text, red},
    // The Caps Lock warning at an odd and at an even tick of the clock.
    {"rus1-caps-odd", "Label1", Part::Face, red},
    {"rus1-caps-odd", "Label1", Part::Text, warningBlue},
    {"rus1-caps-even", "Label1", Part::Face, yellow},
    {"rus1-caps-even", "Label1", Part::Text, warningBlue},

    {"ang1", bareScreen, Part::Face, buttonShadow},
    {"ang1", "Command22", Part::Face, startPink},
    {"ang1", "Command1", Part::Face, yellow},
    {"ang1", otherKeys, Part::Face, keyBlue},
    {"ang1", "Label11", Part::Face, buttonShadow},
    {"ang1", "Label11", Part::Text, blue},
    {"ang1", "Label12", Part::Text, blue},
    {"ang1", "Label13", Part::Text, blue},
    {"ang1-started", targetKey, Part::Face, red},
    {"ang1-started", otherKeys, Part::Face, keyBlue},
    {"ang1-right-key", targetKey, Part::Face, red},
    {"ang1-right-key", otherKeys, Part::Face, keyBlue},
    {"ang1-right-key", "Label8", Part::Text, blue},
    {"ang1-right-key", "Label9", Part::Text, blue},
    {"ang1-right-key", "Label10", Part::Face, buttonShadow},
    {"ang1-right-key", "Label10", Part::Text, red},
    {"ang1-caps-odd", "Label1", Part::Face, red},
    {"ang1-caps-odd", "Label1", Part::Text, warningBlue},
    {"ang1-caps-even", "Label1", Part::Face, yellow},

    {"rus2", "Command2", Part::Face, targetPink},
    {"rus2", "Command22", Part::Face, startPink},
    {"rus2", "Command1", Part::Face, yellow},
    {"rus2", "Label11", Part::Face, buttonShadow},
    {"rus2", "Label11", Part::Text, blue},
    {"rus2", "Label12", Part::Face, buttonShadow},
    {"rus2", "Label12", Part::Text, blue},
    {"rus2", "Label13", Part::Face, buttonShadow},
    {"rus2", "Label13", Part::Text, blue},
    {"rus2-started", "Command2", Part::Face, targetPink},
    {"rus2-counted", "Label8", Part::Face, buttonShadow},
    {"rus2-counted", "Label8", Part::Text, blue},
    {"rus2-counted", "Label9", Part::Text, blue},
    {"rus2-counted", "Label10", Part::Face, buttonShadow},
    {"rus2-counted", "Label10", Part::Text, red},
    {"rus2-caps-odd", "Label1", Part::Face, red},
    {"rus2-caps-odd", "Label1", Part::Text, navy},
    {"rus2-caps-even", "Label1", Part::Face, yellow},

    {"ang2", "Command2", Part::Face, targetPink},
    {"ang2", "Command22", Part::Face, startPink},
    {"ang2", "Command1", Part::Face, yellow},
    {"ang2", "Label11", Part::Face, buttonShadow},
    {"ang2", "Label13", Part::Text, blue},
    {"ang2-started", "Command2", Part::Face, targetPink},
    {"ang2-counted", "Label9", Part::Text, blue},
    {"ang2-counted", "Label10", Part::Text, red},
    {"ang2-caps-odd", "Label1", Part::Face, red},
    {"ang2-caps-odd", "Label1", Part::Text, warningBlue},
    {"ang2-caps-even", "Label1", Part::Face, yellow},

    {"rus4", "Command2", Part::Face, targetPink},
    {"rus4", "Command22", Part::Face, startPink},
    {"rus4", "Command1", Part::Face, yellow},
    {"rus4", "Text1", Part::Face, white},
    {"rus4", "Label11", Part::Text, blue},
    {"rus4", "Label12", Part::Text, blue},
    {"rus4-started", "Command2", Part::Face, targetPink},
    {"rus4-caps-odd", "Label1", Part::Face, red},
    {"rus4-caps-odd", "Label1", Part::Text, navy},
    {"rus4-caps-even", "Label1", Part::Face, yellow},

    {"ang4", "Command2", Part::Face, targetPink},
    {"ang4", "Command22", Part::Face, startPink},
    {"ang4", "Command1", Part::Face, yellow},
    {"ang4", "Text1", Part::Face, qRgb(255, 255, 128)},
    {"ang4", "Label12", Part::Text, blue},
    {"ang4-started", "Command2", Part::Face, targetPink},
    {"ang4-caps-odd", "Label1", Part::Face, red},
    {"ang4-caps-odd", "Label1", Part::Text, warningBlue},
    {"ang4-caps-even", "Label1", Part::Face, yellow},

    {"rus5", "Command2", Part::Face, targetPink},
    {"rus5", "Command22", Part::Face, startPink},
    {"rus5", "Command1", Part::Face, yellow},
    {"rus5", "Text1", Part::Face, white},
    {"rus5", "Label11", Part::Text, blue},
    {"rus5-started", "Command2", Part::Face, targetPink},
    {"rus5-caps-odd", "Label1", Part::Face, red},
    {"rus5-caps-odd", "Label1", Part::Text, navy},
    {"rus5-caps-even", "Label1", Part::Face, yellow},
};
// clang-format on

// A pixel of the window as the table writes colours: fully opaque.
QRgb opaque(QRgb pixel)
{
    return qRgb(qRed(pixel), qGreen(pixel), qBlue(pixel));
}

QString colourName(QRgb colour)
{
    return QStringLiteral("RGB(%1,%2,%3)").arg(qRed(colour)).arg(qGreen(colour)).arg(qBlue(colour));
}

// The trainer's window with every screen, the recording platform and a results file of the
// test's own.
class Stage {
public:
    Stage()
    {
        registerScreens(stack, nullptr);  // Рез is replaced below
        const QString file = m_resultsDir.filePath(QStringLiteral("Трен.txt"));
        stack.registerScreen(ScreenId::Рез, [file](ScreenStack& s) {
            return new Рез(s, std::make_shared<ResultsFile>(file));
        });
        stack.coverDisplay();
        stack.show();
        QApplication::setActiveWindow(&stack);
    }

    Screen* show(ScreenId id) { return stack.showScreen(id); }

    // A drill screen as its level button shows it, with a 5-minute limit and its own
    // language active.
    Упражнение* showDrill(DrillCode drill, Layout own)
    {
        сеанс[drill].мин = 5;
        platform.activeLayout = own;
        return dynamic_cast<Упражнение*>(stack.showScreen(drillIdentity(drill).screen));
    }

    template <class T = QWidget>
    T* control(const char* name) const
    {
        return stack.topmost()->findChild<T*>(QString::fromUtf8(name));
    }

    void click(const char* name) { QTest::mouseClick(control(name), Qt::LeftButton); }

    // The mouse moved there through the window, as the desktop delivers a move.
    void moveMouseTo(QPoint onScreen) { QTest::mouseMove(stack.windowHandle(), onScreen); }
    void moveMouseOver(const char* name)
    {
        const QWidget* widget = control(name);
        moveMouseTo(widget->mapTo(&stack, widget->rect().center()));
    }

    TestPlatform platform;
    Сеанс сеанс;
    ScreenStack stack{сеанс, platform};
    SimulatedKeyboard keyboard{platform};

private:
    QTemporaryDir m_resultsDir;
};

// The draws that give a key or character drill its targets: Russian ones from
// ⌊r × 223 + 33⌋, English ones from ⌊r × 89⌋ + 34.
double russianDrawOf(int code)
{
    return (code - 33 + 0.5) / 223.0;
}
double englishDrawOf(int code)
{
    return (code - 34 + 0.5) / 89.0;
}

constexpr int щ = 249;
constexpr int ф = 244;

// "Пуск" with the targets щ then ф (Russian) or k then s (English) to come.
void startWithKnownTargets(Stage& stage, DrillCode drill, Layout own)
{
    stage.showDrill(drill, own);
    stage.platform.draws = own == Layout::Russian
                               ? std::deque<double>{russianDrawOf(щ), russianDrawOf(ф)}
                               : std::deque<double>{englishDrawOf('k'), englishDrawOf('s')};
    stage.click("Command22");
}

// A right keystroke on a key or character drill, then a counted second.
void typeRightKeyAndCount(Stage& stage, Layout own)
{
    const QString first = own == Layout::Russian ? QStringLiteral("щ") : QStringLiteral("k");
    stage.keyboard.typeKeysOf(first, own);
    auto* drill = dynamic_cast<Упражнение*>(stage.stack.topmost());
    ASSERT_NE(drill, nullptr);
    EXPECT_TRUE(drill->typing()) << "the keystroke reached the drill";
    drill->clockTick();
}

void showCapsWarning(Stage& stage, DrillCode drill, Layout own, int ticks)
{
    Упражнение* screen = stage.showDrill(drill, own);
    stage.keyboard.pressCapsLock();
    for (int tick = 0; tick < ticks; ++tick) {
        screen->clockTick();
    }
}

struct Scene {
    std::string name;
    std::function<void(Stage&)> setUp;
};

void PrintTo(const Scene& scene, std::ostream* os)
{
    *os << scene.name;
}

std::vector<Scene> scenes()
{
    std::vector<Scene> all = {
        {"title", [](Stage& s) { s.show(ScreenId::Титул); }},
        {"title-surname-missing",
         [](Stage& s) {
             s.show(ScreenId::Титул);
             s.click("Русск2");
         }},
        {"title-minutes-missing",
         [](Stage& s) {
             s.show(ScreenId::Титул);
             s.platform.activeLayout = Layout::Russian;
             s.control("Text1")->setFocus();
             s.keyboard.typeKeysOf(QStringLiteral("Петрова"), Layout::Russian);
             s.click("Русск2");
         }},
        {"title-hover",
         [](Stage& s) {
             s.show(ScreenId::Титул);
             s.moveMouseOver("Русск2");
             s.moveMouseOver("Рез_тат");
             s.moveMouseOver("О_программе");
         }},
        {"title-restored",
         [](Stage& s) {
             s.show(ScreenId::Титул);
             for (const char* name : {"Русск1", "Русск2", "Рез_тат", "О_программе"}) {
                 s.moveMouseOver(name);
             }
             s.moveMouseTo(QPoint(5, 700));
         }},
        {"help", [](Stage& s) { s.show(ScreenId::Справка); }},
        {"results",
         [](Stage& s) {
             s.сеанс.фамилия = QStringLiteral("Петрова");
             s.сеанс.результаты.line(DrillCode::Ру1) = QStringLiteral(
                 "Русский, 1 уровень, к-во знаков 40, к-во "
                 "ошибок 2, время 1 мин, скорость 40 зн/мин");
             s.сеанс.результаты.verdict = Verdict::Good;
             s.show(ScreenId::Рез);
         }},
        {"results-question",
         [](Stage& s) {
             s.show(ScreenId::Рез);
             s.click("Выход");
         }},
        {"results-confirm",
         [](Stage& s) {
             s.show(ScreenId::Рез);
             s.click("Выход");
             s.click("Да");
         }},
        {"results-locked",
         [](Stage& s) {
             s.сеанс.результаты.surnameLocked = true;
             s.show(ScreenId::Рез);
         }},
    };

    struct Drill {
        const char* prefix;
        DrillCode code;
        Layout own;
        bool keyPicture;
        bool characters;
    };
    const Drill drills[] = {
        {"rus1", DrillCode::Ру1, Layout::Russian, true, false},
        {"ang1", DrillCode::Ан1, Layout::English, true, false},
        {"rus2", DrillCode::Ру2, Layout::Russian, false, true},
        {"ang2", DrillCode::Ан2, Layout::English, false, true},
        {"rus4", DrillCode::Ру3, Layout::Russian, false, false},
        {"ang4", DrillCode::Ан3, Layout::English, false, false},
        {"rus5", DrillCode::Ру4, Layout::Russian, false, false},
    };
    const auto name = [](const char* prefix, const char* state) {
        return std::string(prefix) + state;
    };
    for (const Drill& d : drills) {
        all.push_back({name(d.prefix, ""), [d](Stage& s) { s.showDrill(d.code, d.own); }});
        all.push_back({name(d.prefix, "-started"),
                       [d](Stage& s) { startWithKnownTargets(s, d.code, d.own); }});
        if (d.keyPicture || d.characters) {
            all.push_back({name(d.prefix, d.keyPicture ? "-right-key" : "-counted"), [d](Stage& s) {
                               startWithKnownTargets(s, d.code, d.own);
                               typeRightKeyAndCount(s, d.own);
                           }});
        }
        all.push_back(
            {name(d.prefix, "-caps-odd"), [d](Stage& s) { showCapsWarning(s, d.code, d.own, 1); }});
        all.push_back({name(d.prefix, "-caps-even"),
                       [d](Stage& s) { showCapsWarning(s, d.code, d.own, 2); }});
    }
    return all;
}

// ---- Reading the picture -----------------------------------------------------------------

// Where the caption and picture of a control are drawn, in its own coordinates, one pixel
// wider all round for the blended edges of the letters.
QRect inkOf(const QWidget* control)
{
    const QFontMetrics metrics(control->font());
    QRect ink;
    if (const auto* label = qobject_cast<const QLabel*>(control)) {
        if (!label->text().isEmpty()) {
            const int flags =
                static_cast<int>(label->alignment()) | (label->wordWrap() ? Qt::TextWordWrap : 0);
            ink = metrics.boundingRect(label->contentsRect(), flags, label->text());
        }
    } else if (const auto* button = qobject_cast<const QAbstractButton*>(control)) {
        QSize size;
        if (!button->text().isEmpty()) {
            size = metrics.size(Qt::TextShowMnemonic, button->text());
        }
        if (!button->icon().isNull()) {
            const QSize icon = button->iconSize();
            size = QSize(size.width() + icon.width() + (size.isEmpty() ? 0 : 4),
                         std::max(size.height(), icon.height()));
        }
        if (!size.isEmpty()) {
            ink = QRect(QPoint(0, 0), size);
            ink.moveCenter(control->rect().center());
        }
    } else if (const auto* box = qobject_cast<const QLineEdit*>(control)) {
        // The centred text and the text cursor after it, the box's whole height.
        const int width = metrics.horizontalAdvance(box->text()) + 4;
        ink = QRect((control->width() - width) / 2, 0, width, control->height());
    }
    return ink.isEmpty() ? QRect() : ink.adjusted(-1, -1, 1, 1);
}

// The points of the face that no caption or picture covers (see the top of this file).
std::vector<QPoint> facePoints(const QWidget* control)
{
    const QRect face = control->rect().adjusted(3, 3, -3, -3);
    const QRect ink = inkOf(control);
    const QPoint centre = control->rect().center();
    std::vector<QPoint> candidates = {
        centre,
        {centre.x(), face.top()},
        {centre.x(), face.bottom()},
        {face.left(), centre.y()},
        {face.right(), centre.y()},
    };
    if (!ink.isNull()) {
        const bool roomAbove = ink.top() > face.top();
        const bool roomBelow = ink.bottom() < face.bottom();
        if (roomAbove) {
            candidates.push_back({centre.x(), (face.top() + ink.top() - 1) / 2});
        }
        if (roomBelow) {
            candidates.push_back({centre.x(), (ink.bottom() + 1 + face.bottom()) / 2});
        }
        if (!roomAbove && !roomBelow) {
            candidates.push_back({(face.left() + ink.left() - 1) / 2, centre.y()});
            candidates.push_back({(ink.right() + 1 + face.right()) / 2, centre.y()});
        }
    }
    std::vector<QPoint> free;
    for (const QPoint& point : candidates) {
        if (face.contains(point) && !ink.contains(point)) {
            free.push_back(point);
        }
    }
    return free;
}

QRgb mostCommonColour(const QImage& picture, const QRect& area)
{
    std::map<QRgb, int> counts;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            ++counts[opaque(picture.pixel(x, y))];
        }
    }
    QRgb most = 0;
    int highest = -1;
    for (const auto& [colour, count] : counts) {
        if (count > highest) {
            most = colour;
            highest = count;
        }
    }
    return most;
}

// Empty when the face shows the colour; otherwise what it shows and where.
QString faceFault(const QImage& picture, const QWidget* control, const QPoint& origin, QRgb colour)
{
    const std::vector<QPoint> points = facePoints(control);
    if (points.empty()) {
        const QRect area = control->rect().adjusted(1, 1, -1, -1).translated(origin);
        const QRgb most = mostCommonColour(picture, area);
        return most == colour ? QString()
                              : QStringLiteral("most pixels are %1").arg(colourName(most));
    }
    for (const QPoint& point : points) {
        const QRgb seen = opaque(picture.pixel(origin + point));
        if (seen != colour) {
            return QStringLiteral("%1 at %2,%3 of the control")
                .arg(colourName(seen))
                .arg(point.x())
                .arg(point.y());
        }
    }
    return {};
}

QString textFault(const QImage& picture, const QWidget* control, const QPoint& origin, QRgb colour)
{
    QRect area = inkOf(control);
    area = (area.isNull() ? control->rect() : area.intersected(control->rect())).translated(origin);
    area = area.intersected(picture.rect());
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (opaque(picture.pixel(x, y)) == colour) {
                return {};
            }
        }
    }
    return QStringLiteral("no pixel of the caption has it");
}

// The controls a row names, on the screen in front.
std::vector<const QWidget*> controlsNamed(const Stage& stage, const char* name)
{
    const auto* keys = dynamic_cast<const KeyPictureScreen*>(stage.stack.topmost());
    const bool target = qstrcmp(name, targetKey) == 0;
    if (target || qstrcmp(name, otherKeys) == 0) {
        if (keys == nullptr) {
            return {};
        }
        // The target's key is found by its caption, never by its colour.
        const QString caption =
            keys->target() == 0 ? QString() : QString(cp1251::toUnicode(keys->target()));
        std::vector<const QWidget*> found;
        for (const QPushButton* key : keys->keyboard().buttons()) {
            const bool isTarget = !caption.isEmpty() && key->text() == caption;
            if (isTarget == target) {
                found.push_back(key);
            }
        }
        return found;
    }
    if (const QWidget* control = stage.control(name); control != nullptr) {
        return {control};
    }
    return {};
}

class ScreenColours : public testing::TestWithParam<Scene> {};

TEST_P(ScreenColours, EveryControlShowsItsGivenColours)
{
    Stage stage;
    GetParam().setUp(stage);
    QCoreApplication::processEvents();
    const QImage picture = stage.stack.grab().toImage();
    ASSERT_EQ(picture.size(), QSize(1024, 768));
    QDir().mkpath(QStringLiteral(TAPOTOP_SCREENSHOT_DIR "/colours"));
    picture.save(QStringLiteral(TAPOTOP_SCREENSHOT_DIR "/colours/%1.png")
                     .arg(QString::fromStdString(GetParam().name)));

    int rows = 0;
    for (const Expected& row : expected) {
        if (GetParam().name != row.scene) {
            continue;
        }
        ++rows;
        SCOPED_TRACE(std::string(row.control) + " should be " +
                     colourName(row.colour).toStdString());
        if (qstrcmp(row.control, bareScreen) == 0) {
            const QPoint bottom(picture.width() / 2, picture.height() - 3);
            EXPECT_EQ(colourName(opaque(picture.pixel(bottom))), colourName(row.colour));
            continue;
        }
        const std::vector<const QWidget*> controls = controlsNamed(stage, row.control);
        ASSERT_FALSE(controls.empty()) << "no such control on the screen in front";
        for (const QWidget* control : controls) {
            ASSERT_TRUE(control->isVisible()) << control->objectName().toStdString();
            const QPoint origin = control->mapTo(&stage.stack, QPoint(0, 0));
            const QString fault = row.part == Part::Face
                                      ? faceFault(picture, control, origin, row.colour)
                                      : textFault(picture, control, origin, row.colour);
            EXPECT_TRUE(fault.isEmpty())
                << control->objectName().toStdString() << ": " << fault.toStdString();
        }
    }
    EXPECT_GT(rows, 0) << "the scene has no row in the table";
}

INSTANTIATE_TEST_SUITE_P(Scenes, ScreenColours, testing::ValuesIn(scenes()), [](const auto& info) {
    std::string name = info.param.name;
    std::replace(name.begin(), name.end(), '-', '_');
    return name;
});

// Every row of the table belongs to a scene the test renders.
TEST(ScreenColourTable, NamesOnlyScenesThatAreRendered)
{
    const std::vector<Scene> all = scenes();
    for (const Expected& row : expected) {
        const bool rendered = std::any_of(
            all.begin(), all.end(), [&](const Scene& scene) { return scene.name == row.scene; });
        EXPECT_TRUE(rendered) << row.scene;
    }
}

}  // namespace
