#pragma once
// A command whose memory runs out ends as a failure, never as a crash: the
// engines turn an allocation that fails inside them into their out-of-memory
// error (7), which the command reports; an allocation that fails anywhere
// else (the control, Qt, a destructor freeing a large tree while that error
// passes) ends the process at once with status 1 and
// "orvale COMMAND: error 7: Out of memory." on standard error, instead of
// std::terminate's abort.

namespace orv::MemoryEnd {

// For the rest of the process; command names it in the message.
void install(const char *command);

} // namespace orv::MemoryEnd
