// Grid columns: a figure is never cut, and a column the user dragged wider stays wider.
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QHeaderView>

#include "gui/platform/grid.h"
#include "support/gui_fixture.h"

namespace qv {
namespace {

class GridWidths : public test::GuiFixture {
protected:
    void SetUp() override {
        grid.SetLayout(GridLayout{{{"Year", 460, Align::Centre}, {"Value", 900, Align::Right}}, 5, 300});
        grid.resize(400, 200);
        ASSERT_TRUE(test::ShowActive(&grid));
    }
    bool Whole(int row, int col) const {
        return grid.columnWidth(col) > grid.fontMetrics().horizontalAdvance(grid.Text(row, col));
    }
    Grid grid;
};

TEST_F(GridWidths, AWideFigureWidensItsColumnUntilTheBodyIsCleared) {
    const int laidOut = grid.columnWidth(1);
    grid.SetText(1, 1, "99,999,999,999,999.00");
    EXPECT_TRUE(Whole(1, 1));
    EXPECT_GT(grid.columnWidth(1), laidOut);
    EXPECT_EQ(grid.ColWidth(1), 900);  // the laid-out width the windows read stays
    grid.SetScale(2.0);
    EXPECT_TRUE(Whole(1, 1));
    grid.SetScale(1.0);
    grid.ClearBody();
    EXPECT_EQ(grid.columnWidth(1), laidOut);
}

TEST_F(GridWidths, ADraggedColumnStaysWider) {
    const int laidOut = grid.columnWidth(1);
    // What a drag of the heading's border does.
    grid.horizontalHeader()->resizeSection(1, laidOut + 80);
    grid.ClearBody();
    grid.SetText(1, 1, "1.00");
    EXPECT_EQ(grid.columnWidth(1), laidOut + 80);
    grid.SetScale(2.0);
    EXPECT_NEAR(grid.columnWidth(1), 2 * (laidOut + 80), 2);
    grid.SetScale(1.0);
    EXPECT_NEAR(grid.columnWidth(1), laidOut + 80, 1);
}

}  // namespace
}  // namespace qv
