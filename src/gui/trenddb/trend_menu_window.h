// Trendmenu: the hub of the trend database. It owns the trend data while it is loaded, reads
// and writes .qrx files, sorts, and leads to the entry window and back to the main menu.
#pragma once

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <functional>
#include <string>

#include "core/base/app_state.h"
#include "core/trenddb/trend_history.h"
#include "gui/platform/window_model.h"
#include "gui/trenddb/trend_undo.h"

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
    // "Save &As…" and the old "&Save a File to Disk": the file is asked for.
    void Saveafile_Click();
    // "&Save": writes the file the records came from, without asking; a database that has no
    // file yet is saved as by "Save &As…".
    void Save_Click();
    // Save and Save As from another trend window: the window shown and a correction pending
    // in the entry window stay.
    void SaveFromWindow(bool askName);
    // An entry of the recent files.
    void OpenRecent(const QString& path);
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
    // Save, Save As, the recent files, Undo and Redo.
    QPushButton* FileMenu;
    QMenu* FileList;
    QAction* SaveAction;    // Ctrl+S
    QAction* SaveAsAction;  // Ctrl+Shift+S
    UndoActions Undo;
    QLabel* InfoLabel;
    // What file is in memory and what last happened to it, without a box to dismiss.
    QLabel* StatusLine;

    // The undo history of the data in memory; a file opened starts a new one.
    TrendHistory& History() { return history_; }
    // The status line again, if what it tells no longer describes the file in memory.
    void RefreshStatusLine();

protected:
    void showEvent(QShowEvent* event) override;

private:
    // The menu of FileMenu as it stands now.
    void FillFileList();
    // Asks for the file and writes it; the window shown stays.
    void SaveAs();
    // Writes the records to `path`; false (the user told why) when that failed.
    bool WriteTrendFile(const std::string& path);
    void SetStatus(const QString& text);
    // The question asked before unsaved records are dropped; true when the user goes back.
    bool KeepUnsavedRecords();
    // Reads DialogFileName unless the dialog was cancelled, then shows the entry window.
    void LoadChosenFile();
    // Saving over a file other than the one the records came from is asked first.
    bool AgreeToReplace(const QString& target);
    AppState& s_;
    WindowModel& w_;
    TrendHistory history_;
    // What the status line was written for: the file, title and changed mark then.
    struct StatusFor {
        std::string path;
        std::string title;
        int16_t changed = 0;
        friend bool operator==(const StatusFor&, const StatusFor&) = default;
    } statusFor_;
    StatusFor Now() const;
};

// Runs UpdateFileInMemoryLabel (and refreshes the status line) of the trend menu when it is
// loaded.
void UpdateFileInMemoryLabel(WindowModel& w);

// Ctrl+S and Ctrl+Shift+S in a trend window other than the menu: the menu's Save and Save As,
// from every control of the window. The box being typed in commits first, as for a click on a
// button; `collect` then takes what else the window holds into the data.
void InstallSaveKeys(QWidget* window, WindowModel& w, std::function<void()> collect = {});

}  // namespace qv
