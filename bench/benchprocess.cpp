/*
 * Runs a command with posix_spawn, waits for it and reports wall time, exit status and, on
 * request, peak memory. For the memory, the command is wrapped in a timing program whose figure
 * goes to a temporary file, read after the wait.
 */
#include "benchprocess.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryFile>

#include <spawn.h>
#include <sys/wait.h>

#include <fcntl.h>
#include <unistd.h>

#include <vector>

extern char **environ;

namespace orv::bench {

Run spawn(const QStringList &command, const QString &input, Peak measure)
{
    static const QString timer = QStringLiteral("/usr/bin/time");
    const bool timed = measure == Peak::Measured && QFile::exists(timer);
    QTemporaryFile peak;
    QStringList argv = command;
    // If the temporary file cannot be opened, the command runs unwrapped and peakKb ends up 0.
    if (timed && peak.open())
        argv = QStringList{timer, QStringLiteral("-f"), QStringLiteral("%M"), QStringLiteral("-o"), peak.fileName()} + command;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, input.toUtf8().constData(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    std::vector<QByteArray> args;
    for (const QString &a : argv)
        args.push_back(a.toUtf8());
    // These pointers lead into the buffers of args, which must stay alive and unchanged until the
    // spawn.
    std::vector<char *> raw;
    for (QByteArray &a : args)
        raw.push_back(a.data());
    raw.push_back(nullptr);
    Run r;
    QElapsedTimer t;
    t.start();
    pid_t pid = 0;
    if (posix_spawn(&pid, raw[0], &actions, nullptr, raw.data(), environ) == 0) {
        int status = 0;
        waitpid(pid, &status, 0);
        // Taken before the peak file is read, so parsing adds nothing to the time.
        r.seconds = t.nsecsElapsed() / 1e9;
        r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        if (timed) {
            // The last line: /usr/bin/time notes a failing command's status before it.
            const QList<QByteArray> lines = peak.readAll().trimmed().split('\n');
            r.peakKb = lines.isEmpty() ? 0 : lines.last().trimmed().toLong();
        }
    }
    posix_spawn_file_actions_destroy(&actions);
    return r;
}

} // namespace orv::bench
