// Whole processes: each program started as its main() starts it, to its start-up windows' first frames flushed,
// beside a bare Qt program that builds the same widget tree from the dump of our windows. Runs alternate (ours,
// bare, ours from a working folder of 3,000 entries, in turn) so the machine's load falls on all alike; the medians
// stand. Where valgrind is installed, callgrind counts each one's instructions to the same frame.
#include "Bench.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QStringList>
#include <algorithm>
#include <cstdlib>
#include <vector>

namespace quillora::bench {

namespace {

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n == 0 ? 0 : n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

int rounds()
{
    const int n = qEnvironmentVariableIntValue("QUILLORA_BENCH_ROUNDS");
    return n > 0 ? n : 31;
}

void processFigures(benchmark::State& state, const QString& program)
{
    const QStringList ours{program};
    const QStringList bare{QStringLiteral("bare"), treeFile(program)};
    std::vector<double> oursMs, bareMs, fullMs, oursKib, bareKib, fullKib, oursCpu, bareCpu, fullCpu;
    for (auto _ : state) {
        for (int i = 0; i < rounds(); ++i) {
            // Each round starts with another of the three, so no one of them always runs first.
            ChildFigures a, b, c;
            for (int k = 0; k < 3; ++k) {
                switch ((i + k) % 3) {
                case 0:
                    a = runChild(ours, emptyWorkingFolder());
                    break;
                case 1:
                    b = runChild(bare, emptyWorkingFolder());
                    break;
                default:
                    c = runChild(ours, fullWorkingFolder());
                    break;
                }
            }
            oursMs.push_back(a.seconds * 1e3);
            bareMs.push_back(b.seconds * 1e3);
            fullMs.push_back(c.seconds * 1e3);
            oursKib.push_back(a.peakKib);
            bareKib.push_back(b.peakKib);
            fullKib.push_back(c.peakKib);
            oursCpu.push_back(a.cpuMs);
            bareCpu.push_back(b.cpuMs);
            fullCpu.push_back(c.cpuMs);
        }
        state.SetIterationTime(median(oursMs) * 1e-3);
    }
    state.counters["ours_ms"] = median(oursMs);
    state.counters["bare_ms"] = median(bareMs);
    state.counters["full_ms"] = median(fullMs);
    state.counters["ours_kib"] = median(oursKib);
    state.counters["bare_kib"] = median(bareKib);
    state.counters["full_kib"] = median(fullKib);
    state.counters["ours_cpu_ms"] = median(oursCpu);
    state.counters["bare_cpu_ms"] = median(bareCpu);
    state.counters["full_cpu_ms"] = median(fullCpu);
    if (haveValgrind() && !qEnvironmentVariableIsSet("QUILLORA_BENCH_NO_CALLGRIND")) {
        state.counters["ours_ir"] = childInstructions(ours, emptyWorkingFolder());
        state.counters["bare_ir"] = childInstructions(bare, emptyWorkingFolder());
        state.counters["full_ir"] = childInstructions(ours, fullWorkingFolder());
    }
}

void BM_ProcessWizard(benchmark::State& state)
{
    processFigures(state, QStringLiteral("wizard"));
}
void BM_ProcessEditor(benchmark::State& state)
{
    processFigures(state, QStringLiteral("editor"));
}

BENCHMARK(BM_ProcessWizard)->Name("process/wizard")->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ProcessEditor)->Name("process/editor")->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

} // namespace quillora::bench
