/* orvale: becomes the one of its two programs that a command line needs
 * (cli.h): orvale-cli for what needs no widget library (help, the version,
 * records, tree, convert), orvale-gui for everything else. Plain C on the C library alone:
 * this program's own start then costs a fraction of a millisecond, where
 * loading Qt's libraries (or even the C++ run time) twice would cost more
 * than the small jobs themselves. Either program understands every command
 * line; this only picks the faster one. */

#include <errno.h>
#include <limits.h>
#include <stdio.h>
#include <string.h>
#include <unistd.h>

static int needsNoWidgets(const char *first)
{
    static const char *const words[] = {"records", "tree", "convert", "help", "-h", "--help", "-v", "--version"};
    for (size_t i = 0; i < sizeof words / sizeof words[0]; ++i)
        if (strcmp(first, words[i]) == 0)
            return 1;
    return 0;
}

/* The folder this program lives in, or "." when it cannot be told. */
static void selfDirectory(char *dir, size_t size)
{
    const ssize_t n = readlink("/proc/self/exe", dir, size - 1);
    if (n <= 0) {
        snprintf(dir, size, ".");
        return;
    }
    dir[n] = '\0';
    char *slash = strrchr(dir, '/');
    if (slash)
        *slash = '\0';
    else
        snprintf(dir, size, ".");
}

int main(int argc, char **argv)
{
    const char *program = needsNoWidgets(argc > 1 ? argv[1] : "") ? "orvale-cli" : "orvale-gui";
    char here[PATH_MAX];
    selfDirectory(here, sizeof here);
    /* Beside this program in the build tree; installed, where CMake put them. */
    const char *const subdirs[] = {"", "/" ORVALE_PROGRAMS_FROM_BIN};
    for (size_t i = 0; i < sizeof subdirs / sizeof subdirs[0]; ++i) {
        char path[PATH_MAX + 64];
        if (snprintf(path, sizeof path, "%s%s/%s", here, subdirs[i], program) >= (int)sizeof path)
            continue;
        if (access(path, X_OK) != 0)
            continue;
        execv(path, argv);
        fprintf(stderr, "orvale: cannot start %s: %s\n", path, strerror(errno));
        return 1;
    }
    fprintf(stderr, "orvale: %s is not installed beside %s\n", program, here);
    return 1;
}
