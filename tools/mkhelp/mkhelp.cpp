// mkhelp: builds the documentation folder's pages at build time: for each
// single-file manual named ("docs/<language>/printable.htm"), every page it
// holds is written beside it from the shared template
// ("docs/templates/template.htm"), with the menu of the manual's outline.
//
// usage: mkhelp PRINTABLE_HTM...
#include "BrePagesAide.h"

#include <cstdio>

int main(int argc, char **argv)
{
    if (argc < 2) {
        fprintf(stderr, "usage: mkhelp PRINTABLE_HTM...\n");
        return 2;
    }
    for (int i = 1; i < argc; i++)
        if (!ConstruitPagesAide(argv[i])) {
            fprintf(stderr, "mkhelp: cannot read %s\n", argv[i]);
            return 1;
        }
    return 0;
}
