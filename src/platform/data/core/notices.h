#pragma once
// What the engines tell the person at the screen that is no failure: a lost
// connection to a server made again, say. The program that shows things (the
// window's status bar) sets the one handler of its process; with none, a
// notice goes nowhere. Posted on the thread that runs the engine, which is the
// user interface's: the handler runs there, at once, and must not start
// engine work.

#include <QString>

#include <functional>

namespace orv {

using NoticeHandler = std::function<void(const QString &text)>;

// Replaces the handler; an empty one shows nothing from then on.
void setNoticeHandler(NoticeHandler handler);
void postNotice(const QString &text);

} // namespace orv
