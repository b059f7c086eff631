// The risk verb's option texts read into a request (words split at NUL bytes after "risk"),
// then, made small, run: a request read holds only what the engine takes, and the engine
// answers it with figures or a sentence, never a crash or an exception.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/cli/cli_args.h"
#include "core/cli/cli_verbs.h"
#include "core/risk/risk.h"
#include "fuzz_words.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    NoUserInputs();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<std::string> words = WordsAtNul(data, size);
    if (words.empty() || words.size() > 48) return 0;
    const std::string plan = words.front();
    words.erase(words.begin());
    qv::RiskRequest rq;
    try {
        rq = qv::cli::ReadRiskRequest(plan, words);
    } catch (const qv::cli::UsageError&) {
        return 0;
    }
    const qv::RiskPlan& p = rq.plan;
    if (p.years < 1 || p.years > qv::kMaxRiskYears) std::abort();
    if (rq.paths < 1 || rq.paths > qv::kMaxRiskPaths) std::abort();
    if (p.lump < qv::Currency{} || p.annual < qv::Currency{} || p.capital < qv::Currency{}) std::abort();
    if (rq.source.kind != qv::RiskSourceKind::Simulated && rq.source.history.empty()) std::abort();
    // A few paths on one thread keep each run short; the figures' range is the engine's to check.
    rq.paths = std::min<int64_t>(rq.paths, 16);
    rq.threads = 1;
    const qv::RiskResult r = qv::RunRisk(rq);
    if (!r.error && (r.percentiles.size() != static_cast<size_t>(p.years) || r.verdict.empty())) std::abort();
    return 0;
}
