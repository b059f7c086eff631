// The print preview: the report's pages in Qt's preview window, its questions asked once.
#include "gui/platform/print_preview.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QLineEdit>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QTest>

#include "gui/platform/desktop.h"
#include "support/gui_fixture.h"

namespace qv {
namespace {

using namespace test;

// Counts each call of a report body in `runs`, so a test can tell the dry run from the preview's
// own run and see whether a run happened at all.
class PrintPreview : public GuiFixture {
protected:
    // Asks "Continue with Printout." and prints `pages` pages of a few lines.
    ReportBody Report(int pages) {
        // Each call asks its one question and returns Declined on any answer but Yes. NewPage is
        // only called between pages, so three pages give two page breaks.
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
    // One Yes is queued, yet the body runs at least twice. The single entry in MessageTexts below
    // shows that the user is asked only once.
    answers = {Answer::Yes};
    // The shortcut is sent to the focused line edit, not to the window, so it has to work while a
    // child widget has focus.
    QTest::keyClick(field, Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(*pages, 3);
    EXPECT_EQ(MessageTexts(), (std::vector<std::string>{"Continue with Printout."}));
    EXPECT_GE(runs, 2);  // the dry run and the preview's own
}

TEST_F(PrintPreview, OpensReadableThenAsTheUserLeftIt) {
    QWidget window;
    struct Seen {
        QSize size;
        QPrintPreviewWidget::ZoomMode mode{};
        double zoom = 0;
    };
    auto open = [&](const std::function<void(QPrintPreviewDialog*)>& change) {
        Seen seen;
        WhenModal<QPrintPreviewDialog>([&](QPrintPreviewDialog* d) {
            auto* view = d->findChild<QPrintPreviewWidget*>();
            ASSERT_TRUE(view);
            QTest::qWait(50);  // the zoom is set once the dialog is up
            seen = {d->size(), view->zoomMode(), view->zoomFactor()};
            if (change) change(d);
            d->reject();
        });
        answers = {Answer::Yes};
        PreviewReportPrinter("test")(Report(2), &window);
        return seen;
    };
    // The first opening resizes the dialog and sets a 0.7 zoom. The second opening changes nothing
    // and must come back with that size, a custom zoom mode and that factor.
    const Seen first = open([](QPrintPreviewDialog* d) {
        d->resize(520, 410);
        d->findChild<QPrintPreviewWidget*>()->setZoomFactor(0.7);
    });
    // On a first opening, the dialog takes at least eight tenths of the screen room's height and
    // fits the page to its width.
    EXPECT_GE(first.size.height(), ScreenRoom(&window).height() * 8 / 10);
    EXPECT_EQ(first.mode, QPrintPreviewWidget::FitToWidth);
    const Seen second = open(nullptr);
    EXPECT_EQ(second.size, QSize(520, 410));
    EXPECT_EQ(second.mode, QPrintPreviewWidget::CustomZoom);
    EXPECT_NEAR(second.zoom, 0.7, 1e-9);
}

TEST_F(PrintPreview, NoPreviewWhenTheUserDeclines) {
    QWidget window;
    answers = {Answer::No};
    PreviewReportPrinter("test")(Report(1), &window);  // a preview would wait here for the user
    // One run means only the dry run happened. A No stops everything before a preview dialog is
    // built.
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(MessageTexts(), (std::vector<std::string>{"Continue with Printout."}));
}

}  // namespace
}  // namespace qv
