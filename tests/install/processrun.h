#pragma once
// Running the tools the install tests drive (cmake, the compiler, pkg-config,
// nm, the programs built), with what each printed kept for the failure message.

#include <QProcessEnvironment>
#include <QStringList>

#include <string>

namespace orv::test {

struct ProcessRun {
    QString command;       // the program and its arguments, as one line
    bool finished = false; // started and ended by itself within the time allowed
    int exitCode = -1;
    QString out;
    QString err;

    bool ok() const { return finished && exitCode == 0; }
    // The command, how it ended and what it printed, for a failure message.
    std::string report() const;
};

ProcessRun runProcess(const QString &program, const QStringList &arguments,
                      const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment(),
                      int timeoutSeconds = 300);

} // namespace orv::test
