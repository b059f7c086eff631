// Trendmenu: the hub of the trend database. It owns the trend data while it is loaded, reads
// and writes .qrx files, sorts, and leads to the entry window and back to the main menu.
#pragma once

#include <QLabel>
#include <QPushButton>
#include <string>

#include "core/base/app_state.h"
#include "gui/platform/window_model.h"

namespace qv {

class Trendmenu : public Panel {
    Q_OBJECT
public:
    Trendmenu(AppState& s, WindowModel& w, QWidget* parent = nullptr);

    // Shows " File in Memory = <title> " while the database has a title.
    void UpdateFileInMemoryLabel();

    void LoadaFile_Click();
    // Reads a file named outside the dialog (the program's command line), as "&Open a File
    // from Disk" reads the one chosen in it.
    void OpenFile(const std::string& path);
    void Saveafile_Click();
    void OpenDbase_Click();
    void SortDBase_Click();
    void ShowTGraph_Click();
    void ExitMenu_Click();

    QPushButton* LoadaFile;
    QPushButton* Saveafile;
    QPushButton* OpenDbase;
    QPushButton* SortDBase;
    QPushButton* ShowRatios;
    QPushButton* ShowTGraph;
    QPushButton* ExitMenu;
    QPushButton* ImportPrices;  // a price file from a broker or a finance site
    QLabel* InfoLabel;
    // Says when the records were saved, without a box to dismiss.
    QLabel* StatusLine;

private:
    // The question asked before unsaved records are dropped; true when the user goes back.
    bool KeepUnsavedRecords();
    // Reads DialogFileName unless the dialog was cancelled, then shows the entry window.
    void LoadChosenFile();
    // Saving over a file other than the one the records came from is asked first.
    bool AgreeToReplace(const QString& target);
    AppState& s_;
    WindowModel& w_;
};

// Runs UpdateFileInMemoryLabel of the trend menu when it is loaded.
void UpdateFileInMemoryLabel(WindowModel& w);

}  // namespace qv
