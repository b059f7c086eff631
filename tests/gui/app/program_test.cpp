// Starting the program on a trend file, as a desktop's "open with" does.
#include "gui/app/program.h"

#include <gtest/gtest.h>

#include <QTest>
#include <vector>

#include "core/base/messages.h"
#include "gui/platform/message_box.h"
#include "gui/platform/window_model.h"
#include "support/gui_fixture.h"

namespace qv {
namespace {

// Start with a trend file opens the trend entry window instead of the menu, loads over 100 records
// unchanged and raises no message. QTRY_VERIFY keeps processing events until the window shows.
TEST(ProgramStart, TrendFileOpensInTheEntryWindow) {
    test::MessageRecorder recorder;
    const std::vector<Message>& messages = recorder.messages;
    AppState s;
    Program p(s);
    p.Start(QString(QUORVANE_TEST_DATA) + "/../../data/Sample.qrx");
    QTRY_VERIFY(p.Windows().Loaded(WindowId::TrendEntry) &&
                p.Windows().Loaded(WindowId::TrendEntry)->isVisible());
    EXPECT_GT(s.RecordCount, 100);
    EXPECT_EQ(s.FileChanged, 0);
    EXPECT_FALSE(p.Windows().Loaded(WindowId::Menu)->isVisible());
    EXPECT_TRUE(messages.empty());
}

// A missing file still opens the entry window, with one message and no records.
TEST(ProgramStart, UnreadableTrendFileGivesTheLoadingMessageAndKeepsNoRecords) {
    test::MessageRecorder recorder;
    const std::vector<Message>& messages = recorder.messages;
    AppState s;
    Program p(s);
    p.Start(QString(QUORVANE_TEST_DATA) + "/no-such-file.qrx");
    QTRY_VERIFY(p.Windows().Loaded(WindowId::TrendEntry) &&
                p.Windows().Loaded(WindowId::TrendEntry)->isVisible());
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(s.RecordCount, 0);
}

}  // namespace
}  // namespace qv
