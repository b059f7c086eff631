// Numbers beyond the double range, typed or pasted into any entry field, get the message and
// leave the value as it was; the program goes on.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <vector>

#include "core/base/app_state.h"
#include "core/base/dates.h"
#include "gui/capital/capital_windows.h"
#include "gui/growth/growth_windows.h"
#include "gui/platform/message_box.h"
#include "gui/platform/window_model.h"
#include "gui/retirement/retirement_windows.h"
#include "gui/trenddb/dbase_window.h"
#include "gui/trenddb/trenddb_windows.h"
#include "support/window_test_fixture.h"

namespace qv {
namespace {

const Message kTooLarge{"Number too large, the previous value is kept.", "Help", Buttons::Ok,
                        Icon::Exclamation};

// The fixture is also a test::MessageRecorder, and the tests read and clear its messages member to
// see which messages the windows raised.
class EntryOverflow : public ::testing::Test, public test::MessageRecorder {
protected:
    // The short-date style and currency symbol are set before any window group is registered
    // against s and w.
    void SetUp() override {
        SetShortDateStyle({DateOrder::MDY, '/'});
        s.CurrencySymbol = "$";
        RegisterGrowthWindows(s, w);
        RegisterRetirementWindows(s, w);
        RegisterCapitalWindows(s, w);
        RegisterTrenddbWindows(s, w);
    }
    // Every loaded window is unloaded, then deferred deletes are delivered, so widgets queued with
    // deleteLater are destroyed before s and w go away.
    void TearDown() override {
        for (WindowId id : w.LoadedIds()) w.Unload(id);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    QWidget* Open(WindowId id) { return test::ShowActive<QWidget>(w, id); }
    // Any field that is not a QComboBox is taken to be a QLineEdit; for other widget types the
    // cast yields null.
    static QString TextOf(QWidget* field) {
        if (auto* c = qobject_cast<QComboBox*>(field)) return c->currentText();
        return qobject_cast<QLineEdit*>(field)->text();
    }
    // A key starts the entry, then the whole text is replaced by typing or by Ctrl+V.
    static void Put(QWidget* field, const QString& text, bool paste) {
        field->setFocus(Qt::MouseFocusReason);
        QTest::keyClick(field, '1');
        if (paste) {
            QApplication::clipboard()->setText(text);
            // Ctrl+A selects the '1' just typed, so the paste replaces the whole text instead of
            // adding to it.
            QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
        } else {
            // Backspace removes the starting '1', so the field ends up holding exactly the typed
            // text.
            QTest::keyClick(field, Qt::Key_Backspace);
            QTest::keyClicks(field, text);
        }
        // The field must show the full text before the commit; otherwise a changed text afterwards
        // would not show that the value was restored.
        EXPECT_EQ(TextOf(field), text);
    }
    int TooLargeCount() const {
        // Only messages equal to kTooLarge in text, title, buttons and icon are counted; other
        // messages are ignored.
        return static_cast<int>(std::count(messages.begin(), messages.end(), kTooLarge));
    }
    std::vector<int64_t> Inputs() const {
        std::vector<int64_t> raw;
        // The bound is inclusive, so slots 0 through Last() are all captured.
        for (int i = 0; i <= s.InputValues.Last(); ++i) raw.push_back(s.InputValues[i].Raw());
        return raw;
    }

    AppState s;
    WindowModel w;
};

// 309 nines is close to 10^309, above the largest double (about 1.8e308), so it overflows when
// typed; kPasted overflows the same way in exponent form.
const QString kNines(309, QLatin1Char('9'));
const QString kPasted = "1e999";

TEST_F(EntryOverflow, CalculatorFieldsKeepTheirValue) {
    struct Case {
        WindowId window;
        const char* field;
    };
    const Case cases[] = {
        {WindowId::Growth, "InLumpInv"},   {WindowId::Growth, "InTerm"},     {WindowId::Compound, "InCost"},
        {WindowId::Compound, "InTerm"},    {WindowId::Income, "InInvest"},   {WindowId::Income, "InRate"},
        {WindowId::Plan401k, "InCurrBal"}, {WindowId::Capital, "InLumpInv"}, {WindowId::Capital, "InRate"},
    };
    for (const Case& c : cases) {
        // Each field is tried once typed and once pasted, in a freshly opened window each time,
        // because the window is unloaded at the end of the pass.
        for (const bool paste : {false, true}) {
            SCOPED_TRACE(testing::Message() << c.window << "." << c.field << (paste ? " pasted" : " typed"));
            QWidget* window = Open(c.window);
            auto* field = window->findChild<QWidget*>(c.field);
            ASSERT_NE(field, nullptr);
            const std::vector<int64_t> before = Inputs();
            messages.clear();
            Put(field, paste ? kPasted : kNines, paste);
            QTest::keyClick(field, Qt::Key_Return);  // leaves the field: the commit
            EXPECT_EQ(TooLargeCount(), 1);
            EXPECT_EQ(Inputs(), before);
            // The field must not still show the rejected text; some earlier text has to come back.
            EXPECT_NE(TextOf(field), paste ? kPasted : kNines);
            w.Unload(c.window);
            // Flushing deferred deletes here lets the next Open build a new window instead of
            // reusing one that is being destroyed.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
}

TEST_F(EntryOverflow, TrendEntryBoxesKeepTheirValue) {
    Open(WindowId::TrendMenu);
    // The trend menu is opened before the entry window, and the result is cast to Dbase so that
    // its boxes can be reached directly.
    auto* e = qobject_cast<Dbase*>(Open(WindowId::TrendEntry));
    ASSERT_NE(e, nullptr);
    // A year and its earnings first, so that there is a previous value to keep.
    Put(e->InDatext[0], "1996", false);
    QTest::keyClick(e->InDatext[0], Qt::Key_Return);
    Put(e->InEarnTxt[0], "125", false);
    QTest::keyClick(e->InEarnTxt[0], Qt::Key_Return);
    ASSERT_TRUE(messages.empty());

    for (QLineEdit* box : {e->InDatext[0], e->InEarnTxt[0]}) {
        SCOPED_TRACE(box->objectName().toStdString());
        const QString shown = box->text();
        // Both table cells are captured so that either box's commit can be checked against changes
        // to them.
        const Cell year = s.EarningsTable(0, 1), earnings = s.EarningsTable(1, 1);
        messages.clear();
        Put(box, kPasted, true);
        QTest::keyClick(box, Qt::Key_Return);
        EXPECT_EQ(TooLargeCount(), 1);
        EXPECT_EQ(box->text(), shown);
        EXPECT_EQ(s.EarningsTable(0, 1), year);
        EXPECT_EQ(s.EarningsTable(1, 1), earnings);
    }

    messages.clear();
    // InValue is committed by clicking AddRecord instead of Return; the result must be no record
    // and exactly one message, which is the too-large one.
    Put(e->InValue, kPasted, true);
    e->AddRecord->click();
    EXPECT_EQ(TooLargeCount(), 1);
    EXPECT_EQ(s.RecordCount, 0);
    EXPECT_EQ(messages.size(), 1u);
}

}  // namespace
}  // namespace qv
