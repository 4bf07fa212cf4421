// The mark parameter dialog (see ParametresMarqueProvisoire.h).
#include "ParametresMarqueProvisoire.h"

#include "BreDialogue.h"
#include "BreItems.h"
#include "BreMarquesElement.h"
#include "EffetsMarques.h"

#include <cstdio>
#include <cstring>

namespace {

// Negative codes stand for the arpeggio's own fields, so they cannot collide with word numbers,
// which start at 0. kAucun fills the unused places of a row.
enum {
    kDialogueParametres = 7010,
    kItemOK = 1,
    kItemAnnuler = 2,
    kItemUsine = 3,
    kPremierLibelle = 4,
    kNbChamps = 5,
    kArpegeDebut = -1,
    kArpegePas = -2,
    kArpegeInverse = -3,
    kAucun = -99
};

// The words of each family: W0..W38, or the arpeggio's own fields.
struct Famille {
    int16_t premier, dernier; // kinds
    // Used places come first: GetNbParametresMarque stops at the first kAucun, so a number placed
    // after one would never be shown.
    int16_t mots[kNbChamps];
};

const Famille kFamilles[] = {
    {8, 8, {0, 1, 4, kAucun, kAucun}},
    {9, 9, {2, 3, 4, kAucun, kAucun}},
    {10, 10, {0, 1, 2, 3, 4}},
    {13, 13, {6, 7, 8, 9, kAucun}},
    {35, 35, {6, 7, 8, 9, kAucun}},
    {21, 21, {11, 12, 13, 14, kAucun}},
    {31, 34, {17, 18, 19, 20, 21}},
    {29, 30, {24, kAucun, kAucun, kAucun, kAucun}},
    {36, 39, {24, kAucun, kAucun, kAucun, kAucun}},
    {51, 54, {30, kAucun, kAucun, kAucun, kAucun}},
    {43, 43, {35, 33, 36, 34, 37}},
    {57, 57, {35, 33, 36, kAucun, kAucun}},
    {58, 58, {36, 34, 37, kAucun, kAucun}},
    {49, 50, {38, kAucun, kAucun, kAucun, kAucun}},
    {98, 98, {kArpegeDebut, kArpegePas, kArpegeInverse, kAucun, kAucun}},
};

// Both ends of a range belong to it, so kind 34 falls in the row 31 to 34. A kind in no row gives
// null, which Mot turns into kAucun.
const Famille *FamilleGenre(int16_t genre)
{
    for (const Famille &f : kFamilles)
        if (genre >= f.premier && genre <= f.dernier)
            return &f;
    return nullptr;
}

// An unknown kind and an index outside 0 to 4 both give kAucun, so the callers need a single test.
int16_t Mot(int16_t genre, int16_t k)
{
    const Famille *f = FamilleGenre(genre);
    return f && k >= 0 && k < kNbChamps ? f->mots[k] : (int16_t)kAucun;
}

void Affiche(DialogPtr d, const AttributsElement *a, int16_t genre)
{
    const int16_t n = GetNbParametresMarque(genre);
    for (int16_t k = 0; k < kNbChamps; k++) {
        // Labels and fields alternate from item 4: number 2 has its label in item 8 and its field
        // in item 9.
        const int16_t libelle = (int16_t)(kPremierLibelle + 2 * k);
        // Pairs beyond the kind's count are hidden, since the dialog always has room for five.
        MontreItem(d, libelle, k < n ? 1 : 0);
        MontreItem(d, (int16_t)(libelle + 1), k < n ? 1 : 0);
        if (k >= n)
            continue;
        char texte[32];
        const int16_t m = Mot(genre, k);
        if (m == kArpegeDebut)
            snprintf(texte, sizeof texte, "First offset:");
        else if (m == kArpegePas)
            snprintf(texte, sizeof texte, "Step:");
        else if (m == kArpegeInverse)
            snprintf(texte, sizeof texte, "Downwards (0 or 1):");
        else
            snprintf(texte, sizeof texte, "Parameter %d:", k + 1);
        SetTexteItem(d, libelle, texte);
        SetLongItem(d, (int16_t)(libelle + 1), GetParametreMarque(a, genre, k));
    }
}

} // namespace

int16_t GetNbParametresMarque(int16_t genre)
{
    int16_t n = 0;
    // Kind 8 stops at its fourth place and gives 3; kind 43 fills its row and is stopped by the
    // bound at 5.
    while (n < kNbChamps && Mot(genre, n) != kAucun)
        n++;
    return n;
}

int32_t GetParametreMarque(const AttributsElement *a, int16_t genre, int16_t k)
{
    const int16_t m = Mot(genre, k);
    if (!a || m == kAucun)
        return 0;
    if (m == kArpegeDebut)
        return a->arpegeDebut;
    if (m == kArpegePas)
        return a->arpegePas;
    if (m == kArpegeInverse)
        return a->arpegeInverse;
    // What remains is a plain word number, since the three arpeggio codes and kAucun were dealt
    // with above.
    return GetMotParametreMarque(a, m);
}

void SetParametreMarque(AttributsElement *a, int16_t genre, int16_t k, int32_t valeur)
{
    const int16_t m = Mot(genre, k);
    if (!a || m == kAucun)
        return;
    if (m == kArpegeDebut || m == kArpegePas) {
        // Arpeggio offsets are signed 16-bit values, so 40000 is stored as 32767.
        const int16_t v = (int16_t)(valeur < -32768 ? -32768 : valeur > 32767 ? 32767 : valeur);
        (m == kArpegeDebut ? a->arpegeDebut : a->arpegePas) = v;
    } else if (m == kArpegeInverse) {
        // Whatever number is typed, the direction is stored as 0 or 1.
        a->arpegeInverse = (int16_t)(valeur != 0);
    } else {
        // Words are unsigned: -5 becomes 0 and 70000 becomes 65535, where a bare cast would wrap.
        SetMotParametreMarque(a, m, (uint16_t)(valeur < 0 ? 0 : valeur > 65535 ? 65535 : valeur));
    }
}

__attribute__((weak)) int32_t EditeParametresMarque(PorteeHdl portee, int32_t indexElement, EltPortee *element,
                                                   AttributsElement *attributs, int16_t ligne, int16_t genre,
                                                   ProcAppliqueParametresMarque applique)
{
    (void)portee;
    (void)indexElement;
    (void)ligne;
    const int16_t n = GetNbParametresMarque(genre);
    if (!attributs || n == 0)
        return 1;
    // The values are saved before the dialog opens because the factory button writes straight into
    // the record.
    int32_t avant[kNbChamps];
    for (int16_t k = 0; k < n; k++)
        avant[k] = GetParametreMarque(attributs, genre, k);
    ContexteDialogue contexte;
    DialogPtr d = OuvreDialogue(kDialogueParametres, 3, true, false, true, &contexte);
    if (!d)
        return 1;
    SetDialogCancelItem(d, kItemAnnuler);
    Affiche(d, attributs, genre);
    SelectTexteItem(d, kPremierLibelle + 1);
    int16_t item = 0;
    for (;;) {
        BoucleDialogueModale(&contexte, &item, nullptr, nullptr);
        // The reset changes the record at once and the fields are filled again from it. Without an
        // element the button does nothing and the loop goes on.
        if (item == kItemUsine && element) {
            InitParametresMarque(attributs, element, 0, 1, genre);
            Affiche(d, attributs, genre);
        } else if (item == kItemOK || item == kItemAnnuler) {
            break;
        }
    }
    if (item == kItemOK) {
        for (int16_t k = 0; k < n; k++) {
            int32_t v = 0;
            int16_t fautif = 0;
            // The limits span both the signed arpeggio offsets and the unsigned words;
            // SetParametreMarque then narrows the number to the range of its own field.
            GetLongItemBorne(d, (int16_t)(kPremierLibelle + 2 * k + 1), &v, &fautif, -32768, 65535);
            SetParametreMarque(attributs, genre, k, v);
        }
    } else {
        // Cancelling writes back the saved values, which also undoes a factory reset made
        // meanwhile.
        for (int16_t k = 0; k < n; k++)
            SetParametreMarque(attributs, genre, k, avant[k]);
    }
    FermeDialogue(&contexte);
    // The callback runs only after OK, once the record holds the new numbers and the dialog is
    // closed.
    if (item == kItemOK && applique)
        applique();
    return 1;
}
