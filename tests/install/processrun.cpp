/*
 * Runs a program to its end or to a time limit and hands back one record of command, outcome and
 * output, which report() turns into text for a failed test.
 */
#include "processrun.h"

#include <QProcess>

namespace orv::test {

std::string ProcessRun::report() const
{
    QString text = command + u'\n';
    text += finished ? QStringLiteral("exit code %1\n").arg(exitCode) : QStringLiteral("did not finish\n");
    if (!out.isEmpty())
        text += QStringLiteral("--- stdout\n") + out;
    if (!err.isEmpty())
        text += QStringLiteral("--- stderr\n") + err;
    return text.toStdString();
}

ProcessRun runProcess(const QString &program, const QStringList &arguments, const QProcessEnvironment &environment,
                      int timeoutSeconds)
{
    ProcessRun run;
    run.command = (QStringList{program} + arguments).join(u' ');
    QProcess p;
    p.setProcessEnvironment(environment);
    p.start(program, arguments);
    if (!p.waitForStarted()) {
        run.err = p.errorString();
        return run;
    }
    if (!p.waitForFinished(timeoutSeconds * 1000)) {
        p.kill();
        // This second wait lets the killed process end; what it printed before the limit is still
        // read below.
        p.waitForFinished();
    } else {
        // A crash counts as not finished.
        run.finished = p.exitStatus() == QProcess::NormalExit;
        run.exitCode = p.exitCode();
    }
    run.out = QString::fromLocal8Bit(p.readAllStandardOutput());
    run.err = QString::fromLocal8Bit(p.readAllStandardError());
    return run;
}

} // namespace orv::test
