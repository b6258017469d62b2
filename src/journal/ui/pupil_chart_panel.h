#pragma once

#include "journal/journal_rows.h"
#include "journal/pupil_chart.h"

#include <QWidget>

#include <memory>
#include <vector>

class QChartView;
class QComboBox;
class QLabel;

// The chosen pupil's chart, made to be read at 1024×768: one drill at a time, the best or the
// median speed per lesson day or per week in that drill's unit, accuracy in per cent on an
// axis of its own, and the legend written out in words under it.
class PupilChartPanel : public QWidget {
public:
    explicit PupilChartPanel(QWidget* parent = nullptr);

    // Draws `pupil`'s runs among the rows `chosen` (the days, drill and computer the filters
    // keep), whose texts are of `texts`. Without a pupil chosen the chart says how to choose
    // one.
    void showPupil(const std::vector<JournalRow>& rows, std::shared_ptr<const TextTable> texts,
                   const std::vector<int>& chosen, const QString& pupil, bool pupilChosen);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void fillDrills();
    void redraw();
    void setLegend(const QString& text);

    QComboBox* m_drill = nullptr;
    QComboBox* m_speed = nullptr;
    QComboBox* m_period = nullptr;
    QChartView* m_view = nullptr;
    QLabel* m_legend = nullptr;
    // The pupil's runs shown, kept so a chooser redraws without the window.
    QString m_pupil;
    bool m_pupilChosen = false;
    std::vector<JournalRow> m_runs;
    std::shared_ptr<const TextTable> m_texts = std::make_shared<TextTable>();  // the runs' texts
    std::vector<int> m_every;
};
