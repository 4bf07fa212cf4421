// Microtonal playback: the offsets a microtonal key or an earlier
// microtonal accidental of the bar gives notes that carry none, written on
// playback copies of the staves (source 8) that sound instead of them, and
// on auditioned notes. The copies are rebuilt before each play and removed
// with the other generated staves. Main thread only.
#include "BreMicrotonal.h"

#include "AttributsElement.h"
#include "BREPOBJ.h"
#include "ArithmetiqueMesures.h"
#include "BreLiaison.h"
#include "BrePlayKit.h"
#include "MesuresPortee.h"
#include "Portees.h"
#include "TablesMesures.h"
#include "TempsElements.h"

#include <cstring>
#include <vector>

namespace {

enum { kSourceCopieMicrotonale = 8, kSymboleReporte = 51, kPasDeMarque = 0xFFFF };

// The letter of each pitch class unspelled, and the black keys.
const int16_t kLettreClasse[12] = {0, 0, 1, 2, 2, 3, 3, 4, 4, 5, 6, 6};
const Boolean kToucheNoire[12] = {false, true, false, true, false, false, true, false, true, false, true, false};

// The letter C..B a note is written on, from its pitch and the low three
// bits of its spelling; an unspelled black key takes the letter below
// except E flat and B flat.
int16_t LettreNote(int8_t hauteur, uint8_t orthographe)
{
    int32_t classe = ((hauteur % 12) + 12) % 12;
    switch (orthographe & 7) {
    case 1: classe -= 1; break;
    case 3: classe += 1; break;
    case 4: classe -= 2; break;
    case 5: classe += 2; break;
    default: break;
    }
    classe = ((classe % 12) + 12) % 12;
    return kLettreClasse[classe];
}

Boolean TonaliteMicrotonale(const Tonalite *t)
{
    for (int d = 0; d < 7; d++)
        if (t->alterations[d] == kEtatDegreMicrotonal)
            return true;
    return false;
}

const MesurePortee *Records(PorteeHdl p) { return (*p)->mesuresPortee ? (const MesurePortee *)*(*p)->mesuresPortee : nullptr; }

// A staff to copy: a microtonal key in one of its bar records, or a note
// attachment in use with an offset of its own.
Boolean ACopier(PorteeHdl p)
{
    const MesurePortee *r = Records(p);
    for (int16_t k = 0; r && k < (*p)->nbMesuresPortee; k++)
        if (TonaliteMicrotonale(&r[k].tonalite))
            return true;
    if ((*p)->nbElements <= 0 || !(*p)->attributs)
        return false;
    const AttributsElement *a = (const AttributsElement *)*(*p)->attributs;
    for (int16_t k = 0; k < (*p)->nbAttributs; k++)
        if (a[k].libre == 0 && a[k].deviation != 0)
            return true;
    return false;
}

// What the walk keeps of a note: its letter C..B (bits 0 to 2, 7 for a
// rest), whether it is written with an accidental (a spelled note or an
// unspelled black key), whether its spelling byte forces a natural (bit 3
// of the byte), and whether it has an attachment.
enum { kPasDeLettre = 7, kAvecAccident = 0x08, kBecarreForce = 0x10, kAvecAttributs = 0x20 };

// The code of every pitch byte under every low nibble of the spelling byte,
// and for each nibble the first one whose row is the same.
struct TableCodes {
    uint8_t code[16][256];
    uint8_t rang[16];
    TableCodes()
    {
        for (int o = 0; o < 16; o++)
            for (int h = 0; h < 256; h++) {
                const int8_t hauteur = (int8_t)h;
                if (hauteur < 0) {
                    code[o][h] = kPasDeLettre;
                    continue;
                }
                const int orthographe = o & 7;
                const Boolean epelee = orthographe == 1 || orthographe == 3 || orthographe == 4 || orthographe == 5;
                const int classe = hauteur % 12;
                code[o][h] = (uint8_t)((epelee ? LettreNote(hauteur, (uint8_t)o) : kLettreClasse[classe]) |
                                       (epelee || kToucheNoire[classe] ? kAvecAccident : 0) |
                                       ((o & 8) ? kBecarreForce : 0));
            }
        for (int o = 0; o < 16; o++) {
            rang[o] = (uint8_t)o;
            for (int autre = 0; autre < o; autre++)
                if (memcmp(code[autre], code[o], sizeof code[o]) == 0) {
                    rang[o] = (uint8_t)autre;
                    break;
                }
        }
    }
};
const TableCodes kCodes;

inline uint8_t CodeNote(const EltPortee *e)
{
    return (uint8_t)(kCodes.code[e->orthographe & 15][(uint8_t)e->hauteur] |
                     (e->attributs != kPasDeMarque ? kAvecAttributs : 0));
}

// Whether a note may change anything under the degrees `degres` (bits C..B
// of the degrees carrying an offset): one with an attachment always, a rest
// never, another when its degree carries an offset.
inline uint32_t Retenue(uint8_t code, uint32_t degres)
{
    return ((degres | ((code & kAvecAttributs) ? 0x7Fu : 0u)) >> (code & 7)) & 1;
}

// The pitch class of each pitch byte, 12 for a rest.
struct TableClasses {
    uint8_t classe[256];
    TableClasses()
    {
        for (int h = 0; h < 256; h++)
            classe[h] = (uint8_t)((int8_t)h < 0 ? 12 : h % 12);
    }
};
const TableClasses kClasses;

// The walk reads the notes by blocks.
enum { kTailleBloc = 512 };

// The walk's state: the offsets in force per degree, with the degrees that
// carry one as bits, and the notes to mark.
struct Parcours {
    PorteeHdl portee; // the staff read
    ValeurPerso table[7];
    uint32_t degres;
    std::vector<PoseDeviation> poses;

    void Fixe(int16_t d, int32_t valeur, int16_t complement)
    {
        table[d].valeur = valeur;
        table[d].complement = complement;
        degres = valeur != 0 ? degres | (1u << d) : degres & ~(1u << d);
    }
};

// The offsets a bar starts with: its key's microtonal degrees.
void DebuteMesure(Parcours *p, const Tonalite *cle)
{
    memset(p->table, 0, sizeof p->table);
    p->degres = 0;
    if (cle)
        for (int16_t d = 0; d < 7; d++)
            if (cle->alterations[d] == kEtatDegreMicrotonal)
                p->Fixe(d, cle->perso[d].valeur, cle->perso[d].complement);
}

// One note: a note of its own offset passes it to the later notes of its
// letter in the bar, one with an accidental ends the degree's offset, a
// plain natural under an offset takes it.
void TraiteNote(Parcours *p, int32_t i, uint8_t code)
{
    const int16_t d = (int16_t)(code & 7);
    const AttributsElement *a = (code & kAvecAttributs) ? GetAttributsElementIndex(p->portee, i) : nullptr;
    if (a && a->deviation != 0)
        p->Fixe(d, kSymboleReporte, a->deviation);
    else if (code & (kAvecAccident | kBecarreForce))
        p->Fixe(d, 0, 0);
    else if (p->table[d].valeur != 0) {
        // Filled in place: a record built aside and copied in whole would be
        // read back before its two stores had landed.
        PoseDeviation &pose = p->poses.emplace_back();
        pose.element = i;
        pose.deviation = p->table[d].complement;
    }
}

// The degrees that may ever carry an offset on a staff: those its keys
// make microtonal, and every one when a note has an offset of its own (it
// passes it to the notes of its letter).
uint32_t DegresPossibles(PorteeHdl portee)
{
    uint32_t degres = 0;
    const MesurePortee *r = Records(portee);
    for (int16_t k = 0; r && k < (*portee)->nbMesuresPortee; k++)
        for (int16_t d = 0; d < 7; d++)
            if (r[k].tonalite.alterations[d] == kEtatDegreMicrotonal)
                degres |= 1u << d;
    const AttributsElement *a = (*portee)->attributs ? (const AttributsElement *)*(*portee)->attributs : nullptr;
    for (int16_t k = 0; a && k < (*portee)->nbAttributs; k++)
        if (a[k].libre == 0 && a[k].deviation != 0)
            return 0x7F;
    return degres;
}

// The bar records in bar order, found by a cursor that only moves forward
// as the bars do; records out of order fall back to the search. The records
// are read in place: nothing may move them while the cursor is in use.
struct CurseurRecords {
    const MesurePortee *r;
    int16_t nb;
    int16_t k;
    Boolean ordonnes;

    explicit CurseurRecords(PorteeHdl p) : r(Records(p)), nb(r ? (*p)->nbMesuresPortee : 0), k(0), ordonnes(true)
    {
        for (int16_t j = 1; j < nb; j++)
            if (r[j - 1].mesure >= r[j].mesure)
                ordonnes = false;
    }
    // The index of bar `mesure`'s record, or -1.
    int16_t Cherche(PorteeHdl p, int16_t mesure)
    {
        if (!ordonnes)
            return ChercheMesurePortee(p, mesure);
        while (k < nb && r[k].mesure < mesure)
            k++;
        return k < nb && r[k].mesure == mesure ? k : (int16_t)-1;
    }
};

// The starts read so far: the end of the last note, the latest start,
// whether the first start is stale and whether a start was then met whole
// (out of turn).
struct Lecture {
    uint32_t premierPerime;
    uint32_t horsDeTour;
    uint32_t suivant;
    uint32_t atteint;
};

// Reads notes debut .. fin - 1 (a block) and writes into `indices` and
// `debuts` those the first test keeps, each with the latest start reached
// at it; returns how many. `exact` reads stale starts through the
// cache; otherwise a stale start is the end of the note before.
template <bool exact>
int32_t LitBloc(PorteeHdl portee, const EltPortee *elements, int32_t debut, int32_t fin,
                const uint32_t classesPossibles[16], Lecture *lecture, int32_t *indices, uint32_t *debuts,
                uint8_t *codes)
{
    uint32_t suivant = lecture->suivant, atteint = lecture->atteint, horsDeTour = 0;
    const uint32_t premierPerime = lecture->premierPerime;
    int32_t nb = 0;
    for (int32_t i = debut; i < fin; i++) {
        const EltPortee *e = &elements[i];
        const uint32_t lu = e->debut;
        uint32_t t;
        if (exact) {
            t = lu != kPasDeDebut ? lu : GetTempsElement(portee, i);
        } else {
            t = lu == kPasDeDebut ? suivant : lu;
            horsDeTour |= premierPerime & (lu != kPasDeDebut);
        }
        suivant = t + ((e->drapeaux & kDrapeauAccord) ? 0 : e->duree);
        atteint = t > atteint ? t : atteint;
        const uint32_t retenue =
            ((classesPossibles[e->orthographe & 15] >> kClasses.classe[(uint8_t)e->hauteur]) & 1) |
            (e->attributs != kPasDeMarque);
        indices[nb] = i;
        debuts[nb] = atteint;
        codes[nb] = CodeNote(e);
        nb += (int32_t)retenue;
    }
    lecture->suivant = suivant;
    lecture->atteint = atteint;
    lecture->horsDeTour |= horsDeTour;
    return nb;
}

// How the walk reads the starts: `kRapide` assumes one of the two usual
// caches, stale throughout (each start the sum of the durations before it)
// or whole and in order (each start as cached), and gives up when the staff
// has neither; `kGeneral` reads any cache but one stale at its first note
// and whole later on; `kExact` reads every start through the cache, which
// it fills.
enum Lecteur { kRapide, kGeneral, kExact };

// The code of a note without an attachment, by the low nibble of its
// spelling byte (high byte of the index) and its pitch byte, with
// `kRetenue` set when such a note may change anything.
enum { kRetenue = 0x80 };
struct TableRetenues {
    uint8_t code[16 * 256];
};

// The first test over notes debut .. fin - 1 for the usual caches: writes
// into `indices`, `debuts` and `codes` the notes it keeps with their starts
// and codes and returns how many, or -1 when the cache is not the one `perime` says. A
// stale cache sums the durations in 64 bits from `*somme`, so that starts
// stay in order as long as the sum fits 32 bits; `*somme` past that gives
// up too. In both caches the latest start reached at a note is its own.
// Without `avecTable` (a staff without an attachment table) a note's
// attachment index is not read: no attachment is found through it, so a
// note kept for it alone would change nothing.
// The low nibble of a note's spelling byte as the high byte of a table
// index. The byte follows the second flag byte, so on a little-endian
// machine one 16-bit read gives it in place.
static_assert(offsetof(EltPortee, orthographe) == offsetof(EltPortee, drapeaux2) + 1, "the spelling byte follows");
inline size_t RangeeOrthographe(const EltPortee *e)
{
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
    uint16_t mot;
    memcpy(&mot, &e->drapeaux2, sizeof mot);
    return mot & 0x0F00u;
#else
    return (size_t)(e->orthographe & 15) << 8;
#endif
}

template <bool perime, bool avecTable>
__attribute__((noinline)) int32_t LitBlocRapide(const EltPortee *elements, int32_t debut, int32_t fin, const TableRetenues *table,
                      uint64_t *somme, uint32_t *precedent, int32_t *indices, uint32_t *debuts, uint8_t *codes)
{
    const uint8_t *codesNotes = table->code;
    uint64_t s = *somme;
    uint32_t tous = 0xFFFFFFFFu, desordre = 0, avant = *precedent;
    size_t nb = 0;
    for (int32_t i = debut; i < fin; i++) {
        const EltPortee *e = &elements[i];
        const uint32_t lu = e->debut;
        if (perime) {
            tous &= lu;
            debuts[nb] = (uint32_t)s;
            s += e->duree & ((uint32_t)(e->drapeaux & kDrapeauAccord) - 1u);
        } else {
            desordre |= (uint32_t)(lu < avant) | (uint32_t)(lu == kPasDeDebut);
            avant = lu;
            debuts[nb] = lu;
        }
        const size_t index = RangeeOrthographe(e) | (uint8_t)e->hauteur;
        const uint8_t code = codesNotes[index];
        indices[nb] = i;
        if (avecTable) {
            const uint32_t attache = e->attributs != kPasDeMarque;
            codes[nb] = (uint8_t)(code | (attache ? kAvecAttributs : 0));
            nb += (code >> 7) | attache;
        } else {
            codes[nb] = (uint8_t)code;
            nb += code >> 7;
        }
    }
    *somme = s;
    *precedent = avant;
    if (perime ? (tous != kPasDeDebut || s > 0xFFFFFFFFu) : desordre != 0)
        return -1;
    return (int32_t)nb;
}

// The walk over a staff's notes: the offsets in force, bar by bar. Each
// bar's key and table are taken when the first note at or past its start
// comes, in bar order, so bars without notes still pass their key on.
//
// A note without an attachment whose letter no key makes microtonal (and
// no note's own offset reaches) changes nothing, and most notes are such:
// one run over each block of notes, without a branch on them, reads every
// start and keeps only the other notes, with the latest start reached at
// each. Only those are then taken in order: the bars a note's start
// reaches open before it, as they would had every note been taken, since a
// note left out changes nothing.
//
// Starts are read as the staff's cache gives them. A cache that is whole,
// or stale from some note on, or stale throughout, is not written: a stale
// start is its predecessor's end, which is what reading it later gives.
// Any other cache is read, and so mended, note by note as the program
// always reads it (`kExact`). A reader that meets a cache it does not take
// gives up (false).
Boolean ParcourtNotes(PartitionHdl partition, PorteeHdl portee, uint32_t possibles, const uint32_t *debuts,
                      Lecteur lecteur, Parcours *p)
{
    const int16_t nbMesures = (*partition)->nbMesures;
    const int32_t n = (*portee)->nbElements;
    DebuteMesure(p, nullptr);
    p->poses.clear();
    int16_t cle = -1; // the record of the key in force
    // The offsets a bar under record `cleDepart` starts with (-2: none yet).
    int16_t cleDepart = -2;
    ValeurPerso depart[7];
    uint32_t degresDepart = 0;
    // For each low nibble of the spelling byte, the pitch classes whose
    // letter may carry an offset.
    uint32_t classesPossibles[16];
    for (int o = 0; o < 16; o++) {
        classesPossibles[o] = 0;
        for (int classe = 0; classe < 12; classe++)
            if ((possibles >> (kCodes.code[o][classe] & 7)) & 1)
                classesPossibles[o] |= 1u << classe;
    }
    TableRetenues retenues;
    if (lecteur == kRapide)
        for (int o = 0; o < 16; o++) {
            // Spellings that give the same codes share their row.
            const int autre = kCodes.rang[o];
            if (autre < o) {
                memcpy(&retenues.code[o << 8], &retenues.code[autre << 8], 256);
                continue;
            }
            // A note's code repeats with its pitch class; a rest's is the
            // same under every spelling and never kept.
            uint8_t *rangee = &retenues.code[o << 8];
            for (int classe = 0; classe < 12; classe++)
                rangee[classe] =
                    (uint8_t)(kCodes.code[o][classe] | (((classesPossibles[o] >> classe) & 1) ? kRetenue : 0));
            for (int fait = 12; fait < 128; fait *= 2)
                memcpy(rangee + fait, rangee, (size_t)(fait < 128 - fait ? fait : 128 - fait));
            memset(rangee + 128, kPasDeLettre, 128);
        }
    if (lecteur == kExact)
        GetTempsElement(portee, n - 1);
    // Nothing below moves a handle.
    CurseurRecords curseur(portee);
    const EltPortee *elements = (const EltPortee *)*(*portee)->elements;
    const uint32_t premier = elements[0].debut;
    if (lecteur != kExact && premier != 0 && premier != kPasDeDebut)
        return false;
    Lecture lecture = {premier == kPasDeDebut ? 1u : 0u, 0, 0, 0};
    uint64_t somme = 0;
    uint32_t precedent = 0;
    const Boolean avecTable = (*portee)->attributs != nullptr;
    int16_t b = -1;
    uint32_t debutSuivante = 0;
    int32_t indices[kTailleBloc];
    uint32_t debutsRetenus[kTailleBloc];
    uint8_t codes[kTailleBloc];
    for (int32_t bloc = 0; bloc < n; bloc += kTailleBloc) {
        const int32_t finBloc = n - bloc < kTailleBloc ? n : bloc + kTailleBloc;
        int32_t nb;
        if (lecteur == kRapide) {
            const Boolean perime = premier == kPasDeDebut;
            if (avecTable)
                nb = perime ? LitBlocRapide<true, true>(elements, bloc, finBloc, &retenues, &somme, &precedent,
                                                        indices, debutsRetenus, codes)
                            : LitBlocRapide<false, true>(elements, bloc, finBloc, &retenues, &somme, &precedent,
                                                         indices, debutsRetenus, codes);
            else
                nb = perime ? LitBlocRapide<true, false>(elements, bloc, finBloc, &retenues, &somme, &precedent,
                                                         indices, debutsRetenus, codes)
                            : LitBlocRapide<false, false>(elements, bloc, finBloc, &retenues, &somme, &precedent,
                                                          indices, debutsRetenus, codes);
            if (nb < 0)
                return false;
        } else {
            nb = lecteur == kExact ? LitBloc<true>(portee, elements, bloc, finBloc, classesPossibles, &lecture,
                                                   indices, debutsRetenus, codes)
                                   : LitBloc<false>(portee, elements, bloc, finBloc, classesPossibles, &lecture,
                                                    indices, debutsRetenus, codes);
            if (lecture.horsDeTour)
                return false;
        }
        for (int32_t k = 0; k < nb; k++) {
            const int32_t i = indices[k];
            const uint32_t t = debutsRetenus[k];
            // Before the first bar, the next start is 0.
            while (b + 1 < nbMesures && t >= debutSuivante) {
                b++;
                const int16_t r = curseur.Cherche(portee, b);
                if (r >= 0)
                    cle = r;
                // Bars under the same record start alike.
                if (cle != cleDepart) {
                    DebuteMesure(p, cle >= 0 ? &curseur.r[cle].tonalite : nullptr);
                    memcpy(depart, p->table, sizeof depart);
                    degresDepart = p->degres;
                    cleDepart = cle;
                } else {
                    memcpy(p->table, depart, sizeof depart);
                    p->degres = degresDepart;
                }
                debutSuivante = b + 1 < nbMesures ? debuts[b + 1] : 0xFFFFFFFFu;
            }
            const uint8_t code = codes[k];
            if (Retenue(code, p->degres))
                TraiteNote(p, i, code);
        }
    }
    return true;
}

// The notes of `portee` that take an offset, read without writing to the
// staff; false when its cache of starts must be read note by note.
Boolean LitOffsets(PartitionHdl partition, PorteeHdl portee, const uint32_t *debuts, Parcours *p)
{
    const uint32_t possibles = DegresPossibles(portee);
    p->portee = portee;
    p->poses.clear();
    if (!possibles)
        return true;
    return ParcourtNotes(partition, portee, possibles, debuts, kRapide, p) ||
           ParcourtNotes(partition, portee, possibles, debuts, kGeneral, p);
}

// Writes on the copy's notes the offsets in force, the marks made in one
// batch at the end. `lus`, when given, holds them as read on the original
// before it was copied.
void AppliqueOffsetsCopie(PartitionHdl partition, PorteeHdl copie, const uint32_t *debuts, Parcours *lus)
{
    Parcours p;
    if (!lus) {
        if (!LitOffsets(partition, copie, debuts, &p))
            ParcourtNotes(partition, copie, DegresPossibles(copie), debuts, kExact, &p);
        lus = &p;
    }
    AjouteMarqueDeviationElements(copie, (uint16_t)(kPremiereMarqueMicrotonale + kSymboleReporte), lus->poses.data(),
                                  (int32_t)lus->poses.size());
}

} // namespace

Boolean AppliqueTonaliteMicrotonaleNote(PartitionHdl partition, PorteeHdl portee, int8_t hauteur, uint8_t orthographe,
                                        uint32_t t, AttributsElement *attributs)
{
    if (!partition || !portee || !attributs || attributs->deviation != 0)
        return false;
    const uint8_t o = orthographe & 7;
    if (o == 1 || o == 3 || o == 4 || o == 5)
        return false;
    static const int16_t kDegreClasse[12] = {0, 0, 1, 2, 2, 3, 3, 4, 4, 5, 6, 6};
    const int16_t d = kDegreClasse[((hauteur % 12) + 12) % 12];
    Tonalite t0;
    GetTonalitePortee(portee, (int16_t)GetMesureAuTemps(partition, t), &t0);
    if (t0.alterations[d] != kEtatDegreMicrotonal || (orthographe & 3) != 2)
        return false;
    attributs->deviation = t0.perso[d].complement;
    return true;
}

Boolean IsTonaliteMicrotonale(PartitionHdl partition, PorteeHdl portee, uint32_t t)
{
    if (!partition || !portee)
        return false;
    Tonalite t0;
    GetTonalitePortee(portee, (int16_t)GetMesureAuTemps(partition, t), &t0);
    return TonaliteMicrotonale(&t0);
}

Boolean CreePorteesMicrotonales(PartitionHdl partition)
{
    if (!partition)
        return true;
    for (int16_t i = (int16_t)((*partition)->nbPortees - 1); i >= 0; i--) {
        PorteeHdl p = (*partition)->portees[i];
        const uint32_t source = (*p)->dependance;
        if ((source == 0 || source == 2 || source == 4) && ACopier(p)) {
            // The copy's notes are the original's: they are read on it while
            // it is at hand, unless its cache must be written as it is read.
            const int16_t nbMesures = (*partition)->nbMesures;
            const Boolean avecNotes = nbMesures > 0 && (*p)->nbElements > 0 && (*p)->elements;
            std::vector<uint32_t> debuts(avecNotes ? (size_t)nbMesures : 0);
            if (avecNotes)
                GetDebutsMesures(partition, 0, nbMesures, debuts.data());
            Parcours lus;
            const Boolean luSurOriginal = avecNotes && LitOffsets(partition, p, debuts.data(), &lus);
            PorteeHdl copie = DupliquePortee(partition, p, 0);
            if (copie) {
                PrepareLiensCopiePortee(copie, (*partition)->nbPortees);
                InserePorteeExistante(partition, copie, -1);
                (*copie)->dependance = kSourceCopieMicrotonale;
                (*copie)->indexGenerateur = i;
                (*copie)->visible = 0;
                (*copie)->octetAffichageGroupe = 0;
                if (avecNotes)
                    AppliqueOffsetsCopie(partition, copie, debuts.data(), luSurOriginal ? &lus : nullptr);
                (*p)->muette = 1;
            }
        }
        (*partition)->porteesGenereesAJour[kAJourMicrotonales] = 1;
    }
    return true;
}

void SupprimePorteesMicrotonales(PartitionHdl partition)
{
    SupprimePorteesDeSource(partition, kSourceCopieMicrotonale);
}
