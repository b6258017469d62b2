#pragma once

#include "core/screen.h"

#include <QSize>

class QLabel;
class QPushButton;

// The description of the trainer for pupils and teachers, behind "О программе" on the title
// screen, with a button back to the title.
class Справка : public Screen {
public:
    explicit Справка(ScreenHost& stack);

    void activate() override;
    void windowResized() override { layOut(); }

private:
    void layOut();

    QLabel* Label2 = nullptr;
    QLabel* Label1 = nullptr;
    QPushButton* Command1 = nullptr;
    QSize m_laidOutFor;  // the window's size at the last layout
};
