// QTRY_VERIFY, QTRY_COMPARE and their _WITH_TIMEOUT forms wait while the event loop turns, as
// the GUI tests want; but the check they end with is Qt's own, which nothing reports outside a
// QTest run, so a wait that timed out would pass unseen. Here that check is GoogleTest's: a
// failed wait fails the test and ends it, as an ASSERT does.
#pragma once

#include <gtest/gtest.h>

#include <QTest>

#undef QVERIFY
#define QVERIFY(statement) ASSERT_TRUE(statement) << #statement
#undef QVERIFY2
#define QVERIFY2(statement, description) ASSERT_TRUE(statement) << #statement << ": " << (description)
#undef QCOMPARE
#define QCOMPARE(actual, expected) ASSERT_EQ(actual, expected)
#undef QFAIL
#define QFAIL(message) FAIL() << (message)
