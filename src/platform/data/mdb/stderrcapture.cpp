/*
 * Points file descriptor 2 at an unnamed temporary file while a capture is alive and reads back
 * what arrived there since that capture began. The counter and the sink are shared by the process
 * and unlocked; nested captures write to the same file and differ only in their start offset.
 */
#include "stderrcapture.h"

#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace orv::mdb {

namespace {

int g_depth = 0;
int g_savedFd = -1;
FILE *g_sink = nullptr; // owned while g_depth > 0

} // namespace

StderrCapture::StderrCapture()
{
    fflush(stderr);
    if (g_depth++ == 0) {
        g_sink = tmpfile();
        g_savedFd = g_sink ? dup(STDERR_FILENO) : -1;
        if (g_savedFd < 0 || dup2(fileno(g_sink), STDERR_FILENO) < 0) {
            // Nothing captured, nothing lost: stderr stays where it was.
            if (g_savedFd >= 0)
                close(g_savedFd);
            g_savedFd = -1;
            if (g_sink)
                fclose(g_sink);
            g_sink = nullptr;
        }
    }
    if (g_sink)
        m_start = lseek(fileno(g_sink), 0, SEEK_END);
}

StderrCapture::~StderrCapture()
{
    fflush(stderr);
    if (--g_depth == 0 && g_sink) {
        dup2(g_savedFd, STDERR_FILENO);
        close(g_savedFd);
        g_savedFd = -1;
        fclose(g_sink);
        g_sink = nullptr;
    }
}

QString StderrCapture::text() const
{
    if (!g_sink)
        return {};
    fflush(stderr);
    const int fd = fileno(g_sink);
    const long end = lseek(fd, 0, SEEK_END);
    const long len = end - m_start;
    if (len <= 0)
        return {};
    const long keep = len > 4096 ? 4096 : len; // the first lines say what went wrong
    QByteArray buf(keep, Qt::Uninitialized);
    // The sink and descriptor 2 share one file offset after dup2, so pread, which leaves it alone,
    // keeps later stderr output going to the end.
    const ssize_t got = pread(fd, buf.data(), size_t(keep), m_start);
    if (got <= 0)
        return {};
    buf.truncate(got);
    return QString::fromUtf8(buf).trimmed();
}

} // namespace orv::mdb
