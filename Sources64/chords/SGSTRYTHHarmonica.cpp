// Harmonica tablature; see the header.
#include "SGSTRYTHHarmonica.h"

#include "BREPOBJ.h"
#include "BreCurseurs.h"
#include "BrePaletteTablature.h"
#include "BreTablature.h"
#include "Portees.h"
#include "SGSTRYTHSaisie.h"
#include "TypesPortees.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

namespace {

// The cap of 16 notes comes from the string byte: a chord note's rank goes in its high four bits,
// so ranks 0 to 15 are all it can hold.
enum { kCurseurOccupe = 38, kNotesAccordMax = 16 };

// One built-in tuning as typed in below. Pitches are MIDI notes in hole order, and 0 stands for a
// hole that gives no note in that list.
struct Source {
    int32_t id;
    // The key the lists are written in; the staff's own key is applied as a shift from this pitch.
    uint16_t reference;
    const char *nomFr, *nomGb;
    uint16_t nbTrous, coulisse;
    uint8_t premierTrou, valves;
    // These lists only point at their numbers and do not own them. The numbers live as long as
    // kSources because it is initialised in place at namespace scope; a Source built in a function
    // and returned would be left with dangling lists.
    std::initializer_list<int> souffle, aspire, coulisseSouffle, coulisseAspire;
    // Row v becomes playing code 2 + v, so even rows are draw notes and odd rows blow notes. In
    // the valved Richter tuning, hole 2 blows 64 and draws 67: row 0 holds 66, row 1 holds 63 and
    // row 2 holds 65.
    std::initializer_list<int> valve[5];
};

// Macros, so that several rows of the table can paste in the same braced list.
#define RICHTER_SOUFFLE {60, 64, 67, 72, 76, 79, 84, 88, 91, 96}
#define RICHTER_ASPIRE {62, 67, 71, 74, 77, 81, 83, 86, 89, 93}

// A row's position is the index GetModeleHarmonica takes, and it differs from the id in the first
// column: id 3 is at index 1, id 1 at index 4. Code holding an id must go through
// ChercheModeleHarmonica. The number of rows must match kNbModelesHarmonica, as an absent row
// would have null names.
const Source kSources[kNbModelesHarmonica] = {
    {0, 60, "Diatonique Majeur", "Diatonic Major", 10, 0, 0, 0, RICHTER_SOUFFLE, RICHTER_ASPIRE, {}, {}, {}},
    {3, 60, "Diatonique Mineur", "Natural Minor Diatonic", 10, 0, 0, 0, {60, 63, 67, 72, 75, 79, 84, 87, 91, 96},
     {62, 67, 70, 74, 77, 81, 82, 86, 89, 93}, {}, {}, {}},
    {4, 60, "Harmonique Mineur", "Harmonic Minor", 10, 0, 0, 0, {60, 63, 67, 72, 75, 79, 84, 87, 91, 96},
     {62, 67, 71, 74, 77, 80, 83, 86, 89, 92}, {}, {}, {}},
    {2, 60, "Melody Maker", "Melody Maker", 10, 0, 0, 0, {60, 64, 69, 72, 76, 79, 84, 88, 91, 96},
     {62, 67, 71, 74, 78, 81, 83, 86, 90, 93}, {}, {}, {}},
    {1, 60, "Chromatique", "Chromatic", 12, 1, 0, 0, {60, 64, 67, 72, 72, 76, 79, 84, 84, 88, 91, 96},
     {62, 65, 69, 71, 74, 77, 81, 83, 86, 89, 93, 95}, {61, 65, 68, 73, 73, 77, 80, 85, 85, 89, 92, 97},
     {63, 66, 70, 72, 75, 78, 82, 84, 87, 90, 94, 98}, {}},
    {5, 48, "Chromatique 16 trous", "Chromatic 16 holes", 16, 1, 5, 0,
     {48, 52, 55, 60, 60, 64, 67, 72, 72, 76, 79, 84, 84, 88, 91, 96},
     {50, 53, 57, 59, 62, 65, 69, 71, 74, 77, 81, 83, 86, 89, 93, 95},
     {49, 53, 56, 61, 61, 65, 68, 73, 73, 77, 80, 85, 85, 89, 92, 97},
     {51, 54, 58, 60, 63, 66, 70, 72, 75, 78, 82, 84, 87, 90, 94, 98}, {}},
    {6, 60, "Diatonique Lydien", "Diatonic Country", 10, 0, 0, 0, RICHTER_SOUFFLE,
     {62, 67, 71, 74, 78, 81, 83, 86, 89, 93}, {}, {}, {}},
    {7, 60, "Accordage Richter (valve)", "Richter tuned (valved)", 10, 0, 0, 1, RICHTER_SOUFFLE, RICHTER_ASPIRE, {}, {},
     {{61, 66, 70, 73, 0, 80, 82, 85, 0, 92},
      {71, 63, 0, 0, 75, 78, 0, 87, 90, 94},
      {0, 65, 69, 0, 0, 0, 0, 0, 0, 0},
      {},
      {0, 0, 68, 0, 0, 0, 0, 0, 0, 0}}},
    {8, 60, "Valve SUB30 Ultrabend", "Valved SUB30 Ultrabend", 10, 0, 0, 1, RICHTER_SOUFFLE, RICHTER_ASPIRE, {}, {},
     {{61, 65, 68, 73, 0, 80, 82, 85, 88, 92},
      {71, 63, 66, 83, 75, 78, 0, 87, 90, 95},
      {0, 66, 69, 0, 0, 0, 0, 0, 0, 0},
      {0, 0, 0, 0, 0, 0, 0, 0, 0, 94},
      {0, 0, 70, 0, 0, 0, 0, 0, 0, 0}}},
};

// Notes past the array's capacity are dropped, and holes past the end of a short list are not
// written, so the target must be zeroed beforehand.
void Remplit(uint8_t *cible, std::initializer_list<int> notes)
{
    int k = 0;
    for (int n : notes)
        if (k < kNbTrousHarmonica)
            cible[k++] = (uint8_t)n;
}

// The tunings are converted on the first call and kept for the whole run, so pointers into the
// result stay valid. The flag is a plain bool: the first call must not run on two threads at once.
const ModeleHarmonica *Modeles()
{
    static ModeleHarmonica modeles[kNbModelesHarmonica];
    static bool prets = false;
    if (!prets) {
        for (int k = 0; k < kNbModelesHarmonica; k++) {
            const Source &s = kSources[k];
            ModeleHarmonica &m = modeles[k];
            memset(&m, 0, sizeof m);
            m.id = s.id;
            m.reference = s.reference;
            m.baseDefaut = s.reference;
            snprintf(m.nomFr, sizeof m.nomFr, "%s", s.nomFr);
            snprintf(m.nomGb, sizeof m.nomGb, "%s", s.nomGb);
            m.nbTrous = s.nbTrous;
            m.coulisse = s.coulisse;
            m.premierTrou = s.premierTrou;
            m.valves = s.valves;
            Remplit(m.souffle, s.souffle);
            Remplit(m.aspire, s.aspire);
            Remplit(m.coulisseSouffle, s.coulisseSouffle);
            Remplit(m.coulisseAspire, s.coulisseAspire);
            for (int v = 0; v < 5; v++)
                Remplit(m.notesValves[v], s.valve[v]);
        }
        prets = true;
    }
    return modeles;
}

// Null without a staff or a tablature record. The pointer leads inside a handle's block, so it
// must not be kept across anything that may move or resize that block.
TablaturePortee *Record(PorteeHdl portee)
{
    TablaturePorteeHdl t = portee ? GetTablaturePortee(portee) : nullptr;
    return t ? *t : nullptr;
}

// Out-of-range indices give null, which lets the neighbour tests below ask for the element before
// the first or after the last. The pointer is valid only while the element block stays put.
EltPortee *Element(PorteeHdl portee, int32_t i)
{
    if (!portee || !(*portee)->elements || i < 0 || i >= (*portee)->nbElements)
        return nullptr;
    return &((EltPortee *)*(*portee)->elements)[i];
}

// Clamps to 0..127, the MIDI range. Callers skip a 0 entry first: it means no note, and a shift of
// 5 would turn it into a playable pitch 5.
uint8_t Transpose(uint8_t note, int32_t d)
{
    const int32_t v = (int32_t)note + d;
    return (uint8_t)(v < 0 ? 0 : v > 127 ? 127 : v);
}

// Builds the staff's own tuning from its record. The notes are taken as stored, with no shift for
// the key, unlike the built-in tunings.
void ModelePerso(const HarmonicaTablature &h, ModeleHarmonica *m)
{
    memset(m, 0, sizeof *m);
    m->id = kModeleHarmonicaPerso;
    m->reference = h.valeur1;
    m->baseDefaut = h.valeur1;
    // The precision stops the read after 31 characters, so a stored name filling its field without
    // a terminator is not overrun.
    snprintf(m->nomFr, sizeof m->nomFr, "%.31s", h.nomModele);
    snprintf(m->nomGb, sizeof m->nomGb, "%.31s", h.nomModele);
    // The count comes from stored data; the clamp keeps loops over the holes inside the fixed
    // arrays.
    m->nbTrous = (uint16_t)(h.valeursModele[0] > (int)kNbTrousHarmonica ? (int)kNbTrousHarmonica : (int)h.valeursModele[0]);
    m->coulisse = h.valeursModele[1];
    m->premierTrou = h.valeursModele[2];
    m->valves = h.valeursModele[3];
    memcpy(m->souffle, h.trous[0], kNbTrousHarmonica);
    memcpy(m->aspire, h.trous[1], kNbTrousHarmonica);
    memcpy(m->coulisseSouffle, h.trous[2], kNbTrousHarmonica);
    memcpy(m->coulisseAspire, h.trous[3], kNbTrousHarmonica);
    // The size is the destination's, so the record's rows must keep the same layout and be at
    // least as large.
    memcpy(m->notesValves, h.rangees, sizeof m->notesValves);
}

int32_t NbTrous(const ModeleHarmonica &m) { return m.nbTrous > (int32_t)kNbTrousHarmonica ? (int32_t)kNbTrousHarmonica : (int32_t)m.nbTrous; }

Boolean EstFixee(const EltPortee *e) { return (e->drapeaux & kDrapeauCordeFixee) != 0; }

// The hole of array k nearest to `reference` holding the pitch, -1 none.
int32_t TrouProche(const TableNotesHarmonica &t, int32_t k, int32_t hauteur, int32_t reference)
{
    // A strict comparison keeps the lower hole on a tie. The 12-hole chromatic blows 72 at indices
    // 3 and 4: reference 6 picks 4, reference 3 picks 3. Pitch 0 is refused because it would match
    // empty cells.
    int32_t meilleur = -1;
    for (int32_t h = 0; h < NbTrous(t.modele); h++)
        if (hauteur > 0 && t.notes[k][h] == hauteur &&
            (meilleur < 0 || abs(h - reference) < abs(meilleur - reference)))
            meilleur = h;
    return meilleur;
}

// A single note re-placed near a reference note's hole and code.
void ReplacePres(EltPortee *e, const TableNotesHarmonica &t, int32_t trou, int32_t code)
{
    // Bit 0 of a code is the breath side, 1 for blow and 0 for draw. The high four bits of the
    // string byte hold the note's rank in its chord and are put back unchanged. The attempts run
    // from the easiest move to the last resort; if none succeeds the note keeps its present place.
    const int32_t cote = code & 1, rang = GetCordeElement(e) & 0xF0;
    auto Pose = [&](int32_t h, int32_t c) { SetCordeCaseElement(e, (uint8_t)(rang | c), (uint8_t)h); };
    int32_t h = TrouProche(t, cote, e->hauteur, trou);
    if (h >= 0)
        return Pose(h, cote);
    // Next choice: stay on the same hole and side with an altered note. After draw hole 3 (index
    // 2, pitch 71) with bends on, pitch 69 has no natural draw hole, and level 2 finds it on that
    // same hole as code 4.
    for (int32_t l = 1; l <= 6; l++) {
        const int32_t c = cote + 2 * l;
        if (TrouProche(t, c, e->hauteur, trou) == trou && trou >= 0)
            return Pose(trou, c);
    }
    h = TrouProche(t, cote ^ 1, e->hauteur, trou);
    if (h >= 0)
        return Pose(h, cote ^ 1);
    // Then any code from 2 to 13, on either side, whose hole is closest; the lower code wins a
    // tie.
    int32_t meilleurCode = -1, meilleurTrou = -1;
    for (int32_t c = 2; c <= 13; c++) {
        const int32_t p = TrouProche(t, c, e->hauteur, trou);
        if (p >= 0 && (meilleurCode < 0 || abs(p - trou) < abs(meilleurTrou - trou))) {
            meilleurCode = c;
            meilleurTrou = p;
        }
    }
    if (meilleurCode >= 0)
        return Pose(meilleurTrou, meilleurCode);
    // Codes 15 and 14, which the overblows option fills, are tried only when nothing else gives
    // the pitch.
    for (int32_t c : {15, 14})
        if ((h = TrouProche(t, c, e->hauteur, trou)) >= 0)
            return Pose(h, c);
}

// The holes of array k for the chord's notes; the number of notes placed.
int32_t PlaceAccord(const TableNotesHarmonica &t, int32_t k, const int32_t *hauteurs, int32_t n, int32_t *trous)
{
    for (int32_t j = 0; j < n; j++)
        trous[j] = -1;
    const int32_t nb = NbTrous(t.modele);
    // A single note takes the lowest hole that sounds it, with no need for the grouping below.
    if (n == 1) {
        for (int32_t h = 0; h < nb; h++)
            if (hauteurs[0] > 0 && t.notes[k][h] == hauteurs[0]) {
                trous[0] = h;
                return 1;
            }
        return 0;
    }
    // For each hole, the index of the chord note it sounds, or -1. When two chord notes share a
    // pitch the first one gets the mark, so the second stays unplaced.
    int32_t marque[kNbTrousHarmonica];
    for (int32_t h = 0; h < nb; h++) {
        marque[h] = -1;
        for (int32_t j = 0; j < n && marque[h] < 0; j++)
            if (hauteurs[j] > 0 && t.notes[k][h] == hauteurs[j])
                marque[h] = j;
    }
    // Runs of marked holes: first hole, end (exclusive), and whether an
    // unmarked hole closes them.
    int32_t debut[kNbTrousHarmonica], fin[kNbTrousHarmonica];
    Boolean ferme[kNbTrousHarmonica];
    int32_t runs = 0;
    for (int32_t h = 0; h < nb;) {
        if (marque[h] < 0) {
            h++;
            continue;
        }
        debut[runs] = h;
        while (h < nb && marque[h] >= 0)
            h++;
        fin[runs] = h;
        // False only for a run that reaches the last hole.
        ferme[runs] = h < nb;
        runs++;
    }
    if (runs == 0)
        return 0;
    // Starts from the first run, then takes the span of two neighbouring closed runs when it is
    // wider. Blow notes 60, 64 and 72 on a Richter harp mark indices 0, 1 and 3: the runs 0..2 and
    // 3..4 (ends excluded) join into 0..4, and all three notes are placed although hole 3 lies
    // between them.
    int32_t de = debut[0], a = fin[0];
    for (int32_t i = 0; i + 1 < runs; i++)
        if (ferme[i] && ferme[i + 1] && fin[i + 1] - debut[i] > a - de) {
            de = debut[i];
            a = fin[i + 1];
        }
    // If a pitch occurs twice in the span, the higher hole overwrites the lower: with 67 and 72
    // blown on the 12-hole chromatic, 72 ends at index 4, not 3.
    for (int32_t h = de; h < a; h++)
        if (marque[h] >= 0)
            trous[marque[h]] = h;
    int32_t places = 0;
    for (int32_t j = 0; j < n; j++)
        places += trous[j] >= 0;
    return places;
}

// The palette counts holes from 1 and the tables from 0, hence the shift here and its reverse in
// FixePositionPalette.
int32_t PositionPalette(PorteeHdl) { return GetPosCaseTablature() - 1; }
int32_t CodePalette(PorteeHdl) { return (GetSouffleHarmonica() ? 1 : 0) + 2 * GetOptionHarmonica(); }
void FixePositionPalette(PorteeHdl, int32_t valeur) { SetPosCaseTablature((int8_t)(valeur + 1)); }
// The inverse of CodePalette: code 5 selects blow with option 2, and reading the palette back
// gives 1 + 2 * 2 = 5.
void FixeCodePalette(PorteeHdl, int32_t valeur)
{
    SetSouffleHarmonica((valeur & 1) != 0);
    SetOptionHarmonica((int16_t)((valeur >> 1) & 15));
}

// Compares only the breath sides, since one breath cannot blow and draw: codes 1 and 5 go
// together, 1 and 4 do not. EstCompatibleHarmonica also compares the holes.
Boolean Compatibles(PorteeHdl portee, int32_t a, int32_t b)
{
    // The chord-entry check gives the two codes.
    return !portee || (*portee)->type != kPorteeTablature || ((a ^ b) & 1) == 0;
}

} // namespace

// Takes an index, not an id. The result is the shared table entry in its reference key;
// CalculeModeleHarmonica gives the tuning in the staff's key.
const ModeleHarmonica *GetModeleHarmonica(int32_t k)
{
    return k >= 0 && k < kNbModelesHarmonica ? &Modeles()[k] : nullptr;
}

int32_t ChercheModeleHarmonica(int32_t id)
{
    for (int32_t k = 0; k < kNbModelesHarmonica; k++)
        if (Modeles()[k].id == id)
            return k;
    return -1;
}

// Fills *m with a private copy, so the shift never touches the shared table. False without a
// tablature record, without m, or for an unknown id, and *m is then untouched.
Boolean CalculeModeleHarmonica(int32_t id, PorteeHdl portee, ModeleHarmonica *m)
{
    const TablaturePortee *t = Record(portee);
    if (!t || !m)
        return false;
    if (id == kModeleHarmonicaPerso) {
        ModelePerso(t->harmonica, m);
    } else {
        const int32_t k = ChercheModeleHarmonica(id);
        if (k < 0)
            return false;
        *m = Modeles()[k];
        // The shift in semitones from the tuning's key to the staff's. A staff set to 62 with a
        // tuning written at 60 gives 2, so a first blow note of 60 becomes 62. Empty holes stay 0.
        const int32_t d = (int32_t)t->harmonica.valeur1 - (int32_t)m->reference;
        for (int32_t h = 0; h < kNbTrousHarmonica; h++) {
            m->souffle[h] = m->souffle[h] ? Transpose(m->souffle[h], d) : 0;
            m->aspire[h] = m->aspire[h] ? Transpose(m->aspire[h], d) : 0;
            if (m->coulisseSouffle[h])
                m->coulisseSouffle[h] = Transpose(m->coulisseSouffle[h], d);
            if (m->coulisseAspire[h])
                m->coulisseAspire[h] = Transpose(m->coulisseAspire[h], d);
            for (int v = 0; v < 5; v++)
                if (m->notesValves[v][h])
                    m->notesValves[v][h] = Transpose(m->notesValves[v][h], d);
        }
    }
    // Slide and valve tunings use codes 2 and up for their own notes, so bends and overblows are
    // read only for plain harps and stay 0 for the others.
    if (!m->coulisse && !m->valves) {
        m->bends = t->harmonica.options[kOptionBends];
        m->overblows = t->harmonica.options[kOptionOverblows];
    }
    return true;
}

Boolean CalculeTableNotesHarmonica(int32_t id, PorteeHdl portee, TableNotesHarmonica *table)
{
    if (!table)
        return false;
    // Zeroing comes first because 0 marks a code and hole with no note, and the code below writes
    // only the cells that exist.
    memset(table, 0, sizeof *table);
    if (!CalculeModeleHarmonica(id, portee, &table->modele))
        return false;
    const ModeleHarmonica &m = table->modele;
    for (int32_t h = 0; h < NbTrous(m); h++) {
        const int32_t B = m.souffle[h], D = m.aspire[h];
        // The first index is the playing code: 0 draw, 1 blow, then even codes for draw and odd
        // for blow.
        table->notes[0][h] = (uint8_t)D;
        table->notes[1][h] = (uint8_t)B;
        // With a slide, codes 2 and 3 are the draw and blow notes with the slide in, and no higher
        // code is filled.
        if (m.coulisse) {
            table->notes[2][h] = m.coulisseAspire[h];
            table->notes[3][h] = m.coulisseSouffle[h];
            continue;
        }
        if (m.valves) {
            for (int v = 0; v < 5; v++)
                table->notes[2 + v][h] = m.notesValves[v][h];
            continue;
        }
        if (m.bends) {
            // Only the higher note of a hole bends, and it stops above the lower one. Hole 3 with
            // blow 67 and draw 71 gives 70, 69 and 68 as codes 2, 4 and 6; hole 10 with blow 96
            // and draw 93 gives 95 and 94 as codes 3 and 5.
            for (int32_t l = 1; l <= 6 && D > B && B < D - l; l++)
                table->notes[2 * l][h] = (uint8_t)(D - l);
            for (int32_t l = 1; l <= 6 && B > D && D < B - l; l++)
                table->notes[2 * l + 1][h] = (uint8_t)(B - l);
        }
        // One semitone above the hole's higher note, filed under the opposite breath: hole 6 with
        // blow 79 and draw 81 gives 82 as blow code 15, hole 10 gives 97 as draw code 14.
        if (m.overblows) {
            if (D > B)
                table->notes[15][h] = (uint8_t)(D + 1);
            if (B > D)
                table->notes[14][h] = (uint8_t)(B + 1);
        }
    }
    return true;
}

// The pitch of a code and hole, computed from the tuning instead of looked up in the note table;
// -1 when there is none. The last parameter is not used.
int32_t GetHauteurHarmonica(PorteeHdl portee, int32_t code, int32_t trou, int32_t)
{
    const TablaturePortee *t = Record(portee);
    ModeleHarmonica m;
    if (!t || trou < 0 || trou >= kNbTrousHarmonica || code < 0 ||
        !CalculeModeleHarmonica(t->harmonica.modele, portee, &m))
        return -1;
    const Boolean souffle = (code & 1) != 0;
    // The mask drops the chord rank, so a whole string byte can be passed as the code. Level 0 is
    // the natural note and level 7 covers codes 14 and 15.
    const int32_t niveau = (code >> 1) & 7;
    const int32_t naturelle = souffle ? m.souffle[trou] : m.aspire[trou];
    int32_t p;
    // With a slide, any level other than 0 means the slide is in.
    if (m.coulisse)
        p = niveau == 0 ? naturelle : souffle ? m.coulisseSouffle[trou] : m.coulisseAspire[trou];
    else if (niveau == 7)
        p = souffle ? m.aspire[trou] + 1 : m.souffle[trou] + 1;
    else
        p = naturelle ? naturelle - niveau : 0;
    return p > 0 ? p : -1;
}

// Both results are set to kTrouHarmonicaAucun before the search, so a caller sees that value
// whenever nothing is found.
void ChercheDoigteHarmonica(PorteeHdl portee, int32_t hauteur, int8_t *code, int8_t *trou)
{
    *code = (int8_t)kTrouHarmonicaAucun;
    *trou = (int8_t)kTrouHarmonicaAucun;
    const TablaturePortee *t = Record(portee);
    TableNotesHarmonica table;
    if (!t || hauteur <= 0 || !CalculeTableNotesHarmonica(t->harmonica.modele, portee, &table))
        return;
    // Codes are searched in order, so natural notes win over altered ones and draw over blow. On a
    // Richter harp in its own key, 67 gives code 0 at index 1, not the blow note at index 2.
    for (int32_t k = 0; k < kNbCodesHarmonica; k++)
        for (int32_t h = 0; h < NbTrous(table.modele); h++)
            if (table.notes[k][h] == hauteur) {
                *code = (int8_t)k;
                *trou = (int8_t)h;
                return;
            }
}

void FormateTrouHarmonica(PorteeHdl portee, int32_t trou, char *texte, size_t taille)
{
    if (!texte || taille == 0)
        return;
    const TablaturePortee *t = Record(portee);
    const int32_t n = trou + 1;
    // Only the staff's own tuning can number its holes from a later one. With a first hole of 5,
    // index 2 prints as 3' and index 4 as 1.
    const int32_t premier = t && t->harmonica.modele == kModeleHarmonicaPerso ? t->harmonica.valeursModele[2] : 0;
    if (premier > 0 && n < premier)
        snprintf(texte, taille, "%d'", (int)n);
    else if (premier > 0)
        snprintf(texte, taille, "%d", (int)(n - premier + 1));
    else
        snprintf(texte, taille, "%d", (int)n);
}

Boolean EstCompatibleHarmonica(PorteeHdl portee, int32_t trou1, int32_t code1, int32_t trou2, int32_t code2)
{
    if (!portee || (*portee)->type != kPorteeTablature)
        return true;
    return trou1 != trou2 && ((code1 ^ code2) & 1) == 0;
}

void CalculeTablatureHarmonica(PorteeHdl portee)
{
    // The handle is kept and dereferenced at each use, so the record may move during the calls
    // below.
    TablaturePorteeHdl rec = portee ? GetTablaturePortee(portee) : nullptr;
    if (!rec)
        return;
    (*rec)->valide = 1;
    const int32_t n = (*portee)->nbElements;
    if (n <= 0 || !(*portee)->elements)
        return;
    TableNotesHarmonica table;
    if (!CalculeTableNotesHarmonica((*rec)->harmonica.modele, portee, &table))
        return;
    (*rec)->marqueurHarmonica = (uint8_t)table.modele.coulisse;
    // Set after the last early return, so the cursor is always put back at the end.
    SetCurseur(kCurseurOccupe);
    // Old places are wiped before the search, so a note that finds no hole shows none; places
    // fixed by the user are left alone.
    for (int32_t i = 0; i < n; i++) {
        EltPortee *e = Element(portee, i);
        if (!EstFixee(e))
            SetCordeCaseElement(e, kTrouHarmonicaAucun, kTrouHarmonicaAucun);
    }
    // The chord flag on an element means the next one sounds with it, so a chord ends at its first
    // unflagged element. The walk also stops at a fixed note, and a group ending on one is not
    // placed.
    for (int32_t i = 0; i < n;) {
        int32_t fin = i;
        while (fin + 1 < n && (Element(portee, fin)->drapeaux & kDrapeauAccord) && !EstFixee(Element(portee, fin)))
            fin++;
        int32_t indices[kNotesAccordMax], hauteurs[kNotesAccordMax], nb = 0;
        for (int32_t k = i; k <= fin; k++)
            if (Element(portee, k)->hauteur >= 0 && nb < kNotesAccordMax) {
                indices[nb] = k;
                hauteurs[nb++] = Element(portee, k)->hauteur;
            }
        if (nb > 0 && !EstFixee(Element(portee, fin))) {
            int32_t meilleurs[kNotesAccordMax], trous[kNotesAccordMax], meilleurCompte = 0, code = 0;
            for (int32_t j = 0; j < nb; j++)
                meilleurs[j] = -1;
            // The whole chord shares one code, as it is played in one breath. The code placing the
            // most notes wins, the lowest on a tie. For 60, 64 and 67 on a Richter harp, code 0
            // places only 67, code 1 places all three and the loop stops.
            for (int32_t k = 0; k < kNbCodesHarmonica && meilleurCompte < nb; k++) {
                const int32_t compte = PlaceAccord(table, k, hauteurs, nb, trous);
                if (compte > meilleurCompte) {
                    meilleurCompte = compte;
                    code = k;
                    memcpy(meilleurs, trous, sizeof(int32_t) * (size_t)nb);
                }
            }
            // The string byte packs the code with the rank counted from the chord's last note:
            // three notes on code 1 get 33, 17 and 1. An unplaced note still gets a code here, so
            // only its hole tells that it has no place.
            for (int32_t j = 0; j < nb; j++)
                SetCordeCaseElement(Element(portee, indices[j]), (uint8_t)(code + (nb - 1 - j) * 16),
                                    (uint8_t)(meilleurs[j] < 0 ? kTrouHarmonicaAucun : meilleurs[j]));
        }
        i = fin + 1;
    }
    // A second pass, because a note may follow the one after it, which must already have a place.
    if ((*rec)->harmonica.options[kOptionSuitVoisines]) {
        // True for a note outside any chord: neither it nor the element before it carries the
        // chord flag.
        auto Seule = [&](int32_t k) {
            const EltPortee *e = Element(portee, k);
            return e && !(e->drapeaux & kDrapeauAccord) && !(k > 0 && (Element(portee, k - 1)->drapeaux & kDrapeauAccord));
        };
        auto Placee = [&](int32_t k) {
            const EltPortee *e = Element(portee, k);
            return e && e->hauteur >= 0 && GetCaseElement(e) != kTrouHarmonicaAucun;
        };
        for (int32_t i = 0; i < n; i++) {
            EltPortee *e = Element(portee, i);
            if (!Seule(i) || EstFixee(e) || !Placee(i))
                continue;
            // The previous note comes first. Since the loop goes left to right, its place is
            // already revised and a melody stays around one area. The mask removes the chord rank
            // from the neighbour's code.
            if (i > 0 && Placee(i - 1)) {
                const EltPortee *p = Element(portee, i - 1);
                ReplacePres(e, table, GetCaseElement(p), GetCordeElement(p) & 15);
            } else if (Seule(i + 1) && Placee(i + 1)) {
                const EltPortee *s = Element(portee, i + 1);
                ReplacePres(e, table, GetCaseElement(s), GetCordeElement(s) & 15);
            }
        }
    }
    SetCurseur(kCurseurSansPartition);
}

// The pitch the palette's present settings would enter: -2 without a record or with a hole out of
// range, -1 when the hole gives no note that way.
int32_t HauteurClicHarmonica(PorteeHdl portee)
{
    const TablaturePortee *t = Record(portee);
    ModeleHarmonica m;
    const int32_t trou = GetPosCaseTablature() - 1;
    if (!t || !CalculeModeleHarmonica(t->harmonica.modele, portee, &m) || trou < 0 || trou >= kNbTrousHarmonica)
        return -2;
    const int32_t code = (GetSouffleHarmonica() ? 1 : 0) + 2 * (GetOptionHarmonica() & 7);
    const int32_t h = GetHauteurHarmonica(portee, code, trou, 0);
    return h;
}

// Besides returning the pitch, a click may change the palette's breath side, and it must do so
// before the pitch is computed from the palette.
int32_t PositionDeClicHarmonica(PorteeHdl portee, int64_t point, EltPortee *e)
{
    const TablaturePortee *t = Record(portee);
    if (!t)
        return -2;
    if (t->harmonica.valeur3 == 2) {
        // Separate blow and draw lines: the band clicked chooses the side.
        const float y = (float)(int32_t)(uint32_t)((uint64_t)point >> 32);
        // The vertical position is the high half of the packed point. S is the height of one band,
        // and T and H are the top and height of the tablature in the layout.
        const float S = t->interligneMiseEnPage, H = (float)t->hauteurMiseEnPage;
        const float T = (float)((*portee)->rectLayout.top + t->yMiseEnPage);
        // Bands counted from the bottom, blow lowest: with T 100, H 40 and S 10, blow is 130 to
        // 140 and draw 120 to 130. In the other order blow is 100 to 110 and draw 110 to 120. A
        // click outside both keeps the present side.
        if (t->harmonica.options[kOptionOrdreBandes]) {
            const float B = T + H, C = T + H - S, D = C - S;
            if (y >= C && y < B)
                SetSouffleHarmonica(true);
            else if (y >= D && y < C)
                SetSouffleHarmonica(false);
        } else {
            if (y >= T && y < T + S)
                SetSouffleHarmonica(true);
            else if (y >= T + S && y < T + 2 * S)
                SetSouffleHarmonica(false);
        }
    }
    const int32_t h = HauteurClicHarmonica(portee);
    // The element's pitch is a signed byte, so it is written only from 0 to 127; error codes go
    // back to the caller and leave the element alone.
    if (e && h >= 0 && h <= 127)
        e->hauteur = (int8_t)h;
    return h;
}

void InstalleRoutinesHarmonica(PorteeHdl portee)
{
    TablaturePortee *t = portee && (*portee)->tablature ? (TablaturePortee *)*(*portee)->tablature : nullptr;
    if (!t)
        return;
    // Each routine is cast to one generic type, so the compiler cannot check these entries: a
    // caller must cast back to the exact signature, and changing a routine's parameters means
    // changing its callers through the table too.
    ProcTablature *r = t->OperationsTablature;
    r[kTabDessineEntete] = (ProcTablature)DessineEnteteHarmonica;
    r[kTabDessineLignes] = (ProcTablature)DessineLignesHarmonica;
    r[kTabDessineBarre] = (ProcTablature)DessineBarreHarmonica;
    r[kTabRelais4] = (ProcTablature)DessineElementHarmonica;
    r[kTabRecalculeGeometrie] = (ProcTablature)CalculeMetriquesHarmonica;
    r[kTabHauteurBloc] = (ProcTablature)GetHauteurBandesHarmonica;
    r[kTabYElement] = (ProcTablature)GetYElementHarmonica;
    r[kTabYLayout] = (ProcTablature)GetYElementLayoutHarmonica;
    r[kTabZone] = (ProcTablature)GetRectZoneHarmonica;
    r[kTabCadre] = (ProcTablature)GetRectCadreHarmonica;
    r[kTabAssigneCordes] = (ProcTablature)CalculeTablatureHarmonica;
    r[kTabRelais10] = (ProcTablature)PositionDeClicHarmonica;
    r[kTabClic] = (ProcTablature)MenuNoteHarmonica;
    r[kTabRoutine26] = (ProcTablature)PlaceMarqueHarmonica;
    r[kTabInfoSouris] = (ProcTablature)DessineCurseurHarmonica;
    r[kTabHarmonica] = (ProcTablature)DessineTempsHarmonica;
    r[kTabLargeurElement] = (ProcTablature)GetRectElementHarmonica;
    r[kTabRoutine25] = (ProcTablature)DessineOrnementHarmonica;
    // For a harmonica the generic fret is the hole index and the generic string is the playing
    // code; these four entries read and set them in the palette.
    r[kTabGetPosCase] = (ProcTablature)PositionPalette;
    r[kTabGetPosCorde] = (ProcTablature)CodePalette;
    r[kTabSetPosCase] = (ProcTablature)FixePositionPalette;
    r[kTabSetPosCorde] = (ProcTablature)FixeCodePalette;
    // This entry and the next are the two directions: code and hole to pitch, and pitch to the
    // first code and hole giving it.
    r[kTabHauteurCordeCase] = (ProcTablature)GetHauteurHarmonica;
    r[kTabCordeCaseHauteur] = (ProcTablature)ChercheDoigteHarmonica;
    r[kTabCordesDifferentes] = (ProcTablature)Compatibles;
}
