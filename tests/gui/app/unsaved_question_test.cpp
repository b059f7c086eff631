// Questions that guard unsaved trend records, answered on the real message box: Escape and the
// close box keep the records; only the explicit discard answer lets them go.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>

#include "core/base/dates.h"
#include "core/trenddb/qrx_file.h"
#include "gui/app/program.h"
#include "gui/platform/message_box.h"
#include "gui/trenddb/dbase_window.h"
#include "gui/trenddb/trend_menu_window.h"

namespace qv {
namespace {

const char kSample[] =
    "3,2,\"Sample Fund\",10\r\n1996,1.25\r\n1995,1.1\r\n"
    "1,#1997-01-17#,12.5\r\n2,#1997-01-10#,12.25\r\n3,#1997-01-03#,12\r\n";

enum class Reply { Escape, CloseBox, No };

// Answers the next message box that opens; reports what it asked. A box still open after a
// while is rejected and fails the test.
class BoxAnswerer {
public:
    // The constructor starts polling at once, so the answerer must exist before the action that
    // opens the box; while the modal box runs its own event loop, the 5 ms timer keeps firing
    // inside it and finds the box.
    explicit BoxAnswerer(Reply reply) {
        QObject::connect(&poll_, &QTimer::timeout, [this, reply] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || !box->isVisible()) {
                // After 400 empty ticks, about two seconds at 5 ms each, polling stops with asked
                // still empty, so the caller's find check fails instead of the test waiting
                // forever.
                if (++ticks_ > 400) poll_.stop();
                return;
            }
            // Stopping before replying keeps a later tick from answering this box twice or
            // answering a box the test did not expect.
            poll_.stop();
            asked = box->text().toStdString();
            box->activateWindow();
            switch (reply) {
                case Reply::Escape:
                    QTest::keyClick(box, Qt::Key_Escape);
                    break;
                case Reply::CloseBox:
                    box->close();
                    break;
                case Reply::No:
                    // QMessageBox::button returns null for a button the box lacks, so this reply
                    // needs a question that offers No.
                    box->button(QMessageBox::No)->click();
                    break;
            }
            // Whatever the reply, the box must be gone now.
            if (box->isVisible()) {
                ADD_FAILURE() << "the box stayed open";
                // done(0) ends the box's loop so the test goes on instead of hanging inside the
                // action.
                box->done(0);
            }
        });
        poll_.start(5);
    }
    // Holds the text of the answered box, and stays empty when no box appeared.
    std::string asked;

private:
    // As a member, the timer dies with the answerer, so one left over from a loop pass cannot
    // answer the next pass's box.
    QTimer poll_;
    int ticks_ = 0;
};

class UnsavedQuestion : public ::testing::Test {
protected:
    void SetUp() override {
        SetMessageResponder(nullptr);  // the real boxes
        SetShortDateStyle({DateOrder::MDY, '/'});
        program.Start();
        QWidget* top = program.Windows().TopLevel();
        QApplication::setActiveWindow(top);
        // SetUp stops here if the top window never becomes active, because the real boxes and key
        // clicks below need an active application window.
        ASSERT_TRUE(QTest::qWaitForWindowActive(top));
        program.Windows().Show(WindowId::TrendMenu);
        // Three records typed in and not saved.
        InstallTrendData(s, *ParseQrx(kSample).value);
        s.LoadedFileName = "fund.qrx";
        // A nonzero FileChanged is what makes each guarded action ask before erasing.
        s.FileChanged = 1;
    }
    void TearDown() override {
        s.FileChanged = 0;  // lets the window go without asking
        program.Windows().TopLevel()->hide();
        // Windows deleted later by the program are destroyed here, before the fixture's program
        // and state go away.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Yields null once the trend menu window is unloaded, which the discard test expects after
    // leaving.
    Trendmenu* Menu() { return qobject_cast<Trendmenu*>(program.Windows().Loaded(WindowId::TrendMenu)); }
    // Checks the count, the name, the changed flag and one cell from kSample, so a partial erase
    // fails as well as a full one.
    void ExpectRecordsKept() {
        EXPECT_EQ(s.RecordCount, 3);
        EXPECT_EQ(s.DatabaseName, "Sample Fund");
        EXPECT_EQ(s.FileChanged, 1);
        EXPECT_EQ(s.WorkTable(2, 1), Cell{12.5});
    }

    // s is declared before program, so it is built before program receives it and destroyed after
    // program.
    AppState s;
    Program program{s};
};

TEST_F(UnsavedQuestion, EscapeOrTheCloseBoxKeepTheRecordsEverywhere) {
    struct Site {
        const char* what;
        const char* asks;
        std::function<void()> act;
    };
    // Each entry pairs an action with a fragment its question must contain; Delete All asks in
    // different words from the other three.
    const Site sites[] = {
        {"leaving the trend database", "file in memory will be erased",
         [this] { Menu()->ExitMenu->click(); }},
        {"opening another file", "file in memory will be erased", [this] { Menu()->LoadaFile->click(); }},
        {"&Delete All", "will be erased from memory",
         [this] {
             // Delete All sits on the trend entry window, so that window is shown first.
             auto* entry = qobject_cast<Dbase*>(program.Windows().Show(WindowId::TrendEntry));
             entry->NewFile->click();
         }},
        {"closing the main window", "file in memory will be erased",
         [this] { program.Windows().TopLevel()->close(); }},
    };
    // Both replies run against the same fixture, so each later pass starts from records the
    // earlier passes had to keep.
    for (const Site& site : sites) {
        for (const Reply reply : {Reply::Escape, Reply::CloseBox}) {
            SCOPED_TRACE(std::string(site.what) + (reply == Reply::Escape ? ", Escape" : ", close box"));
            BoxAnswerer answer(reply);
            site.act();
            EXPECT_NE(answer.asked.find(site.asks), std::string::npos) << answer.asked;
            ExpectRecordsKept();
            // Refusing the question on closing the main window must leave it shown.
            EXPECT_TRUE(program.Windows().TopLevel()->isVisible());
            EXPECT_NE(Menu(), nullptr);
        }
    }
}

TEST_F(UnsavedQuestion, TheExplicitNoStillDiscards) {
    auto* entry = qobject_cast<Dbase*>(program.Windows().Show(WindowId::TrendEntry));
    BoxAnswerer answer(Reply::No);
    entry->NewFile->click();
    EXPECT_NE(answer.asked.find("will be erased from memory"), std::string::npos);
    EXPECT_EQ(s.RecordCount, 0);
    EXPECT_EQ(s.DatabaseName, "");

    // Delete All cleared the records, so they are installed and flagged changed again to make
    // leaving the menu ask.
    InstallTrendData(s, *ParseQrx(kSample).value);
    s.FileChanged = 1;
    program.Windows().Show(WindowId::TrendMenu);
    // A second answerer is needed because the first stopped polling once it answered.
    BoxAnswerer leave(Reply::No);
    Menu()->ExitMenu->click();
    EXPECT_EQ(s.RecordCount, 0);
    // Leaving the trend database with No unloads the menu window.
    EXPECT_EQ(Menu(), nullptr);
}

}  // namespace
}  // namespace qv
