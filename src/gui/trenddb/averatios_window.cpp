/*
 * Lays out the averages-and-ratios window as two columns of caption and figure labels and fills
 * them from the trend records held in the shared AppState. The constructor builds the labels and
 * then maps each RatiosLine to its caption and value label (lineLabels_) and each value label to
 * its caption (captionOf_). That way core code can address labels by line, and screen readers hear
 * a figure together with its caption. ComputeAveragesAndRatios, ShowPeriodCaptions and
 * ClearRatiosDisplay all send their texts through Apply, which sets each text and accessible name
 * together. The buttons move between the trend windows through the WindowModel, hiding this window
 * rather than unloading it.
 */
#include "gui/trenddb/averatios_window.h"

#include <QPalette>

#include "core/trenddb/qrx_file.h"
#include "gui/platform/controls.h"
#include "gui/platform/csv_export.h"
#include "gui/platform/message_box.h"
#include "gui/platform/print_preview.h"
#include "gui/trenddb/trend_menu_window.h"
#include "gui/trenddb/trend_printouts.h"

namespace qv {

namespace {

// Height of every caption and figure label in the layout.
constexpr int kRowHeight = 285;

// Changes a control's background and leaves its text colour alone (the risk figure may be red).
void SetBackground(QWidget* w, const QColor& colour) {
    // Sets all three background roles that different kinds of control paint from, so one call
    // suits labels, boxes and buttons alike.
    QPalette pal = w->palette();
    pal.setColor(QPalette::Window, colour);
    pal.setColor(QPalette::Base, colour);
    pal.setColor(QPalette::Button, colour);
    w->setPalette(pal);
}

const char* const kNoData =
    "No Data to work with. Go to Add and Edit Database and create a file or Open a File from Disk - "
    "Sample.QRX";

// The records and earnings in memory; only the title when the counts do not match the tables.
RatiosInput FiguresInput(const AppState& s) {
    TrendData title;
    title.name = s.DatabaseName;
    const auto data = TrendDataFromState(s);
    // The fallback carries only the name; every other TrendData field keeps its default.
    return RatiosInputFromData(data ? *data.value : title, s.CurrencySymbol, s.RatiosByDataValues);
}

}  // namespace

Averatios::Averatios(AppState& s, WindowModel& w, QWidget* parent) : Panel(parent), s_(s), w_(w) {
    SetCaption("Quorvane");
    SetColors(this, kBlue);
    setFont(SansFont(9.75));

    // Captions on cyan; the left column holds the periods, the right one the ratios.
    const std::initializer_list<LabelSpec> captions = {
        {&Label1, "Label1", " Averages", {225, 315, 1230, kRowHeight}},
        {&Label30, "Label30", "Ratios  ", {7965, 315, 1365, kRowHeight}},
        {&Label4, "Label4", " 2 Weeks", {210, 800, 1905, kRowHeight}},
        {&Label5, "Label5", " 4 Weeks", {210, 1300, 1905, kRowHeight}},
        {&Label6, "Label6", " 6 Weeks", {210, 1800, 1905, kRowHeight}},
        {&Label7, "Label7", " 8 Weeks", {210, 2300, 1905, kRowHeight}},
        {&Label8, "Label8", " 26 Weeks", {210, 2800, 1905, kRowHeight}},
        {&Label34, "Label34", " 52 Weeks", {210, 3300, 1905, kRowHeight}},
        {&Label28, "Label28", " 104 Weeks", {210, 3800, 1905, kRowHeight}},
        {&Label52, "Label52", " 0 Weeks (All)", {210, 4300, 1905, kRowHeight}},
        {&Label9, "Label9", " Market Direction", {210, 4800, 1905, kRowHeight}},
        {&Label40, "Label40", " Last Data Value", {4980, 800, 2760, kRowHeight}},
        {&Label48, "Label48", " Difference between:", {4980, 1080, 2760, kRowHeight}},
        {&Label36, "Label36", " High and Last Data Value", {4980, 1380, 2760, kRowHeight}},
        {&Label45, "Label45", " Low and Last Data Value", {4980, 1680, 2760, kRowHeight}},
        {&Label18, "Label18", " High Value from all Data", {4980, 2040, 2760, kRowHeight}},
        {&Label3, "Label3", " Low Value from all Data", {4980, 2340, 2760, kRowHeight}},
        {&Label26, "Label26", " Difference        =", {4980, 2640, 2760, kRowHeight}},
        {&Label42, "Label42", " Annual Earnings ", {4980, 3000, 2760, kRowHeight}},
        {&Label23, "Label23", "", {4980, 3300, 2760, kRowHeight}},
        {&Label44, "Label44", "", {4980, 3600, 2760, kRowHeight}},
        {&Label46, "Label46", "", {4980, 3900, 2760, kRowHeight}},
        {&Label47, "Label47", "", {4980, 4200, 2760, kRowHeight}},
        {&Label21, "Label21", " Price/Earnings Ratio", {4980, 4560, 2760, kRowHeight}},
        {&Label10, "Label10", "", {4980, 4860, 2760, kRowHeight}},
        {&Label49, "Label49", "", {4980, 5160, 2760, kRowHeight}},
        {&Label39, "Label39", " F1 key for Help", {7860, 5640, 1455, kRowHeight}},
    };
    // Figures on white, right-aligned; the order is the printout's.
    const std::initializer_list<LabelSpec> values = {
        {&Label11, "Label11", "", {2130, 800, 1905, kRowHeight}, kWhite},
        {&Label12, "Label12", "", {2130, 1300, 1905, kRowHeight}, kWhite},
        {&Label13, "Label13", "", {2130, 1800, 1905, kRowHeight}, kWhite},
        {&Label14, "Label14", "", {2130, 2300, 1905, kRowHeight}, kWhite},
        {&Label15, "Label15", "", {2130, 2800, 1905, kRowHeight}, kWhite},
        {&Label35, "Label35", "", {2130, 3300, 1905, kRowHeight}, kWhite},
        {&Label29, "Label29", "", {2130, 3800, 1905, kRowHeight}, kWhite},
        {&Label53, "Label53", "", {2130, 4300, 1905, kRowHeight}, kWhite},
        {&Label16, "Label16", "", {2130, 4800, 1905, kRowHeight}, kWhite},
        {&Label41, "Label41", "", {7740, 800, 1545, kRowHeight}, kWhite},
        {&Label37, "Label37", "", {7740, 1380, 1545, kRowHeight}, kWhite},
        {&Label38, "Label38", "", {7740, 1680, 1545, kRowHeight}, kWhite},
        {&Label19, "Label19", "", {7740, 2040, 1545, kRowHeight}, kWhite},
        {&Label20, "Label20", "", {7740, 2340, 1545, kRowHeight}, kWhite},
        {&Label27, "Label27", "", {7740, 2640, 1545, kRowHeight}, kWhite},
        {&Label43, "Label43", "", {7740, 3000, 1545, kRowHeight}, kWhite},
        {&Label24, "Label24", "", {7740, 3300, 1545, kRowHeight}, kWhite},
        {&Label31, "Label31", "", {7740, 3600, 1545, kRowHeight}, kWhite},
        {&Label32, "Label32", "", {7740, 3900, 1545, kRowHeight}, kWhite},
        {&Label33, "Label33", "", {7740, 4200, 1545, kRowHeight}, kWhite},
        {&Label22, "Label22", "", {7740, 4560, 1545, kRowHeight}, kWhite},
        {&Label17, "Label17", "", {7740, 4860, 1545, kRowHeight}, kWhite},
        {&Label50, "Label50", "", {7740, 5160, 1545, kRowHeight}, kWhite},
    };

    // The title label is made apart from the two lists because it is centred and has its own size
    // and font.
    Label2 = MakeLabel(this, "Label2", QString(), {2160, 90, 4965, 375}, kCyan, true, 9.75);
    Label2->setAlignment(Qt::AlignCenter);
    labels_.insert("Label2", Label2);
    MakeLabels(this, captions);
    MakeLabels(this, values);
    // Every caption and figure is registered by object name in labels_, which the public
    // Label(name) lookup reads.
    for (const LabelSpec& r : captions) {
        (*r.control)->setWordWrap(false);
        labels_.insert(r.name, *r.control);
    }
    // Label30 is the only caption aligned right and to the top.
    Label30->setAlignment(Qt::AlignRight | Qt::AlignTop);
    for (const LabelSpec& r : values) {
        QLabel* l = *r.control;
        l->setWordWrap(false);
        l->setAlignment(Qt::AlignRight | Qt::AlignTop);
        labels_.insert(r.name, l);
        // valueLabels_ keeps the order of the values list, which ValueLabels hands to the
        // printout.
        valueLabels_.push_back(l);
    }
    // The labels of each line of figures, the caption first.
    const std::pair<RatiosLine, std::array<QLabel*, 2>> lines[] = {
        {RatiosLine::Period2, {Label4, Label11}},
        {RatiosLine::Period4, {Label5, Label12}},
        {RatiosLine::Period6, {Label6, Label13}},
        {RatiosLine::Period8, {Label7, Label14}},
        {RatiosLine::Period26, {Label8, Label15}},
        {RatiosLine::Period52, {Label34, Label35}},
        {RatiosLine::Period104, {Label28, Label29}},
        {RatiosLine::AllValues, {Label52, Label53}},
        {RatiosLine::Direction, {Label9, Label16}},
        {RatiosLine::LastValue, {Label40, Label41}},
        {RatiosLine::DifferenceHeading, {Label48, nullptr}},
        {RatiosLine::HighLast, {Label36, Label37}},
        {RatiosLine::LowLast, {Label45, Label38}},
        {RatiosLine::HighValue, {Label18, Label19}},
        {RatiosLine::LowValue, {Label3, Label20}},
        {RatiosLine::HighLow, {Label26, Label27}},
        {RatiosLine::Earnings, {Label42, Label43}},
        {RatiosLine::Change1, {Label23, Label24}},
        {RatiosLine::Change2, {Label44, Label31}},
        {RatiosLine::Change3, {Label46, Label32}},
        {RatiosLine::Change4, {Label47, Label33}},
        {RatiosLine::PriceEarnings, {Label21, Label22}},
        {RatiosLine::Risk, {Label10, Label17}},
        {RatiosLine::Target, {Label49, Label50}},
    };
    // lineLabels_ is indexed by the RatiosLine value. DifferenceHeading has no value label, so it
    // gets no captionOf_ entry, and LineLabel returns null for its value part.
    for (const auto& [line, pair] : lines) {
        lineLabels_[static_cast<size_t>(line)] = pair;
        if (pair[1]) captionOf_.insert(pair[1], pair[0]);
    }
    // Setting every figure to empty through SetText gives each value label an accessible name made
    // of its caption alone before any figures arrive.
    for (QLabel* l : valueLabels_) SetText(l, QString());
    // A larger window spreads the lines of figures over its room, each line in its own type.
    QList<QWidget*> figures;
    for (QLabel* l : valueLabels_) figures << l;
    // The figures stretch with the window; the captions are left out of this list.
    SetStretch(figures, true);

    // The frame behind the check box shows the window's own colour.
    Label51 = MakeLabel(this, "Label51", QString(), {240, 5610, 2385, 315}, kBlue);
    // With auto-fill off the frame paints nothing of its own, so the window's blue shows behind
    // the check box.
    Label51->setAutoFillBackground(false);
    Label51->setAccessibleName(QString());
    labels_.insert("Label51", Label51);
    WeekPoints = new QCheckBox(this);
    WeekPoints->setObjectName("WeekPoints");
    SetPlace(WeekPoints, {270, 5640, 2310, 240});
    WeekPoints->setFont(SansFont(8.25));
    SetColors(WeekPoints, kCyan);

    Label25 = MakeLabel(this, "Label25", QString(), {0, 5940, 9480, 420}, kGrey);
    Label25->setAccessibleName(QString());
    labels_.insert("Label25", Label25);
    MakeFootButtons(this,
                    {
                        {&ExitBut, "ExitBut", "E&xit to Menu", 540, 1500, [this] { ExitBut_Click(); }},
                        {&Print1, "Print1", "To &Printer", 2910, 1230, [this] { Print1_Click(); }},
                        {&ShowSheet, "ShowSheet", "&Database", 5250, 1275, [this] { ShowSheet_Click(); }},
                        {&Graphshow, "Graphshow", "&Show Graph", 7650, 1500, [this] { Graphshow_Click(); }},
                    });

    // The CSV is recomputed from the current state on each export rather than read from the
    // labels; when the outcome is not computed there is nothing to export.
    InstallCsvExport(this, this, "averages", [this]() -> std::optional<std::string> {
        const RatiosOutcome outcome = qv::ComputeAveragesAndRatios(FiguresInput(s_));
        if (!outcome.computed) return std::nullopt;
        return AveragesCsv(outcome);
    });
    connect(WeekPoints, &QCheckBox::clicked, this, [this] { WeekPoints_Click(); });
    // The preview key prints with the extra argument true, while the To Printer button calls the
    // same printout without it.
    InstallPrintPreviewKey(this, [this] { PrintAveragesWindow(s_, *this, true); });
    InstallSaveKeys(this, w_);

    // The box follows the captions the shared record asks for.
    WeekPoints->setChecked(s_.RatiosByDataValues == 1);
    // The figures come first and the period captions second, so the caption texts are the last
    // written and the figures are spoken again with them.
    ComputeAveragesAndRatios();
    ShowPeriodCaptions();
}

QLabel* Averatios::LineLabel(RatiosLine line, RatiosPart part) const {
    // Any part other than Caption selects the value label at index 1.
    return lineLabels_[static_cast<size_t>(line)][part == RatiosPart::Caption ? 0 : 1];
}

void Averatios::SetText(QLabel* label, const QString& text) {
    label->setText(text);
    // Labels with no entry in captionOf_ (the captions and the title) are spoken by their own text
    // alone.
    const auto caption = captionOf_.constFind(label);
    if (caption == captionOf_.constEnd()) {
        label->setAccessibleName(AccessibleText(text));
        return;
    }
    // A figure is spoken with the caption beside it.
    label->setAccessibleName(AccessibleText(caption.value()->text() + " " + text));
}

void Averatios::Apply(const std::vector<RatiosText>& texts) {
    // A text whose line has no label for its part, such as the heading's value, is skipped.
    // Afterwards every figure is set again to its own text, because a caption changed later in the
    // same batch would otherwise leave its figure spoken with the old caption.
    for (const RatiosText& t : texts)
        if (QLabel* l = LineLabel(t.line, t.part)) SetText(l, QString::fromStdString(t.text));
    // Captions speak their figures again.
    for (QLabel* v : valueLabels_) SetText(v, v->text());
}

void Averatios::SetRiskRed(bool red) {
    // Only the risk figure's text colour changes; its background is left to SetPrintColours.
    QPalette pal = Label17->palette();
    pal.setColor(QPalette::WindowText, red ? kRed : kBlack);
    Label17->setPalette(pal);
}

void Averatios::ComputeAveragesAndRatios() {
    const RatiosOutcome outcome = qv::ComputeAveragesAndRatios(FiguresInput(s_));
    SetText(Label2, QString::fromStdString(outcome.title));
    // riskRed is optional: when it is absent, the risk figure keeps whatever colour it had before.
    if (outcome.riskRed) SetRiskRed(*outcome.riskRed);
    Apply(ComputedTexts(outcome));
    // The message, if any, shows after the labels are filled, so the window behind it already
    // holds the figures.
    if (outcome.message) ShowMessage(*outcome.message, this);
}

void Averatios::ShowPeriodCaptions() {
    // The captions depend on the check box setting kept in RatiosByDataValues and on RecordCount,
    // and the check box text comes back with them.
    const PeriodCaptions captions = qv::ShowPeriodCaptions(s_.RatiosByDataValues, s_.RecordCount);
    const QString box = QString::fromStdString(captions.checkBox);
    WeekPoints->setText(box);
    WeekPoints->setAccessibleName(AccessibleText(box));
    Apply(captions.texts);
}

void Averatios::ClearRatiosDisplay() {
    // Clearing goes through Apply, so the accessible names stay in step with the emptied figures.
    Apply(qv::ClearRatiosDisplay(s_.RecordCount, s_.CurrencySymbol));
}

void Averatios::SetPrintColours(bool printing) {
    SetBackground(this, printing ? kWhite : kBlue);
    // Only the window and the figures change colour; the captions keep theirs.
    for (QLabel* l : valueLabels_) SetBackground(l, printing ? kCyan : kWhite);
}

void Averatios::WeekPoints_Click() {
    // The choice is written to the shared record so that the next computation and other windows
    // see it; only the captions are refreshed here, and the figures stay as they were.
    s_.RatiosByDataValues = WeekPoints->isChecked() ? 1 : 0;
    ShowPeriodCaptions();
}

void Averatios::ExitBut_Click() {
    // The menu is shown before this window is hidden, and hiding rather than unloading lets the
    // window keep its figures.
    UpdateFileInMemoryLabel(w_);
    w_.Show(WindowId::TrendMenu);
    w_.Hide(WindowId::Averages);
}

void Averatios::ShowSheet_Click() {
    s_.ReportTitles.Redim(3);
    w_.Show(WindowId::TrendEntry);
    w_.Hide(WindowId::Averages);
}

void Averatios::Graphshow_Click() {
    // With no records the graph is refused and this window stays open.
    if (s_.RecordCount == 0) {
        ShowMessage(kNoData, "Advisory", Buttons::Ok, Icon::None, this);
        return;
    }
    s_.TrendGraphCaller = 1;
    w_.Show(WindowId::TrendGraph);
    w_.Hide(WindowId::Averages);
}

void Averatios::Print1_Click() {
    // Prints straight away, while the preview goes through the key installed in the constructor.
    PrintAveragesWindow(s_, *this);
}

}  // namespace qv
