// MusicXML grace notes and octave shifts. See BreMusicXMLOrnements.h.
#include "BreMusicXMLOrnements.h"

#include "BreMusicXMLAlterations.h"
#include "BreMusicXMLListes.h"
#include "BreXMLArbre.h"

#include "ArithmetiqueMesures.h"
#include "AttributsElement.h"
#include "BREDYNAMICS.h"
#include "BREPOBJ.h"
#include "Portees.h"
#include "TempsElements.h"

#include <stdlib.h>
#include <string.h>
#include <strings.h>
#include <vector>

namespace {

// The handle is dereferenced afresh on each call, so callers hold no element pointer across calls
// that might move the block.
EltPortee *Elements(PorteeHdl p) { return (EltPortee *)*(*p)->elements; }

// Yields 0 both for a missing attribute and for text without a number; only `present` tells them
// apart. Values are held within 0 to 100000.
int32_t EntierAttribut(XMLNode *e, const char *nom, Boolean *present)
{
    const char *t = XMLGetAttribute(e, nom);
    *present = t != nullptr;
    if (!t)
        return 0;
    const long v = strtol(t, nullptr, 10);
    return v < 0 ? 0 : v > 100000 ? 100000 : (int32_t)v;
}

Boolean Oui(const char *t) { return t && strcasecmp(t, "yes") == 0; }

// Counts the halvings below an eighth: a 16th gives 1, a 128th gives 4. Missing, longer and
// unknown types all give 0.
int8_t ClasseDuree(const char *type)
{
    if (!type)
        return 0;
    if (strcasecmp(type, "16th") == 0)
        return 1;
    if (strcasecmp(type, "32nd") == 0)
        return 2;
    if (strcasecmp(type, "64th") == 0)
        return 3;
    if (strcasecmp(type, "128th") == 0)
        return 4;
    return 0;
}

// The principal note of a group at time t: the element starting there, or
// the one sounding then.
int32_t Principale(PorteeHdl p, int32_t t)
{
    const int32_t n = (*p)->nbElements;
    if (n <= 0)
        return -1;
    int32_t e = GetElementAuTemps(p, (uint32_t)t);
    // The element found may start after t. Looking again earlier, by the duration of the element
    // before it, reaches the one sounding at t; e > 0 guards the read of e - 1.
    if (e > 0 && e < n && (int64_t)GetTempsElement(p, e) > t)
        e = GetElementAuTemps(p, (uint32_t)((int64_t)t - Elements(p)[e - 1].duree));
    // Rests and blanks carry no grace notes: the next note does.
    while (e >= 0 && e < n && Elements(p)[e].hauteur < 0)
        e++;
    return e >= 0 && e < n ? e : -1;
}

// Turns grace notes sharing one staff and start time into marks on their principal note, then sets
// the group's common playing ratio, slash and stem side. Without a principal note the group is
// dropped.
void TraiteGroupe(const std::vector<EntreeEnAttenteMusicXML> &groupe)
{
    if (groupe.empty())
        return;
    PorteeHdl p = groupe.front().portee;
    if (!p || !(*p)->elements)
        return;
    const int32_t principale = Principale(p, groupe.front().temps);
    if (principale < 0)
        return;
    const int16_t hauteur = Elements(p)[principale].hauteur;
    const int32_t n = (*p)->nbElements;
    int64_t vole = 0, nominal = 0;
    Boolean barre = false, hampeBas = false;
    int16_t precedente = -1;
    for (const EntreeEnAttenteMusicXML &g : groupe) {
        XMLNode *note = g.element;
        XMLNode *acc = XMLGetChild(note, "accidental", 0);
        uint8_t alteration = 2;
        if (acc && XMLGetText(acc)) {
            alteration = (uint8_t)GetCodeAlterationMusicXML(XMLGetText(acc));
            if (Oui(XMLGetAttribute(acc, "editorial")) || Oui(XMLGetAttribute(acc, "parentheses")))
                alteration |= 16;
            if (Oui(XMLGetAttribute(acc, "cautionary")))
                alteration |= 8;
        }
        // The mark stores the grace pitch as a signed byte relative to the principal note. A note
        // skipped here, or for want of a slot, also adds nothing to the time sums below.
        const int32_t ecart = g.note.hauteur - hauteur;
        if (ecart < -127 || ecart > 127)
            continue;
        const int16_t slot = GetMarqueElement(p, principale, 0, (int8_t)ecart, alteration, true, -1);
        if (slot < 0)
            continue;
        AttributsElement *a = GetAttributsElementIndex(p, principale);
        if (!a)
            continue;
        const int8_t classe = ClasseDuree(XMLGetText(XMLGetChild(note, "type", 0)));
        ChiffreBasse &c = a->chiffres[slot];
        c.octet5 = (uint8_t)classe;
        const float dynamique = XMLGetAttributeFloat(note, "dynamics");
        // MusicXML gives dynamics as a percentage of velocity 90, so 100 becomes 90; from 142
        // upward the result is capped at 127.
        if (dynamique < kXMLSeuilAbsentFloat && dynamique >= 0) {
            const int32_t v = (int32_t)(dynamique * 0.9f + 0.5f);
            c.octet6 = (uint8_t)(v > 127 ? 127 : v);
        }
        // The chord bit goes on the mark before this one, so in a three-note chord the first two
        // marks carry it and the last does not.
        if (XMLGetChild(note, "chord", 0) && precedente >= 0)
            a->chiffres[precedente].octets[0] |= 1;
        precedente = slot;
        XMLNode *grace = XMLGetChild(note, "grace", 0);
        if (grace) {
            Boolean avecP = false, avecF = false;
            const int32_t pc = EntierAttribut(grace, "steal-time-previous", &avecP);
            const int32_t fc = EntierAttribut(grace, "steal-time-following", &avecF);
            // With no steal attribute, or both zero, each note takes a default 40320 × 16 / 256 =
            // 2520 units.
            if ((!avecP && !avecF) || (pc == 0 && fc == 0)) {
                vole += MulDivArrondi(40320, 16, 256);
            } else {
                // With nothing before the principal note, a duration of 1 stands in, so a steal
                // from the previous note takes almost nothing.
                const int32_t avant = principale > 0 ? (int32_t)Elements(p)[principale - 1].duree : 1;
                const int32_t ici = (int32_t)Elements(p)[principale].duree;
                (void)n;
                vole += MulDivArrondi(pc, avant, 100) + MulDivArrondi(fc, ici, 100);
            }
            // Written length by class: 40320 for an eighth, 20160 for a 16th.
            nominal += 40320 >> classe;
            barre = barre || Oui(XMLGetAttribute(grace, "slash"));
        }
        const char *stem = XMLGetText(XMLGetChild(note, "stem", 0));
        hampeBas = hampeBas || (stem && strcmp(stem, "down") == 0);
    }
    AttributsElement *a = GetAttributsElementIndex(p, principale);
    if (!a)
        return;
    // Zero when no grace note was kept, which would make the division fail.
    if (nominal > 0) {
        // Stolen time over written time in 512ths, rounded to nearest. A lone eighth with the
        // default steal gives 2520 × 512 / 40320 = 32. The cap fits the 16-bit field.
        const int64_t r = (vole * 512 * 2 + nominal) / (2 * nominal);
        a->reglagesChiffrage = (uint16_t)(r > 65535 ? 65535 : r);
    }
    a->reglagesChiffrage2[0] = 32;
    a->reglagesChiffrage2[3] = barre ? 1 : 0;
    a->octets3[1] = hampeBas ? 1 : 0;
}

} // namespace

// Groups are runs of neighbouring entries, so the list must keep the notes of one staff and time
// together. Entries of another genre are passed over without ending a run.
void AttacheAppoggiaturesMusicXML(void)
{
    const int32_t n = GetNbEntreesEnAttenteMusicXML(kListeAppoggiaturesMusicXML);
    std::vector<EntreeEnAttenteMusicXML> groupe;
    for (int32_t k = 0; k < n; k++) {
        const EntreeEnAttenteMusicXML *e = GetEntreeEnAttenteMusicXML(kListeAppoggiaturesMusicXML, k);
        if (!e || e->genre != 3)
            continue;
        if (!groupe.empty() && (groupe.front().temps != e->temps || groupe.front().portee != e->portee)) {
            TraiteGroupe(groupe);
            groupe.clear();
        }
        groupe.push_back(*e);
    }
    // No later entry closes the last group, so it is handled here; an empty one returns at once.
    TraiteGroupe(groupe);
}

// Moves notes starting from debut to fin, both included, down by k octaves: k = 1 turns 72 into
// 60, and a negative k raises them. Pitches change in place, so a second call shifts them again.
void TransposeOctaviationMusicXML(PartitionHdl partition, PorteeHdl portee, const DynamiquePortee *objet, int16_t k)
{
    (void)partition;
    if (!portee || !objet || !(*portee)->elements)
        return;
    const int32_t n = (*portee)->nbElements;
    // Element times never decrease along the staff: the line's notes are
    // a run, found by halving rather than by a walk from the start.
    int32_t premier = 0, apres = n;
    while (premier < apres) {
        const int32_t m = premier + (apres - premier) / 2;
        if ((int64_t)GetTempsElement(portee, m) < objet->debut)
            premier = m + 1;
        else
            apres = m;
    }
    for (int32_t i = premier; i < n; i++) {
        const int64_t t = GetTempsElement(portee, i);
        if (t > objet->fin)
            break;
        EltPortee &e = Elements(portee)[i];
        const int32_t h = e.hauteur - 12 * k;
        // Rests and blanks have negative pitches and stay as they are, as does a note whose
        // shifted pitch would leave 0 to 127.
        if (e.hauteur <= 0 || h < 0 || h > 127)
            continue;
        e.hauteur = (int8_t)h;
        // Lengths 0 and 21 are left alone. Others change by 21 per octave, with the sign taken
        // from bit 4: for k = 1, 30 becomes 9 with the bit set and 51 without. The floor of 1
        // keeps a shortened stem from reaching 0.
        if (e.longueurHampe != 0 && e.longueurHampe != 21) {
            const int32_t l = e.longueurHampe + ((e.drapeaux & 4) ? -21 * k : 21 * k);
            e.longueurHampe = (uint8_t)(l < 1 ? 1 : l > 255 ? 255 : l);
        }
    }
}

void AppliqueOctaviationsMusicXML(PartitionHdl partition)
{
    if (!partition)
        return;
    for (int16_t s = 0; s < (*partition)->nbPortees; s++) {
        PorteeHdl p = (*partition)->portees[s];
        if (!(*p)->nuances)
            continue;
        for (int16_t i = 0; i < (*p)->nbNuances; i++) {
            // A copy, so the pointer passed on does not point into the handle's block.
            const DynamiquePortee d = ((DynamiquePortee *)*(*p)->nuances)[i];
            // This range also keeps the index into kOctaves within 0 to 3; genre 20, for example,
            // gives k = 2 and lowers notes by 24 semitones.
            if (d.genre < 18 || d.genre > 21)
                continue;
            static const int16_t kOctaves[4] = {1, -1, 2, -2};
            TransposeOctaviationMusicXML(partition, p, &d, kOctaves[d.genre - 18]);
        }
    }
}
