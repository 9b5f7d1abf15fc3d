#pragma once
// The program's manual page, orvale(1), in roff (man(7) macros), made from
// the same texts as its help: the overview, and each command's usage line,
// description, options and arguments. Built by tools/mkman.cpp and installed
// with the program; Qt Core only.

#include <QString>

namespace orv {

QString manPage();

} // namespace orv
