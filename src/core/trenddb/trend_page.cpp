/*
 * Turns trend records into one chart page. ReadTrendPage picks the rows of a span, labels their
 * dates and checks every value. It adds moving averages for the line look and fits a round scale
 * around everything drawn. FitTrendScale and RoundStep choose steps of 1, 2 or 5 times a power of
 * ten.
 */
#include "core/trenddb/trend_page.h"

#include <algorithm>
#include <cmath>

#include "core/trenddb/averages.h"
#include "core/trenddb/trend_records.h"

namespace qv {

namespace {

// 1, 2 or 5 times a power of ten, at least `raw`.
double RoundStep(double raw) {
    // raw must be above zero, which FitTrendScale's positive span/5 gives; for 3.6 the power is 1,
    // and 1 and 2 fall short, so the step is 5.
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    for (double m : {1.0, 2.0, 5.0, 10.0})
        if (m * power >= raw) return m * power;
    return 10 * power;
}

const Cell& RecordCell(const TrendData& data, int row, const Cell TrendRecord::*field) {
    static const Cell empty;
    // Rows past the records, which the bars' empty points reach, read this empty cell instead of
    // indexing out of range.
    if (row < 1 || row > static_cast<int>(data.records.size())) return empty;
    return data.records[static_cast<size_t>(row - 1)].*field;
}

}  // namespace

std::string TrendPointLabel(const Cell& date) {
    if (IsEmpty(date)) return {};
    if (const auto d = CellToDate(date)) return FormatDmyy(*d);
    return CellPlainText(date);
}

TrendScale FitTrendScale(const std::vector<double>& values) {
    double lo = 0, hi = 0;
    bool any = false;
    for (double v : values) {
        if (!std::isfinite(v)) continue;
        lo = any ? std::min(lo, v) : v;
        hi = any ? std::max(hi, v) : v;
        any = true;
    }
    if (!any) return {};
    // A single value has no spread, so its own size (at least 1) is used: values all 7 give span
    // 7, step 2 and a scale from 6 to 8.
    const double span = hi > lo ? hi - lo : std::max(std::abs(hi), 1.0);
    const double step = RoundStep(span / 5);
    // 5% of the span is added at each side and rounded outward to whole steps: values 12 to 30
    // give span 18, step 5 and a scale from 10 to 35.
    TrendScale s{std::floor((lo - span * 0.05) / step) * step, std::ceil((hi + span * 0.05) / step) * step,
                 step};
    // Values all above zero keep a scale above zero.
    if (lo >= 0 && s.low < 0) s.low = 0;
    return s;
}

TrendPageRead ReadTrendPage(const TrendData& data, TrendPageSpan span, TrendLook look,
                            const std::vector<int>& periods) {
    TrendPageRead read;
    TrendPage& page = read.page;
    page.title = data.name;
    const int records = static_cast<int>(data.records.size());

    std::vector<double> newestFirst;
    // The averages need every value, so one bad value anywhere stops the page before any point is
    // read.
    if (look == TrendLook::Lines) {
        for (const TrendRecord& r : data.records) {
            const auto v = CellNumber(r.value);
            if (!v) {
                read.badValue = CellPlainText(r.value);
                return read;
            }
            newestFirst.push_back(*v);
        }
        // The line look has no point past the records.
        span.last = std::min(span.last, records);
        // When first lies past the records, the span can shrink here to no points at all.
        span.points = std::max(0, span.last - span.first + 1);
    }
    page.points = span.points;
    // Walking from last down to first puts the oldest point first.
    for (int row = span.last; row >= span.first; --row)
        page.dates.push_back(TrendPointLabel(RecordCell(data, row, &TrendRecord::date)));
    for (int row = span.last; row >= span.first; --row) {
        const Cell& value = RecordCell(data, row, &TrendRecord::value);
        const auto v = CellNumber(value);
        // Returns with the values read so far, so the bars stop at this one.
        if (!v) {
            read.badValue = CellPlainText(value);
            return read;
        }
        page.values.push_back(*v);
    }
    std::vector<double> shown = page.values;
    for (int period : look == TrendLook::Lines ? periods : std::vector<int>{}) {
        const auto all = MovingAverages(newestFirst, period);
        TrendAverageLine line{period, {}};
        for (int row = span.last; row >= span.first; --row) {
            // The averages are indexed like newestFirst, so row r is entry r-1.
            const auto& a = all[static_cast<size_t>(row - 1)];
            line.values.push_back(a);
            if (a) shown.push_back(*a);
        }
        page.averages.push_back(std::move(line));
    }
    // The scale covers the averages too, so no average line runs off the chart.
    page.scale = FitTrendScale(shown);
    return read;
}

}  // namespace qv
