// Neumes rebuilt from the element list of a Gregorian staff, and the upkeep
// of the kind-0 links that delimit them. Nothing here is cached: the links
// are the only stored trace of a neume.
#include "Neumes.h"

#include "ArithmetiqueMesures.h"
#include "AttributsElement.h"
#include "BREPOBJ.h"
#include "BreLiaison.h"
#include "BreLongRect.h"
#include "BreMemoire.h"
#include "BreNomsNotes.h"
#include "BreSelection.h"
#include "GrilleTemps.h"
#include "Neumes.h"
#include "PositionsElements.h"
#include "BreAccesPortee.h"
#include "BreLiaison.h"
#include "CompatAccessors.h"
#include "ExtendedTE.h"
#include "SGRAPHIX.h"
#include "PorteeGregorienne.h"
#include "PositionsElements.h"
#include "Portees.h"
#include "SPOSITIO.h"
#include "SRESOLUT.h"
#include "TempsElements.h"

#include <cmath>
#include <cstdio>
#include <algorithm>
#include <cstring>
#include <string>

namespace {

// One row describes a neume type: its name, each note's sideways offset and each note's form bits.
// PlaceNotesNeume multiplies the offset by the head size less a small scaled gap and adds it to
// the neume's x, so a negative offset puts a note left of that x.
struct TypeNeumeDef {
    const char *nom;
    float facteurs[kNbNotesNeumeMax];
    uint8_t formes[kNbNotesNeumeMax];
};

// The row order is a contract with GetTypeNeume, which computes row numbers: 2 and 3 are the plain
// pairs, 4 to 7 the plain triples, 8 to 15 the groups of four, 16 and 17 the pairs with a short
// note, 18 to 22 the triples with one. Moving or inserting a row would give neumes the wrong name,
// offsets and forms.
const TypeNeumeDef kTypesNeumes[kNbTypesNeumes] = {
    {"Punctum", {0}, {0x01}},
    {"Virga", {0}, {0x41}},
    {"Podatus", {0, 0}, {0x41, 0x01}},
    {"Clivis", {0, 1.2f}, {0x49, 0x01}},
    {"Scandicus", {0, 1, 1}, {0x41, 0x41, 0x01}},
    {"Torculus", {0, 1, 2}, {0x41, 0x41, 0x01}},
    {"Porrectus", {-1, 1, 1}, {0x0C, 0x40, 0x01}},
    {"Climacus", {0, 1.5f, 2.5f}, {0x41, 0x02, 0x02}},
    {"Virga practripunctis", {0, 0, 1, 1}, {0x41, 0x01, 0x41, 0x01}},
    {"Scandicus flexus", {0, 0, 1.8f, 3}, {0x41, 0x01, 0x49, 0x01}},
    {"Torculus resupinus", {0, 1, 2, 3}, {0x41, 0x41, 0x41, 0x41}},
    {"Pes subtripunctis", {0, 0, 1.5f, 2.5f}, {0x41, 0x01, 0x02, 0x02}},
    {"Porrectus resupinus", {0, 1, 2.5f, 2.5f}, {0x49, 0x01, 0x41, 0x01}},
    {"Porrectus flexus", {-2, 0, 1.4f, 2.5f}, {0x0C, 0x40, 0x41, 0x01}},
    {"Climacus resupinus", {0, 1.5f, 2.5f, 4}, {0x41, 0x02, 0x02, 0x01}},
    {"Virga subtripunctis", {0, 1.5f, 2.5f, 3.5f}, {0x41, 0x02, 0x02, 0x02}},
    {"Cephalicus", {0, 0}, {0x49, 0x01}},
    {"Epiphonus", {0, 0}, {0x41, 0x01}},
    {"Scandicus liquescens", {0, 1, 1}, {0x41, 0x41, 0x01}},
    {"Pinnossa", {0, 1.5f, 1.5f}, {0x41, 0x41, 0x01}},
    {"Porrectus liquescens", {0, 1, 1}, {0x49, 0x41, 0x01}},
    {"Climacus liquescens", {0, 1, 1}, {0x41, 0x41, 0x01}},
    {"Quilisma", {0, 0.8f, 2}, {0x41, 0x41, 0x01}},
};

const char kTypeNeumeInvalide[] = "Bad neume type";

enum { kBoiteVide = 600000, kHauteurSilenceOctet = 255 };

// Null when the staff or its element list is missing. The handle is dereferenced afresh at each
// call, so a caller that keeps the pointer across calls that may move memory has to lock the
// handle first, as EtendSelectionNeumes does.
EltPortee *Elements(PorteeHdl portee)
{
    return portee && (*portee)->elements ? (EltPortee *)*(*portee)->elements : nullptr;
}

int32_t NbElements(PorteeHdl portee) { return Elements(portee) ? (*portee)->nbElements : 0; }

// The test is on the low byte alone, so a pitch of -1 qualifies. Other values below 1 are passed
// over as ordinary non-notes.
Boolean EstSilenceDivisio(const EltPortee &e) { return (uint8_t)e.hauteur == kHauteurSilenceOctet; }

// A packed point holds x in the low 32 bits and y in the high 32. Going through unsigned types
// keeps the bits as they are, so a negative coordinate comes back negative.
int32_t XPoint(int64_t point) { return (int32_t)(uint32_t)(uint64_t)point; }
int32_t YPoint(int64_t point) { return (int32_t)(uint32_t)((uint64_t)point >> 32); }

// Writing link number 0 is what removes a link. An element without a link, or an index out of
// range, reads as 0 and is left untouched.
void EffaceDebutLien(PorteeHdl portee, int32_t i)
{
    if (GetLienDebutNeume(portee, i))
        SetDebutLien(portee, i, 0, nullptr, kLienArc);
}

void EffaceFinLien(PorteeHdl portee, int32_t i)
{
    if (GetLienFinNeume(portee, i))
        SetFinLien(portee, i, 0, nullptr, kLienArc);
}

} // namespace

// The neume's notes must already be placed. Each one adds a full head size d on every side of its
// centre, which leaves half a head of margin around the drawn head: with d = 12 and a note at x =
// 100 the box runs from 88 to 112, the head from 94 to 106.
void GetBoiteNeume(PorteeHdl portee, const Neume *neume, LongRect *boite)
{
    const Neume &neume_ = *neume;
    // The edges start at extreme values so that the first note replaces them all. A neume without
    // notes leaves them as they are.
    LongRect b = {kBoiteVide, -kBoiteVide, kBoiteVide, -kBoiteVide};
    const int32_t haut = (*portee)->rectLayout.top;
    for (int16_t k = 0; k < neume_.nbNotes; k++) {
        const NoteNeume &n = neume_.notes[k];
        const int32_t d = TailleTeteNeume(portee, &n);
        b.left = std::min(b.left, n.x - d);
        b.right = std::max(b.right, n.x + d);
        // Note heights are kept relative to the top of the staff's layout rectangle, so the top is
        // added back to get layout coordinates.
        b.top = std::min(b.top, n.y + haut - d);
        b.bottom = std::max(b.bottom, n.y + haut + d);
    }
    *boite = b;
}

// 0 means no link starts here, and also stands for a bad index or an element without attributes,
// so callers can probe neighbours without checking bounds.
uint32_t GetLienDebutNeume(PorteeHdl portee, int32_t i)
{
    if (i < 0 || i >= NbElements(portee))
        return 0;
    const AttributsElement *a = GetAttributsElementIndex(portee, i);
    return a ? a->coulee.debut.numero : 0;
}

uint32_t GetLienFinNeume(PorteeHdl portee, int32_t i)
{
    if (i < 0 || i >= NbElements(portee))
        return 0;
    const AttributsElement *a = GetAttributsElementIndex(portee, i);
    return a ? a->coulee.fin.numero : 0;
}

const char *GetNomNeume(int32_t type)
{
    return type >= 0 && type < kNbTypesNeumes ? kTypesNeumes[type].nom : kTypeNeumeInvalide;
}

uint8_t GetFormeNoteNeume(int32_t type, int32_t k)
{
    if (type < 0 || type >= kNbTypesNeumes || k < 0 || k >= kNbNotesNeumeMax)
        return 0;
    return kTypesNeumes[type].formes[k];
}

// The type comes from the number of notes, the rises and falls between them and the presence of
// short notes. It returns -1 for a null neume and for counts outside 1 to 4, which GetNomNeume
// turns into the error text and PlaceNotesNeume into zero offsets.
int32_t GetTypeNeume(const Neume *neume)
{
    if (!neume)
        return -1;
    const int16_t n = neume->nbNotes;
    int32_t motif = 0;
    Boolean courte = false;
    for (int16_t k = 0; k < n && k < kNbNotesNeumeMax; k++) {
        // Each step between neighbours adds one binary digit, 1 for a fall and 0 for a rise or a
        // repeated pitch. Three notes going down then up give 10, that is 2, and so row 4 + 2 = 6,
        // the Porrectus.
        if (k + 1 < n)
            motif = motif * 2 + (neume->notes[k + 1].hauteur < neume->notes[k].hauteur ? 1 : 0);
        if (neume->notes[k].courte)
            courte = true;
    }
    switch (n) {
    case 1:
        // A single note has no pattern to read, so its own form decides.
        return neume->notes[0].forme == 1 ? 1 : 0;
    case 2:
        if (!courte)
            return motif == 0 ? 2 : 3;
        // The short pairs stand in the opposite order to the plain ones: a rise is row 17 and a
        // fall row 16.
        return motif == 0 ? 17 : 16;
    case 3:
        if (!courte)
            return 4 + motif;
        // With a short note among three, the middle one decides. If it is of normal length the
        // pattern picks rows 18 to 21; if it is short the result is row 22 whatever the pattern.
        if (!neume->notes[1].courte)
            return 18 + motif;
        return 22;
    case 4:
        return 8 + motif;
    default:
        return -1;
    }
}

// The head is 0.7 of the layout line spacing, scaled by the note's size in percent and cut to a
// whole unit: a spacing of 25 gives 17 at 100 percent and 8 at 50 percent.
int32_t TailleTeteNeume(PorteeHdl portee, const NoteNeume *note)
{
    return (int32_t)((*portee)->interligneLayout * 0.7f * (float)note->taille * 0.01f);
}

// Fills in the centre, accidental display and head rectangle of each note. The type must be set
// beforehand, since it selects the offsets, and so must each note's size and short flag, which
// shape the rectangle.
void PlaceNotesNeume(PorteeHdl portee, EltPortee *elements, int32_t x, Neume *neume)
{
    if (!portee || !elements || !neume || neume->premier < 0)
        return;
    PartitionHdl partition = (*portee)->partition;
    const uint32_t t = GetTempsElement(portee, neume->premier);
    const int32_t deux = EchelleTaillePortee(partition, 2);
    const int32_t haut = (*portee)->rectLayout.top;
    const int32_t type = neume->type;
    for (int16_t k = 0; k < neume->nbNotes && k < kNbNotesNeumeMax; k++) {
        NoteNeume &n = neume->notes[k];
        const int32_t d = TailleTeteNeume(portee, &n), demi = d / 2;
        const int32_t i = neume->premier + k;
        // The height function receives a copy, so anything it writes into the element stays out of
        // the staff's list.
        EltPortee e = elements[i];
        uint8_t affichage = 0;
        const int32_t y = (*portee)->procs.GetYNoteMiseEnPage
                              ? (*portee)->procs.GetYNoteMiseEnPage(portee, t, i, &e, &affichage)
                              : GetYNoteGregorienMiseEnPage(portee, t, i, &e, &affichage);
        n.y = y - haut;
        n.alteration = affichage;
        const float facteur = type >= 0 && type < kNbTypesNeumes ? kTypesNeumes[type].facteurs[k] : 0.0f;
        // With a head of 12 and a gap of 2, the factors 0, 1.5 and 2.5 of a Climacus put its notes
        // at x, x + 15 and x + 25.
        n.x = (int32_t)((float)(d - deux) * facteur) + x;
        LongSetRect(&n.rect, n.x, n.y, n.x + d, n.y + d);
        // A short note gets half a head, moved right so that its right edge lines up with that of
        // a full one. With d = 12 the full head runs from x - 6 to x + 6 and the short one from x
        // to x + 6.
        if (n.courte) {
            LongInsetRect(&n.rect, d / 4, d / 4);
            LongOffsetRect(&n.rect, d / 4, 0);
        }
        LongOffsetRect(&n.rect, -demi, -demi);
        if (k > 0) {
            NoteNeume &p = neume->notes[k - 1];
            // Right edges are compared because short and full heads share them in the same column.
            // Only the rectangles move below; the notes' x and y keep their true places, which is
            // what GetBoiteNeume reads.
            if (std::abs(n.rect.right - p.rect.right) < demi && LongSectRect(&n.rect, &p.rect, nullptr)) {
                // Two heads in one column: the later one on top, the earlier just below it.
                LongOffsetRect(&n.rect, 0, -deux);
                const int32_t h = p.rect.bottom - p.rect.top;
                p.rect.top = n.rect.bottom + deux;
                p.rect.bottom = p.rect.top + h;
            }
        }
    }
}

// Copies what a neume needs from one element. The position, rectangle and accidental stay zero
// until PlaceNotesNeume sets them.
void RemplitNoteNeume(PorteeHdl portee, const EltPortee *e, NoteNeume *note)
{
    memset(note, 0, sizeof *note);
    note->hauteur = e->hauteur;
    note->courte = e->duree < kDureeNeumeCourte ? 1 : 0;
    // The limit for a dotted note depends on whether the note is short, so the short flag has to
    // be worked out first.
    note->point = e->duree > (uint32_t)(note->courte ? kDureePointCourte : kDureePointNormale) ? 1 : 0;
    note->forme = e->hampeForcee;
    note->couleur = e->octets1[1];
    note->taille = e->octet5;
    // These hold the index of a mark in the element's mark list. Since 0 is a valid index, -1
    // means none; when a kind occurs twice the last one is kept.
    note->episemaHaut = note->episemaBas = -1;
    const AttributsElement *a = GetAttributsElement(portee, e);
    const int16_t nb = a ? GetNbMarques(a->marques) : 0;
    for (int16_t m = 0; m < nb; m++) {
        const uint16_t genre = ((MarqueElement *)*a->marques)[m].genre;
        if (genre == kMarqueEpisemaHaut)
            note->episemaHaut = m;
        else if (genre == kMarqueEpisemaBas)
            note->episemaBas = m;
    }
}

// Gathers the neume that starts at element i and returns the index where the next search should
// begin. A start link makes it read on until the same number ends or four notes are held; without
// one, it takes a single element. Callers must test premier or nbNotes, since the result can be
// empty.
int32_t ConstruitNeume(PorteeHdl portee, EltPortee *elements, int32_t i, int32_t n, int32_t x, Neume *neume)
{
    if (!neume)
        return i + 1;
    memset(neume, 0, sizeof *neume);
    // These values mark an empty neume and are set before the early return, so a caller can test
    // the result even when there was nothing to read.
    neume->premier = -1;
    neume->type = -1;
    if (!portee || !elements)
        return i + 1;
    const uint32_t L = GetLienDebutNeume(portee, i);
    neume->lien = (uint16_t)L;
    // The value -1 cannot equal a link number, so no end is matched before one has been read.
    int64_t finPrecedente = -1;
    int32_t j = i;
    while (j < n) {
        const EltPortee &e = elements[j];
        // Elements that are not notes do not end a linked neume, but without a link they are
        // consumed alone and give an empty result.
        if (e.hauteur < 1) {
            j++;
            if (finPrecedente == (int64_t)L || L == 0)
                break;
            continue;
        }
        // A note with this flag is left out of the neume, yet its end link is still read below, so
        // a neume whose last note is hidden stops at the right place.
        if (!(e.drapeaux2 & 0x02) && neume->nbNotes < kNbNotesNeumeMax) {
            if (neume->premier < 0)
                neume->premier = j;
            RemplitNoteNeume(portee, &e, &neume->notes[neume->nbNotes]);
            neume->nbNotes++;
        }
        finPrecedente = GetLienFinNeume(portee, j);
        j++;
        if (finPrecedente == (int64_t)L || L == 0 || neume->nbNotes > 3)
            break;
    }
    // Only meaningful when at least one note was kept; on an empty neume the subtraction wraps
    // round in the unsigned type.
    neume->dernier = (uint16_t)(neume->nbNotes + neume->premier - 1);
    neume->type = GetTypeNeume(neume);
    PlaceNotesNeume(portee, elements, x, neume);
    return j;
}

// Appends to the text already in the buffer, which must therefore hold a terminated string on
// entry. The addition is cut to the room left, and a buffer with no terminator within its size is
// not touched.
void DecritNeume(const Neume *neume, char *texte, size_t taille)
{
    if (!neume || !texte || taille == 0)
        return;
    size_t l = strnlen(texte, taille);
    if (l >= taille)
        return;
    std::string s = "'";
    s += GetNomNeume(neume->type);
    s += "' (";
    for (int16_t k = 0; k < neume->nbNotes && k < kNbNotesNeumeMax; k++) {
        char nom[32] = "";
        FormateNomNote(neume->notes[k].hauteur, 2, 4, nom);
        if (k > 0)
            s += ",";
        s += nom;
    }
    s += ")";
    snprintf(texte + l, taille - l, "%s", s.c_str());
}

// Walks the staff from its start until a neume's box holds the point. On a miss the result still
// carries information: neume holds the last one before the point, or has no notes when there is
// none or a divisio lies between. The margins haut and bas count window line spacings, so 1.5 with
// a spacing of 10 widens the box by 15.
Boolean TrouveNeumePoint(PorteeHdl portee, int64_t point, uint8_t vertical, Neume *neume, float haut, float bas)
{
    if (!neume)
        return false;
    memset(neume, 0, sizeof *neume);
    neume->premier = -1;
    neume->type = -1;
    EltPortee *elements = Elements(portee);
    const int32_t n = NbElements(portee);
    if (!elements)
        return false;
    LongPoint p = {XPoint(point), YPoint(point)};
    const float s = (*portee)->interligneFenetre;
    Neume precedent = *neume, courant;
    int32_t i = 0;
    while (i < n) {
        if (elements[i].hauteur < 1) {
            // A whole run of non-notes is handled at once. A divisio in it cuts the link with what
            // came before, so both the result and the remembered neume lose their notes.
            int32_t j = i;
            for (; j < n && elements[j].hauteur < 1; j++)
                if (EstSilenceDivisio(elements[j])) {
                    neume->nbNotes = 0;
                    precedent.nbNotes = 0;
                }
            // The run ends to the right of the point, so the point lies before the next neume and
            // the search can stop.
            if (GetPositionElement(portee, j - 1) > p.h)
                return false;
            i = j;
            continue;
        }
        const int32_t suivant = ConstruitNeume(portee, elements, i, n, GetPositionElement(portee, i), &courant);
        i = suivant > i ? suivant : i + 1;
        if (courant.nbNotes == 0)
            continue; // every note hidden while dragged
        *neume = courant;
        LongRect b;
        GetBoiteNeume(portee, &courant, &b);
        b.top -= (int32_t)(haut * s);
        b.bottom += (int32_t)(bas * s);
        // When height does not matter the box is stretched vertically, and the horizontal extent
        // alone decides.
        if (!vertical) {
            b.top = 0;
            b.bottom = kBoiteVide;
        }
        if (LongPtInRect(p, &b))
            return true;
        // This neume already begins past the point. The result was overwritten with it above, so
        // the previous one is put back.
        if (b.left > p.h) {
            *neume = precedent;
            return false;
        }
        precedent = courant;
    }
    return false;
}

// Returns 1 with the head's rectangle for a note. The rectangle depends on the whole neume (type,
// offsets, overlapping heads), so the neume is rebuilt rather than the note measured alone. It
// returns 0 when no rebuilt neume contains the element, for instance when the note is hidden.
int32_t GetRectObjetGregorien(PorteeHdl portee, int32_t i, LongRect *rect)
{
    EltPortee *elements = Elements(portee);
    const int32_t n = NbElements(portee);
    if (!elements || !rect || i < 0 || i >= n || elements[i].hauteur < 0)
        return 0;
    int32_t j = i;
    while (j > 0 && !GetLienDebutNeume(portee, j) && !GetLienFinNeume(portee, j - 1))
        j--;
    // The walk back stops at a neume's start but also runs over lone notes:
    // step forward from there through whole neumes to the one holding i.
    while (j <= i) {
        Neume neume;
        const int32_t suivant = ConstruitNeume(portee, elements, j, n, GetPositionElement(portee, j), &neume);
        const int32_t k = i - neume.premier;
        if (neume.premier >= 0 && k >= 0 && k < neume.nbNotes) {
            *rect = neume.notes[k].rect;
            return 1;
        }
        // Guards against an endless loop should the index not advance.
        if (suivant <= j)
            break;
        j = suivant;
    }
    return 0;
}

// ---------------------------------------------------------------------------
// Link upkeep and grouping.

void NormaliseLiensNeumes(PorteeHdl portee)
{
    if (!portee || (*portee)->type != kPorteeGregorienne)
        return;
    const int32_t n = NbElements(portee);
    Boolean ouvert = false;
    // One pass makes starts and ends alternate, looking at whether a link is present and not at
    // its number. With starts at 0 and 2 and an end at 4, the start at 2 goes and one neume covers
    // 0 to 4; an end met while nothing is open is removed.
    for (int32_t i = 0; i < n; i++) {
        if (GetLienDebutNeume(portee, i)) {
            if (ouvert)
                EffaceDebutLien(portee, i);
            // An element can carry both links, in which case the neume closes where it began.
            ouvert = GetLienFinNeume(portee, i) == 0;
        } else if (GetLienFinNeume(portee, i)) {
            if (ouvert)
                ouvert = false;
            else
                EffaceFinLien(portee, i);
        }
    }
}

void NormaliseLiensNeumesPartition(PartitionHdl partition)
{
    if (!partition)
        return;
    for (int16_t k = 0; k < (*partition)->nbPortees; k++) {
        PorteeHdl portee = (*partition)->portees[k];
        if (portee && (*portee)->type == kPorteeGregorienne && NbElements(portee) > 0)
            NormaliseLiensNeumes(portee);
    }
}

namespace {

// Runs f over every Gregorian staff of the active selection with its range.
template <typename F> void PourPorteesSelection(PartitionHdl partition, F f)
{
    // A negative bottom means there is no selection.
    if (!partition || (*partition)->selection.bottom < 0)
        return;
    LongRect s;
    GetSelectionPartition(partition, &s);
    for (int32_t k = s.top; k <= s.bottom; k++) {
        int32_t premier = 0, fin = 0;
        PorteeHdl portee = GetSelectionPortee(partition, (int16_t)k, &premier, &fin);
        if (!portee || !IsPorteeType9(portee))
            continue;
        // The end is exclusive and is held to the element count, so f may index every element of
        // its range.
        f(portee, premier, std::min(fin, NbElements(portee)));
    }
}

void EffaceLiensPlage(PorteeHdl portee, int32_t premier, int32_t fin)
{
    for (int32_t i = premier; i < fin; i++) {
        EffaceDebutLien(portee, i);
        EffaceFinLien(portee, i);
    }
}

} // namespace

void SepareNeumesSelection(PartitionHdl partition)
{
    PourPorteesSelection(partition, [&](PorteeHdl portee, int32_t premier, int32_t fin) {
        // Clearing a range can leave half a neume's links outside it. For a neume over elements 3
        // to 6 and a range of 3 and 4, the start at 3 goes and the end at 6 remains;
        // NormaliseLiensNeumes then removes that end.
        EffaceLiensPlage(portee, premier, fin);
        RecalculeLiaisonsPartition(partition);
        NormaliseLiensNeumes(portee);
    });
}

void GroupeNeumesSelection(PartitionHdl partition)
{
    // Old links are cleared and tidied first, so that new neumes never overlap former ones. Then
    // each run of notes found in the range gets a start and an end link, with non-notes separating
    // the groups.
    PourPorteesSelection(partition, [&](PorteeHdl portee, int32_t premier, int32_t fin) {
        EffaceLiensPlage(portee, premier, fin);
        RecalculeLiaisonsPartition(partition);
        NormaliseLiensNeumes(portee);
        auto estNote = [&](int32_t i) { return Elements(portee)[i].hauteur > 0; };
        int32_t i = premier;
        while (i < fin) {
            if (!estNote(i)) {
                i++;
                continue;
            }
            if (i + 1 >= fin || !estNote(i + 1)) {
                // A lone note is a neume by itself: a start without an end
                // would let the next link's end pull later notes into it.
                i += 2;
                continue;
            }
            // Both ends carry the same new number, because ConstruitNeume finds the end of a neume
            // by comparing it with the start's.
            const int32_t lien = (int32_t)NouveauNumeroLien(partition);
            SetDebutLien(portee, i, lien, nullptr, kLienArc);
            int32_t dernier = i + 1;
            // Takes in following notes up to i + 3, so a group has at most the four notes the type
            // table can describe.
            while (dernier + 1 < fin && dernier + 1 <= i + 3 && estNote(dernier + 1))
                dernier++;
            SetFinLien(portee, dernier, lien, nullptr, kLienArc);
            i = dernier + 2;
        }
        RecalculeLiaisonsPartition(partition);
        NormaliseLiensNeumes(portee);
    });
}

// Widens a range so that neither edge cuts a neume. The end is exclusive: for a neume over 4 to 6,
// a start of 5 becomes 4 and an end of 6 becomes 7, while an end of 4 or 7 already falls between
// neumes and stays.
void EtendSelectionNeumes(PartitionHdl, PorteeHdl portee, int32_t *premier, int32_t *fin)
{
    if (!portee || !premier || !fin || !(*portee)->elements)
        return;
    const int32_t n = NbElements(portee);
    // The element pointer is kept through the whole loop, so the block is locked against moving
    // and its former state restored at the end.
    const SignedByte etat = VerrouilleHandle((*portee)->elements);
    EltPortee *elements = Elements(portee);
    int32_t i = 0;
    while (i < n) {
        Neume neume;
        // Only the indices matter here, so the neumes are built at x = 0.
        const int32_t suivant = ConstruitNeume(portee, elements, i, n, 0, &neume);
        if (neume.premier >= 0) {
            if (*premier > neume.premier && *premier <= neume.dernier)
                *premier = neume.premier;
            if (*fin > neume.premier && *fin <= neume.dernier)
                *fin = neume.dernier + 1;
        }
        i = suivant > i ? suivant : i + 1;
    }
    DeverrouilleHandle((*portee)->elements, etat);
}

void GetBornesSelectionGregorien(SDoc *, PorteeHdl portee, int32_t gauche, int32_t droite, int32_t *premier,
                                 int32_t *fin)
{
    // Both edges become the index after the last element left of the given x, held to this count.
    // A drag narrower than 3 units is taken as a caret, with equal start and end.
    const int32_t n = NbElements(portee);
    *premier = std::min(GetElementAvantPositionX(portee, gauche, -1) + 1, n);
    *fin = droite - gauche < 3 ? *premier : std::min(GetElementAvantPositionX(portee, droite, -1) + 1, n);
    if (*fin < *premier)
        *fin = *premier;
    // A caret inside a neume moves to the neume's start instead of taking
    // the neume: a paste or an insertion there would first clear it.
    const Boolean curseur = *fin == *premier;
    // The caret case has to be noted before this call, which would turn a caret inside a neume
    // into a range over it.
    EtendSelectionNeumes(portee ? (*portee)->partition : nullptr, portee, premier, fin);
    if (curseur)
        *fin = *premier;
}

namespace {

void EcritU16(uint8_t *p, int32_t v)
{
    const uint16_t w = (uint16_t)v;
    memcpy(p, &w, sizeof w);
}

// Reads the 16 bits back as signed, so a negative offset stored by EcritU16 survives: -20 is
// stored as 65516 and returned as -20.
int32_t LitU16(const uint8_t *p)
{
    uint16_t w;
    memcpy(&w, p, sizeof w);
    return (int16_t)w;
}

enum { kTailleSyllabe = 26 };

} // namespace

// Fills one 26-byte record for each lone note or neume start in the measure and returns their
// number. The caller must supply room for kNbSyllabesMax records. The layout flag adds positions
// and widths, the temps flag the time since the start of the measure.
int32_t GetPositionsSyllabesGregorien(void *slots, PorteeHdl portee, int16_t mesure, uint8_t layout, uint8_t temps)
{
    if (!slots || !portee || (*portee)->type != kPorteeGregorienne)
        return 0;
    PartitionHdl partition = (*portee)->partition;
    const int32_t n = NbElements(portee);
    if (!partition || n == 0)
        return 0;
    const uint32_t t0 = GetDebutMesure(partition, mesure), t1 = GetDebutMesure(partition, mesure + 1);
    int32_t debutContenu = 0, premiereNote = 0, largeurNotee = 0, largeurVue = 0;
    if (layout) {
        debutContenu = DebutContenuMesureX(partition, mesure);
        premiereNote = GetPositionPremiereNote(partition, mesure);
        largeurNotee = GetLargeurNotesMesureNotee(partition, mesure);
        largeurVue = GetLargeurNotesMesure(partition, mesure);
    }
    uint8_t *base = (uint8_t *)slots;
    int32_t nb = 0;
    Boolean dedans = false;
    // The scan begins at the staff's first element and not at the measure, because a neume begun
    // earlier may still be open when the measure starts and its remaining notes must not get a
    // record.
    for (int32_t i = 0; i < n && nb < kNbSyllabesMax; i++) {
        const EltPortee &e = Elements(portee)[i];
        const uint32_t t = GetTempsElement(portee, i);
        if (e.hauteur < 0) {
            dedans = false;
        } else {
            // The test comes before the links are read, so a neume's first note gets a record and
            // its last one does not. For a linked group of three notes followed by a lone one,
            // records are made for the first and the fourth.
            if (t >= t0 && t < t1 && !dedans) {
                uint8_t *s = base + (size_t)nb * kTailleSyllabe;
                memset(s, 0, kTailleSyllabe);
                if (layout) {
                    EcritU16(s + 8, GetPositionElement(portee, i) - debutContenu);
                    EcritU16(s + 12, GetPositionElementAffichage(portee, i) - premiereNote);
                    EcritU16(s + 22, 0);
                }
                if (temps) {
                    const uint32_t d = t - t0;
                    memcpy(s, &d, sizeof d);
                }
                nb++;
            }
            if (GetLienDebutNeume(portee, i))
                dedans = true;
            else if (GetLienFinNeume(portee, i))
                dedans = false;
        }
        if (t >= t1)
            break;
    }
    // Widths need a second pass, as each one is the distance to the next record. Offsets of 0, 30
    // and 75 in a measure 100 wide give 30, 45 and 25, the last record taking what is left of the
    // measure.
    if (layout && nb > 0) {
        for (int32_t k = 0; k < nb; k++) {
            uint8_t *s = base + (size_t)k * kTailleSyllabe;
            if (k + 1 < nb) {
                const uint8_t *suivant = s + kTailleSyllabe;
                EcritU16(s + 10, LitU16(suivant + 8) - LitU16(s + 8));
                EcritU16(s + 14, LitU16(suivant + 12) - LitU16(s + 12));
            } else {
                EcritU16(s + 10, largeurNotee - LitU16(s + 8));
                EcritU16(s + 14, largeurVue - LitU16(s + 12));
            }
        }
    }
    return nb;
}

void PrepareNuancesGregorien(PorteeHdl) {}

void LieNeumesSelection(PartitionHdl partition) { GroupeNeumesSelection(partition); }

void DelieNeumesSelection(PartitionHdl partition) { SepareNeumesSelection(partition); }
