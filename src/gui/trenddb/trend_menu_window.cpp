/*
 * Runs the trend database menu. It opens files into the shared AppState, saves them, imports
 * prices and sorts, and hands over to the entry, averages and chart windows through WindowModel.
 * Each path that would replace the records in memory first asks KeepUnsavedRecords. Imports and
 * sorts record undo steps in history_ against snapshots of the state, while a load starts the
 * history afresh. AppMode is set to 1 before the open dialog and to 2 before the save dialog, and
 * a value of 6 afterwards skips the load or write. The status line and the File in Memory label
 * follow the loaded path, name and changed flag, and InstallSaveKeys lets other windows save
 * through this menu.
 */
#include "gui/trenddb/trend_menu_window.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QKeySequence>

#include "core/base/safe_file.h"
#include "core/trenddb/qrx_file.h"
#include "core/trenddb/trend_records.h"
#include "core/trenddb/trend_sort.h"
#include "gui/platform/controls.h"
#include "gui/platform/desktop.h"
#include "gui/platform/form_events.h"
#include "gui/platform/message_box.h"
#include "gui/trenddb/file_dir_dialog.h"
#include "gui/trenddb/import_preview_dialog.h"
#include "gui/trenddb/trenddb_windows.h"

namespace qv {

Trendmenu::Trendmenu(AppState& s, WindowModel& w, QWidget* parent) : Panel(parent), s_(s), w_(w) {
    SetCaption("Quorvane Menu");
    SetColors(this, kBlue);
    setFont(SansFont(9.75));

    MakeButtons(this, {
                          {&LoadaFile, "LoadaFile", "&Open a File from Disk", {800, 810, 3100, 450}},
                          {&Saveafile, "Saveafile", "&Save a File to Disk", {5500, 795, 3100, 450}},
                          {&OpenDbase, "OpenDbase", "&Add and Edit Database", {800, 1800, 3100, 450}},
                          {&SortDBase, "SortDBase", "Sort &Database", {5500, 1800, 3100, 450}},
                          {&ShowRatios, "ShowRatios", "&View Averages and Ratios", {800, 2800, 3100, 450}},
                          {&ShowTGraph, "ShowTGraph", "Show Trend &Graph", {5500, 2805, 3100, 450}},
                          {&ExitMenu, "ExitMenu", "E&xit to Main Menu", {3570, 3780, 2310, 450}},
                          {&ImportPrices, "ImportPrices", "&Import Prices\u2026", {3570, 4680, 2310, 450}},
                          {&FileMenu, "FileMenu", "&File", {800, 3780, 2310, 450}},
                      });

    InfoLabel = MakeLabel(this, "InfoLabel", QString(), {4710, 5730, 600, 285}, kCyan, true, 8.25);
    InfoLabel->setAlignment(Qt::AlignCenter);
    InfoLabel->setWordWrap(false);
    InfoLabel->hide();
    StatusLine = MakeLabel(this, "StatusLine", QString(), {120, 6045, 9240, 285}, kBlue, false, 8.25);
    SetColors(StatusLine, kBlue, kWhite);
    StatusLine->setWordWrap(false);
    StatusLine->setAccessibleName("Status");

    OnClick(LoadaFile, [this] { LoadaFile_Click(); });
    OnClick(Saveafile, [this] { Saveafile_Click(); });
    OnClick(OpenDbase, [this] { OpenDbase_Click(); });
    OnClick(SortDBase, [this] { SortDBase_Click(); });
    OnClick(ShowRatios, [this] { OpenAveratios(s_, w_); });
    OnClick(ShowTGraph, [this] { ShowTGraph_Click(); });
    OnClick(ExitMenu, [this] { ExitMenu_Click(); });
    OnClick(ImportPrices, [this] {
        // The snapshot is taken before the import, so an import that returns a step can be undone
        // back to it. An import that returns nothing records no step.
        const TrendSnapshot before = TakeTrendSnapshot(s_);
        if (const auto step = RunPriceImport(s_, this, [this] { return KeepUnsavedRecords(); })) {
            history_.Done(*step, before, TakeTrendSnapshot(s_));
            UpdateFileInMemoryLabel();
        }
    });
    const auto action = [this](const char* name, const char* caption, const char* keys) {
        auto* a = new QAction(caption, this);
        a->setObjectName(name);
        a->setShortcut(QKeySequence(QString::fromLatin1(keys)));
        // WidgetWithChildrenShortcut limits these keys to this window and its children, so other
        // windows can install their own through InstallSaveKeys.
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        addAction(a);
        return a;
    };
    SaveAction = action("Save", "&Save", "Ctrl+S");
    SaveAsAction = action("SaveAs", "Save &As\u2026", "Ctrl+Shift+S");
    connect(SaveAction, &QAction::triggered, this, [this] { Save_Click(); });
    connect(SaveAsAction, &QAction::triggered, this, [this] { Saveafile_Click(); });
    Undo = InstallUndoActions(this, s_, w_, [this] { UpdateFileInMemoryLabel(); });
    FileList = new QMenu(FileMenu);
    FileList->setObjectName("FileList");
    FileMenu->setMenu(FileList);
    // The list is rebuilt each time it opens, so the recent files and the undo and redo names are
    // current.
    connect(FileList, &QMenu::aboutToShow, this, [this] { FillFileList(); });
    FillFileList();
    // The averages window and the trend chart may not be part of the program.
    ShowRatios->setEnabled(w_.IsRegistered(WindowId::Averages));
    ShowTGraph->setEnabled(w_.IsRegistered(WindowId::TrendGraph));

    // The history is reset after InitTrendData, so undo cannot go back past the records the menu
    // starts with.
    InitTrendData(s_);
    history_.Reset(TakeTrendSnapshot(s_));
    UpdateFileInMemoryLabel();
}

void Trendmenu::FillFileList() {
    FileList->clear();
    FileList->addAction(SaveAction);
    FileList->addAction(SaveAsAction);
    FileList->addSeparator();
    const QStringList recent = RecentTrendFiles();
    for (int i = 0; i < recent.size(); ++i) {
        const QString path = recent[i];
        // Entries are numbered &1, &2 and so on, giving each one an access key. The path is
        // captured by value so each entry opens its own file.
        QAction* a = FileList->addAction(QString("&%1 %2").arg(i + 1).arg(QFileInfo(path).fileName()));
        a->setObjectName(QString("Recent%1").arg(i + 1));
        a->setToolTip(QDir::toNativeSeparators(path));
        a->setStatusTip(QDir::toNativeSeparators(path));
        connect(a, &QAction::triggered, this, [this, path] { OpenRecent(path); });
    }
    if (recent.isEmpty()) FileList->addAction("No Recent Files")->setEnabled(false);
    FileList->setToolTipsVisible(true);
    FileList->addSeparator();
    // Undo and redo are named for their current steps before they are added.
    NameUndoSteps(Undo, s_, w_);
    FileList->addAction(Undo.undo);
    FileList->addAction(Undo.redo);
}

Trendmenu::StatusFor Trendmenu::Now() const {
    // These are the three values the status text is built from.
    return StatusFor{s_.LoadedFilePath, s_.DatabaseName, s_.FileChanged};
}

void Trendmenu::SetStatus(const QString& text) {
    StatusLine->setText(text);
    StatusLine->setAccessibleDescription(text);
    // Stamping the current state with the text keeps a message such as Opened or Saved on show
    // until the path, name or changed flag moves on, because RefreshStatusLine skips while they
    // match.
    statusFor_ = Now();
}

void Trendmenu::RefreshStatusLine() {
    if (statusFor_ == Now()) return;
    const QString title =
        s_.DatabaseName.empty() ? QStringLiteral("The database") : QString::fromStdString(s_.DatabaseName);
    const QString path = QDir::toNativeSeparators(QString::fromStdString(s_.LoadedFilePath));
    // With no path the line is blank when there are no records and says not saved yet otherwise. A
    // changed flag of 1 reports unsaved changes; otherwise the line shows the path. An empty name
    // is shown as The database.
    if (s_.LoadedFilePath.empty())
        SetStatus(s_.RecordCount == 0 ? QString() : title + ": not saved yet");
    else if (s_.FileChanged == 1)
        SetStatus(title + ": changes not saved to " + path);
    else
        SetStatus(title + ": " + path);
}

void Trendmenu::showEvent(QShowEvent* event) {
    Panel::showEvent(event);
    RefreshStatusLine();
}

void Trendmenu::UpdateFileInMemoryLabel() {
    RefreshStatusLine();
    if (s_.DatabaseName.empty()) {
        InfoLabel->hide();
        return;
    }
    const QString caption = " File in Memory = " + QString::fromStdString(s_.DatabaseName) + " ";
    InfoLabel->setText(caption);
    InfoLabel->setAccessibleName(AccessibleText(caption));
    // Sized to its text, in the form's base units (the form may be drawn larger).
    const int width = static_cast<int>((InfoLabel->fontMetrics().horizontalAdvance(caption) + 8) / Scale());
    InfoLabel->setGeometry(Tw(4710), Tw(5730), width, Tw(285));
    InfoLabel->show();
}

void UpdateFileInMemoryLabel(WindowModel& w) {
    // Does nothing while the trend menu is not loaded.
    if (auto* menu = qobject_cast<Trendmenu*>(w.Loaded(WindowId::TrendMenu))) menu->UpdateFileInMemoryLabel();
}

bool Trendmenu::KeepUnsavedRecords() {
    // True means the user chose to go back and save, and the caller then stops. Without changes or
    // records nobody is asked, and Yes is the default answer.
    if (s_.FileChanged != 1 || s_.RecordCount == 0) return false;
    const Message question{
        s_.LoadedFileName + " file in memory will be erased. Do you want to go back and save it to disk?.",
        "Changed File in Memory", Buttons::YesNo, Icon::None};
    return ShowMessage(question, this, Answer::Yes) == Answer::Yes;
}

void Trendmenu::LoadaFile_Click() {
    // Reading a file replaces the records in memory: unsaved ones are asked about first.
    if (KeepUnsavedRecords()) return;
    // The menu hides for the dialog, and LoadChosenFile then shows the entry window whatever the
    // outcome.
    w_.Hide(WindowId::TrendMenu);
    s_.AppMode = 1;
    ShowFileDialog(s_, this);
    LoadChosenFile();
}

void Trendmenu::OpenFile(const std::string& path) {
    if (KeepUnsavedRecords()) return;
    w_.Hide(WindowId::TrendMenu);
    s_.AppMode = 1;
    TakeFileName(s_, QString::fromStdString(path));
    LoadChosenFile();
}

void Trendmenu::LoadChosenFile() {
    std::optional<Message> failed;
    // An AppMode of 6 skips the load, but the entry window is still shown.
    if (s_.AppMode != 6) {
        // The busy cursor lasts to the end of this block, so it is gone before any error box
        // appears.
        Hourglass busy;
        // A bad file leaves the data in memory as it was.
        failed = LoadTrendFile(s_, s_.DialogFileName);
        const QString path = QString::fromStdString(s_.DialogFileName);
        if (!failed) {
            // A loaded file starts a fresh undo history, because the earlier steps belong to other
            // records.
            history_.Reset(TakeTrendSnapshot(s_));
            AddRecentTrendFile(path);
            SetStatus("Opened " + QString::fromStdString(s_.DatabaseName) + " from " +
                      QDir::toNativeSeparators(QString::fromStdString(s_.LoadedFilePath)));
            UpdateFileInMemoryLabel();
        } else if (!QFileInfo::exists(path)) {
            RemoveRecentTrendFile(path);
        }
    }
    if (failed) ShowMessage(*failed, this);
    s_.AppMode = 0;
    // ReportTitles is redimensioned to 3 before the entry window shows, as OpenDbase_Click also
    // does.
    s_.ReportTitles.Redim(3);
    w_.Show(WindowId::TrendEntry);
}

bool Trendmenu::AgreeToReplace(const QString& target) {
    const QFileInfo file(target);
    // A missing target, or the file the records came from, needs no question. Comparing canonical
    // paths treats two spellings of one file as the same file.
    if (!file.exists()) return true;
    // Saving again over the file the records came from is the usual save.
    if (!s_.LoadedFilePath.empty() &&
        file.canonicalFilePath() == QFileInfo(QString::fromStdString(s_.LoadedFilePath)).canonicalFilePath())
        return true;
    const std::string name = file.fileName().toStdString();
    const Message question{
        name +
            " already exists and is not the file in memory. Replace it?\n(The file now on disk is kept as " +
            name + ".bak.)",
        "Save a File to Disk", Buttons::YesNo, Icon::Question};
    return ShowMessage(question, this) == Answer::Yes;
}

bool Trendmenu::WriteTrendFile(const std::string& path) {
    std::optional<Message> failed;
    bool otherNames = false;
    {
        Hourglass busy;
        // Only a save that succeeded clears FileChanged; the old file survives a failure.
        failed = SaveTrendFile(s_, path, &otherNames, SavedBackupCount(kTrendBackups));
    }
    if (failed) {
        ShowMessage(*failed, this);
        return false;
    }
    // On success the loaded path joins the recent files and the status names the target, adding
    // kOtherNamesNote when SaveTrendFile set otherNames.
    AddRecentTrendFile(QString::fromStdString(s_.LoadedFilePath));
    SetStatus("Saved " + QString::fromStdString(s_.DatabaseName) + " as " +
              QDir::toNativeSeparators(QString::fromStdString(path)) +
              (otherNames ? QStringLiteral(" (%1)").arg(kOtherNamesNote) : QString()));
    w_.RefreshTitle();
    return true;
}

void Trendmenu::Saveafile_Click() {
    // The menu hides while the dialog is up and shows again whatever SaveAs did.
    w_.Hide(WindowId::TrendMenu);
    SaveAs();
    w_.Show(WindowId::TrendMenu);
}

void Trendmenu::SaveAs() {
    if (s_.RecordCount == 0) {
        ShowMessage("No Records to Save", "Help", Buttons::Ok, Icon::None, this);
    } else {
        s_.AppMode = 2;
        ShowFileDialog(s_, this);
        // A value of 6 after the dialog, or declining the replace question, which sets 6, means
        // nothing is written.
        if (s_.AppMode != 6 && !AgreeToReplace(QString::fromStdString(s_.DialogFileName))) s_.AppMode = 6;
        if (s_.AppMode != 6) WriteTrendFile(s_.DialogFileName);
    }
    // Both branches leave AppMode at 0 and the dialog name cleared.
    s_.AppMode = 0;
    s_.DialogFileName.clear();
}

void Trendmenu::Save_Click() {
    // With no records or no file yet, Ctrl+S falls back to Save As, which with no records only
    // reports that.
    if (s_.RecordCount == 0 || s_.LoadedFilePath.empty()) return Saveafile_Click();
    WriteTrendFile(s_.LoadedFilePath);
}

void Trendmenu::SaveFromWindow(bool askName) {
    // SaveAs resets AppMode to 0, so the calling window's mode is saved here and put back
    // afterwards.
    const int16_t mode = s_.AppMode;
    if (askName || s_.RecordCount == 0 || s_.LoadedFilePath.empty())
        SaveAs();
    else
        WriteTrendFile(s_.LoadedFilePath);
    s_.AppMode = mode;
}

void InstallSaveKeys(QWidget* window, WindowModel& w, std::function<void()> collect) {
    // Adds Save and Save As to another window, both routed to the loaded menu's SaveFromWindow;
    // with no menu loaded the keys do nothing. w is captured by reference, so the WindowModel has
    // to outlive window.
    for (const bool askName : {false, true}) {
        auto* a = new QAction(askName ? "Save &As\u2026" : "&Save", window);
        a->setObjectName(askName ? "SaveAs" : "Save");
        a->setShortcut(QKeySequence(askName ? QStringLiteral("Ctrl+Shift+S") : QStringLiteral("Ctrl+S")));
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        window->addAction(a);
        QObject::connect(a, &QAction::triggered, window, [window, &w, askName, collect] {
            auto* menu = qobject_cast<Trendmenu*>(w.Loaded(WindowId::TrendMenu));
            if (!menu) return;
            // Dropping and restoring focus on the window's focused control lets a control that
            // acts on losing focus do so before collect and the save run.
            if (QWidget* box = QApplication::focusWidget(); box && window->isAncestorOf(box)) {
                box->clearFocus();
                box->setFocus(Qt::OtherFocusReason);
            }
            if (collect) collect();
            menu->SaveFromWindow(askName);
        });
    }
    GiveWindowShortcutsPriority();
}

void Trendmenu::OpenRecent(const QString& path) {
    // This goes through OpenFile, so unsaved records are asked about as for the Open button.
    OpenFile(path.toStdString());
}

void Trendmenu::OpenDbase_Click() {
    s_.ReportTitles.Redim(3);
    w_.Show(WindowId::TrendEntry);
}

void Trendmenu::SortDBase_Click() {
    std::optional<Message> failed;
    {
        Hourglass busy;
        // The sort is recorded as an undoable step named Sort. A failure comes out through failed
        // and is shown after the busy cursor ends.
        RecordTrendStep(s_, w_, "Sort", [this, &failed] { failed = SortRecordsByDate(s_); });
    }
    if (failed) ShowMessage(*failed, this);
}

void Trendmenu::ShowTGraph_Click() {
    if (s_.RecordCount == 0) {
        ShowMessage(
            "No Data to work with. Go to Add and Edit Database and create a file or Open a File from Disk - "
            "Sample.QRX",
            "Advisory", Buttons::Ok, Icon::None, this);
        return;
    }
    // Caller 2 marks the menu, so the chart's Exit returns here. The chart is shown before the
    // menu hides.
    s_.TrendGraphCaller = 2;
    w_.Show(WindowId::TrendGraph);
    w_.Hide(WindowId::TrendMenu);
}

void Trendmenu::ExitMenu_Click() {
    if (KeepUnsavedRecords()) return;
    // Exiting discards the records: the averages display is cleared and the averages window
    // unloaded along with the menu before the main menu shows.
    DiscardTrendData(s_);
    ClearAveratiosDisplay(w_);
    w_.Unload(WindowId::Averages);
    w_.Unload(WindowId::TrendMenu);
    w_.Show(WindowId::Menu);
}

}  // namespace qv
