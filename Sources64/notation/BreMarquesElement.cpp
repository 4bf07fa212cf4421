// Element marks and grace notes: palettes, parameter words, grace-note
// blocks and lines, and the user's mark defaults file.
#include "BreMarquesElement.h"

#include "AttributsElement.h"
#include "BreFiles.h"
#include "BreMicrotonal.h"
#include "BreNomsNotes.h"
#include "BrePreferences.h"
#include "Memory.h"
#include "Preferences.h"
#include "ColorManager.h"
#include "Polygons.h"
#include "QuickDraw.h"
#include "Shapes.h"
#include "SIMAGES.h"
#include "SMARQUES.h"
#include "SPOLMUSI.h"
#include "TextState.h"
#include "SRESOLUT.h"
#include "DessinMarquesNotes.h"
#include "BreEditionTexte.h"
#include "BreRessources.h"
#include "BreStylesPref.h"
#include "EffetsMarques.h"
#include "BREPOBJ.h"
#include "Portees.h"
#include "SDESSIN.h"
#include "TeloAntiAlaisDraw.h"
#include "QuickDrawText.h"
#include "CopyBits.h"
#include "BreItems.h"
#include "BreListes.h"
#include "QuickDrawRecords.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// ---- Palettes ---------------------------------------------------------

const int16_t kPaletteMesure[] = {0,  99, 43, 57, 58, 40, 41, 14, 15, 1353, 1354, 1351, 1355, 1350, 1357,
                                  22, 23, 24, 25, 26, 27, 83, 84, 85, 86, 111, 87, 88, 89, 90, 91,
                                  92, 93, 112, 55, 56, 42, 95, 96, 97, 103, 104, 106, 110};
// The position of a kind in this array is its cell, counted row by row, so inserting or reordering
// entries moves every later icon of the palette.
const int16_t kPaletteElement[] = {
    0,   99,  100, 43,  57,  58,  31,  32,  33,  34,  36,   37,   38,   39,   29,   30,  98,  51,  52,  53,
    54,  35,  21,  49,  50,  59,  60,  94,  40,  41,  3,    4,    5,    1,    2,    8,   9,   10,  11,  107,
    108, 109, 13,  28,  6,   7,   12,  14,  15,  16,  17,   18,   19,   20,   44,   105, 45,  46,  22,  23,
    24,  25,  26,  27,  83,  84,  85,  86,  111, 87,  88,   89,   90,   91,   92,   93,  112, 55,  56,  61,
    62,  101, 102, 63,  64,  65,  66,  67,  68,  69,  70,   71,   72,   73,   74,   75,  76,  42,  95,  96,
    97,  103, 104, 106, 110, 1353, 1354, 1351, 1355, 1350, 1357};
const int16_t kPaletteSilence[] = {0, 49, 50, 95, 99, 106, 110};

static_assert(sizeof kPaletteMesure / sizeof *kPaletteMesure == 44, "the bar palette holds 44 kinds");
static_assert(sizeof kPaletteElement / sizeof *kPaletteElement == 111, "the element palette holds 111 kinds");
static_assert(sizeof kPaletteSilence / sizeof *kPaletteSilence == 7, "the rest palette holds 7 kinds");

// The count bounds lookups in the array and the row count sizes the list. There can be more cells
// than kinds, and GetMarquePaletteNumero answers -1 for the cells left over.
struct PaletteGenres {
    const int16_t *genres;
    int16_t nb;
    int16_t lignes;
};

// Indexed by the palette constants, so the order here has to follow their values. The counts are
// written by hand: a kind added to an array must also change its count, the matching static_assert
// above and, when the last row is full, the number of rows.
const PaletteGenres kPalettes[3] = {{kPaletteMesure, 44, 5}, {kPaletteElement, 111, 12}, {kPaletteSilence, 7, 1}};

// Read by GetMarqueCellule, which receives only a cell. The list functions further down don't use
// it; they take the palette number kept in the list's own reference value.
int16_t sPaletteEnVigueur = kPaletteMarquesElement;

const PaletteGenres *PaletteNumero(int16_t palette)
{
    return palette >= 0 && palette < 3 ? &kPalettes[palette] : nullptr;
}

// ---- Grace-note settings ----------------------------------------------

ReglagesAppogiatures sRetenus = {32, 32, {0, 1, 0}};

// ---- User defaults ------------------------------------------------------

const char kFichierReglages[] = "MarksUserSetting.dat";
// First word of the defaults file; a file that begins with another value is not loaded.
const uint32_t kMagieReglages = 0xCAFE0001u;
const OSType kTagReglages = TELO_FOURCC('t', 'p', 'm', 'k');
enum { kTailleReglage = (int)sizeof(ReglageMarque), kTailleEntete = 12 };

// Null means that no table has been loaded or made, so the next ChargeReglages tries the file
// again. An empty handle means a table without records: it stops any reading and is written out
// like the others.
Handle sTable = nullptr;
bool sSortieInstallee = false;

// Slot k (1..28) of a record and the parameter word it is written from
// and applied to; -1 where the slot is not written or not applied.
struct CaseReglage {
    int8_t ecrit;
    int8_t applique;
};

// The words are not contiguous: W5, W10, W15 and W22 have no slot, so each run of slots shifts by
// one more. Slot 12 for example gives W13, slot 14 gives W16 and slot 28 gives W38, the last word.
// Since stored files keep their values by slot number, changing a row here changes what existing
// files mean.
CaseReglage CaseNumero(int k)
{
    if (k >= 1 && k <= 5)
        return {(int8_t)(k - 1), (int8_t)(k - 1)};
    if (k >= 6 && k <= 9)
        return {(int8_t)k, (int8_t)k};
    if (k >= 10 && k <= 13)
        return {(int8_t)(k + 1), (int8_t)(k + 1)};
    if (k >= 14 && k <= 19)
        return {(int8_t)(k + 2), (int8_t)(k + 2)};
    // Slots 20, 21 and 23 are saved from W23, W24 and W33 but not applied back. Slot 24 is
    // neither, so it stays 0 in a record made by EnregistreReglageMarque.
    switch (k) {
    case 20: return {23, -1};
    case 21: return {24, -1};
    case 22: return {30, 30};
    case 23: return {33, -1};
    case 24: return {-1, -1};
    default: break;
    }
    if (k >= 25 && k <= 28)
        return {(int8_t)(k + 10), (int8_t)(k + 10)};
    return {-1, -1};
}

// Bytes are assembled one by one with the high byte first, so the header reads the same whatever
// the processor's byte order. Bytes 0, 0, 1, 2 give 258.
uint32_t LitGrand32(const uint8_t *p)
{
    return (uint32_t)p[0] << 24 | (uint32_t)p[1] << 16 | (uint32_t)p[2] << 8 | (uint32_t)p[3];
}

void EcritGrand32(uint8_t *p, uint32_t v)
{
    p[0] = (uint8_t)(v >> 24);
    p[1] = (uint8_t)(v >> 16);
    p[2] = (uint8_t)(v >> 8);
    p[3] = (uint8_t)v;
}

// Registers the writer for normal program exit, once only, since atexit would otherwise run it
// once per registration. Loading registers it too, so a table that was merely read is also written
// again on exit.
void InstalleSortie()
{
    if (!sSortieInstallee) {
        sSortieInstallee = true;
        atexit(EcritReglagesMarques);
    }
}

// Reads the file into a new table. A missing or foreign file, or one whose
// record bytes are not whole records or run past its end, leaves the table
// absent.
void ChargeReglages()
{
    // A table already present wins over the file, so changes not yet written are not overwritten
    // by a second load.
    if (sTable)
        return;
    InstalleSortie();
    FILE *f = OuvreFichierPrefs(kFichierReglages, "rb");
    if (!f)
        return;
    uint8_t entete[kTailleEntete];
    long taille = -1;
    if (fseek(f, 0, SEEK_END) == 0)
        taille = ftell(f);
    // The size stays -1 when seeking fails, which the first test rejects along with files too
    // short for the 12-byte header. The short-circuit order matters: the header bytes are examined
    // further on only if they were really read.
    const bool lu = taille >= kTailleEntete && fseek(f, 0, SEEK_SET) == 0 &&
                    fread(entete, 1, sizeof entete, f) == sizeof entete;
    // The second word is the record size of the program that wrote the file. If ReglageMarque
    // changes size, older files are ignored instead of being cut into records at the wrong places.
    if (lu && LitGrand32(entete) == kMagieReglages && LitGrand32(entete + 4) == (uint32_t)kTailleReglage) {
        const uint32_t n = LitGrand32(entete + 8);
        // The byte count comes from the file and is checked before it sizes an allocation. In a
        // file of 100 bytes it can be at most 88, the rest after the header; bytes beyond the
        // announced count are ignored.
        if (n % kTailleReglage == 0 && n <= (uint32_t)(taille - kTailleEntete)) {
            Handle h = NewHandleMem((Size)n, kTagReglages);
            // The handle becomes the table only once all its bytes are in; after a short read it
            // is released and sTable stays null. A count of 0 is valid and gives an empty table.
            if (h && (n == 0 || fread(*h, 1, n, f) == n))
                sTable = h;
            else if (h)
                DisposeHandle(h);
        }
    }
    fclose(f);
}

int32_t NbReglages()
{
    return sTable ? (int32_t)(GetHandleSize(sTable) / kTailleReglage) : 0;
}

// Points inside a handle whose block can move when it is resized, so callers ask for it again
// after RetailleHandle rather than keep it.
ReglageMarque *Reglages()
{
    return sTable ? (ReglageMarque *)*sTable : nullptr;
}

// Linear search on the kind; the first match wins. EnregistreReglageMarque appends only when this
// returns -1, so saving a kind twice updates its record instead of adding another.
int32_t ChercheReglage(int16_t genre)
{
    const int32_t n = NbReglages();
    for (int32_t k = 0; k < n; k++)
        if (Reglages()[k].genre == (uint16_t)genre)
            return k;
    return -1;
}

// Writes the 12-byte header (magic, record size, byte count) and then the records. The header
// words have a fixed byte order, whereas the records are copied as they lie in memory. The table
// must exist: EcritReglagesMarques tests it before passing this callback.
Boolean EcritTable(FILE *f, void *)
{
    const uint32_t n = (uint32_t)GetHandleSize(sTable);
    uint8_t entete[kTailleEntete];
    EcritGrand32(entete, kMagieReglages);
    EcritGrand32(entete + 4, kTailleReglage);
    EcritGrand32(entete + 8, n);
    return fwrite(entete, 1, sizeof entete, f) == sizeof entete && (n == 0 || fwrite(*sTable, 1, n, f) == n);
}

} // namespace

// ---- Palettes -------------------------------------------------------------

int16_t ChoisitPaletteMarques(Boolean modeMesure, int8_t hauteur)
{
    if (modeMesure)
        return kPaletteMarquesMesure;
    return hauteur >= 0 || Prefs.AllEffectsOnRests ? kPaletteMarquesElement : kPaletteMarquesSilence;
}

void SetPaletteMarquesEnVigueur(int16_t palette)
{
    // An unknown number is ignored and the previous palette stays in force, so GetMarqueCellule
    // can rely on a valid index.
    if (PaletteNumero(palette))
        sPaletteEnVigueur = palette;
}

int16_t GetPaletteMarquesEnVigueur(void) { return sPaletteEnVigueur; }

int16_t GetNbMarquesPaletteNumero(int16_t palette)
{
    const PaletteGenres *p = PaletteNumero(palette);
    return p ? p->nb : 0;
}

int16_t GetNbLignesPaletteMarques(int16_t palette)
{
    const PaletteGenres *p = PaletteNumero(palette);
    return p ? p->lignes : 0;
}

// The common lookup for cells, lists and plain indexes. Both an unknown palette and an index
// outside it give -1, which callers treat as an empty cell.
int16_t GetMarquePaletteNumero(int16_t palette, int32_t i)
{
    const PaletteGenres *p = PaletteNumero(palette);
    return p && i >= 0 && i < p->nb ? p->genres[i] : -1;
}

int16_t GetNbMarquesPalette(void) { return kPalettes[kPaletteMarquesElement].nb; }

int16_t GetMarquePalette(int32_t i) { return GetMarquePaletteNumero(kPaletteMarquesElement, i); }

int16_t GetMarqueCellule(int32_t cellule)
{
    // The cell is packed with the row in the low 16 bits and the column in the high 16 bits:
    // 0x00020001 is row 1, column 2. The casts to int16_t bring back the sign, so a negative row
    // or column is caught by the test below.
    const int32_t ligne = (int16_t)(cellule & 0xFFFF);
    const int32_t colonne = (int16_t)((uint32_t)cellule >> 16);
    // The column needs its own upper bound: without it, a column past the edge would land on a
    // kind of the next row. A row that is too large needs none, as its index falls past the
    // palette's end.
    if (ligne < 0 || colonne < 0 || colonne >= kColonnesPaletteMarques)
        return -1;
    return GetMarquePaletteNumero(sPaletteEnVigueur, ligne * kColonnesPaletteMarques + colonne);
}

Boolean MarqueAutorisee(int16_t) { return true; }

// ---- Parameter words ----------------------------------------------------

static_assert(offsetof(AttributsElement, allongement) - offsetof(AttributsElement, parametresA) ==
                  2 * (kNbMotsParametresMarques - 1),
              "the parameter words W0..W38 are consecutive");

// Word k is reached by its byte offset from parametresA, across several named fields; the
// assertion above is what makes this valid. A null record or a k out of range reads as 0, so the
// result can't tell an absent word from a zero one.
uint16_t GetMotParametreMarque(const AttributsElement *a, int16_t k)
{
    uint16_t v = 0;
    if (a && k >= 0 && k < kNbMotsParametresMarques)
        memcpy(&v, (const uint8_t *)a + offsetof(AttributsElement, parametresA) + 2 * k, 2);
    return v;
}

// Counterpart of GetMotParametreMarque: k counts 16-bit words from parametresA, and a null record
// or a k out of range changes nothing.
void SetMotParametreMarque(AttributsElement *a, int16_t k, uint16_t valeur)
{
    if (a && k >= 0 && k < kNbMotsParametresMarques)
        memcpy((uint8_t *)a + offsetof(AttributsElement, parametresA) + 2 * k, &valeur, 2);
}

// ---- Grace notes ----------------------------------------------------------

static_assert(sizeof(PetiteNoteAttributs) == sizeof(ChiffreBasse), "a grace slot is 8 bytes");

// Grace notes have no storage of their own: they occupy the record's chiffres slots and setting
// bytes, seen here through another structure. EcritPetitesNotes must mirror every assignment, or
// reading and writing back would alter the record. Neither pointer is tested.
void LitPetitesNotes(const AttributsElement *a, PetitesNotesAttributs *n)
{
    memcpy(n->notes, a->chiffres, sizeof n->notes);
    n->uniteDuree = a->reglagesChiffrage2[0];
    n->barrees = a->reglagesChiffrage2[1];
    n->liaisonNote = a->reglagesChiffrage2[2];
    n->barre = a->reglagesChiffrage2[3];
    n->cachees = a->octets3[0];
    n->hampesBas = a->octets3[1];
    // The offset is a 16-bit value lying over two bytes of octets3, hence the copy by bytes; bytes
    // 0 and 1 hold the two flags above.
    memcpy(&n->decalage, &a->octets3[2], 2);
}

void EcritPetitesNotes(AttributsElement *a, const PetitesNotesAttributs *n)
{
    memcpy(a->chiffres, n->notes, sizeof n->notes);
    a->reglagesChiffrage2[0] = n->uniteDuree;
    a->reglagesChiffrage2[1] = n->barrees;
    a->reglagesChiffrage2[2] = n->liaisonNote;
    a->reglagesChiffrage2[3] = n->barre;
    a->octets3[0] = n->cachees;
    a->octets3[1] = n->hampesBas;
    memcpy(&a->octets3[2], &n->decalage, 2);
}

Boolean GetPetitesNotesAttributs(PorteeHdl portee, int16_t attributs, PetitesNotesAttributs *notes)
{
    const AttributsElement *a = GetAttributsSlot(portee, attributs);
    if (!a || !notes)
        return false;
    LitPetitesNotes(a, notes);
    return true;
}

void SetPetitesNotesAttributs(PorteeHdl portee, int16_t attributs, const PetitesNotesAttributs *notes)
{
    AttributsElement *a = GetAttributsSlot(portee, attributs);
    if (a && notes)
        EcritPetitesNotes(a, notes);
}

// Works on a local copy of the whole block and stores it back only after the removal, so a refused
// call leaves the record as it was. The settings that go with the notes are rewritten unchanged.
Boolean SupprimePetiteNoteElement(PorteeHdl portee, int32_t i, int16_t n)
{
    if (!portee || i < 0 || i >= (*portee)->nbElements || n < 0 || n >= 16)
        return false;
    const int16_t slot = (int16_t)((const EltPortee *)*(*portee)->elements)[i].attributs;
    PetitesNotesAttributs bloc;
    if (!GetPetitesNotesAttributs(portee, slot, &bloc) || !bloc.notes[n].presente)
        return false;
    // The later notes move down one slot, so that the used slots stay contiguous from slot 0.
    // Removing note 2 of five puts notes 3 and 4 in slots 2 and 3. GetNbAppogiatures stops at the
    // first unused slot, so a gap would hide the notes after it.
    for (int16_t k = n; k < 15; k++)
        bloc.notes[k] = bloc.notes[k + 1];
    bloc.notes[15] = PetiteNoteAttributs{};
    SetPetitesNotesAttributs(portee, slot, &bloc);
    return true;
}

// Counts up to the first unused slot, so the result is also the index where the next note goes. A
// null record counts 0.
int16_t GetNbAppogiatures(const AttributsElement *a)
{
    int16_t n = 0;
    while (a && n < kNbAppogiatures && a->chiffres[n].utilise)
        n++;
    return n;
}

// Appends after the last used slot and returns its index, or -1 for a null record or when all
// slots are taken. The pitch is stored as a distance from the main note, not as an absolute pitch.
int16_t AjouteAppogiatureAttributs(AttributsElement *a, uint8_t apres, int8_t decalage, uint8_t orthographe)
{
    const int16_t n = GetNbAppogiatures(a);
    if (!a || n >= kNbAppogiatures)
        return -1;
    // Only the first grace note brings in the retained settings. Doing it for later ones would
    // overwrite what has since been set on this element.
    if (n == 0)
        InitReglagesAppogiatures(a);
    ChiffreBasse &c = a->chiffres[n];
    memset(&c, 0, sizeof c);
    c.utilise = 1;
    c.prefixe = apres;
    c.numero = decalage;
    c.alteration = orthographe;
    // LigneAppogiature reads this byte as signed, so 0xFF becomes -1 and its test for a positive
    // count prints nothing.
    c.octet6 = 0xFF; // no count
    return n;
}

// The staff and the index are used without a test, so the caller must pass a valid element. An
// element without attributes receives a slot first, and keeps it even if the note then can't be
// added.
Boolean AjouteAppogiatureElement(PorteeHdl portee, int32_t i, int16_t hauteur)
{
    EltPortee *elements = (EltPortee *)*(*portee)->elements;
    int16_t slot = (int16_t)elements[i].attributs;
    if (elements[i].attributs == kPasDAttribut) {
        slot = AlloueAttributsElement(portee);
        if (slot < 0)
            return false;
        // The element pointer is fetched again because the allocation may have moved the staff's
        // blocks; the one taken at the start can't be relied on here.
        elements = (EltPortee *)*(*portee)->elements;
        elements[i].attributs = (uint16_t)slot;
    }
    // The distance has to fit in a signed byte: pitch 62 on a main note of 60 stores 2, while
    // distances beyond -128 or 127 are held at those limits.
    const int32_t ecart = hauteur - elements[i].hauteur;
    return AjouteAppogiatureAttributs(GetAttributsSlot(portee, slot), 0,
                                      (int8_t)(ecart < -128 ? -128 : ecart > 127 ? 127 : ecart), 2) >= 0;
}

// Builds the text in the buffer piece by piece. The buffer is emptied first, so an absent record
// or an unused slot gives an empty string. The note number shown starts at 1 although n starts at
// 0.
void LigneAppogiature(const AttributsElement *a, int16_t n, int16_t hauteurPrincipale, char *ligne, size_t taille)
{
    if (!ligne || taille == 0)
        return;
    ligne[0] = 0;
    if (!a || n < 0 || n >= kNbAppogiatures || !a->chiffres[n].utilise)
        return;
    const ChiffreBasse &c = a->chiffres[n];
    const int8_t division = (int8_t)c.octet5, compte = (int8_t)c.octet6, plus = (int8_t)c.octets[0];
    const bool crochets = c.octets[1] != 0;
    char nom[32];
    FormateNomNote((int16_t)(hauteurPrincipale + c.numero), c.alteration, -99, nom);
    size_t l = 0;
    // snprintf returns the length it wanted, not what it wrote, so the position is held at the
    // last byte once the text is cut. With a buffer of 4, the first piece "1 < " wants 4
    // characters, "1 <" is kept and the position becomes 3; later pieces then add nothing and the
    // string stays terminated.
    auto ajoute = [&](const char *format, auto... valeurs) {
        if (l < taille) {
            const int r = snprintf(ligne + l, taille - l, format, valeurs...);
            if (r > 0)
                l = l + (size_t)r < taille ? l + (size_t)r : taille - 1;
        }
    };
    ajoute("%d %c ", n + 1, c.prefixe == 0 ? '<' : '>');
    if (crochets)
        ajoute("%s", "(");
    ajoute("%s ", nom);
    if (crochets)
        ajoute("%s", ")");
    if (compte > 0)
        ajoute(",%d ", (int)compte);
    if (division > 0)
        ajoute(" /%d ", (int)division);
    static const char *const kSuffixes[6] = {"", "#", "", "b", "##", "bb"};
    if (c.alteration >= 1 && c.alteration <= 5)
        ajoute("%s", kSuffixes[c.alteration]);
    if (plus > 0)
        ajoute("%s", " +");
}

void GetReglagesAppogiaturesRetenus(ReglagesAppogiatures *reglages)
{
    if (reglages)
        *reglages = sRetenus;
}

// Keeps this record's settings as the model for the next element that gets its first grace note.
// The same bytes are seen by LitPetitesNotes as uniteDuree, barrees, liaisonNote and barre, so the
// flags {0, 1, 0} held at start mean only liaisonNote is set.
void RetientReglagesAppogiatures(const AttributsElement *a)
{
    if (!a)
        return;
    sRetenus.valeur = a->reglagesChiffrage;
    sRetenus.codeDuree = a->reglagesChiffrage2[0];
    memcpy(sRetenus.drapeaux, &a->reglagesChiffrage2[1], 3);
}

void InitReglagesAppogiatures(AttributsElement *a)
{
    if (!a)
        return;
    a->reglagesChiffrage = sRetenus.valeur;
    a->reglagesChiffrage2[0] = sRetenus.codeDuree;
    memcpy(&a->reglagesChiffrage2[1], sRetenus.drapeaux, 3);
}

// ---- User mark defaults -------------------------------------------------

void AppliqueReglageMarque(AttributsElement *a, int16_t genre)
{
    ChargeReglages();
    const int32_t k = ChercheReglage(genre);
    if (!a || k < 0)
        return;
    // The record is copied out, so the loop holds no pointer into the relocatable table.
    const ReglageMarque r = Reglages()[k];
    for (int c = 1; c <= 28; c++) {
        const CaseReglage s = CaseNumero(c);
        if (s.applique >= 0)
            SetMotParametreMarque(a, s.applique, r.cases[c - 1]);
    }
}

// Creates the record for the kind if there is none, then refills the slots that CaseNumero marks
// as written. Only the table in memory changes here; the file is written by EcritReglagesMarques.
void EnregistreReglageMarque(const AttributsElement *a, int16_t genre)
{
    if (!a)
        return;
    ChargeReglages();
    InstalleSortie();
    int32_t k = ChercheReglage(genre);
    if (k < 0) {
        if (!sTable) {
            sTable = NewHandleMem(0, kTagReglages);
            if (!sTable)
                return;
        }
        k = NbReglages();
        RetailleHandle(sTable, (Size)(k + 1) * kTailleReglage);
        // The resize reports failure through MemError, not a return value. The record count is
        // checked as well, so that the new record is not written past the end of a block that did
        // not grow.
        if (MemError() != noErr || NbReglages() != k + 1)
            return;
        // Slots that have no source word are not filled below, so the new record is cleared to
        // keep leftover memory out of the file.
        memset(&Reglages()[k], 0, sizeof(ReglageMarque));
        Reglages()[k].genre = (uint16_t)genre;
    }
    // This reference is taken after the resize, which may have moved the table.
    ReglageMarque &r = Reglages()[k];
    for (int c = 1; c <= 28; c++) {
        const CaseReglage s = CaseNumero(c);
        if (s.ecrit >= 0)
            r.cases[c - 1] = GetMotParametreMarque(a, s.ecrit);
    }
}

void OublieReglageMarque(int16_t genre)
{
    ChargeReglages();
    const int32_t i = ChercheReglage(genre);
    if (i < 0)
        return;
    const int32_t n = NbReglages();
    // The records after the removed one slide down before the table is cut: of 5 records, removing
    // index 2 moves two of them and then drops the last place. Shrinking first would lose the last
    // record.
    memmove(&Reglages()[i], &Reglages()[i + 1], (size_t)(n - 1 - i) * kTailleReglage);
    RetailleHandle(sTable, (Size)(n - 1) * kTailleReglage);
}

// Puts an empty table in place rather than none. With a null table the next access would read the
// old defaults back from the file; the empty one blocks that, and is written over them at exit. If
// the allocation fails, the current table is kept.
void OublieReglagesMarques(void)
{
    InstalleSortie();
    Handle vide = NewHandleMem(0, kTagReglages);
    if (!vide)
        return;
    if (sTable)
        DisposeHandle(sTable);
    sTable = vide;
}

// Runs at exit through InstalleSortie and can also be called directly. Without a table it does
// nothing, so a file that was refused or not consulted is not replaced by an empty one.
void EcritReglagesMarques(void)
{
    if (sTable && !EcritFichierReglagesSur(kFichierReglages, "wb", EcritTable, nullptr))
        fprintf(stderr, "brevano: could not write %s\n", kFichierReglages);
}

// Tells a missing table (-1) from an empty one (0). It doesn't load the file, so the answer is -1
// until some other call has done so.
int32_t GetNbReglagesMarques(void) { return sTable ? NbReglages() : -1; }

Boolean GetReglageMarqueIndex(int32_t index, ReglageMarque *reglage)
{
    if (!reglage || index < 0 || index >= NbReglages())
        return false;
    *reglage = Reglages()[index];
    return true;
}

// Drops the table without saving it. As sTable becomes null again, the next load starts from the
// file and unsaved changes are lost.
void AbandonneReglagesMarques(void)
{
    if (sTable)
        DisposeHandle(sTable);
    sTable = nullptr;
}

// ---- The mark parameter dialog ------------------------------------------------

void RechargeParametresMarque(int16_t genre, EltPortee *element, AttributsElement *attributs)
{
    if (!attributs || genre <= 0)
        return;
    // The built-in values are laid down first and the user's saved ones over them. In the other
    // order the initialisation would erase the user's values.
    InitParametresMarque(attributs, element, 0, element ? 1 : 0, genre);
    AppliqueReglageMarque(attributs, genre);
}

void AppliqueParametresMarque(PorteeHdl portee, int16_t genre, EltPortee *element)
{
    if (!element || genre <= 0)
        return;
    // An element of the staff, or a copy outside it.
    int32_t i = -1;
    if (portee && (*portee)->elements && (*portee)->nbElements > 0) {
        const EltPortee *premier = (const EltPortee *)*(*portee)->elements;
        // The address decides whether the element lies in the staff's array; its index is then the
        // pointer difference. A copy outside the array has no neighbours to look at, so it gets
        // only the effect on a single element.
        if (element >= premier && element < premier + (*portee)->nbElements)
            i = (int32_t)(element - premier);
    }
    if (i < 0) {
        EffetMarqueElement(element, genre);
        return;
    }
    EltPortee *elements = (EltPortee *)*(*portee)->elements;
    const int32_t nb = (*portee)->nbElements;
    // An arpeggio is recomputed for the chord. For other kinds the chord version is tried first,
    // and the effect on the single element is the fallback when that returns false.
    if (genre == kMarqueArpege) {
        RecalculeArpegeAccord(portee, i);
    } else if (!AppliqueMarqueAccord(elements, i, nb, genre)) {
        EffetMarqueElement(element, genre);
    }
    // Comes last because the playback data has to be derived from the element as the mark has just
    // changed it.
    CalculeDonneesJeuElement(portee, element, i);
}

// ---- Text style of a mark -----------------------------------------------------

Boolean EditeStyleTexteMarque(MarqueElement *m)
{
    if (!m)
        return false;
    StyleTexte style;
    GetStylePref(6, &style);
    // The mark's own values replace the preference style only where they are set. A font of 0
    // keeps the preference's font, and a size of 0 keeps both its size and its face.
    if (m->police)
        style.police = (int16_t)m->police;
    if (TailleMarque(m)) {
        style.taille = TailleMarque(m);
        style.face = FaceMarque(m);
    }
    CvtIndexEnRGB(CouleurMarque(m), &style.couleur);
    // Only these three kinds hold text in donnees. For the others the dialog gets no text, and the
    // bytes are left untouched on return.
    const Boolean avecTexte = m->genre == 99 || m->genre == 100 || m->genre == 112;
    char texte[sizeof m->donnees + 1];
    memset(texte, 0, sizeof texte);
    // At most one byte less than the field is copied into a zeroed buffer, so the text is
    // terminated even if the field is full.
    if (avecTexte)
        memcpy(texte, m->donnees, strnlen((const char *)m->donnees, sizeof m->donnees - 1));
    uint8_t justification = 0;
    int16_t angle = 0;
    if (!EditeTexteDialogue(nullptr, avecTexte ? texte : nullptr, &style, &justification, &angle,
                            avecTexte ? (int32_t)sizeof m->donnees : 0, avecTexte, true, true, true, true, nullptr,
                            true, 0, "ffffff"))
        return false;
    m->police = (uint16_t)style.police;
    FaceMarque(m) = (uint8_t)style.face;
    // The size is stored in one byte: 0 or less becomes 12 and 300 becomes 255. It can't be stored
    // as 0, which would be read as "no size set" at the next opening.
    TailleMarque(m) = (uint8_t)(style.taille <= 0 ? 12 : style.taille > 255 ? 255 : style.taille);
    CouleurMarque(m) = CvtRGBEnIndexProche(&style.couleur);
    if (avecTexte) {
        memset(m->donnees, 0, sizeof m->donnees);
        memcpy(m->donnees, texte, strnlen(texte, sizeof m->donnees - 1));
    }
    return true;
}

// ---- Mark icons -------------------------------------------------------------

namespace {

// The triangle filling a corner of the rectangle: top right or bottom right.
void TriangleCoin(const Rect &r, Boolean haut, float cote, int16_t couleur)
{
    const int16_t c = (int16_t)(cote + 0.5f);
    if (c <= 0)
        return;
    PolyHandle p = OpenPoly();
    if (haut) {
        _MoveTo((int16_t)(r.right - c), r.top);
        _LineTo(r.right, r.top);
        _LineTo(r.right, (int16_t)(r.top + c));
        _LineTo((int16_t)(r.right - c), r.top);
    } else {
        _MoveTo(r.right, (int16_t)(r.bottom - c));
        _LineTo(r.right, r.bottom);
        _LineTo((int16_t)(r.right - c), r.bottom);
        _LineTo(r.right, (int16_t)(r.bottom - c));
    }
    ClosePoly();
    if (p) {
        ForeColor(couleur);
        PaintPoly(p);
        KillPoly(p);
    }
}

} // namespace

// Draws a made-up mark, not attached to any element, through the ordinary mark drawing, centred in
// the rectangle and then shifted by kind so that the glyph looks centred. Every distance is
// multiplied by s, so the icon keeps its proportions at any percentage. Colour, pen, clip, font
// and resolution are put back at the end, which means that no return may be added in between.
void DessineIconeMarque(int16_t genre, const Rect *rect, Boolean selectionne, Boolean coins, Boolean fond,
                        int16_t pourcent)
{
    if (!rect || !qd.thePort)
        return;
    const float s = pourcent / 100.0f;
    const int16_t resolution = GetResolution();
    // The music font size is shared with every later note drawn: it is put
    // back, as the resolution is.
    const int16_t tailleMusique = GetTaillePoliceMusique();
    SetResolution(72);
    RGBColor avant;
    GetForeColor(&avant);
    PenState plume;
    GetPenState(&plume);
    // Cleared entirely, so that parameters not set here reach DessineMarque as 0.
    MarqueElement m;
    memset(&m, 0, sizeof m);
    m.genre = (uint16_t)genre;
    m.police = 3;
    TailleMarque(&m) = (uint8_t)(10 * s + 0.5f);
    CouleurMarque(&m) = 254;
    float x = (rect->left + rect->right) / 2.0f, y = (rect->top + rect->bottom) / 2.0f;
    float taille = 54 * s;
    if (fond)
        DessineFondDialogue(rect, selectionne);
    // The shift goes with the selected background only; without a background the icon stays in
    // place even when selected.
    if (fond && selectionne) {
        x += 2 * s;
        y += 2 * s;
    }
    auto Dans = [genre](int a, int b) { return genre >= a && genre <= b; };
    auto Texte = [&m](const char *t) { snprintf((char *)m.donnees, sizeof m.donnees, "%s", t); };
    // The branches only move the starting point and, for some kinds, change the glyph size or
    // supply a sample text. A kind named in no branch is drawn from the centre at size 54 times s.
    if (Dans(1, 5) || genre == 7 || genre == 9) {
        x -= 7 * s;
        y -= 2 * s;
    } else if (genre == 8 || genre == 10) {
        x -= 7 * s;
        y += 4 * s;
    } else if (genre == 12) {
        x -= 10 * s;
    } else if (genre == 14) {
        x -= s;
        y += 2 * s;
    } else if (genre == 15 || genre == 19) {
        x -= 2 * s;
        y += 4 * s;
    } else if (Dans(16, 18) || Dans(22, 27) || Dans(83, 93) || genre == 111) {
        x -= 2 * s;
        y -= 2 * s;
    } else if (Dans(31, 34)) {
        // Drawn from the music font below, not as a mark.
        x -= 7 * s;
        y += 2 * s;
    } else if (Dans(45, 46) || Dans(49, 50)) {
        y += 2 * s;
        taille = 64 * s;
    } else if (Dans(71, 72)) {
        taille = 64 * s;
    } else if (Dans(96, 97)) {
        x -= 4 * s;
        y += 2 * s;
    } else if (genre == 98) {
        y -= 8 * s;
    } else if (genre == 99) {
        Texte("Txt");
        x -= 11 * s;
        y += 2 * s;
    } else if (genre == 100) {
        Texte("|Txt");
        x -= 20 * s;
        y += 2 * s;
    } else if (genre == 101) {
        x -= 2 * s;
        y += 4 * s;
        taille = 108 * s;
    } else if (genre == 102) {
        x -= 2 * s;
        y -= 4 * s;
        taille = 108 * s;
    } else if (Dans(107, 109)) {
        y += 4 * s;
    } else if (genre == 110) {
        x -= 8 * s;
        y += 4 * s;
    } else if (genre == 112) {
        Texte("?");
        x -= 2 * s;
        y -= 2 * s;
    }
    // The old clip is copied before being narrowed to the rectangle, since glyphs can be larger
    // than their cell and would spill onto the neighbours.
    RgnHandle clip = NewRgn();
    GetClip(clip);
    ClipRect(rect);
    if (genre > 0) {
        const int16_t police = (int16_t)qd.thePort->txFont;
        const float tailleTexte = qd.thePort->txSize;
        if (Dans(31, 34)) {
            // The trill sign, then the accidental of its upper note, each
            // struck twice to darken it.
            RGBColor encre;
            CvtIndexEnRGB(254, &encre);
            RGBForeColor(&encre);
            const char trille[2] = {(char)96, 0};
            SelectPoliceMusique(nullptr, (int16_t)(64 * s + 0.5f));
            for (int k = 0; k < 2; k++) {
                FMoveTo(x, y);
                DrawString(trille);
            }
            if (genre > 31) {
                // The kind picks the character: 32 gives the flat, 33 the sharp and 34 the
                // natural. Kind 31 has no accidental and does not reach this index.
                const char alteration[2] = {"b#n"[genre - 32], 0};
                SelectPoliceMusique(nullptr, (int16_t)(54 * s + 0.5f));
                for (int k = 0; k < 2; k++) {
                    FMoveTo(x + 12 * s, y);
                    DrawString(alteration);
                }
            }
        } else {
            SelectPoliceMusique(nullptr, (int16_t)(taille + 0.5f));
            DessineMarque(nullptr, 0, nullptr, &m, nullptr, x, y, x, y + 5 * s, taille);
        }
        TextFont(police);
        TextSize(tailleTexte);
    }
    // The corner triangles are drawn after the mark, so they stay visible over it. The top one
    // depends on MarqueDesactivable, the bottom one on kinds 1 to 11, and an icon can show both.
    if (coins) {
        if (MarqueDesactivable((uint16_t)genre))
            TriangleCoin(*rect, true, 8 * s, 18);
        if (Dans(1, 11))
            TriangleCoin(*rect, false, 8 * s, 235);
    }
    SetClip(clip);
    DisposeRgn(clip);
    SetPenState(&plume);
    RGBForeColor(&avant);
    SetResolution(resolution);
    SetTaillePoliceMusique(tailleMusique);
}

// Smooths the icon by drawing it four times larger off screen and scaling it down into place. A 20
// by 20 cell at 100 percent is drawn at 80 by 80 and 400 percent. If the off-screen port can't be
// made, the icon is drawn directly at normal size.
void DessineIconeMarqueLisse(int16_t genre, const Rect *rect, Boolean selectionne, Boolean coins, Boolean fond,
                             int16_t pourcent)
{
    if (!rect || !qd.thePort)
        return;
    const int16_t l = (int16_t)(rect->right - rect->left), h = (int16_t)(rect->bottom - rect->top);
    GrafPtr hors = l > 0 && h > 0 ? CreeOffscreenProfondeur((int16_t)(4 * l), (int16_t)(4 * h), 32) : nullptr;
    if (!hors) {
        DessineIconeMarque(genre, rect, selectionne, coins, fond, pourcent);
        return;
    }
    const int16_t resolution = GetResolution();
    GrafPtr port = nullptr;
    GetPort(&port);
    RGBColor fondPort;
    GetBackColor(&fondPort);
    Rect grand;
    _SetRect(&grand, 0, 0, (int16_t)(4 * l), (int16_t)(4 * h));
    // The icon is drawn over what lies under the rectangle, so that its
    // edges blend into it when it is scaled down.
    _SetPort(hors);
    RGBBackColor(&fondPort);
    EraseRect(&grand);
    CopyBits(GetPortBitMapForCopyBits(port), GetPortBitMapForCopyBits(hors), rect, &grand, srcCopy, nullptr);
    DessineIconeMarque(genre, &grand, selectionne, coins, fond, (int16_t)(4 * pourcent));
    // The caller's port has to be current again before the reduction, because DessineOffscreenRect
    // is given no destination port.
    _SetPort(port);
    DessineOffscreenRect(hors, rect);
    LibereOffscreen(&hors);
    SetResolution(resolution);
}

// ---- Palette lists ---------------------------------------------------------

ListHandle CreePaletteMarques(DialogPtr dialogue, int16_t item, int16_t palette, TeloDialogItemProc dessinItem)
{
    // The palette number is stored as the list's reference value; the drawing procedure and the
    // selection functions read it back from there, so several lists can show different palettes.
    ListHandle liste = CreeListeItem(dialogue, item, dessinItem, DessineCellulePaletteMarques, nullptr, nullptr, palette);
    if (!liste)
        return nullptr;
    Rect r;
    GetRectItem(dialogue, item, &r);
    // Cells are square and their side comes from the item's width less 16 pixels. The division
    // rounds down, so a few pixels can remain unused on the right.
    const int16_t cote = (int16_t)((r.right - r.left - 16) / kColonnesPaletteMarques);
    // Drawing is held off while the columns, rows and cell size are set, so that no half-built
    // list appears.
    LDoDraw(false, liste);
    const Boolean place = LAddColumn(kColonnesPaletteMarques - 1, 1, liste) >= 0 &&
                          LAddRow(GetNbLignesPaletteMarques(palette), 0, liste) >= 0;
    if (!place || cote < 1) {
        DisposeListe(&liste);
        return nullptr;
    }
    LCellSize(Point{cote, cote}, liste);
    (*liste)->selFlags = lOnlyOne;
    LDoDraw(true, liste);
    return liste;
}

namespace {

// Drawn cells, kept while a palette list lives: a smooth icon costs a
// drawing four times larger and a reduction, and a list draws all its
// cells again at every update of the dialog.
struct CelluleDessinee {
    int16_t genre;
    Boolean selectionne;
    int16_t largeur, hauteur;
    RGBColor fond;
    GrafPtr image;
};
std::vector<CelluleDessinee> sCellulesDessinees;
const size_t kMaxCellulesDessinees = 512;

void OublieCellulesDessinees()
{
    // The vector holds plain pointers and does not release the images itself, so each one is freed
    // before the clear.
    for (CelluleDessinee &c : sCellulesDessinees)
        LibereOffscreen(&c.image);
    sCellulesDessinees.clear();
}

// The cell's drawing, made once for a kind, state, size and background.
GrafPtr CelluleEnCache(int16_t genre, Boolean selectionne, int16_t l, int16_t h)
{
    RGBColor fond;
    GetBackColor(&fond);
    // The background colour belongs to the key because the icon's smoothed edges are blended with
    // it; reusing an image on another background would show a fringe.
    for (const CelluleDessinee &c : sCellulesDessinees)
        if (c.genre == genre && c.selectionne == selectionne && c.largeur == l && c.hauteur == h &&
            c.fond.red == fond.red && c.fond.green == fond.green && c.fond.blue == fond.blue)
            return c.image;
    // A full cache is emptied as a whole, and the cells still on screen are made again when next
    // drawn. This happens before the new image is created, so that one is not released with the
    // rest.
    if (sCellulesDessinees.size() >= kMaxCellulesDessinees)
        OublieCellulesDessinees();
    GrafPtr image = CreeOffscreenProfondeur(l, h, 32);
    if (!image)
        return nullptr;
    GrafPtr port = nullptr;
    GetPort(&port);
    _SetPort(image);
    RGBBackColor(&fond);
    Rect r;
    _SetRect(&r, 0, 0, l, h);
    EraseRect(&r);
    DessineIconeMarqueLisse(genre, &r, selectionne, true, true, 100);
    _SetPort(port);
    sCellulesDessinees.push_back({genre, selectionne, l, h, fond, image});
    return image;
}

} // namespace

// The cache is shared by all palette lists. Closing one list while another is open only makes the
// other redraw its icons at its next update.
void DisposePaletteMarques(ListHandle *liste)
{
    DisposeListe(liste);
    OublieCellulesDessinees();
}

void DessineCellulePaletteMarques(int16_t message, Boolean selectionne, Rect *rect, Cell cellule, int16_t, int16_t,
                                  ListHandle liste)
{
    // Drawing and highlighting go the same way: the whole cell is painted again in its selected or
    // plain state, rather than inverted.
    if ((message != lDrawMsg && message != lHiliteMsg) || !rect)
        return;
    const int16_t palette = (int16_t)GetRefListe(liste);
    const int16_t genre =
        GetMarquePaletteNumero(palette, (int32_t)cellule.v * kColonnesPaletteMarques + cellule.h);
    // A cell the view shows in part is drawn in that part only.
    Rect vue = (*liste)->rView, visible = *rect;
    SectRect(&visible, &vue, &visible);
    RgnHandle avant = NewRgn();
    GetClip(avant);
    ClipRect(&visible);
    const int16_t l = (int16_t)(rect->right - rect->left), h = (int16_t)(rect->bottom - rect->top);
    // The cached image is preferred. When none can be made, the icon is drawn straight into the
    // list, and a cell past the last kind is only erased.
    GrafPtr image = genre >= 0 && l > 0 && h > 0 ? CelluleEnCache(genre, selectionne, l, h) : nullptr;
    if (genre < 0)
        EraseRect(rect);
    else if (image)
        DessineOffscreenRect(image, rect);
    else
        DessineIconeMarqueLisse(genre, rect, selectionne, true, true, 100);
    SetClip(avant);
    DisposeRgn(avant);
}

// Returns -1 for a null list, when nothing is selected and when the selected cell is one of the
// empty ones after the last kind.
int16_t GetMarquePaletteListe(ListHandle liste)
{
    Cell c = {0, 0};
    if (!liste || !LGetSelect(true, &c, liste))
        return -1;
    return GetMarquePaletteNumero((int16_t)GetRefListe(liste), (int32_t)c.v * kColonnesPaletteMarques + c.h);
}

void SelectMarquePalette(ListHandle liste, int16_t genre)
{
    if (!liste)
        return;
    Cell c = {0, 0};
    // Clears the current selection first, since selecting by program does not remove it.
    // LGetSelect moves c to the next selected cell, and LNextCell steps past it so the search goes
    // on; it returns false after the last cell.
    while (LGetSelect(true, &c, liste)) {
        LSetSelect(false, c, liste);
        if (!LNextCell(true, true, &c, liste))
            break;
    }
    const int16_t palette = (int16_t)GetRefListe(liste);
    const int32_t n = (int32_t)GetNbLignesPaletteMarques(palette) * kColonnesPaletteMarques;
    // The first cell showing the kind is selected and scrolled into view. A positive kind that the
    // palette doesn't hold leaves the list with no selection.
    for (int32_t i = 0; i < n; i++)
        if (GetMarquePaletteNumero(palette, i) == genre) {
            const Cell cible = {(int16_t)(i / kColonnesPaletteMarques), (int16_t)(i % kColonnesPaletteMarques)};
            LSetSelect(true, cible, liste);
            LAutoScroll(liste);
            return;
        }
}
