// Work lists of the MusicXML import, kept as handles and linked nodes of
// this module. Nothing here reports: searches that find nothing return 0,
// -1 or null, and a failed allocation leaves a list as it was.
#include "BreMusicXMLListes.h"

#include "Alterations.h"
#include "BreXMLArbre.h"
#include "Memory.h"
#include "Portees.h"
#include "TempsElements.h"
#include "TonalitesCles.h"

#include <string.h>

namespace {

// Keeps the records that one step of the import leaves for a later one, and answers lookups on
// them. Pending entries sit packed in one handle per list, are appended at the end and taken back
// newest first. Staff nodes form a linked chain in creation order, and lookups return its first
// match, so that order decides the result. These lists are static and last until their freeing
// routine runs, which releases the records but not the staves or XML elements they point to. The
// bar-record searches read a handle supplied by the caller, and the element routines at the end
// work directly on a staff's elements.
const OSType kTagListe = TELO_FOURCC('n', 's', 't', 'k');
const OSType kTagNoeudVoix = TELO_FOURCC('p', 'r', 'e', 'g');
const OSType kTagReperes = TELO_FOURCC('j', 'm', 'p', 'd');

// A null handle means the list has had no push since the start or the last release; the first push
// allocates it.
Handle sListes[kNbListesEnAttenteMusicXML];

struct PorteeVoixMusicXML {
    uint32_t partie;
    uint32_t numeroPortee;
    int32_t voix;
    int32_t slot;
    PorteeHdl portee;
    PorteeVoixMusicXML *suivant;
};
PorteeVoixMusicXML *sPorteesVoix;

// Both texts are stored inline at fixed size, so a record can be appended to the handle as raw
// bytes and the handle read as an array.
struct RepereSautMusicXML {
    char genre[10];
    char nom[100];
};
Handle sReperes;

EltPortee *ElementsDe(PorteeHdl portee) { return (EltPortee *)*(*portee)->elements; }

Boolean ListeValide(int16_t liste) { return liste >= 0 && liste < kNbListesEnAttenteMusicXML; }

// The count is derived from the handle's size, so there is no counter to keep in step. An invalid
// list number and a list never allocated both give 0, which makes this the bounds check for the
// other routines.
int32_t NbEntrees(int16_t liste)
{
    return ListeValide(liste) && sListes[liste]
               ? (int32_t)(GetTailleHandle(sListes[liste]) / (Size)sizeof(EntreeEnAttenteMusicXML))
               : 0;
}

// Dereferences without a test: call it only once NbEntrees has returned more than 0. The pointer
// goes stale as soon as the handle is resized.
EntreeEnAttenteMusicXML *Entrees(int16_t liste) { return (EntreeEnAttenteMusicXML *)*sListes[liste]; }

// Semitone of the octave to its diatonic step.
const int16_t kDegres[12] = {0, 0, 1, 1, 2, 3, 3, 4, 4, 5, 5, 6};

} // namespace

// --- Pending lists ---------------------------------------------------------

Boolean EmpileEntreeEnAttenteMusicXML(int16_t liste, int16_t genre, XMLNode *element, PorteeHdl portee,
                                      int32_t divisions, int32_t temps, const EltPortee *note, const char *nom)
{
    if (!ListeValide(liste))
        return false;
    EntreeEnAttenteMusicXML e;
    // Clearing the whole entry also settles the case without a note: its pitch byte is 0, so a
    // pitch filter of 0 matches it.
    memset(&e, 0, sizeof e);
    if (nom) {
        strncpy(e.nom, nom, kLongueurNomEnAttenteMusicXML);
        e.nom[kLongueurNomEnAttenteMusicXML] = 0;
    }
    if (note)
        e.note = *note;
    e.divisions = divisions;
    e.temps = temps;
    e.portee = portee;
    e.genre = genre;
    e.element = element;
    if (!sListes[liste]) {
        sListes[liste] = NewHandleMem(0, kTagListe);
        if (!sListes[liste])
            return false;
    }
    return TeloAppendPtrToHandle(&e, sListes[liste], (Size)sizeof e);
}

Boolean TestEntreeEnAttenteMusicXML(int16_t liste, int32_t i, PorteeHdl portee, int16_t hauteur, const char *nom)
{
    if (i < 0 || i >= NbEntrees(liste))
        return false;
    const EntreeEnAttenteMusicXML &e = Entrees(liste)[i];
    if (portee && e.portee != portee)
        return false;
    // -1 is still a pitch to compare, matched against a stored byte of -1; only values below it
    // switch the filter off.
    if (hauteur >= -1 && e.note.hauteur != (int8_t)hauteur)
        return false;
    if (nom && strcmp(e.nom, nom) != 0)
        return false;
    return true;
}

int32_t RetireEntreeEnAttenteMusicXML(int16_t liste, PorteeHdl portee, int16_t hauteur, const char *nom,
                                      EntreeEnAttenteMusicXML *destination)
{
    const int32_t n = NbEntrees(liste);
    // Scanning down from the end makes the newest match win, so nested starts with the same key
    // are closed innermost first.
    for (int32_t i = n - 1; i >= 0; i--) {
        if (!TestEntreeEnAttenteMusicXML(liste, i, portee, hauteur, nom))
            continue;
        EntreeEnAttenteMusicXML *e = Entrees(liste);
        // The copy must come before the memmove, which overwrites this slot.
        if (destination)
            *destination = e[i];
        // Closes the gap and keeps the order of the rest: with n = 5 and i = 2, entries 3 and 4
        // move down to 2 and 3, then the handle shrinks to 4 entries.
        memmove(&e[i], &e[i + 1], (size_t)(n - 1 - i) * sizeof *e);
        RetailleHandle(sListes[liste], (Size)(n - 1) * (Size)sizeof *e);
        return 1;
    }
    return 0;
}

EntreeEnAttenteMusicXML *GetEntreeEnAttenteMusicXML(int16_t liste, int32_t i)
{
    return i >= 0 && i < NbEntrees(liste) ? &Entrees(liste)[i] : nullptr;
}

int32_t GetNbEntreesEnAttenteMusicXML(int16_t liste) { return NbEntrees(liste); }

void LibereListesEnAttenteMusicXML(void)
{
    for (Handle &h : sListes) {
        if (h)
            DisposeHandleMem(h);
        // Resetting to null lets the next push allocate afresh and makes a second release
        // harmless.
        h = nullptr;
    }
}

// --- Staff-voice list ------------------------------------------------------

Boolean AjoutePorteeVoixMusicXML(uint32_t partie, uint32_t numeroPortee, int32_t voix, int32_t slot, PorteeHdl portee)
{
    PorteeVoixMusicXML *n = (PorteeVoixMusicXML *)NewPtrMemClear((Size)sizeof(PorteeVoixMusicXML), kTagNoeudVoix);
    if (!n)
        return false;
    n->partie = partie;
    n->numeroPortee = numeroPortee;
    n->voix = voix;
    n->slot = slot;
    n->portee = portee;
    // Walks the links themselves rather than the nodes, so an empty chain and a filled one are
    // extended the same way, at the tail.
    PorteeVoixMusicXML **fin = &sPorteesVoix;
    while (*fin)
        fin = &(*fin)->suivant;
    *fin = n;
    return true;
}

PorteeHdl GetPorteeVoixMusicXML(uint32_t partie, uint32_t numeroPortee, int32_t voix, int32_t slot)
{
    // A negative slot matches any slot, so the oldest node of that part, staff number and voice
    // wins.
    for (const PorteeVoixMusicXML *n = sPorteesVoix; n; n = n->suivant)
        if (n->partie == partie && n->numeroPortee == numeroPortee && n->voix == voix && (slot < 0 || n->slot == slot))
            return n->portee;
    return nullptr;
}

int32_t GetPorteesPartieMusicXML(uint32_t partie, int32_t numeroPortee, PorteeHdl *portees, int32_t max)
{
    int32_t n = 0;
    for (const PorteeVoixMusicXML *v = sPorteesVoix; v; v = v->suivant) {
        if (v->partie != partie || !v->portee || (numeroPortee >= 0 && v->numeroPortee != (uint32_t)numeroPortee))
            continue;
        // A staff can have several nodes, for example one per voice. It counts only at its first
        // node that passes the same filters, which is why the nodes before v are searched again.
        Boolean vue = false;
        for (const PorteeVoixMusicXML *w = sPorteesVoix; w != v && !vue; w = w->suivant)
            vue = w->portee == v->portee && w->partie == partie &&
                  (numeroPortee < 0 || w->numeroPortee == (uint32_t)numeroPortee);
        if (vue)
            continue;
        // Counting goes on past max, so the result can exceed what was written: with 3 staves and
        // max 2, two are stored and 3 is returned. A null array just counts.
        if (portees && n < max)
            portees[n] = v->portee;
        n++;
    }
    return n;
}

Boolean GetPartiePorteeMusicXML(PorteeHdl portee, uint32_t *partie, uint32_t *numeroPortee)
{
    // The test on portee keeps a null argument from matching a node registered with a null staff.
    for (const PorteeVoixMusicXML *v = sPorteesVoix; v; v = v->suivant)
        if (v->portee == portee && portee) {
            if (partie)
                *partie = v->partie;
            if (numeroPortee)
                *numeroPortee = v->numeroPortee;
            return true;
        }
    return false;
}

int32_t GetNbNumerosPorteeMusicXML(uint32_t partie)
{
    // 64 bits let -1 mean "none found" while still comparing below every unsigned staff number.
    int64_t plusHaut = -1;
    for (const PorteeVoixMusicXML *n = sPorteesVoix; n; n = n->suivant)
        if (n->partie == partie && (int64_t)n->numeroPortee > plusHaut)
            plusHaut = n->numeroPortee;
    // Gaps count too: staff numbers 0 and 2 give 3.
    return plusHaut < 0 ? 1 : (int32_t)(plusHaut + 1);
}

void LiberePorteesVoixMusicXML(void)
{
    while (sPorteesVoix) {
        PorteeVoixMusicXML *n = sPorteesVoix;
        sPorteesVoix = n->suivant;
        DisposePtrMem((Ptr)n);
    }
}

// --- Bar records -----------------------------------------------------------

int32_t GetIndexMesureMusicXML(Handle mesures, int32_t indice, const char *numero)
{
    if (!mesures || !numero)
        return -1;
    const int32_t n = (int32_t)(GetTailleHandle(mesures) / (Size)sizeof(MesureMusicXML));
    const MesureMusicXML *m = (const MesureMusicXML *)*mesures;
    // The caller's own index goes first because number texts can repeat: if records 4 and 9 both
    // read "5", index 9 gets 9, where the scan below would stop at 4. The length test rejects
    // texts of 20 characters or more, which cannot fit the field with their terminator.
    if (indice >= 0 && indice < n && strncmp(m[indice].numero, numero, sizeof m->numero) == 0 &&
        strlen(numero) < sizeof m->numero)
        return indice;
    for (int32_t i = 0; i < n; i++)
        if (strncmp(m[i].numero, numero, sizeof m->numero) == 0 && strlen(numero) < sizeof m->numero)
            return i;
    return -1;
}

int32_t RecordMesureMusicXML(Handle mesures, XMLNode *mesure, int32_t indice)
{
    const int32_t n = mesures ? (int32_t)(GetTailleHandle(mesures) / (Size)sizeof(MesureMusicXML)) : 0;
    const char *numero = XMLGetAttribute(mesure, "number");
    // A number that matches no record returns -1 here; the fallback by index is only for measures
    // without the attribute.
    if (numero)
        return GetIndexMesureMusicXML(mesures, indice, numero);
    if (indice >= 0 && indice < n)
        return indice;
    return n > 0 ? 0 : -1;
}

// --- Jump markers ----------------------------------------------------------

int16_t GetNumeroRepereSautMusicXML(const char *genre, const char *nom)
{
    if (!genre || !nom)
        return -1;
    RepereSautMusicXML r;
    // Zero-filling and copying one byte less than each field keeps both texts terminated. Names
    // are therefore compared by their first 99 characters, and longer ones that agree that far
    // share a number.
    memset(&r, 0, sizeof r);
    strncpy(r.genre, genre, sizeof r.genre - 1);
    strncpy(r.nom, nom, sizeof r.nom - 1);
    if (!sReperes) {
        sReperes = NewHandleMem(0, kTagReperes);
        if (!sReperes)
            return -1;
    }
    const int32_t n = (int32_t)(GetTailleHandle(sReperes) / (Size)sizeof r);
    // Counts only the markers of the same kind passed so far, so each kind has its own numbering:
    // SEGN "a", CODA "b", SEGN "c" get 0, 0 and 1.
    int16_t memeGenre = 0;
    for (int32_t i = 0; i < n; i++) {
        const RepereSautMusicXML &e = ((const RepereSautMusicXML *)*sReperes)[i];
        if (strcmp(e.genre, r.genre) != 0)
            continue;
        if (strcmp(e.nom, r.nom) == 0)
            return memeGenre;
        memeGenre++;
    }
    if (!TeloAppendPtrToHandle(&r, sReperes, (Size)sizeof r))
        return -1;
    return memeGenre;
}

void LibereReperesSautMusicXML(void)
{
    if (sReperes)
        DisposeHandleMem(sReperes);
    sReperes = nullptr;
}

// --- Measure events ----------------------------------------------------------

int ComparePositionsMusicXML(const void *a, const void *b)
{
    // Fields are compared rather than subtracted, so large values cannot overflow into the wrong
    // sign.
    const EvenementMesureMusicXML *x = (const EvenementMesureMusicXML *)a;
    const EvenementMesureMusicXML *y = (const EvenementMesureMusicXML *)b;
    if (x->indexMesure != y->indexMesure)
        return x->indexMesure < y->indexMesure ? -1 : 1;
    if (x->position != y->position)
        return x->position < y->position ? -1 : 1;
    if (x->partie != y->partie)
        return x->partie < y->partie ? -1 : 1;
    // qsort does not keep equal items in order, so the ordinal settles ties explicitly. A missing
    // element counts as -1.
    const int32_t ox = x->element ? x->element->ordinal : -1;
    const int32_t oy = y->element ? y->element->ordinal : -1;
    return ox < oy ? -1 : ox > oy ? 1 : 0;
}

// --- Element routines ------------------------------------------------------

int32_t GetNoteAuTempsMusicXML(PorteeHdl portee, int32_t temps, int16_t hauteur)
{
    if (!portee)
        return 0;
    int32_t i = GetElementAuTemps(portee, (uint32_t)temps);
    const int32_t n = (*portee)->nbElements;
    // When the element found starts after the requested time, the search is repeated from an
    // earlier one: for temps 960 and a found duration of 480, at 479. Index 0 has nothing before
    // it and is kept.
    if (i > 0 && i < n && (int64_t)GetTempsElement(portee, i) > (int64_t)temps)
        i = GetElementAuTemps(portee, (uint32_t)((int64_t)temps - ElementsDe(portee)[i].duree - 1));
    if (hauteur < -1 || i < 0)
        return i;
    // Bit 0 of drapeaux chains a note to the next one of its chord. The walk ends at the wanted
    // pitch or at the chord's last note, so a caller that needs the exact pitch must check the
    // element returned.
    while (i < n - 1) {
        const EltPortee &e = ElementsDe(portee)[i];
        if (e.hauteur == (int8_t)hauteur || !(e.drapeaux & 1))
            break;
        i++;
    }
    return i;
}

int32_t DedoubleNoteMusicXML(PorteeHdl portee, int32_t i, Boolean hampe)
{
    if (!portee || i < 0 || i >= (*portee)->nbElements)
        return -1;
    const EltPortee original = ElementsDe(portee)[i];
    // The copy is inserted with a temporary pitch of 1, and the real pitch is written back
    // afterwards. The velocity of 0 is not restored here.
    EltPortee copie = original;
    copie.hauteur = 1;
    copie.velocite = 0;
    const int32_t j = InsereNote(portee, &copie, GetTempsElement(portee, i), false);
    if (j < 0 || j >= (*portee)->nbElements)
        return j < 0 ? j : -1;
    // Fetched only after InsereNote, since an insertion can move the element block; original was
    // copied by value for the same reason.
    EltPortee *e = ElementsDe(portee);
    e[j].hauteur = original.hauteur;
    e[j].attributs = 0xFFFF;
    int32_t r = j;
    // If the copy landed before i, it changes places with the element now at i, and r follows it
    // there. The chain bits stay with the positions, otherwise the swap could cut or lengthen the
    // chord.
    if (j < i) {
        // Each position keeps its own chain flag.
        EltPortee a = e[j], b = e[i];
        const uint8_t chaineJ = a.drapeaux & 1, chaineI = b.drapeaux & 1;
        a.drapeaux = (uint8_t)((a.drapeaux & ~1) | chaineI);
        b.drapeaux = (uint8_t)((b.drapeaux & ~1) | chaineJ);
        e[i] = a;
        e[j] = b;
        r = i;
    }
    // With hampe, the copy gets the opposite of the original's bit 4, with hampeForcee set to
    // match: 2 when the bit is cleared, 1 when it is set.
    if (hampe) {
        if (original.drapeaux & 4) {
            e[r].drapeaux &= (uint8_t)~4;
            e[r].hampeForcee = 2;
        } else {
            e[r].drapeaux |= 4;
            e[r].hampeForcee = 1;
        }
    } else {
        e[r].octet5 = 0;
    }
    return r;
}

int16_t GetPositionNoteCleMusicXML(PorteeHdl portee, int32_t i, int16_t *alteration)
{
    // An invalid element gives 0, which is also a possible position, and leaves alteration
    // untouched.
    if (!portee || i < 0 || i >= (*portee)->nbElements)
        return 0;
    const uint32_t t = GetTempsElement(portee, i);
    const int32_t r = GetHauteurReferenceCle(portee, (int32_t)t);
    // A local copy, because its address is passed to a call and a pointer into the handle might
    // not stay valid.
    const EltPortee element = ElementsDe(portee)[i];
    int16_t d = 0;
    uint8_t a = 0;
    GetAlterationsEnVigueur(portee, &element, &d, &a, i, t);
    // Floor division: a reference pitch below 0 stays in 0..11.
    int32_t q = r / 12;
    if (r % 12 < 0)
        q--;
    if (alteration)
        *alteration = a;
    // The reference pitch becomes a diatonic step, 7 per octave plus the degree: 60 gives 7 * 5 +
    // 0 = 35, so d = 45 returns 2. For -1, q is -1 and the degree 6, giving step -1, just below
    // the 0 of pitch 0.
    return (int16_t)((d - 8) - (7 * q + kDegres[r - 12 * q]));
}
