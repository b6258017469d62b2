#pragma once

#include "core/results_record.h"
#include "core/screen.h"
#include "core/tally16.h"
#include "results/results_writer.h"

#include <QTimer>

#include <array>
#include <memory>

class QLabel;
class QPushButton;
class SvgPicture;

// The results screen: greets the pupil, shows one line per drill and the verdict, leads back
// to the title screen or out of the program. It draws itself from the results record of Сеанс
// each time it is shown. Leaving appends the run to the teacher's results
// file and offers the A5 printout; it is the only place the program ends.
class Рез : public Screen {
public:
    Рез(ScreenHost& stack, std::shared_ptr<const ResultsWriter> resultsWriter);

    void activate() override;
    void takeKeyboard() override;
    void windowResized() override { placeControls(); }

    void В_начало_Click();
    void Выход_Click();
    void Да_Click();
    void Нет_Click();
    void ОК_Click();
    // One tick of the timer that ends the program after "Нет".
    void Timer1_Timer();

private:
    void buildLabels();
    void buildPictures();
    void buildButtons();
    void placeControls();
    // The drill lines, the verdict and the greeting or the surname lock, as the results
    // record has them.
    void drawRecord();
    void drawVerdict();
    // A message the pupil must acknowledge before going on.
    void tellPupil(const QString& message);
    double twipsPerPixel() const;

    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    std::array<QLabel*, drillCount> lines{};
    QLabel* Оценка = nullptr;
    SvgPicture* Image1 = nullptr;
    SvgPicture* Image2 = nullptr;
    QPushButton* В_начало = nullptr;
    QPushButton* Выход = nullptr;
    QLabel* Хотите = nullptr;
    QPushButton* Да = nullptr;
    QPushButton* Нет = nullptr;
    QPushButton* ОК = nullptr;
    QTimer Timer1;
    Tally16 тики;  // ticks of Timer1 since "Нет"

    std::shared_ptr<const ResultsWriter> m_resultsWriter;
    bool m_entryWritten = false;
};
