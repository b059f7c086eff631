// Averatios: the averages and ratios of the trend database on one screen. It stays loaded,
// hidden, while the user moves between the trend windows, so it keeps its figures and the
// state of its check box; it is recomputed only when opened through the entry window or the
// trend menu.
#pragma once

#include <QCheckBox>
#include <QHash>
#include <QLabel>
#include <QPushButton>
#include <QString>
#include <array>
#include <vector>

#include "core/base/app_state.h"
#include "core/trenddb/averages.h"
#include "gui/platform/window_model.h"

namespace qv {

class Averatios : public Panel {
    Q_OBJECT
public:
    Averatios(AppState& s, WindowModel& w, QWidget* parent = nullptr);

    // The figures of the records in memory, into the labels.
    void ComputeAveragesAndRatios();
    void ShowPeriodCaptions();
    // Every value label back to an empty figure.
    void ClearRatiosDisplay();
    // The look of a printout (white window, cyan figures) or of the screen (blue, white).
    void SetPrintColours(bool printing);

    void WeekPoints_Click();
    void ExitBut_Click();
    void ShowSheet_Click();
    void Graphshow_Click();
    void Print1_Click();

    QLabel* Label(const QString& name) const { return labels_.value(name); }
    // The label that shows a line's caption or its value; nothing for the heading's value.
    QLabel* LineLabel(RatiosLine line, RatiosPart part) const;
    // The labels that show figures, in the order the printout colours them.
    const std::vector<QLabel*>& ValueLabels() const { return valueLabels_; }

    QLabel *Label1, *Label2, *Label3, *Label4, *Label5, *Label6, *Label7, *Label8, *Label9, *Label10;
    QLabel *Label11, *Label12, *Label13, *Label14, *Label15, *Label16, *Label17, *Label18, *Label19, *Label20;
    QLabel *Label21, *Label22, *Label23, *Label24, *Label25, *Label26, *Label27, *Label28, *Label29, *Label30;
    QLabel *Label31, *Label32, *Label33, *Label34, *Label35, *Label36, *Label37, *Label38, *Label39, *Label40;
    QLabel *Label41, *Label42, *Label43, *Label44, *Label45, *Label46, *Label47, *Label48, *Label49, *Label50;
    QLabel *Label51, *Label52, *Label53;
    QCheckBox* WeekPoints;
    QPushButton* ExitBut;
    QPushButton* Print1;
    QPushButton* ShowSheet;
    QPushButton* Graphshow;

private:
    void Apply(const std::vector<RatiosText>& texts);
    void SetText(QLabel* label, const QString& text);
    void SetRiskRed(bool red);

    AppState& s_;
    WindowModel& w_;
    QHash<QString, QLabel*> labels_;
    std::array<std::array<QLabel*, 2>, kRatiosLines> lineLabels_{};
    // Value label -> the caption beside it, for screen readers.
    QHash<QLabel*, QLabel*> captionOf_;
    std::vector<QLabel*> valueLabels_;
};

}  // namespace qv
