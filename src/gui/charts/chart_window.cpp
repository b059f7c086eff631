/*
 * Shows a bar chart built from AppState data. ChooseFirstChart picks the year or the comparison
 * chart in 2D. ThreeDee and Sav2D switch between the 2D and 3D styles, and chartShown_ records
 * which one is on screen. Printing first asks its questions, redraws in the chosen colours, then
 * prints the widget's shown model through ChartPage. The exit unloads this window and shows the
 * calculator that matches ChartKind.
 */
#include "gui/charts/chart_window.h"

#include <QPainter>

#include "core/base/printing.h"  // AskContinuePrintout
#include "core/charts/chart_data.h"
#include "gui/platform/controls.h"
#include "gui/platform/message_box.h"
#include "gui/platform/print_preview.h"
#include "gui/platform/qt_printer.h"

namespace qv {

namespace {

// Sets both the widget's place and the printed proportions: height over width is 5895/9470, so a
// page 600 wide gets a chart about 373.5 high.
constexpr Place kGraphPlace{0, 0, 9470, 5895};

// Pairs each value with the label at the same index, in order.
BarChartModel ToModel(const ChartPoints& p) {
    BarChartModel m;
    m.title = QString::fromStdString(p.title);
    m.valueAxisTitle = QString::fromStdString(p.valueAxisTitle);
    for (size_t i = 0; i < p.values.size(); ++i)
        m.points.push_back({QString::fromStdString(p.labels[i]), p.values[i]});
    return m;
}

}  // namespace

Form1::Form1(AppState& s, WindowModel& w, QWidget* parent) : Panel(parent), s_(s), w_(w) {
    SetCaption("Charts");
    Graph1 = new BarChartWidget(this);
    Graph1->setObjectName("Graph1");
    SetPlace(Graph1, kGraphPlace);
    Graph1->setAccessibleName("Chart");
    SetStretch({Graph1});
    Label1 = MakeLabel(this, "Label1", "", {0, 5940, 9475, 420}, kGrey);
    Label1->setAccessibleName("Chart buttons");
    MakeFootButtons(
        this, {
                  {&ExitBut, "ExitBut", "E&xit to Menu", 180, 1455, [this] { ExitBut_Click(); }},
                  {&Ptr, "Ptr", "&To Printer", 1800, 1230, [this] { Ptr_Click(); }},
                  {&Sav2D, "Sav2D", "&2D of Chart shown", 4905, 2175, [this] { Sav2D_Click(); }},
                  {&ThreeDee, "ThreeDee", "&3D of Chart shown", 7245, 2130, [this] { ThreeDee_Click(); }},
              });
    Sav2D->hide();
    InstallPrintPreviewKey(this, [this] { PreviewPrintout(); });

    ChooseFirstChart();
}

void Form1::ChooseFirstChart() {
    try {
        chartShown_ = PrepareFirstChart(s_);
    } catch (const RuntimeError&) {
        // A table too small for the rows: chart what there is.
        chartShown_ = IsComparisonChart(s_) ? kShownComparison2D : kShownYear2D;
    }
    // Any value other than kShownComparison2D draws the year chart.
    if (chartShown_ == kShownComparison2D)
        DrawComparisonChart();
    else
        DrawYearChart();
}

void Form1::ButtonsFor2D() {
    if (!ThreeDee->isEnabled()) {
        ThreeDee->setEnabled(true);
        ThreeDee->setFocus(Qt::OtherFocusReason);
    }
    Sav2D->show();
    if (Sav2D->isEnabled()) Sav2D->setEnabled(false);
}

// Enabling Sav2D disables ThreeDee only if Sav2D was disabled; a comparison chart also forces
// ThreeDee off.
void Form1::ButtonsFor3D(bool comparison) {
    Sav2D->show();
    if (!Sav2D->isEnabled()) {
        Sav2D->setEnabled(true);
        ThreeDee->setEnabled(false);
    }
    Sav2D->setFocus(Qt::OtherFocusReason);
    if (comparison) ThreeDee->setEnabled(false);
}

// The settings of a drawing in the chart's order: count, title, colour, labels, values, style,
// and the draw command last.
static void LoadChart(BarChartWidget& g, const BarChartModel& m, int16_t color) {
    const int n = static_cast<int>(m.points.size());
    // The point count and current point are set again before the values, so the values start at
    // point 1 as the labels did.
    g.SetCurrentPoint(1);
    g.SetPointCount(n);
    g.SetTitle(m.title);
    // An empty axis title leaves whatever title the widget already had.
    if (!m.valueAxisTitle.isEmpty()) g.SetValueAxisTitle(m.valueAxisTitle);
    g.SetAutoAdvance(true);
    g.SetColorSetting(color);
    for (const BarPoint& pt : m.points) g.SetPointLabel(pt.label);
    g.SetPointCount(n);
    g.SetCurrentPoint(1);
    g.SetAutoAdvance(true);
    for (const BarPoint& pt : m.points) g.SetPointValue(pt.value);
    // Always 2D here; 3D comes only from Redraw3D restyling the points already loaded.
    g.SetStyle(BarStyle::Bars2D);
    g.Draw();
}

void Form1::DrawYearChart() {
    // The buttons switch to their 2D state even when the drawing below throws.
    ButtonsFor2D();
    try {
        LoadChart(*Graph1, ToModel(YearChartPoints(s_)), printInColor_);
    } catch (const RuntimeError&) {
        // A cell the chart cannot take: the chart keeps what it had.
    }
}

void Form1::DrawComparisonChart() {
    ButtonsFor2D();
    try {
        LoadChart(*Graph1, ToModel(ComparisonChartPoints(s_)), printInColor_);
    } catch (const RuntimeError&) {
    }
}

// Keeps the loaded points and changes only the colour setting and the style.
void Form1::Redraw3D() {
    Graph1->SetColorSetting(printInColor_);
    Graph1->SetStyle(BarStyle::Bars3D);
    Graph1->Draw();
}

void Form1::DrawYearChart3D() {
    ButtonsFor3D(false);
    Redraw3D();
}

void Form1::DrawComparisonChart3D() {
    ButtonsFor3D(true);
    Redraw3D();
}

void Form1::ThreeDee_Click() {
    if (IsComparisonChart(s_)) {
        chartShown_ = kShownComparison3D;
        DrawComparisonChart3D();
    } else {
        chartShown_ = kShownYear3D;
        DrawYearChart3D();
    }
}

void Form1::Sav2D_Click() {
    if (IsComparisonChart(s_)) {
        DrawComparisonChart();
        chartShown_ = kShownComparison2D;
    } else {
        DrawYearChart();
        chartShown_ = kShownYear2D;
    }
}

// Redraws with the current printInColor_. An unknown value, such as 0 before ChooseFirstChart has
// set one, draws nothing.
void Form1::RedrawShown() {
    switch (chartShown_) {
        case kShownYear2D:
            DrawYearChart();
            break;
        case kShownYear3D:
            DrawYearChart3D();
            break;
        case kShownComparison2D:
            DrawComparisonChart();
            break;
        case kShownComparison3D:
            DrawComparisonChart3D();
            break;
        default:
            break;
    }
}

bool Form1::PreparePrintout() {
    if (!AskChartPrintout(MessageAsker(this), printInColor_)) return false;
    RedrawShown();
    return true;
}

void Form1::PreviewPrintout() {
    if (PreparePrintout()) PreviewPage("Chart", ChartPage(Graph1->Shown()), this);
}

void Form1::Ptr_Click() {
    const Asker ask = MessageAsker(this);
    if (!PreparePrintout()) return;
    ChartPrintResult result;
    {
        // The Hourglass's scope ends with the print call, before any message is shown.
        Hourglass hourglass;
        result = PrintChartPage(Graph1->Shown());
    }
    if (!result.ok) {
        ask(Message{"The chart could not be printed.\n" + result.error.toStdString(), "Printer", Buttons::Ok,
                    Icon::Exclamation});
        return;
    }
    // Recorded only after a successful print; the file message appears only when a PDF path came
    // back.
    lastPrintout_ = Graph1->Shown();
    lastPrintoutPath_ = result.pdfPath;
    if (!result.pdfPath.isEmpty())
        ShowFileMessage(SavedAsMessage("chart", result.pdfPath), result.pdfPath, this);
}

void Form1::ExitBut_Click() {
    const std::optional<WindowId> calculator = CalculatorWindowFor(s_.ChartKind);
    // The model is copied to a local because Unload may destroy this window, so nothing after it
    // reads a member.
    WindowModel& w = w_;
    w.Unload(WindowId::Chart);
    // No calculator sets any other ChartKind; the menu keeps the program from a dead end.
    w.Show(calculator.value_or(WindowId::Menu));
}

std::function<void(QPainter&, const QSizeF&)> ChartPage(const BarChartModel& model) {
    // The model is captured by value, so the page can still be drawn after the caller's model is
    // gone.
    return [model](QPainter& painter, const QSizeF& page) {
        // The window's chart area, as wide as the page.
        const double width = page.width();
        const double height = width * kGraphPlace.height / kGraphPlace.width;
        DrawBarChart(painter, QRectF(0, 0, width, height), model);
    };
}

ChartPrintResult PrintChartPage(const BarChartModel& model) {
    return PrintPage("Chart", ChartPage(model));
}

}  // namespace qv
