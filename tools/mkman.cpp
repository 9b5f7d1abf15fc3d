// mkman OUT: writes the orvale program's manual page (manpage.h) to OUT.
#include "manpage.h"

#include <QFile>

#include <cstdio>

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: mkman OUT\n");
        return 2;
    }
    QFile out(QFile::decodeName(argv[1]));
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(orv::manPage().toUtf8()) < 0) {
        std::fprintf(stderr, "mkman: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
