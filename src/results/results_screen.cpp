#include "results/results_screen.h"

#include "core/controls.h"
#include "core/platform.h"
#include "core/screen_roles.h"
#include "core/session.h"
#include "results/results_layout.h"
#include "results/results_text.h"
#include "screens/svg_picture.h"

#include <QFontMetrics>
#include <QIcon>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QSvgRenderer>

#include <algorithm>

using controls::rgb;

namespace {

const QString questionText = QStringLiteral("Хотите напечатать результаты?");
const QString confirmText = QStringLiteral("Вставьте в принтер лист А5 и подтвердите печать");
const QString lockText = QStringLiteral("Нужно выйти из программы и зайти снова!");
// The third letter of "доcтигнутом" is a Latin c, as the caption has always been written.
const QString goodVerdict = QStringLiteral("Неплохо, но не надо успокаиваться на доcтигнутом!");
const QString poorVerdict = QStringLiteral("Неважно, надо ещё потренироваться!");

const QColor navy = rgb(0, 0, 128);

// What a button's face leaves around its caption and picture: the raised edge on each side,
// and the gap between picture and caption.
constexpr int buttonEdge = 3;
constexpr int iconGap = 4;

QIcon pictureIcon(const QString& resource, QSize size)
{
    QSvgRenderer renderer(resource);
    if (!renderer.isValid()) {
        return {};
    }
    QPixmap pixmap(size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    renderer.render(&painter);
    return QIcon(pixmap);
}

}  // namespace

Рез::Рез(ScreenHost& stack, std::shared_ptr<const ResultsWriter> resultsWriter)
    : Screen(stack, ScreenId::Рез), m_resultsWriter(std::move(resultsWriter))
{
    setObjectName(QStringLiteral("Рез"));
    setWindowTitle(QStringLiteral("Результат"));
    controls::setBackColour(this, rgb(0, 192, 0));
    controls::setTextColour(this, Qt::white);
    controls::setOpaque(this, true);
    addDecorativeFrame(this);

    buildLabels();
    buildPictures();
    buildButtons();

    Timer1.setParent(this);
    Timer1.setObjectName(QStringLiteral("Timer1"));
    Timer1.setInterval(0);
    connect(&Timer1, &QTimer::timeout, this, [this] { Timer1_Timer(); });
}

double Рез::twipsPerPixel() const
{
    return platform().screenMetrics().twipsPerPixel;
}

void Рез::buildLabels()
{
    const double tpp = twipsPerPixel();
    auto makeLabel = [this, tpp](const QString& name, const QString& caption, double points,
                                 bool bold) {
        auto* label = controls::named(new QLabel(caption, this), name);
        label->setFont(controls::arial(points, bold));
        label->setAlignment(Qt::AlignCenter);
        controls::setTextColour(label, navy);
        controls::setOpaque(label, false);
        controls::fitToText(label, tpp);
        return label;
    };

    Label1 = makeLabel(QStringLiteral("Label1"), QString(), 16.5, false);
    controls::setBackColour(Label1, rgb(255, 128, 255));
    controls::moveTwips(Label1, 0, 1680, tpp);

    Label2 = makeLabel(QStringLiteral("Label2"), QStringLiteral("Результаты работы"), 13.5, false);
    controls::setSizeTwips(Label2, 3852, 372, tpp);
    controls::moveTwips(Label2, 0, 2520, tpp);

    // The lines start where the first activation puts them, under the heading.
    double top = 2520 + 372 + 100;
    for (DrillCode code : allDrills) {
        QLabel* line = makeLabel(drillName(code), QString(), 12, true);
        controls::setBackColour(line, rgb(255, 255, 0));
        controls::moveTwips(line, 0, top, tpp);
        top += controls::heightTwips(line, tpp) + 100;
        lines[static_cast<std::size_t>(code)] = line;
    }

    Оценка = makeLabel(QStringLiteral("Оценка"), QString(), 16.5, false);

    Хотите = makeLabel(QStringLiteral("Хотите"), questionText, 13.5, false);
    controls::setBackColour(Хотите, rgb(255, 255, 128));
    controls::setOpaque(Хотите, true);
    Хотите->hide();
}

void Рез::buildPictures()
{
    const double tpp = twipsPerPixel();
    Image1 = controls::named(new SvgPicture(QStringLiteral(":/pictures/laughing_child.svg"), this),
                             QStringLiteral("Image1"));
    controls::setSizeTwips(Image1, 1788, 1812, tpp);
    controls::moveTwips(Image1, 0, 3960, tpp);
    Image1->hide();

    Image2 = controls::named(new SvgPicture(QStringLiteral(":/pictures/crying_child.svg"), this),
                             QStringLiteral("Image2"));
    controls::setSizeTwips(Image2, 1908, 2160, tpp);
    controls::moveTwips(Image2, 0, 3600, tpp);
    Image2->hide();
}

void Рез::buildButtons()
{
    const double tpp = twipsPerPixel();
    auto makeButton = [this, tpp](const QString& name, const QString& caption, double width,
                                  double height, const QColor& colour, double points, bool bold) {
        auto* button = controls::named(new QPushButton(caption, this), name);
        button->setFont(controls::arial(points, bold));
        controls::setBackColour(button, colour);
        controls::setSizeTwips(button, width, height, tpp);
        return button;
    };

    В_начало = makeButton(QStringLiteral("В_начало"), QStringLiteral("В начало"), 1692, 465,
                          rgb(255, 255, 0), 13.5, false);
    controls::moveTwips(В_начало, 3840, 0, tpp);
    Выход = makeButton(QStringLiteral("Выход"), QStringLiteral("Выход"), 1092, 465,
                       rgb(192, 192, 0), 13.5, false);
    // The frame picture goes beside the caption as large as the button leaves room for: the
    // caption must stay whole (at 96 dpi that leaves a small picture).
    const int captionWidth = QFontMetrics(Выход->font()).horizontalAdvance(Выход->text());
    const int iconSide =
        std::min(Выход->height() - 8, Выход->width() - captionWidth - 2 * buttonEdge - iconGap);
    if (iconSide > 0) {
        Выход->setIcon(pictureIcon(QStringLiteral(":/pictures/frame.svg"), {iconSide, iconSide}));
        Выход->setIconSize({iconSide, iconSide});
    }

    Да = makeButton(QStringLiteral("Да"), QStringLiteral("Да"), 732, 492, rgb(255, 128, 0), 12,
                    true);
    Нет = makeButton(QStringLiteral("Нет"), QStringLiteral("Нет"), 612, 492, rgb(255, 255, 0), 12,
                     true);
    ОК = makeButton(QStringLiteral("ОК"), QStringLiteral("ОК"), 732, 492, rgb(255, 128, 128), 12,
                    true);
    for (QPushButton* hidden : {Да, Нет, ОК}) {
        hidden->hide();
    }

    connect(В_начало, &QPushButton::clicked, this, [this] { В_начало_Click(); });
    connect(Выход, &QPushButton::clicked, this, [this] { Выход_Click(); });
    connect(Да, &QPushButton::clicked, this, [this] { Да_Click(); });
    connect(Нет, &QPushButton::clicked, this, [this] { Нет_Click(); });
    connect(ОК, &QPushButton::clicked, this, [this] { ОК_Click(); });
}

void Рез::activate()
{
    // Drawn before the placing, so a line, greeting or verdict written for this showing is
    // centred on its own width (placed first, a long new line ran off the right edge).
    drawRecord();
    placeControls();
}

void Рез::drawRecord()
{
    const ResultsRecord& record = сеанс().результаты;
    const double tpp = twipsPerPixel();
    for (DrillCode code : allDrills) {
        QLabel* label = lines[static_cast<std::size_t>(code)];
        if (label->text() != record.line(code)) {
            label->setText(record.line(code));
            controls::fitToText(label, tpp);
        }
    }
    drawVerdict();
    if (record.surnameLocked) {
        // The surname was changed after a return: only leaving is left to the pupil.
        Label1->setText(lockText);
        controls::setOpaque(Label1, true);
        controls::setBackColour(Label1, rgb(255, 0, 0));
        controls::setTextColour(Label1, Qt::black);
        В_начало->setEnabled(false);
    } else {
        Label1->setText(results_text::greeting(сеанс().фамилия));
    }
    controls::fitToText(Label1, tpp);
}

void Рез::drawVerdict()
{
    const std::optional<Verdict> verdict = сеанс().результаты.verdict;
    const bool good = verdict == Verdict::Good;
    Оценка->setText(!verdict ? QString() : good ? goodVerdict : poorVerdict);
    controls::fitToText(Оценка, twipsPerPixel());
    Image1->setVisible(verdict.has_value() && good);
    Image2->setVisible(verdict.has_value() && !good);
}

void Рез::placeControls()
{
    const double tpp = twipsPerPixel();
    const ScreenMetrics metrics = this->metrics();

    results_layout::Controls now;
    now.label1 = controls::rectTwips(Label1, tpp);
    now.label2 = controls::rectTwips(Label2, tpp);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        now.lines[i] = controls::rectTwips(lines[i], tpp);
    }
    now.оценка = controls::rectTwips(Оценка, tpp);
    now.image1 = controls::rectTwips(Image1, tpp);
    now.image2 = controls::rectTwips(Image2, tpp);
    now.хотите = controls::rectTwips(Хотите, tpp);
    now.да = controls::rectTwips(Да, tpp);
    now.нет = controls::rectTwips(Нет, tpp);
    now.ок = controls::rectTwips(ОК, tpp);
    now.в_начало = controls::rectTwips(В_начало, tpp);
    now.выход = controls::rectTwips(Выход, tpp);

    const results_layout::Controls after =
        results_layout::arrange(now, metrics.widthTwips, metrics.heightTwips);

    controls::moveToTwips(Label1, after.label1, tpp);
    controls::moveToTwips(Label2, after.label2, tpp);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        controls::moveToTwips(lines[i], after.lines[i], tpp);
    }
    controls::moveToTwips(Оценка, after.оценка, tpp);
    controls::moveToTwips(Image1, after.image1, tpp);
    controls::moveToTwips(Image2, after.image2, tpp);
    controls::moveToTwips(Хотите, after.хотите, tpp);
    controls::moveToTwips(Да, after.да, tpp);
    controls::moveToTwips(Нет, after.нет, tpp);
    controls::moveToTwips(ОК, after.ок, tpp);
    controls::moveToTwips(В_начало, after.в_начало, tpp);
    controls::moveToTwips(Выход, after.выход, tpp);
}

void Рез::В_начало_Click()
{
    platform().PlaySoundA(QStringLiteral("click2"));
    // The title takes the focus only once it is in front: a covered screen takes none.
    stack().titleFields(true).focusMinutesField();
    сеанс().результаты.verdict.reset();
    drawVerdict();
    ++сеанс().возврат;  // from now on the registered surname is locked
}

void Рез::takeKeyboard()
{
    // The screen itself holds the focus, not a button: a pupil still typing when a run ends
    // by the clock, or when the surname lock comes up, must not press one with Space or Enter.
    // Tab reaches the buttons.
    setFocus(Qt::OtherFocusReason);
}

void Рез::Выход_Click()
{
    // One entry per pupil: a second press (a Space on the button just hidden, which Qt leaves
    // with the focus) must not write the run again.
    if (m_entryWritten) {
        return;
    }
    m_entryWritten = true;
    const AppendOutcome outcome = m_resultsWriter->write(сеанс(), platform().currentDateTime());
    if (!outcome.written) {
        // The run is not lost with the file: the pupil can still print it.
        tellPupil(outcome.message + QStringLiteral(" Сообщите об этом учителю."));
    }
    platform().PlaySoundA(QStringLiteral("click2"));
    В_начало->hide();
    Выход->hide();
    Хотите->show();
    Да->show();
    Нет->show();
    setFocus(Qt::OtherFocusReason);
}

void Рез::Да_Click()
{
    platform().PlaySoundA(QStringLiteral("click2"));
    Хотите->setText(confirmText);
    controls::fitToText(Хотите, twipsPerPixel());
    Да->hide();
    ОК->show();
    setFocus(Qt::OtherFocusReason);
}

void Рез::ОК_Click()
{
    const PrintOutcome outcome =
        platform().printA5(results_text::printoutLines(сеанс(), platform().currentDateTime()));
    if (!outcome.printed) {
        tellPupil(outcome.message);
    }
    Timer1.stop();
    platform().endProgram();
}

void Рез::Нет_Click()
{
    platform().PlaySoundA(QStringLiteral("спасибо"));
    Timer1.setInterval(1000);
    Timer1.start();
}

void Рез::Timer1_Timer()
{
    ++тики;
    if (тики >= 3) {
        Timer1.stop();
        platform().endProgram();
    }
}

void Рез::tellPupil(const QString& message)
{
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Тапотоп"), message, QMessageBox::Ok,
                    this);
    box.setObjectName(QStringLiteral("Сообщение"));
    box.exec();
}
