#pragma once
// libmdb reports problems only by printing to stderr. While a capture is
// alive, those lines go to a private buffer instead of the host's stderr, so
// opening a damaged file does not litter the host's console, and the engine
// can quote the library's own words in an error description.
//
// Redirects file descriptor 2 for the whole process: use it around library
// calls on the one thread that uses the engine, never around waits. Captures
// nest; the outermost one restores stderr.

#include <QString>

namespace orv::mdb {

class StderrCapture {
public:
    StderrCapture();
    ~StderrCapture();
    StderrCapture(const StderrCapture &) = delete;
    StderrCapture &operator=(const StderrCapture &) = delete;

    // What was printed since this capture began, trimmed; empty when nothing was.
    QString text() const;

private:
    long m_start = 0;
};

} // namespace orv::mdb
