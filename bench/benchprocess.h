#pragma once
// Whole processes for the benchmarks' comparisons with the plain programs:
// a command line run to its end, its output thrown away.

#include <QStringList>

namespace orv::bench {

struct Run {
    double seconds = 0;
    long peakKb = 0; // peak resident memory of the process; 0 when /usr/bin/time is missing
    int status = -1; // exit status; -1 when it did not exit normally or did not start
};

// Runs argv (argv[0] a path) with stdin from the file input, its output and
// messages thrown away. The peak memory comes from /usr/bin/time (Debian
// package time) running it: a process the benchmark starts itself inherits
// the benchmark's own peak in what the kernel reports of it. Without peak,
// the process runs alone (for jobs of a few milliseconds, which time's own
// start would blur).
enum class Peak { Measured, Skipped };
Run spawn(const QStringList &argv, const QString &input = QStringLiteral("/dev/null"), Peak peak = Peak::Measured);

} // namespace orv::bench
