// One page of the trend chart as the bars, the line look and the printouts show it: the dates
// and values of rows `last` down to `first` (oldest first), the moving averages laid over the
// line look and the scale it is drawn on. Built by one reader from the trend data, so every
// value is checked in one place.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/trenddb/qrx_file.h"

namespace qv {

// Rows of the newest and the oldest record on the page (1 the newest record), and the points
// the bars draw: at least 2, so a page of one record has an empty point past the records.
struct TrendPageSpan {
    int first = 0;
    int last = 0;
    int points = 0;
};

// The bars need the values of their page only; the line look's averages reach into older
// pages, so it needs every value.
enum class TrendLook { Bars, Lines };

struct TrendAverageLine {
    int period = 0;
    std::vector<std::optional<double>> values;  // one per point; nothing before a full window
};

// Round steps of the value axis; low and high are whole steps.
struct TrendScale {
    double low = 0;
    double high = 1;
    double step = 0.2;
};

struct TrendPage {
    std::string title;
    int points = 0;                  // the points of the chart
    std::vector<std::string> dates;  // "d-m-yy", oldest first; empty past the records
    std::vector<double> values;      // as many as were read: the bars stop at a value that is no number
    std::vector<TrendAverageLine> averages;
    TrendScale scale;  // around the values and the averages
};

struct TrendPageRead {
    TrendPage page;
    std::optional<std::string> badValue;  // the text of the first value that is no number
};

// Bars: the span as it is, rows past the records empty (no date, value 0). Lines: the rows of
// records in the span, with a moving average for each period computed over all the records;
// a value anywhere that is no number leaves the page without values.
TrendPageRead ReadTrendPage(const TrendData& data, TrendPageSpan span, TrendLook look,
                            const std::vector<int>& periods = {});

// A scale of round steps around the values with a margin, reaching zero only when the values
// come near it; values that are not finite are left out.
TrendScale FitTrendScale(const std::vector<double>& values);

// A record's date under the points: "d-m-yy"; a text that is no date as it is.
std::string TrendPointLabel(const Cell& date);

}  // namespace qv
