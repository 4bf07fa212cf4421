// Syllable slots of a bar, the measuring of syllables into them and the
// walk over a staff's slots. A chord gives one slot, described by its last
// element; a rest after a note marks that note's slot; bars made of a
// bar-repeat sign take the notes of the bar they repeat.
#include "BreSyllabes.h"

#include "ArithmetiqueMesures.h"
#include "BREPOBJ.h"
#include "BRETEXT.h"
#include "BreParoles.h"
#include "BreRepetitionsMesure.h"
#include "BreTextData.h"
#include "ExtendedTEStyles.h"
#include "LignesTexte.h"
#include "Memory.h"
#include "Neumes.h"
#include "PositionsElements.h"
#include "Portees.h"
#include "QuickDraw.h"
#include "SRESOLUT.h"
#include "ExtendedTEStyles.h"
#include "TeloAntiAlaisDraw.h"
#include "SPOSITIO.h"
#include "SVUEPAGE.h"
#include "TablesMesures.h"
#include "TempsElements.h"
#include "TextState.h"
#include "TextesPortee.h"
#include "UTFText.h"

#include <string.h>

#include <string>
#include <vector>

namespace {

// These values are compared with an element's hauteur. A value of 0 or more is a note, so tests
// such as `hauteur < 0` also catch the end marker unless it has been ruled out first, which is why
// the loops below look for kFinElements before anything else.
enum : int8_t {
    kFinElements = -2,      // the end marker of a staff's elements
    kRepetitionUne = -3,    // bar-repeat signs: one, two and four bars
    kRepetitionDeux = -4,
    kRepetitionQuatre = -5
};

// Does no bounds check, so callers test i against nbElements first. The pointer goes through a
// handle, so it is fetched again for each use and not kept across calls that could move the block.
const EltPortee *Element(PorteeHdl portee, int32_t i) { return (const EltPortee *)*(*portee)->elements + i; }

// A slot's sounding length: the duration in 256ths of a quarter, truncated,
// then back in ticks to the nearest tick.
uint32_t LongueurSonnante(const EltPortee *e)
{
    // The product is taken in 64 bits because duree x 256 leaves 32 bits from 16777216 ticks on.
    // The truncation loses the fine part: 1000 ticks give 6 units, hence 945 ticks back, while
    // 5040 ticks give 32 units and come back as 5040. Durations under 158 ticks become 0.
    const uint32_t seiziemes = (uint32_t)((uint64_t)e->duree * 256 / 40320);
    return (uint32_t)MulDivArrondi((int32_t)seiziemes, 40320, 256);
}

int32_t NbMesures(PartitionHdl partition) { return partition ? (*partition)->nbMesures : 0; }

// Slots at i x duration / n of the bar; `arrondi` stores the nearest tick.
int16_t SlotsReguliers(PositionSyllabe *slots, PartitionHdl partition, int32_t mesure, int32_t n, Boolean arrondi,
                       Boolean avecX, Boolean avecTemps, Boolean avecLargeur)
{
    // n is the divisor of every computation below, so zero or a negative count leaves here with no
    // slot.
    if (n <= 0)
        return 0;
    // The limit changes the division itself: with n = 300 the bar is cut into 256 equal parts that
    // still cover it entirely, not into the first 256 parts of 300.
    if (n > kMaxPositionsSyllabes)
        n = kMaxPositionsSyllabes;
    const uint32_t debut = GetDebutMesure(partition, mesure);
    const int32_t duree = GetDureeMesure(partition, (int16_t)mesure);
    const int32_t x0 = avecX ? TempsVersPositionX(partition, debut) : 0;
    const int32_t v0 = avecX ? GetPositionTemps(partition, debut) : 0;
    const int32_t largeur = avecLargeur ? GetLargeurNotesMesure(partition, mesure) / n : 0;
    for (int32_t i = 0; i < n; i++) {
        PositionSyllabe &s = slots[i];
        memset(&s, 0, sizeof s);
        // The truncated tick serves the x lookups even when the stored time is the rounded one.
        // For a bar of 100 ticks and n = 3, the truncated ticks are 0, 33 and 66 and the rounded
        // ones 0, 33 and 67, so slot 2 stores 67 but is placed at 66.
        const uint32_t tronque = (uint32_t)((int64_t)i * duree / n);
        if (avecTemps)
            s.temps = arrondi ? (uint32_t)MulDivArrondi(i, duree, n) : tronque;
        if (avecX) {
            s.x = (uint16_t)(TempsVersPositionX(partition, debut + tronque) - x0);
            s.xVue = (uint16_t)(GetPositionTemps(partition, debut + tronque) - v0);
        }
        s.genre = kSlotSansNote;
        s.largeurNote = (uint16_t)largeur;
    }
    return (int16_t)n;
}

// One slot per note or chord of the bar (after following bar-repeat signs
// back to the bar they stand for).
int16_t SlotsNotes(PositionSyllabe *slots, PorteeHdl portee, int32_t mesure, Boolean avecX, Boolean avecTemps)
{
    PartitionHdl partition = (*portee)->partition;
    // Returning 0 here is not a failure: it lets the callers fall back on the beat slots when they
    // were asked to.
    if ((*portee)->type == kPorteeParoles || (*portee)->nbElements <= 0 || !(*portee)->elements)
        return 0;
    // From here on, times and positions are read in the source bar and counted from that bar's
    // start. Being relative, they hold as they are for the repeating bar, and the caller adds the
    // start of the bar it asked for.
    const int32_t source = ReculeIndexElement(portee, (int16_t)mesure);
    if ((*portee)->type == kPorteeGregorienne)
        return (int16_t)GetPositionsSyllabesGregorien(slots, portee, (int16_t)source, avecX, avecTemps);
    const uint32_t debut = GetDebutMesure(partition, source);
    const uint32_t fin = GetDebutMesure(partition, source + 1);
    const int32_t n = (*portee)->nbElements;
    int32_t i = GetElementAuTemps(portee, debut);
    if (i < 0 || i >= n || Element(portee, i)->hauteur == kFinElements)
        return 0;
    const int32_t x0 = avecX ? TempsVersPositionX(partition, debut) : 0;
    const int32_t v0 = avecX ? GetPositionTemps(partition, debut) : 0;
    int16_t nb = 0;
    while (i < n && nb < kMaxPositionsSyllabes) {
        // The chord's time is that of its first element, while its length and positions come from
        // its last one. A chord that starts at or after the end of the bar belongs to the next bar
        // and ends the walk.
        const uint32_t t = GetTempsElement(portee, i);
        if (t >= fin)
            break;
        // A run of elements that do not advance time, with the element that
        // ends it, is one chord.
        Boolean note = false;
        int32_t dernier = i;
        while (dernier < n) {
            const EltPortee *e = Element(portee, dernier);
            if (e->hauteur == kFinElements)
                break;
            if (e->hauteur >= 0)
                note = true;
            if (!(e->drapeaux & kDrapeauAccord))
                break;
            dernier++;
        }
        // The run reached the end of the data or the end marker without an element that closes it.
        // The last real element then stands for the chord; when there is none at all, the walk
        // stops.
        if (dernier >= n || Element(portee, dernier)->hauteur == kFinElements) {
            if (dernier > i)
                dernier--;
            else
                break;
        }
        const EltPortee *e = Element(portee, dernier);
        // The previous slot was stored as a plain note and is corrected here once its successor is
        // known. With nb still 0, a bar that opens with a rest has no slot to mark.
        if (e->hauteur < 0 && nb > 0)
            slots[nb - 1].genre = kSlotNoteSuivieSilence;
        if (note) {
            PositionSyllabe &s = slots[nb++];
            memset(&s, 0, sizeof s);
            if (avecTemps) {
                s.temps = t - debut;
                s.longueur = LongueurSonnante(e);
            }
            if (avecX) {
                s.x = (uint16_t)(GetPositionElementCentree(portee, dernier) - x0);
                s.xVue = (uint16_t)(GetPositionElementAffichage(portee, dernier) - v0);
                const float largeur = (*portee)->largeurTete;
                s.largeurNote = (uint16_t)(largeur > 0 ? (int32_t)largeur : 0);
            }
            s.genre = kSlotNote;
            // The sum is made in 64 bits so that it cannot wrap. With the bar ending at tick
            // 161280, a note at 120960 lasting 80640 reaches 201600 and is flagged; one lasting
            // 40320 ends exactly on the bar line and is not.
            s.apresBarre = (uint64_t)t + e->duree > fin ? 1 : 0;
        }
        // Moving past the whole chord, at least one element, is what makes the loop advance even
        // when the chord held no note and gave no slot.
        i = dernier + 1;
        if (i < n && Element(portee, i)->hauteur == kFinElements)
            break;
    }
    return nb;
}

void CompleteLesPas(PositionSyllabe *slots, int16_t nb, PartitionHdl partition, int32_t mesure)
{
    // The x of all slots must be set before the steps are computed, and the slots must be in time
    // order. With x at 0, 40 and 90 and a width of 120, the steps are 40, 50 and 30. The same
    // width closes both the notated and the display layout.
    const int32_t largeur = GetLargeurNotesMesure(partition, mesure);
    for (int16_t i = 0; i < nb; i++) {
        if (i + 1 < nb) {
            slots[i].pasX = (uint16_t)(slots[i + 1].x - slots[i].x);
            slots[i].pasVue = (uint16_t)(slots[i + 1].xVue - slots[i].xVue);
        } else {
            slots[i].pasX = (uint16_t)(largeur - slots[i].x);
            slots[i].pasVue = (uint16_t)(largeur - slots[i].xVue);
        }
    }
}

} // namespace

float FacteurTextesPortee(PorteeHdl portee)
{
    // A staff that does not scale its texts, or no staff at all, leaves sizes unchanged. Otherwise
    // a staff size of 72 gives 1 and a size of 36 halves the texts.
    if (!portee || !(*portee)->echelleTextesPortee)
        return 1.0f;
    return (float)GetTaillePorteePartition((*portee)->partition) / 72.0f;
}

float FacteurTextesVue(PorteeHdl portee)
{
    float f = FacteurTextesPortee(portee);
    PartitionHdl partition = portee ? (*portee)->partition : nullptr;
    if (!partition)
        return f;
    const uint32_t mode = GetModeAffichage(partition);
    if (mode == kVuePage && (*partition)->document) {
        // The page view draws the staff at the pages' scale and places the
        // syllables from its own bar table: its texts follow that scale.
        const float zoom = GetZoomFenetre(DocumentPane((*partition)->document));
        // A zoom of zero or less would make the texts vanish or turn their sizes negative, so the
        // staff factor is then kept alone. Display modes outside the two branches also keep it.
        if (zoom > 0.0f)
            f *= zoom;
    } else if (mode == kVueMiseEnPage || mode == kVueMiseEnPageSource) {
        // A page being printed, previewed or exported is drawn at the
        // output's resolution, its staves with it: a text size in points
        // becomes device units as every other text of the page does.
        f *= (float)GetResolution() / 72.0f;
    }
    return f;
}

float TailleStyleTexte(float taille) { return taille > 0.0f ? taille : 12.0f; }

int16_t GetPositionsSyllabesMesure(PositionSyllabe *slots, PorteeHdl portee, int32_t mode, int16_t k, int32_t mesure,
                                   Boolean avecX, Boolean avecTemps, Boolean repli, Boolean avecLargeur)
{
    if (!slots || !portee || !(*portee)->partition || mesure < 0)
        return 0;
    PartitionHdl partition = (*portee)->partition;
    int16_t nb = 0;
    // Only mode 3 looks at the notes. A bar without any leaves nb at 0 and goes on to the
    // fallback, where mode 3 shares the beat slots of mode 2. Without `repli`, the other modes
    // give nothing.
    if (mode == 3)
        nb = SlotsNotes(slots, portee, mesure, avecX, avecTemps);
    if (nb == 0 && repli) {
        switch (mode) {
        case 0:
            // The test on k comes first because it also protects the modulo from a zero divisor.
            // With k = 4, bars 0, 4 and 8 each get one slot at their start and the bars between
            // get none.
            if (k > 0 && mesure % k == 0)
                nb = SlotsReguliers(slots, partition, mesure, 1, false, avecX, avecTemps, avecLargeur);
            break;
        case 1:
            if (k >= 1)
                nb = SlotsReguliers(slots, partition, mesure, k, false, avecX, avecTemps, avecLargeur);
            break;
        case 2:
        case 3:
            // The beat slots are the one case that stores rounded times; the equal divisions and
            // the signature beats store truncated ones.
            nb = SlotsReguliers(slots, partition, mesure, GetUniteBattue(partition, (int16_t)mesure), true, avecX,
                                avecTemps, avecLargeur);
            break;
        case 4: {
            // The signature starts zeroed, so if the call fills nothing in, the numerator is 0 and
            // the bar gets no slot.
            SignatureMesure signature = {};
            GetSignatureMesure(partition, (int16_t)mesure, &signature);
            nb = SlotsReguliers(slots, partition, mesure, signature.numerateur, false, avecX, avecTemps,
                                avecLargeur);
            break;
        }
        default:
            break;
        }
    }
    if (avecX && nb > 0)
        CompleteLesPas(slots, nb, partition, mesure);
    return nb;
}

int16_t GetSlotsParolesMesure(PositionSyllabe *slots, PorteeHdl portee, int32_t mesure, Boolean repliTemps)
{
    if (!slots || !portee || !(*portee)->partition || mesure < 0)
        return 0;
    // Positions are not asked for, so the x, xVue and largeurNote fields stay at the 0 written
    // when each slot is cleared, and no steps are computed. Only the times, lengths and kinds are
    // meaningful.
    const int16_t nb = SlotsNotes(slots, portee, mesure, false, true);
    if (nb > 0 || !repliTemps)
        return nb;
    PartitionHdl partition = (*portee)->partition;
    // The count and the rounding are those of the mode 3 fallback in GetPositionsSyllabesMesure.
    // They have to stay the same, or the syllable found by time would differ from the one placed
    // in the slot.
    return SlotsReguliers(slots, partition, mesure, GetUniteBattue(partition, (int16_t)mesure), true, false, true,
                          false);
}

void SetPoliceStyleTexteEchelle(PorteeHdl portee, const StyleTexte *style)
{
    if (!style)
        return;
    TextFont(style->police);
    TextFace((int16_t)(style->face & ~kFaceFondTransparent));
    TextSize(TailleStyleTexte((float)style->taille) * FacteurTextesVue(portee));
}

void MesureSyllabesStyle(PorteeHdl portee, int32_t mode, PositionSyllabe *slots, int32_t x0, int16_t count,
                         const char *texte, ExtendedStylHandle styles)
{
    // The text is read once with a pen x that restarts at x0 after each separator, and the style
    // runs are applied as their byte offsets are reached. With x0 = 10 and syllables 12 and 15
    // wide, slots 0 and 1 receive 22 and 25. The font of the last run applied is still current on
    // return.
    if (!slots || count <= 0)
        return;
    GrafPtr port = nullptr;
    GetPort(&port);
    const Boolean vertical = portee && (*portee)->ligneTexte1.octet5;
    const int32_t longueur = texte ? (int32_t)strlen(texte) : 0;
    int32_t run = 0;
    const int32_t nbRuns = styles ? (*styles)->nRuns : 0;
    float x = (float)x0;
    int16_t s = 0;
    int32_t i = 0;
    while (i < longueur && s < count) {
        if (styles) {
            // This is a loop and not a single test because skipping a tag or a field can jump over
            // several run starts. All of them are applied in order, so the last valid one decides
            // the font.
            while (run < nbRuns && (int32_t)(*styles)->runs[run].start <= i) {
                const int16_t k = (*styles)->runs[run].styleIndex;
                if (k >= 0 && k < (*styles)->nStyles) {
                    const ExtendedSTElement e = ((const ExtendedSTElement *)*(*styles)->styleTab)[k];
                    TextFont(e.font);
                    TextFace((int16_t)(e.face & ~kFaceFondTransparent));
                    TextSize(TailleStyleTexte(e.size) * FacteurTextesVue(portee));
                }
                run++;
            }
        }
        const char c = texte[i];
        // Tags take no width and separators inside them do not end a syllable. A tag that is never
        // closed swallows the rest of the text; the slot in progress is then closed after the loop
        // with the width reached so far.
        if (c == '[') {
            const char *fin = strchr(texte + i, ']');
            i = fin ? (int32_t)(fin - texte) + 1 : longueur;
            continue;
        }
        // Reading the next byte is within bounds even on the last character, where it is the
        // terminating NUL.
        if (c == '$' && texte[i + 1] == '(') {
            const char *fin = strchr(texte + i, ')');
            i = fin ? (int32_t)(fin - texte) + 1 : longueur;
            continue;
        }
        // The separator's own width is not counted. Two separators in a row close an empty
        // syllable, whose right edge is x0 itself.
        if (IsSeparateurSyllabeMode(mode, c)) {
            slots[s++].droiteSyllabe = (uint16_t)(int32_t)x;
            x = (float)x0;
            i++;
            continue;
        }
        // A UTF-8 character is measured as a whole: a lead byte from 0xC0 up takes the
        // continuation bytes after it, so C3 A9 gives n = 2. Measuring byte by byte would add up
        // widths of meaningless halves.
        int32_t n = 1;
        if ((uint8_t)c >= 0xC0)
            while (i + n < longueur && ((uint8_t)texte[i + n] & 0xC0) == 0x80)
                n++;
        if (c == 13 || c == 10) {
            // A run of line ends measures as its first character.
            while (i + n < longueur && (texte[i + n] == 13 || texte[i + n] == 10))
                n++;
            x += UTFTextWidth(port, texte, i, 1);
        } else if (vertical) {
            // For a vertical text the syllable grows by the height of each character's box plus
            // the font's leading, so the slot's right edge holds an extent along the writing
            // direction.
            FRect boite = {};
            UTFTextWidthPort(port, texte, i, n, &boite);
            TeloFontInfo info = {};
            GetFontMetrics(&info);
            x += (boite.bottom - boite.top) + info.leading;
        } else {
            x += UTFTextWidth(port, texte, i, n);
        }
        i += n;
    }
    // The end of the text closes the last syllable just as a separator would, so even an empty
    // text puts x0 in slot 0. Slots left after that get 0, which tells them from slots that were
    // measured.
    if (s < count)
        slots[s++].droiteSyllabe = (uint16_t)(int32_t)x;
    while (s < count)
        slots[s++].droiteSyllabe = 0;
}

// ---------------------------------------------------------------------------
// The walk

namespace {

// k counts slots from bar 0 over the whole staff, and the current slot is k - avant. With 3 slots
// in bar 0 and 4 in bar 1, k = 5 stops in bar 1 with avant = 3 and index = 2.
struct EtatMarche {
    PorteeHdl portee;
    int16_t ligne;
    int32_t k;
    int16_t mesure;
    int32_t avant;          // slots in the bars before the current one
    int16_t dans;           // slots in the current bar
    int16_t index;          // current slot in the bar
    int16_t coupletTexte;   // verse of the cached text, -1 none
    char texte[kTailleTexteElement];
};
EtatMarche sMarche = {nullptr, 0, 0, 0, 0, 0, 0, -1, {0}};

int16_t SlotsMarche(PositionSyllabe *slots, int16_t mesure)
{
    const DefLigneTexte *d = GetBlocAffichageOptionnel(sMarche.portee, sMarche.ligne);
    // A line without a definition is walked note by note. The fallback is on, so a bar without
    // notes still counts its beats as slots, and k must be counted the same way by whoever starts
    // a walk at a given slot.
    const int32_t mode = d ? d->valeur32 : 3;
    const int16_t k = d ? d->valeur16 : 0;
    return GetPositionsSyllabesMesure(slots, sMarche.portee, mode, k, mesure, true, true, true, false);
}

int16_t RendSlot(PositionSyllabe *slots, PositionSyllabe *slot, int16_t *mesure, int16_t *index)
{
    PartitionHdl partition = (*sMarche.portee)->partition;
    // Bar numbers are kept in 16 bits here, so the count is capped before the comparison with
    // sMarche.mesure.
    const int16_t nb = NbMesures(partition) > 32767 ? 32767 : (int16_t)NbMesures(partition);
    while (sMarche.mesure < nb) {
        // The slots of the current bar are read from the caller's buffer, which is refilled only
        // when the bar changes. Between two calls of a walk the caller must therefore pass the
        // same buffer, unmodified.
        if (sMarche.k < sMarche.avant + sMarche.dans) {
            sMarche.index = (int16_t)(sMarche.k - sMarche.avant);
            if (slot) {
                *slot = slots[sMarche.index];
                // Only the copy handed out is made absolute. Shifting the entry in the buffer
                // would spoil it for a later reading; the steps pasX and pasVue are differences
                // and need no shift.
                slot->temps += GetDebutMesure(partition, sMarche.mesure);
                const int32_t origine = DebutContenuMesureX(partition, sMarche.mesure) +
                                        GetPositionPremiereNote(partition, sMarche.mesure) -
                                        GetPositionMesure(partition, sMarche.mesure);
                slot->x = (uint16_t)(slot->x + origine);
                slot->xVue = (uint16_t)(slot->xVue + origine);
            }
            if (mesure)
                *mesure = sMarche.mesure;
            if (index)
                *index = sMarche.index;
            return 1;
        }
        // Bars without slots are crossed here without stopping. The cached verse text belongs to
        // the bar being left, so it is dropped in the same step.
        sMarche.avant += sMarche.dans;
        sMarche.mesure++;
        sMarche.coupletTexte = -1;
        sMarche.dans = sMarche.mesure < nb ? SlotsMarche(slots, sMarche.mesure) : 0;
    }
    if (mesure)
        *mesure = nb;
    if (index)
        *index = 0;
    return 0;
}

} // namespace

int16_t PremiereSyllabePortee(PositionSyllabe *slots, PorteeHdl portee, int16_t ligne, int32_t k,
                              PositionSyllabe *slot, int16_t *mesure, int16_t *index)
{
    if (!slots || !portee || !(*portee)->partition)
        return 0;
    // The whole record is reset and bar 0 is loaded before RendSlot runs, since RendSlot trusts
    // `dans` to describe the buffer. If the arguments are refused above, an earlier walk stays as
    // it was.
    sMarche.portee = portee;
    sMarche.ligne = ligne;
    sMarche.k = k < 0 ? 0 : k;
    sMarche.mesure = 0;
    sMarche.avant = 0;
    sMarche.index = 0;
    sMarche.coupletTexte = -1;
    sMarche.dans = NbMesures((*portee)->partition) > 0 ? SlotsMarche(slots, 0) : 0;
    return RendSlot(slots, slot, mesure, index);
}

int16_t SyllabeSuivantePortee(PositionSyllabe *slots, PositionSyllabe *slot, int16_t *mesure, int16_t *index)
{
    if (!slots || !sMarche.portee)
        return 0;
    // Calling again after the end is harmless to the state: the bar stays at the bar count, so
    // RendSlot skips its loop and keeps returning 0.
    sMarche.k++;
    return RendSlot(slots, slot, mesure, index);
}

char GetTexteSyllabeWalk(int32_t mode, char *texte, int16_t couplet)
{
    if (!texte)
        return 0;
    texte[0] = 0;
    if (!sMarche.portee)
        return 0;
    // The text is fetched once per bar and verse, not for each syllable. The bar need not be
    // compared because RendSlot and PremiereSyllabePortee reset coupletTexte whenever it changes.
    if (sMarche.coupletTexte != couplet) {
        GetTexteElementPortee(sMarche.portee, sMarche.ligne, sMarche.mesure, couplet, sMarche.texte, nullptr);
        sMarche.texte[kTailleTexteElement - 1] = 0;
        sMarche.coupletTexte = couplet;
    }
    int32_t debut = 0, fin = 0;
    GetSyllabe(mode, sMarche.texte, sMarche.index, &debut, &fin, nullptr);
    const char *brut = GetTexteBrut(sMarche.texte);
    char suivant = 0;
    // The range from GetSyllabe can include the separator that ends the syllable. It is taken off
    // the copied text and returned instead, which lets the caller know how the syllable joins the
    // next.
    if (fin > debut && IsSeparateurSyllabeMode(mode, brut[fin - 1])) {
        suivant = brut[fin - 1];
        fin--;
    }
    const int32_t n = fin - debut < kTailleTexteElement - 1 ? fin - debut : kTailleTexteElement - 1;
    memcpy(texte, brut + debut, (size_t)n);
    texte[n] = 0;
    return suivant;
}

// The syllables' segment form (each run's bytes then a run mark) without
// the bracket tags and the "$(...)" fields; a tag or a field never ends a
// run early, so the marks met inside one are kept.
static std::string RetireBalisesSegments(const char *segments)
{
    // Keeping the marks matters because CvtSegmentsEnTextData pairs the nth mark with the nth run
    // of the model. With M as the mark, "a[bMc]dM" becomes "aMdM": the tag is gone but both runs
    // are still there.
    std::string sortie;
    for (size_t i = 0; segments[i]; i++) {
        const char c = segments[i];
        const char *fin = nullptr;
        if (c == '[')
            fin = "]";
        else if (c == '$' && segments[i + 1] == '(')
            fin = ")";
        if (!fin) {
            sortie += c;
            continue;
        }
        size_t j = i + 1;
        while (segments[j] && segments[j] != *fin) {
            if (segments[j] == kFinChampStyle)
                sortie += segments[j];
            j++;
        }
        if (!segments[j])
            break;
        i = j;
    }
    return sortie;
}

char *GetTexteSyllabeAuTemps(PorteeHdl portee, uint32_t temps, int16_t couplet, Boolean brut)
{
    if (!portee || !(*portee)->partition)
        return nullptr;
    PartitionHdl partition = (*portee)->partition;
    const int32_t mesure = GetMesureAuTemps(partition, temps);
    // Looking for the text first makes null mean that the bar has no lyrics for this verse. Once
    // past this test, the item is read without a null check.
    if (ChercheTexteLigneMesure(portee, 1, (int16_t)mesure, couplet) < 0)
        return nullptr;
    // A copy: reading the slots may not move the item, but the block is
    // the item's own.
    const char *item = GetTexteDataElementPortee(portee, 1, (int16_t)mesure, couplet, nullptr);
    const int32_t longueur = GetLongueurEnteteStyle(item) + GetLongueurTexteBrut(item);
    std::string bloc(item, (size_t)longueur);
    bloc.push_back(0);
    std::vector<PositionSyllabe> slots(kMaxPositionsSyllabes);
    const int16_t n = GetSlotsParolesMesure(slots.data(), portee, mesure, true);
    const uint32_t decalage = temps - GetDebutMesure(partition, mesure);
    int32_t k = 0;
    // A time at or before the first slot takes syllable 0; otherwise the first slot not earlier
    // than the time wins. With slots at 0, 40320 and 80640, an offset of 40321 gives k = 2 and one
    // of 80641 gives k = 3, past the last syllable.
    if (n > 0 && decalage > slots[0].temps) {
        k = n;
        for (int16_t i = 1; i < n; i++)
            if (slots[(size_t)i].temps >= decalage) {
                k = i;
                break;
            }
    }
    int32_t debut = 0, fin = 0;
    GetSyllabe(1, GetTexteBrut(bloc.data()), k, &debut, &fin, nullptr);
    const StyleTexte defaut = (*portee)->ligneTexte1.styleB;
    char *syllabe = ExtraitTexteData(bloc.data(), debut, fin, &defaut);
    // From here the tagged syllable is the fallback: if any step of the cleaning fails, it is
    // returned with its tags and not replaced by null.
    if (!syllabe || !brut)
        return syllabe;
    const int32_t taille = GetLongueurEnteteStyle(syllabe) + GetLongueurTexteBrut(syllabe);
    Handle segments = CvtTextDataEnSegments(syllabe, taille);
    if (!segments)
        return syllabe;
    HLock(segments);
    const std::string nettoye = RetireBalisesSegments(*segments);
    DisposeHandleMem(segments);
    Handle refait = CvtSegmentsEnTextData(syllabe, taille, nettoye.c_str());
    if (!refait)
        return syllabe;
    HLock(refait);
    // The cleaned text is in a handle, whereas the caller frees the result with LibereTexteData.
    // Passing it through ExtraitTexteData makes a pointer block of it, so both outcomes have the
    // same form and owner.
    char *resultat = ExtraitTexteData(*refait, 0, GetLongueurTexteBrut(*refait), &defaut);
    DisposeHandleMem(refait);
    if (!resultat)
        return syllabe;
    LibereTexteData(syllabe);
    return resultat;
}
