// The data of the graph last requested from a results window: the x and y values of its points,
// the legend texts and which graph it is. The run state owns one table; every request overwrites
// it and the graph window draws from it.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kesp {

// The twelve graphs a results window can list; the value is the item data of the list entry.
enum class GraphCode : std::int16_t {
    GraphSFvsDepth = 0,
    GraphSFvsEntryHeight = 1,
    GraphSFvsCrosscutSpacing = 2,
    GraphSFvsFirstBarrierWidth = 3,
    GraphSFvsSecondBarrierWidth = 4,
    GraphCIBvsDepth = 5,
    GraphAvgStressProfile = 6,
    GraphAvgStressProfileDetail = 7,
    GraphStressProfile = 8,
    GraphStressProfileDetail = 9,
    GraphMSStressvsInterburden = 10,
    GraphMSStressvsRemnantWidth = 11,
};

inline constexpr int kGraphCodeCount = 12;

struct GraphTable {
    // Values[column][point]: column 0 the x value, column i the y value of series i. Points are
    // counted from 1 (index 0 of each column is unused), so Values[c].size() is points + 1.
    std::vector<std::vector<float>> Values;
    std::int32_t PointCount = 0;
    GraphCode Code = GraphCode::GraphSFvsDepth;  // the graph last requested
    std::array<std::string, 4> SeriesNames;      // legend texts of series 1 to 4
    std::int16_t SweepSeriesCount = 0;           // series columns the request filled (1, 2 or 4)

    // Columns 0..lastColumn and points 1..points, all cleared to 0.
    void Redim(int lastColumn, int points) {
        Values.assign(static_cast<std::size_t>(lastColumn) + 1,
                      std::vector<float>(static_cast<std::size_t>(points) + 1, 0.0f));
    }
    int ColumnCount() const { return static_cast<int>(Values.size()); }
    // Points the table has room for (not the number filled; that is PointCount).
    int PointCapacity() const { return Values.empty() ? 0 : static_cast<int>(Values[0].size()) - 1; }
    // 0 for a column or point outside the table.
    float At(int column, int point) const {
        if (column < 0 || column >= ColumnCount() || point < 1 || point > PointCapacity()) return 0.0f;
        return Values[static_cast<std::size_t>(column)][static_cast<std::size_t>(point)];
    }
};

}  // namespace kesp
