// An exception that escapes an event handler is reported and the program goes on.
#include <gtest/gtest.h>

#include <QEvent>
#include <QTimer>
#include <clocale>
#include <stdexcept>
#include <vector>

#include "core/base/numbers.h"
#include "gui/app/guarded_application.h"
#include "gui/platform/message_box.h"
#include "support/answers.h"

namespace qv {
namespace {

class Thrower : public QObject {
public:
    bool event(QEvent* e) override {
        if (e->type() == QEvent::User) throw RuntimeError("Overflow");
        return QObject::event(e);
    }
};

TEST(GuardedApplication, EscapedExceptionsAreReportedAndTheLoopGoesOn) {
    // Answered as every GUI test's messages are; this program has no fixture of its own.
    test::AnswerPolicy answers;
    std::vector<Message> seen;
    SetMessageResponder([&](const Message& m) {
        seen.push_back(m);
        return answers.Next(m);
    });
    Thrower thrower;
    QEvent direct(QEvent::User);
    QCoreApplication::sendEvent(&thrower, &direct);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_NE(seen[0].text.find("Overflow"), std::string::npos);
    EXPECT_EQ(seen[0].title, "Help");

    // From the event loop: a posted event and a timer's slot both throw; the loop still quits.
    QCoreApplication::postEvent(&thrower, new QEvent(QEvent::User));
    QTimer::singleShot(0, [] { throw std::logic_error("slot failed"); });
    QTimer::singleShot(20, [] { QCoreApplication::quit(); });
    EXPECT_EQ(QCoreApplication::exec(), 0);
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_TRUE(seen[1].text.find("slot failed") != std::string::npos ||
                seen[2].text.find("slot failed") != std::string::npos);
    SetMessageResponder(nullptr);
}

}  // namespace
}  // namespace qv

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qv::GuardedApplication app(argc, argv);
    setlocale(LC_NUMERIC, "C");
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
