// Karaoke timing; see the header. A pass of the lyrics index names its
// bar and item; the item's plain text is walked syllable by syllable over
// the bar's lyrics slots, counting bytes as the display text keeps them.
#include "BreKaraoke.h"

#include "ArithmetiqueMesures.h"
#include "BREPOBJ.h"
#include "BreLignesTexte.h"
#include "BreParoles.h"
#include "BreSyllabes.h"
#include "BreTextData.h"
#include "Memory.h"
#include "Portees.h"
#include "TempoMaps.h"
#include "TextesPortee.h"

#include <vector>

namespace {

// The count comes from the handle's size, so a null handle or one too small for a single entry
// gives null and *nb = 0. The pointer goes straight into the handle's block; callers copy the
// entry they keep.
const EntreeIndexParoles *Entrees(Handle index, int32_t *nb)
{
    *nb = index ? (int32_t)(GetTailleHandle(index) / (Size)sizeof(EntreeIndexParoles)) : 0;
    return *nb > 0 ? (const EntreeIndexParoles *)*index : nullptr;
}

// The plain text of a staff's item, "" when it has none.
const char *TexteItem(PorteeHdl portee, int16_t item)
{
    // An index pass without lyrics carries a negative item, which ends here as an empty text.
    if (item < 0 || item >= (*portee)->nbTextes || !(*portee)->textes)
        return "";
    const TextePortee *t = (const TextePortee *)*(*portee)->textes + item;
    if (!t->texte || !*t->texte)
        return "";
    const char *b = GetTexteBrut(*t->texte);
    return b ? b : "";
}

// Skips a bracket tag or a dollar field starting at texte[i]; the index
// after it, or i when none starts there.
int32_t SauteBalise(const char *texte, int32_t i)
{
    // An unclosed tag runs to the final zero and returns its index, so the callers' loops stop
    // there. For "[b]la" and i = 0 the answer is 3.
    if (texte[i] == '[') {
        while (texte[i] && texte[i] != ']')
            i++;
        return texte[i] ? i + 1 : i;
    }
    if (texte[i] == '$' && texte[i + 1] == '(') {
        while (texte[i] && texte[i] != ')')
            i++;
        return texte[i] ? i + 1 : i;
    }
    return i;
}

// Line 1 texts are UTF-8: characters are taken whole.
const Boolean kUtf8 = true;

// The lyrics slots of a bar: one per note, else one per beat.
int16_t Slots(PorteeHdl portee, int16_t mesure, std::vector<PositionSyllabe> *slots)
{
    // Sized to the maximum first, because the slots are written through data().
    slots->assign(kMaxPositionsSyllabes, PositionSyllabe());
    return GetSlotsParolesMesure(slots->data(), portee, mesure, true);
}

} // namespace

int32_t GetPositionKaraokeAuTemps(PorteeHdl portee, int32_t t, int32_t *longueur, Handle index, int32_t *debutMs,
                                  int32_t *attenteMs)
{
    if (longueur)
        *longueur = 0;
    if (attenteMs)
        *attenteMs = 0;
    if (!portee || !(*portee)->partition)
        return -1;
    PartitionHdl partition = (*portee)->partition;
    int32_t nb;
    const EntreeIndexParoles *e = Entrees(index, &nb);
    const int32_t k = ChercheEntreeParolesAuTemps(t, index);
    if (k < 0)
        return -1;
    const EntreeIndexParoles entree = e[k];
    if (entree.item < 0) {
        // Both times are converted before subtracting, since the tempo may change between them.
        // The first later pass with an item ends the search.
        if (attenteMs)
            for (int32_t j = k + 1; j < nb; j++)
                if (e[j].item >= 0) {
                    *attenteMs = TicksToMs(partition, (uint32_t)e[j].debut, true) -
                                 TicksToMs(partition, (uint32_t)(t < 0 ? 0 : t), true);
                    break;
                }
        return -1;
    }
    std::vector<PositionSyllabe> slots;
    const int16_t nbSlots = Slots(portee, entree.mesure, &slots);
    if (nbSlots <= 0)
        return -1;
    const uint32_t dans = (uint32_t)(t - entree.debut);
    const char *texte = TexteItem(portee, entree.item);
    const Boolean utf8 = kUtf8;
    // offset counts display bytes and i raw bytes; they drift apart at each tag and hyphen.
    int32_t offset = (int32_t)entree.offset, s = 0, i = 0;
    // To the first character of the syllable whose slot holds the time.
    Boolean debutSyllabe = true;
    while (texte[i]) {
        // Tested only at the start of a syllable. With slots at 0, 480 and 960, dans = 500 and
        // "la-di-da" split at its hyphens, slot 1 is reached at i = 3 and offset = 2, and the loop
        // stops there because 960 > 500. The last slot has no successor and takes what remains.
        if (debutSyllabe && (s >= nbSlots - 1 || slots[(size_t)s + 1].temps > dans))
            break;
        const int32_t apres = SauteBalise(texte, i);
        if (apres != i) {
            i = apres;
            continue;
        }
        const char c = texte[i];
        const int32_t n = CopieCaractereTexte(texte + i, nullptr, utf8);
        if (c != '-')
            offset += n;
        i += n;
        debutSyllabe = false;
        if (IsSeparateurSyllabe(c) && s < nbSlots - 1) {
            s++;
            debutSyllabe = true;
        }
    }
    // True only before the bar's first slot: s moves on only to slots already begun.
    if (slots[(size_t)s].temps > dans)
        return -1;
    int32_t n = 0;
    // Tags inside the syllable add nothing to its length. When the text has fewer syllables than
    // slots, i is already at the end: the result is a valid offset with length 0, which callers
    // must tell from a sung syllable.
    while (texte[i] && !IsSeparateurSyllabe(texte[i])) {
        const int32_t apres = SauteBalise(texte, i);
        if (apres != i) {
            i = apres;
            continue;
        }
        const int32_t l = CopieCaractereTexte(texte + i, nullptr, utf8);
        n += l;
        i += l;
    }
    if (longueur)
        *longueur = n;
    if (debutMs)
        *debutMs = TicksToMs(partition, (uint32_t)entree.debut + slots[(size_t)s].temps, true);
    return offset;
}

int32_t GetSyllabeKaraokeAuTemps(PorteeHdl portee, int32_t t, int32_t *longueur, Handle index)
{
    int32_t n = 0;
    const int32_t offset = GetPositionKaraokeAuTemps(portee, t, &n, index, nullptr, nullptr);
    if (longueur)
        *longueur = offset < 0 ? 0 : n;
    return offset < 0 ? -1 : offset;
}

// Finds the pass, then counts separators up to the character to get its slot. The outputs are
// written only on success, and either may be null.
Boolean GetTempsCaractereKaraoke(PorteeHdl portee, Handle index, int32_t n, int32_t *debut, int32_t *fin)
{
    int32_t nb;
    const EntreeIndexParoles *e = Entrees(index, &nb);
    if (!portee || nb == 0 || n < 0)
        return false;
    int32_t k = 0;
    while (k + 1 < nb && (int32_t)e[k + 1].offset < n)
        k++;
    const EntreeIndexParoles entree = e[k];
    std::vector<PositionSyllabe> slots;
    const int16_t nbSlots = Slots(portee, entree.mesure, &slots);
    if (nbSlots <= 0 || entree.item < 0)
        return false;
    const char *texte = TexteItem(portee, entree.item);
    const Boolean utf8 = kUtf8;
    int32_t reste = n - (int32_t)entree.offset, s = 0, i = 0;
    while (reste > 0) {
        if (!texte[i])
            return false;
        const int32_t apres = SauteBalise(texte, i);
        if (apres != i) {
            i = apres;
            continue;
        }
        const char c = texte[i];
        i += CopieCaractereTexte(texte + i, nullptr, utf8);
        reste--;
        if (IsSeparateurSyllabe(c) && s < nbSlots - 1)
            s++;
    }
    if (debut)
        *debut = entree.debut + (int32_t)slots[(size_t)s].temps;
    // The end is inclusive: one tick before the next slot, or the pass's last tick for the last
    // slot. A pass starting at 1000 with slots at 0 and 480 gives 1000 to 1479 for the first.
    if (fin)
        *fin = s + 1 < nbSlots ? entree.debut + (int32_t)slots[(size_t)s + 1].temps - 1 : entree.fin - 1;
    return true;
}
