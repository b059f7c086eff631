// The calculator window tests on the one GUI fixture: the windows under test with stand-in menu
// and chart windows, and Yes/No questions answered as every GUI test's are (see AnswerPolicy).
#pragma once

#include <QApplication>
#include <QComboBox>
#include <QTest>

#include "gui/platform/grid.h"
#include "gui/platform/message_box.h"
#include "gui/platform/window_model.h"
#include "support/gui_fixture.h"

namespace qv::test {

class WindowFixture : public GuiFixture {
protected:
    void SetUp() override {
        RegisterWindows();
        w.Register(WindowId::Menu, "MenuMain", [] { return new Panel; });
        w.Register(WindowId::Chart, "Form1", [] { return new Panel; });
    }

    // The windows under test, registered before the stand-ins.
    virtual void RegisterWindows() = 0;
};

}  // namespace qv::test
