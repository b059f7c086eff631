// How long the user waits on the windows: opening each one, "&Calculate" at the largest size,
// the charts, paging the trend chart and a report to PDF. The real windows run on the offscreen
// platform; every action is followed by a synchronous repaint so that the paint is measured.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QWidget>
#include <clocale>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/base/app_state.h"
#include "core/base/dates.h"
#include "core/growth/growth_report.h"
#include "gui/app/program.h"
#include "gui/capital/calcaptl_window.h"
#include "gui/charts/chart_window.h"
#include "gui/growth/calc_inpt_window.h"
#include "gui/growth/findcomp_window.h"
#include "gui/platform/message_box.h"
#include "gui/platform/qt_printer.h"
#include "gui/platform/window_model.h"
#include "gui/retirement/income_window.h"
#include "gui/retirement/plank_window.h"
#include "gui/risk/risk_view.h"
#include "gui/trenddb/trend_graph_window.h"

namespace {

qv::Currency C(const char* s) {
    return qv::Currency::Parse(s);
}

// One program for the whole run, as the user has it: the record, every window registered, the
// menu on show.
struct Session {
    qv::AppState s;
    std::unique_ptr<qv::Program> program;
    qv::WindowModel& W() { return program->Windows(); }
    QWidget* Top() { return program->Windows().TopLevel(); }
};
Session* session = nullptr;

void FlushDeletes() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Paints the whole top-level window now and lets queued events run.
void Paint() {
    session->Top()->repaint();
    QCoreApplication::processEvents();
}

void Unload(qv::WindowId name) {
    session->W().Unload(name);
    FlushDeletes();
}

// Puts a window on show in place of everything else, the way the menu hands over.
template <class T>
T* ShowOnly(qv::WindowId name) {
    session->W().Hide(qv::WindowId::Menu);
    return qobject_cast<T*>(session->W().Show(name));
}

// --- Start-up inside the process: a fresh program up to its menu painted (the QApplication
// and the process itself are not counted) ---

void BM_ProgramStartToMenu(benchmark::State& state) {
    for (auto _ : state) {
        qv::AppState s;
        s.CurrencySymbol = "$";
        auto program = std::make_unique<qv::Program>(s);
        program->Start();
        program->Windows().TopLevel()->repaint();
        QCoreApplication::processEvents();
        state.PauseTiming();
        program.reset();
        FlushDeletes();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ProgramStartToMenu)->UseRealTime()->Unit(benchmark::kMillisecond);

// --- Opening each main window: load, show, paint; unloaded between iterations ---

void BM_OpenWindow(benchmark::State& state, qv::WindowId name) {
    session->W().Hide(qv::WindowId::Menu);
    for (auto _ : state) {
        if (!session->W().Show(name)) {
            state.SkipWithError("the window did not open");
            break;
        }
        Paint();
        state.PauseTiming();
        Unload(name);
        state.ResumeTiming();
    }
    session->W().Show(qv::WindowId::Menu);
}
BENCHMARK_CAPTURE(BM_OpenWindow, MenuMain, qv::WindowId::Menu)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_OpenWindow, CalcInpt, qv::WindowId::Growth)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_OpenWindow, FindComp, qv::WindowId::Compound)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_OpenWindow, Income, qv::WindowId::Income)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_OpenWindow, PlanK, qv::WindowId::Plan401k)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_OpenWindow, CalCaptl, qv::WindowId::Capital)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_OpenWindow, Trendmenu, qv::WindowId::TrendMenu)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_OpenWindow, Dbase, qv::WindowId::TrendEntry)->UseRealTime()->Unit(benchmark::kMillisecond);

// --- "&Calculate" at the largest size, with the grid filled and painted ---

void SetInputs(const std::vector<const char*>& values) {
    int slot = 1;
    for (const char* v : values) session->s.InputValues[slot++] = C(v);
}

using Inputs = std::vector<const char*>;

// "&Calculate" on a window whose inputs are committed, the grid painted; `ok` checks that the
// result has the largest size.
template <class T>
void Calculate(benchmark::State& state, qv::WindowId name, const Inputs& inputs, void (T::*click)(),
               const std::function<void(T*)>& prepare, const std::function<bool(T*)>& ok) {
    auto* window = ShowOnly<T>(name);
    if (prepare) prepare(window);
    for (auto _ : state) {
        state.PauseTiming();
        SetInputs(inputs);
        state.ResumeTiming();
        (window->*click)();
        Paint();
    }
    if (!ok(window)) state.SkipWithError("the result is not the largest size");
    Unload(name);
    session->W().Show(qv::WindowId::Menu);
}

// The 22nd entry of a window that collects 22 (the grid at its fullest): a fresh window gets 21
// entries untimed, then the 22nd is timed.
template <class T>
void TwentySecondEntry(benchmark::State& state, qv::WindowId name, const Inputs& inputs, void (T::*click)(),
                       const std::function<void(T*)>& prepare, const std::function<bool(T*)>& ok) {
    T* window = nullptr;
    for (auto _ : state) {
        state.PauseTiming();
        Unload(name);
        window = ShowOnly<T>(name);
        if (prepare) prepare(window);
        SetInputs(inputs);
        for (int k = 0; k < 21; ++k) (window->*click)();
        Paint();
        state.ResumeTiming();
        (window->*click)();
        Paint();
    }
    if (window && !ok(window)) state.SkipWithError("not 22 entries");
    Unload(name);
    session->W().Show(qv::WindowId::Menu);
}

const Inputs kPlanner50 = {"10000", "1000", "12.5", "50", "3", "5"};

void BM_CalcInptCalculate50Years(benchmark::State& state) {
    session->s.AppMode = 1;
    Calculate<qv::CalcInpt>(state, qv::WindowId::Growth, kPlanner50, &qv::CalcInpt::Calc_Click, nullptr,
                            [](qv::CalcInpt* p) { return p->Grid1->Text(50, 0) == "50"; });
}
BENCHMARK(BM_CalcInptCalculate50Years)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_CalcInptCompare22nd(benchmark::State& state) {
    session->s.AppMode = 2;
    TwentySecondEntry<qv::CalcInpt>(state, qv::WindowId::Growth, kPlanner50, &qv::CalcInpt::Calc_Click, nullptr,
                                    [](qv::CalcInpt* p) { return p->ComparisonCount == 22; });
    session->s.AppMode = 1;
}
BENCHMARK(BM_CalcInptCompare22nd)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_FindCompCalculate22nd(benchmark::State& state) {
    TwentySecondEntry<qv::FindComp>(
        state, qv::WindowId::Compound, {"1000", "25000", "60"}, &qv::FindComp::Calc_Click,
        [](qv::FindComp* f) { f->NamInv->setText("Stock"); },
        [](qv::FindComp*) { return session->s.ResultRows == 22; });
}
BENCHMARK(BM_FindCompCalculate22nd)->UseRealTime()->Unit(benchmark::kMillisecond);

// A fixed monthly amount the capital pays for the full 50 years.
void BM_IncomeCalculateFixed50Years(benchmark::State& state) {
    Calculate<qv::Income>(
        state, qv::WindowId::Income, {"100000", "10", "700"}, &qv::Income::Calc_Click,
        [](qv::Income* in) { in->Option2->setChecked(true); },
        [](qv::Income* in) { return session->s.AppMode == 2 && in->Grid2->Text(50, 0) == "50"; });
}
BENCHMARK(BM_IncomeCalculateFixed50Years)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_PlanKCalculate50Years(benchmark::State& state) {
    // The opening balance takes the first row.
    Calculate<qv::PlanK>(state, qv::WindowId::Plan401k, {"5000", "40000", "6", "3", "4", "9", "3", "50"},
                         &qv::PlanK::Calc_Click, nullptr,
                         [](qv::PlanK* k) { return k->Grid7->Text(51, 0) == "50"; });
}
BENCHMARK(BM_PlanKCalculate50Years)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_CalCaptlCalculate100Years(benchmark::State& state) {
    Calculate<qv::CalCaptl>(state, qv::WindowId::Capital, {"1000000", "8", "100"}, &qv::CalCaptl::Calc_Click, nullptr,
                            [](qv::CalCaptl*) { return session->s.ResultRows == 100; });
}
BENCHMARK(BM_CalCaptlCalculate100Years)->UseRealTime()->Unit(benchmark::kMillisecond);

// --- The risk view: a recompute of the planner's 50 years over 10,000 paths (the view's
// default), from the boxes read to the fan chart painted ---

void BM_RiskViewRecompute10000Paths(benchmark::State& state) {
    session->s.AppMode = 1;
    auto* planner = ShowOnly<qv::CalcInpt>(qv::WindowId::Growth);
    SetInputs(kPlanner50);
    planner->RiskBut->click();
    auto* view = qobject_cast<qv::RiskView*>(session->W().Loaded(qv::WindowId::Risk));
    if (!view) {
        state.SkipWithError("no risk view");
        return;
    }
    const auto settle = [view] {
        while (view->Busy()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        Paint();
    };
    settle();
    for (auto _ : state) {
        view->RecomputeNow();
        settle();
    }
    if (view->Verdict().isEmpty()) state.SkipWithError("no verdict");
    Unload(qv::WindowId::Risk);
    Unload(qv::WindowId::Growth);
    session->W().Show(qv::WindowId::Menu);
}
BENCHMARK(BM_RiskViewRecompute10000Paths)->UseRealTime()->Unit(benchmark::kMillisecond);

// --- Resizing the planner with its 50 rows: the form, the grid's columns, rows and headings
// laid out again and painted ---

// Counts the paint events a widget gets.
class PaintCounter : public QObject {
public:
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++paints;
        return false;
    }
};

// One step of the user's resizing: to twice the base size (`grow`) or back, the other step
// untimed.
void BM_ResizePlanner50Rows(benchmark::State& state, bool grow) {
    session->s.AppMode = 1;
    auto* p = ShowOnly<qv::CalcInpt>(qv::WindowId::Growth);
    SetInputs(kPlanner50);
    p->Calc_Click();
    QWidget* top = session->Top();
    const QSize base = top->size();
    Paint();
    PaintCounter panelPaints, gridPaints;
    int panelTimed = 0, gridTimed = 0;
    auto step = [&](bool large) {
        top->resize(large ? base * 2 : base);
        // The window system's answer brings the new size to the form, which is laid out and
        // painted in this turn of the event loop (a repaint() on top would paint it twice).
        QCoreApplication::processEvents();
    };
    p->installEventFilter(&panelPaints);
    p->Grid1->viewport()->installEventFilter(&gridPaints);
    for (auto _ : state) {
        state.PauseTiming();
        step(!grow);
        const int panelBefore = panelPaints.paints, gridBefore = gridPaints.paints;
        state.ResumeTiming();
        step(grow);
        state.PauseTiming();
        panelTimed += panelPaints.paints - panelBefore;
        gridTimed += gridPaints.paints - gridBefore;
        state.ResumeTiming();
    }
    p->removeEventFilter(&panelPaints);
    p->Grid1->viewport()->removeEventFilter(&gridPaints);
    // Each step must paint the form; the expose of the new size paints the grid once more.
    if (panelTimed < state.iterations()) state.SkipWithError("a step was not painted");
    state.counters["panel paints"] = benchmark::Counter(panelTimed, benchmark::Counter::kAvgIterations);
    state.counters["grid paints"] = benchmark::Counter(gridTimed, benchmark::Counter::kAvgIterations);
    if (p->Grid1->Text(50, 0) != "50" || p->size() != (grow ? base * 2 : base))
        state.SkipWithError("not the 50-year grid at the size asked for");
    top->resize(base);
    QCoreApplication::processEvents();
    Unload(qv::WindowId::Growth);
    session->W().Show(qv::WindowId::Menu);
}
BENCHMARK_CAPTURE(BM_ResizePlanner50Rows, Grow, true)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ResizePlanner50Rows, Shrink, false)->UseRealTime()->Unit(benchmark::kMillisecond);

// --- Charts of a 50-year projection ---

void PlannerWith50Years() {
    session->s.AppMode = 1;
    auto* p = ShowOnly<qv::CalcInpt>(qv::WindowId::Growth);
    SetInputs(kPlanner50);
    p->Calc_Click();
}

void BM_ChartOpen2D(benchmark::State& state) {
    PlannerWith50Years();
    for (auto _ : state) {
        session->s.ChartKind = qv::kChartGrowth;
        session->W().Hide(qv::WindowId::Growth);
        if (!session->W().Show(qv::WindowId::Chart)) {
            state.SkipWithError("no chart window");
            break;
        }
        Paint();
        state.PauseTiming();
        Unload(qv::WindowId::Chart);
        state.ResumeTiming();
    }
    Unload(qv::WindowId::Growth);
    session->W().Show(qv::WindowId::Menu);
}
BENCHMARK(BM_ChartOpen2D)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_ChartDraw(benchmark::State& state, bool threeD) {
    PlannerWith50Years();
    session->s.ChartKind = qv::kChartGrowth;
    session->W().Hide(qv::WindowId::Growth);
    auto* chart = qobject_cast<qv::Form1*>(session->W().Show(qv::WindowId::Chart));
    Paint();
    for (auto _ : state) {
        if (threeD)
            chart->DrawYearChart3D();
        else
            chart->DrawYearChart();
        Paint();
    }
    Unload(qv::WindowId::Chart);
    Unload(qv::WindowId::Growth);
    session->W().Show(qv::WindowId::Menu);
}
BENCHMARK_CAPTURE(BM_ChartDraw, 2D, false)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ChartDraw, 3D, true)->UseRealTime()->Unit(benchmark::kMillisecond);

// --- The trend chart paged through 1,000 records ---

void PutThousandRecords() {
    qv::AppState& s = session->s;
    s.RecordCount = 1000;
    const qv::Date newest = qv::Date::FromYmd(1997, 1, 17);
    for (int row = 1; row <= 1000; ++row) {
        s.WorkTable(0, row) = static_cast<int16_t>(row);
        s.WorkTable(1, row) = newest.AddDays(-7 * (row - 1));
        s.WorkTable(2, row) = 100.0 + (row % 37) * 1.25 - (row % 11) * 0.5;
    }
    s.DatabaseName = "Weekly close";
}

// "Show Trend &Graph" from the trend menu on 1,000 weekly records; a refused page move fails the
// benchmark.
int refusals = 0;
qv::TrendGraph* OpenTrendGraph() {
    session->W().Hide(qv::WindowId::Menu);
    session->W().Show(qv::WindowId::TrendMenu);
    PutThousandRecords();
    session->s.TrendGraphCaller = 2;
    auto* g = qobject_cast<qv::TrendGraph*>(session->W().Show(qv::WindowId::TrendGraph));
    session->W().Hide(qv::WindowId::TrendMenu);
    refusals = 0;
    g->Beep = [] { ++refusals; };
    Paint();
    return g;
}
void CloseTrendGraph(benchmark::State& state) {
    if (refusals != 0) state.SkipWithError("a page move was refused");
    Unload(qv::WindowId::TrendGraph);
    Unload(qv::WindowId::TrendMenu);
    session->W().Show(qv::WindowId::Menu);
}

// From the newest page back to the oldest with "&Back", then forward again with "&Forward":
// every page drawn and painted. The figure is per page. The ends are found from the page
// shown, so no click is refused.
void BM_TrendGraphPage(benchmark::State& state) {
    auto* g = OpenTrendGraph();
    bool back = true;
    for (auto _ : state) {
        if (back && g->PageLast() >= 1000) back = false;
        if (!back && g->PageFirst() <= 1) back = true;
        if (back)
            g->Prev_Click();
        else
            g->Forward_Click();
        Paint();
    }
    CloseTrendGraph(state);
}
BENCHMARK(BM_TrendGraphPage)->UseRealTime()->Unit(benchmark::kMillisecond);

// The whole walk the user does: open on the newest page, "&Back" to the oldest, "&Forward" to
// the newest again.
void BM_TrendGraphWalk1000(benchmark::State& state) {
    auto* g = OpenTrendGraph();
    int clicks = 0;
    for (auto _ : state) {
        clicks = 0;
        while (g->PageLast() < 1000) {
            g->Prev_Click();
            Paint();
            ++clicks;
        }
        while (g->PageFirst() > 1) {
            g->Forward_Click();
            Paint();
            ++clicks;
        }
    }
    state.counters["clicks"] = clicks;
    CloseTrendGraph(state);
}
BENCHMARK(BM_TrendGraphWalk1000)->UseRealTime()->Unit(benchmark::kMillisecond);

// --- The planner's 50-year report to PDF ---

void BM_GrowthReport50YearsToPdf(benchmark::State& state) {
    PlannerWith50Years();
    QTemporaryDir dir;
    const QString path = dir.filePath("growth.pdf");
    for (auto _ : state) {
        {
            auto printer = qv::QtPrinter::ToPdf(path);
            const qv::ReportStatus status = qv::PrintGrowthReport(session->s, *printer, qv::MessageAsker());
            benchmark::DoNotOptimize(status);
        }
        if (QFile(path).size() == 0) {
            state.SkipWithError("no PDF written");
            break;
        }
    }
    Unload(qv::WindowId::Growth);
    session->W().Show(qv::WindowId::Menu);
}
BENCHMARK(BM_GrowthReport50YearsToPdf)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    QTemporaryDir home;
    qputenv("HOME", home.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", (home.path() + "/config").toUtf8());
    qputenv("XDG_RUNTIME_DIR", (home.path() + "/runtime").toUtf8());
    qputenv("QUORVANE_DOCUMENTS_DIR", (home.path() + "/Documents").toUtf8());
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    setlocale(LC_NUMERIC, "C");
    qv::SetShortDateStyle(qv::ShortDateStyle{qv::DateOrder::MDY, '/'});
    // Nothing may wait for a click: every message is answered Yes (or Ok).
    qv::SetMessageResponder([](const qv::Message& m) {
        return m.buttons == qv::Buttons::YesNo ? qv::Answer::Yes : qv::Answer::Ok;
    });

    Session s;
    s.s.CurrencySymbol = "$";
    s.program = std::make_unique<qv::Program>(s.s);
    s.program->Start();
    QCoreApplication::processEvents();
    session = &s;

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    session = nullptr;
    using qv::WindowId;
    for (WindowId id : {WindowId::Risk, WindowId::TrendGraph, WindowId::Averages, WindowId::TrendEntry,
                        WindowId::TrendMenu, WindowId::Chart, WindowId::Capital, WindowId::Plan401k, WindowId::Income,
                        WindowId::Compound, WindowId::Growth, WindowId::Menu})
        s.W().Unload(id);
    FlushDeletes();
    qv::SetMessageResponder(nullptr);
    return 0;
}
