// Every control a user can reach in every main window has a name a screen reader can speak.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <QTest>

#include "gui/app/program.h"
#include "gui/platform/message_box.h"
#include "support/calculator_windows.h"
#include "support/gui_fixture.h"

namespace qv {
namespace {

TEST(Accessibility, EveryReachableControlHasAName) {
    test::MessageRecorder recorder;
    AppState s;
    Program p(s);
    p.Start();
    const std::vector<WindowId> windows =
        test::WindowsAround({WindowId::Menu}, {WindowId::TrendMenu, WindowId::TrendEntry, WindowId::Averages,
                                               WindowId::TrendGraph, WindowId::Chart, WindowId::Risk});
    for (WindowId name : windows) {
        // AppMode is set only on reaching Growth and never put back, so every window after it in
        // the list is shown with mode 1 too.
        if (name == WindowId::Growth) s.AppMode = 1;
        Panel* panel = p.Windows().Show(name);
        ASSERT_TRUE(panel) << name;
        int checked = 0;
        for (QWidget* w : panel->findChildren<QWidget*>()) {
            // Only buttons, combo boxes, single- and multi-line edits and table widgets count as
            // controls; labels, frames and other widgets are never checked.
            const bool control = qobject_cast<QAbstractButton*>(w) || qobject_cast<QComboBox*>(w) ||
                                 qobject_cast<QLineEdit*>(w) || qobject_cast<QPlainTextEdit*>(w) ||
                                 qobject_cast<QTableWidget*>(w);
            // A combo box's own line edit speaks through the combo box.
            if (!control || qobject_cast<QComboBox*>(w->parentWidget())) continue;
            // focusPolicy is a set of bits, so StrongFocus and WheelFocus pass this test as well
            // as TabFocus; click-only and unfocusable controls are skipped.
            if (!(w->focusPolicy() & Qt::TabFocus)) continue;
            ++checked;
            EXPECT_FALSE(w->accessibleName().trimmed().isEmpty())
                << name << ": " << w->objectName().toStdString() << " (" << w->metaObject()->className()
                << ")";
        }
        // The floor of two keeps a window whose controls were all filtered out, or not found, from
        // passing with nothing checked.
        EXPECT_GE(checked, 2) << name;
        p.Windows().Unload(name);
    }
}

}  // namespace
}  // namespace qv
