#include "core/growth/periodic_deposit.h"

#include "core/base/csv.h"
#include "core/base/format.h"

namespace qv {

YearAmountOutcome CalcYearAmount(Currency deposit, Currency ratePercent, int depositsPerYear,
                                 const std::string& currencySymbol) {
    YearAmountOutcome out;
    if (ratePercent == Currency{}) return out;
    try {
        const int n = depositsPerYear;
        const double p = DivDbl(DivDbl(ratePercent.ToDouble(), 100.0), n);
        const double q = MulCurDbl(deposit, p);
        // The first deposit earns n periods of interest, the last one period.
        double interest = 0.0;
        for (int k = 1; k <= n; ++k) interest += k * q;
        Currency amount = AddCurDbl(MulCurInt(deposit, n), interest);
        // To whole cents, halves upward.
        amount =
            Currency::FromDouble(DivDbl(IntPart(AddCurDbl(MulCurInt(amount, 100), 0.5)).ToDouble(), 100.0));
        out.yearAmount = amount;
        out.resultCaption = PadLeft(currencySymbol + Format(amount, "####,,###.00"), 13);
    } catch (const RuntimeError&) {
        // The dialog has no message of its own for an amount beyond the Currency range.
        out.yearAmount = Currency{};
        out.resultCaption = std::string();
        out.message = Message{"Wrong entry, try again", "Help"};
    }
    return out;
}

std::string YearAmountCsv(const YearAmountOutcome& r, ExportValues values) {
    if (r.message) return {};
    return CsvLine({"Amount at end of Year"}) +
           CsvLine({r.resultCaption ? ExportMoney(r.yearAmount, values) : ""});
}

}  // namespace qv
