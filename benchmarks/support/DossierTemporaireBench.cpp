// Every benchmark program works in a temporary folder of its own: made
// under TMPDIR before anything else of the program starts, given to the
// program and to what it starts as their TMPDIR, and removed with what it
// holds when the program ends, so that a run leaves nothing behind.
#include "DossierTemporaireBench.h"

#include <ftw.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

namespace {

int RetireEntree(const char *chemin, const struct stat *, int, struct FTW *) { return remove(chemin); }

struct DossierPropre {
    char chemin[4096] = {0};
    pid_t createur = 0;
    DossierPropre()
    {
        const char *tmp = getenv("TMPDIR");
        snprintf(chemin, sizeof chemin, "%s/brevano-bench-XXXXXX", tmp && *tmp ? tmp : "/tmp");
        if (!mkdtemp(chemin)) {
            perror("mkdtemp");
            chemin[0] = 0;
            return;
        }
        createur = getpid();
        setenv("TMPDIR", chemin, 1);
    }
    // A forked copy that ends through exit() leaves the folder to its parent.
    ~DossierPropre()
    {
        if (chemin[0] && getpid() == createur)
            nftw(chemin, RetireEntree, 16, FTW_DEPTH | FTW_PHYS);
    }
};

// Made before the other globals of the program, which may read TMPDIR.
__attribute__((init_priority(101))) DossierPropre gDossier;

} // namespace

std::string DossierTemporaireBench()
{
    if (gDossier.chemin[0])
        return gDossier.chemin;
    const char *tmp = getenv("TMPDIR");
    return tmp && *tmp ? tmp : "/tmp";
}
