/*
 * Shows the trend records as pages of up to 26 points, either as flat or three-dimensional bars on
 * Graph1 or as lines with optional moving averages on Lines. Graph1 and Lines share one place, and
 * ShowLook swaps between them. pageFirst_, pageLast_ and pagePoints_ hold the current page, from
 * the newest row to the oldest. Back and Forward move the page, and Redraw repaints it in
 * whichever look the Line Chart box and chartMode_ select. The records are copied from the state
 * once, in the constructor, and each drawing reads its page from that copy. Exit unloads the
 * window and shows the one recorded in TrendGraphCaller.
 */
#include "gui/trenddb/trend_graph_window.h"

#include <algorithm>
#include <string>
#include <utility>

#include "core/base/printing.h"
#include "core/trenddb/qrx_file.h"
#include "core/trenddb/trend_page.h"
#include "gui/platform/controls.h"
#include "gui/platform/message_box.h"
#include "gui/platform/print_preview.h"
#include "gui/trenddb/trend_menu_window.h"
#include "gui/trenddb/trend_printouts.h"

namespace qv {

namespace {

// Points per page. Back and Forward move by whole pages from row 1, so pages start at rows 1, 27,
// 53 and so on.
constexpr int kPageSize = 26;

QString Q(const std::string& s) {
    return QString::fromStdString(s);
}

void ShowGraphError(const std::string& value, QWidget* parent) {
    ShowMessage("Cannot complete graph, check data values for this error: " + value, "Graph Error",
                Buttons::Ok, Icon::None, parent);
}

}  // namespace

TrendGraph::TrendGraph(AppState& s, WindowModel& w, QWidget* parent) : Panel(parent), s_(s), w_(w) {
    // The records cannot change while the chart is open.
    if (auto data = TrendDataFromState(s_))
        data_ = std::move(*data.value);
    else
        data_.name = s_.DatabaseName;
    SetCaption("Charts");
    setFont(SansFont(9.75));
    Graph1 = new BarChartWidget(this);
    Graph1->setObjectName("Graph1");
    SetPlace(Graph1, {0, 30, 9480, 5895});
    Graph1->setAccessibleName("Trend chart");
    Label1 = MakeLabel(this, "Label1", QString(), {0, 5940, 9480, 420}, kGrey);
    Label1->setAccessibleName(QString());

    MakeFootButtons(this, {
                              {&ExitBut, "ExitBut", "E&xit", 240, 1140, [this] { ExitBut_Click(); }},
                              {&Ptr, "Ptr", "To &Printer", 1620, 1215, [this] { Ptr_Click(); }},
                              {&Prev, "Prev", "&Back", 3090, 1215, [this] { Prev_Click(); }},
                              {&Forward, "Forward", "&Forward", 4530, 1215, [this] { Forward_Click(); }},
                              {&Oned, "Oned", "&TwoD Chart", 5910, 1515, [this] { Oned_Click(); }},
                              {&ThreeD, "ThreeD", "Three&D  Chart", 7590, 1740, [this] { ThreeD_Click(); }},
                          });

    // The line look lies where the bars do; its controls sit over the chart's top edge.
    Lines = new TrendLineWidget(this);
    Lines->setObjectName("Lines");
    SetPlace(Lines, {0, 30, 9480, 5895});
    Lines->setFont(SansFont(8.25));
    Lines->setAccessibleName("Trend line chart");
    Lines->hide();
    SetStretch({Graph1, Lines});
    auto makeBox = [this](const char* name, const QString& caption, Place p) {
        auto* box = new QCheckBox(caption, this);
        box->setObjectName(name);
        SetPlace(box, p);
        box->setFont(SansFont(8.25));
        box->setAccessibleName(AccessibleText(caption));
        return box;
    };
    LineStyle = makeBox("LineStyle", "&Line Chart", {90, 75, 1290, 255});
    connect(LineStyle, &QCheckBox::clicked, this, [this] { LineStyle_Click(); });
    const char* names[] = {"Average4", "Average13", "Average26", "Average52"};
    const char* captions[] = {"&4 weeks", "1&3 weeks", "2&6 weeks", "5&2 weeks"};
    for (size_t k = 0; k < Averages.size(); ++k) {
        // The boxes sit side by side from x 1500 in steps of 1110, so the 13-week box is at 2610
        // and the 52-week box is at 4830.
        Averages[k] = makeBox(names[k], captions[k], {1500 + int(k) * 1110, 75, 1080, 255});
        Averages[k]->setToolTip(QString("The average of the last %1 values, as the averages window has it")
                                    .arg(kAveragePeriods[k]));
        Averages[k]->hide();
        // A box ticked while the bars show takes effect the next time the lines are drawn, because
        // DrawLineChart reads the boxes on every drawing.
        connect(Averages[k], &QCheckBox::clicked, this, [this] {
            if (LineMode()) DrawLineChart();
        });
    }
    InstallPrintPreviewKey(this, [this] { PreviewPrintout(); });
    InstallSaveKeys(this, w_);

    // The newest page first.
    chartMode_ = 0;
    // With no records the page stays at 0 to 0, chartMode_ stays 0 and nothing is drawn. The
    // disabled Line Chart box and the early return in LineStyle_Click keep the lines from being
    // asked for.
    if (s_.RecordCount == 0) {
        LineStyle->setEnabled(false);
        ShowMessage("No Data to work with.", "Advisory", Buttons::Ok, Icon::None, this);
        return;
    }
    pageFirst_ = 1;
    if (s_.RecordCount == 1) {
        // The chart needs two points; the second stays empty.
        pagePoints_ = 2;
        pageLast_ = 1;
    } else {
        // With 60 records the first page is rows 1 to 26 with 26 points, and Back stays enabled.
        // With 20 records the page is rows 1 to 20, and the check below greys Back at once.
        pagePoints_ = pageLast_ = std::min<int>(s_.RecordCount, kPageSize);
        chartMode_ = 1;
    }
    Forward->setEnabled(false);
    if (pageLast_ >= s_.RecordCount) Prev->setEnabled(false);
    DrawTrendChart(BarStyle::Bars2D);
    // The page was drawn flat, so the flat button greys and the three-dimensional one becomes the
    // choice, as ShowBars does for later clicks.
    if (Oned->isEnabled()) {
        Oned->setEnabled(false);
        ThreeD->setEnabled(true);
    }
}

// Reads the page from data_ as bars, then feeds the chart the dated labels followed by the values,
// each run starting again from point 1. Nothing is drawn when the page holds a value that cannot
// be read.
void TrendGraph::DrawTrendChart(BarStyle look) {
    const TrendPageRead read = ReadTrendPage(data_, {pageFirst_, pageLast_, pagePoints_}, TrendLook::Bars);
    const TrendPage& page = read.page;
    BarChartWidget& g = *Graph1;
    // The old chart took a first setting of 150 here; ours has nothing it would adjust.
    g.SetCurrentPoint(1);
    g.SetPointCount(page.points);
    g.SetTitle(Q(page.title));
    g.SetAutoAdvance(true);
    g.SetColorSetting(printInColor_);
    for (const std::string& date : page.dates) g.SetPointLabel(Q(date));
    // The point count and the current point are set again so that the values are fed from point 1,
    // as the labels were.
    g.SetPointCount(page.points);
    g.SetCurrentPoint(1);
    g.SetAutoAdvance(true);
    for (double value : page.values) g.SetPointValue(value);
    if (read.badValue) {
        // The chart keeps what it had received; nothing new is drawn.
        ShowGraphError(*read.badValue, this);
        return;
    }
    g.SetStyle(look);
    g.Draw();
}

void TrendGraph::Redraw() {
    // Line mode takes precedence over chartMode_, which keeps the bar look to return to. Mode 0
    // repaints nothing.
    if (LineMode())
        DrawLineChart();
    else if (chartMode_ == 1)
        DrawTrendChart(BarStyle::Bars2D);
    else if (chartMode_ == 2)
        DrawTrendChart(BarStyle::Bars3D);
}

// Forward moves to newer rows, for example from rows 27 to 52 back to rows 1 to 26. Back is
// enabled first, because any step toward newer rows leaves an older page behind. On the first page
// Forward refuses, greys itself and hands focus to Back.
void TrendGraph::Forward_Click() {
    if (!Prev->isEnabled()) Prev->setEnabled(true);
    if (pageFirst_ == 1) {
        Forward->setEnabled(false);
        Prev->setFocus(Qt::OtherFocusReason);
        Beep();
        return;
    }
    // Moving back 26 rows from a page start lands on the previous page start. pagePoints_ is a
    // full 26 because every newer page is full.
    pageFirst_ -= kPageSize;
    pageLast_ = pageFirst_ + kPageSize - 1;
    pagePoints_ = kPageSize;
    Redraw();
}

// Back moves to older rows and re-enables Forward first. Once the page reaches the last record,
// Back refuses, greys itself and hands focus to Forward.
void TrendGraph::Prev_Click() {
    if (!Forward->isEnabled()) Forward->setEnabled(true);
    if (pageLast_ >= s_.RecordCount) {
        Prev->setEnabled(false);
        Forward->setFocus(Qt::OtherFocusReason);
        Beep();
        return;
    }
    // With 60 records, from rows 1 to 26 the test 60 > 52 holds, giving rows 27 to 52 with 26
    // points. From there 60 > 78 fails, so the last page is rows 53 to 60 with 8 points.
    if (s_.RecordCount > pageLast_ + kPageSize) {
        pageFirst_ = pageLast_ + 1;
        pageLast_ += kPageSize;
        pagePoints_ = kPageSize;
    } else {
        pagePoints_ = s_.RecordCount - pageLast_;
        pageFirst_ = pageLast_ + 1;
        pageLast_ = s_.RecordCount;
    }
    // With 27 records the last page would be row 27 alone. It becomes rows 27 to 28 with 2 points,
    // and since pageLast_ 28 is at least 27 the next Back refuses.
    if (pagePoints_ == 1) {
        // Two points still: an empty one before the oldest record.
        pagePoints_ = 2;
        pageLast_ += 1;
    }
    Redraw();
}

// The periods come in box order, so they are always ascending, for example {4, 52} when the first
// and last boxes are ticked.
std::vector<int> TrendGraph::AveragesShown() const {
    std::vector<int> periods;
    for (size_t k = 0; k < Averages.size(); ++k)
        if (Averages[k]->isChecked()) periods.push_back(kAveragePeriods[k]);
    return periods;
}

// Unlike DrawTrendChart, a bad value here leaves the line chart's model as it was.
bool TrendGraph::DrawLineChart() {
    const TrendPageRead read =
        ReadTrendPage(data_, {pageFirst_, pageLast_, pagePoints_}, TrendLook::Lines, AveragesShown());
    if (read.badValue) {
        ShowGraphError(*read.badValue, this);
        return false;
    }
    Lines->SetModel(LineChartOf(read.page));
    return true;
}

void TrendGraph::ShowLook(bool lines) {
    LineStyle->setChecked(lines);
    Lines->setVisible(lines);
    Graph1->setVisible(!lines);
    for (QCheckBox* box : Averages) box->setVisible(lines);
    // The boxes lie over the chart.
    LineStyle->raise();
    for (QCheckBox* box : Averages) box->raise();
}

// Ticking draws the lines first and unticks the box again if that fails, so the box never shows a
// look that could not be drawn. Unticking returns to the bar look last chosen: chartMode_ 2 goes
// back to three dimensions, and any other value goes to flat.
void TrendGraph::LineStyle_Click() {
    if (s_.RecordCount == 0) return;
    if (LineStyle->isChecked()) {
        if (!DrawLineChart()) {
            LineStyle->setChecked(false);
            return;
        }
        ShowLook(true);
        // Either button goes back to its bars.
        Oned->setEnabled(true);
        ThreeD->setEnabled(true);
        return;
    }
    ShowLook(false);
    if (chartMode_ == 2)
        ThreeD_Click();
    else
        Oned_Click();
}

void TrendGraph::Oned_Click() {
    ShowBars(1, Oned, ThreeD, BarStyle::Bars2D);
}

void TrendGraph::ThreeD_Click() {
    ShowBars(2, ThreeD, Oned, BarStyle::Bars3D);
}

// The bars in one look: its button goes grey until the other look is chosen.
void TrendGraph::ShowBars(int16_t mode, QPushButton* chosen, QPushButton* other, BarStyle style) {
    // A look button pressed while the lines show turns the lines off and unticks the box.
    if (LineMode()) ShowLook(false);
    // After line mode both buttons are enabled, so the chosen one greys here and the other stays
    // available.
    if (chosen->isEnabled()) {
        chosen->setEnabled(false);
        other->setEnabled(true);
    }
    chartMode_ = mode;
    DrawTrendChart(style);
}

bool TrendGraph::PreparePrintout() {
    // Once the questions are answered the page is drawn again, so the chart carries the colour
    // setting that DrawTrendChart passes to it before it is printed or previewed.
    if (!AskChartPrintout(MessageAsker(this), printInColor_)) return false;
    Redraw();
    return true;
}

void TrendGraph::Ptr_Click() {
    if (PreparePrintout()) PrintTrendChartWindow(*this);
}

void TrendGraph::PreviewPrintout() {
    if (PreparePrintout()) PreviewWindowImage(this, "trend-chart");
}

void TrendGraph::ExitBut_Click() {
    chartMode_ = 0;
    // The caller is read before Unload and cleared after Show. A value of 1 returns to the
    // averages window, and any other value, such as the menu's 2, returns to the trend menu.
    const int16_t caller = s_.TrendGraphCaller;
    w_.Unload(WindowId::TrendGraph);
    // Only the averages window and the trend menu open the chart; the menu is the way home.
    w_.Show(caller == 1 ? WindowId::Averages : WindowId::TrendMenu);
    s_.TrendGraphCaller = 0;
}

}  // namespace qv
