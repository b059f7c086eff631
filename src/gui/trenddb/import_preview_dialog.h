// "&Import Prices…" of the trend menu: a price file chosen, read and shown before anything in
// memory changes; the user replaces the records with it, merges it into them, or cancels.
#pragma once

#include <QComboBox>
#include <QDialog>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <functional>
#include <optional>
#include <string>

#include "core/base/app_state.h"
#include "core/trenddb/price_import.h"

namespace qv {

class ImportPreview : public QDialog {
    Q_OBJECT
public:
    enum Choice { Cancelled = 0, ReplaceRecords, MergeRecords };
    // `text`: the file's text, read again with another column when the user picks one;
    // `dateOrder`: the order the user gave for dates that read both ways. `canMerge`: there are
    // records in memory to merge into.
    ImportPreview(std::string text, const PriceImport& import, std::optional<DateOrder> dateOrder,
                  bool canMerge, QWidget* parent = nullptr);

    // The import as last read: with the column the user picked, if any.
    const PriceImport& Result() const { return import_; }
    // Whether the user picked the column in the list.
    bool ColumnPicked() const { return picked_; }

    QTableWidget* FirstRows;  // the file's first rows under its headings; the price column selected
    QComboBox* Column;        // every column but the dates; picking one reads the file again
    QPlainTextEdit* Summary;
    QPushButton* Replace;
    QPushButton* Merge;
    QPushButton* Cancel;

private:
    void Column_Click();
    void ShowImport();
    std::string text_;
    PriceImport import_;
    std::optional<DateOrder> dateOrder_;
    bool canMerge_;
    bool picked_ = false;
};

// What the preview shows: the summary with the skipped lines, then the newest and the oldest
// values.
std::string ImportPreviewText(const PriceImport& import);

// The price column the user last picked for files with these headings, kept with the window's
// state; nothing when none was picked.
std::optional<std::string> RememberedPriceColumn(const std::vector<std::string>& headings);
void RememberPriceColumn(const std::vector<std::string>& headings, const std::string& column);

// The whole import from the file dialog on. `keepUnsaved` asks the trend menu's question about
// unsaved records before they are replaced (true: the user goes back). When memory changed, the
// step's name for Undo: "Import (Replace)" or "Import (Merge)".
std::optional<std::string> RunPriceImport(AppState& s, QWidget* parent,
                                          const std::function<bool()>& keepUnsaved);

}  // namespace qv
