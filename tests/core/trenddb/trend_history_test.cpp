#include "core/trenddb/trend_history.h"

#include <gtest/gtest.h>

#include "core/base/messages.h"
#include "core/trenddb/qrx_file.h"
#include "core/trenddb/trend_sort.h"
#include "support/trend_test_util.h"

namespace qv::test {
namespace {

class HistoryTest : public TrendTest {
protected:
    void SetUp() override {
        TrendTest::SetUp();
        PutRecords({{Jan(3), 12}, {Jan(17), 12.5}, {Jan(10), 12.25}});
        state.DatabaseName = "Sample Fund";
        state.EarningsTable(0, 1) = 1996.0;
        state.EarningsTable(1, 1) = 1.25;
        state.EarningsCount = 1;
        state.LoadedFileName = "sample.qrx";
        state.LoadedFilePath = "/data/sample.qrx";
        history.Reset(TakeTrendSnapshot(state));
    }
    // Runs a step as the windows do: snapshots around it.
    template <class F>
    void Step(const std::string& name, F&& change) {
        const TrendSnapshot before = TakeTrendSnapshot(state);
        change();
        history.Done(name, before, TakeTrendSnapshot(state));
    }
    bool Undo() {
        auto move = history.Undo(TakeTrendSnapshot(state));
        if (move) RestoreTrendSnapshot(state, move->data, move->withFile);
        return move.has_value();
    }
    bool Redo() {
        auto move = history.Redo(TakeTrendSnapshot(state));
        if (move) RestoreTrendSnapshot(state, move->data, move->withFile);
        return move.has_value();
    }
    std::string Bytes() const { return *QrxBytes(*TrendDataFromState(state).value).value; }
    std::optional<std::string> UndoName() const { return history.UndoName(TakeTrendSnapshot(state)); }
    std::optional<std::string> RedoName() const { return history.RedoName(TakeTrendSnapshot(state)); }

    TrendHistory history;
};

TEST_F(HistoryTest, UndoingDeleteAllBringsBackTheDatabaseAndItsFile) {
    const std::string saved = Bytes();
    state.FileChanged = 0;
    Step("Delete All", [&] { DeleteAllRecords(state, [](const Message&) { return Answer::No; }); });
    ASSERT_EQ(state.RecordCount, 0);
    EXPECT_EQ(UndoName(), "Delete All");
    EXPECT_FALSE(RedoName());

    ASSERT_TRUE(Undo());
    EXPECT_EQ(Bytes(), saved);
    EXPECT_EQ(state.LoadedFilePath, "/data/sample.qrx");
    EXPECT_EQ(state.FileChanged, 1);  // an undo is a change like any other
    EXPECT_FALSE(UndoName());
    EXPECT_EQ(RedoName(), "Delete All");

    ASSERT_TRUE(Redo());
    EXPECT_EQ(state.RecordCount, 0);
    EXPECT_EQ(state.DatabaseName, "");
    EXPECT_EQ(state.LoadedFilePath, "");
    ASSERT_TRUE(Undo());
    EXPECT_EQ(Bytes(), saved);
    EXPECT_FALSE(Undo());
}

TEST_F(HistoryTest, WorkDoneAfterAStepIsUndoneFirstAndDropsTheRedo) {
    Step("Sort", [&] { SortRecordsByDate(state); });
    const std::string sorted = Bytes();
    // A record typed after the sort, outside any named step.
    ASSERT_FALSE(AddNewRecord(state, "1/24/1997", "13"));
    EXPECT_EQ(UndoName(), TrendHistory::kTyping);
    ASSERT_TRUE(Undo());
    EXPECT_EQ(Bytes(), sorted);
    EXPECT_EQ(UndoName(), "Sort");
    ASSERT_TRUE(Undo());
    EXPECT_EQ(CellToDate(state.WorkTable(1, 1)), Jan(3));  // the order before the sort
    EXPECT_EQ(RedoName(), "Sort");

    // A new change: nothing is left to redo, the change itself can be undone.
    CommitDatabaseName(state, "Other Fund");
    EXPECT_FALSE(RedoName());
    EXPECT_FALSE(Redo());
    ASSERT_TRUE(Undo());
    EXPECT_EQ(state.DatabaseName, "Sample Fund");
}

TEST_F(HistoryTest, WhatChangesNothingIsNoStep) {
    // Renumbering by a listing, and a sort of sorted records, change no data.
    Step("Sort", [&] { SortRecordsByDate(state); });
    ListRecords(state);
    Step("Sort", [&] { SortRecordsByDate(state); });
    ASSERT_TRUE(Undo());
    EXPECT_FALSE(UndoName());
    // Earnings rows tidied to 0 are as empty as before.
    const TrendSnapshot before = TakeTrendSnapshot(state);
    CollectEarnings(state, "10");
    EXPECT_TRUE(SameTrendData(before, TakeTrendSnapshot(state)));
}

TEST_F(HistoryTest, ASaveSinceTheStepKeepsItsFile) {
    Step("Import (Replace)", [&] {
        state.LoadedFileName.clear();
        state.LoadedFilePath.clear();
        state.WorkTable(2, 1) = 99.0;
    });
    // Saved under a new name: undoing the import keeps that file for the data.
    state.LoadedFileName = "new.qrx";
    state.LoadedFilePath = "/data/new.qrx";
    ASSERT_TRUE(Undo());
    EXPECT_EQ(state.WorkTable(2, 1), Cell{12.0});
    EXPECT_EQ(state.LoadedFilePath, "/data/new.qrx");
}

TEST_F(HistoryTest, TheOldestStepsGoBeyondTheLimit) {
    for (size_t i = 0; i < TrendHistory::kMaxSteps + 5; ++i)
        Step("Correct Record", [&] { state.WorkTable(2, 1) = static_cast<double>(i + 100); });
    size_t undone = 0;
    while (Undo()) ++undone;
    EXPECT_EQ(undone, TrendHistory::kMaxSteps);
    EXPECT_EQ(state.WorkTable(2, 1), Cell{104.0});
}

}  // namespace
}  // namespace qv::test
