// A fresh shared record and window model per test, the real menu, a stand-in chart window, every
// message recorded and answered, and reports printed on a text printer.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <memory>
#include <vector>

#include "core/base/app_state.h"
#include "core/base/printing.h"
#include "gui/app/menu_window.h"
#include "gui/growth/growth_windows.h"
#include "gui/platform/grid.h"
#include "gui/platform/message_box.h"
#include "gui/platform/qt_printer.h"
#include "gui/platform/window_model.h"
#include "gui/retirement/retirement_windows.h"
#include "support/retirement_test_util.h"
#include "support/window_test_fixture.h"

namespace qv::test {

class CalcWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        s.CurrencySymbol = "$";
        SetMessageResponder([this](const Message& m) {
            messages.push_back(m);
            return m.buttons == Buttons::YesNo ? yesNo : Answer::Ok;
        });
        RegisterGrowthWindows(s, w);
        RegisterRetirementWindows(s, w);
        w.Register("MenuMain", [this] { return new MenuMain(s, w); });
        w.Register("Form1", [] {
            auto* chart = new Panel;
            chart->SetCaption("Charts");
            return chart;
        });
    }
    void TearDown() override {
        // Panels unloaded (or still loaded) must be gone before the window model is.
        for (const char* name : {"Income", "PlanK", "FindComp", "Form1", "MenuMain"}) w.Unload(name);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        SetMessageResponder(nullptr);
    }

    template <class T>
    T* Open(const QString& name) {
        return ShowActive<T>(w, name);
    }

    // Reports go to a text printer kept for the test to read.
    ReportPrinter TextPrinterHook() {
        return [this](const ReportBody& report, QWidget*) {
            auto device = std::make_unique<TextPrinter>();
            statuses.push_back(report(*device, MessageAsker()));
            printed = std::move(device);
        };
    }

    // Types a fresh entry into a field and leaves it with Enter.
    static void Enter(QWidget* field, const QString& text) {
        field->setFocus(Qt::MouseFocusReason);
        QTest::keyClicks(field, text);
        QTest::keyClick(field, Qt::Key_Return);
    }
    static QString TextOf(QWidget* field) {
        if (auto* c = qobject_cast<QComboBox*>(field)) return c->currentText();
        return qobject_cast<QLineEdit*>(field)->text();
    }

    // A grid row's texts, readable in failures.
    static std::vector<std::string> Row(const Grid* grid, int row) {
        std::vector<std::string> out;
        for (const QString& text : grid->RowTexts(row)) out.push_back(text.toStdString());
        return out;
    }
    static bool BodyEmpty(const Grid* grid) { return GridBodyEmpty(grid); }

    std::vector<std::string> MessageTexts() const {
        std::vector<std::string> out;
        for (const Message& m : messages) out.push_back(m.text);
        return out;
    }

    AppState s;
    WindowModel w;
    std::vector<Message> messages;
    Answer yesNo = Answer::Yes;
    std::vector<ReportStatus> statuses;
    std::unique_ptr<TextPrinter> printed;
};

}  // namespace qv::test
