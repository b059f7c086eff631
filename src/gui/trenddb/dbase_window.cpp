/*
 * Runs the trend database entry window: a name box, an entry row of date and value, five rows of
 * yearly earnings, a times-earnings factor and a grid listing the records held in AppState. Each
 * box's keys are filtered by FormEvents handlers built in AddBoxKeys. Their Enter actions move the
 * focus along the form, and their lost-focus actions commit the box into AppState. Record changes
 * run inside RecordTrendStep so they can be undone, after which ShowDatabase or FillRecordRows
 * redraws the grid and the entry row from the state. Leaving for the menu or for the ratios window
 * first collects the earnings and the factor.
 */
#include "gui/trenddb/dbase_window.h"

#include <QTimer>
#include <optional>
#include <stdexcept>

#include "core/base/figures.h"
#include "core/base/format.h"
#include "core/base/numbers.h"
#include "core/trenddb/price_import.h"
#include "core/trenddb/record_list_report.h"
#include "core/trenddb/trend_records.h"
#include "gui/platform/controls.h"
#include "gui/platform/csv_export.h"
#include "gui/platform/message_box.h"
#include "gui/platform/print_preview.h"
#include "gui/trenddb/in_rec_num_dialog.h"
#include "gui/trenddb/trend_menu_window.h"
#include "gui/trenddb/trend_printouts.h"
#include "gui/trenddb/trend_undo.h"
#include "gui/trenddb/trenddb_windows.h"

namespace qv {

// Wires one box's lost-focus action and key filter into FormEvents; the filter swallows a key by
// setting it to 0, and a key it leaves untouched reaches the box.
void AddBoxKeys(FormEvents& events, const BoxKeys& keys) {
    ControlEvents& e = events.For(keys.box);
    if (keys.lostFocus) e.LostFocus = keys.lostFocus;
    e.KeyPress = [b = keys](int& key) {
        // Tab and Shift+Tab leave every box, as on any desktop.
        if (key == 9) return;
        // Enter always stops here: it runs the box's enter action, or beeps unless the box is
        // silent.
        if (key == 13) {
            if (b.enter) {
                b.enter();
            } else if (!b.silent) {
                SystemBeep();
            }
            key = 0;
            return;
        }
        // 8 and 127 are the backspace and delete codes. With emptyOnBackspace either one clears
        // the box and is then still refused below. Otherwise a key passes when the box takes any
        // character, when it is an edit key and edit keys are allowed, or when it is listed in
        // allowed. On TEFName, "7" passes, while "a" beeps and is dropped.
        const bool edit = key == 8 || key == 127;
        if (edit && b.emptyOnBackspace) {
            if (auto* line = qobject_cast<QLineEdit*>(b.box)) line->clear();
        } else if (b.any || (edit && b.editKeys) || (!edit && b.allowed.contains(QChar(key)))) {
            return;
        }
        if (!b.silent) SystemBeep();
        key = 0;
    };
}

std::string DbaseHelpText() {
    // Lines are joined with CRLF; the constructor turns each pair into a single line feed for the
    // help box.
    const std::string br = "\r\n";
    // Today's date, formatted, serves in the text as the example of the date format to type.
    const std::string today = FormatShortDate(Today());
    const char* afterDate[] = {
        "'Add Record' will move the data to spreadsheet, top row will now show date 7 days after previous "
        "one "
        "with focus set on blank Data Value box.",
        "To continue adding data just type data in blank Data Value box and press <Enter> twice.",
    };
    std::string t;
    t += "  To Create a new file." + br + br;
    t += "All entries are made in yellow input boxes." + br + br;
    t += "Click box at top, type File Name." + br + br;
    t += "Entries in the Database take place in top row." + br + br;
    t += "Click on today's date, change to starting date of data. Must be in the format " + today +
         " <Enter> will set focus on Data Value box, type in data." + br + br;
    for (const char* p : afterDate) t += std::string(p) + br + br;
    t += "Latest Annual Earnings." + br;
    t += "Click first box and type latest year date." + br + br;
    t += "Click on Earnings box and type earnings per share for that year." + br + br;
    t += "Move down one row and repeat for previous year's earnings." + br + br;
    t += "Earnings Ratio." + br;
    t += "To change click box and type new ratio." + br + br;
    t +=
        "To Change any data click 'Correct Record', type in record number, record will be copied to top row, "
        "type in the correct data. Click 'Add Record'." +
        br + br;
    t += "To Delete all data in the file click 'Delete All'." + br + br;
    t += "To enter data other than weekly. Type the new date over the existing one and <Enter>." + br + br;
    t += "To Insert a line of data, add a record in the usual way and then click 'Sort Database' on the "
         "Quorvane Menu." +
         br + br;
    t += "Database is sorted by Date." + br + br;
    t += "            End";
    return t;
}

namespace {

QString Q(const std::string& s) {
    return QString::fromStdString(s);
}
std::string S(const QString& s) {
    return s.toStdString();
}

QLineEdit* Box(QWidget* parent, const QString& name, Place p, int maxLength, Qt::Alignment align,
               const QString& accessible) {
    // The accessible name also names the box in PlainFigure's "not a number" message.
    QLineEdit* e = MakeTextBox(parent, name, p);
    e->setMaxLength(maxLength);
    e->setAlignment(align);
    e->setAccessibleName(accessible);
    return e;
}

// The box's figure in the plain form the records take: on a decimal-comma desktop "12,5" is
// 12.5, and a pasted "$1,234.50" is 1234.5. Nothing when the box holds no number: a message
// names the box (or says the number is too large).
std::optional<std::string> PlainFigure(QLineEdit* box) {
    const std::string text = S(box->text());
    // A blank box, holding only spaces and tabs, gives an empty string rather than a refusal, and
    // no message is shown.
    if (text.find_first_not_of(" \t") == std::string::npos) return std::string();
    try {
        // A RuntimeError from ReadFigure means the number is too large to hold; nothing returned
        // means the text is no number at all.
        if (const auto value = ReadFigure(text, DesktopNumbers())) return ShortestDecimal(*value);
    } catch (const RuntimeError&) {
        ShowNumberTooLarge(box);
        return std::nullopt;
    }
    ShowMessage(
        "\"" + text + "\" is not a number.\n\"" + S(box->accessibleName()) + "\" keeps its previous value.",
        "Help", Buttons::Ok, Icon::Exclamation, box);
    return std::nullopt;
}

}  // namespace

Dbase::Dbase(AppState& s, WindowModel& w, QWidget* parent) : Panel(parent), s_(s), w_(w) {
    SetCaption("Entry Form for Database");
    setFont(SansFont(9.75));

    DBName = Box(this, "DBName", {2295, 45, 5325, 360}, 44, Qt::AlignCenter, "Database Name");
    DBName->setFont(SansFont(9.75));
    Label2 = MakeLabel(this, "Label2", "Latest Annual Earnings", {135, 600, 2550, 330}, kCyan, true, 9.75);
    Label2->setAlignment(Qt::AlignCenter);
    InNew = MakeLabel(this, "InNew", "    New", {2760, 600, 855, 330}, kCyan, true, 9.75);
    InDate = Box(this, "InDate", {3630, 600, 1455, 330}, 10, Qt::AlignCenter, "Date");
    InValue = Box(this, "InValue", {5100, 600, 1455, 330}, 13, Qt::AlignRight, "Data Value");
    HelpText = MakeHelpBox(this, "HelpText", {6840, 585, 2610, 5310});
    HelpText->show();
    Label3 = MakeLabel(this, "Label3", "Year", {130, 960, 1250, 330}, kCyan, true, 9.75);
    Label3->setAlignment(Qt::AlignCenter);
    Label4 = MakeLabel(this, "Label4", "Earnings", {1440, 960, 1250, 330}, kCyan, true, 9.75);
    Label4->setAlignment(Qt::AlignCenter);
    // Five earnings rows are spaced 360 apart from a top of 1320. Row k gets objects named
    // InDatext(k) and InEarnTxt(k), and accessible names counted from 1.
    for (int k = 0; k < 5; ++k) {
        const int top = 1320 + 360 * k;
        const QString row = QString::number(k + 1);
        InDatext[k] = Box(this, QString("InDatext(%1)").arg(k), {130, top, 1250, 330}, 5, Qt::AlignCenter,
                          "Year " + row);
        InEarnTxt[k] = Box(this, QString("InEarnTxt(%1)").arg(k), {1440, top, 1250, 330}, 10, Qt::AlignRight,
                           "Earnings " + row);
    }
    Grid8 = new Grid(this);
    Grid8->setObjectName("Grid8");
    Grid8->setAccessibleName("Records");
    SetPlace(Grid8, {2760, 960, 4065, 4935});
    SetStretch({Grid8});
    Label6 = MakeLabel(this, "Label6", " Times Earnings Factor", {135, 5130, 2550, 765}, kCyan, true, 9.75);
    TEFName = Box(this, "TEFName", {720, 5490, 1230, 330}, 2, Qt::AlignCenter, "Times Earnings Factor");
    // Label6 covers the factor box's area, so the box is raised to stay above it.
    TEFName->raise();
    Label1 = MakeLabel(this, "Label1", QString(), {0, 5940, 9480, 420}, kGrey, true);
    Label1->setAccessibleName(QString());

    MakeFootButtons(
        this,
        {
            {&Exitbut, "Exitbut", "E&xit to Menu", 150, 1590, [this] { Exitbut_Click(); }},
            {&Printit, "Printit", "To &Printer", 1890, 1230, [this] { PrintRecordListFromWindow(s_, this); }},
            {&ToRatios, "ToRatios", "&Ratios", 3270, 1125, [this] { ToRatios_Click(); }, 330},
            {&NewFile, "NewFile", "&Delete All", 4560, 1230, [this] { NewFile_Click(); }},
            {&CorrRecord, "CorrRecord", "&Correct Record", 5940, 1770, [this] { CorrRecord_Click(); }},
            {&AddRecord, "AddRecord", "&Add Record", 7860, 1455, [this] { AddRecord_Click(); }},
        });
    // Exports nothing when there are no records. A state that cannot be read as trend data stops
    // the export with its error as a std::runtime_error.
    InstallCsvExport(this, Grid8, "trend-records", [this]() -> std::optional<std::string> {
        if (s_.RecordCount == 0) return std::nullopt;
        const TrendResult<TrendData> data = TrendDataFromState(s_);
        if (!data) throw std::runtime_error(data.error);
        return TrendDataCsv(*data.value);
    });
    // The averages window may not be part of the program.
    ToRatios->setEnabled(w_.IsRegistered(WindowId::Averages));
    InstallPrintPreview(this, "records", [this](PrintDevice& printer, const Asker& ask) {
        return PrintRecordList(s_, printer, ask);
    });

    // Undo and redo redraw through ShowUndoneData, which also refreshes the earnings boxes.
    Undo = InstallUndoActions(this, s_, w_, [this] { ShowUndoneData(); });
    // Saving first copies the earnings and the factor box into the record, so a factor that was
    // typed but not yet collected is saved too.
    InstallSaveKeys(this, w_, [this] { CollectEarnings(s_, S(TEFName->text())); });

    keys_ = new FormEvents(this);
    // The key handlers are installed only after every box exists and keys_ is made.
    InstallKeys();

    HelpText->setPlainText(Q(DbaseHelpText()).replace("\r\n", "\n"));
    // The grid gets its columns and widths before ShowDatabase sizes its rows and fills them.
    SetupRecordGrid();
    ShowDatabase();
}

// The boxes must not commit into a window that is going.
Dbase::~Dbase() {
    delete keys_;
}

void Dbase::InstallKeys() {
    const QString digits = "0123456789";
    // Both separators type: the value is read as the same text pasted is (1234,56 or 1,234.56).
    const QString point = ".,";
    const auto add = [this](const BoxKeys& keys) { AddBoxKeys(*keys_, keys); };
    // The name box takes any character; Enter jumps to the value box, and losing focus commits the
    // name.
    add(Keys(
            DBName, {}, [this] { InValue->setFocus(Qt::TabFocusReason); },
            [this] { CommitDatabaseName(s_, S(DBName->text())); })
            .AnyCharacter());
    add(Keys(
        InDate, digits + ".-/", [this] { InValue->setFocus(Qt::TabFocusReason); },
        [this] { InDate_LostFocus(); }));
    ControlEvents& date = keys_->For(InDate);
    // Wraps the date rules. Once a key survives them, the first printable key typed since the box
    // was last left clears the box, so typing replaces the offered date instead of adding to it; a
    // backspace or delete edits the date instead. With the next date shown, typing 1 leaves just
    // 1.
    date.KeyPress = [this, rules = date.KeyPress](int& key) {
        rules(key);
        if (key == 0 || key == 9 || key == 13) return;
        if (!dateTyped_ && key != 8 && key != 127) InDate->clear();
        dateTyped_ = true;
    };
    // The second Enter then clicks the button.
    add(Keys(InValue, digits + point, [this] { AddRecord->setFocus(Qt::TabFocusReason); }));
    for (int k = 0; k < 5; ++k) {
        QLineEdit* year = InDatext[k];
        QLineEdit* earnings = InEarnTxt[k];
        // Enter on a year moves to its earnings, and Enter on earnings moves to the next year, or
        // to the value box from the fifth row. Losing focus commits column 0 for a year and column
        // 1 for earnings, at row k.
        QWidget* after = k < 4 ? static_cast<QWidget*>(InDatext[k + 1]) : InValue;
        add(Keys(
            year, digits, [earnings] { earnings->setFocus(Qt::TabFocusReason); },
            [this, k, year] { CommitEarnings(year, 0, k); }));
        add(Keys(
            earnings, digits + point, [after] { after->setFocus(Qt::TabFocusReason); },
            [this, k, earnings] { CommitEarnings(earnings, 1, k); }));
    }
    // Backspace empties the factor box and is refused like any other key that is no digit.
    add(Keys(TEFName, digits).NoEditKeys().EmptyOnBackspace());
    // The help box and the grid let only Tab through; the grid refuses keys without a beep.
    add(Keys(HelpText, {}).NoEditKeys());
    add(Keys(Grid8, {}).NoEditKeys().Silent());
}

void Dbase::CommitEarnings(QLineEdit* box, int column, int k) {
    // A blank box passes here as an empty string and is committed like any other figure.
    const auto figure = PlainFigure(box);
    if (!figure) {
        // The previous value is kept.
        QString previous;
        try {
            // EarningsTable rows are counted from 1, so box k shows row k+1; if reading or masking
            // that row throws, the box is left empty.
            previous =
                Q(MaskedCellText(s_.EarningsTable(column, k + 1), column == 0 ? "####" : "###,,###.00"));
        } catch (const std::exception&) {
        }
        box->setText(previous);
        return;
    }
    // The commit functions return the text the box should show afterwards.
    box->setText(Q(column == 0 ? CommitEarningsYear(s_, k, *figure) : CommitEarningsValue(s_, k, *figure)));
}

void Dbase::SetupRecordGrid() {
    // Starts the grid at 3 columns and 2 rows; each column is widened beyond the default by its
    // own amount.
    s_.LoopIndex = 2;
    Grid8->SetCols(3);
    Grid8->SetRows(s_.LoopIndex);
    Grid8->SetRowHeight(0, 310);
    const int wider[] = {280, 910, 880};
    for (int c = 0; c < 3; ++c) Grid8->SetColWidth(c, Grid::kDefaultColWidth + wider[c]);
}

void Dbase::ShowDatabase() {
    DBName->setText(Q(s_.DatabaseName));
    TEFName->setText(Q(PlainNumber(s_.EarningsFactor)));
    // Only the first five earnings rows have boxes; boxes past EarningsCount keep whatever they
    // held.
    for (int k = 1; k <= s_.EarningsCount && k <= 5; ++k) {
        InDatext[k - 1]->setText(Q(MaskedCellText(s_.EarningsTable(0, k), "####")));
        InEarnTxt[k - 1]->setText(Q(MaskedCellText(s_.EarningsTable(1, k), "###,,###.00")));
    }
    // The grid holds a header row, the records and spare rows, so 10 records give 34 rows; the sum
    // is narrowed to the int16_t of LoopIndex.
    s_.LoopIndex = static_cast<int16_t>(s_.RecordCount + 24);
    Grid8->SetRows(s_.LoopIndex);
    Grid8->ClearBody();
    Grid8->SetColAlignment(1, 2);
    Grid8->SetColAlignment(2, 1);
    Grid8->SetText(0, 0, " Record");
    Grid8->SetText(0, 1, "        Date");
    Grid8->SetText(0, 2, "   Data Value");
    FillRecordRows();
}

void Dbase::FillRecordRows() {
    const RecordListing listing = ListRecords(s_);
    // A newest date that cannot be read stops the listing before the entry row is touched.
    if (!listing.nextDate) {
        if (listing.message) ShowMessage(*listing.message, this);
        return;
    }
    InDate->setText(Q(FormatShortDate(*listing.nextDate)));
    // Emptied without an undo step: Ctrl+Z next undoes the record added, not this.
    InValue->setText(QString());
    // Listing row i goes to grid row i+1, below the header.
    for (size_t i = 0; i < listing.rows.size(); ++i)
        for (int c = 0; c < 3; ++c) Grid8->SetText(static_cast<int>(i) + 1, c, Q(listing.rows[i][c]));
    // A message after the rows ends here and leaves InNew as it was; only a listing without a
    // message relabels it.
    if (listing.message) {
        ShowMessage(*listing.message, this);
        return;
    }
    InNew->setText("   New");
}

void Dbase::SetNextDate() {
    // When no next date comes back, the date box keeps its text.
    if (const auto next = qv::SetNextDate(s_)) InDate->setText(Q(FormatShortDate(*next)));
}

void Dbase::InDate_LostFocus() {
    // Reset so that the first key typed on the next visit clears the box again.
    dateTyped_ = false;
    const DateCheck check = CheckEntryDate(S(InDate->text()));
    // A readable date is written back in its shown form.
    if (check.shown) {
        InDate->setText(Q(*check.shown));
        return;
    }
    ShowMessage(*check.message, this);
    // Back to the box once the focus change under way is over.
    QTimer::singleShot(0, InDate, [box = InDate] { box->setFocus(Qt::OtherFocusReason); });
}

void Dbase::AddRecord_Click() {
    const auto value = PlainFigure(InValue);
    // A refused figure has already shown its message.
    if (!value) return;
    // A value that reads as 0 is refused as an incomplete record.
    if (ReadNumber(*value) == 0) {
        ShowMessage(" No complete record to add to database.", "Help", Buttons::Ok, Icon::None, this);
        return;
    }
    // With AppMode 1, the entry row goes through StoreCorrectedRecord under the Correct Record
    // undo step, and only the rows are redrawn; otherwise it is added as a new record.
    if (s_.AppMode == 1) {
        std::optional<Message> failed;
        RecordTrendStep(s_, w_, "Correct Record", [&] {
            failed = StoreCorrectedRecord(s_, S(InDate->text()), *value, MessageAsker(this, Answer::No));
        });
        // The failure message waits until the undo step has closed.
        if (failed) ShowMessage(*failed, this);
        FillRecordRows();
        return;
    }
    // Escape on the question about a date already there cancels: the records stay.
    std::optional<Message> failed;
    RecordTrendStep(s_, w_, "Add Record", [&] {
        failed = AddNewRecord(s_, S(InDate->text()), *value, MessageAsker(this, Answer::No));
    });
    if (failed) ShowMessage(*failed, this);
    // Adding redraws the whole form and puts the focus back in the value box for the next entry.
    ShowDatabase();
    InValue->setFocus(Qt::OtherFocusReason);
}

void Dbase::CorrRecord_Click() {
    if (const auto none = CheckRecordsToCorrect(s_)) {
        ShowMessage(*none, this);
        return;
    }
    {
        // The dialog is destroyed at the end of this block, before the choice is read from the
        // state.
        InRecNum dialog(s_, this);
        dialog.exec();
    }
    const CorrectionChoice choice = ChooseRecordForCorrection(s_);
    // A message may show whether or not an entry comes back; with an entry, its record number,
    // date and value fill the entry row for editing.
    if (choice.message) ShowMessage(*choice.message, this);
    if (!choice.entry) return;
    InNew->setText(Q(choice.entry->recordText));
    InDate->setText(Q(choice.entry->dateText));
    InValue->setText(Q(choice.entry->valueText));
}

void Dbase::NewFile_Click() {
    bool cleared = false;
    RecordTrendStep(s_, w_, "Delete All",
                    [this, &cleared] { cleared = DeleteAllRecords(s_, MessageAsker(this, Answer::Yes)); });
    // Nothing on screen changes unless DeleteAllRecords reports that the records were cleared;
    // then the boxes, the averages window and the file label are all reset.
    if (!cleared) return;
    for (int k = 0; k < 5; ++k) {
        InDatext[k]->setText(QString());
        InEarnTxt[k]->setText(QString());
    }
    ShowDatabase();
    ClearAveratiosDisplay(w_);
    UpdateFileInMemoryLabel(w_);
}

void Dbase::ShowUndoneData() {
    // The earnings boxes show every row as the table holds it, counted or not yet.
    for (int k = 0; k < 5; ++k) {
        InDatext[k]->setText(Q(EarningsBoxText(s_, 0, k)));
        InEarnTxt[k]->setText(Q(EarningsBoxText(s_, 1, k)));
    }
    ShowDatabase();
}

void Dbase::ToRatios_Click() {
    // Two records are refused, and three is the fewest that opens the ratios; the focus goes back
    // to the grid.
    if (s_.RecordCount <= 2) {
        ShowMessage("Minimum of two weeks data required for Ratios.", "Help", Buttons::Ok, Icon::None, this);
        Grid8->setFocus(Qt::OtherFocusReason);
        return;
    }
    // The earnings and factor are collected into the record first so the ratios use them, and the
    // entry window is unloaded once the averages window is open.
    CollectEarnings(s_, S(TEFName->text()));
    OpenAveratios(s_, w_);
    w_.Unload(WindowId::TrendEntry);
}

void Dbase::Exitbut_Click() {
    // The earnings and the factor box are collected before the window is unloaded.
    CollectEarnings(s_, S(TEFName->text()));
    UpdateFileInMemoryLabel(w_);
    w_.Show(WindowId::TrendMenu);
    w_.Unload(WindowId::TrendEntry);
}

}  // namespace qv
