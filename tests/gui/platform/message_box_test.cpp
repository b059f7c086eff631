// The real message box (no test responder): wide enough for its whole title.
#include "gui/platform/message_box.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QMessageBox>

#include "support/gui_fixture.h"

namespace qv {
namespace {

class RealMessageBox : public test::GuiFixture {};

TEST_F(RealMessageBox, ShowsItsWholeTitle) {
    // Clearing the responder makes ShowMessage build and run the real QMessageBox, which WhenModal
    // then catches while it is modal.
    SetMessageResponder(nullptr);
    const QString title = "Investment Growth Calculations";
    int width = 0, titleWidth = 0;
    WhenModal([&](QDialog* d) {
        auto* box = qobject_cast<QMessageBox*>(d);
        ASSERT_TRUE(box);
        width = box->width();
        // The title is measured in the font Qt uses for MDI subwindow title bars, and the box must
        // be at least 120 pixels wider than that.
        titleWidth = QFontMetrics(QApplication::font("QMdiSubWindowTitleBar")).horizontalAdvance(title);
        box->accept();
    });
    ShowMessage(Message{"Wrong entry, try again", title.toStdString(), Buttons::Ok, Icon::None});
    EXPECT_GT(titleWidth, 0);
    EXPECT_GE(width, titleWidth + 120);
}

}  // namespace
}  // namespace qv
