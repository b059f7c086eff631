/*
 * Builds the risk view's boxes, runs the plan they describe on a worker thread, and shows the
 * outcome as a verdict, a plan text, a fan chart and a table, which can also be printed, previewed
 * or exported. Each change to a box calls Schedule, which cancels the run under way and restarts a
 * single-shot pause timer. When the timer fires, Recompute reads the boxes: it either marks the
 * refused box, or starts a Job through std::async that loads the series, runs the engine and posts
 * Finished back to the GUI thread. Finished ignores any job that is no longer running_, so only
 * the newest change reaches Show. shownRequest_ and shownResult_ keep the last good run, which is
 * what CSV export, printing and preview use.
 */
#include "gui/risk/risk_view.h"

#include <QAction>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QPainter>

#include "core/base/format.h"
#include "core/base/printing.h"  // AskContinuePrintout
#include "gui/platform/controls.h"
#include "gui/platform/csv_export.h"
#include "gui/platform/file_dialog.h"
#include "gui/platform/message_box.h"
#include "gui/platform/print_preview.h"
#include "gui/platform/qt_printer.h"

namespace qv {

namespace {

// A pause in the typing this long starts a run.
constexpr int kPauseMs = 150;

const QColor kPlain(236, 236, 236);
// Background for the box that a refusal names; MarkField gives every other box kYellow.
const QColor kRefused(255, 190, 190);

QString Q(const std::string& text) {
    return QString::fromStdString(text);
}

// A percentage as a person types it: 7, 6.5, -0.25.
std::string Plain(const Currency& v) {
    // Four decimals, then trailing zeros and a bare point are stripped: "6.5000" becomes "6.5",
    // "7.0000" becomes "7", "-0.2500" becomes "-0.25".
    std::string text = Format(v, "0.0000");
    while (text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
    return text;
}

}  // namespace

// One run: its request, its result, and the flag that gives it up.
struct RiskView::Job {
    // The value of generation_ when Recompute made this job.
    uint64_t generation = 0;
    RiskRequest request;
    std::string file;
    // Written by the worker thread; Finished reads it only after the worker's queued call has been
    // delivered.
    RiskResult result;
    // Set by the GUI thread when a newer change arrives or the view closes; its address goes into
    // request.cancel, so the engine can see it mid-run.
    std::atomic<bool> cancel{false};
};

RiskView::RiskView(AppState& s, WindowModel& w, QWidget* parent)
    : Panel(parent), s_(s), w_(w), origin_(w.CurrentId().value_or(WindowId::Menu)) {
    SetCaption("Risk");
    setFont(SansFont(8.25));
    // The window on show while the view loads is the one that opened it.
    start_ = RiskStartFrom(s_, origin_);
    BuildControls();
    // Single-shot: each restart in Schedule pushes the timeout back, so a burst of changes gives
    // one Recompute.
    pause_.setSingleShot(true);
    pause_.setInterval(kPauseMs);
    connect(&pause_, &QTimer::timeout, this, [this] { Recompute(); });
    // Sets which boxes are enabled for the first source, Simulated, before the first run.
    SourceChanged();
    // The first run starts at once, without the pause, so figures appear as the view opens.
    Recompute();
}

RiskView::~RiskView() {
    // The workers post their results to this window: they end before it goes.
    if (running_) running_->cancel = true;
    // Waits for every unfinished worker, not only the newest, so none is still running once the
    // view is gone.
    for (std::future<void>& f : workers_) f.wait();
}

void RiskView::BuildControls() {
    const QColor plain = palette().window().color();
    QLabel *sourceLabel, *meanLabel, *stdevLabel, *tailsLabel, *fileLabel, *blockLabel, *yearsLabel,
        *pathsLabel, *seedLabel;
    MakeLabels(this, {
                         {&sourceLabel, "Label1", "Ret&urns from", {60, 90, 1380, 330}, plain},
                         {&meanLabel, "Label2", "&Mean return %", {60, 480, 1380, 330}, plain},
                         {&stdevLabel, "Label3", "Std. &deviation %", {60, 870, 1380, 330}, plain},
                         {&tailsLabel, "Label4", "T&ails (DF)", {60, 1260, 1380, 330}, plain},
                         {&fileLabel, "Label5", "&File", {60, 1650, 420, 330}, plain},
                         {&blockLabel, "Label6", "Bloc&k", {1470, 2040, 540, 330}, plain},
                         {&yearsLabel, "Label7", "&Years", {60, 2820, 1380, 330}, plain},
                         {&pathsLabel, "Label8", "Pa&ths", {60, 3210, 1380, 330}, plain},
                         {&seedLabel, "Label9", "S&eed", {60, 3600, 1380, 330}, plain},
                     });
    for (QLabel* l : {sourceLabel, meanLabel, stdevLabel, tailsLabel, fileLabel, blockLabel, yearsLabel,
                      pathsLabel, seedLabel})
        l->setFrameStyle(QFrame::NoFrame);

    // The order of these items must match RiskSourceKind: Texts casts the index straight to the
    // enum, and index 0 means simulated throughout.
    InSource =
        MakeCombo(this, "InSource", {1470, 60, 1200, 330}, {"Simulated", "History file", "Trend file"});
    InSource->setEditable(false);
    InSource->setCurrentIndex(0);
    InSource->setAccessibleName("Returns from");
    sourceLabel->setBuddy(InSource);

    MakeTextBoxes(this, {
                            {&InMean, "InMean", {1470, 450, 1200, 330}, meanLabel},
                            {&InStdev, "InStdev", {1470, 840, 1200, 330}, stdevLabel},
                            {&InTails, "InTails", {1470, 1230, 1200, 330}, tailsLabel},
                            {&InFile, "InFile", {480, 1620, 1380, 330}, fileLabel},
                            {&InBlock, "InBlock", {2040, 2010, 630, 330}, blockLabel},
                            {&InYears, "InYears", {1470, 2790, 1200, 330}, yearsLabel},
                            {&InPaths, "InPaths", {1470, 3180, 1200, 330}, pathsLabel},
                            {&InSeed, "InSeed", {1470, 3570, 1200, 330}, seedLabel},
                        });
    InTails->setToolTip("Degrees of freedom of fatter tails, more than 2; 0 for none");
    InStdev->setToolTip("Standard deviation of the yearly returns, percent");
    for (auto [label, box] : {std::pair{meanLabel, InMean},
                              {stdevLabel, InStdev},
                              {tailsLabel, InTails},
                              {fileLabel, InFile},
                              {blockLabel, InBlock},
                              {yearsLabel, InYears},
                              {pathsLabel, InPaths},
                              {seedLabel, InSeed}})
        label->setBuddy(box);
    Browse = MakeButton(this, "Browse", "&Browse\u2026", {1890, 1620, 780, 330}, 8.25);
    InBootstrap = new QCheckBox("Boot&strap", this);
    InPaired = new QCheckBox("Paired &inflation", this);
    for (auto [box, name, place] : {std::tuple{InBootstrap, "InBootstrap", Place{60, 2010, 1380, 330}},
                                    {InPaired, "InPaired", Place{60, 2400, 2610, 330}}}) {
        box->setObjectName(name);
        SetPlace(box, place);
        box->setAccessibleName(AccessibleText(box->text()));
    }

    PlanLabel = MakeLabel(this, "PlanLabel", "", {60, 4020, 2610, 1380}, plain, false);
    PlanLabel->setAccessibleName("Plan");
    Chart = new FanChartWidget(this);
    Chart->setObjectName("Chart");
    SetPlace(Chart, {2760, 60, 6660, 3240});
    Table = new QTableWidget(this);
    Table->setObjectName("Table");
    SetPlace(Table, {2760, 3360, 6660, 2040});
    Table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Table->verticalHeader()->hide();
    // Rows one font height plus 4 pixels tall.
    Table->verticalHeader()->setDefaultSectionSize(QFontMetrics(Table->font()).height() + 4);
    Table->setAccessibleName("Results by year");
    VerdictLabel = MakeLabel(this, "VerdictLabel", "", {60, 5460, 9360, 480}, plain, false, 9.75);
    VerdictLabel->setAccessibleName("Verdict");
    VerdictLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);

    // CsvBut and HelpBut get their handlers below, once the export action and help hook are in
    // place.
    MakeFootButtons(this, {
                              {&ExitBut, "ExitBut", "E&xit", 180, 1300, [this] { Exit_Click(); }},
                              {&Ptr, "Ptr", "To &Printer", 1800, 1400, [this] { Print_Click(); }},
                              {&CsvBut, "CsvBut", "Export &CSV\u2026", 3520, 1700, {}},
                              {&HelpBut, "HelpBut", "&Help", 5540, 1300, {}},
                          });
    OnClick(Browse, [this] { Browse_Click(); });
    OnClick(HelpBut, [this] {
        // The help hook may be unset, so it is checked before the call.
        if (w_.onHelpKey) w_.onHelpKey(WindowId::Risk, QString());
    });

    // Exports the last good run, not the boxes as typed; before the first run ends, there is
    // nothing to export.
    exportAction_ = InstallCsvExport(this, Table, "risk", [this]() -> std::optional<std::string> {
        if (!shownResult_) return std::nullopt;
        return RiskCsv(*shownRequest_, *shownResult_);
    });
    OnClick(CsvBut, [this] { exportAction_->trigger(); });
    InstallPrintPreviewKey(this, [this] { Preview(); });
    OfferInContextMenus(this);

    // The boxes start from the calculator's own figures and the engine's defaults.
    const RiskSource defaults;
    // The calculator's return, shown as typed, e.g. Currency::Units(7) gives "7".
    InMean->setText(Q(Plain(start_.mean)));
    InStdev->setText(Q(Plain(defaults.stdev)));
    InTails->setText("0");
    InBlock->setText("1");
    InYears->setText(QString::number(start_.plan.years));
    InPaths->setText("10000");
    InSeed->setText("1");
    PlanLabel->setText(Q(PlanSummary(start_.plan, s_.CurrencySymbol)));

    // These connections are made after the boxes are filled above, so filling them does not
    // schedule a run.
    for (QLineEdit* box : {InMean, InStdev, InTails, InFile, InBlock, InYears, InPaths, InSeed})
        connect(box, &QLineEdit::textChanged, this, [this] { Schedule(); });
    // SourceChanged comes first, so the right boxes are enabled before the run is scheduled.
    connect(InSource, &QComboBox::currentIndexChanged, this, [this] {
        SourceChanged();
        Schedule();
    });
    for (QCheckBox* box : {InBootstrap, InPaired})
        connect(box, &QCheckBox::toggled, this, [this] {
            SourceChanged();
            Schedule();
        });
}

// Only the boxes of the chosen source take input.
void RiskView::SourceChanged() {
    const bool simulated = InSource->currentIndex() == 0;
    for (QWidget* c : std::initializer_list<QWidget*>{InMean, InStdev, InTails}) c->setEnabled(simulated);
    for (QWidget* c : std::initializer_list<QWidget*>{InFile, Browse, InBootstrap}) c->setEnabled(!simulated);
    // Block length applies only to a bootstrapped file source.
    InBlock->setEnabled(!simulated && InBootstrap->isChecked());
    // Paired inflation only applies to a history file (index 1) under a growth plan.
    InPaired->setEnabled(InSource->currentIndex() == 1 && start_.plan.kind == RiskPlanKind::Growth);
    // Windows of history are counted by the series; bootstrapped and simulated paths by the box.
    InPaths->setEnabled(simulated || InBootstrap->isChecked());
}

RiskFieldTexts RiskView::Texts() const {
    RiskFieldTexts t;
    // Relies on the combo's item order matching RiskSourceKind.
    t.source = static_cast<RiskSourceKind>(InSource->currentIndex());
    t.mean = InMean->text().toStdString();
    t.stdev = InStdev->text().toStdString();
    t.tails = InTails->text().toStdString();
    // Only the file name is trimmed; the other texts go to ReadRiskFields as typed.
    t.file = InFile->text().trimmed().toStdString();
    t.bootstrap = InBootstrap->isChecked();
    t.block = InBlock->text().toStdString();
    t.pairedInflation = InPaired->isChecked();
    t.years = InYears->text().toStdString();
    t.paths = InPaths->text().toStdString();
    t.seed = InSeed->text().toStdString();
    return t;
}

bool RiskView::Busy() const {
    // True from the first change until its run has finished, been dropped or been refused.
    return pause_.isActive() || running_ != nullptr;
}

void RiskView::Schedule() {
    // The run under way is of no use any more; the next starts after a pause in the typing.
    if (running_) running_->cancel = true;
    // Restarting the timer means typing three characters 100 ms apart gives one run, 150 ms after
    // the last.
    pause_.start();
}

void RiskView::Recompute() {
    // Recompute can be called directly through RecomputeNow, so a pending pause must not trigger a
    // second run.
    pause_.stop();
    if (running_) running_->cancel = true;
    // The old worker still holds its job through its own shared_ptr, so the job lives on; Finished
    // later sees it is no longer running_ and drops it.
    running_.reset();
    ++generation_;
    const RiskFieldTexts texts = Texts();
    const RiskFieldsRead read = ReadRiskFields(texts, start_.plan);
    // On a good read this is RiskField::None, which clears the marks of every box.
    MarkField(read.field);
    // A refusal starts no job, so Busy turns false, and the figures of the last good run stay on
    // show.
    if (!read.request) {
        ShowProblem(Q(read.error));
        return;
    }
    auto job = std::make_shared<Job>();
    job->generation = generation_;
    job->request = *read.request;
    // Points into the job, which lives as long as the worker's shared_ptr copy.
    job->request.cancel = &job->cancel;
    job->file = texts.file;
    running_ = job;
    // Finished workers are let go; the one about to start is the only one that matters.
    std::erase_if(workers_, [](const std::future<void>& f) {
        return f.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    });
    // The future is kept because a future from std::async blocks in its destructor; dropping it
    // here would make Recompute wait for the worker.
    workers_.push_back(std::async(std::launch::async, [this, job] {
        // The file is read on the worker, so a slow read does not hold up the window; a load error
        // skips the engine.
        if (std::optional<std::string> error = LoadRiskSeries(job->request, job->file))
            job->result.error = *error;
        else if (!job->cancel)
            job->result = RunRisk(job->request);
        else
            job->result.cancelled = true;
        // A queued call, so Finished runs on the view's own GUI thread and not on the worker.
        QMetaObject::invokeMethod(
            this, [this, job] { Finished(job); }, Qt::QueuedConnection);
    }));
}

void RiskView::Finished(const std::shared_ptr<Job>& job) {
    // Compares pointers, so a finished job that was replaced by a newer one shows nothing.
    if (job != running_) return;  // a newer change has its own run
    running_.reset();
    // A cancelled run leaves the previous figures and verdict as they are.
    if (job->result.cancelled) return;
    if (job->result.error) {
        // The boxes were read already: what the engine refuses is the series (or a figure
        // out of range), named by the file's box where it is the file's.
        const std::string& e = *job->result.error;
        if (job->request.source.kind != RiskSourceKind::Simulated) MarkField(RiskField::File);
        // Prefix test: "History file: no rows" is shown as it stands, while "years out of range"
        // becomes "The figures cannot be worked out: years out of range.".
        const bool named = e.rfind("History file: ", 0) == 0 || e.rfind("Trend file: ", 0) == 0;
        ShowProblem(named ? Q(e)
                          : "The figures cannot be worked out: " + Q(e) + (e.ends_with('.') ? "" : "."));
        return;
    }
    Show(job->request, job->result);
}

void RiskView::ShowProblem(const QString& text) {
    // Said in the verdict's place, in red, with no box to close; the figures of the last good
    // run stay below it until the next one.
    VerdictLabel->setText(text);
    // Show clears this style sheet when the next good run arrives.
    VerdictLabel->setStyleSheet("color: #b00000");
}

void RiskView::MarkField(RiskField field) {
    // RiskField::None matches no pair, so every box goes back to yellow.
    const std::pair<RiskField, QLineEdit*> boxes[] = {
        {RiskField::Mean, InMean},   {RiskField::Stdev, InStdev}, {RiskField::Tails, InTails},
        {RiskField::File, InFile},   {RiskField::Block, InBlock}, {RiskField::Years, InYears},
        {RiskField::Paths, InPaths}, {RiskField::Seed, InSeed}};
    for (const auto& [f, box] : boxes) {
        SetColors(box, f == field ? kRefused : kYellow);
        box->setAccessibleDescription(f == field ? QStringLiteral("Refused") : QString());
    }
}

namespace {

FanChartModel ChartOf(const RiskRequest& rq, const RiskResult& r) {
    FanChartModel m;
    m.title = rq.plan.kind == RiskPlanKind::Growth ? "Value at the end of each year"
                                                   : "Money left at the end of each year";
    // Which value, where inflation sets nominal and today's money apart: the planner's values
    // are after its inflation step, the income's before any.
    if (r.inflationApart)
        m.title += rq.plan.kind == RiskPlanKind::Growth ? ", in today's money" : ", nominal";
    // Each row holds the 10th, 25th, 50th, 75th and 90th percentiles, in that order, one row per
    // year.
    for (const PercentileRow& row : r.percentiles) {
        m.p10.push_back(row[0].ToDouble());
        m.p25.push_back(row[1].ToDouble());
        m.p50.push_back(row[2].ToDouble());
        m.p75.push_back(row[3].ToDouble());
        m.p90.push_back(row[4].ToDouble());
    }
    // The deterministic line is drawn only for simulated returns.
    if (rq.source.kind == RiskSourceKind::Simulated)
        for (Currency v : r.deterministic) m.deterministic.push_back(v.ToDouble());
    // Run-out marks only for a fixed-income plan.
    if (rq.plan.kind == RiskPlanKind::IncomeFixed) m.runOut = r.runOut;
    return m;
}

}  // namespace

void RiskView::Show(const RiskRequest& rq, const RiskResult& r) {
    // Kept for export, printing and preview, which all work from the shown run rather than the
    // boxes.
    shownRequest_ = rq;
    shownResult_ = r;
    VerdictLabel->setStyleSheet(QString());
    VerdictLabel->setText(Q(r.verdict));
    // The plan text and source text each end with a period, on two lines.
    PlanLabel->setText(Q(PlanSummary(rq.plan, s_.CurrencySymbol) + ".\n" + SourceSummary(rq, r) + "."));
    Chart->SetModel(ChartOf(rq, r));
    const RiskTable t = RiskTableOf(rq, r);
    // The counts are set before the items, because setItem needs the cell to exist.
    Table->setColumnCount(static_cast<int>(t.headings.size()));
    Table->setRowCount(static_cast<int>(t.rows.size()));
    QStringList headings;
    for (const std::string& h : t.headings) headings << Q(h);
    Table->setHorizontalHeaderLabels(headings);
    for (size_t y = 0; y < t.rows.size(); ++y)
        for (size_t c = 0; c < t.rows[y].size(); ++c) {
            // The table takes ownership of each item once setItem is called.
            auto* item = new QTableWidgetItem(Q(t.rows[y][c]));
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            Table->setItem(static_cast<int>(y), static_cast<int>(c), item);
        }
    Table->resizeColumnsToContents();
}

void RiskView::Browse_Click() {
    const bool trend = InSource->currentIndex() == 2;
    FileDialogRequest request;
    request.caption = trend ? "Trend file" : "History file";
    request.filter = trend ? "Trend files (*.qrx)" : "Yearly returns (*.csv)";
    // A cancelled dialog leaves the box unchanged; a new name fires textChanged, which schedules a
    // run.
    if (std::optional<QString> path = AskFileName(this, request)) InFile->setText(*path);
}

namespace {

RiskPrintout PrintoutOf(const RiskView& v) {
    RiskPrintout p;
    // After Show, this label holds both the plan summary and the source summary.
    p.plan = v.PlanLabel->text();
    p.verdict = v.Verdict();
    p.chart = v.Chart->Model();
    // The table is rebuilt from the shown pair, so it matches the chart and the verdict.
    if (v.ShownResult()) p.table = RiskTableOf(*v.ShownRequest(), *v.ShownResult());
    return p;
}

}  // namespace

void RiskView::Print_Click() {
    // Printing is refused while a change waits or a run is under way, so the page never shows
    // figures older than the boxes.
    if (!shownResult_ || Busy()) {
        ShowMessage(Message{"The figures are not worked out yet.", "Printer", Buttons::Ok, Icon::Exclamation},
                    this);
        return;
    }
    const Asker ask = MessageAsker(this);
    if (!AskContinuePrintout(ask)) return;
    PagePrintout result;
    {
        // The hourglass ends with this block, before any message is shown.
        Hourglass hourglass;
        // The printout is captured by value, so the painting does not read the view's widgets.
        result = PrintPage("Risk", [p = PrintoutOf(*this)](QPainter& painter, const QSizeF& page) {
            PaintRiskPage(painter, page, p);
        });
    }
    if (!result.ok) {
        ask(Message{"The risk view could not be printed.\n" + result.error.toStdString(), "Printer",
                    Buttons::Ok, Icon::Exclamation});
        return;
    }
    // A path comes back when the page went to a PDF file rather than a printer.
    if (!result.pdfPath.isEmpty())
        ShowFileMessage(SavedAsMessage("risk view", result.pdfPath), result.pdfPath, this);
}

void RiskView::Preview() {
    // Unlike printing, preview does not check Busy, so it shows the last good figures.
    if (!shownResult_) return;
    PreviewPage(
        "Risk",
        [p = PrintoutOf(*this)](QPainter& painter, const QSizeF& page) { PaintRiskPage(painter, page, p); },
        this);
}

void RiskView::Exit_Click() {
    WindowModel& w = w_;
    // An origin of Risk falls back to the menu, so exiting never reopens this view.
    const WindowId back = origin_ == WindowId::Risk ? WindowId::Menu : origin_;
    w.Unload(WindowId::Risk);
    w.Show(back);
}

void PaintRiskPage(QPainter& p, const QSizeF& page, const RiskPrintout& out) {
    // save and restore keep the font and pen changes below from leaking to the caller.
    p.save();
    const double width = page.width();
    QFont text("Liberation Sans");
    text.setPointSizeF(10);
    QFont bold = text;
    bold.setBold(true);
    bold.setPointSizeF(13);
    double y = 0;
    // Each paragraph is measured in a very tall box, drawn in a box of exactly that height, and
    // then y moves down by that height plus 0.4 of a line.
    const auto paragraph = [&](const QFont& font, const QString& line) {
        p.setFont(font);
        p.setPen(Qt::black);
        const QRectF box = p.boundingRect(QRectF(0, y, width, 1e6), Qt::TextWordWrap, line);
        p.drawText(QRectF(0, y, width, box.height()), Qt::TextWordWrap, line);
        y += box.height() + QFontMetricsF(font, p.device()).height() * 0.4;
    };
    paragraph(bold, "Risk of the plan");
    paragraph(text, out.plan);
    QFont verdict = text;
    verdict.setBold(true);
    paragraph(verdict, out.verdict);
    // The chart is 0.42 times the page width in height.
    const double chartHeight = width * 0.42;
    DrawFanChart(p, QRectF(0, y, width, chartHeight), out.chart);
    y += chartHeight + QFontMetricsF(text, p.device()).height();

    // The table: as large as 8 points where the rows fit below the chart, smaller where not.
    const size_t rows = out.table.rows.size() + 1;
    // At least one column, so the column width below never divides by zero.
    const size_t columns = std::max<size_t>(1, out.table.headings.size());
    QFont cell = text;
    cell.setPointSizeF(8);
    const double room = page.height() - y;
    const double line = QFontMetricsF(cell, p.device()).height();
    if (line * static_cast<double>(rows) > room && room > 0)
        cell.setPointSizeF(std::max(4.0, 8 * room / (line * static_cast<double>(rows))));
    // The row height is measured again, from the reduced font.
    const double h = QFontMetricsF(cell, p.device()).height();
    const double w = width / static_cast<double>(columns);
    p.setFont(cell);
    const auto row = [&](const std::vector<std::string>& cells) {
        for (size_t c = 0; c < cells.size(); ++c)
            p.drawText(QRectF(w * static_cast<double>(c), y, w - h * 0.3, h),
                       Qt::AlignRight | Qt::AlignVCenter, Q(cells[c]));
        y += h;
    };
    QFont head = cell;
    head.setBold(true);
    p.setFont(head);
    // The heading row is bold; the font goes back to plain for the data rows.
    row(out.table.headings);
    p.setFont(cell);
    for (const std::vector<std::string>& r : out.table.rows) row(r);
    p.restore();
}

}  // namespace qv
