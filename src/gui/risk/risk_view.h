// The risk view: the plan of the calculator that opened it run over thousands of return
// sequences (simulated, from a history file or from a trend file), shown as a fan chart, a
// table by year and a one-line verdict. It works the figures out again whenever a box changes,
// on a worker thread after a short pause in the typing, so that typing never waits for them;
// a newer change cancels the run under way. Its exit returns to the calculator.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <atomic>
#include <future>
#include <memory>
#include <optional>
#include <vector>

#include "core/base/app_state.h"
#include "gui/platform/window_model.h"
#include "gui/risk/fan_chart.h"
#include "gui/risk/risk_inputs.h"

class QPainter;

namespace qv {

class RiskView : public Panel {
    Q_OBJECT
public:
    RiskView(AppState& s, WindowModel& w, QWidget* parent = nullptr);
    ~RiskView() override;

    // The window the view returns to, and the plan it runs.
    WindowId Origin() const { return origin_; }
    const RiskPlan& Plan() const { return start_.plan; }
    // The verdict on show, or what keeps the figures from being worked out.
    QString Verdict() const { return VerdictLabel->text(); }
    // The figures on show; nothing before the first run has ended.
    const std::optional<RiskRequest>& ShownRequest() const { return shownRequest_; }
    const std::optional<RiskResult>& ShownResult() const { return shownResult_; }
    // Whether a change waits for its run, or a run is under way.
    bool Busy() const;
    // Starts the run at once, without the pause (tests, printing).
    void RecomputeNow() { Recompute(); }

    QComboBox* InSource;
    QLineEdit *InMean, *InStdev, *InTails, *InFile, *InBlock, *InYears, *InPaths, *InSeed;
    QCheckBox *InBootstrap, *InPaired;
    QLabel *PlanLabel, *VerdictLabel;
    FanChartWidget* Chart;
    QTableWidget* Table;
    QPushButton *Browse, *ExitBut, *Ptr, *CsvBut, *HelpBut;

private:
    struct Job;
    void BuildControls();
    void SourceChanged();
    void Schedule();
    void Recompute();
    void Finished(const std::shared_ptr<Job>& job);
    void ShowProblem(const QString& text);
    void Show(const RiskRequest& request, const RiskResult& result);
    void MarkField(RiskField field);
    RiskFieldTexts Texts() const;
    void Browse_Click();
    void Print_Click();
    void Preview();
    void Exit_Click();

    AppState& s_;
    WindowModel& w_;
    WindowId origin_;
    RiskStart start_;
    QTimer pause_;
    uint64_t generation_ = 0;
    std::shared_ptr<Job> running_;
    std::vector<std::future<void>> workers_;
    std::optional<RiskRequest> shownRequest_;
    std::optional<RiskResult> shownResult_;
    QAction* exportAction_ = nullptr;
};

// What the view prints: a page with the plan, the source, the verdict, the chart and the table.
struct RiskPrintout {
    QString plan, source, verdict;
    FanChartModel chart;
    RiskTable table;
};
void PaintRiskPage(QPainter& painter, const QSizeF& page, const RiskPrintout& printout);

}  // namespace qv
