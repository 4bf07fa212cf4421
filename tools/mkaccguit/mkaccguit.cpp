// mkaccguit: writes the installation's chord dictionary "accguit.dat" at
// build time: the fingerings of the 161 common chord names on the standard
// neck, found by the program's own fingering search and written by its own
// chord block writer, so that the program starts with a dictionary and a
// new document on the standard neck has nothing to generate.
//
// usage: mkaccguit NECK_FILE OUTPUT_FILE
#include "BreAccordsGuitare.h"
#include "BreCodecsPartition.h"
#include "BreFiles.h"
#include "BreManches.h"
#include "BreNomsNotes.h"
#include "Memory.h"
#include "Preferences.h"
#include "SGSTRYTHManches.h"

#include <cstdio>
#include <string>

int main(int argc, char **argv)
{
    if (argc != 3) {
        fprintf(stderr, "usage: mkaccguit NECK_FILE OUTPUT_FILE\n");
        return 2;
    }
    MancheGuitare manche;
    if (!LitFichierManche(argv[1], &manche) || !AjouteManche(&manche)) {
        fprintf(stderr, "mkaccguit: cannot read the neck file %s\n", argv[1]);
        return 1;
    }
    Prefs.NoteAmericaine = 1;
    InitNomsNotes();
    Handle liste = nullptr;
    AjouteAccordsCourantsManche(&liste, manche.id, nullptr);
    TrieAccordsGuitare(liste, nullptr);
    if (GetNbAccordsGuitare(liste) != kNbAccordsGeneres) {
        fprintf(stderr, "mkaccguit: %d chords made instead of %d\n", (int)GetNbAccordsGuitare(liste),
                (int)kNbAccordsGeneres);
        return 1;
    }
    const std::string temporaire = std::string(argv[2]) + ".tmp";
    if (!OpenFile(temporaire.c_str(), "wb")) {
        fprintf(stderr, "mkaccguit: cannot create %s\n", temporaire.c_str());
        return 1;
    }
    WriteListeAccordsFiltree(liste, -1);
    Boolean ok = !GetFileError();
    ok = CloseFile() && ok;
    if (!ok || rename(temporaire.c_str(), argv[2]) != 0) {
        remove(temporaire.c_str());
        fprintf(stderr, "mkaccguit: cannot write %s\n", argv[2]);
        return 1;
    }
    DisposeHandleMem(liste);
    LibereManches();
    return 0;
}
