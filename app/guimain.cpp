// orvale-gui: the window and the commands that drive the control; started by
// orvale (cli.h), which it stands in for when started by itself.

#include "cli.h"
#include "gui.h"

int main(int argc, char **argv)
{
    return orv::orvaleMain(argc, argv, orv::runWidgetModes);
}
