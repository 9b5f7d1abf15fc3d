/*
 * Keeps one handler for the process, which posting a notice calls directly.
 */
#include "notices.h"

namespace orv {

namespace {
NoticeHandler &handler()
{
    static NoticeHandler h;
    return h;
}
} // namespace

void setNoticeHandler(NoticeHandler h)
{
    handler() = std::move(h);
}

void postNotice(const QString &text)
{
    // Calling an empty std::function would throw, hence the test.
    if (const NoticeHandler &h = handler())
        h(text);
}

} // namespace orv
