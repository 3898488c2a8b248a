/*
 * Checks an address and, only if it passes, starts a program with it as the sole argument; a
 * refusal and a failed start both come back as false with the reason in why.
 */
#include "app/desktop/UrlOpener.h"

#include <signal.h>
#include <spawn.h>

#include <algorithm>
#include <cctype>
#include <cstring>

extern char** environ;

namespace app {

bool openableUrl(const std::string& url)
{
    auto startsWith = [&url](const char* scheme) {
        const std::size_t n = std::strlen(scheme);
        return url.size() > n && std::equal(scheme, scheme + n, url.begin(), [](char a, char b) {
                   return a == std::tolower(static_cast<unsigned char>(b));
               });
    };
    if (!startsWith("http://") && !startsWith("https://"))
        return false;
    return std::none_of(url.begin(), url.end(), [](char c) {
        // Without the cast, UTF-8 bytes above 0x7F would be negative where char is signed and be
        // refused as control characters.
        const auto u = static_cast<unsigned char>(c);
        return u <= 0x20 || u == 0x7F;
    });
}

bool openWithDesktop(const std::string& url, std::string& why, const std::string& program)
{
    if (!openableUrl(url)) {
        why = "only http: and https: addresses are opened";
        return false;
    }
    // The opener gets the default signal handling back, whatever this program ignores.
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGCHLD);
    sigaddset(&defaults, SIGPIPE);
    posix_spawnattr_setsigdefault(&attr, &defaults);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGDEF);

    std::string prog = program, arg = url;
    char* argv[] = {prog.data(), arg.data(), nullptr};
    pid_t pid = 0;
    // The error comes back as the result, not in errno, so strerror takes rc.
    const int rc = posix_spawnp(&pid, prog.c_str(), nullptr, &attr, argv, environ);
    posix_spawnattr_destroy(&attr);
    if (rc != 0) {
        why = "cannot start " + program + ": " + std::strerror(rc);
        return false;
    }
    return true;
}

} // namespace app
