// Collected writes become runs of adjacent rows per column; a later write to a cell replaces an earlier one.
#include "workbook/office/OfficeWriteBatch.h"

#include <gtest/gtest.h>

namespace tallivor {
namespace {

TEST(OfficeWriteBatchTest, AdjacentRowsOfAColumnBecomeOneRun) {
    OfficeWriteBatch batch;
    // In the order a writing loop produces them: row by row, several columns per row, gaps in some columns.
    for (long long row = 2; row <= 5; ++row) {
        batch.addTextFormat(row, 3);
        batch.addValue(row, 3, "G" + std::to_string(row));
        if (row != 4) {
            batch.addTextFormat(row, 1);
            batch.addValue(row, 1, "A" + std::to_string(row));
        }
    }
    batch.addTextFormat(9, 3);
    batch.addValue(3, 7, "nur Wert"); // a value without a text format
    batch.addValue(2, 3, "G2 neu");   // replaces the first value of row 2

    EXPECT_EQ(batch.size(), 9u);
    EXPECT_EQ(batch.textFormatRuns(), (std::vector<CellRun>{{1, 2, 3}, {1, 5, 5}, {3, 2, 5}, {3, 9, 9}}));
    EXPECT_EQ(batch.valueRuns(), (std::vector<ValueRun>{{1, 2, {"A2", "A3"}},
                                                        {1, 5, {"A5"}},
                                                        {3, 2, {"G2 neu", "G3", "G4", "G5"}},
                                                        {7, 3, {"nur Wert"}}}));
    batch.clear();
    EXPECT_TRUE(batch.empty());
    EXPECT_TRUE(batch.textFormatRuns().empty());
    EXPECT_TRUE(batch.valueRuns().empty());
}

} // namespace
} // namespace tallivor
