// "&Import Prices…" of the trend menu: a price file chosen, read and shown before anything in
// memory changes; the user replaces the records with it, merges it into them, or cancels.
#pragma once

#include <QDialog>
#include <QPlainTextEdit>
#include <QPushButton>
#include <functional>
#include <string>

#include "core/base/app_state.h"
#include "core/trenddb/price_import.h"

namespace qv {

class ImportPreview : public QDialog {
    Q_OBJECT
public:
    enum Choice { Cancelled = 0, ReplaceRecords, MergeRecords };
    // `canMerge`: there are records in memory to merge into.
    ImportPreview(const PriceImport& import, bool canMerge, QWidget* parent = nullptr);

    QPlainTextEdit* Summary;
    QPushButton* Replace;
    QPushButton* Merge;
    QPushButton* Cancel;
};

// What the preview shows: the summary with the skipped lines, then the newest and the oldest
// values.
std::string ImportPreviewText(const PriceImport& import);

// The whole import from the file dialog on. `keepUnsaved` asks the trend menu's question about
// unsaved records before they are replaced (true: the user goes back). True when memory changed.
bool RunPriceImport(AppState& s, QWidget* parent, const std::function<bool()>& keepUnsaved);

}  // namespace qv
