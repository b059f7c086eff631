/*
 * Connects the trend windows' Undo and Redo to the history owned by the loaded trend menu. A
 * change of the data becomes a step through RecordTrendStep, which takes snapshots before and
 * after it; InstallUndoActions gives a window its Ctrl+Z and Ctrl+Shift+Z actions, which prefer
 * the focused text box's own typing and otherwise restore a snapshot and redraw the windows.
 * Action texts are renamed after every move and just before a context menu opens, since the names
 * depend on the data as it stands then.
 */
#include "gui/trenddb/trend_undo.h"

#include <QApplication>
#include <QEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <optional>

#include "core/trenddb/trend_history.h"
#include "gui/platform/form_events.h"
#include "gui/platform/message_box.h"
#include "gui/trenddb/trend_menu_window.h"
#include "gui/trenddb/trenddb_windows.h"

namespace qv {

namespace {

TrendHistory* HistoryOf(WindowModel& w) {
    auto* menu = qobject_cast<Trendmenu*>(w.Loaded(WindowId::TrendMenu));
    // Null when the trend menu is not loaded, in which case no history is kept or moved.
    return menu ? &menu->History() : nullptr;
}

// The box with the focus in `window`, when it has typing of its own to undo (or redo).
QLineEdit* BoxWithTyping(QWidget* window, bool redo) {
    auto* box = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    // Only an editable box inside this window counts, and only when it has something to undo (or
    // redo), so the keys fall through to the data history otherwise.
    if (!box || !window->isAncestorOf(box) || box->isReadOnly()) return nullptr;
    return (redo ? box->isRedoAvailable() : box->isUndoAvailable()) ? box : nullptr;
}

// Names the steps right before a context menu shows the actions.
class NameBeforeMenu : public QObject {
public:
    NameBeforeMenu(QObject* owner, std::function<void()> name) : QObject(owner), name_(std::move(name)) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::ContextMenu) name_();
        // Returning false lets the context menu open as usual, after the texts are renamed.
        return false;
    }

private:
    std::function<void()> name_;
};

QString StepText(const char* verb, const std::optional<std::string>& step) {
    // With a step named "Sort" this gives "&Undo Sort"; with no step, just "&Undo".
    return step ? QString("%1 %2").arg(verb, QString::fromStdString(*step)) : QString(verb);
}

}  // namespace

void RecordTrendStep(AppState& s, WindowModel& w, const std::string& name,
                     const std::function<void()>& change) {
    TrendHistory* history = HistoryOf(w);
    // Without a history the change runs unrecorded.
    if (!history) return change();
    const TrendSnapshot before = TakeTrendSnapshot(s);
    change();
    history->Done(name, before, TakeTrendSnapshot(s));
}

void NameUndoSteps(const UndoActions& actions, const AppState& s, WindowModel& w) {
    const TrendHistory* history = HistoryOf(w);
    // The history is asked with the current snapshot, so the names match the data as it is now.
    const TrendSnapshot now = TakeTrendSnapshot(s);
    actions.undo->setText(StepText("&Undo", history ? history->UndoName(now) : std::nullopt));
    actions.redo->setText(StepText("&Redo", history ? history->RedoName(now) : std::nullopt));
}

UndoActions InstallUndoActions(QWidget* window, AppState& s, WindowModel& w, std::function<void()> shown) {
    UndoActions actions;
    const auto make = [window](const char* name, const char* keys) {
        auto* a = new QAction(window);
        a->setObjectName(name);
        a->setShortcut(QKeySequence(QString::fromLatin1(keys)));
        // The shortcut fires only while the focus is inside this window, so several trend windows
        // can each hold the same keys.
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        window->addAction(a);
        return a;
    };
    actions.undo = make("Undo", "Ctrl+Z");
    actions.redo = make("Redo", "Ctrl+Shift+Z");
    GiveWindowShortcutsPriority();
    const auto move = [window, &s, &w, shown, actions](bool redo) {
        if (QLineEdit* box = BoxWithTyping(window, redo)) {
            redo ? box->redo() : box->undo();
            return;
        }
        TrendHistory* history = HistoryOf(w);
        const TrendSnapshot now = TakeTrendSnapshot(s);
        // No history and no step to take both end in a beep.
        const auto step = !history ? std::nullopt : redo ? history->Redo(now) : history->Undo(now);
        if (!step) {
            SystemBeep();
            return;
        }
        // After the restore, the averages figures are emptied and every view of the data is
        // refreshed before the texts are renamed.
        RestoreTrendSnapshot(s, step->data, step->withFile);
        ClearAveratiosDisplay(w);
        UpdateFileInMemoryLabel(w);
        shown();
        NameUndoSteps(actions, s, w);
        w.RefreshTitle();
    };
    QObject::connect(actions.undo, &QAction::triggered, window, [move] { move(false); });
    QObject::connect(actions.redo, &QAction::triggered, window, [move] { move(true); });
    NameUndoSteps(actions, s, w);
    auto* namer = new NameBeforeMenu(window, [actions, &s, &w] { NameUndoSteps(actions, s, w); });
    window->installEventFilter(namer);
    // Only children that exist at this call and show their actions as a context menu get the
    // actions; the contains check keeps them from being added twice.
    for (QWidget* child : window->findChildren<QWidget*>())
        if (child->contextMenuPolicy() == Qt::ActionsContextMenu) {
            child->installEventFilter(namer);
            if (!child->actions().contains(actions.undo)) child->addActions({actions.undo, actions.redo});
        }
    return actions;
}

}  // namespace qv
