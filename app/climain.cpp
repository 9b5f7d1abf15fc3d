// orvale: help, usage errors, `records`, `convert` and `tree`, with no widget
// library loaded (cli.h); what needs widgets it hands to orvale-gui.

#include "cli.h"

int main(int argc, char **argv)
{
    return orv::orvaleMain(argc, argv, orv::execWidgetProgram);
}
