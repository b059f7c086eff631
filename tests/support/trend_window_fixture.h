// Shared set-up of the trend window tests: US short dates, a fresh shared record and window
// model, the trend menu shown on an active top level, every message recorded and Yes/No
// questions answered from `answers` (No once they run out).
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QTest>
#include <deque>
#include <vector>

#include "core/base/app_state.h"
#include "core/base/dates.h"
#include "gui/platform/message_box.h"
#include "gui/platform/window_model.h"
#include "gui/trenddb/trenddb_windows.h"

namespace qv::test {

class TrendWindowFixture : public ::testing::Test {
protected:
    void SetUp() override {
        SetShortDateStyle(ShortDateStyle{DateOrder::MDY, '/'});
        s.CurrencySymbol = "$";
        SetMessageResponder([this](const Message& m) {
            seen.push_back(m);
            if (m.buttons != Buttons::YesNo) return Answer::Ok;
            if (answers.empty()) return Answer::No;
            const Answer a = answers.front();
            answers.pop_front();
            return a;
        });
        RegisterTrenddbWindows(s, w);
        w.Show("Trendmenu");
        w.TopLevel()->show();
        w.TopLevel()->activateWindow();
        QApplication::setActiveWindow(w.TopLevel());
        ASSERT_TRUE(QTest::qWaitForWindowActive(w.TopLevel()));
    }
    void TearDown() override {
        SetMessageResponder(nullptr);
        // Unloaded windows go before the window model does.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    AppState s;
    WindowModel w;
    std::vector<Message> seen;
    std::deque<Answer> answers;
};

}  // namespace qv::test
