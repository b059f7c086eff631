// The 401(k) plan rules' option texts (five texts split at NUL bytes: match, match-cap, age,
// limits, limit-growth) and a plan projected under them: each text is taken or refused with a
// sentence, and the projection gives figures or a RuntimeError (the calculators' "Wrong
// entry"), never undefined behaviour.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/retirement/plan401k.h"
#include "core/retirement/plan_rules.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Eight amounts first: balance, salary, the four rates and inflation as raw Currency, years.
    constexpr size_t kHead = 7 * sizeof(int64_t) + 1;
    if (size < kHead) return 0;
    int64_t raw[7];
    std::memcpy(raw, data, sizeof raw);
    qv::PlanInputs in{qv::Currency::FromRaw(raw[0]), qv::Currency::FromRaw(raw[1]),
                      qv::Currency::FromRaw(raw[2]), qv::Currency::FromRaw(raw[3]),
                      qv::Currency::FromRaw(raw[4]), qv::Currency::FromRaw(raw[5]),
                      qv::Currency::FromRaw(raw[6]), static_cast<int16_t>(data[7 * sizeof(int64_t)] % 51)};
    qv::PlanRuleTexts texts;
    size_t option = 0;
    std::string text;
    for (size_t i = kHead; i <= size && option < std::size(qv::kPlanRuleOptions); ++i) {
        if (i == size || data[i] == 0) {
            if (i < size || !text.empty()) {
                const char* name = qv::kPlanRuleOptions[option++];
                const std::string error = qv::PlanRuleError(name, text);
                if (text.empty() && error.empty()) std::abort();  // an empty text is no value
                texts[name] = text;
            }
            text.clear();
        } else {
            text += static_cast<char>(data[i]);
        }
    }
    const qv::PlanRules rules = qv::ReadPlanRules(texts);
    if (rules.matchCap && (*rules.matchCap < qv::Currency{} || *rules.matchCap > qv::Currency::Units(100)))
        std::abort();
    try {
        const qv::PlanProjection p = qv::ProjectPlan(in, rules);
        if (p.rows.empty()) std::abort();
        (void)qv::PlanLimitNote(p);
        (void)qv::PlanRulesLine(rules);
    } catch (const qv::RuntimeError&) {
        // "Wrong entry".
    }
    return 0;
}
