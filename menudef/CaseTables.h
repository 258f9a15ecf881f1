#pragma once
// The case tables behind WindowsCase.h, generated into CaseTables.cpp by tools/casemap/make_case_tables.py.

#include <cstddef>
#include <cstdint>

namespace quillora::menudef::detail {

// Every step-th character from first to last maps to itself plus delta; runs ascend and do not overlap.
struct CaseRun {
    char16_t first;
    char16_t last;
    std::int32_t delta;
    std::uint8_t step;
};

extern const CaseRun kUpperRuns[];
extern const std::size_t kUpperRunCount;
extern const CaseRun kLowerRuns[];
extern const std::size_t kLowerRunCount;

} // namespace quillora::menudef::detail
