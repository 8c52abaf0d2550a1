// Linked into the benchmarks of the test build only: their smoke run
// (QB_BENCH_SMOKE=1) makes each company database as the tests do, as a copy
// of the build's template (forced writes off) instead of running the schema
// scripts, whose commits wait on the disk one by one. What a benchmark
// measures is not changed by this: the figures of a smoke run are not
// judged, and scripts/bench builds without it.
#include "../BenchRun.h"
#include "support/dbtemplate/CompanyTemplate.h"

namespace {

const bool benchSmokeTemplate = [] {
    if (BenchSmoke())
        UseCompanyTemplate();
    return true;
}();

} // namespace
