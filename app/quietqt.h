#pragma once
// Commands that show nothing print only their own output and messages: the
// notes Qt's platform layer writes on every start of a process (no
// XDG_RUNTIME_DIR when run as root, the offscreen platform's features it does
// not have) are dropped. Every other message goes on as Qt would print it.

namespace orv::QuietQt {

// Installs the filter for the rest of the process; call before the application object is made.
void install();

} // namespace orv::QuietQt
