// The jukebox list in memory. Entries live in one handle, in list order;
// each entry owns its mixer handle, which moves with the entry on insertion
// and is freed with it. Main thread only.
#include "BreJukeboxListe.h"

#include "BREPOBJ.h"
#include "BreAccesPortee.h"
#include "BreDocument.h"
#include "BreFiles.h"
#include "BreOrdreJeu.h"
#include "BreOuvreSauve.h"
#include "BreTextData.h"
#include "Memory.h"
#include "MouseKeys.h"
#include "Paths.h"
#include "PlugInMixer.h"
#include "Portees.h"
#include "TeloStrings.h"
#include "TempoMaps.h"

#include <cstdio>
#include <cstring>
#include <strings.h>

// As a static it starts zeroed, which InitListeJukebox relies on: it frees what the list holds
// before filling it. Reach it through GetListeJukebox, which sets the defaults on first use.
static ListeJukebox sListe;

// Default columns, position by position: shown, kind, width.
static const ColonneJukebox kColonnesDefaut[kNbColonnesJukebox] = {
    {1, 0, 32},   {0, 15, 32},  {1, 1, 200}, {0, 19, 32},  {0, 2, 150},  {0, 3, 150},
    {0, 4, 212},  {1, 17, 150}, {1, 18, 80}, {0, 16, 80},  {1, 5, 16},   {1, 6, 90},
    {0, 7, 100},  {0, 8, 100},  {0, 9, 50},  {1, 10, 150}, {1, 11, 150}, {1, 12, 150},
    {0, 13, 60},  {0, 14, 16},  {0, 20, 40}, {0, 21, 100}};

ListeJukebox *GetListeJukebox(void)
{
    // The global list starts with a new list's defaults.
    static Boolean initialisee = false;
    if (!initialisee) {
        InitListeJukebox(&sListe);
        initialisee = true;
    }
    return &sListe;
}

// The pointer is into the handle's block and is good only until the handle is resized or moved;
// fetch it again after an insertion or a removal.
static EntreeJukebox *Entrees(ListeJukebox *liste)
{
    return liste && liste->entries ? (EntreeJukebox *)*liste->entries : nullptr;
}

EntreeJukebox *GetEntreeJukebox(ListeJukebox *liste, int16_t ligne)
{
    EntreeJukebox *e = Entrees(liste);
    if (!e || ligne < 0 || ligne >= liste->count)
        return nullptr;
    return &e[ligne];
}

void InitColonnesJukebox(ListeJukebox *liste)
{
    memcpy(liste->columns, kColonnesDefaut, sizeof kColonnesDefaut);
}

// The handles are nulled as they are freed, so a second call, or a later InitListeJukebox, does
// not free them twice.
void DisposeEntreesJukebox(ListeJukebox *liste)
{
    EntreeJukebox *e = Entrees(liste);
    if (!e)
        return;
    for (int16_t i = 0; i < liste->count; i++) {
        if (e[i].mixer) {
            DisposeHandleMem(e[i].mixer);
            e[i].mixer = nullptr;
        }
    }
}

// The list must be zeroed or already initialised, because its old contents are released first. The
// mixer handles go before the entries handle, which holds the only references to them. The result
// is true in every case.
Boolean InitListeJukebox(ListeJukebox *liste)
{
    DisposeEntreesJukebox(liste);
    if (liste->entries)
        DisposeHandleMem(liste->entries);
    memset(liste, 0, sizeof *liste);
    InitColonnesJukebox(liste);
    liste->sortKind = kPasDeTriJukebox;
    liste->viewerOpen = 1;
    liste->listWidth = kLargeurListeDefaut;
    return true;
}

// The entry must not lie inside this same list: the resize may move the block and the shift
// overwrites records before the copy is made.
Boolean InsereEntreeListe(int16_t position, const EntreeJukebox *entree, ListeJukebox *liste)
{
    if (liste->count < 0)
        liste->count = 0;
    // count is 16 bits wide and would overflow past this.
    if (liste->count >= INT16_MAX)
        return false;
    const Size taille = (Size)(liste->count + 1) * (Size)sizeof(EntreeJukebox);
    if (!liste->entries) {
        liste->entries = NewHandleMemClear(taille, kTagEntreesJukebox);
        if (!liste->entries)
            return false;
    } else {
        RetailleHandle(liste->entries, taille);
        // The resize is judged by the size obtained. The count has not changed yet, so a failure
        // leaves the list as it was.
        if (GetTailleHandle(liste->entries) < taille)
            return false;
    }
    if (position < 0)
        position = 0;
    if (position > liste->count)
        position = liste->count;
    EntreeJukebox *e = Entrees(liste);
    // With 5 entries and position 2, records 2 to 4 move to 3 to 5. At the end of the list nothing
    // moves.
    memmove(&e[position + 1], &e[position], (size_t)(liste->count - position) * sizeof(EntreeJukebox));
    e[position] = *entree;
    liste->count++;
    return true;
}

void SupprimeEntreeListe(int16_t ligne, ListeJukebox *liste)
{
    EntreeJukebox *e = Entrees(liste);
    if (!e || ligne < 0 || ligne >= liste->count)
        return;
    // Freed before the shift, which overwrites the record and with it the only reference to the
    // handle.
    if (e[ligne].mixer)
        DisposeHandleMem(e[ligne].mixer);
    // With 5 entries and row 1, the 3 records after it move down by one; for the last row the
    // count is 0.
    memmove(&e[ligne], &e[ligne + 1], (size_t)(liste->count - ligne - 1) * sizeof(EntreeJukebox));
    liste->count--;
    RetailleHandle(liste->entries, (Size)liste->count * (Size)sizeof(EntreeJukebox));
}

void InsereLigneJukebox(int16_t position, const EntreeJukebox *entree)
{
    ListeJukebox *liste = GetListeJukebox();
    if (InsereEntreeListe(position, entree, liste))
        liste->modified = 1;
}

void SupprimeLigneJukebox(int16_t ligne)
{
    ListeJukebox *liste = GetListeJukebox();
    // Checked here so that a row outside the list does not mark it modified.
    if (!GetEntreeJukebox(liste, ligne))
        return;
    SupprimeEntreeListe(ligne, liste);
    liste->modified = 1;
}

Ptr CopieEntreeJukebox(int16_t ligne, ListeJukebox *liste)
{
    const EntreeJukebox *source = GetEntreeJukebox(liste, ligne);
    if (!source)
        return nullptr;
    Ptr p = NewPtrMem(sizeof(EntreeJukebox), kTagCopieEntree);
    if (!p)
        return nullptr;
    EntreeJukebox *copie = (EntreeJukebox *)p;
    *copie = *source;
    // The copy needs mixer records of its own: with a shared handle, freeing the copy's would
    // leave the list's entry with a dead one. If they cannot be copied, the half-made copy is
    // released and null returned.
    if (source->mixer) {
        copie->mixer = HandToHandMem(source->mixer, kTagCopieMixerEntree);
        if (!copie->mixer) {
            DisposePtrMem(p);
            return nullptr;
        }
    }
    return p;
}

// Compares file names only, without regard to ASCII case. Entries of the same name in different
// folders match alike, and the first row wins.
int16_t IndexDansListe(const char *nom, ListeJukebox *liste)
{
    const EntreeJukebox *e = Entrees(liste);
    for (int16_t i = 0; e && i < liste->count; i++)
        if (strcasecmp(e[i].fileName, nom) == 0)
            return i;
    return -1;
}

Boolean EstDansListe(const char *nom, ListeJukebox *liste) { return IndexDansListe(nom, liste) >= 0; }

void SaisitDossierEntree(EntreeJukebox *entree)
{
    int16_t volume = 0;
    int32_t id = 0;
    // Twice the size of the entry's field; a longer path is cut to 779 bytes and a terminator when
    // copied.
    char chemin[kTailleCheminJukebox * 2] = "";
    SaisitChemin(&volume, chemin, &id);
    entree->volume = volume;
    entree->folderId = id;
    strncpy(entree->folder, chemin, sizeof entree->folder - 1);
    entree->folder[sizeof entree->folder - 1] = 0;
}

void CalculeDossierRelatif(EntreeJukebox *entree, const ListeJukebox *liste)
{
    // Keeps what follows the list's folder. "/Music/" and "/Music/Jazz/" give "Jazz/"; with ':' as
    // separator, "Disk:Music:" and "Disk:Music:Jazz:" give ":Jazz:", the leading colon marking a
    // relative path.
    const size_t n = strlen(liste->folder);
    if (n <= strlen(entree->folder) && memcmp(liste->folder, entree->folder, n) == 0) {
        // One byte longer than the field for the added colon, and zeroed because the copy below
        // takes a fixed length whatever the text's.
        char reste[kTailleCheminJukebox + 1] = {};
        snprintf(reste, sizeof reste, "%s%s", SeparateurChemin() == ':' ? ":" : "", entree->folder + n);
        memcpy(entree->relativeFolder, reste, sizeof entree->relativeFolder - 1);
        entree->relativeFolder[sizeof entree->relativeFolder - 1] = 0;
    } else {
        entree->relativeFolder[0] = 0;
    }
}

// The three places an entry's document may be, in order: its own folder,
// its relative folder under the list's folder, the list's folder.
static Boolean TrouveDocument(EntreeJukebox *entree, const ListeJukebox *liste, Boolean metAJour)
{
    // Each attempt changes the current folder and looks for the bare file name there. On success
    // the document's folder is left current, so the caller can open it by name; callers that must
    // not move restore the path themselves.
    if (entree->folder[0] && SetPath(entree->folder, entree->folderId) == noErr && FichierLisible(entree->fileName))
        return true;
    if (FixeCheminRelatif(liste->volume, liste->folderId, entree->relativeFolder) == noErr &&
        FichierLisible(entree->fileName)) {
        // Stores the folder where the document was found, so that the next search succeeds at its
        // first attempt.
        if (metAJour)
            SaisitDossierEntree(entree);
        return true;
    }
    if (FixeChemin(liste->folderId, liste->folder) == noErr && FichierLisible(entree->fileName)) {
        if (metAJour)
            SaisitDossierEntree(entree);
        return true;
    }
    return false;
}

Boolean FixeDossierEntree(EntreeJukebox *entree, ListeJukebox *liste) { return TrouveDocument(entree, liste, true); }

// Searches without updating the entry and puts the current folder back. The relative places are
// those of the global list, whichever list the entry belongs to. The size is 0 when the file is
// not found, is empty or exceeds INT32_MAX.
int32_t TailleFichierEntree(EntreeJukebox *entree)
{
    PreservePath();
    int32_t taille = 0;
    if (TrouveDocument(entree, GetListeJukebox(), false)) {
        FILE *f = fopen(entree->fileName, "rb");
        if (f) {
            if (fseek(f, 0, SEEK_END) == 0) {
                const long n = ftell(f);
                taille = n > 0 && n <= INT32_MAX ? (int32_t)n : 0;
            }
            fclose(f);
        }
    }
    RestorePath();
    return taille;
}

uint32_t DateFichierEntree(EntreeJukebox *entree)
{
    PreservePath();
    const uint32_t date = TrouveDocument(entree, GetListeJukebox(), false) ? GetFileModifiedTime(entree->fileName) : 0;
    RestorePath();
    return date;
}

// The result tells whether at least one mark was set, which DemarreJukebox uses to redraw the list
// only when needed.
Boolean EffaceMarquesJoue(ListeJukebox *liste)
{
    EntreeJukebox *e = Entrees(liste);
    Boolean marquee = false;
    for (int16_t i = 0; e && i < liste->count; i++) {
        marquee |= e[i].played != 0;
        e[i].played = 0;
    }
    return marquee;
}

// A draw in [0, n - 1] from the toolbox's generator, as the program's other
// random choices make it.
static int32_t TirageAuHasard(int32_t n)
{
    // Random gives -32768 to 32767, brought here to 0 to 65535. Dividing by 65536 keeps the draw
    // below n: for n = 5, r = 65535 gives 4 and r = 0 gives 0.
    const int32_t r = (int32_t)(int16_t)Random() + 32768;
    return (int32_t)(((int64_t)n * r) / 65536);
}

// Draws among the entries not yet marked and marks the one it returns, so none comes back before
// the round is over.
int16_t TireEntreeAuHasard(ListeJukebox *liste)
{
    EntreeJukebox *e = Entrees(liste);
    if (!e || liste->count <= 0)
        return -1;
    int32_t libres = 0;
    for (int16_t i = 0; i < liste->count; i++)
        libres += e[i].played == 0;
    // All were drawn: a new round opens with the whole list, including the entry drawn last, which
    // may come up again at once.
    if (libres == 0) {
        EffaceMarquesJoue(liste);
        libres = liste->count;
    }
    int32_t r = TirageAuHasard(libres);
    if (r < 0 || r >= libres)
        r = 0;
    for (int16_t i = 0; i < liste->count; i++) {
        if (e[i].played)
            continue;
        // r counts free rows only. With rows 1 and 3 of 5 already played and r = 1, row 0 brings r
        // to 0 and row 2 is taken.
        if (r-- == 0) {
            e[i].played = 1;
            return i;
        }
    }
    return -1;
}

void CalculeTotauxJukebox(ListeJukebox *liste)
{
    liste->totalDuration = liste->totalSize = liste->totalWorkTime = 0;
    // Work time is summed only while its column is shown; otherwise that total stays 0.
    Boolean colonneTravail = false;
    for (int i = 0; i < kNbColonnesJukebox; i++)
        colonneTravail |= liste->columns[i].shown && liste->columns[i].kind == kGenreColonneTempsTravail;
    const EntreeJukebox *e = Entrees(liste);
    for (int16_t i = 0; e && i < liste->count; i++) {
        // 3599 seconds is counted and 3600 is not. RemplitEntreeDepuisDocument stores 3600 for a
        // duration it could not compute, which keeps it out of the total too.
        if (e[i].duration < kDureeHorsTotal)
            liste->totalDuration += (uint32_t)e[i].duration;
        liste->totalSize += (uint32_t)e[i].fileSize;
        if (colonneTravail)
            liste->totalWorkTime += (uint32_t)e[i].workTime;
    }
}

void MetAJourTotauxJukebox(void) { CalculeTotauxJukebox(GetListeJukebox()); }

// A plain text of the document, purged and cut with "..." past `limite`.
static void CopieTexteCoupe(const char *bloc, char *cible, size_t taille, size_t limite)
{
    // A private copy, because strpurge changes the text in place.
    char texte[kTailleTexteLong];
    snprintf(texte, sizeof texte, "%s", GetTexteBrut(bloc));
    strpurge(texte);
    if (strlen(texte) > limite) {
        // Never cut inside a UTF-8 character.
        size_t n = limite;
        // If byte 124 is the second byte of a two-byte character, n goes back to 123 and the whole
        // character is dropped.
        while (n > 0 && ((unsigned char)texte[n] & 0xC0) == 0x80)
            n--;
        texte[n] = 0;
        snprintf(cible, taille, "%s...", texte);
    } else {
        snprintf(cible, taille, "%s", texte);
    }
}

void CopieTextesDocument(SDoc *doc, EntreeJukebox *entree)
{
    if (!doc)
        return;
    // 124 bytes, three dots and the terminator fill the 128-byte field exactly; the comment's 508
    // do the same for 512.
    CopieTexteCoupe(doc->natif.titres[0].texte, entree->title, sizeof entree->title, kLongueurTexteDocument);
    CopieTexteCoupe(doc->natif.titres[1].texte, entree->author, sizeof entree->author, kLongueurTexteDocument);
    CopieTexteCoupe(doc->natif.titres[2].texte, entree->comment, sizeof entree->comment,
                    kLongueurCommentaireDocument);
}

void RemplitEntreeDepuisDocument(SDoc *doc, EntreeJukebox *entree)
{
    // Only the presence is cleared, so the entry keeps the details of its last successful reading.
    if (!doc) {
        entree->present = 0;
        return;
    }
    PartitionHdl partition = doc->partitionCourante;
    entree->hasLyrics = 0;
    if (partition) {
        for (int16_t i = 0; i < (*partition)->nbPortees; i++)
            if (EstPorteeChantee(GetPortee(partition, i)))
                entree->hasLyrics = 1;
    }
    for (int k = 0; k < 3; k++)
        entree->categories[k] = doc->natif.valeursLayout[k];
    if (partition) {
        const int32_t ms = TicksToMs(partition, (uint32_t)GetDernierTempsSequence(partition), true);
        entree->duration = ms < 0 ? kDureeHorsTotal : ms / 1000;
    }
    // A document without a modification date shows its creation date.
    entree->infoDate = doc->natif.dateModification ? doc->natif.dateModification : doc->natif.dateCreation;
    entree->docVersion = (int16_t)doc->natif.versionLecture;
    entree->workTime = (int32_t)(doc->natif.tempsEdition / 1000);
    entree->protected_ = doc->natif.protege;
    CopieTextesDocument(doc, entree);
    entree->soundBaseEdition = (int16_t)doc->natif.codeBaseSons;
    snprintf(entree->webPage, sizeof entree->webPage, "%s", doc->natif.chaine1);
    snprintf(entree->email, sizeof entree->email, "%s", doc->natif.chaine2);
    snprintf(entree->album, sizeof entree->album, "%s", doc->natif.chaine3);
    // The document's creation date marks which document the entry was
    // filled from; nothing reads it back.
    entree->originCode = doc->natif.dateCreation;
    // Found through the entry's folder and file name, which must be set before this call.
    entree->fileSize = TailleFichierEntree(entree);
    entree->present = 1;
}

// The mark lies in the record and moves with it, so after a sort SelectionneMarque finds the row
// where the selected entry went. A row of -1 marks nothing, and the search then returns -1.
void MarqueSelectionTri(ListeJukebox *liste, int16_t ligneSelectionnee)
{
    EntreeJukebox *e = Entrees(liste);
    for (int16_t i = 0; e && i < liste->count; i++)
        e[i].sortMark = i == ligneSelectionnee;
}

int16_t SelectionneMarque(ListeJukebox *liste)
{
    const EntreeJukebox *e = Entrees(liste);
    for (int16_t i = 0; e && i < liste->count; i++)
        if (e[i].sortMark)
            return i;
    return -1;
}
