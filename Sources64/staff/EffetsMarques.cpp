// Playback effects of marks. The effect table is the one place that says
// which kinds touch velocity and played length; removal puts back the
// element defaults (velocity 64, played length 100).
#include "EffetsMarques.h"

#include "AttributsElement.h"
#include "Alterations.h"
#include "BREPOBJ.h"
#include "BreAudition.h"
#include "BreLiaison.h"
#include "CompatAccessors.h"
#include "ExtendedTE.h"
#include "SGRAPHIX.h"
#include "Portees.h"
#include "TempsElements.h"
#include "TonalitesCles.h"

#include <cstring>
#include <vector>

namespace {

const int16_t kGarde = -1; // the field is left as it is
const uint8_t kVelociteDefaut = 64;
const float kLongueurDefaut = 100.0f;
const uint8_t kTeteDefaut = 0;

// What one mark kind writes into an element: velocity, played length in percent, and head style.
// Each field holds either the value to store or kGarde.
struct EffetGenre {
    int16_t genre;
    int16_t velocite;
    int16_t longueur;
    int16_t tete;
};

// Kind 67 sets velocity 80 and length 35 and leaves the head alone; kind 11 sets velocity 30 and
// head style 3. The kinds run from 11 to 102, the range AppliqueMarquesPortee filters on before
// searching here, so a row outside it needs that test widened too.
const EffetGenre kEffets[] = {
    {11, 30, kGarde, 3},
    {55, 100, kGarde, kGarde}, {56, 100, kGarde, kGarde},
    {59, kGarde, 100, kGarde},
    {60, kGarde, 50, kGarde},
    {61, kGarde, 75, kGarde}, {62, kGarde, 75, kGarde},
    {63, kGarde, 25, kGarde}, {64, kGarde, 25, kGarde}, {73, kGarde, 25, kGarde}, {74, kGarde, 25, kGarde},
    {65, 80, 100, kGarde}, {66, 80, 100, kGarde},
    {67, 80, 35, kGarde}, {68, 80, 35, kGarde},
    {69, 127, 20, kGarde}, {70, 127, 20, kGarde},
    {75, 127, 80, kGarde}, {76, 127, 80, kGarde},
    {94, 80, kGarde, kGarde},
    {95, kGarde, 80, kGarde},
    {101, kGarde, 10, kGarde}, {102, kGarde, 10, kGarde},
};

// Null means that the kind has no entry here, which callers use as their test for a playback
// effect.
const EffetGenre *ChercheEffet(int16_t genre)
{
    for (const EffetGenre &e : kEffets)
        if (e.genre == genre)
            return &e;
    return nullptr;
}

void AppliqueEffet(EltPortee *e, const EffetGenre &effet)
{
    if (effet.velocite != kGarde)
        e->velocite = (uint8_t)effet.velocite;
    if (effet.longueur != kGarde)
        e->longueurJouee = (float)effet.longueur;
    if (effet.tete != kGarde)
        e->styleTete = (uint8_t)effet.tete;
}

// The chord [c0, c1] holding i within an array of nb elements.
void BornesAccord(const EltPortee *elements, int32_t i, int32_t nb, int32_t *c0, int32_t *c1)
{
    // The flag on an element ties it to the next one, so the walk back tests the previous element
    // and the walk forward the current one. If 4 and 5 are flagged and 3 and 6 are not, each i
    // from 4 to 6 gives c0 = 4 and c1 = 6. A lone element gives c0 == c1. The caller checks that i
    // lies in the array.
    int32_t a = i, b = i;
    while (a > 0 && (elements[a - 1].drapeaux & kDrapeauAccord))
        a--;
    while (b < nb - 1 && (elements[b].drapeaux & kDrapeauAccord))
        b++;
    *c0 = a;
    *c1 = b;
}

// The pointer leads into a block that may move, so it has to be fetched again after a call that
// can move memory. A null staff gives null here and a count of 0 below.
EltPortee *Elements(PorteeHdl portee) { return portee && (*portee)->elements ? (EltPortee *)*(*portee)->elements : nullptr; }
int32_t NbElts(PorteeHdl portee) { return portee ? (*portee)->nbElements : 0; }

} // namespace

// Writes to this one element, not to its chord. The result speaks of the kind alone: it is true
// for a kind in the table even when the element is null and nothing is written.
Boolean EffetMarqueElement(EltPortee *element, int16_t genre)
{
    const EffetGenre *effet = ChercheEffet(genre);
    if (effet && element)
        AppliqueEffet(element, *effet);
    return effet != nullptr;
}

Boolean AppliqueMarqueAccord(EltPortee *elements, int32_t i, int32_t nb, int16_t genre)
{
    const EffetGenre *effet = ChercheEffet(genre);
    if (!effet || !elements || i < 0 || i >= nb)
        return effet != nullptr;
    int32_t c0, c1;
    BornesAccord(elements, i, nb, &c0, &c1);
    // A lone element is left untouched; EffetMarqueElement serves that case. The result is true
    // all the same, since the kind has an effect.
    if (c1 > c0)
        for (int32_t k = c0; k <= c1; k++)
            AppliqueEffet(&elements[k], *effet);
    return true;
}

// Gives all notes of the chord the same velocity and played length. A negative argument leaves its
// field alone, and an element outside a chord isn't changed.
void FixeJeuAccord(EltPortee *elements, int32_t i, int32_t nb, int16_t velocite, float longueur)
{
    if (!elements || i < 0 || i >= nb)
        return;
    int32_t c0, c1;
    BornesAccord(elements, i, nb, &c0, &c1);
    if (c1 == c0)
        return;
    for (int32_t k = c0; k <= c1; k++) {
        if (velocite >= 0)
            elements[k].velocite = (uint8_t)velocite;
        if (longueur >= 0)
            elements[k].longueurJouee = longueur;
    }
}

// Changes just the notes that still hold the old value, so a note set apart from its chord keeps
// its own. With old velocity 64 and new 80, a chord of 64, 90, 64 becomes 80, 90, 80. Velocity and
// length are tested separately, and a negative new value skips its field.
void RemplaceJeuAccord(EltPortee *elements, int32_t i, int32_t nb, int16_t velocite, int16_t ancienneVelocite,
                       float longueur, float ancienneLongueur)
{
    if (!elements || i < 0 || i >= nb)
        return;
    int32_t c0, c1;
    BornesAccord(elements, i, nb, &c0, &c1);
    if (c1 == c0)
        return;
    for (int32_t k = c0; k <= c1; k++) {
        if (velocite >= 0 && elements[k].velocite == ancienneVelocite)
            elements[k].velocite = (uint8_t)velocite;
        if (longueur >= 0 && elements[k].longueurJouee == ancienneLongueur)
            elements[k].longueurJouee = longueur;
    }
}

// Puts back the defaults, not the values held before the mark was set. Element i alone is reset,
// except for an arpeggio, whose delays are cleared over the whole chord.
void AnnuleEffetMarque(EltPortee *elements, int32_t i, int32_t nb, int16_t genre)
{
    if (!elements || i < 0 || i >= nb)
        return;
    EltPortee *e = &elements[i];
    switch (genre) {
    case 11:
        e->velocite = kVelociteDefaut;
        e->styleTete = kTeteDefaut;
        break;
    // Kinds 49 and 50 have no row in the effect table, yet removing them resets the played length
    // too.
    case 49: case 50: case 59: case 63: case 64: case 73: case 74: case 95:
        e->longueurJouee = kLongueurDefaut;
        break;
    case 55: case 56: case 94:
        e->velocite = kVelociteDefaut;
        break;
    case 60: case 61: case 62: case 65: case 66: case 67: case 68: case 69: case 70:
    case 75: case 76: case 101: case 102:
        e->velocite = kVelociteDefaut;
        e->longueurJouee = kLongueurDefaut;
        break;
    case kMarqueArpege: {
        int32_t c0, c1;
        BornesAccord(elements, i, nb, &c0, &c1);
        for (int32_t k = c0; k <= c1; k++)
            elements[k].decalageArpege = 0;
        break;
    }
    default:
        break;
    }
}

// Applies the marks' table effects to the staff again, each over the whole chord of the element
// that carries it. Marks are taken in element order, then list order, so where two set the same
// field the later one wins. True when at least one effect was applied.
Boolean AppliqueMarquesPortee(PorteeHdl portee)
{
    Boolean effet = false;
    const int32_t nb = NbElts(portee);
    for (int32_t i = 0; i < nb; i++) {
        AttributsElement *a = GetAttributsElementIndex(portee, i);
        const int16_t n = GetNbMarquesAttributs(a);
        for (int16_t k = 0; k < n; k++) {
            // The mark list may move while the elements change: read it each time.
            const uint16_t genre = ((MarqueElement *)*GetAttributsElementIndex(portee, i)->marques)[k].genre;
            if (genre < 11 || genre > 102 || !ChercheEffet((int16_t)genre))
                continue;
            EltPortee *elements = Elements(portee);
            int32_t c0, c1;
            BornesAccord(elements, i, nb, &c0, &c1);
            // The first note is written on its own because AppliqueMarqueAccord does nothing for a
            // lone element; in a chord it is simply written twice with the same values.
            EffetMarqueElement(&elements[c0], (int16_t)genre);
            AppliqueMarqueAccord(elements, c0, nb, (int16_t)genre);
            effet = true;
        }
    }
    return effet;
}

// Prepares a newly set mark: first the defaults in the attachment record, then the effect on the
// element. Either may be missing; with i out of range the duration counts as 0 and no element is
// written. Returns 1 for an arpeggio, otherwise whether the kind is in the effect table.
int32_t InitParametresMarque(AttributsElement *attributs, EltPortee *elements, int32_t i, int32_t nb, int16_t genre)
{
    EltPortee *e = elements && i >= 0 && i < nb ? &elements[i] : nullptr;
    if (attributs) {
        InitDefautsMarque(attributs, (uint16_t)genre, e ? e->duree : 0);
        if (genre == kMarqueArpege) {
            attributs->arpegeDebut = 0;
            attributs->arpegePas = 20;
            attributs->arpegeInverse = 0;
        }
    }
    if (genre == kMarqueArpege) {
        // Comes after the defaults, since the delays are worked out from the start, step and
        // direction just stored in the record.
        if (e && attributs)
            CalculeArpege(elements, i, nb, attributs->arpegeDebut, attributs->arpegePas, attributs->arpegeInverse != 0);
        return 1;
    }
    return EffetMarqueElement(e, genre);
}

// Copies the fields belonging to this kind and no others, because one record serves all the marks
// of an element and the rest may belong to another mark. Returns 0 when the element has no record
// or no source is given.
int32_t CopieParametresMarque(PorteeHdl portee, int32_t i, int16_t genre, const AttributsElement *s)
{
    AttributsElement *a = GetAttributsElementIndex(portee, i);
    if (!a || !s)
        return 0;
    switch (genre) {
    case 3: case 4: case 5:
        a->coulee.type = s->coulee.type;
        a->copieLiaison = s->copieLiaison;
        break;
    case 8: case 9: case 10:
        a->familleA = s->familleA;
        memcpy(a->parametresA, s->parametresA, sizeof a->parametresA);
        break;
    case 13: case 35:
        a->familleB = s->familleB;
        memcpy(a->parametresB, s->parametresB, sizeof a->parametresB);
        break;
    case 21:
        a->familleC = s->familleC;
        memcpy(a->parametresC, s->parametresC, sizeof a->parametresC);
        break;
    case 29: case 30: case 36: case 37: case 38: case 39:
        a->genreOrnement = s->genreOrnement;
        a->vitesseOrnement = s->vitesseOrnement;
        break;
    case 31: case 32: case 33: case 34:
        a->genreTrille = s->genreTrille;
        memcpy(a->parametresTrille, s->parametresTrille, sizeof a->parametresTrille);
        break;
    case 43: case 57: case 58:
        a->familleD = s->familleD;
        memcpy(a->parametresD, s->parametresD, sizeof a->parametresD);
        break;
    case 49: case 50:
        a->allongement = s->allongement;
        break;
    case 51: case 52: case 53: case 54:
        a->valeurTremolo = s->valeurTremolo;
        break;
    case kMarqueArpege:
        a->arpegeDebut = s->arpegeDebut;
        a->arpegePas = s->arpegePas;
        a->arpegeInverse = s->arpegeInverse;
        // The delays sit in the notes, not in the record, so they have to be worked out again from
        // the copied values.
        RecalculeArpegeAccord(portee, i);
        break;
    default:
        if (genre >= 1000 && genre <= 1357) {
            a->deviation = s->deviation;
        } else if (genre == 75 || genre == 76) {
            // Copied marks of these kinds play shorter than new ones.
            EltPortee *e = &Elements(portee)[i];
            e->velocite = 127;
            // 10 here against 80 in the effect table, which is why these two kinds don't go
            // through EffetMarqueElement.
            e->longueurJouee = 10;
        } else {
            EffetMarqueElement(&Elements(portee)[i], genre);
        }
        break;
    }
    return 1;
}

// Spreads the chord by pitch, whatever the order of its elements: each pass finds the lowest pitch
// above the last one and gives it the current delay. With start 0 and step 20, pitches 60, 64, 67
// get 0, 20, 40.
void CalculeArpege(EltPortee *elements, int32_t i, int32_t nb, int32_t debut, int32_t pas, Boolean inverse)
{
    if (!elements || i < 0 || i >= nb)
        return;
    int32_t c0, c1;
    BornesAccord(elements, i, nb, &c0, &c1);
    if (inverse) {
        // Reversed, the lowest note starts with the largest delay and the step turns negative:
        // three notes with step 20 begin at 2 * 20 + 0 = 40 and get 40, 20, 0 from low to high.
        debut = (c1 - c0) * pas + debut;
        pas = -pas;
    }
    // Starting from 0 with a strict comparison leaves out rests, whose pitch is negative. The
    // value rises with each pass, which is what ends the loop.
    int32_t derniere = 0;
    for (;;) {
        int32_t choisi = -1;
        for (int32_t k = c0; k <= c1; k++)
            if (elements[k].hauteur > derniere &&
                (choisi < 0 || elements[k].hauteur < elements[choisi].hauteur))
                choisi = k;
        if (choisi < 0)
            break;
        elements[choisi].decalageArpege = (float)(int16_t)debut;
        derniere = elements[choisi].hauteur;
        debut += pas;
    }
}

void EffaceArpegeAccord(PorteeHdl portee, int32_t i)
{
    AttributsElement *a = GetAttributsElementIndex(portee, i);
    // Element i must carry the mark itself; an arpeggio held by another note of the chord leaves
    // the delays as they are.
    if (a && GetIndexMarque(a, kMarqueArpege) >= 0)
        AnnuleEffetMarque(Elements(portee), i, NbElts(portee), kMarqueArpege);
}

void RecalculeArpegeAccord(PorteeHdl portee, int32_t i)
{
    EltPortee *elements = Elements(portee);
    const int32_t nb = NbElts(portee);
    if (!elements || i < 0 || i >= nb)
        return;
    int32_t c0, c1;
    BornesAccord(elements, i, nb, &c0, &c1);
    // The mark may sit on any note of the chord, so each is looked at. If several have an active
    // one, the last in element order sets the delays; with none, the delays stay as they were.
    for (int32_t k = c0; k <= c1; k++) {
        AttributsElement *a = GetAttributsElementIndex(portee, k);
        uint8_t active = 0;
        if (a && ChercheMarqueElement(a, kMarqueArpege, &active) && active)
            CalculeArpege(elements, k, nb, a->arpegeDebut, a->arpegePas, a->arpegeInverse != 0);
    }
}

void RecalculeArpegesPortee(PorteeHdl portee)
{
    // Arpeggios live in attachments: a staff without any has none.
    if (!portee || (*portee)->nbAttributs <= 0)
        return;
    for (int32_t i = 0; i < NbElts(portee); i++) {
        // A lone element without attachments carries no arpeggio: long
        // generated staves are mostly that.
        const EltPortee *e = Elements(portee);
        // The last note of a chord has no flag of its own, so the previous element's flag is what
        // tells it from a lone note.
        if (e[i].attributs == kPasDAttribut && !(e[i].drapeaux & kDrapeauAccord) &&
            (i == 0 || !(e[i - 1].drapeaux & kDrapeauAccord)))
            continue;
        RecalculeArpegeAccord(portee, i);
    }
}

void EcouteArpege(PorteeHdl portee, int32_t i, int32_t debut, int32_t pas, Boolean inverse)
{
    EltPortee *elements = Elements(portee);
    const int32_t nb = NbElts(portee);
    if (!elements || i < 0 || i >= nb)
        return;
    int32_t c0, c1;
    BornesAccord(elements, i, nb, &c0, &c1);
    const int32_t n = c1 - c0 + 1;
    // The notes are copied so that trying out values leaves the score as it is. The copy holds
    // just the chord, hence index 0 and count n in the calls below.
    std::vector<EltPortee> copie(&elements[c0], &elements[c0] + n);
    CalculeArpege(copie.data(), 0, n, debut, pas, inverse);
    EcouteNotes((*portee)->partition, portee, (*portee)->indexInstrument, copie.data(), 0);
}

// Pitch of the note delta steps away from the element on the staff. A spelling of 2 takes the
// accidental in force on that step; another value is used as the accidental code itself.
int16_t GetHauteurDegreVoisin(PorteeHdl portee, const EltPortee *element, int32_t i, int16_t delta,
                              uint8_t orthographe, const Tonalite *tonalite)
{
    const uint32_t t = GetTempsElement(portee, i);
    int16_t degre = 0;
    uint8_t affichee = 0;
    GetAlterationsEnVigueur(portee, element, &degre, &affichee, i, t);
    const int16_t voisin = (int16_t)(degre + delta);
    uint8_t code = orthographe == 2 ? GetAlterationEnVigueur(voisin) : orthographe;
    // GetHauteurChromatique puts its result in a note, so it gets a copy and the element keeps its
    // pitch.
    EltPortee note = *element;
    GetHauteurChromatique(portee, voisin, -1, code, tonalite, &note);
    return note.hauteur;
}

// Semitones from the note up to its trill note: 60 with an upper neighbour of 62 gives 2. Kinds
// 32, 33 and 34 impose an accidental code on the neighbour; other kinds take the one in force.
int16_t GetIntervalleTrille(PorteeHdl portee, const EltPortee *element, int32_t i, int16_t genre)
{
    uint8_t orthographe;
    switch (genre) {
    case 32: orthographe = 3; break;
    case 33: orthographe = 1; break;
    case 34: orthographe = 0; break;
    default: orthographe = 2; break;
    }
    Tonalite tonalite;
    GetTonaliteAuTemps(portee, (int32_t)GetTempsElement(portee, i), &tonalite);
    return (int16_t)(GetHauteurDegreVoisin(portee, element, i, 1, orthographe, &tonalite) - element->hauteur);
}

// Gives the figure as semitone offsets from the note, ended by kPasDOrnement. Kind 29 on pitch 60,
// with neighbours 59 and 62, gives -1, 0, 2 and the end value. An unlisted kind leaves all four
// entries at the end value.
void CalculeOrnement(PorteeHdl portee, const EltPortee *element, int32_t i, const Tonalite *tonalite, int16_t genre,
                     int16_t decalages[4])
{
    for (int k = 0; k < 4; k++)
        decalages[k] = kPasDOrnement;
    // Steps of each ornament: 0 the note itself, 99 the end of the figure.
    int16_t pas[3] = {99, 99, 99};
    switch (genre) {
    case 29: pas[0] = -1; pas[1] = 0; pas[2] = 1; break;
    case 30: pas[0] = 1; pas[1] = 0; pas[2] = -1; break;
    case 36: pas[0] = 0; pas[1] = 1; break;
    case 37: pas[0] = 0; pas[1] = -1; break;
    case 38: pas[0] = 1; pas[1] = 0; pas[2] = 1; break;
    case 39: pas[0] = -1; pas[1] = 0; pas[2] = -1; break;
    default: return;
    }
    // At most three entries are written, so the fourth stays as the end mark even for a full
    // figure.
    for (int k = 0; k < 3 && pas[k] != 99; k++)
        decalages[k] = pas[k] == 0 ? 0
                                   : (int16_t)(GetHauteurDegreVoisin(portee, element, i, pas[k], 2, tonalite) -
                                               element->hauteur);
}

// The element where the link `id` ends on a staff, by the link-end field of
// its attachment.
static int32_t FinLienSurPortee(PorteeHdl portee, uint32_t id)
{
    // The first match in element order is taken. The caller has already stopped on a link number
    // of 0, so an id of 0 is not searched for.
    for (int32_t k = 0; k < NbElts(portee); k++) {
        AttributsElement *a = GetAttributsElementIndex(portee, k);
        if (a && a->coulee.fin.numero == id)
            return k;
    }
    return -1;
}

// Works out ahead what playing the note needs (trill interval, ornament offsets, link to another
// note) and stores it in the attachment record. The element gives the pitch and i its place on the
// staff, so the element may be a copy.
void CalculeDonneesJeuElement(PorteeHdl portee, EltPortee *element, int32_t i)
{
    AttributsElement *a = GetAttributsElement(portee, element);
    if (!a)
        return;
    if (a->trille.drapeau)
        a->decalageTrille = GetIntervalleTrille(portee, element, i, (int16_t)a->genreTrille);
    if (a->ornement.drapeau) {
        Tonalite tonalite;
        GetTonaliteAuTemps(portee, (int32_t)GetTempsElement(portee, i), &tonalite);
        int16_t d[4];
        CalculeOrnement(portee, element, i, &tonalite, (int16_t)a->genreOrnement, d);
        // Looked up again because reading the key and the neighbouring pitches may have moved the
        // record.
        a = GetAttributsElement(portee, element);
        memcpy(a->decalagesOrnement, d, sizeof d);
    }
    // Without a link start, the interval and deviation of an earlier link are cleared so that they
    // don't linger in the record.
    if (!a->coulee.debut.numero) {
        a->intervalleLiaison = 0;
        a->deviationLiaison = 0;
        return;
    }
    a->styleLiaison = a->coulee.type;
    if (!a->styleLiaison)
        return;
    a->copieLiaison = a->coulee.valeur;
    a->memeTemps = 0;
    PorteeHdl autre = portee;
    PartitionHdl partition = (*portee)->partition;
    // A link may end on another staff. If the staff number stored with its start is out of range
    // for the score, the end is looked for on the note's own staff.
    if (partition && a->coulee.debut.portee < (uint16_t)(*partition)->nbPortees)
        autre = GetPortee(partition, (int16_t)a->coulee.debut.portee);
    const uint32_t id = a->coulee.debut.numero;
    const int32_t fin = autre ? FinLienSurPortee(autre, id) : -1;
    if (fin < 0)
        return;
    const EltPortee *e = &Elements(autre)[fin];
    a = GetAttributsElement(portee, element);
    // A link that ends on a rest has no pitch to go to, so the value copied above is cleared along
    // with the interval.
    if (e->hauteur < 0) {
        a->copieLiaison = 0;
        a->intervalleLiaison = 0;
        return;
    }
    const AttributsElement *b = GetAttributsElementIndex(autre, fin);
    a->deviationLiaison = b ? b->deviation : 0;
    // Signed semitones from the start to the end of the link: 60 to 67 gives 7, 67 to 60 gives -7.
    a->intervalleLiaison = (int16_t)(e->hauteur - element->hauteur);
    // For styles 1 and 3, records that both ends fall on the same tick; the field was set to 0
    // above, so it stays 0 for other styles and times.
    if ((a->styleLiaison == 1 || a->styleLiaison == 3) && GetTempsElement(autre, fin) == GetTempsElement(portee, i))
        a->memeTemps = 1;
}

void CalculeDonneesJeuElementSiNote(PorteeHdl portee, EltPortee *element, int32_t i)
{
    // Pitches below 1 are left out, rests among them, and their record is not touched.
    if (element && element->hauteur >= 1)
        CalculeDonneesJeuElement(portee, element, i);
}

void ActualiseMarquesElement(PartitionHdl, PorteeHdl portee, int32_t i, int32_t)
{
    if (!portee || i < 0 || i >= NbElts(portee))
        return;
    // A copy: the refresh reads the key in force, which may move memory.
    EltPortee e = Elements(portee)[i];
    // The copy can be dropped afterwards, since the results go into the attachment record and not
    // into the element.
    CalculeDonneesJeuElementSiNote(portee, &e, i);
}

int32_t CalculeDonneesJeuPartition(PartitionHdl partition)
{
    if (!partition)
        return 0;
    RecalculeLiaisonsPartition(partition);
    for (int16_t s = 0; s < (*partition)->nbPortees; s++) {
        PorteeHdl portee = GetPortee(partition, s);
        const int32_t type = (int32_t)(*portee)->type;
        // Staves of these four types are passed over, so their records keep what they held.
        if (type == -1 || type == 3 || type == 4 || type == 10)
            continue;
        for (int32_t i = 0; i < NbElts(portee); i++) {
            // The address is taken anew for each element because the computation of the one before
            // may have moved the array.
            EltPortee *e = &Elements(portee)[i];
            // An element without an attachment has nowhere to keep the results, and one with a
            // pitch below 1 has no note to play.
            if (e->attributs != kPasDAttribut && e->hauteur >= 1)
                CalculeDonneesJeuElement(portee, e, i);
        }
    }
    return 0;
}
