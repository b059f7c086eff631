// Where a larger window's room goes: to the grid and the chart, never to larger type; the grid's
// columns fit their figures whole and keep a width the user drags; the zoom keys.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QScrollBar>
#include <QSettings>
#include <QStyle>
#include <QTemporaryDir>
#include <QTest>

#include "gui/charts/chart_window.h"
#include "gui/growth/calc_inpt_window.h"
#include "gui/growth/findcomp_window.h"
#include "gui/growth/growth_windows.h"
#include "gui/platform/desktop.h"
#include "gui/platform/grid.h"
#include "gui/platform/help_viewer.h"
#include "support/calculator_windows.h"
#include "support/gui_fixture.h"

namespace qv {
namespace {

using namespace test;

constexpr int kBaseW = 632;
constexpr int kBaseH = 424;

class Room : public GuiFixture {
protected:
    void SetUp() override {
        RegisterCalculatorAndTrendWindows();
    }
    void TearDown() override {
        w.SetZoom(1.0);
        w.TopLevel()->showNormal();
        w.TopLevel()->resize(kBaseW, kBaseH);
        GuiFixture::TearDown();
    }
    void ResizeTop(int width, int height) {
        w.TopLevel()->resize(width, height);
        QTRY_COMPARE(w.TopLevel()->size(), QSize(width, height).expandedTo(w.TopLevel()->minimumSize()));
        if (Panel* p = w.Current()) QTRY_COMPARE(p->size(), w.TopLevel()->size());
    }
    // Data rows the grid shows whole.
    static int RowsShown(const Grid* g) {
        int shown = 0;
        for (int r = 1; r < g->Rows(); ++r) {
            const QRect cell = g->visualRect(g->model()->index(r, 0));
            if (cell.top() >= 0 && cell.bottom() < g->viewport()->height()) ++shown;
        }
        return shown;
    }
    // Every figure of the grid as its cell draws it: not shortened with "…".
    static void ExpectWholeFigures(const Grid* g) {
        const int margin = g->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, g) + 1;
        const QFontMetrics fm(g->font());
        int figures = 0;
        for (int r = 1; r < g->Rows(); ++r) {
            for (int c = 0; c < g->Cols(); ++c) {
                const QString text = g->Text(r, c);
                if (text.isEmpty()) continue;
                ++figures;
                const int room = g->columnWidth(c) - 2 * margin;
                EXPECT_EQ(fm.elidedText(text, Qt::ElideRight, room), text)
                    << "row " << r << " column " << c << ": " << text.toStdString() << " in " << room;
            }
        }
        EXPECT_GT(figures, 20);
    }
};

TEST_F(Room, ATallerPlannerShowsMoreRows) {
    s.AppMode = 1;
    auto* p = Open<CalcInpt>(WindowId::Growth);
    TypeOver(p->InTerm, "50");
    Enter(p->InTerm);
    Click(p->Calc);
    ASSERT_EQ(p->Grid1->Text(50, 0).trimmed(), "50");
    const int atBase = RowsShown(p->Grid1);
    ASSERT_GT(atBase, 5);
    const QRect field = p->InLumpInv->geometry();
    const double points = p->InLumpInv->font().pointSizeF();

    ResizeTop(kBaseW, 2 * kBaseH);
    EXPECT_GE(RowsShown(p->Grid1), atBase * 18 / 10) << atBase;
    // The entry column keeps its size and its type.
    EXPECT_EQ(p->InLumpInv->geometry(), field);
    EXPECT_DOUBLE_EQ(p->InLumpInv->font().pointSizeF(), points);
    // Wider: the grid takes the width, the form fills the window.
    const int gridWidth = p->Grid1->width();
    ResizeTop(2 * kBaseW, 2 * kBaseH);
    EXPECT_EQ(p->Grid1->width(), gridWidth + kBaseW);
    EXPECT_EQ(p->InLumpInv->geometry(), field);
    EXPECT_LE(p->Calc->geometry().bottom(), p->height());
    EXPECT_GT(p->Calc->geometry().bottom(), p->height() - 30);
}

TEST_F(Room, ComparisonAndCompoundGridsShowEveryFigureWhole) {
    s.AppMode = 2;
    auto* p = Open<CalcInpt>(WindowId::Growth);
    TypeOver(p->InLumpInv, "99999999");
    Enter(p->InLumpInv);
    TypeOver(p->InInvest, "99999999");
    Enter(p->InInvest);
    for (int i = 0; i < 22; ++i) Click(p->Calc);
    ASSERT_EQ(s.ResultRows, 22);
    ExpectWholeFigures(p->Grid1);
    Click(p->ExitButton);

    auto* f = Open<FindComp>(WindowId::Compound);
    Enter(f->InCost, "99999999");
    Enter(f->InValNow, "999999999");
    Enter(f->InTerm, "9");
    for (int i = 0; i < 22; ++i) Click(f->Calc1);
    ASSERT_EQ(s.ResultRows, 22);
    ExpectWholeFigures(f->Grid3);
    // Larger type widens the columns with it.
    w.SetZoom(1.1);
    ExpectWholeFigures(f->Grid3);
}

// The user drags a column's border wider: it stays so through a new calculation, a cleared
// grid and a larger window.
TEST_F(Room, AColumnDraggedWiderStaysWider) {
    s.AppMode = 1;
    auto* p = Open<CalcInpt>(WindowId::Growth);
    Grid* g = p->Grid1;
    Click(p->Calc);
    QHeaderView* heading = g->horizontalHeader();
    const int before = g->columnWidth(1);
    // The border between columns 1 and 2, on the heading row.
    const QPoint border(heading->sectionViewportPosition(1) + before - 1, heading->height() / 2);
    QTest::mousePress(heading->viewport(), Qt::LeftButton, {}, border);
    QTest::mouseMove(heading->viewport(), border + QPoint(40, 0));
    QTest::mouseRelease(heading->viewport(), Qt::LeftButton, {}, border + QPoint(40, 0));
    const int dragged = g->columnWidth(1);
    ASSERT_GE(dragged, before + 35);
    Click(p->Calc);
    EXPECT_EQ(g->columnWidth(1), dragged);
    g->ClearBody();
    EXPECT_EQ(g->columnWidth(1), dragged);
    // A wider window: the other columns share the room, the dragged one keeps its width.
    const int other = g->columnWidth(2);
    ResizeTop(2 * kBaseW, 2 * kBaseH);
    EXPECT_EQ(g->columnWidth(1), dragged);
    EXPECT_GT(g->columnWidth(2), other);
}

// Ctrl+plus makes the form's type and controls larger, Ctrl+minus smaller, Ctrl+0 as laid out;
// from an entry box too, and the next start comes back at the zoom left.
TEST_F(Room, ZoomKeysChangeTheTypeAndAreRemembered) {
    if (ScreenRoom(nullptr).height() * 95 / 100 < kBaseH * 12 / 10) GTEST_SKIP() << "no room to zoom in";
    QTemporaryDir dir;
    const QString file = dir.path() + "/window-state.ini";
    s.AppMode = 1;
    {
        WindowModel model;
        RegisterGrowthWindows(s, model);
        model.RememberGeometry(file);
        auto* p = qobject_cast<CalcInpt*>(model.Show(WindowId::Growth));
        ASSERT_TRUE(ShowActive(model.TopLevel()));
        const double points = p->InLumpInv->font().pointSizeF();
        const double gridPoints = p->Grid1->font().pointSizeF();
        const int fieldWidth = p->InLumpInv->width();
        const QString shown = TextOf(p->InLumpInv);
        p->InLumpInv->setFocus();
        QTest::keyClick(p->InLumpInv, Qt::Key_Plus, Qt::ControlModifier);
        EXPECT_GT(model.Zoom(), 1.0);
        EXPECT_NEAR(p->InLumpInv->font().pointSizeF(), points * model.Zoom(), 1e-6);
        EXPECT_NEAR(p->Grid1->font().pointSizeF(), gridPoints * model.Zoom(), 1e-6);
        EXPECT_GT(p->InLumpInv->width(), fieldWidth);
        // The window is never smaller than the zoomed form.
        EXPECT_GE(model.TopLevel()->width(), static_cast<int>(kBaseW * model.Zoom()));
        // Typing went nowhere: the keys are the window's.
        EXPECT_EQ(TextOf(p->InLumpInv), shown);

        QTest::keyClick(p->InLumpInv, Qt::Key_0, Qt::ControlModifier);
        EXPECT_DOUBLE_EQ(model.Zoom(), 1.0);
        EXPECT_DOUBLE_EQ(p->InLumpInv->font().pointSizeF(), points);
        EXPECT_EQ(p->InLumpInv->width(), fieldWidth);
        QTest::keyClick(p->InLumpInv, Qt::Key_Minus, Qt::ControlModifier);
        EXPECT_LT(model.Zoom(), 1.0);
        EXPECT_LT(p->InLumpInv->font().pointSizeF(), points);
        // Smaller type, but the window keeps its laid-out size as its smallest.
        EXPECT_EQ(model.TopLevel()->minimumSize(), QSize(kBaseW, kBaseH));
        QTest::keyClick(p->InLumpInv, Qt::Key_Plus, Qt::ControlModifier);
        QTest::keyClick(p->InLumpInv, Qt::Key_Plus, Qt::ControlModifier);
        EXPECT_GT(model.Zoom(), 1.0);
    }
    const double left = QSettings(file, QSettings::IniFormat).value("MainWindow/zoom").toDouble();
    EXPECT_GT(left, 1.0);
    WindowModel next;
    next.RememberGeometry(file);
    EXPECT_DOUBLE_EQ(next.Zoom(), left);
}

// The help window opens within the screen whatever size it was left at, and comes back at the
// size the user gave it.
TEST_F(Room, HelpWindowFitsTheScreenAndKeepsItsSize) {
    const QSize room = ScreenRoom(nullptr);
    QSettings(ProgramStateFile(), QSettings::IniFormat).setValue("help/size", room * 2);
    {
        HelpViewer viewer;
        EXPECT_LE(viewer.width(), room.width());
        EXPECT_LE(viewer.height(), room.height());
        ASSERT_TRUE(ShowActive(&viewer));
        viewer.resize(room * 6 / 10);
        viewer.hide();
    }
    HelpViewer again;
    EXPECT_EQ(again.size(), room * 6 / 10);
}

}  // namespace
}  // namespace qv
