#include "core/solve/solver.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace qv {

InputGrid GridOf(const InputRow& input) {
    switch (input.kind) {
        case InputKind::Rate: {
            // The box shows two decimals; a minus only where it takes one, and never -100 % or below.
            const Currency hundredth = Currency::FromRaw(Currency::kScale / 100);
            if (input.negative)
                return {Currency::Units(-100) + hundredth, Currency::Units(kSolveRateLimit), hundredth, true};
            return {Currency{}, Currency::Units(kSolveRateLimit), hundredth};
        }
        case InputKind::Years:
            return {Currency::Units(1), Currency::Units(input.maxYears > 0 ? input.maxYears : 50),
                    Currency::Units(1)};
        case InputKind::Amount:
        case InputKind::Text:
            break;
    }
    return {Currency{}, Currency::Units(kSolveAmountLimit), Currency::FromRaw(Currency::kScale / 100)};
}

namespace {

// Every grid is small enough that it is walked in full.
constexpr int64_t kWalkWhole = 64;
constexpr int kSamples = 8;

// The search runs on steps k = 0 .. last, counted from the end where the answer's results meet
// the target more easily: from the low end for the smallest value, from the high end for the
// largest. The result then rises (or stays) with k in both directions.
class Search {
public:
    Search(AppState& s, const SolveRequest& r) : s_(s), r_(r), slot_(r.input->slot), grid_(GridOf(*r.input)) {
        last_ = (grid_.high.Raw() - grid_.low.Raw()) / grid_.step.Raw();
    }

    Currency ValueAt(int64_t k) const {
        const int64_t offset = k * grid_.step.Raw();
        return Currency::FromRaw(r_.direction == SolveDirection::Smallest ? grid_.low.Raw() + offset
                                                                          : grid_.high.Raw() - offset);
    }
    int64_t StepOf(Currency value) const {
        const Currency v = std::clamp(value, grid_.low, grid_.high);
        const int64_t i = (v.Raw() - grid_.low.Raw() + grid_.step.Raw() / 2) / grid_.step.Raw();
        return r_.direction == SolveDirection::Smallest ? i : last_ - i;
    }

    std::optional<Currency> Try(int64_t k) {
        for (const auto& [at, m] : seen_)
            if (at == k) return m;
        s_.InputValues[slot_] = ValueAt(k);
        const std::optional<Currency> m = Measure();
        ++result_.trials;
        if (m) seen_.emplace_back(k, *m);
        return m;
    }
    std::optional<Currency> Measure() {
        try {
            return r_.measure(s_);
        } catch (const RuntimeError&) {
            return std::nullopt;
        }
    }
    Currency Seen(int64_t k) const {
        for (const auto& [at, m] : seen_)
            if (at == k) return m;
        throw RuntimeError("a step the search did not measure");
    }
    bool Meets(const std::optional<Currency>& m) const { return m && *m >= r_.target; }

    SolveResult Run() {
        int64_t k0 = StepOf(s_.InputValues[slot_]);
        std::optional<Currency> m0 = Try(k0);
        if (!m0 && k0 != 0) m0 = Try(k0 = 0);
        if (!m0) return Failed(k0);

        int64_t lo = -1, hi = -1;  // lo misses the target, hi meets it
        if (Meets(m0)) {
            hi = k0;
            for (int64_t d = 1; hi > 0; d *= 2) {
                const int64_t j = std::max<int64_t>(0, hi - d);
                const std::optional<Currency> m = Try(j);
                if (!m) return Failed(j);
                if (!Meets(m)) {
                    lo = j;
                    break;
                }
                hi = j;
            }
        } else {
            lo = k0;
            for (int64_t d = 1; lo < last_;) {
                const int64_t j = std::min(last_, lo + d);
                const std::optional<Currency> m = Try(j);
                if (!m) {
                    // Beyond some value the figures overflow: close in on it with shorter steps.
                    if (j == lo + 1) return Failed(j);
                    d = std::max<int64_t>(1, d / 4);
                    continue;
                }
                if (Meets(m)) {
                    hi = j;
                    break;
                }
                lo = j;
                d *= 2;
            }
        }
        while (hi >= 0 && lo >= 0 && hi - lo > 1) {
            const int64_t mid = lo + (hi - lo) / 2;
            const std::optional<Currency> m = Try(mid);
            if (!m) return Failed(mid);
            (Meets(m) ? hi : lo) = mid;
        }

        Sample(hi >= 0 ? std::min(last_, 2 * hi + 1) : last_);
        if (!Monotonic()) return result_;
        // Every step named below was measured on the way (lo reached the last step when no value met).
        if (hi < 0) {
            result_.status = SolveStatus::Unreachable;
            result_.at = ValueAt(lo);
            result_.result = Seen(lo);
            return result_;
        }
        const bool openEnd = r_.direction == SolveDirection::Largest || grid_.openLow;
        result_.status = hi == 0 && openEnd ? SolveStatus::Everywhere : SolveStatus::Found;
        result_.value = ValueAt(hi);
        result_.achieved = Seen(hi);
        if (lo >= 0) {
            result_.beyond = ValueAt(lo);
            result_.beyondAchieved = Seen(lo);
        }
        return result_;
    }

private:
    SolveResult Failed(int64_t k) {
        result_.status = SolveStatus::Fails;
        result_.at = ValueAt(k);
        return result_;
    }

    // Samples across the steps up to `top` (all of them on a short grid).
    void Sample(int64_t top) {
        if (top <= kWalkWhole) {
            for (int64_t k = 0; k <= top; ++k) Try(k);
            return;
        }
        for (int i = 0; i <= kSamples; ++i) Try(top / kSamples * i);
    }

    bool Monotonic() {
        std::sort(seen_.begin(), seen_.end());
        for (size_t i = 1; i < seen_.size(); ++i) {
            if (seen_[i].second >= seen_[i - 1].second) continue;
            result_.status = SolveStatus::NotMonotonic;
            // In the order of the input's values.
            auto a = seen_[i - 1], b = seen_[i];
            if (r_.direction == SolveDirection::Largest) std::swap(a, b);
            result_.at = ValueAt(a.first);
            result_.result = a.second;
            result_.otherAt = ValueAt(b.first);
            result_.otherResult = b.second;
            return false;
        }
        return true;
    }

    AppState& s_;
    const SolveRequest& r_;
    int slot_;
    InputGrid grid_;
    int64_t last_ = 0;
    std::vector<std::pair<int64_t, Currency>> seen_;
    SolveResult result_;
};

}  // namespace

SolveResult Solve(AppState& s, const SolveRequest& request) {
    const int slot = request.input->slot;
    const Currency kept = s.InputValues[slot];
    SolveResult result;
    try {
        result = Search(s, request).Run();
    } catch (...) {
        s.InputValues[slot] = kept;
        throw;
    }
    s.InputValues[slot] = kept;
    return result;
}

}  // namespace qv
