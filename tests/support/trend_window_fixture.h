// The trend window tests on the one GUI fixture: US short dates, the trend menu shown on an
// active top level, every message kept in `seen` and Yes/No questions answered as every GUI
// test's are (see AnswerPolicy).
#pragma once

#include <QApplication>
#include <QTest>

#include "core/base/dates.h"
#include "gui/platform/message_box.h"
#include "gui/trenddb/trenddb_windows.h"
#include "support/gui_fixture.h"
#include "support/test_data.h"

namespace qv::test {

class TrendWindowFixture : public GuiFixture {
protected:
    void SetUp() override {
        SetShortDateStyle(ShortDateStyle{DateOrder::MDY, '/'});
        RegisterTrenddbWindows(s, w);
        w.Show(WindowId::TrendMenu);
        ASSERT_TRUE(ShowActive(w.TopLevel()));
    }

    std::vector<Message>& seen = messages;
};

}  // namespace qv::test
