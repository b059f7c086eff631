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
#include <memory>
#include <string>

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

void Unload(const QString& name) {
    session->W().Unload(name);
    FlushDeletes();
}

// Puts a window on show in place of everything else, the way the menu hands over.
template <class T>
T* ShowOnly(const QString& name) {
    session->W().Hide("MenuMain");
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

void BM_OpenWindow(benchmark::State& state, const char* name) {
    const QString n = QString::fromLatin1(name);
    session->W().Hide("MenuMain");
    for (auto _ : state) {
        if (!session->W().Show(n)) {
            state.SkipWithError("the window did not open");
            break;
        }
        Paint();
        state.PauseTiming();
        Unload(n);
        state.ResumeTiming();
    }
    session->W().Show("MenuMain");
}
BENCHMARK_CAPTURE(BM_OpenWindow, MenuMain, "MenuMain")->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_OpenWindow, CalcInpt, "CalcInpt")->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_OpenWindow, FindComp, "FindComp")->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_OpenWindow, Income, "Income")->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_OpenWindow, PlanK, "PlanK")->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_OpenWindow, CalCaptl, "CalCaptl")->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_OpenWindow, Trendmenu, "Trendmenu")->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_OpenWindow, Dbase, "Dbase")->UseRealTime()->Unit(benchmark::kMillisecond);

// --- "&Calculate" at the largest size, with the grid filled and painted ---

void SetInputs(std::initializer_list<const char*> values) {
    int slot = 1;
    for (const char* v : values) session->s.InputValues[slot++] = C(v);
}

// The planner, planning mode, 50 years.
void BM_CalcInptCalculate50Years(benchmark::State& state) {
    session->s.AppMode = 1;
    auto* p = ShowOnly<qv::CalcInpt>("CalcInpt");
    for (auto _ : state) {
        state.PauseTiming();
        SetInputs({"10000", "1000", "12.5", "50", "3", "5"});
        state.ResumeTiming();
        p->Calc_Click();
        Paint();
    }
    if (p->Grid1->Text(50, 0) != "50") state.SkipWithError("no 50th year in the grid");
    Unload("CalcInpt");
    session->W().Show("MenuMain");
}
BENCHMARK(BM_CalcInptCalculate50Years)->UseRealTime()->Unit(benchmark::kMillisecond);

// The planner, comparisons mode: the 22nd comparison of 50 years (the grid at its fullest).
void BM_CalcInptCompare22nd(benchmark::State& state) {
    session->s.AppMode = 2;
    auto* p = ShowOnly<qv::CalcInpt>("CalcInpt");
    for (auto _ : state) {
        state.PauseTiming();
        Unload("CalcInpt");
        p = ShowOnly<qv::CalcInpt>("CalcInpt");
        SetInputs({"10000", "1000", "12.5", "50", "3", "5"});
        for (int k = 0; k < 21; ++k) p->Calc_Click();
        Paint();
        state.ResumeTiming();
        p->Calc_Click();
        Paint();
    }
    if (p->ComparisonCount != 22) state.SkipWithError("not 22 comparisons");
    Unload("CalcInpt");
    session->s.AppMode = 1;
    session->W().Show("MenuMain");
}
BENCHMARK(BM_CalcInptCompare22nd)->UseRealTime()->Unit(benchmark::kMillisecond);

// The compound finder: the 22nd entry.
void BM_FindCompCalculate22nd(benchmark::State& state) {
    auto* f = ShowOnly<qv::FindComp>("FindComp");
    for (auto _ : state) {
        state.PauseTiming();
        Unload("FindComp");
        f = ShowOnly<qv::FindComp>("FindComp");
        f->NamInv->setText("Stock");
        SetInputs({"1000", "25000", "60"});
        for (int k = 0; k < 21; ++k) f->Calc1_Click();
        Paint();
        state.ResumeTiming();
        f->Calc1_Click();
        Paint();
    }
    if (session->s.ResultRows != 22) state.SkipWithError("not 22 entries");
    Unload("FindComp");
    session->W().Show("MenuMain");
}
BENCHMARK(BM_FindCompCalculate22nd)->UseRealTime()->Unit(benchmark::kMillisecond);

// Retirement income: a fixed monthly amount the capital pays for the full 50 years.
void BM_IncomeCalculateFixed50Years(benchmark::State& state) {
    auto* in = ShowOnly<qv::Income>("Income");
    in->Option2->setChecked(true);
    for (auto _ : state) {
        state.PauseTiming();
        SetInputs({"100000", "10", "700"});
        state.ResumeTiming();
        in->Calc_Click();
        Paint();
    }
    if (session->s.AppMode != 2 || in->Grid2->Text(50, 0) != "50") state.SkipWithError("not 50 fixed years");
    Unload("Income");
    session->W().Show("MenuMain");
}
BENCHMARK(BM_IncomeCalculateFixed50Years)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_PlanKCalculate50Years(benchmark::State& state) {
    auto* k = ShowOnly<qv::PlanK>("PlanK");
    for (auto _ : state) {
        state.PauseTiming();
        SetInputs({"5000", "40000", "6", "3", "4", "9", "3", "50"});
        state.ResumeTiming();
        k->Calc_Click();
        Paint();
    }
    // The opening balance takes the first row.
    if (k->Grid7->Text(51, 0) != "50") state.SkipWithError("no 50th year in the grid");
    Unload("PlanK");
    session->W().Show("MenuMain");
}
BENCHMARK(BM_PlanKCalculate50Years)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_CalCaptlCalculate100Years(benchmark::State& state) {
    auto* p = ShowOnly<qv::CalCaptl>("CalCaptl");
    for (auto _ : state) {
        state.PauseTiming();
        SetInputs({"1000000", "8", "100"});
        state.ResumeTiming();
        p->Calc_Click();
        Paint();
    }
    if (session->s.ResultRows != 100) state.SkipWithError("not 100 years");
    Unload("CalCaptl");
    session->W().Show("MenuMain");
}
BENCHMARK(BM_CalCaptlCalculate100Years)->UseRealTime()->Unit(benchmark::kMillisecond);

// --- Charts of a 50-year projection ---

void PlannerWith50Years() {
    session->s.AppMode = 1;
    auto* p = ShowOnly<qv::CalcInpt>("CalcInpt");
    SetInputs({"10000", "1000", "12.5", "50", "3", "5"});
    p->Calc_Click();
}

void BM_ChartOpen2D(benchmark::State& state) {
    PlannerWith50Years();
    for (auto _ : state) {
        session->s.ChartKind = qv::kChartGrowth;
        session->W().Hide("CalcInpt");
        if (!session->W().Show("Form1")) {
            state.SkipWithError("no chart window");
            break;
        }
        Paint();
        state.PauseTiming();
        Unload("Form1");
        state.ResumeTiming();
    }
    Unload("CalcInpt");
    session->W().Show("MenuMain");
}
BENCHMARK(BM_ChartOpen2D)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_ChartDraw(benchmark::State& state, bool threeD) {
    PlannerWith50Years();
    session->s.ChartKind = qv::kChartGrowth;
    session->W().Hide("CalcInpt");
    auto* chart = qobject_cast<qv::Form1*>(session->W().Show("Form1"));
    Paint();
    for (auto _ : state) {
        if (threeD)
            chart->DrawYearChart3D();
        else
            chart->DrawYearChart();
        Paint();
    }
    Unload("Form1");
    Unload("CalcInpt");
    session->W().Show("MenuMain");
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
    session->W().Hide("MenuMain");
    session->W().Show("Trendmenu");
    PutThousandRecords();
    session->s.TrendGraphCaller = 2;
    auto* g = qobject_cast<qv::TrendGraph*>(session->W().Show("TrendGraph"));
    session->W().Hide("Trendmenu");
    refusals = 0;
    g->Beep = [] { ++refusals; };
    Paint();
    return g;
}
void CloseTrendGraph(benchmark::State& state) {
    if (refusals != 0) state.SkipWithError("a page move was refused");
    Unload("TrendGraph");
    Unload("Trendmenu");
    session->W().Show("MenuMain");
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
    Unload("CalcInpt");
    session->W().Show("MenuMain");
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
    for (const char* name : {"TrendGraph", "Averatios", "Dbase", "Trendmenu", "Form1", "CalCaptl", "PlanK",
                             "Income", "FindComp", "CalcInpt", "MenuMain"})
        s.W().Unload(name);
    FlushDeletes();
    qv::SetMessageResponder(nullptr);
    return 0;
}
