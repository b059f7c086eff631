/*
 * Drives the trend menu's price import. RunPriceImport asks for a file, reads it and parses it
 * with ImportPrices, again with the column remembered for these headings, and again with the date
 * order the user gives when dates read two ways. A successful import goes to the ImportPreview
 * dialog, where picking another column parses the kept text again by column number and refreshes
 * the summary, the buttons and the marked column. Replace builds new trend data from the import,
 * while Merge joins its points into the records in memory after asking which side wins overlapping
 * weeks.
 */
#include "gui/trenddb/import_preview_dialog.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QSettings>
#include <QVBoxLayout>
#include <algorithm>

#include "core/base/csv.h"
#include "core/base/printable.h"
#include "gui/platform/desktop.h"
#include "gui/platform/file_dialog.h"
#include "gui/platform/message_box.h"
#include "gui/platform/qt_printer.h"

namespace qv {

namespace {

const char* const kTitle = "Import Prices";

std::string PointLine(const PricePoint& p) {
    return "  " + IsoDate(p.date) + "  " + CsvNumber(p.value) + "\n";
}

}  // namespace

std::string ImportPreviewText(const PriceImport& r) {
    std::string text = ImportSummary(r);
    const size_t n = r.points.size();
    constexpr size_t kShown = 5;  // at each end
    text += "\nNewest:\n";
    for (size_t i = 0; i < std::min(n, kShown); ++i) text += PointLine(r.points[i]);
    if (n > kShown) {
        text += "Oldest:\n";
        // This loop starts no lower than kShown, so no value is listed twice: with 7 points Newest
        // lists 0 to 4 and Oldest 5 and 6; with 12 points, 0 to 4 and 7 to 11.
        for (size_t i = std::max(n - kShown, kShown); i < n; ++i) text += PointLine(r.points[i]);
    }
    return text;
}

namespace {

QString Shown(const std::string& fileText) {
    return QString::fromStdString(PrintableText(fileText));
}

// One key per set of headings, whatever characters they hold.
QString HeadingsKey(const std::vector<std::string>& headings) {
    // Each heading is followed by a separator byte, so ["ab","c"] and ["a","bc"] hash differently
    // and get different keys.
    QCryptographicHash hash(QCryptographicHash::Sha1);
    for (const std::string& h : headings) {
        hash.addData(QByteArray::fromStdString(h));
        hash.addData(QByteArray(1, '\x1f'));
    }
    return "ImportColumns/" + QString::fromLatin1(hash.result().toHex());
}

}  // namespace

std::optional<std::string> RememberedPriceColumn(const std::vector<std::string>& headings) {
    const QSettings ini(ProgramStateFile(), QSettings::IniFormat);
    const QVariant v = ini.value(HeadingsKey(headings));
    // A missing key means no column was ever remembered for these headings.
    if (!v.isValid()) return std::nullopt;
    return v.toString().toStdString();
}

void RememberPriceColumn(const std::vector<std::string>& headings, const std::string& column) {
    QDir().mkpath(QFileInfo(ProgramStateFile()).absolutePath());
    QSettings ini(ProgramStateFile(), QSettings::IniFormat);
    ini.setValue(HeadingsKey(headings), QString::fromStdString(column));
}

ImportPreview::ImportPreview(std::string text, const PriceImport& import, std::optional<DateOrder> dateOrder,
                             bool canMerge, QWidget* parent)
    : QDialog(parent), text_(std::move(text)), import_(import), dateOrder_(dateOrder), canMerge_(canMerge) {
    setWindowTitle(kTitle);
    FirstRows = new QTableWidget(this);
    FirstRows->setObjectName("FirstRows");
    FirstRows->setAccessibleName("First rows of the file");
    FirstRows->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Whole-column selection lets ShowImport mark the price column by selecting it.
    FirstRows->setSelectionBehavior(QAbstractItemView::SelectColumns);
    FirstRows->setSelectionMode(QAbstractItemView::SingleSelection);
    FirstRows->setMinimumHeight(150);
    const std::vector<std::string>& head = import_.headings;
    FirstRows->setColumnCount(static_cast<int>(head.size()));
    FirstRows->setRowCount(static_cast<int>(import_.firstRows.size()));
    QStringList labels;
    for (const std::string& h : head) labels << Shown(h);
    FirstRows->setHorizontalHeaderLabels(labels);
    // Cells beyond the number of headings are left out.
    for (size_t r = 0; r < import_.firstRows.size(); ++r)
        for (size_t c = 0; c < import_.firstRows[r].size() && c < head.size(); ++c)
            FirstRows->setItem(static_cast<int>(r), static_cast<int>(c),
                               new QTableWidgetItem(Shown(import_.firstRows[r][c])));

    Column = new QComboBox(this);
    Column->setObjectName("Column");
    Column->setAccessibleName("Price column");
    for (size_t c = 0; c < head.size(); ++c)
        if (c != import_.dateColumn) Column->addItem(Shown(head[c]), static_cast<int>(c + 1));
    auto* columnLabel = new QLabel("Price &column:", this);
    columnLabel->setBuddy(Column);

    Summary = new QPlainTextEdit(this);
    Summary->setObjectName("Summary");
    Summary->setReadOnly(true);
    Summary->setAccessibleName("Import summary");
    Summary->setMinimumSize(520, 220);
    Replace = new QPushButton("&Replace", this);
    Merge = new QPushButton("&Merge", this);
    Cancel = new QPushButton("&Cancel", this);
    Replace->setToolTip("The imported values replace the records in memory");
    Merge->setToolTip("The imported values join the records in memory");
    auto* choice = new QHBoxLayout;
    choice->addWidget(columnLabel);
    choice->addWidget(Column, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* b : {Replace, Merge, Cancel}) buttons->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel("First rows of the file:", this));
    layout->addWidget(FirstRows);
    layout->addLayout(choice);
    layout->addWidget(Summary);
    layout->addLayout(buttons);
    // Cancel is the default button, so Enter without a choice leaves memory unchanged.
    Cancel->setDefault(true);
    connect(Replace, &QPushButton::clicked, this, [this] { done(ReplaceRecords); });
    connect(Merge, &QPushButton::clicked, this, [this] { done(MergeRecords); });
    connect(Cancel, &QPushButton::clicked, this, [this] { done(Cancelled); });
    // activated is emitted only on the user's choice, not when ShowImport sets the index, so
    // showing an import does not read the file again.
    connect(Column, &QComboBox::activated, this, [this] { Column_Click(); });
    ShowImport();
}

void ImportPreview::Column_Click() {
    const int number = Column->currentData().toInt();
    if (number < 1) return;
    // Marks the column as the user's choice, so RunPriceImport remembers it for these headings.
    picked_ = true;
    // By number: two columns may have one heading.
    import_ = ImportPrices(text_, {std::to_string(number), dateOrder_});
    ShowImport();
}

void ImportPreview::ShowImport() {
    const bool imported = import_.status == PriceImportStatus::Imported;
    Summary->setPlainText(QString::fromStdString(
        imported ? ImportPreviewText(import_) : "The prices could not be imported: " + import_.error));
    Replace->setEnabled(imported);
    Merge->setEnabled(imported && canMerge_);
    // The combo box holds column index plus one, so the index is shifted to find its item; after a
    // failed read the item shown stays and no heading is bold.
    const int shown = Column->findData(static_cast<int>(import_.columnIndex + 1));
    if (imported && shown >= 0) Column->setCurrentIndex(shown);
    for (int c = 0; c < FirstRows->columnCount(); ++c) {
        QTableWidgetItem* h = FirstRows->horizontalHeaderItem(c);
        if (!h) continue;
        QFont f = h->font();
        f.setBold(imported && static_cast<size_t>(c) == import_.columnIndex);
        h->setFont(f);
    }
    if (imported) FirstRows->selectColumn(static_cast<int>(import_.columnIndex));
}

std::optional<std::string> RunPriceImport(AppState& s, QWidget* parent,
                                          const std::function<bool()>& keepUnsaved) {
    FileDialogRequest request;
    request.mode = FileDialogMode::Open;
    request.caption = kTitle;
    request.filter = "CSV files (*.csv *.tsv *.txt)";
    request.directory = DocumentsFolder();
    const std::optional<QString> path = AskFileName(parent, request);
    // Closing the file dialog ends the import with memory unchanged.
    if (!path) return std::nullopt;

    // A pipe, a device or a huge file is refused before anything is read.
    const TrendResult<std::string> text = ReadPriceFile(path->toStdString());
    if (!text) {
        ShowMessage("The file could not be read:\n" + QDir::toNativeSeparators(*path).toStdString() + "\n" +
                        text.error,
                    kTitle, Buttons::Ok, Icon::Critical, parent);
        return std::nullopt;
    }
    PriceImportOptions options;
    // The first read uses default options, so ImportPrices picks the column itself.
    PriceImport import = ImportPrices(*text.value);
    // The column picked the last time for files with these headings.
    if (const auto remembered = RememberedPriceColumn(import.headings)) {
        options.column = *remembered;
        PriceImport again = ImportPrices(*text.value, options);
        // A remembered column that fails is dropped and the first read kept; clearing
        // options.column keeps the date-order read below from reusing it.
        if (again.status == PriceImportStatus::Failed)
            options.column.clear();
        else
            import = std::move(again);
    }
    std::optional<DateOrder> order;
    // Only ambiguous dates are read again, with the order the user picks and any remembered column
    // that worked; the order also goes to the preview, so later column picks keep it.
    if (import.status == PriceImportStatus::Ambiguous) {
        const Message which{"The dates in this file can be read two ways: " + import.ambiguousText + " is " +
                                IsoDate(import.asDayMonth) + " with the day first, or " +
                                IsoDate(import.asMonthDay) + " with the month first.\n\nRead the day first?",
                            kTitle, Buttons::YesNo, Icon::Question};
        order = ShowMessage(which, parent) == Answer::Yes ? DateOrder::DMY : DateOrder::MDY;
        options.dateOrder = order;
        import = ImportPrices(*text.value, options);
    }
    if (import.status != PriceImportStatus::Imported) {
        ShowMessage("The prices could not be imported: " + import.error, kTitle, Buttons::Ok,
                    Icon::Exclamation, parent);
        return std::nullopt;
    }

    // Merge is offered only when there are records in memory.
    ImportPreview preview(*text.value, import, order, s.RecordCount > 0, parent);
    const int choice = preview.exec();
    if (choice == ImportPreview::Cancelled) return std::nullopt;
    import = preview.Result();
    // Only a column the user picked is remembered, under the headings of the final import.
    if (preview.ColumnPicked()) RememberPriceColumn(import.headings, import.column);
    if (choice == ImportPreview::ReplaceRecords) {
        // The question about unsaved records comes only for Replace, after the preview; a true
        // answer abandons the import.
        if (keepUnsaved()) return std::nullopt;
        ApplyImportedDatabase(s, TrendDataFromImport(import, ImportedDatabaseName(path->toStdString())));
        return std::string("Import (Replace)");
    }
    if (choice != ImportPreview::MergeRecords) return std::nullopt;

    const TrendResult<TrendData> held = TrendDataFromState(s);
    if (!held) {
        ShowMessage("The records in memory could not be read: " + held.error, kTitle, Buttons::Ok,
                    Icon::Critical, parent);
        return std::nullopt;
    }
    TrendResult<RecordMerge> merge =
        qv::MergeRecords(held.value->records, import.points, OverlapWins::Existing);
    if (merge && !merge.value->overlapping.empty()) {
        const size_t n = merge.value->overlapping.size();
        const Message wins{std::to_string(n) + (n == 1 ? " week is" : " weeks are") +
                               " both in memory and in the file (" +
                               IsoDate(merge.value->overlapping.back()) + " to " +
                               IsoDate(merge.value->overlapping.front()) +
                               ").\n\nUse the file's values for them? No keeps the values in memory.",
                           kTitle, Buttons::YesNo, Icon::Question};
        if (ShowMessage(wins, parent) == Answer::Yes)
            merge = qv::MergeRecords(held.value->records, import.points, OverlapWins::Imported);
    }
    // A failed merge, with either side winning, is reported here and memory stays unchanged.
    if (!merge) {
        ShowMessage("The prices could not be merged: " + merge.error, kTitle, Buttons::Ok, Icon::Critical,
                    parent);
        return std::nullopt;
    }
    ApplyMergedRecords(s, *merge.value);
    return std::string("Import (Merge)");
}

}  // namespace qv
