/*
 * Asks for the number of the record to correct and leaves the answer in the shared state's
 * CorrectRecordNumber: OK stores the number read from the box and accepts, while Cancel, Escape or
 * closing the window stores 0 and rejects.
 */
#include "gui/trenddb/in_rec_num_dialog.h"

#include "core/trenddb/trend_records.h"
#include "gui/platform/controls.h"
#include "gui/platform/window_model.h"
#include "gui/trenddb/dbase_window.h"

namespace qv {

InRecNum::InRecNum(AppState& s, QWidget* parent) : QDialog(parent), s_(s) {
    setWindowTitle("Input ");
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(Tw(2430), Tw(2025));
    // With a parent, the dialog is placed at a fixed offset from the top-left of the parent's
    // window; without one it keeps its default place.
    if (parent) move(parent->window()->mapToGlobal(QPoint(Tw(3390), Tw(2040))));

    Label1 = MakeLabel(this, "Label1", " Type in Record           Number to Correct", {210, 210, 1950, 1200},
                       kCyan, true, 8.25);
    CurVal = MakeTextBox(this, "CurVal", {600, 1050, 1095, 285});
    CurVal->setAccessibleName(AccessibleText(Label1->text()));
    // Raised because Label1's area covers the box.
    CurVal->raise();
    Label2 = MakeLabel(this, "Label2", QString(), {0, 1590, 2400, 420}, kGrey, true);
    Label2->setAccessibleName(QString());
    NoAccept = MakeButton(this, "NoAccept", "&Cancel", {90, 1650, 1050, 325}, 9.75);
    Accept = MakeButton(this, "Accept", "&OK", {1320, 1650, 1005, 325}, 9.75);
    OnClick(Accept, [this] { Accept_Click(); });
    OnClick(NoAccept, [this] { NoAccept_Click(); });
    // Escape or the window manager's close count as Cancel.
    connect(this, &QDialog::rejected, this, [this] { s_.CorrectRecordNumber = 0; });

    keys_ = new FormEvents(this);
    // Enter goes to "&OK"; the number takes digits and a period.
    AddBoxKeys(*keys_, Keys(CurVal, "0123456789.", [this] { Accept->setFocus(Qt::TabFocusReason); }));
    CurVal->setFocus(Qt::OtherFocusReason);
}

InRecNum::~InRecNum() {
    delete keys_;
}

void InRecNum::Accept_Click() {
    // The dialog then closes through accept, which does not emit rejected, so the number read here
    // is kept.
    s_.CorrectRecordNumber = RecordNumberFromText(CurVal->text().toStdString());
    accept();
}

void InRecNum::NoAccept_Click() {
    s_.CorrectRecordNumber = 0;
    reject();
}

}  // namespace qv
