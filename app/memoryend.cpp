/*
 * Replaces the terminate handler so that an uncaught std::bad_alloc ends the process with a
 * prepared message and status 1, while other causes go to the earlier handler.
 */
#include "memoryend.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <new>

#include <unistd.h>

namespace orv::MemoryEnd {

namespace {

// Made when installed: writing it allocates nothing.
char g_message[128];
std::terminate_handler g_previous = nullptr;

void onTerminate()
{
    if (const std::exception_ptr e = std::current_exception()) {
        try {
            std::rethrow_exception(e);
        } catch (const std::bad_alloc &) {
            // _Exit flushes no stdio buffers, so pending output is written first.
            std::fflush(nullptr);
            (void)!::write(STDERR_FILENO, g_message, std::strlen(g_message));
            std::_Exit(1);
        } catch (...) {
        }
    }
    if (g_previous)
        g_previous();
    std::abort();
}

} // namespace

void install(const char *command)
{
    std::snprintf(g_message, sizeof g_message, "orvale %s: error 7: Out of memory.\n", command);
    // A second install only changes the message; saving onTerminate as its own predecessor would
    // make it call itself.
    if (!g_previous)
        g_previous = std::set_terminate(onTerminate);
}

} // namespace orv::MemoryEnd
