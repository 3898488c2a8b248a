#pragma once
// Opens an address in the desktop's browser through its opener (xdg-open). The address is handed
// over as one argument, with no shell in between, so nothing in it is ever run as a command; only
// http: and https: addresses without spaces or control characters are opened. The opener is
// started and left to run; the caller reaps it (or ignores SIGCHLD).

#include <string>

namespace app {

// Whether the address is one the opener may be given.
bool openableUrl(const std::string& url);

// Starts `program url`; false with why when the address is refused or the program cannot start.
bool openWithDesktop(const std::string& url, std::string& why, const std::string& program = "xdg-open");

} // namespace app
