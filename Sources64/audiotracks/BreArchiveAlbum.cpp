// Documents read out of an album archive (see jukebox/BreArchiveAlbum.h):
// the entry is found through the jukebox's offset index when the album is
// indexed, else by walking the archive from its head; each length, count
// and size is bounded by the file before it is used.
#include "BreArchiveAlbum.h"

#include "BreDocumentModele.h"
#include "BreDocumentNatif.h"
#include "BreFiles.h"
#include "BreJukeboxListe.h"
#include "Memory.h"
#include "ReglagesGraphiques.h"

#include <cstdio>
#include <cstring>
#include <unistd.h>

namespace {

enum { kTailleMorceauCopie = 102400 };

const char *const kExtensionsNatives[] = {"mus", "mu3", "zel", "mux"};

Boolean NomDocumentNatif(const char *nom)
{
    for (const char *e : kExtensionsNatives)
        if (HasExtension(nom, e))
            return true;
    return false;
}

// The entry's description read, the file left at its document; the
// document's size, or -1 when the entry cannot be reached.
int32_t PositionneEntree(int32_t index, EntreeJukebox *entree)
{
    memset(entree, 0, sizeof *entree);
    if (index < 0 || !LitEntreeAlbum(index, entree))
        return -1;
    return entree->fileSize;
}

void LibereEntree(EntreeJukebox *entree)
{
    if (entree->mixer)
        DisposeHandleMem(entree->mixer);
    entree->mixer = nullptr;
}

} // namespace

Boolean ChargeDocumentArchiveAlbum(DocumentModele *doc, int32_t index)
{
    if (!doc)
        return false;
    char dossier[4096];
    const Boolean dossierSauve = getcwd(dossier, sizeof dossier) != nullptr;
    const ReglagesGraphiques garde = ReglagesGraphiquesCourants;
    InitReglagesGraphiques(&ReglagesGraphiquesCourants);
    InitEnteteBasDePage(doc);

    EntreeJukebox entree;
    Boolean lu = PositionneEntree(index, &entree) >= 0;
    if (lu) {
        snprintf(doc->titre, sizeof doc->titre, "%s", entree.itemTitle);
        lu = NomDocumentNatif(entree.itemTitle) && ChargeDocumentModele(doc, false, false, false) != 0 &&
             doc->partitionCourante != nullptr;
    }
    LibereEntree(&entree);

    if (dossierSauve && chdir(dossier) != 0)
        lu = false;
    ReglagesGraphiquesCourants = garde;
    return lu;
}

Boolean ExtraitDocumentArchiveAlbum(int32_t index, FILE *sortie)
{
    if (!sortie)
        return false;
    EntreeJukebox entree;
    int32_t reste = PositionneEntree(index, &entree);
    LibereEntree(&entree);
    if (reste < 0)
        return false;
    char *tampon = (char *)NewPtrMem(kTailleMorceauCopie, kTagIndexAlbum);
    if (!tampon)
        return false;
    Boolean ok = true;
    while (ok && reste > 0) {
        const int32_t n = reste < kTailleMorceauCopie ? reste : (int32_t)kTailleMorceauCopie;
        for (int32_t i = 0; ok && i < n; i++) {
            const int c = ReadCar();
            ok = c >= 0;
            tampon[i] = (char)c;
        }
        ok = ok && fwrite(tampon, 1, (size_t)n, sortie) == (size_t)n;
        reste -= n;
    }
    DisposePtrMem((Ptr)tampon);
    return ok && fflush(sortie) == 0;
}
