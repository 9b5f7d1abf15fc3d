/*
 * A filter placed in front of Qt's message handler drops messages that begin with one of a few
 * known texts and hands the rest to the handler before it.
 */
#include "quietqt.h"

#include <QString>
#include <QtGlobal>

namespace orv::QuietQt {

namespace {

QtMessageHandler g_previous = nullptr;

bool isPlatformNote(QtMsgType type, const QString &message)
{
    // Critical and fatal messages pass whatever they say.
    if (type != QtWarningMsg && type != QtDebugMsg && type != QtInfoMsg)
        return false;
    static const char *const notes[] = {
        "QStandardPaths: XDG_RUNTIME_DIR not set",
        "QStandardPaths: runtime directory",
        "QStandardPaths: wrong permissions on runtime directory",
        "This plugin does not support",
    };
    for (const char *note : notes)
        if (message.startsWith(QLatin1String(note)))
            return true;
    return false;
}

void filter(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (isPlatformNote(type, message))
        return;
    if (g_previous)
        g_previous(type, context, message);
}

} // namespace

void install()
{
    // Installing twice would make the filter its own predecessor, and a message would then recurse
    // without end.
    if (!g_previous)
        g_previous = qInstallMessageHandler(filter);
}

} // namespace orv::QuietQt
