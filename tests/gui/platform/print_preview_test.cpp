// The print preview: the report's pages in Qt's preview window, its questions asked once.
#include "gui/platform/print_preview.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QLineEdit>
#include <QTest>

#include "support/gui_fixture.h"

namespace qv {
namespace {

using namespace test;

class PrintPreview : public GuiFixture {
protected:
    // Asks "Continue with Printout." and prints `pages` pages of a few lines.
    ReportBody Report(int pages) {
        return [this, pages](PrintDevice& d, const Asker& ask) {
            ++runs;
            if (ask(Message{"Continue with Printout.", "Printer", Buttons::YesNo, Icon::None}) != Answer::Yes)
                return ReportStatus::Declined;
            for (int p = 1; p <= pages; ++p) {
                d.Text("Page " + std::to_string(p));
                d.EndLine();
                if (p < pages) d.NewPage();
            }
            d.EndDoc();
            return ReportStatus::Printed;
        };
    }
    int runs = 0;
};

TEST_F(PrintPreview, ShowsThePagesAfterTheQuestionAskedOnce) {
    QWidget window;
    auto* field = new QLineEdit(&window);
    ASSERT_TRUE(ShowActive(&window));
    field->setFocus();
    QAction* action = InstallPrintPreview(&window, "test", Report(3));
    EXPECT_EQ(action->shortcut(), QKeySequence("Ctrl+Shift+P"));
    const auto pages = CountPreviewPages();
    answers = {Answer::Yes};
    QTest::keyClick(field, Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(*pages, 3);
    EXPECT_EQ(MessageTexts(), (std::vector<std::string>{"Continue with Printout."}));
    EXPECT_GE(runs, 2);  // the dry run and the preview's own
}

TEST_F(PrintPreview, NoPreviewWhenTheUserDeclines) {
    QWidget window;
    answers = {Answer::No};
    PreviewReportPrinter("test")(Report(1), &window);  // a preview would wait here for the user
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(MessageTexts(), (std::vector<std::string>{"Continue with Printout."}));
}

}  // namespace
}  // namespace qv
