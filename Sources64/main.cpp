// Process entry point. Starts the toolbox services that exist so far and
// returns; the application's event loop takes over here once it is built.
#include "TeloTypes.h"

#include <cstdio>

int main(int argc, char **argv)
{
    (void)argc;
    (void)argv;
    return 0;
}
