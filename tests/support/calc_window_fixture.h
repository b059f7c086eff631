// The growth and retirement windows on the one GUI fixture: the real menu, a stand-in chart
// window, Yes/No questions answered as every GUI test's are (`yesNo`, see AnswerPolicy), and
// reports printed on a text printer.
#pragma once

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <memory>
#include <vector>

#include "core/base/printing.h"
#include "gui/app/menu_window.h"
#include "gui/growth/growth_windows.h"
#include "gui/platform/grid.h"
#include "gui/platform/message_box.h"
#include "gui/platform/qt_printer.h"
#include "gui/retirement/retirement_windows.h"
#include "support/gui_fixture.h"
#include "support/retirement_test_util.h"

namespace qv::test {

class CalcWindowTest : public GuiFixture {
protected:
    void SetUp() override {
        RegisterGrowthWindows(s, w);
        RegisterRetirementWindows(s, w);
        w.Register(WindowId::Menu, "MenuMain", [this] { return new MenuMain(s, w); });
        w.Register(WindowId::Chart, "Form1", [] {
            auto* chart = new Panel;
            chart->SetCaption("Charts");
            return chart;
        });
    }

    // Reports go to a text printer kept for the test to read.
    ReportPrinter TextPrinterHook() {
        return [this](const ReportBody& report, QWidget*) {
            auto device = std::make_unique<TextPrinter>();
            statuses.push_back(report(*device, MessageAsker()));
            printed = std::move(device);
        };
    }

    Answer& yesNo = answer;
    std::vector<ReportStatus> statuses;
    std::unique_ptr<TextPrinter> printed;
};

}  // namespace qv::test
