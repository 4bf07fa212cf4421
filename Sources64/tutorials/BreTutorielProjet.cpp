// Tutorial projects in memory: frame and object lists are arrays of
// fixed-size records in handles, grown and shrunk one record at a time;
// copies duplicate every owned block. Editing operations report a bad
// frame index through Collapse. Main thread only.
#include "BreTutorielProjet.h"

#include "BreAlertes.h"

#include "Memory.h"
#include "Offscreen.h"

#include <string.h>

// Keeps frames as packed records in one handle and each frame's objects in another; no count is
// stored, it follows from the handle's size. A frame owns its picture, pointer and object list,
// and an object owns its data, so a plain copy of a record shares those blocks until they are
// duplicated. Pointers from FrameTutorielA and ObjetTutorielA lead into the lists and hold only
// until something resizes or moves them, which is why the editing code looks records up again
// after allocating. Removal releases the owned blocks first and then closes the gap.
static ProjetTutoriel sProjet;

ProjetTutoriel *GetProjetTutoriel(void) { return &sProjet; }

static const OSType kTagFrames = TELO_FOURCC('H', '0', '0', '7');
static const OSType kTagObjets = TELO_FOURCC('H', '0', '0', '5');
static const OSType kTagDonneesObjet = TELO_FOURCC('H', '0', '0', '6');
static const OSType kTagImage = TELO_FOURCC('H', '0', '0', '9');
static const OSType kTagCurseur = TELO_FOURCC('H', '0', '0', 'A');

// A handle of n records of the given size; false when it could not grow.
static Boolean RetailleListe(Handle h, int32_t n, Size taille)
{
    RetailleHandle(h, (Size)n * taille);
    // Success is judged by the size actually reached; on failure the callers must not touch the
    // added records.
    return GetTailleHandle(h) == (Size)n * taille;
}

static int32_t NombreRecords(Handle h, Size taille) { return h ? (int32_t)(GetTailleHandle(h) / taille) : 0; }

int32_t NombreFramesTutoriel(const ProjetTutoriel *projet)
{
    return projet ? NombreRecords(projet->frames, sizeof(FrameTutoriel)) : 0;
}

int32_t NombreObjetsFrame(const FrameTutoriel *frame)
{
    return frame ? NombreRecords(frame->objets, sizeof(ObjetTutoriel)) : 0;
}

FrameTutoriel *FrameTutorielA(ProjetTutoriel *projet, int32_t index)
{
    // A null project or a missing list counts 0 frames, so this test refuses them as well.
    if (index < 0 || index >= NombreFramesTutoriel(projet))
        return nullptr;
    return (FrameTutoriel *)*projet->frames + index;
}

ObjetTutoriel *ObjetTutorielA(FrameTutoriel *frame, int32_t index)
{
    if (index < 0 || index >= NombreObjetsFrame(frame))
        return nullptr;
    return (ObjetTutoriel *)*frame->objets + index;
}

// Gives the first match, or -1 when there is none, also for a null frame.
static int32_t ChercheGenre(const FrameTutoriel *frame, int32_t genre)
{
    const int32_t n = NombreObjetsFrame(frame);
    for (int32_t i = 0; i < n; i++)
        if (((const ObjetTutoriel *)*frame->objets)[i].genre == genre)
            return i;
    return -1;
}

int32_t ChercheObjetSon(const FrameTutoriel *frame) { return ChercheGenre(frame, kObjetSon); }
int32_t ChercheObjetGenre4(const FrameTutoriel *frame) { return ChercheGenre(frame, kObjetGenre4); }
Boolean FrameASon(const FrameTutoriel *frame) { return ChercheObjetSon(frame) >= 0; }

static void InitFrame(FrameTutoriel *frame)
{
    // Zeroing matters beyond the defaults: null handles mean that the frame owns nothing yet.
    memset(frame, 0, sizeof *frame);
    frame->duree = kDureeFrameDefaut;
    frame->codage = kCodageRLE;
}

// The index is clamped, so the returned value may differ from the one asked for: with 3 frames, 99
// becomes 3 and -4 becomes 0. It is -1 when memory fails, and the existing frames are then
// untouched.
int32_t InsereFrameTutoriel(ProjetTutoriel *projet, int32_t index)
{
    const int32_t n = NombreFramesTutoriel(projet);
    if (index < 0)
        index = 0;
    if (index > n)
        index = n;
    if (!projet->frames) {
        projet->frames = NewHandleMemClear(sizeof(FrameTutoriel), kTagFrames);
        if (!projet->frames)
            return -1;
    } else if (!RetailleListe(projet->frames, n + 1, sizeof(FrameTutoriel)))
        return -1;
    FrameTutoriel *frames = (FrameTutoriel *)*projet->frames;
    // With 5 frames and index 2, records 2 to 4 move to 3 to 5. The freed slot still holds the
    // moved frame's handles, so it must be initialised, or two frames would own the same blocks.
    memmove(frames + index + 1, frames + index, (size_t)(n - index) * sizeof(FrameTutoriel));
    InitFrame(frames + index);
    return index;
}

// Appends n records to a list handle (made with the tag when there is none).
static Boolean AjouteRecords(Handle *liste, const void *records, int32_t n, Size taille, OSType tag)
{
    if (n <= 0)
        return true;
    // Counted before the list is made or grown, as this is where the new records go.
    const int32_t avant = NombreRecords(*liste, taille);
    if (!*liste) {
        *liste = NewHandleMem((Size)n * taille, tag);
        if (!*liste)
            return false;
    } else if (!RetailleListe(*liste, avant + n, taille)) {
        // Brings the list back to its former length, so that its count does not include records
        // never filled.
        RetailleListe(*liste, avant, taille);
        return false;
    }
    // The records are read after the resize, so they must not lie in the list itself, whose block
    // may have moved.
    memcpy(*(*liste) + (Size)avant * taille, records, (size_t)n * taille);
    return true;
}

Boolean AjouteFramesTutoriel(ProjetTutoriel *projet, const FrameTutoriel *frames, int32_t n)
{
    // The records are copied as they stand, handles included: the list becomes their owner, and
    // the caller must not release them as well.
    return AjouteRecords(&projet->frames, frames, n, sizeof(FrameTutoriel), kTagFrames);
}

// As with frames, the data handles inside the records pass to the list. Use AjouteCopiesObjets
// when the source keeps its own.
Boolean AjouteObjetsTutoriel(FrameTutoriel *frame, const ObjetTutoriel *objets, int32_t n)
{
    return AjouteRecords(&frame->objets, objets, n, sizeof(ObjetTutoriel), kTagObjets);
}

// A copy of the bytes in a new handle, or null (size 0 gives none).
static Handle CopieOctets(const void *octets, int32_t taille, OSType tag)
{
    if (!octets || taille <= 0)
        return nullptr;
    Handle h = NewHandleMem(taille, tag);
    if (h)
        memcpy(*h, octets, (size_t)taille);
    return h;
}

static Boolean IndexFrameValide(ProjetTutoriel *projet, int32_t index, const char *routine)
{
    if (index >= 0 && index < NombreFramesTutoriel(projet))
        return true;
    Collapse("%s: index %d err", routine, (int)index);
    return false;
}

static int16_t FixeImage(ProjetTutoriel *projet, int32_t index, const void *octets, int32_t taille)
{
    // The index is not tested here; each caller has validated it.
    FrameTutoriel *frame = FrameTutorielA(projet, index);
    // The old picture is released before the new bytes are copied, so the bytes must not come from
    // it.
    if (frame->image) {
        DisposeHandleMem(frame->image);
        frame->image = nullptr;
    }
    Handle h = CopieOctets(octets, taille, kTagImage);
    // Looked up again because the allocation may have moved the frame list.
    frame = FrameTutorielA(projet, index);
    frame->image = h;
    // An empty picture counts as success; 0 means that bytes were expected and no copy could be
    // made.
    return h || taille <= 0 ? 1 : 0;
}

static int16_t FixeCurseur(ProjetTutoriel *projet, int32_t index, const void *octets, const Rect *rect,
                           int32_t taille, uint8_t clic)
{
    FrameTutoriel *frame = FrameTutorielA(projet, index);
    if (frame->curseur) {
        DisposeHandleMem(frame->curseur);
        frame->curseur = nullptr;
    }
    Handle h = CopieOctets(octets, taille, kTagCurseur);
    frame = FrameTutorielA(projet, index);
    frame->curseur = h;
    // A null rectangle keeps the present position. The click code is stored even when the
    // pointer's copy fails.
    if (rect)
        frame->rectCurseur = *rect;
    frame->clic = clic;
    return h || taille <= 0 ? 1 : 0;
}

int16_t SetDataImageFrame(ProjetTutoriel *projet, int32_t index, const void *octets, int32_t taille)
{
    if (!IndexFrameValide(projet, index, "SetDataImageFrame"))
        return 0;
    return FixeImage(projet, index, octets, taille);
}

int16_t SetDataCursorFrame(ProjetTutoriel *projet, int32_t index, const void *octets, const Rect *rect, int32_t taille,
                           uint8_t clic)
{
    if (!IndexFrameValide(projet, index, "SetDataCursorFrame"))
        return 0;
    return FixeCurseur(projet, index, octets, rect, taille, clic);
}

int16_t SetDataFrame(ProjetTutoriel *projet, int32_t index, const void *image, int32_t tailleImage,
                     const void *curseur, const Rect *rect, int32_t tailleCurseur, uint8_t clic)
{
    if (!IndexFrameValide(projet, index, "SetDataFrame"))
        return 0;
    // Unlike the two separate setters, this also drops the frame's objects. Neither source may
    // belong to the frame being replaced.
    LibereDonneesFrame(projet, index);
    const int16_t a = FixeImage(projet, index, image, tailleImage);
    const int16_t b = FixeCurseur(projet, index, curseur, rect, tailleCurseur, clic);
    return a && b ? 1 : 0;
}

int32_t DupliqueFrameTutoriel(ProjetTutoriel *projet, int32_t index)
{
    if (index < 0 || index >= NombreFramesTutoriel(projet))
        return -1;
    const int32_t nouveau = InsereFrameTutoriel(projet, index + 1);
    if (nouveau < 0)
        return -1;
    // Read after the insertion, which may have moved the list; the source keeps its index since
    // the new frame goes in behind it.
    const FrameTutoriel source = *FrameTutorielA(projet, index);
    // Built in a local record, because each duplication below allocates memory and could leave a
    // pointer into the list stale.
    FrameTutoriel copie = *FrameTutorielA(projet, nouveau);
    // Each owned block is duplicated, so that editing or deleting one of the two frames leaves the
    // other whole.
    copie.image = source.image ? HandToHandMem(source.image, kTagImage) : nullptr;
    copie.curseur = source.curseur ? HandToHandMem(source.curseur, kTagCurseur) : nullptr;
    copie.objets = source.objets ? DupliqueListeObjets(source.objets) : nullptr;
    copie.rectCurseur = source.rectCurseur;
    copie.clic = source.clic;
    copie.duree = source.duree;
    *FrameTutorielA(projet, nouveau) = copie;
    return nouveau;
}

void SupprimeFrameTutoriel(ProjetTutoriel *projet, int32_t index)
{
    const int32_t n = NombreFramesTutoriel(projet);
    if (index < 0 || index >= n)
        return;
    LibereDonneesFrame(projet, index);
    // The last frame takes the list with it, so an empty project has a null handle and
    // InsereFrameTutoriel starts a new one.
    if (n == 1) {
        DisposeHandleMem(projet->frames);
        projet->frames = nullptr;
        return;
    }
    FrameTutoriel *frames = (FrameTutoriel *)*projet->frames;
    // With 5 frames and index 1, records 2 to 4 move down by one; the stale last record is then
    // cut off.
    memmove(frames + index, frames + index + 1, (size_t)(n - index - 1) * sizeof(FrameTutoriel));
    RetailleListe(projet->frames, n - 1, sizeof(FrameTutoriel));
}

void LibereDonneesFrame(ProjetTutoriel *projet, int32_t index)
{
    FrameTutoriel *frame = FrameTutorielA(projet, index);
    if (!frame)
        return;
    if (frame->image)
        DisposeHandleMem(frame->image);
    if (frame->curseur)
        DisposeHandleMem(frame->curseur);
    // Cleared so that a second release, or a setter called later, does not dispose of the same
    // blocks again.
    frame->image = frame->curseur = nullptr;
    LibereObjetsFrame(frame);
}

void LibereProjetTutoriel(ProjetTutoriel *projet)
{
    if (!projet)
        return;
    const int32_t n = NombreFramesTutoriel(projet);
    for (int32_t i = 0; i < n; i++)
        LibereDonneesFrame(projet, i);
    if (projet->frames)
        DisposeHandleMem(projet->frames);
    // The player's pictures, should its reset not have closed them.
    if (projet->cache)
        TeloClosePortOffscreen(projet->cache);
    if (projet->image)
        TeloClosePortOffscreen(projet->image);
    // Leaves no handle or picture pointer behind, so the record can be released again or filled
    // anew.
    memset(projet, 0, sizeof *projet);
}

void CalculeDestinationsCurseur(ProjetTutoriel *projet)
{
    const int32_t n = NombreFramesTutoriel(projet);
    FrameTutoriel *frames = n ? (FrameTutoriel *)*projet->frames : nullptr;
    // The pointer glides to where the next frame's pointer starts, so the change of frame shows no
    // jump; the last frame stays in place. Run this again after frames or their pointers change,
    // as the editing routines here do not update it.
    for (int32_t i = 0; i < n; i++)
        frames[i].destCurseur = i + 1 < n ? frames[i + 1].rectCurseur : frames[i].rectCurseur;
}

void InitObjetTutoriel(ObjetTutoriel *objet)
{
    // Also makes donnees null, so the object must own nothing when this is called, or its block
    // would be lost.
    memset(objet, 0, sizeof *objet);
    objet->police = 20;
    objet->taille = 14;
    objet->style = 1;
    objet->couleurFond = RGBColor{65535, 63853, 51116};
    objet->justification = 1;
}

int32_t AjouteObjetTutoriel(FrameTutoriel *frame)
{
    const int32_t n = NombreObjetsFrame(frame);
    if (!frame->objets) {
        frame->objets = NewHandleMemClear(sizeof(ObjetTutoriel), kTagObjets);
        if (!frame->objets)
            return -1;
    } else if (!RetailleListe(frame->objets, n + 1, sizeof(ObjetTutoriel)))
        return -1;
    // The grown part of the handle holds no defined content, so the new record is set up before
    // its index is returned.
    InitObjetTutoriel((ObjetTutoriel *)*frame->objets + n);
    return n;
}

void LibereDonneesObjet(FrameTutoriel *frame, int32_t index)
{
    ObjetTutoriel *objet = ObjetTutorielA(frame, index);
    if (objet && objet->donnees) {
        DisposeHandleMem(objet->donnees);
        objet->donnees = nullptr;
    }
}

void FixeDonneesObjet(FrameTutoriel *frame, int32_t index, const void *octets, int32_t taille)
{
    if (!ObjetTutorielA(frame, index))
        return;
    // The old data goes first, so the new bytes must not point into it. If the copy fails or is
    // empty, the object ends without data.
    LibereDonneesObjet(frame, index);
    Handle h = CopieOctets(octets, taille, kTagDonneesObjet);
    ObjetTutorielA(frame, index)->donnees = h;
}

void FixeTexteObjet(FrameTutoriel *frame, int32_t index, const char *texte)
{
    // Stored without the terminating zero: "abc" takes 3 bytes, and the handle's size is the
    // text's length. Null or empty text leaves no data.
    FixeDonneesObjet(frame, index, texte, texte ? (int32_t)strlen(texte) : 0);
}

void SupprimeObjetTutoriel(FrameTutoriel *frame, int32_t index)
{
    const int32_t n = NombreObjetsFrame(frame);
    if (index < 0 || index >= n)
        return;
    LibereDonneesObjet(frame, index);
    if (n == 1) {
        DisposeHandleMem(frame->objets);
        frame->objets = nullptr;
        return;
    }
    // Read after the data was released. The data handle of the removed object is already gone, so
    // its record can be overwritten.
    ObjetTutoriel *objets = (ObjetTutoriel *)*frame->objets;
    memmove(objets + index, objets + index + 1, (size_t)(n - index - 1) * sizeof(ObjetTutoriel));
    RetailleListe(frame->objets, n - 1, sizeof(ObjetTutoriel));
}

static void SupprimeGenre(FrameTutoriel *frame, int32_t genre)
{
    // Goes backwards because a removal shifts the later records down; those have been examined
    // already, so none is skipped.
    for (int32_t i = NombreObjetsFrame(frame) - 1; i >= 0; i--)
        if (ObjetTutorielA(frame, i)->genre == genre)
            SupprimeObjetTutoriel(frame, i);
}

void SupprimeObjetsSon(FrameTutoriel *frame) { SupprimeGenre(frame, kObjetSon); }
void SupprimeObjetsGenre4(FrameTutoriel *frame) { SupprimeGenre(frame, kObjetGenre4); }

// Copies of the objects' data in place; an object whose copy fails keeps
// no data.
static void CopieDonnees(ObjetTutoriel *objets, int32_t n, OSType tag)
{
    for (int32_t i = 0; i < n; i++)
        if (objets[i].donnees) {
            Handle copie = HandToHandMem(objets[i].donnees, tag);
            objets[i].donnees = copie;
        }
}

Handle DupliqueListeObjets(Handle liste)
{
    if (!liste)
        return nullptr;
    // This first copy still shares its data handles with the original; CopieDonnees replaces them,
    // otherwise releasing one list would ruin the other.
    Handle copie = HandToHandMem(liste, TELO_FOURCC('d', 'l', 'o', '1'));
    if (copie)
        CopieDonnees((ObjetTutoriel *)*copie, NombreRecords(copie, sizeof(ObjetTutoriel)),
                     TELO_FOURCC('d', 'l', 'o', '2'));
    return copie;
}

void AjouteCopiesObjets(Handle liste, Handle destination)
{
    const int32_t n = NombreRecords(liste, sizeof(ObjetTutoriel));
    if (!destination || n == 0)
        return;
    const int32_t avant = NombreRecords(destination, sizeof(ObjetTutoriel));
    // The destination handle itself stays the same, so its owner need not be told. When it cannot
    // grow, nothing is added.
    if (!RetailleListe(destination, avant + n, sizeof(ObjetTutoriel)))
        return;
    ObjetTutoriel *ajoutes = (ObjetTutoriel *)*destination + avant;
    // The originals' handles are in the new records until the next line gives them data of their
    // own.
    memcpy(ajoutes, *liste, (size_t)n * sizeof(ObjetTutoriel));
    CopieDonnees(ajoutes, n, TELO_FOURCC('c', 'l', 'o', '1'));
}

void LibereListeObjetsTutoriel(Handle liste)
{
    const int32_t n = NombreRecords(liste, sizeof(ObjetTutoriel));
    // The data handles can be reached through the list alone, so they are released before it. A
    // null list counts 0 records and passes through.
    for (int32_t i = 0; i < n; i++) {
        Handle d = ((ObjetTutoriel *)*liste)[i].donnees;
        if (d)
            DisposeHandleMem(d);
    }
    if (liste)
        DisposeHandleMem(liste);
}

void LibereObjetsFrame(FrameTutoriel *frame)
{
    if (!frame)
        return;
    LibereListeObjetsTutoriel(frame->objets);
    // The frame itself stays usable: AjouteObjetTutoriel makes a new list when it finds none.
    frame->objets = nullptr;
}
