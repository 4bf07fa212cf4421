// The chord builder on notes: its settings, rows, dialog, type menu and
// the chord reduction, and the chooser services note entry calls.
#include "BreConstructionAccords.h"

#include "Annulation.h"
#include "AttributsElement.h"
#include "BREPOBJ.h"
#include "BreAccords.h"
#include "BreAudition.h"
#include "BreDialogue.h"
#include "BreDocument.h"
#include "BreItems.h"
#include "BreMenusPopup.h"
#include "BreNomsNotes.h"
#include "BreRessources.h"
#include "BreSelection.h"
#include "BrePlayKit.h"
#include "BreAccesPortee.h"
#include "BreChantLecture.h"
#include "CourbesParam.h"
#include "Dialogs.h"
#include "Menus.h"
#include "MiseAJourPartition.h"
#include "Portees.h"
#include "SCONTENU.h"
#include "TempsElements.h"
#include "TonalitesCles.h"
#include "Alterations.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// Chord types 1..26; "*" entries are appended to a root letter, "-" are
// separators of the type menu. Entry 0 is the diatonic presets.
const char *const kTypesAccord[kNbTypesAccordNote + 1] = {
    "",      "-",      "*(maj)", "*m (min)", "*dim", "*aug",  "-",     "*7",    "*M7",
    "*7b5",  "*7#5",   "*7dim",  "*6",       "-",    "*m7",   "*mM7",  "*m7b5", "*m7#5",
    "*m6",   "-",      "*9",     "*7#9",     "*7b9", "-",     "*m9",   "*m7#9", "*m7b9"};

// The row items are decoded by arithmetic on the item number: (item - 8) / 3 is the row and (item
// - 8) % 3 the part within it. Item 15 is thus row 2, part 1, its "above" button. The fixed items
// must stay below 8.
enum {
    kItemOK = 1,
    kItemAnnuler = 2,
    kItemEcoute = 3,
    kItemMode = 4,
    kItemType = 5,
    kItemRenversement = 6,
    kItemNoteEnBasse = 7,
    kPremierItemRangee = 8, // row r: 8 + 3r below, 9 + 3r above, 10 + 3r interval
    kDernierItemRangee = kPremierItemRangee + 3 * kNbRangeesAccordNote - 1,
    // Tested against `drapeaux`, while kMarqueSuppression is tested against `drapeaux2`: the two
    // masks belong to different bytes and cannot be swapped.
    kSelectionneElement = 0x20,
    kMarqueSuppression = 0x02,
    kUndoAccordNotes = 1,
    // Base pitch of the listen button when no note is targeted, or when the note is to be the bass
    // and so does not name the root.
    kHauteurSansRacine = 60,
};

// The one set of settings shared by the dialog, the menus and note entry. Its static zero value
// leaves `initialise` at 0, which makes the first Etat() fill it in.
EtatAccordNote gEtat;
// True while the chosen type is to be applied to the notes entered next. The type itself is not
// kept here: it stays in gEtat.
Boolean gEnAttente = false;
// Set when the dialog ended the pending type during a right click, so that
// the click does not put it back; the click's start clears it.
Boolean gChoixPendantClic = false;
// The pitch that names the root in the dialog's type texts, -1 none.
int16_t gHauteurRacine = -1;

// Reach the settings through this function rather than through gEtat, so that they are filled in
// before the first read whatever the entry point.
EtatAccordNote *Etat()
{
    if (!gEtat.initialise)
        InitEtatAccordNote();
    return &gEtat;
}

// The range is tested before the table is indexed, so a negative or oversized type is simply
// refused. Type 2 ("*(maj)") passes; type 6, a separator, and type 0, the presets, do not.
Boolean EstType(int16_t type) { return type >= 1 && type <= kNbTypesAccordNote && kTypesAccord[type][0] == '*'; }

// A raw pointer into the block behind the handle. Fetch it again after a call that may insert or
// remove elements, since the block can move; this is why the loops call it at each step.
EltPortee *Elts(PorteeHdl portee) { return (EltPortee *)*(*portee)->elements; }

// Staves of the types listed here get no chords: AppliqueAccordNotes passes over them, and so does
// the listen button when it looks for a staff to play on.
Boolean PorteeAccords(PorteeHdl portee)
{
    const int type = (int)(*portee)->type;
    return type != 2 && type != 3 && type != 4 && type != 7 && type != 10;
}

// The rows of a chord type 1..26: the type's pitches from the note, the
// tones from the inversion's index on an octave down unless the note is
// to be the bass of the inverted chord.
void IntervallesTypeAccord(EtatAccordNote *e)
{
    // The rows computed below count semitones, so the mode has to be chromatic for ConstruitPortee
    // to read them correctly.
    e->mode = kModeChromatique;
    // Cleared before the test on the type: a chord of three tones leaves the further rows at 0,
    // and a type that names no chord leaves all of them unused.
    for (RangeeAccordNote &r : e->rangees)
        r = RangeeAccordNote{1, 0};
    if (!EstType(e->type))
        return;
    char texte[32];
    // The suffix after "*" is put on a C and the part from the parenthesis on is cut: "*m7" gives
    // "Cm7" and "*(maj)" gives "C". The choice of root does not matter, since only distances from
    // the first pitch are used.
    snprintf(texte, sizeof texte, "C%s", kTypesAccord[e->type] + 1);
    if (char *p = strchr(texte, '('))
        *p = 0;
    DefAccord def;
    memset(&def, 0, sizeof def);
    def.Majeure = -1;
    def.Alteration = 2;
    def.Tierce = def.Cinquieme = def.Septieme = def.Neuvieme = kToneAbsent;
    def.Octave = 4;
    CvtNomAccordEnDef(texte, nullptr, 0, &def);
    // With the note in the bass, the chord definition itself carries the inversion. Otherwise the
    // definition stays in root position and the loop below lowers the tones.
    def.Renversement = e->noteEnBasse || e->renversement == 0 ? e->renversement : 0;
    int16_t hauteurs[6];
    GetHauteursTrieesAccord(&def, hauteurs);
    for (int i = 0; i < kNbRangeesAccordNote && i < 5 && hauteurs[i] >= 0; i++) {
        // Distances are taken from the first pitch of the list, so the target note stands for that
        // tone: the root here, or the bass when the definition is inverted.
        int32_t d = hauteurs[i] - hauteurs[0];
        // With offsets 0, 4, 7 and inversion 1, the tones from index 1 on drop an octave: 0, -8,
        // -5. The note stays the root, now on top, with the third and fifth under it.
        if (!e->noteEnBasse && e->renversement != 0 && i >= e->renversement)
            d -= 12;
        // A row stores direction and size apart, the size counted from 1: -8 becomes "below, 9"
        // and 0 becomes "above, 1". A size under 1 is left for rows not in use.
        e->rangees[i] = RangeeAccordNote{(uint8_t)(d >= 0 ? 1 : 0), (int16_t)(std::abs(d) + 1)};
    }
}

// The presets of type 0: a diatonic triad over the note, or one of its
// inversions.
void IntervallesPreselection(EtatAccordNote *e)
{
    // The rows now count scale degrees, so the same numbers give a major or a minor triad
    // according to the key and the note.
    e->mode = kModeDiatonique;
    e->rangees[0] = RangeeAccordNote{1, 1};
    // The note is the root in each preset. On C in C major, inversion 1 gives E and G below the C,
    // and inversion 2 gives G below and E above. Any other value, 3 and 4 included, falls to root
    // position.
    if (e->renversement == 1) {
        e->rangees[1] = RangeeAccordNote{0, 6};
        e->rangees[2] = RangeeAccordNote{0, 4};
    } else if (e->renversement == 2) {
        e->rangees[1] = RangeeAccordNote{1, 3};
        e->rangees[2] = RangeeAccordNote{0, 4};
    } else {
        e->rangees[1] = RangeeAccordNote{1, 3};
        e->rangees[2] = RangeeAccordNote{1, 5};
    }
    for (int r = 3; r < kNbRangeesAccordNote; r++)
        e->rangees[r] = RangeeAccordNote{1, -1};
}

// Whether a note of that pitch, not about to be removed, starts at t.
Boolean HauteurPresente(PorteeHdl portee, uint32_t t, int16_t hauteur)
{
    const int32_t n = (*portee)->nbElements;
    // The index found is only a starting point: the time is compared again at each step, so an
    // element that starts elsewhere ends the search at once.
    for (int32_t i = GetElementAuTemps(portee, t); i >= 0 && i < n; i++) {
        if (GetTempsElement(portee, i) != t)
            break;
        const EltPortee &e = Elts(portee)[i];
        // A note marked for removal does not count, so a replacement chord may contain a pitch
        // that is on its way out at the same time.
        if (e.hauteur == hauteur && !(e.drapeaux2 & kMarqueSuppression))
            return true;
        // The chord flag on an element says that the next one belongs to the same chord. The last
        // note of a chord does not carry it, and the walk ends there.
        if (!(e.drapeaux & kDrapeauAccord))
            break;
    }
    return false;
}

// A note of the chord starting at t, not about to be removed; -1 none.
int32_t NoteAuTemps(PorteeHdl portee, uint32_t t)
{
    // Finds a note by its time when its index can no longer be relied on, as after a chord
    // reduction or once the new notes are in.
    const int32_t n = (*portee)->nbElements;
    for (int32_t i = GetElementAuTemps(portee, t); i >= 0 && i < n; i++) {
        if (GetTempsElement(portee, i) != t)
            break;
        const EltPortee &e = Elts(portee)[i];
        if (e.hauteur >= 0 && !(e.drapeaux2 & kMarqueSuppression))
            return i;
        if (!(e.drapeaux & kDrapeauAccord))
            break;
    }
    return -1;
}

// A target copied by value with its start time. Insertions shift the indexes and can move the
// elements, so neither an index nor a pointer would last through the building.
struct Cible {
    EltPortee note;
    uint32_t temps;
};

// The elements a staff takes part with: the given one, or its selected
// range.
void PlageCible(PartitionHdl partition, PorteeHdl portee, int16_t k, int32_t element, int32_t *premier,
                int32_t *fin)
{
    // An explicit element takes precedence over the selection. Both kinds of range end up
    // half-open and clipped to the staff, so an empty one has `fin` at or below `premier`.
    if (element >= 0) {
        *premier = element;
        *fin = element + 1;
    } else {
        GetSelectionPortee(partition, k, premier, fin);
    }
    *premier = std::max<int32_t>(0, *premier);
    *fin = std::min<int32_t>((*portee)->nbElements, *fin);
}

std::vector<Cible> Cibles(PartitionHdl partition, PorteeHdl portee, int16_t k, int32_t element)
{
    std::vector<Cible> cibles;
    int32_t premier = 0, fin = 0;
    PlageCible(partition, portee, k, element, &premier, &fin);
    // In an alternate selection the range also covers elements that are not selected, so each
    // needs its own flag. An element given by the caller is taken whether selected or not.
    const Boolean marques = element < 0 && (*partition)->selectionAlternee;
    for (int32_t i = premier; i < fin; i++) {
        const EltPortee &e = Elts(portee)[i];
        // Elements without a pitch cannot carry a chord, and notes marked for removal must not be
        // built on.
        if (e.hauteur < 0 || (e.drapeaux2 & kMarqueSuppression))
            continue;
        if (marques && !(e.drapeaux & kSelectionneElement))
            continue;
        cibles.push_back(Cible{e, GetTempsElement(portee, i)});
    }
    return cibles;
}

// The letters a chromatic interval spans, as a chord names its tones: the
// minor and major third are thirds, the diminished, perfect and augmented
// fifth are fifths, the sixth and the sevenths what they say; past the
// octave the augmented ninth, the augmented eleventh and the minor
// thirteenth, as the chord symbols write them.
const int8_t kPasSimples[12] = {0, 1, 1, 2, 2, 3, 4, 4, 4, 5, 6, 6};
// Used from the octave up, with the remainder of the division by 12 as index. Three semitones span
// a second here (the augmented ninth) where the simple table makes them a third.
const int8_t kPasComposes[12] = {0, 1, 1, 1, 2, 3, 3, 4, 5, 5, 6, 6};
// Semitones from C to each natural letter, C to B.
const int8_t kDemiTonsDegre[7] = {0, 2, 4, 5, 7, 9, 11};

// Expects a distance of zero or more; the direction is applied by the caller. 3 semitones give 2
// letters, a third; 15 give 7 + 1 = 8, a ninth.
int32_t PasIntervalle(int32_t demiTons)
{
    const int32_t octaves = demiTons / 12, reste = demiTons % 12;
    return 7 * octaves + (octaves > 0 ? kPasComposes[reste] : kPasSimples[reste]);
}

// A tone added chromatically, spelled from the chord's root: the letter
// its interval spans from the root's letter, with the accidental that
// makes its pitch (E major seventh: G sharp and D sharp, not A flat and E
// flat). Past double accidentals the default spelling stays.
void OrthographieDepuisRacine(const EltPortee &racine, const Tonalite &tonalite, Boolean dessus, int32_t demiTons,
                              EltPortee *note)
{
    uint8_t orthographe = racine.orthographe, affichee = 0;
    int16_t degre = 0;
    // `degre` counts letters across octaves, seven to each, on the same origin as the pitches.
    // This is what lets the target letter be turned back into a pitch below.
    GetDegreDiatonique(tonalite.alterations, racine.hauteur, &orthographe, &affichee, &degre);
    const int32_t pas = PasIntervalle(demiTons);
    const int32_t cible = dessus ? degre + pas : degre - pas;
    int32_t code = 2;
    // A target under the lowest letter would give a negative index into the tables; the default
    // code is kept instead.
    if (cible >= 0) {
        const int32_t naturelle = 12 * (cible / 7) + kDemiTonsDegre[cible % 7];
        // The accidental is the gap between the wanted pitch and the natural letter. From E (pitch
        // 64, letter 37), 4 semitones up span 2 letters: letter 39 is G, natural pitch 67. The
        // wanted 68 is one above, so code 1.
        switch (note->hauteur - naturelle) {
        case -2: code = 5; break;
        case -1: code = 3; break;
        // An unaltered letter gets code 0 only where the key alters that letter; elsewhere it
        // keeps code 2, the same as the fallback.
        case 0: code = tonalite.alterations[cible % 7] ? 0 : 2; break;
        case 1: code = 1; break;
        case 2: code = 4; break;
        default: break;
        }
    }
    // Only the low three bits hold the spelling code; the other bits of the byte are carried over.
    note->orthographe = (uint8_t)((note->orthographe & ~7) | code);
}

// The notes of the rows over the targets of one staff.
void ConstruitPortee(PartitionHdl partition, PorteeHdl portee, int16_t k, int32_t element, Boolean garde,
                     int16_t mode, uint32_t *dernierTemps)
{
    // The settings are read for the rows only. The mode comes as a parameter, and the rows have no
    // meaning without the mode they were computed for.
    const EtatAccordNote *e = Etat();
    if (garde) {
        // Chords become their one note first: the given element, or the
        // chord's lowest pitch.
        const Boolean unElement = element >= 0;
        // The time is noted before the reduction because the index may not survive
        // TraiteElementsModifies; NoteAuTemps finds the note again from it.
        const uint32_t t = unElement ? GetTempsElement(portee, element) : 0;
        int32_t premier = 0, fin = 0;
        PlageCible(partition, portee, k, element, &premier, &fin);
        if (unElement)
            ReduitAccordElement(portee, element, element);
        else
            ReduitAccordsPlage(portee, premier, fin, -1);
        // The reduction only marks elements, so this must run before the targets are collected:
        // the chords then start from staves where one note per chord is left.
        TraiteElementsModifies(portee);
        if (unElement) {
            element = NoteAuTemps(portee, t);
            if (element < 0)
                return;
        }
    }
    // The copies are taken before the marking below, since Cibles leaves out notes already marked
    // for removal.
    const std::vector<Cible> cibles = Cibles(partition, portee, k, element);
    if (!garde) {
        // The targets go once the added notes are in.
        int32_t premier = 0, fin = 0;
        PlageCible(partition, portee, k, element, &premier, &fin);
        // The same filter as in Cibles, so the notes marked here are those that were copied.
        // Elements without a pitch inside the range stay.
        const Boolean marques = element < 0 && (*partition)->selectionAlternee;
        for (int32_t i = premier; i < fin; i++) {
            const EltPortee &x = Elts(portee)[i];
            if (x.hauteur >= 0 && (!marques || (x.drapeaux & kSelectionneElement)))
                MarqueElementModifie(portee, i);
        }
    }
    for (const Cible &c : cibles) {
        Tonalite tonalite;
        // The key is read at each target's own time, so a selection that crosses a key change is
        // spelled and transposed correctly on both sides.
        GetTonaliteAuTemps(portee, (int32_t)c.temps, &tonalite);
        Boolean premiere = true;
        for (const RangeeAccordNote &r : e->rangees) {
            if (r.intervalle < 1)
                continue;
            // Each new note starts as a copy of the target and keeps whatever is not reset below.
            // The selection and chord flags described the target's own place, and its attachments
            // must not be shared between two elements.
            EltPortee n = c.note;
            n.drapeaux &= (uint8_t)~(kSelectionneElement | kDrapeauAccord);
            n.drapeaux2 &= (uint8_t)~kMarqueSuppression;
            n.debut = kPasDeDebut;
            n.attributs = kPasDAttribut;
            // Sizes count from 1, so a row of size 1 moves by 0 and lands on the target's own
            // pitch.
            const int16_t pas = (int16_t)(r.intervalle - 1);
            if (mode == kModeDiatonique) {
                TransposeNoteDegres(&n, &tonalite, r.dessus != 0, pas);
            } else {
                const int32_t h = r.dessus ? n.hauteur + pas : n.hauteur - pas;
                // Clamped to the pitch range 0..127. Two rows pushed against the same end give the
                // same pitch, and the second is dropped by the test below.
                n.hauteur = (int8_t)std::min(127, std::max(0, h));
                // The spelling starts from the target, not from the row before, so the order of
                // the rows does not affect it.
                OrthographieDepuisRacine(c.note, tonalite, r.dessus != 0, pas, &n);
            }
            // This test also keeps the target from being doubled: when it stays, the row of size 1
            // finds its pitch already present. Two targets of one chord that yield the same tone
            // likewise give it once.
            if (n.hauteur < 0 || HauteurPresente(portee, c.temps, n.hauteur))
                continue;
            // A replaced note hands its attachments to the first note
            // that takes its place.
            if (!garde && premiere && c.note.attributs != kPasDAttribut)
                n.attributs = CopieAttributsElementPortee(portee, c.note.attributs, portee);
            premiere = false;
            // Only a successful insertion moves the time reported back, which AppliqueAccordNotes
            // uses to find the chord to play.
            if (InsereNote(portee, &n, c.temps, false) >= 0)
                *dernierTemps = c.temps;
        }
    }
}

// The pitches the rows make over a base, ascending, ended by -1.
void HauteursEcoute(int16_t base, int16_t hauteurs[kNbRangeesAccordNote + 1])
{
    // Unused rows take no slot, hence one place more than there are rows for the ending -1. With
    // no row in use the list is just that -1.
    int n = 0;
    for (const RangeeAccordNote &r : Etat()->rangees) {
        if (r.intervalle < 1)
            continue;
        const int32_t h = r.dessus ? base + r.intervalle - 1 : base - (r.intervalle - 1);
        hauteurs[n++] = (int16_t)std::min(127, std::max(0, h));
    }
    std::sort(hauteurs, hauteurs + n);
    hauteurs[n] = -1;
}

// ------------------------------------------------------------ the dialog

void TexteType(const EtatAccordNote *e, char *dst)
{
    // Hand-set rows correspond to no entry of the type table, so they have a text of their own.
    // `dst` must hold kTailleTexteTypeAccord bytes.
    if (e->type == kTypeRangeesEditees)
        snprintf(dst, kTailleTexteTypeAccord, "%s", GetChaineApp(kChaineRangeesManuelles));
    else
        NomTypeAccord(gHauteurRacine, e->type, dst);
}

// The result may point into `tampon`, which must therefore outlive its use. An absent or empty
// entry falls back to its number less one: entry 4 shows "3".
const char *TexteListe(int16_t liste, int16_t entree, char *tampon, size_t taille)
{
    const char *t = GetIndChaineUTF(liste, entree);
    if (t && *t)
        return t;
    snprintf(tampon, taille, "%d", entree - 1);
    return tampon;
}

// One drawing routine serves the mode, type and inversion buttons and the interval button of each
// row. It reads the shared settings at each call, so redrawing an item is enough to show a change.
void DessineItemAccordNote(DialogPtr d, int16_t item)
{
    EtatAccordNote *e = Etat();
    char texte[kTailleTexteTypeAccord + 16];
    const char *libelle = "";
    if (item == kItemMode) {
        libelle = TexteListe(kListeModesAccordNote, (int16_t)(e->mode + 1), texte, sizeof texte);
    } else if (item == kItemType) {
        TexteType(e, e->texteType);
        libelle = e->texteType;
    } else if (item == kItemRenversement) {
        // Root position is entry 1 of the list and inversion n is entry n + 5, so inversion 1
        // reads entry 6.
        libelle = TexteListe(kListeRenversementsNote, (int16_t)(e->renversement == 0 ? 1 : e->renversement + 5),
                             texte, sizeof texte);
    } else if (item >= kPremierItemRangee && item <= kDernierItemRangee && (item - kPremierItemRangee) % 3 == 2) {
        const RangeeAccordNote &r = e->rangees[(item - kPremierItemRangee) / 3];
        const int16_t liste = e->mode == kModeDiatonique ? kListeIntervallesDiatoniques : kListeIntervallesChromatiques;
        // Entry 1 stands for an unused row, whether it holds 0 or -1; a size of 3 reads entry 4.
        libelle = TexteListe(liste, (int16_t)(r.intervalle < 1 ? 1 : r.intervalle + 1), texte, sizeof texte);
    }
    DessineBoutonItem(d, item, libelle);
}

// Carries the whole state to the controls at once. The dialog calls it after each change, because
// one choice can alter the mode, the type and several rows together.
void MontreEtat(DialogPtr d)
{
    const EtatAccordNote *e = Etat();
    SetValeurItem(d, kItemNoteEnBasse, e->noteEnBasse ? 1 : 0);
    Boolean utilise = false, seule = e->rangees[0].intervalle == 1;
    for (int r = 0; r < kNbRangeesAccordNote; r++) {
        // The two direction buttons of a row are always set as a pair, so exactly one of them is
        // on.
        SetValeurItem(d, (int16_t)(kPremierItemRangee + 3 * r), e->rangees[r].dessus ? 0 : 1);
        SetValeurItem(d, (int16_t)(kPremierItemRangee + 3 * r + 1), e->rangees[r].dessus ? 1 : 0);
        if (e->rangees[r].intervalle >= 1)
            utilise = true;
        if (r > 0 && e->rangees[r].intervalle != 0)
            seule = false;
    }
    // OK needs at least one row in use, and is refused when row 0 is the note itself and the
    // others all hold 0, which would add nothing.
    ActiveItem(d, kItemOK, utilise && !seule ? 1 : 0);
    for (int16_t item : {kItemMode, kItemType, kItemRenversement})
        RedessineItem(d, item);
    for (int r = 0; r < kNbRangeesAccordNote; r++)
        RedessineItem(d, (int16_t)(kPremierItemRangee + 3 * r + 2));
}

// The inversion pop-up of the dialog: root position, then one entry for
// each further row in use.
int16_t PopupRenversementDialogue()
{
    EtatAccordNote *e = Etat();
    MenuHandle m = CreeMenuTemporaireSouris();
    if (!m)
        return -1;
    char texte[16];
    InsereItemMenuUTF(m, TexteListe(kListeRenversementsNote, 1, texte, sizeof texte), 999);
    int16_t nb = 1;
    for (int r = 1; r < kNbRangeesAccordNote && nb < 5; r++)
        if (e->rangees[r].intervalle != 0) {
            // `nb` counts the entries already in the menu, so the first one added reads list entry
            // 6, and the position in the menu less one is the inversion.
            InsereItemMenuUTF(m, TexteListe(kListeRenversementsNote, (int16_t)(5 + nb), texte, sizeof texte), 999);
            nb++;
        }
    const int16_t choix = PopupMenuSouris(m, (int16_t)(e->renversement + 1));
    DisposeMenuTemporaire(m);
    // Anything but an entry of the menu gives -1, which the dialog takes as "leave the inversion
    // alone".
    return choix >= 1 && choix <= nb ? (int16_t)(choix - 1) : (int16_t)-1;
}

} // namespace

// ------------------------------------------------------------- settings

void InitEtatAccordNote(void)
{
    // The wipe also clears `rangeesMontrees`, so the next dialog opened sets its rows up afresh.
    // The default is the diatonic triad: the note, a third and a fifth above.
    memset(&gEtat, 0, sizeof gEtat);
    gEtat.initialise = 1;
    gEtat.type = 0;
    gEtat.renversement = 0;
    gEtat.mode = kModeDiatonique;
    gEtat.rangees[0] = RangeeAccordNote{1, 1};
    gEtat.rangees[1] = RangeeAccordNote{1, 3};
    gEtat.rangees[2] = RangeeAccordNote{1, 5};
    for (int r = 3; r < kNbRangeesAccordNote; r++)
        gEtat.rangees[r] = RangeeAccordNote{1, -1};
}

// The live settings, not a copy: what the caller writes there applies to the next chord built.
EtatAccordNote *GetEtatAccordNote(void) { return Etat(); }

void IntervallesAccordCourant(void)
{
    // Rebuilds mode and rows from the type, the inversion and the note-in-bass option, so call it
    // after changing any of them. A type below 0 leaves the rows untouched, which is how hand-set
    // ones survive.
    EtatAccordNote *e = Etat();
    if (e->type == 0)
        IntervallesPreselection(e);
    else if (e->type > 0)
        IntervallesTypeAccord(e);
}

int16_t GetTypeAccordNote(void) { return Etat()->type; }
int16_t GetRenversementAccordNote(void) { return Etat()->renversement; }
void SetRenversementAccordNote(int16_t renversement)
{
    // A value outside 0..4 is ignored and the earlier inversion stays. The rows do not follow
    // until IntervallesAccordCourant runs.
    if (renversement >= 0 && renversement <= 4)
        Etat()->renversement = renversement;
}

void NomTypeAccord(int16_t hauteur, int16_t type, char *dst)
{
    if (!dst)
        return;
    dst[0] = 0;
    if (type < 0 || type > kNbTypesAccordNote) {
        snprintf(dst, kTailleTexteTypeAccord, "%s", GetChaineApp(kChaineTypeInvalide));
        return;
    }
    if (type == 0) {
        snprintf(dst, kTailleTexteTypeAccord, "%s", GetChaineApp(kChaineTypeZero));
        return;
    }
    const char *entree = kTypesAccord[type];
    // A separator is copied as it is, so MenuTypesAccord can pass every type through here and
    // still get its dividing lines.
    if (entree[0] != '*') {
        snprintf(dst, kTailleTexteTypeAccord, "%s", entree);
        return;
    }
    char racine[kTailleMaxNomNote];
    // Pitches below 1 get the unknown-root text; the dialog relies on this by passing -1 when the
    // note is not the root.
    if (hauteur >= 1)
        FormateNomNoteUTF(hauteur, 2, -3, racine);
    else
        snprintf(racine, sizeof racine, "%s", GetChaineApp(kChaineRacineInconnue));
    // The root and the suffix without its "*" are joined by a space: "*m7" on a root written C
    // reads "C m7".
    snprintf(dst, kTailleTexteTypeAccord, "%s %s", racine, entree + 1);
}

// ------------------------------------------------------------ applying

void AppliqueAccordNotes(SDoc *doc, int16_t mode, int16_t indexPortee, int32_t element, Boolean ecoute)
{
    // `garde` tells whether the target survives: it does when some row has size 1. Rows of sizes
    // 1, 5, 8 add to the note, while 5 and 8 alone replace it.
    const EtatAccordNote *e = Etat();
    Boolean utilise = false, garde = false;
    for (const RangeeAccordNote &r : e->rangees) {
        utilise = utilise || r.intervalle >= 1;
        garde = garde || r.intervalle == 1;
    }
    PartitionHdl partition = doc ? doc->partitionCourante : nullptr;
    if (!utilise || !partition)
        return;
    int16_t premiere = indexPortee, derniere = indexPortee;
    // A negative staff index means the staves of the selection, and a negative top means there is
    // none. A staff named without an element is refused, so the two ways of calling do not mix.
    if (indexPortee < 0) {
        premiere = (int16_t)std::max<int32_t>(0, (*partition)->selection.top);
        derniere = (int16_t)(*partition)->selection.bottom;
        if ((*partition)->selection.top < 0)
            return;
    } else if (element < 0) {
        return;
    }
    derniere = (int16_t)std::min<int32_t>(derniere, (*partition)->nbPortees - 1);
    // Nothing to build on: no undo unit, no change.
    std::vector<int16_t> portees;
    // A first pass that changes nothing: it keeps the staves that have a target, so the undo step
    // and the playback pause below happen only when there is something to build on.
    for (int16_t k = premiere; k <= derniere; k++) {
        PorteeHdl portee = (*partition)->portees[k];
        if (!portee || !PorteeAccords(portee) || (element >= 0 && element >= (*portee)->nbElements))
            continue;
        if (!Cibles(partition, portee, k, element).empty())
            portees.push_back(k);
    }
    if (portees.empty())
        return;
    // The undo state must be taken before the first change. One given element on one staff needs
    // only that staff; otherwise the undo covers the staves of the document.
    if (portees.size() == 1 && element >= 0)
        PrepareUndoPortee((*partition)->portees[portees[0]], kUndoAccordNotes);
    else
        PrepareUndo(doc, kPartiePortees, kUndoAccordNotes);
    // Playback is held while the elements change and resumed once every staff is done. A return
    // added between the two calls would leave it suspended.
    SuspendLecture(partition);
    PorteeHdl derniereConstruite = nullptr;
    uint32_t dernierTemps = 0;
    for (int16_t k : portees) {
        PorteeHdl portee = (*partition)->portees[k];
        ConstruitPortee(partition, portee, k, element, garde, mode, &dernierTemps);
        // Processes the targets marked in ConstruitPortee, now that their replacements are in. The
        // calls after it refresh what depends on the notes of the staff, so they have to follow
        // it.
        TraiteElementsModifies(portee);
        InvalideChantPortee(portee);
        ResetNomsAccordsGeneresEtVue(portee);
        RafraichitLectureDocument(portee);
        MarquePorteeModifiee(portee);
        derniereConstruite = portee;
    }
    MarqueMiseAJourPartition(partition, kMajLayout);
    ReprendLecture(partition);
    if (ecoute && derniereConstruite) {
        // `dernierTemps` was carried through all the staves, so what is played is the last chord
        // built, on the last staff. It is looked up by time because the indexes have shifted.
        const int32_t i = NoteAuTemps(derniereConstruite, dernierTemps);
        if (i >= 0)
            JoueNotesMesure(derniereConstruite, i);
    }
    MarqueDocumentModifie(doc, 0);
    MetAJourFenetreDocument(doc, 1);
}

void AppliqueAccordNoteDernier(SDoc *doc, int16_t portee, int32_t element, Boolean ecoute)
{
    // Applies the rows as they stand, without rebuilding them from the type, so hand-set rows are
    // used too.
    AppliqueAccordNotes(doc, Etat()->mode, portee, element, ecoute);
}

int16_t AppliqueTypeAccordNote(int16_t type, int16_t renversement, SDoc *doc, int16_t portee, int32_t element,
                               Boolean ecoute)
{
    // Separators and out-of-range types are refused before the settings are touched.
    if (type < 0 || type > kNbTypesAccordNote || (type > 0 && !EstType(type)))
        return 0;
    EtatAccordNote *e = Etat();
    e->type = type;
    SetRenversementAccordNote(renversement);
    // Has to come after the type and inversion are stored, and before `mode` is read in the next
    // call, since it sets the mode that goes with the rows.
    IntervallesAccordCourant();
    AppliqueAccordNotes(doc, e->mode, portee, element, ecoute);
    // Tells that the type was accepted, not that notes were added: AppliqueAccordNotes may have
    // found no target.
    return 1;
}

// --------------------------------------------------------------- menus

int16_t MenuTypesAccord(int16_t hauteur, int16_t typeCourant, Boolean avecCommeAvant, Boolean avecRenversements)
{
    MenuHandle m = CreeMenuTemporaireSouris();
    if (!m)
        return -1;
    char texte[kTailleTexteTypeAccord];
    // Separators are inserted as items too, so the item number is always the type plus 1: 27 items
    // for types 0 to 26.
    for (int16_t t = 0; t <= kNbTypesAccordNote; t++) {
        NomTypeAccord(hauteur, t, texte);
        InsereItemMenuUTF(m, texte, 999);
    }
    int16_t n = kNbTypesAccordNote + 1;
    int16_t commeAvant = -1, premierRenversement = -1;
    if (avecCommeAvant) {
        InsereItemMenuUTF(m, "-", 999);
        InsereItemMenuUTF(m, GetChaineApp(kChaineRangeesManuelles), 999);
        // `n` is the number of items so far. The separator takes n + 1 and the manual-rows entry n
        // + 2, so 29 after the 27 types.
        commeAvant = (int16_t)(n + 2);
        n = (int16_t)(n + 2);
    }
    if (avecRenversements) {
        InsereItemMenuUTF(m, "-", 999);
        char tampon[16];
        InsereItemMenuUTF(m, TexteListe(kListeRenversementsNote, 1, tampon, sizeof tampon), 999);
        for (int16_t k = 6; k <= 9; k++)
            InsereItemMenuUTF(m, TexteListe(kListeRenversementsNote, k, tampon, sizeof tampon), 999);
        // Six items are added: a separator, root position and four inversions. With the
        // manual-rows entry present n is 29, so root position is item 31 and the last inversion
        // item 35.
        premierRenversement = (int16_t)(n + 2);
        n = (int16_t)(n + 6);
    }
    const int16_t coche = typeCourant == kTypeRangeesEditees ? commeAvant : (int16_t)(typeCourant + 1);
    const int16_t choix = PopupMenuSouris(m, coche);
    DisposeMenuTemporaire(m);
    if (choix < 1 || choix > n)
        return -1;
    // An inversion is stored here directly and the rows rebuilt; the caller gets -1, as on cancel,
    // since no type was chosen.
    if (premierRenversement > 0 && choix >= premierRenversement) {
        SetRenversementAccordNote((int16_t)(choix - premierRenversement));
        IntervallesAccordCourant();
        return -1;
    }
    // The value returned, 28, lies outside the types, so a caller can tell this entry from a chord
    // type. Without the entry `commeAvant` is -1, which no choice can equal.
    if (choix == commeAvant)
        return (int16_t)(kNbTypesAccordNote + 2);
    const int16_t type = (int16_t)(choix - 1);
    return type == 0 || EstType(type) ? type : (int16_t)-1;
}

int16_t MenuRenversementsAccord(void)
{
    EtatAccordNote *e = Etat();
    MenuHandle m = CreeMenuTemporaireSouris();
    if (!m)
        return -1;
    char texte[16];
    InsereItemMenuUTF(m, TexteListe(kListeRenversementsNote, 1, texte, sizeof texte), 999);
    // Maps menu positions to inversions, because unused rows are left out: with only rows 0 and 2
    // in use, the third entry is inversion 3. The entry for root position is always there.
    int16_t renversements[5] = {0, -1, -1, -1, -1};
    int16_t nb = 1;
    for (int16_t k = 0; k < 4; k++)
        if (e->rangees[k].intervalle >= 1) {
            InsereItemMenuUTF(m, TexteListe(kListeRenversementsNote, (int16_t)(6 + k), texte, sizeof texte), 999);
            renversements[nb++] = (int16_t)(k + 1);
        }
    // Root position is checked when the current inversion is not among those offered.
    int16_t coche = 1;
    for (int16_t k = 0; k < nb; k++)
        if (renversements[k] == e->renversement)
            coche = (int16_t)(k + 1);
    const int16_t choix = PopupMenuSouris(m, coche);
    DisposeMenuTemporaire(m);
    // Only reports the choice: the caller has to store it and rebuild the rows. -1 means nothing
    // was chosen.
    return choix >= 1 && choix <= nb ? renversements[choix - 1] : (int16_t)-1;
}

// ------------------------------------------------------------ the dialog

int16_t DialogueAccordNote(SDoc *doc, int16_t indexPortee, int32_t element, Boolean ecoute)
{
    PartitionHdl partition = doc ? doc->partitionCourante : nullptr;
    if (!partition)
        return 0;
    EtatAccordNote *e = Etat();
    // Done at the first opening only; later ones show the rows as they were last left.
    if (!e->rangeesMontrees) {
        e->rangeesMontrees = 1;
        e->rangees[0] = RangeeAccordNote{1, 1};
        for (int r = 1; r < kNbRangeesAccordNote; r++)
            e->rangees[r] = RangeeAccordNote{1, 0};
        // The rows then follow the type in force (the presets at first).
        IntervallesAccordCourant();
    }
    // A single note targeted names the root of the type texts.
    PorteeHdl cible = nullptr;
    int16_t hauteurCible = -1;
    if (indexPortee >= 0 && indexPortee < (*partition)->nbPortees) {
        cible = (*partition)->portees[indexPortee];
        if (element >= 0 && element < (*cible)->nbElements)
            hauteurCible = Elts(cible)[element].hauteur;
    }
    // With the note in the bass it is no longer the root, so the type texts fall back to the
    // unknown root.
    gHauteurRacine = e->noteEnBasse ? -1 : hauteurCible;

    ContexteDialogue contexte;
    DialogPtr d = OuvreDialogue(kDialogueAccordNote, 3, false, false, true, &contexte);
    if (!d)
        return 0;
    SetDialogCancelItem(d, kItemAnnuler);
    for (int16_t item : {kItemMode, kItemType, kItemRenversement})
        DefAfficheItemSurvol(d, item, (ControlUserItemProcPtr)DessineItemAccordNote);
    for (int r = 0; r < kNbRangeesAccordNote; r++)
        DefAfficheItemSurvol(d, (int16_t)(kPremierItemRangee + 3 * r + 2), (ControlUserItemProcPtr)DessineItemAccordNote);
    MontreEtat(d);

    int16_t item = 0;
    Point souris = {0, 0};
    EventRecord evenement;
    // Each edit goes straight into the shared settings, and the music itself changes only after
    // the loop, on OK.
    for (;;) {
        BoucleDialogueModale(&contexte, &item, &souris, &evenement);
        if (item == kItemAnnuler)
            break;
        if (item == kItemOK) {
            // The state of the button is checked again, so an OK that MontreEtat disabled does not
            // close the dialog.
            if (EstItemActif(d, kItemOK))
                break;
            continue;
        }
        if (item == kItemEcoute) {
            int16_t hauteurs[kNbRangeesAccordNote + 1];
            HauteursEcoute(hauteurCible >= 0 && !e->noteEnBasse ? hauteurCible : (int16_t)kHauteurSansRacine,
                           hauteurs);
            // The targeted staff gives the instrument; without one, the first staff that accepts
            // chords is used, and if there is none nothing is played.
            PorteeHdl p = cible;
            for (int16_t k = 0; !p && k < (*partition)->nbPortees; k++)
                if ((*partition)->portees[k] && PorteeAccords((*partition)->portees[k]))
                    p = (*partition)->portees[k];
            if (p)
                JoueListeNotes(partition, (*p)->indexInstrument, hauteurs);
            continue;
        }
        if (item == kItemMode) {
            const int16_t choix = PopupMenuRessource(kListeModesAccordNote, (int16_t)(e->mode + 1));
            if (choix >= 1 && choix <= 2) {
                // The rows keep their numbers but change meaning: 5 is a fifth in degrees and four
                // semitones in chromatic mode. They no longer match the named type, so they become
                // hand-set rows in root position.
                e->mode = (int16_t)(choix - 1);
                e->type = kTypeRangeesEditees;
                e->renversement = 0;
            }
        } else if (item == kItemType) {
            // The two optional parts of the menu are left out, so the answer can only be a type or
            // -1.
            const int16_t type = MenuTypesAccord(gHauteurRacine, e->type, false, false);
            if (type >= 0 && type <= kNbTypesAccordNote) {
                e->type = type;
                IntervallesAccordCourant();
            }
        } else if (item == kItemRenversement) {
            const int16_t renversement = PopupRenversementDialogue();
            if (renversement >= 0) {
                e->renversement = renversement;
                IntervallesAccordCourant();
            }
        } else if (item == kItemNoteEnBasse) {
            e->noteEnBasse = e->noteEnBasse ? 0 : 1;
            // The option decides both what the note is called and how the tones are placed, so the
            // root name and the rows are updated together.
            gHauteurRacine = e->noteEnBasse ? -1 : hauteurCible;
            IntervallesAccordCourant();
        } else if (item >= kPremierItemRangee && item <= kDernierItemRangee) {
            // Touching any part of a row detaches the rows from the type and from its inversion.
            RangeeAccordNote &r = e->rangees[(item - kPremierItemRangee) / 3];
            e->type = kTypeRangeesEditees;
            e->renversement = 0;
            const int genre = (item - kPremierItemRangee) % 3;
            if (genre < 2) {
                // Part 0 is the "below" button and part 1 the "above" one, so the part number is
                // the direction itself.
                r.dessus = (uint8_t)genre;
            } else {
                const int16_t liste =
                    e->mode == kModeDiatonique ? kListeIntervallesDiatoniques : kListeIntervallesChromatiques;
                const int16_t choix = PopupMenuRessource(liste, (int16_t)(r.intervalle < 1 ? 1 : r.intervalle + 1));
                if (choix >= 1)
                    r.intervalle = (int16_t)(choix - 1);
            }
        } else {
            continue;
        }
        MontreEtat(d);
    }
    FermeDialogue(&contexte);
    // The root name only holds for this dialog's target, so it is forgotten on cancel as well as
    // on OK.
    gHauteurRacine = -1;
    if (item != kItemOK)
        return 0;
    // Hand-set rows name no type: a type left pending would find no chord
    // for the next note entered, and enter nothing.
    if (e->type < 0) {
        gEnAttente = false;
        gChoixPendantClic = true;
    }
    AppliqueAccordNotes(doc, e->mode, indexPortee, element, ecoute);
    return 1;
}

// ------------------------------------------------------- chord reduction

int32_t ReduitAccordElement(PorteeHdl portee, int32_t element, int32_t garde)
{
    // Returns the index after the chord so that a caller can step on. A bad index gives element +
    // 1, which still moves a loop forward.
    if (!portee || element < 0 || element >= (*portee)->nbElements)
        return element + 1;
    const int32_t n = (*portee)->nbElements;
    // `element` may be any note of the chord: the search goes back to the first and then follows
    // the chord flags to the last.
    const int32_t debut = GetDebutAccord(portee, element);
    int32_t fin = debut;
    while (fin + 1 < n && (Elts(portee)[fin].drapeaux & kDrapeauAccord))
        fin++;
    if (fin == debut)
        return fin + 1;
    int32_t reste = garde;
    if (garde < debut || garde > fin) {
        // With no note to keep inside the chord, the last one stays, or the one before it if the
        // last has no pitch. Reducing 60, 64, 67 with -1 keeps the third element and gives it
        // pitch 60.
        reste = fin;
        if (Elts(portee)[fin].hauteur < 0 && fin > debut)
            reste = fin - 1;
        // The note kept takes the chord's lowest pitch, with its spelling.
        int32_t plusBas = -1;
        for (int32_t i = debut; i <= fin; i++)
            if (Elts(portee)[i].hauteur >= 0 && (plusBas < 0 || Elts(portee)[i].hauteur < Elts(portee)[plusBas].hauteur))
                plusBas = i;
        if (plusBas >= 0 && plusBas != reste) {
            EltPortee *k = &Elts(portee)[reste];
            k->hauteur = Elts(portee)[plusBas].hauteur;
            k->orthographe = Elts(portee)[plusBas].orthographe;
        }
    }
    // The elements are marked and left in place, so indexes stay valid while ReduitAccordsPlage
    // goes on; the caller runs TraiteElementsModifies afterwards, as ConstruitPortee does.
    for (int32_t i = debut; i <= fin; i++)
        if (i != reste)
            MarqueElementModifie(portee, i);
    return fin + 1;
}

void ReduitAccordsPlage(PorteeHdl portee, int32_t premier, int32_t fin, int32_t garde)
{
    // The larger of the two indexes is taken so that the loop always advances. A range that starts
    // inside a chord reduces the whole chord, and a null staff ends the loop at once.
    for (int32_t i = std::max<int32_t>(0, premier); portee && i < fin && i < (*portee)->nbElements;)
        i = std::max(i + 1, ReduitAccordElement(portee, i, garde));
}

// ------------------------------------------------------ the chord chooser

Boolean GetAccordChoisiEnAttente(void) { return gEnAttente; }
void SetAccordChoisiEnAttente(Boolean enAttente)
{
    gEnAttente = enAttente;
    gChoixPendantClic = false;
}

void RestaureAccordChoisiEnAttente(Boolean garde)
{
    // `garde` is the state saved before the click. It is put back unless the dialog ended the
    // pending type meanwhile, and the flag is then cleared so that it counts for one click only.
    if (!gChoixPendantClic)
        gEnAttente = garde;
    gChoixPendantClic = false;
}

void ChoisitAccordEnAttente(int16_t type)
{
    // Only a chord type or the presets can be pending; a separator or hand-set rows, whose type is
    // negative, switch the waiting off.
    gEnAttente = type == 0 || (type > 0 && type <= kNbTypesAccordNote && EstType(type));
}

int32_t ChercheAccordChoisi(int16_t hauteur, int32_t type)
{
    // A chord is identified by its type alone: the pitch is checked for range but does not change
    // the answer, and -1 means no chord.
    if (hauteur < 0 || hauteur > 127 || type < 0 || type > kNbTypesAccordNote)
        return -1;
    return type == 0 || EstType((int16_t)type) ? type : -1;
}

// The note just entered by a right click: the last settings build its
// chord.
void AccordChoisiSurNote(SDoc *doc, int16_t portee, int32_t element, Boolean)
{
    AppliqueAccordNoteDernier(doc, portee, element, false);
}

// The pending type builds the chord of the note entered.
Boolean CompleteAccordChoisi(int32_t accord, int32_t, SDoc *doc, int16_t portee, int32_t element, Boolean)
{
    if (accord < 0 || accord > kNbTypesAccordNote)
        return false;
    // The inversion in force is passed back unchanged, so the pending type follows the last
    // inversion chosen. False comes back for a separator as well.
    return AppliqueTypeAccordNote((int16_t)accord, GetRenversementAccordNote(), doc, portee, element, false) != 0;
}

Boolean PlaceAccordChoisi(SDoc *doc, int16_t portee, int32_t element, Boolean)
{
    return DialogueAccordNote(doc, portee, element, false) != 0;
}

int32_t DernierTypeAccord(void) { return GetTypeAccordNote(); }

int32_t DialogueChoixAccord(SDoc *doc, int16_t portee, int32_t element, int32_t type)
{
    // A chord type named by the caller starts the dialog; the presets (0)
    // leave the rows the user set.
    EtatAccordNote *e = Etat();
    // Setting the rows only on a change of type keeps the current ones when the same type is asked
    // for again.
    if (type != e->type && EstType((int16_t)type)) {
        e->type = (int16_t)type;
        IntervallesAccordCourant();
    }
    const int16_t fait = DialogueAccordNote(doc, portee, element, false);
    // From a note's pop-up, the type chosen stays pending: the notes
    // entered next with the right button become chords of it.
    if (fait && portee >= 0 && element >= 0)
        ChoisitAccordEnAttente(e->type);
    // Still 1 when the rows were hand-set: the dialog was confirmed, even though no type stays
    // pending.
    return fait;
}
