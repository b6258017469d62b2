#pragma once

#include "core/drill_code.h"
#include "core/screen.h"
#include "core/screen_roles.h"

#include <QColor>

#include <array>

class LinkLabel;
class QLabel;
class QLineEdit;
class QPushButton;
class SvgPicture;

// The screen the program starts on: the pupil registers a surname and the minutes to work and
// picks one of the seven levels. It also shows today's date, leads to the results and help
// screens, and keeps the registered surname from changing after a return from the results.
class Титул : public Screen, public TitleFields {
public:
    explicit Титул(ScreenHost& stack);

    void activate() override;
    void windowResized() override { placeControls(); }

    TitleFields* titleFields() override { return this; }
    void focusMinutesField() override;
    void clearMinutesField() override;

protected:
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    struct LevelButton {
        QPushButton* button;
        DrillCode drill;
        QColor startColour;
        QColor colour;  // what the bare screen restores
    };

    void buildPictures();
    void buildRegistration();
    void buildLevelButtons();
    void buildLinks();
    void setTabOrder();

    void showDateLine();
    void placeControls();
    void focusOnActivation();

    void onSurnameKeyPress(int& character);
    void onSurnameChange();
    void pasteIntoSurname(const QString& text);
    void onMinutesKeyPress(int& character);
    void pasteIntoMinutes(const QString& text);

    void chooseLevel(const LevelButton& level);
    void refuse(QLabel* mark, QLineEdit* field);
    void restoreColours();

    double twipsPerPixel() const;

    SvgPicture* Image1 = nullptr;
    SvgPicture* Image2 = nullptr;
    SvgPicture* Picture1 = nullptr;
    QLabel* Дата = nullptr;
    QLabel* Label1 = nullptr;
    QLineEdit* Text1 = nullptr;
    QLabel* Label2 = nullptr;
    QLineEdit* Text2 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label4 = nullptr;
    QPushButton* Рез_тат = nullptr;
    LinkLabel* О_программе = nullptr;

    std::array<LevelButton, drillCount> m_levels{};  // Русск1 … А4, by drill
    int m_keyCode = 0;  // the surname field's copy of the last key code
    bool m_activated = false;
};
