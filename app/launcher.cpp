// orvale: becomes the one of its two programs that a command line needs
// (cli.h): orvale-cli for what needs no widget library (help, the version,
// records), orvale-gui for everything else. No Qt here: this program's own
// start costs a fraction of a millisecond, where loading Qt's libraries twice
// would cost more than the small jobs themselves. Either program understands
// every command line; this only picks the faster one.

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include <unistd.h>

namespace {

bool needsNoWidgets(const char *first)
{
    for (const char *word : {"records", "help", "-h", "--help", "-v", "--version"})
        if (std::strcmp(first, word) == 0)
            return true;
    return false;
}

std::string selfDirectory()
{
    char path[4096];
    const ssize_t n = ::readlink("/proc/self/exe", path, sizeof path - 1);
    if (n <= 0)
        return ".";
    std::string self(path, size_t(n));
    const size_t slash = self.rfind('/');
    return slash == std::string::npos ? "." : self.substr(0, slash);
}

} // namespace

int main(int argc, char **argv)
{
    const char *program = needsNoWidgets(argc > 1 ? argv[1] : "") ? "orvale-cli" : "orvale-gui";
    const std::string here = selfDirectory();
    // Beside this program in the build tree; installed, where CMake put them.
    for (const std::string &dir : {here, here + "/" ORVALE_PROGRAMS_FROM_BIN}) {
        const std::string path = dir + "/" + program;
        if (::access(path.c_str(), X_OK) != 0)
            continue;
        ::execv(path.c_str(), argv);
        std::fprintf(stderr, "orvale: cannot start %s: %s\n", path.c_str(), std::strerror(errno));
        return 1;
    }
    std::fprintf(stderr, "orvale: %s is not installed beside %s\n", program, here.c_str());
    return 1;
}
