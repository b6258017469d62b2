#pragma once

#include "app/screen.h"

class QLabel;
class QPushButton;

// The description of the trainer for pupils and teachers, behind "О программе" on the title
// screen, with a button back to the title.
class Справка : public Screen {
public:
    explicit Справка(ScreenStack& stack);

    void activate() override;

private:
    void layOut();

    QLabel* Label2 = nullptr;
    QLabel* Label1 = nullptr;
    QPushButton* Command1 = nullptr;
    bool m_laidOut = false;
};
