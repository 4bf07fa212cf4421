// The staff's list of graphic objects: upkeep, identifiers, the objects of
// graphic marks, their positions across bar and time edits, and the stored
// record. Main thread only.
#include "SGRAPHIX.h"
#include "AttributsElement.h"
#include "ArithmetiqueMesures.h"
#include "BreAlertes.h"
#include "BreCodecsListesPortee.h"
#include "BREPOBJ.h"
#include "BreLiaison.h"
#include "CompatAccessors.h"
#include "ExtendedTE.h"
#include "SGRAPHIX.h"
#include "Memory.h"
#include "Portees.h"
#include "SDESSIN.h"
#include "BrePalettes.h"
#include "QuickDraw.h"
#include "WindowProc.h"
#include "Dialogs.h"
#include "FichiersImages.h"
#include "SPOSITIO.h"
#include "SRESOLUT.h"

#include <cstdlib>
#include <cstring>

// Keeps a staff's graphic objects as an array of fixed-size records in one resizable handle, with
// the count held beside it in the staff. A record owns its data handle and its cached offscreen,
// so adding, copying and deleting have to settle who frees them. A graphic mark stores only the id
// of its object; id 0 means that no mark refers to the object. Adding, deleting and sorting can
// move records, so an id outlasts both an index and a pointer. When bars or times change, starts
// and ends are either saved and restored around the edit or shifted directly.
static const OSType kTagListeGraphiques = TELO_FOURCC('T', '1', '4', '1');
static const OSType kTagCopieGraphique = TELO_FOURCC('C', 'g', 'r', '1');
static const OSType kTagDupliqueListe = TELO_FOURCC('D', 'g', 'r', '1');
static const OSType kTagDupliqueDonnees = TELO_FOURCC('D', 'g', 'r', '2');

// Kinds 2 to 6 are bitmaps and 1, 7 and 8 vector images. Kind 0 is in neither group: it covers
// both the empty object and the line, which only idImage tells apart.
Boolean EstGraphiqueBitmap(int32_t genre) { return genre >= 2 && genre <= 6; }
Boolean EstGraphiqueVectoriel(int32_t genre) { return genre == 1 || genre == 7 || genre == 8; }
Boolean EstLigneGraphique(const ObjetGraphique *o) { return o && o->genre == 0 && o->idImage == kIdImageLigne; }

AncreObjet AncreGraphique(const ObjetGraphique *o)
{
    const AncreObjet a = {o->debut, o->fin, o->haut, o->bas};
    return a;
}

void LibereDonneesObjetGraphique(ObjetGraphique *o) { LibereDonneesGraphique(o); }

// ---------------------------------------------------------------------------
// The list

int16_t GetNbGraphiques(PorteeHdl portee)
{
    // The count returned is the smaller of the stored count and the records that fit in the
    // handle, so loops over it stay inside the memory. A stored count of 5 over a handle of 3
    // records gives 3, and a negative one gives 0.
    if (!portee || !(*portee)->objetsGraphiques)
        return 0;
    const int32_t place = (int32_t)(GetTailleHandle((*portee)->objetsGraphiques) / (Size)sizeof(ObjetGraphique));
    const int16_t n = (*portee)->nbObjetsGraphiques;
    return n < 0 ? 0 : (n > place ? (int16_t)place : n);
}

// The pointer leads straight into the list's handle. It holds only until the list is resized or
// sorted, so fetch it again after such a call. An index out of range, -1 included, gives null.
ObjetGraphique *GetGraphique(PorteeHdl portee, int16_t i)
{
    if (i < 0 || i >= GetNbGraphiques(portee))
        return nullptr;
    return &((ObjetGraphique *)*(*portee)->objetsGraphiques)[i];
}

// Returns the index of a new zeroed record at the end of the list, or -1 with the stored count
// unchanged. The list's handle is made on first use.
int16_t AjouteGraphiqueVide(PorteeHdl portee)
{
    if (!portee)
        return -1;
    const int16_t n = GetNbGraphiques(portee);
    // Counts and indexes are 16-bit: a list of 32767 objects is full, since one more would
    // overflow the count.
    if (n >= 32767)
        return -1;
    Handle h = (*portee)->objetsGraphiques;
    if (!h) {
        h = NewHandleMemClear(0, kTagListeGraphiques);
        if (!h)
            return -1;
        (*portee)->objetsGraphiques = h;
    }
    ObjetGraphique vide;
    memset(&vide, 0, sizeof vide);
    // Cuts the handle to exactly n records first, because the append goes at the handle's end.
    // With room for 5 records and a count of 3, the new one would otherwise land at index 5 while
    // index 3 is returned.
    RetailleHandle(h, (Size)n * (Size)sizeof(ObjetGraphique));
    if (!TeloAppendPtrToHandle(&vide, h, sizeof vide))
        return -1;
    (*portee)->nbObjetsGraphiques = (int16_t)(n + 1);
    return n;
}

// The record is copied as it stands, so on success the list takes over its data handle and cache
// and the caller must not free them. On -1 they still belong to the caller. The source must not
// lie in this same list, which may move as it grows.
int16_t AjouteGraphique(PorteeHdl portee, const ObjetGraphique *objet)
{
    const int16_t i = AjouteGraphiqueVide(portee);
    if (i >= 0)
        *GetGraphique(portee, i) = *objet;
    return i;
}

void LibereOffscreenGraphique(ObjetGraphique *o)
{
    if (o && o->cache) {
        GrafPtr cache = (GrafPtr)o->cache;
        // A local variable is passed because the routine wants the address of a GrafPtr; the field
        // is then cleared here, so a second call does nothing.
        LibereOffscreen(&cache);
        o->cache = nullptr;
    }
}

void LibereDonneesGraphique(ObjetGraphique *o)
{
    if (o && o->donnees) {
        DisposeHandleMem(o->donnees);
        o->donnees = nullptr;
    }
}

void SetRotationGraphique(ObjetGraphique *o, int16_t angle)
{
    if (!o)
        return;
    o->rotation = angle;
    // The cached image was rendered for the former angle, so it is dropped; the data stay.
    LibereOffscreenGraphique(o);
}

void SupprimeGraphique(PorteeHdl portee, int16_t i)
{
    const int16_t n = GetNbGraphiques(portee);
    if (i < 0 || i >= n) {
        ErreurFichier("SGRAPHIX", 1);
        return;
    }
    ObjetGraphique *t = (ObjetGraphique *)*(*portee)->objetsGraphiques;
    // Data and cache are freed before the records close up, since the move overwrites the only
    // pointers to them.
    LibereDonneesGraphique(&t[i]);
    LibereOffscreenGraphique(&t[i]);
    // With n = 5 and i = 1, the records 2, 3 and 4 move down one place. For the last object the
    // length is 0 and nothing moves. Indexes above i are one too high afterwards.
    memmove(&t[i], &t[i + 1], (size_t)(n - i - 1) * sizeof(ObjetGraphique));
    (*portee)->nbObjetsGraphiques = (int16_t)(n - 1);
    RetailleHandle((*portee)->objetsGraphiques, (Size)(n - 1) * (Size)sizeof(ObjetGraphique));
}

void DisposeGraphiquesPortee(PorteeHdl portee)
{
    if (!portee)
        return;
    if ((*portee)->nbObjetsGraphiques < 0) {
        ErreurFichier("SGRAPHIX", 1);
        (*portee)->nbObjetsGraphiques = 0;
    }
    // Deleting one object at a time frees what each record owns; disposing of the list handle
    // alone would leak the data and the offscreens.
    while (GetNbGraphiques(portee) > 0)
        SupprimeGraphique(portee, 0);
    DisposeHandleMem((*portee)->objetsGraphiques);
    (*portee)->objetsGraphiques = nullptr;
    (*portee)->nbObjetsGraphiques = 0;
}

// Returns a separate list whose objects own copies of their data; the caller has to attach it to a
// staff or dispose of it with its contents. Ids are kept, so marks copied along with the staff
// still find their objects.
Handle DupliqueGraphiquesPortee(PorteeHdl portee)
{
    if (!portee || !(*portee)->objetsGraphiques)
        return nullptr;
    Handle copie = HandToHandMem((*portee)->objetsGraphiques, kTagDupliqueListe);
    if (!copie)
        return nullptr;
    const int32_t n = (int32_t)(GetTailleHandle(copie) / (Size)sizeof(ObjetGraphique));
    for (int32_t i = 0; i < n; i++) {
        ObjetGraphique *o = &((ObjetGraphique *)*copie)[i];
        // The byte copy shares the source's offscreen. Clearing it here keeps the two lists from
        // freeing the same one twice.
        o->cache = nullptr;
        if (o->donnees) {
            // The record is addressed again from the handle after the allocation, rather than
            // through o, which may no longer be valid if memory moved.
            Handle d = HandToHandMem(o->donnees, kTagDupliqueDonnees);
            ((ObjetGraphique *)*copie)[i].donnees = d;
        }
    }
    return copie;
}

// The target is overwritten without freeing what it held, so it must own nothing on entry; it may
// be uninitialised. It gets its own data and no cache.
void CopieGraphique(const ObjetGraphique *source, ObjetGraphique *cible)
{
    if (!source || !cible || source == cible)
        return;
    *cible = *source;
    cible->cache = nullptr;
    if (source->donnees)
        cible->donnees = HandToHandMem(source->donnees, kTagCopieGraphique);
}

// Orders by start, then top, then bottom. Comparing instead of subtracting avoids overflow with
// distant values.
int CompareGraphiques(const ObjetGraphique *a, const ObjetGraphique *b)
{
    if (a->debut != b->debut)
        return a->debut < b->debut ? -1 : 1;
    if (a->haut != b->haut)
        return a->haut < b->haut ? -1 : 1;
    if (a->bas != b->bas)
        return a->bas < b->bas ? -1 : 1;
    return 0;
}

static int CompareQsort(const void *a, const void *b)
{
    return CompareGraphiques((const ObjetGraphique *)a, (const ObjetGraphique *)b);
}

// Sorting changes indexes, while ids still find their objects. Objects equal in start, top and
// bottom may come out in any order, because qsort is not stable.
void TrieGraphiques(PorteeHdl portee)
{
    const int16_t n = GetNbGraphiques(portee);
    if (n > 1)
        qsort(*(*portee)->objetsGraphiques, (size_t)n, sizeof(ObjetGraphique), CompareQsort);
}

// ---------------------------------------------------------------------------
// Identifiers and the objects of graphic marks

uint32_t NouvelIdGraphique(PorteeHdl portee)
{
    if (!portee)
        return 0;
    // Id 0 stands for "no object", so a counter that wraps round to 0 is stepped on once more to
    // 1.
    if (++(*portee)->valeur0960 == 0)
        ++(*portee)->valeur0960;
    return (*portee)->valeur0960;
}

int16_t GetIndexGraphiqueId(PorteeHdl portee, uint32_t id)
{
    // Objects without a mark all carry id 0; the test keeps a mark with no object from matching
    // the first of them.
    if (!id)
        return -1;
    const int16_t n = GetNbGraphiques(portee);
    for (int16_t i = 0; i < n; i++)
        if (GetGraphique(portee, i)->id == id)
            return i;
    return -1;
}

ObjetGraphique *GetGraphiqueId(PorteeHdl portee, uint32_t id)
{
    return GetGraphique(portee, GetIndexGraphiqueId(portee, id));
}

void SupprimeGraphiqueId(PorteeHdl portee, uint32_t id)
{
    const int16_t i = GetIndexGraphiqueId(portee, id);
    if (i >= 0)
        SupprimeGraphique(portee, i);
}

static uint32_t IdMarque(const MarqueElement *m)
{
    uint32_t id;
    // The id sits in the first bytes of the mark's data and is copied bytewise, so those bytes
    // need no particular alignment.
    memcpy(&id, m->donnees, sizeof id);
    return id;
}

static void SetIdMarque(MarqueElement *m, uint32_t id) { memcpy(m->donnees, &id, sizeof id); }

// Null for the "no attachment" index, for one past the table and for a missing table, so callers
// test only the result.
static AttributsElement *GetAttributs(PorteeHdl portee, uint16_t index)
{
    if (!portee || index == kPasDAttribut || index >= (uint16_t)(*portee)->nbAttributs || !(*portee)->attributs)
        return nullptr;
    return &((AttributsElement *)*(*portee)->attributs)[index];
}

// Deletes the objects but leaves the mark list as it is: the marks keep ids that no longer find
// anything.
void SupprimeGraphiquesElement(PorteeHdl portee, uint16_t index)
{
    AttributsElement *a = GetAttributs(portee, index);
    if (!a)
        return;
    Handle marques = a->marques;
    const int16_t n = GetNbMarques(marques);
    // The objects live in their own handle: neither the attachment table
    // nor the mark list moves while they are deleted.
    for (int16_t j = 0; j < n; j++) {
        const MarqueElement *m = &((MarqueElement *)*marques)[j];
        if (m->genre == kMarqueGraphique)
            SupprimeGraphiqueId(portee, IdMarque(m));
    }
}

void SupprimeGraphiquesMarques(PorteeHdl portee)
{
    if (!portee)
        return;
    for (int16_t i = 0; i < (*portee)->nbAttributs; i++)
        SupprimeGraphiquesElement(portee, (uint16_t)i);
}

// The older name of the element routine.
void SupprimeGraphiquesMarques(PorteeHdl portee, uint16_t slot) { SupprimeGraphiquesElement(portee, slot); }
void SupprimeGraphiqueParId(PorteeHdl portee, uint32_t id) { SupprimeGraphiqueId(portee, id); }

uint32_t DupliqueGraphiqueId(PorteeHdl source, PorteeHdl cible, uint32_t id)
{
    const ObjetGraphique *o = GetGraphiqueId(source, id);
    if (!o || !cible)
        return 0;
    ObjetGraphique copie;
    // Copied to a local record before the target list grows: source and target may be the same
    // staff, and o could then point into memory that has moved.
    CopieGraphique(o, &copie);
    // The id comes from the target's own counter, because the source's id may already be in use
    // there.
    copie.id = NouvelIdGraphique(cible);
    if (AjouteGraphique(cible, &copie) < 0) {
        LibereDonneesGraphique(&copie);
        return 0;
    }
    return copie.id;
}

// Writes the new ids into the marks in place, so the record passed must have its own mark list,
// not one shared with the source. Without a source, or when a copy fails, the mark gets 0.
void CopieGraphiquesMarques(PorteeHdl source, PorteeHdl cible, AttributsElement *attributs)
{
    if (!attributs)
        return;
    const int16_t n = GetNbMarques(attributs->marques);
    for (int16_t j = 0; j < n; j++) {
        MarqueElement *m = &((MarqueElement *)*attributs->marques)[j];
        if (m->genre != kMarqueGraphique)
            continue;
        const uint32_t id = source ? DupliqueGraphiqueId(source, cible, IdMarque(m)) : 0;
        // The mark list does not move: only the staves' lists grew.
        SetIdMarque(&((MarqueElement *)*attributs->marques)[j], id);
    }
}

uint32_t NouveauGraphiqueMarque(PorteeHdl portee, uint32_t id)
{
    if (!portee)
        return 0;
    ObjetGraphique o;
    memset(&o, 0, sizeof o);
    o.ancreX = 1;
    // The image is chosen before the old object is deleted, so a choice that fails or brings no
    // data leaves the mark's present object untouched.
    if (!ChoisitFichierImage(&o) || !o.donnees) {
        LibereDonneesGraphique(&o);
        return 0;
    }
    SupprimeGraphiqueId(portee, id);
    o.id = NouvelIdGraphique(portee);
    if (AjouteGraphique(portee, &o) < 0) {
        LibereDonneesGraphique(&o);
        return 0;
    }
    return o.id;
}

void EcritGraphiquesMarques(PorteeHdl portee, uint16_t index)
{
    AttributsElement *a = GetAttributs(portee, index);
    if (!a)
        return;
    const int16_t n = GetNbMarques(a->marques);
    for (int16_t j = 0; j < n; j++) {
        const MarqueElement *m = &((MarqueElement *)*GetAttributs(portee, index)->marques)[j];
        if (m->genre != kMarqueGraphique)
            continue;
        const ObjetGraphique *o = GetGraphiqueId(portee, IdMarque(m));
        // One object for every such mark, so that the reader stays in step:
        // a mark whose object is gone writes an empty one.
        ObjetGraphique vide;
        memset(&vide, 0, sizeof vide);
        EcritObjetGraphique(o ? o : &vide);
    }
}

// What an empty object stands for: no picture, no image, no line.
static Boolean GraphiqueVide(const ObjetGraphique &o)
{
    return o.genre == 0 && o.idImage != kIdImageLigne && !o.donnees;
}

// Goes through the marks in the order in which they were written, one object per graphic mark. The
// object is read even without a staff, so the reading position still advances. An empty object
// leaves the mark with id 0, and a kept one takes a fresh id from the staff instead of its stored
// one.
void LitGraphiquesMarques(PorteeHdl portee, AttributsElement *attributs)
{
    if (!attributs)
        return;
    const int16_t n = GetNbMarques(attributs->marques);
    for (int16_t j = 0; j < n; j++) {
        if (((MarqueElement *)*attributs->marques)[j].genre != kMarqueGraphique)
            continue;
        ObjetGraphique o;
        memset(&o, 0, sizeof o);
        if (!LitObjetGraphique(&o))
            continue;
        uint32_t id = 0;
        if (portee && !GraphiqueVide(o)) {
            ObjetGraphique copie;
            CopieGraphique(&o, &copie);
            copie.id = NouvelIdGraphique(portee);
            if (AjouteGraphique(portee, &copie) >= 0)
                id = copie.id;
            else
                LibereDonneesGraphique(&copie);
        }
        LibereDonneesGraphique(&o);
        SetIdMarque(&((MarqueElement *)*attributs->marques)[j], id);
    }
}

// ---------------------------------------------------------------------------
// Positions

// One save at a time: the change being made is the outermost pair's.
static int16_t sImbricationAncrages;

// Saves in each object its anchor and its distance from it, before an edit moves the bars or
// times. Only the outermost call saves: an inner one would replace the positions from before the
// edit with half-changed ones. Every call needs its matching restore, even with a null partition,
// since the nesting count rises first.
void PreserveAncragesGraphiques(PartitionHdl partition, int16_t mode)
{
    if (sImbricationAncrages++ > 0 || !partition)
        return;
    for (int16_t p = 0; p < (*partition)->nbPortees; p++) {
        PorteeHdl portee = (*partition)->portees[p];
        const int16_t n = GetNbGraphiques(portee);
        for (int16_t i = 0; i < n; i++) {
            // The object is taken by value and looked up again after the calculation, so that no
            // pointer into the list is held across the call.
            ObjetGraphique o = *GetGraphique(portee, i);
            int32_t decalage = 0;
            const int32_t ancrage = CalculeAncrageObjet(partition, portee, o.ancreX, o.debut, mode, &decalage);
            ObjetGraphique *r = GetGraphique(portee, i);
            r->ancrage = ancrage;
            r->decalageAncrage = decalage;
        }
    }
}

void RestaureAncragesGraphiques(PartitionHdl partition, int16_t mode)
{
    // A restore without a save does nothing and leaves the count at 0, so the next save still
    // counts as outermost.
    if (sImbricationAncrages <= 0) {
        sImbricationAncrages = 0;
        return;
    }
    if (sImbricationAncrages-- != 1 || !partition)
        return;
    for (int16_t p = 0; p < (*partition)->nbPortees; p++) {
        PorteeHdl portee = (*partition)->portees[p];
        const int16_t n = GetNbGraphiques(portee);
        for (int16_t i = 0; i < n; i++) {
            ObjetGraphique o = *GetGraphique(portee, i);
            // The length is taken before the start changes, and the end is then set from it: an
            // object from 100 to 160 whose start becomes 300 ends at 360.
            const int32_t longueur = o.fin - o.debut;
            int32_t debut = o.debut;
            CalculePositionAncrage(partition, portee, o.ancreX, mode, o.ancrage, o.decalageAncrage, &debut);
            ObjetGraphique *r = GetGraphique(portee, i);
            r->debut = debut;
            r->fin = debut + longueur;
        }
    }
}

void SauveAncragesObjetsGraphiques(PartitionHdl partition, int16_t mode) { PreserveAncragesGraphiques(partition, mode); }
void RestaureAncragesObjetsGraphiques(PartitionHdl partition, int16_t mode)
{
    RestaureAncragesGraphiques(partition, mode);
}

static PartitionHdl PartitionDe(PorteeHdl portee) { return portee ? (*portee)->partition : nullptr; }

void DecaleGraphiquesInsertionMesures(PorteeHdl portee, int16_t mesure, int16_t nombre, int32_t duree)
{
    PartitionHdl partition = PartitionDe(portee);
    if (!partition || nombre < 1 || mesure < 0)
        return;
    const int32_t t0 = (int32_t)GetDebutMesure(partition, mesure);
    // A negative duration means "work it out" from the bar table. That gives the inserted length
    // only if the new bars are already in the table.
    if (duree < 0)
        duree = (int32_t)GetDebutMesure(partition, mesure + nombre) - t0;
    const int16_t n = GetNbGraphiques(portee);
    for (int16_t i = 0; i < n; i++) {
        ObjetGraphique *o = GetGraphique(portee, i);
        if (o->ancreX) {
            // For these objects the start is a bar code, the bar times 10000 plus a remainder, not
            // a time. With 2 bars inserted at bar 5, a start of 73000 is past 50000 and becomes
            // 93000.
            if (o->debut >= (int32_t)mesure * 10000)
                o->debut += (int32_t)nombre * 10000;
        } else if (o->debut >= t0) {
            o->debut += duree;
            o->fin += duree;
        }
    }
}

void DecaleObjetsGraphiques(PorteeHdl portee, int16_t mesure, int16_t nombre, int32_t duree)
{
    DecaleGraphiquesInsertionMesures(portee, mesure, nombre, duree);
}

// Both limits are read from the bar table, so call this while the bars to be deleted are still in
// it. The start alone decides: an object that begins before the span stays, even if it reaches
// into it.
void DecaleGraphiquesSuppressionMesures(PorteeHdl portee, int16_t mesure, int16_t nombre)
{
    PartitionHdl partition = PartitionDe(portee);
    if (!partition || nombre < 1 || mesure < 0)
        return;
    const int32_t t0 = (int32_t)GetDebutMesure(partition, mesure);
    const int32_t t1 = (int32_t)GetDebutMesure(partition, mesure + nombre);
    const int32_t d = t1 - t0;
    const int32_t code0 = (int32_t)mesure * 10000, code1 = (int32_t)(mesure + nombre) * 10000;
    for (int16_t i = 0; i < GetNbGraphiques(portee);) {
        ObjetGraphique *o = GetGraphique(portee, i);
        // An object with an id belongs to a mark and is deleted through it, so it is passed over
        // here.
        if (o->id != 0) {
            i++;
            continue;
        }
        if (o->ancreX) {
            // Deleting 2 bars from bar 3 gives the codes 30000 to 50000, the end excluded: a start
            // of 42000 is deleted, and 61000 becomes 41000.
            if (o->debut >= code0 && o->debut < code1) {
                SupprimeGraphique(portee, i);
                // The index stays put after a deletion, because the next object has moved into
                // this place; the loop reads the count again on each pass.
                continue;
            }
            if (o->debut >= code1)
                o->debut -= (int32_t)nombre * 10000;
        } else if (o->debut >= t1) {
            o->debut -= d;
            o->fin -= d;
        } else if (o->debut >= t0) {
            SupprimeGraphique(portee, i);
            continue;
        }
        i++;
    }
}

void SupprimeMesuresObjetsGraphiques(PorteeHdl portee, int16_t premiere, int16_t nombre)
{
    DecaleGraphiquesSuppressionMesures(portee, premiere, nombre);
}

// Moves the time t2 to t1 for objects placed by time that belong to no mark. With t1 = 480 and t2
// = 960, an object from 1200 to 1400 goes to 720 to 920. One from 600 to 700 is deleted in mode 0
// and otherwise becomes 480 to 580. With t1 after t2 the same shift opens a gap, and nothing is
// deleted.
void DecaleGraphiquesTemps(PorteeHdl portee, int32_t t1, int32_t t2, int16_t mode)
{
    for (int16_t i = 0; i < GetNbGraphiques(portee);) {
        ObjetGraphique *o = GetGraphique(portee, i);
        if (o->id != 0 || o->ancreX) {
            i++;
            continue;
        }
        if (o->debut >= t2) {
            o->debut += t1 - t2;
            o->fin += t1 - t2;
        } else if (o->debut >= t1) {
            if (mode == 0) {
                SupprimeGraphique(portee, i);
                continue;
            }
            // The end is set first, since it needs the old start to keep the length.
            o->fin = t1 + (o->fin - o->debut);
            o->debut = t1;
        }
        i++;
    }
}

// ---------------------------------------------------------------------------
// Stored form

int32_t LitObjetGraphique(ObjetGraphique *objet) { return ReadObjetGraphique(objet); }
int32_t EcritObjetGraphique(const ObjetGraphique *objet) { return WriteObjetGraphique(objet); }
