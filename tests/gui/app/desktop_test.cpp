// The program on today's desktop: a window whose room goes to its results and that comes
// back at its size, grids that keep their headings and copy, a focus mark, F1 help at the
// window's section, whole figures, the trend file named in the title, and the About box.
#include "gui/platform/desktop.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QKeySequence>
#include <QMessageBox>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QSettings>
#include <QShortcutEvent>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>
#include <functional>
#include <map>

#include "core/base/settings.h"
#include "gui/app/about_box.h"
#include "gui/app/menu_hooks.h"
#include "gui/app/menu_window.h"
#include "gui/app/program.h"
#include "gui/app/symbol_fonts_dialog.h"
#include "gui/capital/calcaptl_window.h"
#include "gui/growth/calc_inpt_window.h"
#include "gui/growth/calcyear_dialog.h"
#include "gui/growth/findcomp_window.h"
#include "gui/platform/controls.h"
#include "gui/platform/file_dialog.h"
#include "gui/platform/focus_style.h"
#include "gui/platform/grid.h"
#include "gui/platform/help_viewer.h"
#include "gui/platform/message_box.h"
#include "gui/retirement/income_window.h"
#include "gui/retirement/plan_rules_dialog.h"
#include "gui/retirement/plank_window.h"
#include "gui/trenddb/dbase_window.h"
#include "gui/trenddb/trend_menu_window.h"
#include "gui/trenddb/trend_printouts.h"
#include "support/calculator_windows.h"
#include "support/gui_fixture.h"

namespace qv {
namespace {

using namespace test;

constexpr int kBaseW = 632;
constexpr int kBaseH = 424;

class DesktopWindows : public GuiFixture {
protected:
    void SetUp() override {
        RegisterCalculatorAndTrendWindows();
        w.Register(WindowId::Menu, "MenuMain", [this] { return new MenuMain(s, w); });
    }
    void TearDown() override {
        w.SetZoom(1.0);
        w.TopLevel()->showNormal();
        w.TopLevel()->resize(kBaseW, kBaseH);
        GuiFixture::TearDown();
    }
    // A window as the menu opens it (the planner in its first mode), and gone again.
    Panel* OpenWindow(WindowId name) {
        s.AppMode = 1;
        return Open<Panel>(name);
    }
    void CloseWindow(WindowId name) {
        w.Unload(name);
        FlushDeletes();
    }
    // Until the shown window fills the top level, its form scaled to the new size.
    void WaitForLayout() {
        if (Panel* p = w.Current()) QTRY_COMPARE(p->size(), w.TopLevel()->size());
    }
    void ResizeTop(int width, int height) {
        w.TopLevel()->resize(width, height);
        // No smaller than the window allows.
        QTRY_COMPARE(w.TopLevel()->size(), QSize(width, height).expandedTo(w.TopLevel()->minimumSize()));
        WaitForLayout();
    }
    // Maximised on the screen there is: the platform sends the new size with the events.
    void MaximiseTop() {
        const QSize before = w.TopLevel()->size();
        w.TopLevel()->showMaximized();
        QTRY_VERIFY(w.TopLevel()->size() != before);
        WaitForLayout();
    }
    // The controls the form places itself, visible and not part of another control.
    static std::vector<QWidget*> Controls(Panel* p) {
        std::vector<QWidget*> out;
        for (QObject* o : p->children())
            if (auto* c = qobject_cast<QWidget*>(o); c && !c->isWindow() && c->isVisibleTo(p))
                out.push_back(c);
        return out;
    }
    static double Points(QWidget* c) { return c->testAttribute(Qt::WA_SetFont) ? c->font().pointSizeF() : 0; }
    // The last entry box in the Tab order.
    static QWidget* LastEntryBox(Panel* p) {
        QWidget* last = nullptr;
        for (QWidget* c = p->nextInFocusChain(); c != p; c = c->nextInFocusChain())
            if ((qobject_cast<QComboBox*>(c) || qobject_cast<QLineEdit*>(c)) && c->parentWidget() == p &&
                c->isVisibleTo(p) && c->isEnabled())
                last = c;
        return last;
    }
};

const std::vector<WindowId> kCalculators = test::CalculatorWindows();
const std::vector<WindowId> kWindows =
    test::WindowsAround({WindowId::Menu}, {WindowId::TrendMenu, WindowId::TrendEntry});

// The room of a larger window goes to what the window shows (its grid, chart or figures); the
// type and the entry controls keep their size, the form fills the window, and a window with
// nothing to stretch (the menus on blue) stays whole in the middle.
TEST_F(DesktopWindows, LargerWindowGivesItsRoomToTheResults) {
    for (WindowId name : kWindows) {
        SCOPED_TRACE(name);
        const bool centred = name == WindowId::Menu || name == WindowId::TrendMenu;
        Panel* p = OpenWindow(name);
        ASSERT_TRUE(p);
        ASSERT_EQ(p->size(), QSize(kBaseW, kBaseH));
        const std::vector<QWidget*> controls = Controls(p);
        ASSERT_GT(controls.size(), 3u);
        std::vector<QRect> base;
        std::vector<double> points;
        QRect all;
        for (QWidget* c : controls) {
            base.push_back(c->geometry());
            points.push_back(Points(c));
            all |= c->geometry();
        }

        ResizeTop(2 * kBaseW, 2 * kBaseH);
        ASSERT_EQ(p->size(), QSize(2 * kBaseW, 2 * kBaseH));
        EXPECT_DOUBLE_EQ(p->Scale(), 1.0);
        QRect grown;
        int larger = 0;
        for (size_t i = 0; i < controls.size(); ++i) {
            SCOPED_TRACE(controls[i]->objectName().toStdString());
            const QRect g = controls[i]->geometry();
            grown |= g;
            EXPECT_TRUE(p->rect().contains(g));
            EXPECT_DOUBLE_EQ(Points(controls[i]), points[i]);
            if (g.width() > base[i].width() || g.height() > base[i].height()) ++larger;
            // Controls apart on the base layout stay apart.
            for (size_t j = 0; j < i; ++j) {
                if (!base[i].intersects(base[j])) {
                    EXPECT_FALSE(g.intersects(controls[j]->geometry()))
                        << controls[j]->objectName().toStdString();
                }
            }
        }
        if (centred) {
            EXPECT_EQ(grown, all.translated(kBaseW / 2, kBaseH / 2));
            EXPECT_EQ(p->FormRect(), QRect(kBaseW / 2, kBaseH / 2, kBaseW, kBaseH));
        } else {
            // No band beside or under the form: its margins are those of the laid-out size.
            EXPECT_GT(larger, 0);
            EXPECT_EQ(p->width() - grown.right(), kBaseW - all.right());
            EXPECT_EQ(p->height() - grown.bottom(), kBaseH - all.bottom());
            EXPECT_EQ(p->FormRect(), p->rect());
        }

        // Maximised on the screen there is, and back: the base layout again, exactly.
        MaximiseTop();
        EXPECT_TRUE(w.TopLevel()->isMaximized());
        for (QWidget* c : controls) EXPECT_TRUE(p->rect().contains(c->geometry()));
        w.TopLevel()->showNormal();
        ResizeTop(kBaseW, kBaseH);
        for (size_t i = 0; i < controls.size(); ++i) {
            EXPECT_EQ(controls[i]->geometry(), base[i]);
            EXPECT_DOUBLE_EQ(Points(controls[i]), points[i]);
        }
        CloseWindow(name);
    }
}

TEST_F(DesktopWindows, WindowCannotShrinkBelowItsLayout) {
    ShowActive(w.TopLevel());
    ResizeTop(300, 200);
    EXPECT_EQ(w.TopLevel()->size(), QSize(kBaseW, kBaseH));
}

TEST_F(DesktopWindows, ControlPlacedLaterFollowsTheLayout) {
    s.UserName = "Ann Example";
    auto* menu = Open<MenuMain>(WindowId::Menu);
    const QRect atBase = menu->MyName->geometry();
    ResizeTop(2 * kBaseW, 2 * kBaseH);
    // The name is placed again once the window is large: it stays where it belongs, on the
    // centred menu.
    menu->UpdateMyName();
    EXPECT_EQ(menu->MyName->geometry(), atBase.translated(kBaseW / 2, kBaseH / 2));
    // Zoomed, the name's box grows with its type.
    w.SetZoom(1.2);
    menu->UpdateMyName();
    EXPECT_GT(menu->MyName->width(), atBase.width() * 11 / 10);
    EXPECT_LT(menu->MyName->width(), atBase.width() * 13 / 10);
}

// The grid's columns, rows and headings follow the zoom, not the window's size.
TEST_F(DesktopWindows, GridColumnsRowsAndHeadingsFollowTheZoom) {
    s.AppMode = 2;
    auto* p = Open<CalcInpt>(WindowId::Growth);
    Grid* g = p->Grid1;
    std::vector<int> widths;
    for (int c = 0; c < g->Cols(); ++c) widths.push_back(g->columnWidth(c));
    const int rowHeight = g->rowHeight(1);
    const int headingHeight = g->horizontalHeader()->height();
    const double face = g->horizontalHeader()->font().pointSizeF();
    ResizeTop(2 * kBaseW, 2 * kBaseH);
    // The columns share the width; the rows and headings keep their size.
    int across = 0;
    for (int c = 0; c < g->Cols(); ++c) {
        EXPECT_GE(g->columnWidth(c), widths[c]);
        across += g->columnWidth(c);
    }
    EXPECT_EQ(across, g->viewport()->width());
    EXPECT_EQ(g->rowHeight(1), rowHeight);
    EXPECT_DOUBLE_EQ(g->horizontalHeader()->font().pointSizeF(), face);

    const double zoom = 1.2;
    w.SetZoom(zoom);
    ASSERT_DOUBLE_EQ(w.Zoom(), zoom);
    EXPECT_EQ(g->rowHeight(1), static_cast<int>(std::lround(rowHeight * zoom)));
    EXPECT_EQ(g->horizontalHeader()->height(), static_cast<int>(std::lround(headingHeight * zoom)));
    EXPECT_DOUBLE_EQ(g->horizontalHeader()->font().pointSizeF(), zoom * face);
    // The widths the windows read stay in twips.
    EXPECT_EQ(g->ColWidth(0), widths[0] * 15);
}

// The averages window spreads its figures over a larger window, and prints as it is laid out:
// the whole window, every figure at its place.
TEST_F(DesktopWindows, WindowImagePrintsTheWindowAsItIsLaidOut) {
    auto* p = OpenWindow(WindowId::Averages);
    ASSERT_TRUE(p);
    QLabel* last = p->findChild<QLabel*>("Label50");
    QLabel* caption = p->findChild<QLabel*>("Label49");
    ASSERT_TRUE(last && caption);
    const QRect atBase = last->geometry();
    ResizeTop(2 * kBaseW, 2 * kBaseH);
    EXPECT_EQ(p->FormRect(), p->rect());
    // The line's caption and figure moved down together, in their own height.
    EXPECT_GT(last->y(), atBase.y() + kBaseH / 2);
    EXPECT_EQ(last->height(), atBase.height());
    EXPECT_EQ(caption->y(), last->y());
    EXPECT_EQ(caption->geometry().right() + 1, last->x());
    QImage image(kBaseW, kBaseH, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        PaintWindowImage(painter, p, QRectF(0, 0, kBaseW, kBaseH));
    }
    // Half the window's size: the window's blue reaches every corner.
    for (const QPoint corner : {QPoint(0, 0), QPoint(kBaseW - 1, 0), QPoint(0, kBaseH / 2)})
        EXPECT_EQ(image.pixelColor(corner), kBlue) << corner.x() << "," << corner.y();
}

TEST(WindowGeometry, SizeAndMaximisedStateComeBackOnTheNextStart) {
    QTemporaryDir dir;
    const QString file = dir.path() + "/window-state.ini";
    {
        WindowModel first;
        first.RememberGeometry(file);
        EXPECT_EQ(first.TopLevel()->size(), QSize(kBaseW, kBaseH));
        first.TopLevel()->show();
        first.TopLevel()->resize(900, 700);
    }
    {
        WindowModel second;
        second.RememberGeometry(file);
        EXPECT_EQ(second.TopLevel()->size(), QSize(900, 700));
        EXPECT_FALSE(second.TopLevel()->windowState() & Qt::WindowMaximized);
        second.TopLevel()->show();
        second.TopLevel()->showMaximized();
        QTRY_VERIFY(second.TopLevel()->size() != QSize(900, 700));
    }
    {
        WindowModel third;
        third.RememberGeometry(file);
        EXPECT_TRUE(third.TopLevel()->windowState() & Qt::WindowMaximized);
        third.TopLevel()->show();
        third.TopLevel()->showNormal();
        QTRY_COMPARE(third.TopLevel()->size(), QSize(900, 700));
        QSettings(file, QSettings::IniFormat).setValue("display/numberStyle", "desktop");
    }
    // What else the file keeps survives the window's own saves.
    {
        WindowModel fourth;
        fourth.RememberGeometry(file);
    }
    EXPECT_EQ(QSettings(file, QSettings::IniFormat).value("display/numberStyle").toString(), "desktop");
    EXPECT_TRUE(QSettings(file, QSettings::IniFormat).contains("MainWindow/size"));
}

TEST_F(DesktopWindows, HeadingsStayInPlaceWhileTheRowsScroll) {
    s.AppMode = 1;
    auto* p = Open<CalcInpt>(WindowId::Growth);
    Grid* g = p->Grid1;
    Click(p->Calc);
    ASSERT_FALSE(g->Text(1, 0).isEmpty());
    g->scrollToBottom();
    ASSERT_GT(g->verticalScrollBar()->value(), 0);
    const QHeaderView* heading = g->horizontalHeader();
    EXPECT_TRUE(heading->isVisible());
    EXPECT_TRUE(g->isRowHidden(0));
    EXPECT_EQ(heading->geometry().top(), g->viewport()->geometry().top() - heading->height());
    // Blanks that made words wrap in the old cell are gone; the words wrap in the header.
    EXPECT_EQ(g->Text(0, 0), " Year Number");
    EXPECT_EQ(g->horizontalHeaderItem(0)->text(), "Year Number");
    EXPECT_EQ(g->model()->headerData(0, Qt::Horizontal).toString(), "Year Number");
    EXPECT_TRUE(g->visualRect(g->model()->index(g->Rows() - 1, 0)).intersects(g->viewport()->rect()));

    // A new calculation fills the grid from the top.
    Click(p->Calc);
    EXPECT_EQ(g->verticalScrollBar()->value(), 0);
    g->scrollToBottom();
    g->ClearBody();
    EXPECT_EQ(g->verticalScrollBar()->value(), 0);
}

TEST_F(DesktopWindows, TabFromTheLastEntryBoxReachesAButton) {
    for (WindowId name : kCalculators) {
        SCOPED_TRACE(name);
        Panel* p = OpenWindow(name);
        ASSERT_TRUE(p);
        QWidget* last = LastEntryBox(p);
        ASSERT_TRUE(last);
        last->setFocus(Qt::TabFocusReason);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_TRUE(qobject_cast<QAbstractButton*>(QApplication::focusWidget()))
            << QApplication::focusWidget()->objectName().toStdString();
        // The grid is one stop: Tab leaves it rather than walking its cells.
        for (Grid* g : p->findChildren<Grid*>()) {
            if (!g->isVisible()) continue;
            g->setFocus(Qt::TabFocusReason);
            QTest::keyClick(g, Qt::Key_Tab);
            EXPECT_NE(QApplication::focusWidget(), g);
        }
        CloseWindow(name);
    }
}

// Grown or maximised, the keys work as at the base size: Alt+C calculates, Tab walks the boxes
// in their order and leaves the last one for a button.
TEST_F(DesktopWindows, KeyboardPathsWorkInAGrownWindow) {
    s.AppMode = 1;
    auto* p = Open<CalcInpt>(WindowId::Growth);
    std::vector<QWidget*> order;
    for (QWidget* c = p->nextInFocusChain(); c != p; c = c->nextInFocusChain())
        if (c->parentWidget() == p && c->isVisibleTo(p) && c->isEnabled() &&
            (c->focusPolicy() & Qt::TabFocus))
            order.push_back(c);
    QWidget* last = LastEntryBox(p);
    ASSERT_TRUE(last);
    for (const bool maximised : {false, true}) {
        SCOPED_TRACE(maximised ? "maximised" : "twice the size");
        if (maximised) {
            MaximiseTop();
        } else {
            ResizeTop(2 * kBaseW, 2 * kBaseH);
        }
        ASSERT_GT(p->Grid1->height(), kBaseH);
        p->Grid1->ClearBody();
        ASSERT_TRUE(BodyEmpty(p->Grid1));
        p->InInvest->setFocus(Qt::TabFocusReason);
        QTest::keyClick(p->InInvest, Qt::Key_C, Qt::AltModifier);
        // An access key presses the button for a moment before it clicks.
        QTRY_VERIFY_WITH_TIMEOUT(!BodyEmpty(p->Grid1), 2000);
        EXPECT_EQ(QApplication::focusWidget(), p->Calc);

        // Tab from the first stop comes round to it again through every stop, in order.
        order.front()->setFocus(Qt::TabFocusReason);
        for (size_t i = 1; i <= order.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            EXPECT_EQ(QApplication::focusWidget(), order[i % order.size()]) << i;
        }
        last->setFocus(Qt::TabFocusReason);
        QTest::keyClick(last, Qt::Key_Tab);
        EXPECT_TRUE(qobject_cast<QAbstractButton*>(QApplication::focusWidget()));
    }
}

TEST_F(DesktopWindows, CtrlCCopiesThePlannersGridWithItsHeadings) {
    s.AppMode = 1;
    auto* p = Open<CalcInpt>(WindowId::Growth);
    Grid* g = p->Grid1;
    Click(p->Calc);
    g->setFocus();
    g->clearSelection();
    QTest::keyClick(g, Qt::Key_C, Qt::ControlModifier);
    const QStringList lines = QApplication::clipboard()->text().split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), g->Rows());
    // $1,000 a year at 20%.
    EXPECT_EQ(lines[0], "Year Number\tAnnual Investment\tInterest/Growth Compounded\tCurrent Value");
    EXPECT_EQ(lines[1], "1\t1,000.00\t200.00\t1,200.00");

    // A block: its cells under their headings.
    g->setRangeSelected(QTableWidgetSelectionRange(2, 0, 3, 2), true);
    QTest::keyClick(g, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(),
              "Year Number\tAnnual Investment\tInterest/Growth Compounded\n2\t1,000.00\t440.00\n"
              "3\t1,000.00\t728.00\n");
}

TEST_F(DesktopWindows, LongFiguresAreShownWhole) {
    struct Case {
        WindowId window;
        std::function<QWidget*(Panel*)> box;
    };
    const Case cases[] = {
        {WindowId::Growth, [](Panel* p) { return static_cast<CalcInpt*>(p)->InInvest; }},
        {WindowId::Plan401k, [](Panel* p) { return static_cast<PlanK*>(p)->InCurrSal; }},
        {WindowId::Income, [](Panel* p) { return static_cast<Income*>(p)->InInvest; }},
        {WindowId::Capital, [](Panel* p) { return static_cast<CalCaptl*>(p)->InLumpInv; }},
        {WindowId::Compound, [](Panel* p) { return static_cast<FindComp*>(p)->InCost; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window);
        Panel* p = OpenWindow(c.window);
        QWidget* box = c.box(p);
        TypeOver(box, "1234567890123");
        Enter(box);
        EXPECT_EQ(TextOf(box), "$1,234,567,890,123.00");
        CloseWindow(c.window);
    }
}

// Contrast ratio of two colours, from their relative luminance (1 to 21).
double Contrast(const QColor& a, const QColor& b) {
    auto luminance = [](const QColor& c) {
        auto linear = [](int v) {
            const double x = v / 255.0;
            return x <= 0.03928 ? x / 12.92 : std::pow((x + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * linear(c.red()) + 0.7152 * linear(c.green()) + 0.0722 * linear(c.blue());
    };
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Whether every pixel on the rectangle's edge has the colour.
bool IsRing(const QImage& image, const QRect& r, const QColor& colour) {
    for (int x = r.left(); x <= r.right(); ++x)
        if (image.pixelColor(x, r.top()) != colour || image.pixelColor(x, r.bottom()) != colour) return false;
    for (int y = r.top(); y <= r.bottom(); ++y)
        if (image.pixelColor(r.left(), y) != colour || image.pixelColor(r.right(), y) != colour) return false;
    return true;
}

// Colours that look the same (a style may shade a panel by a step or two).
bool Near(const QColor& a, const QColor& b) {
    return std::abs(a.red() - b.red()) <= 4 && std::abs(a.green() - b.green()) <= 4 &&
           std::abs(a.blue() - b.blue()) <= 4;
}

TEST_F(DesktopWindows, FocusMarkShowsOnEveryBackground) {
    InstallFocusMarkStyle();
    s.AppMode = 1;
    auto* menu = Open<MenuMain>(WindowId::Menu);
    struct Case {
        const char* what;
        QWidget* control;
        QColor background;  // invalid: the face of the window
        bool edge;          // the mark runs along the control's edge, else around its caption
    };
    const Case onMenu = {"button on blue", menu->Savings, kBlue, true};
    auto* p = Open<CalcInpt>(WindowId::Growth);
    Calcyear deposits(s, w);  // the planner's tables are there now
    SymbolFonts personalize(s);
    const Case cases[] = {
        onMenu,
        {"button on a calculator", p->Calc, QColor(), true},
        {"yellow box", p->InInvest, kYellow, true},
        {"option on cyan", deposits.Option1, kCyan, false},
        {"button on grey", personalize.ExitFonts, kGrey, true},
        {"option on grey", personalize.PtrFt[1], kGrey, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.control == menu->Savings) w.Show(WindowId::Menu);
        if (c.control == p->Calc) w.Show(WindowId::Growth);
        ASSERT_TRUE(ShowActive(c.control->window()));
        // The control with a margin of what it stands on.
        auto grab = [&c] {
            return c.control->parentWidget()->grab(c.control->geometry().adjusted(-2, -2, 2, 2)).toImage();
        };
        c.control->clearFocus();
        const QImage plain = grab();
        c.control->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(c.control->hasFocus());
        const QImage marked = grab();
        ASSERT_EQ(plain.size(), marked.size());

        // The mark is what the focus changed: a ring, dark outside and light inside or the
        // other way round, far apart from each other, one of them far from the background.
        QRect mark;
        for (int y = 0; y < marked.height(); ++y)
            for (int x = 0; x < marked.width(); ++x)
                if (marked.pixel(x, y) != plain.pixel(x, y)) mark |= QRect(x, y, 1, 1);
        ASSERT_TRUE(mark.width() > 4 && mark.height() > 4) << "no focus mark";
        if (c.edge) {
            EXPECT_EQ(mark, QRect(2, 2, c.control->width(), c.control->height()));
            const QImage image = c.control->grab().toImage();
            const int x = image.width() / 2;
            EXPECT_EQ(image.pixelColor(x, 0), QColor(Qt::black));
            EXPECT_EQ(image.pixelColor(x, 1), QColor(Qt::white));
            EXPECT_EQ(image.pixelColor(0, image.height() / 2), QColor(Qt::black));
        }
        const QPoint mid = mark.center();
        const QColor outer = marked.pixelColor(mid.x(), mark.top());
        const QColor inner = marked.pixelColor(mid.x(), mark.top() + 1);
        const QRect inside = mark.adjusted(1, 1, -1, -1);
        EXPECT_TRUE(IsRing(marked, mark, outer));
        EXPECT_TRUE(IsRing(marked, inside, inner));
        // The background the case names is the one the mark stands on, outside or inside it.
        const QColor background = c.background.isValid()
                                      ? c.background
                                      : c.control->parentWidget()->palette().color(QPalette::Window);
        const QColor around = plain.pixelColor(mid.x(), mark.top() - 1);
        const QColor within = plain.pixelColor(mid.x(), inside.top() + 1);
        EXPECT_TRUE(Near(around, background) || Near(within, background))
            << around.name().toStdString() << " " << within.name().toStdString();
        EXPECT_GE(Contrast(outer, inner), 9.0);
        EXPECT_GE(std::max(Contrast(outer, background), Contrast(inner, background)), 4.5);
        if (c.control->window() != w.TopLevel()) c.control->window()->hide();
    }
    // Without the focus, no mark.
    ShowActive(w.TopLevel());
    p->Calc->clearFocus();
    const QImage plain = p->Calc->grab().toImage();
    EXPECT_NE(plain.pixelColor(plain.width() / 2, 1), QColor(Qt::white));
}

// On a window grown to twice its size the mark keeps its rings of one pixel: the type did not
// grow.
TEST_F(DesktopWindows, FocusMarkKeepsItsWidthInALargerWindow) {
    InstallFocusMarkStyle();
    auto* p = Open<CalcInpt>(WindowId::Growth);
    ResizeTop(w.TopLevel()->width() * 2, w.TopLevel()->height() * 2);
    p->Calc->setFocus(Qt::TabFocusReason);
    const QImage image = p->Calc->grab().toImage();
    const int x = image.width() / 2;
    EXPECT_EQ(image.pixelColor(x, 0), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(x, 1), QColor(Qt::white));
    EXPECT_NE(image.pixelColor(x, 2), QColor(Qt::white));
}

TEST_F(DesktopWindows, PdfMessageOffersToOpenTheFileOrItsFolder) {
    SetMessageResponder(nullptr);
    QStringList buttons;
    WhenModal<QMessageBox>([&](QMessageBox* box) {
        for (QAbstractButton* b : box->buttons()) buttons << b->text();
        box->button(QMessageBox::Ok)->click();
    });
    EXPECT_EQ(ShowFileMessage(
                  Message{"The report was saved as /tmp/x.pdf", "Printer", Buttons::Ok, Icon::Information},
                  "/tmp/x.pdf", w.TopLevel()),
              Answer::Ok);
    buttons.sort();
    EXPECT_EQ(buttons, QStringList({"&Open", "OK", "Show &Folder"}));
}

// The whole program: F1, the title of the trend windows, the About box.
class DesktopProgram : public GuiFixture {
protected:
    // The program's data folder is the source tree's.
    void SetUp() override { qputenv("QUORVANE_DATA_DIR", QByteArray(QUORVANE_TEST_DATA "/../../data")); }
    void TearDown() override {
        qunsetenv("QUORVANE_DATA_DIR");
        GuiFixture::TearDown();
    }
};

HelpViewer* OpenViewer() {
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* v = qobject_cast<HelpViewer*>(top); v && v->isVisible()) return v;
    return nullptr;
}

TEST_F(DesktopProgram, F1OpensTheHelpAtTheWindowsSection) {
    AppState state;
    Program program(state);
    WindowModel& windows = program.Windows();
    const struct {
        WindowId window;
        int16_t mode;
        const char* section;
    } cases[] = {
        {WindowId::Menu, 0, "menu"},          {WindowId::Growth, 1, "planner"},
        {WindowId::Growth, 2, "comparisons"}, {WindowId::Plan401k, 0, "plan401k"},
        {WindowId::Income, 0, "retirement"},  {WindowId::Capital, 0, "capital"},
        {WindowId::Compound, 0, "compound"},  {WindowId::TrendMenu, 0, "trend"},
        {WindowId::TrendEntry, 0, "entry"},   {WindowId::Averages, 0, "averages"},
        {WindowId::Chart, 0, "charts"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.window << " " << c.section);
        state.AppMode = c.mode;
        state.ChartKind = 1;
        ASSERT_TRUE(windows.Show(c.window));
        ASSERT_TRUE(ShowActive(windows.TopLevel()));
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : windows.TopLevel();
        QTest::keyClick(target, Qt::Key_F1);
        HelpViewer* viewer = OpenViewer();
        ASSERT_TRUE(viewer);
        EXPECT_EQ(viewer->Browser->source().fragment(), c.section);
        EXPECT_TRUE(viewer->Browser->toHtml().contains(QString("name=\"%1\"").arg(c.section)));
        viewer->close();
        FlushDeletes();
        windows.Unload(c.window);
        FlushDeletes();
    }
    EXPECT_TRUE(messages.empty());
}

// In a modal dialog, F1 opens the dialog's section, not that of the window beneath it, in help
// that the user can scroll and close while the dialog is up: keys and clicks go through the
// platform, which holds back those of windows a modal dialog blocks.
TEST_F(DesktopProgram, F1InADialogOpensItsSectionInHelpThatWorks) {
    const struct {
        WindowId window;
        std::function<QPushButton*(QWidget*)> opener;
        const char* section;
    } cases[] = {
        {WindowId::Menu, [](QWidget* w) { return qobject_cast<MenuMain*>(w)->PtrFnt; }, "settings"},
        {WindowId::Plan401k, [](QWidget* w) { return qobject_cast<PlanK*>(w)->RulesBut; }, "planrules"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.section);
        AppState state;
        Program program(state);
        QWidget* window = program.Windows().Show(c.window);
        ASSERT_TRUE(window);
        ASSERT_TRUE(ShowActive(program.Windows().TopLevel()));
        QString section = "none";
        bool scrolled = false, closed = false;
        WhenModal([&](QDialog* d) {
            QTest::keyClick(d->focusWidget() ? d->focusWidget() : d, Qt::Key_F1);
            QPointer<HelpViewer> viewer = OpenViewer();
            if (viewer) {
                section = viewer->Browser->source().fragment();
                EXPECT_TRUE(QTest::qWaitForWindowExposed(viewer));
                viewer->Browser->setFocus();
                QScrollBar* bar = viewer->Browser->verticalScrollBar();
                const int top = bar->value();
                QTest::keyClick(viewer->windowHandle(), Qt::Key_PageDown);
                scrolled = bar->value() > top;
                QTest::mouseClick(viewer->windowHandle(), Qt::LeftButton, {},
                                  viewer->CloseBut->mapTo(viewer, viewer->CloseBut->rect().center()));
                FlushDeletes();
                closed = !viewer || !viewer->isVisible();
                if (viewer) viewer->close();
            }
            d->reject();
        });
        Click(c.opener(window));
        FlushDeletes();
        EXPECT_EQ(section, c.section);
        EXPECT_TRUE(scrolled);
        EXPECT_TRUE(closed);
        EXPECT_EQ(OpenViewer(), nullptr);
        EXPECT_EQ(program.Windows().CurrentId(), c.window);
        program.Windows().Unload(c.window);
        FlushDeletes();
    }
}

// Counts the shortcut events that reach an action and keeps them from it, so that no handler
// opens a dialog while the keys are tried. An ambiguous key does nothing for the user.
class ShortcutCounter : public QObject {
public:
    using QObject::QObject;
    std::map<const QObject*, int> hits;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Shortcut) return false;
        if (!static_cast<QShortcutEvent*>(event)->isAmbiguous()) ++hits[watched];
        return true;
    }
};

// The window's shortcuts and F1 act from every control of every window that has them, entry
// boxes, lists, grids and buttons alike; the trend windows all save.
TEST_F(DesktopProgram, WindowKeysActFromEveryControl) {
    AppState state;
    Program program(state);
    WindowModel& windows = program.Windows();
    int helped = 0;
    windows.onHelpKey = [&helped](std::optional<WindowId>, const QString&) { ++helped; };
    auto* menu = qobject_cast<Trendmenu*>(windows.Show(WindowId::TrendMenu));
    ASSERT_TRUE(ShowActive(windows.TopLevel()));
    menu->OpenFile((QString(QUORVANE_TEST_DATA) + "/../../data/Sample.qrx").toStdString());
    const QList<QKeySequence> keys = {QKeySequence("Ctrl+S"), QKeySequence("Ctrl+Shift+S"),
                                      QKeySequence("Ctrl+Z"), QKeySequence("Ctrl+Shift+Z"),
                                      QKeySequence("Ctrl+E"), QKeySequence("Ctrl+Shift+P")};
    const struct {
        WindowId window;
        QList<QKeySequence> atLeast;
    } cases[] = {
        {WindowId::Growth, {QKeySequence("Ctrl+E"), QKeySequence("Ctrl+Shift+P")}},
        {WindowId::Plan401k, {QKeySequence("Ctrl+E")}},
        {WindowId::Income, {QKeySequence("Ctrl+E")}},
        {WindowId::Capital, {QKeySequence("Ctrl+E")}},
        {WindowId::Compound, {QKeySequence("Ctrl+E")}},
        {WindowId::TrendMenu, {QKeySequence("Ctrl+S"), QKeySequence("Ctrl+Shift+S"), QKeySequence("Ctrl+Z")}},
        {WindowId::TrendEntry, keys},
        {WindowId::Averages, {QKeySequence("Ctrl+S"), QKeySequence("Ctrl+Shift+S"), QKeySequence("Ctrl+E")}},
        {WindowId::TrendGraph, {QKeySequence("Ctrl+S"), QKeySequence("Ctrl+Shift+P")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.window);
        state.AppMode = 1;
        state.TrendGraphCaller = 2;
        QWidget* window = windows.Show(c.window);
        ASSERT_TRUE(window);
        ASSERT_TRUE(ShowActive(windows.TopLevel()));
        ShortcutCounter counter;
        std::map<QKeySequence, QAction*> actions;
        for (QAction* a : window->findChildren<QAction*>())
            if (keys.contains(a->shortcut()) && window->actions().contains(a)) {
                actions[a->shortcut()] = a;
                a->installEventFilter(&counter);
            }
        for (const QKeySequence& key : c.atLeast)
            EXPECT_TRUE(actions.count(key)) << key.toString().toStdString();
        int controls = 0;
        for (QWidget* control : window->findChildren<QWidget*>()) {
            if (control->focusPolicy() == Qt::NoFocus || !control->isVisibleTo(window) ||
                !control->isEnabled())
                continue;
            control->setFocus(Qt::OtherFocusReason);
            if (QApplication::focusWidget() != control) continue;  // a part of another control
            ++controls;
            SCOPED_TRACE(control->objectName().toStdString() + " " + control->metaObject()->className());
            for (const auto& [key, action] : actions) {
                const int before = counter.hits[action];
                QTest::keyClick(control, key[0].key(), key[0].keyboardModifiers());
                EXPECT_EQ(counter.hits[action], before + 1) << key.toString().toStdString();
            }
            const int before = helped;
            QTest::keyClick(control, Qt::Key_F1);
            EXPECT_EQ(helped, before + 1) << "F1";
        }
        EXPECT_GT(controls, 2);
        for (const auto& [key, action] : actions) action->removeEventFilter(&counter);
    }
    EXPECT_TRUE(messages.empty()) << MessageTexts().front();
}

// The offscreen platform, like an X server without a window manager, activates no other window
// when the active one closes: the program must take the keyboard back itself.
TEST_F(DesktopProgram, ClosingTheHelpGivesTheKeysBackToTheWindow) {
    AppState state;
    Program program(state);
    WindowModel& windows = program.Windows();
    ASSERT_TRUE(windows.Show(WindowId::Menu));
    ASSERT_TRUE(ShowActive(windows.TopLevel()));
    for (const bool byEscape : {true, false}) {
        SCOPED_TRACE(byEscape ? "Escape" : "Close button");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
        HelpViewer* viewer = OpenViewer();
        ASSERT_TRUE(viewer);
        ASSERT_TRUE(QTest::qWaitForWindowActive(viewer));
        if (byEscape)
            QTest::keyClick(viewer->Browser, Qt::Key_Escape);
        else
            Click(viewer->CloseBut);
        // Qt counts the main window active at once; the platform's word comes with the events.
        FlushDeletes();
        QTRY_VERIFY(QApplication::focusWidget() &&
                    windows.Current()->isAncestorOf(QApplication::focusWidget()));
        EXPECT_EQ(QApplication::activeWindow(), windows.TopLevel());
    }
}

TEST_F(DesktopProgram, TrendTitleNamesTheFileAndMarksUnsavedChanges) {
    QTemporaryDir dir;
    AppState state;
    Program program(state);
    WindowModel& windows = program.Windows();
    auto* menu = qobject_cast<Trendmenu*>(windows.Show(WindowId::TrendMenu));
    ASSERT_TRUE(ShowActive(windows.TopLevel()));
    EXPECT_EQ(windows.TopLevel()->windowTitle(), "Quorvane Menu");

    menu->OpenFile((QString(QUORVANE_TEST_DATA) + "/../../data/Sample.qrx").toStdString());
    auto* entry = qobject_cast<Dbase*>(windows.Current());
    ASSERT_TRUE(entry);
    EXPECT_EQ(windows.TopLevel()->windowTitle(),
              QString::fromUtf8("Entry Form for Database \u2014 Sample.qrx"));
    Click(entry->Exitbut);
    // An edit of the records, then any key: the title catches up.
    state.FileChanged = 1;
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Shift);
    QTRY_COMPARE(windows.TopLevel()->windowTitle(), QString::fromUtf8("Quorvane Menu \u2014 Sample.qrx *"));
    EXPECT_EQ(menu->InfoLabel->text().startsWith(" File in Memory = "), true);
    EXPECT_TRUE(menu->StatusLine->text().startsWith("Opened "));

    SetNextFileName(dir.path() + "/Copy.qrx");
    Click(menu->Saveafile);
    QTRY_COMPARE(windows.TopLevel()->windowTitle(), QString::fromUtf8("Quorvane Menu \u2014 Copy.qrx"));
    EXPECT_TRUE(menu->StatusLine->text().contains(QDir::toNativeSeparators(dir.path() + "/Copy.qrx")));
    EXPECT_TRUE(menu->StatusLine->isVisible());
    EXPECT_TRUE(messages.empty());
    // Other windows keep their caption alone.
    Click(menu->ExitMenu);
    EXPECT_EQ(windows.TopLevel()->windowTitle(), "Quorvane Win95");
}

TEST_F(DesktopProgram, AboutNamesVersionLicenceAndFolders) {
    AppState state;
    Program program(state);
    auto* menu = qobject_cast<MenuMain*>(program.Windows().Show(WindowId::Menu));
    ASSERT_TRUE(ShowActive(program.Windows().TopLevel()));
    Click(menu->About);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].title, "Quorvane 95");
    const std::string& text = messages[0].text;
    EXPECT_EQ(text.rfind(AboutText(), 0), 0u);
    EXPECT_FALSE(ProgramVersion().empty());
    for (const std::string& part :
         {"Quorvane " + ProgramVersion(), std::string("Licence: GPL-3.0-or-later"),
          QFileInfo(QString::fromStdString(PersonalSettingsPath())).absolutePath().toStdString(),
          DataFolder().toStdString()})
        EXPECT_NE(text.find(part), std::string::npos) << part;
    EXPECT_EQ(text.find("No licence"), std::string::npos);
}

}  // namespace
}  // namespace qv
