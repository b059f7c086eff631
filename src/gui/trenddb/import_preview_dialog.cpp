#include "gui/trenddb/import_preview_dialog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <algorithm>

#include "core/base/csv.h"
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
        for (size_t i = std::max(n - kShown, kShown); i < n; ++i) text += PointLine(r.points[i]);
    }
    return text;
}

ImportPreview::ImportPreview(const PriceImport& import, bool canMerge, QWidget* parent) : QDialog(parent) {
    setWindowTitle(kTitle);
    Summary = new QPlainTextEdit(QString::fromStdString(ImportPreviewText(import)), this);
    Summary->setObjectName("Summary");
    Summary->setReadOnly(true);
    Summary->setAccessibleName("Import summary");
    Summary->setMinimumSize(520, 300);
    Replace = new QPushButton("&Replace", this);
    Merge = new QPushButton("&Merge", this);
    Cancel = new QPushButton("&Cancel", this);
    Replace->setToolTip("The imported values replace the records in memory");
    Merge->setToolTip("The imported values join the records in memory");
    Merge->setEnabled(canMerge);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* b : {Replace, Merge, Cancel}) buttons->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Summary);
    layout->addLayout(buttons);
    Cancel->setDefault(true);
    connect(Replace, &QPushButton::clicked, this, [this] { done(ReplaceRecords); });
    connect(Merge, &QPushButton::clicked, this, [this] { done(MergeRecords); });
    connect(Cancel, &QPushButton::clicked, this, [this] { done(Cancelled); });
}

bool RunPriceImport(AppState& s, QWidget* parent, const std::function<bool()>& keepUnsaved) {
    FileDialogRequest request;
    request.mode = FileDialogMode::Open;
    request.caption = kTitle;
    request.filter = "CSV files (*.csv)";
    request.directory = DocumentsFolder();
    const std::optional<QString> path = AskFileName(parent, request);
    if (!path) return false;

    QFile file(*path);
    if (!file.open(QIODevice::ReadOnly)) {
        ShowMessage("The file could not be read:\n" + QDir::toNativeSeparators(*path).toStdString() + "\n" +
                        file.errorString().toStdString(),
                    kTitle, Buttons::Ok, Icon::Critical, parent);
        return false;
    }
    const std::string text = file.readAll().toStdString();
    PriceImport import = ImportPrices(text);
    if (import.status == PriceImportStatus::Ambiguous) {
        const Message which{"The dates in this file can be read two ways: " + import.ambiguousText + " is " +
                                IsoDate(import.asDayMonth) + " with the day first, or " +
                                IsoDate(import.asMonthDay) + " with the month first.\n\nRead the day first?",
                            kTitle, Buttons::YesNo, Icon::Question};
        const DateOrder order = ShowMessage(which, parent) == Answer::Yes ? DateOrder::DMY : DateOrder::MDY;
        import = ImportPrices(text, {{}, order});
    }
    if (import.status != PriceImportStatus::Imported) {
        ShowMessage("The prices could not be imported: " + import.error, kTitle, Buttons::Ok,
                    Icon::Exclamation, parent);
        return false;
    }

    ImportPreview preview(import, s.RecordCount > 0, parent);
    const int choice = preview.exec();
    if (choice == ImportPreview::ReplaceRecords) {
        if (keepUnsaved()) return false;
        ApplyImportedDatabase(s,
                              TrendDataFromImport(import, QFileInfo(*path).completeBaseName().toStdString()));
        return true;
    }
    if (choice != ImportPreview::MergeRecords) return false;

    const TrendResult<TrendData> held = TrendDataFromState(s);
    if (!held) {
        ShowMessage("The records in memory could not be read: " + held.error, kTitle, Buttons::Ok,
                    Icon::Critical, parent);
        return false;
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
    if (!merge) {
        ShowMessage("The prices could not be merged: " + merge.error, kTitle, Buttons::Ok, Icon::Critical,
                    parent);
        return false;
    }
    ApplyMergedRecords(s, *merge.value);
    return true;
}

}  // namespace qv
