// mkdemosbox: writes the installation's demonstration list "DEMOS.BOX" at
// build time: one entry per demo score, each read by the program's own
// importer for its title, author and playing time, written by the list
// writer (version 12). The entries name their files only, so that the
// program finds them beside the list wherever it is installed.
//
// usage: mkdemosbox OUTPUT_FILE SCORE...
#include "BREPOBJ.h"
#include "BreAbcLecture.h"
#include "BreDocument.h"
#include "BreDocumentNatif.h"
#include "BreFiles.h"
#include "BreJukeboxFichier.h"
#include "BreJukeboxListe.h"
#include "Paths.h"
#include "Preferences.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

int main(int argc, char **argv)
{
    if (argc < 3) {
        fprintf(stderr, "usage: mkdemosbox OUTPUT_FILE SCORE...\n");
        return 2;
    }
    InitPreferences();
    ListeJukebox *liste = GetListeJukebox();
    InitListeJukebox(liste);
    liste->karaoke = 1;
    liste->repeat = 1;
    liste->viewerOpen = 0;
    // The window opens below the palettes, wide enough for its columns.
    liste->windowRect = Rect{240, 200, 640, 760};
    liste->listWidth = 560;
    for (int i = 2; i < argc; i++) {
        const std::string chemin = argv[i];
        const std::string nom = chemin.substr(chemin.rfind('/') + 1);
        SDoc *doc = AlloueDocument();
        if (!doc || !OpenFile(chemin.c_str(), "rb") || !ChargeFichierABC(doc, 0)) {
            CloseFile();
            fprintf(stderr, "mkdemosbox: cannot read %s\n", chemin.c_str());
            return 1;
        }
        CloseFile();
        EntreeJukebox e;
        memset(&e, 0, sizeof e);
        snprintf(e.fileName, sizeof e.fileName, "%s", nom.c_str());
        RemplitEntreeDepuisDocument(doc, &e);
        LibereDocumentNatif(doc);
        // The tune's own title names the entry; nothing ties it to this
        // machine's folders or dates.
        e.itemIndex = 1;
        snprintf(e.itemTitle, sizeof e.itemTitle, "%s", e.title);
        e.folder[0] = 0;
        e.relativeFolder[0] = 0;
        e.volume = 0;
        e.folderId = 0;
        e.infoDate = 0;
        e.present = 1;
        struct stat infos;
        e.fileSize = stat(chemin.c_str(), &infos) == 0 ? (int32_t)infos.st_size : 0;
        e.categories[0] = e.categories[1] = e.categories[2] = 0xFFFFFFFFu;
        if (!InsereEntreeListe(liste->count, &e, liste)) {
            fprintf(stderr, "mkdemosbox: out of memory\n");
            return 1;
        }
    }
    if (!EcritListeJukebox(nullptr, argv[1], liste)) {
        fprintf(stderr, "mkdemosbox: cannot write %s\n", argv[1]);
        return 1;
    }
    InitListeJukebox(liste);
    return 0;
}
