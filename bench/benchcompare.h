#pragma once
// Our work and the plain library's, timed in the same iterations: the
// benchmark's time is ours; the counters plain_ms and ratio (ours over plain)
// tell the comparison. setup runs before each of ours, untimed.

#include <QElapsedTimer>

#include <benchmark/benchmark.h>

#include <utility>

namespace orv::bench {

// Returns the mean seconds of ours and of plain per iteration.
template<class Ours, class Plain, class Setup = void (*)()>
std::pair<double, double> compare(benchmark::State &state, Ours ours, Plain plain, Setup setup = [] {})
{
    double oursTotal = 0, plainTotal = 0;
    for (auto _ : state) {
        setup();
        QElapsedTimer t;
        t.start();
        ours();
        const double o = t.nsecsElapsed() / 1e9;
        t.restart();
        plain();
        const double p = t.nsecsElapsed() / 1e9;
        state.SetIterationTime(o);
        oursTotal += o;
        plainTotal += p;
    }
    const double iterations = double(state.iterations());
    state.counters["plain_ms"] = plainTotal * 1000 / iterations;
    state.counters["ratio"] = plainTotal > 0 ? oursTotal / plainTotal : 0;
    return {oursTotal / iterations, plainTotal / iterations};
}

} // namespace orv::bench
