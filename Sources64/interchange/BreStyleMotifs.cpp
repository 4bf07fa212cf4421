// Style patterns and their arrangement over the song's bars; see the header.
#include "BreStyleMotifs.h"

#include "Accompagnement.h"
#include "ArithmetiqueMesures.h"
#include "BREPOBJ.h"
#include "BreRapports.h"
#include "BreAbandonUtilisateur.h"
#include "BreFiles.h"
#include "BreBandes.h"
#include "BreDocumentModele.h"
#include "BreEvenementsTries.h"
#include "DefinitionsAccordeon.h"
#include "Memory.h"
#include "MotifsAccompagnement.h"
#include "MouseKeys.h"
#include "Portees.h"
#include "SGSTRYTH.h"
#include "TempsElements.h"
#include "SGSTRYTHEditeur.h"
#include "BreSonsInstrument.h"
#include "SINSTRUM.h"
#include "TypesPortees.h"

#include <cstdio>
#include <algorithm>
#include <cstring>

namespace {

// The order is the track number the rest of the code computes with: 0 to 3 are drums, then come
// four blocks of nine starting at 4, 13, 22 and 31. Within a block the offsets are A8, A4, A2, A1,
// B8, B4, B2, B1 and Ending, so track 27 is "Guitar B4". These names also go into the names of the
// converted patterns.
const char *const kNomsPistes[kNbPistesStyle] = {
    "A", "B", "Fill-In", "Ending", "Bass A8 ", "Bass A4 ", "Bass A2 ", "Bass A1 ", "Bass B8 ", "Bass B4 ",
    "Bass B2 ", "Bass B1 ", "Bass Ending", "Piano A8 ", "Piano A4 ", "Piano A2 ", "Piano A1 ", "Piano B8 ",
    "Piano B4 ", "Piano B2 ", "Piano B1  ", "Piano Ending", "Guitar A8 ", "Guitar A4 ", "Guitar A2 ",
    "Guitar A1 ", "Guitar B8 ", "Guitar B4 ", "Guitar B2 ", "Guitar B1 ", "Guitar Ending", "Strings A8 ",
    "Strings A4 ", "Strings A2 ", "Strings A1 ", "Strings B8 ", "Strings B4 ", "Strings B2 ", "Strings B1 ",
    "Strings Ending"};

// A nonzero noteBatterie is what marks a row as a drum; pitched rows carry 0 there.
struct InstrumentStyle {
    const char *nom;
    int16_t noteBatterie;
    int16_t canal; // from 1
};

// Indexed by the part number used throughout: 0 to 17 are the drums, in the column order of the
// drum grid, and 18 to 21 are the bass, piano, guitar and strings that receive patterns.
// Reordering rows would attach patterns to the wrong sounds.
const InstrumentStyle kInstruments[24] = {
    {"Bass Drum", 36, 10},    {"Snare Drum", 38, 10}, {"Closed HiHat", 42, 10}, {"Open HiHat", 46, 10},
    {"Side Stick", 37, 10},   {"Cow Bell", 56, 10},   {"Ride Cymbal", 51, 10},  {"Crash Cymbal", 49, 10},
    {"Low Tom", 43, 10},      {"Med Tom", 47, 10},    {"High Tom", 50, 10},     {"Low Conga", 64, 10},
    {"High Conga", 63, 10},   {"Timbale", 66, 10},    {"Tambourine", 54, 10},   {"Hands Clap", 39, 10},
    {"Closed Shaker", 69, 10}, {"Closed Shaker", 70, 10}, {"Bass", 0, 2},       {"Piano", 0, 3},
    {"Guitar", 0, 5},         {"Strings", 0, 4},      {"Horns", 0, 6},          {"Tivane", 0, 1}};

const char kMemoireFaible[] = "La memoire devient trop faible pour continuer.";

// Maps a pitched part to the first of its nine tracks. Any part other than 18, 19 or 20 falls to
// the strings block, so callers must pass 18 to 21.
int32_t PremierePisteStyle(int32_t partie)
{
    switch (partie) {
    case 18: return 4;
    case 19: return 13;
    case 20: return 22;
    default: return 31;
    }
}

// Length in the style's own ticks, 120 to the beat. Drum tracks last 480; the others repeat every
// nine tracks, so track 23 gives (23 - 4) % 9 = 1, hence 480, and an ending gives index 8, hence
// 960.
int32_t LongueurPisteStyle(int32_t piste)
{
    static const int32_t kLongueurs[9] = {960, 480, 240, 120, 960, 480, 240, 120, 960};
    return piste < 4 ? 480 : kLongueurs[(piste - 4) % 9];
}

// The user's stop, kept for the import to read once it has failed.
Boolean Abandonne(void)
{
    // The file is closed here, at the moment the stop is seen, so callers only have to return
    // false and must not read from it again.
    if (!DemandeAbandonUtilisateur())
        return false;
    CloseFile();
    return true;
}

// Reports the shortage itself, so a caller just returns its failure value. It is asked again
// before each pattern because each conversion allocates a temporary score.
Boolean MemoireSuffisante(void)
{
    if (FreeMem() < 20480) {
        RapportIncoherence("%s", kMemoireFaible);
        return false;
    }
    return true;
}

// Low byte first: the bytes 34 12 read as 0x1234.
uint32_t Mot16Style(const ImportStyle &s, uint32_t o) { return OctetStyle(s, o) | OctetStyle(s, o + 1) << 8; }

// Rescales the style's ticks to score time: 480 become 161280, so one beat of 120 becomes 40320.
uint32_t Ticks(int32_t v) { return (uint32_t)MulDivArrondi(v, 161280, 480); }

// Creates one instrument slot and records its index in s.instruments, which the pattern
// conversions read. It must therefore have run for a part before any pattern of that part is
// converted.
Boolean AlloueInstrumentStyle(DocumentModele *, PartitionHdl partition, ImportStyle &s, int32_t patch, int32_t id)
{
    if (!MemoireSuffisante())
        return false;
    if (id < 0 || id > 23)
        return false;
    const InstrumentStyle &row = kInstruments[id];
    const Boolean batterie = row.noteBatterie != 0;
    // Patches in the file count from 1, programs from 0: patch 25 gives program 24. A patch of 0
    // also gives program 0, and a drum ignores the patch altogether.
    const int32_t programme = batterie || patch <= 0 ? 0 : patch - 1;
    // A drum slot's sound number carries its key; a pitched one its program.
    const int32_t son = batterie ? NumeroSonBase(0, row.noteBatterie) : NumeroSonMidi((int16_t)programme, 0);
    const int16_t i = CreeInstrument(partition, son, row.nom, kSortieObsn);
    if (i < 0)
        return false;
    s.instruments[id] = i;
    Instrument *slot = &(*partition)->instruments[i];
    slot->canalMidi = (int16_t)(row.canal - 1);
    slot->programmeMidi = (uint16_t)programme;
    if (batterie) {
        slot->batterie = 1;
        slot->cleBatterie = (uint16_t)row.noteBatterie;
        // The drum channel setting counts from 1 and replaces the table's channel; a value below 1
        // falls back to 9, which is channel 10 counted from 0.
        const int16_t c = GetCanalMidiBatterie();
        slot->canalMidi = (int16_t)(c < 1 ? 9 : c - 1);
    }
    SetNomInstrument(partition, i, row.nom);
    return true;
}

// Turns one drum grid into a rhythm of the score: the hits are written as notes on a temporary
// score with one staff per drum, which is then captured and discarded. An absent pattern counts as
// success and leaves its descriptor alone.
Boolean ConvertitBatterieStyle(DocumentModele *doc, PartitionHdl partition, ImportStyle &s, const char *nomStyle,
                               int32_t piste, int32_t motif)
{
    const uint32_t d = LitDescripteurMotifStyle(s, piste, motif);
    if (d == 0)
        return true;
    DescripteurMotifStyle &desc = s.descripteurs[(size_t)(piste * kNbMotifsPiste + motif)];
    PartitionHdl temp = NouvellePartition(nullptr);
    if (!temp)
        return true;
    (void)doc;
    PorteeHdl portees[18] = {};
    for (int32_t k = 0; k < 18; k++) {
        // A plain staff: its notes keep the drum's key, which the drum
        // slot plays on the percussion channel.
        portees[k] = CreePortee(temp, kPorteeStandard, 1, 0);
        if (!portees[k])
            continue;
        snprintf((*portees[k])->nom, sizeof (*portees[k])->nom, "%s", GetNomInstrument(partition, s.instruments[k]));
        (*portees[k])->indexInstrument = s.instruments[k];
    }
    // The bar table first, so that notes after a gap find their bar.
    ExecuteMiseAJourPartition(temp, kMajLayout | kMajDebutsMesures);
    for (int32_t pas = 0; pas < 16; pas++)
        for (int32_t k = 0; k < 18; k++) {
            // After 14 header bytes come 16 steps of 18 bytes, one velocity per drum, 0 meaning no
            // hit. Step 4 of the snare (k = 1) is read at d + 14 + 72 + 1 = d + 87 and placed at 4
            // * 10080 = 40320, the second beat.
            const uint32_t v = OctetStyle(s, d + 14 + 18 * (uint32_t)pas + (uint32_t)k);
            if (v == 0 || !portees[k])
                continue;
            EltPortee e;
            // The drum's own key, so that the track plays that sound on
            // whatever kit its slot holds.
            InitElement(&e, (int8_t)kInstruments[k].noteBatterie, 10080);
            e.velocite = (uint8_t)(v > 127 ? 127 : v);
            InsereNote(portees[k], &e, (uint32_t)pas * 10080, 1);
        }
    MarqueMiseAJourPartition(temp, kMajDebutsMesures);
    ExecuteMiseAJourPartition(temp, kMajDebutsMesures);
    const int16_t r = AjouteRythmeGuitare(partition, false);
    if (r < 0) {
        DisposePartition(temp);
        return false;
    }
    char nom[kTailleNomRythme];
    snprintf(nom, sizeof nom, "%s:%s%d", nomStyle, kNomsPistes[piste], (int)motif);
    NommeRythmeGuitare(partition, r, nom);
    CaptureRythmeGuitare(temp, partition, r);
    // For drum tracks this is a rhythm index; for the other tracks the same field holds an index
    // among the score's definitions. The two must not be mixed.
    desc.converti = r;
    DisposePartition(temp);
    return true;
}

// Converts one event stream into an accompaniment definition. The definition is added first, then
// the notes are laid on a one-staff temporary score, quantized, padded to the track's length and
// copied into the definition's pattern. `evenements` is the offset of the first delta byte, past
// the pattern's header.
Boolean ConvertitMotifStyle(PartitionHdl partition, ImportStyle &s, const char *nomStyle, int32_t piste,
                            int32_t motif, uint32_t evenements, int32_t partie, int32_t octave)
{
    DescripteurMotifStyle &desc = s.descripteurs[(size_t)(piste * kNbMotifsPiste + motif)];
    const int32_t longueur = LongueurPisteStyle(piste);
    const int16_t index = AjouteMotifAccompagnement(partition);
    if (index < 0)
        return false;
    char nom[kTailleNomDefinition];
    snprintf(nom, sizeof nom, "%s:%s%d", nomStyle, kNomsPistes[piste], (int)motif);
    NommeMotifAccompagnement(partition, index, nom);
    DefinitionAccordeon *def = GetDefinition(partition, index);
    SetSourceDefinition(def, kSourceSymbolesAccords);
    SetInstrumentDefinition(def, s.instruments[partie]);
    def->reglage.s1 = kModeMotif;
    def->reglage.s2 = 4; // the pattern's own octave
    def->reglage.s4 = kLimiteBasseMin;
    def->reglage.s5 = kLimiteHauteDefaut;

    PartitionHdl temp = NouvellePartition(nullptr);
    if (!temp)
        return true;
    PorteeHdl portee = CreePortee(temp, kPorteeStandard, partie == 18 ? 2 : 1, 0);
    if (!portee) {
        desc.converti = index;
        DisposePartition(temp);
        return true;
    }
    snprintf((*portee)->nom, sizeof (*portee)->nom, "%s/%d", kNomsPistes[piste], (int)motif);
    (*portee)->indexInstrument = s.instruments[partie];
    ExecuteMiseAJourPartition(temp, kMajLayout | kMajDebutsMesures);
    std::vector<NoteStyle> notes;
    LitEvenementsStyle(s, evenements, longueur, partie, desc.carte != 0, octave, &notes);
    for (const NoteStyle &n : notes) {
        EltPortee e;
        InitElement(&e, (int8_t)n.hauteur, n.duree);
        // Velocity is held to 1..127, so a note that was kept is never written with velocity 0.
        e.velocite = (uint8_t)(n.velocite < 1 ? 1 : n.velocite > 127 ? 127 : n.velocite);
        InsereNote(portee, &e, n.debut, 1);
    }
    MarqueMiseAJourPartition(temp, kMajDebutsMesures);
    ExecuteMiseAJourPartition(temp, kMajDebutsMesures);
    QuantifiePortee(temp, portee);
    // The pattern lasts its track's length: a phrase that falls silent
    // early is made up with rests.
    {
        // Measured after quantizing, which may have moved the last end. For a 960-tick track the
        // total is 322560; if the last note ends at 161280, rests of 161280 are added. An empty
        // staff is filled with rests from 0.
        const int32_t nb = (*portee)->nbElements;
        uint32_t fin = 0;
        if (nb > 0)
            fin = GetTempsElement(portee, nb - 1) + ((const EltPortee *)*(*portee)->elements)[nb - 1].duree;
        const uint32_t total = Ticks(longueur);
        if (fin < total)
            InsereSilencesAuTemps(portee, nb, fin, (int32_t)(total - fin));
    }
    MotifAccompagnement *m = (MotifAccompagnement *)NewPtrMemClear(sizeof(MotifAccompagnement),
                                                                   TELO_FOURCC('T', '0', '4', '7'));
    // On success the definition takes ownership of m and its former pattern is released first; on
    // failure m is released here. The definition is looked up again instead of relying on the
    // pointer obtained before the temporary score was built.
    if (m && RemplitMotifDepuisPortee(temp, portee, m)) {
        def = GetDefinition(partition, index);
        DisposeMotif(def->reglage.motif);
        def->reglage.motif = m;
    } else if (m) {
        DisposeMotif(m);
    }
    desc.converti = index;
    DisposePartition(temp);
    return true;
}

// Three results: 1 converted, 0 no such pattern, -1 failure. The caller goes on after 0 but
// abandons the whole import on -1.
int32_t ConvertitMotifAccordsStyle(PartitionHdl partition, ImportStyle &s, const char *nomStyle, int32_t piste,
                                   int32_t motif, int32_t partie)
{
    if (!MemoireSuffisante())
        return -1;
    const uint32_t d = LitDescripteurMotifStyle(s, piste, motif);
    if (d == 0)
        return 0;
    // Chord-part patterns must carry this byte, and their events start at d + 20; bass patterns
    // are checked against another value and start at d + 16.
    if (OctetStyle(s, d + 2) != 0xC0)
        return -1;
    return ConvertitMotifStyle(partition, s, nomStyle, piste, motif, d + 20, partie, 0) ? 1 : -1;
}

// Whether the condition of a pattern holds in bar `mesure`.
Boolean ConditionTenue(const ImportStyle &s, int32_t c, int32_t mesure)
{
    const MesureStyle &m = s.mesures[(size_t)mesure];
    const Boolean derniere = (size_t)mesure + 1 >= s.mesures.size();
    if (c == 0 || c >= 12)
        return true;
    if (c <= 8) {
        // Conditions 1 to 8 pick a place within a cycle of 2, 4 or 8 bars counted from the last
        // marked bar. Condition 3 has p = 4 and wants remainder 2, so it holds at positions 2, 6,
        // 10; condition 5 has p = 8 and holds at positions 4 and 12.
        const int32_t p = c <= 2 ? 2 : c <= 4 ? 4 : 8;
        return m.position % p == c - 1;
    }
    // True two bars ahead of a marker, since remplissage already means that the next bar has one.
    // The last bar has no successor to look at, hence the test on derniere first.
    if (c == 9)
        return !derniere && s.mesures[(size_t)mesure + 1].remplissage;
    if (c == 10)
        return m.remplissage != 0;
    return m.marqueur != 0;
}

// Chooses a converted pattern of a track for one bar. The first non-optional pattern whose
// condition holds wins outright; otherwise the optional ones compete, only the k heaviest being
// kept, and one is drawn by weight. Returns its index, or -1 when nothing fits, which callers use
// to try another track.
int32_t ChoisitDansPiste(ImportStyle &s, int32_t piste, int32_t mesure, size_t k)
{
    if (piste < 0 || piste >= kNbPistesStyle || mesure < 0 || (size_t)mesure >= s.mesures.size())
        return -1;
    struct Candidat {
        int32_t motif;
        int32_t poids;
    };
    std::vector<Candidat> candidats;
    for (int32_t p = 0; p < kNbMotifsPiste; p++) {
        const DescripteurMotifStyle &d = s.descripteurs[(size_t)(piste * kNbMotifsPiste + p)];
        if (d.poids == 0 || d.converti < 0)
            continue;
        if (!ConditionTenue(s, d.condition, mesure))
            continue;
        if (!d.optionnel)
            return (int16_t)d.converti;
        candidats.push_back({p, d.poids});
    }
    while (candidats.size() > k) {
        size_t leger = 0;
        // With equal weights the later pattern is dropped, so earlier patterns in the track keep
        // their place.
        for (size_t i = 1; i < candidats.size(); i++)
            if (candidats[i].poids <= candidats[leger].poids)
                leger = i;
        candidats.erase(candidats.begin() + (long)leger);
    }
    if (candidats.empty())
        return -1;
    int32_t w = 0;
    for (const Candidat &c : candidats)
        w += c.poids;
    // Random's signed 16-bit result is shifted to 0..65535, which makes t run from 0 to w - 1.
    // With weights 3 and 5, w = 8; r = 32768 gives t = 4, the running sum passes it at 8, and the
    // second pattern is taken.
    const int32_t r = (int16_t)Random() + 32768;
    const int32_t t = (int32_t)((int64_t)r * w / 65536);
    int32_t cumul = 0;
    for (const Candidat &c : candidats) {
        cumul += c.poids;
        if (cumul > t)
            return (int16_t)s.descripteurs[(size_t)(piste * kNbMotifsPiste + c.motif)].converti;
    }
    return (int16_t)s.descripteurs[(size_t)(piste * kNbMotifsPiste + candidats.back().motif)].converti;
}

} // namespace

// Reading past the end yields 0, so a truncated style looks like one with absent patterns and
// callers need no bounds checks of their own.
uint32_t OctetStyle(const ImportStyle &s, uint32_t o) { return o < s.style.size() ? s.style[o] : 0; }

// Fills the descriptor of one pattern and returns the offset of its data. A present pattern has a
// pointer of at least 1, so its offset is at least 13524 and 0 can stand for "no pattern". Until
// this has run for a pattern, its weight and condition are not those of the file.
uint32_t LitDescripteurMotifStyle(ImportStyle &s, int32_t piste, int32_t motif)
{
    if (piste < 0 || piste >= kNbPistesStyle || motif < 0 || motif >= kNbMotifsPiste)
        return 0;
    const uint32_t i = (uint32_t)(piste * kNbMotifsPiste + motif);
    const uint32_t poids = OctetStyle(s, 2518 + i);
    const uint32_t pointeur = Mot16Style(s, 118 + 2 * i);
    if (poids == 0 || pointeur == 0)
        return 0;
    DescripteurMotifStyle &d = s.descripteurs[i];
    const uint32_t regle = OctetStyle(s, 3718 + i);
    const uint32_t donnees = pointeur * 1024 + 12500;
    d.poids = (uint8_t)poids;
    // The high four bits are the condition and bit 3 makes the pattern mandatory when set: 0x18 is
    // condition 1, mandatory; 0x30 is condition 3, optional.
    d.condition = (uint8_t)(regle >> 4);
    d.optionnel = (regle & 8) ? 0 : 1;
    d.carte = (OctetStyle(s, donnees + 12) & 1) ? 1 : 0;
    return donnees;
}

// Decodes a MIDI-like stream of delta, optional status and data bytes into notes in score time.
// For example 00 90 30 64 78 30 00 FC starts key 48 at 0 with velocity 100, then 120 ticks later
// reuses status 90 with velocity 0 to end it, giving one note of one beat. Notes are appended to
// the vector, which is not cleared first.
void LitEvenementsStyle(const ImportStyle &s, uint32_t o, int32_t longueur, int32_t partie, Boolean carte,
                        int32_t octave, std::vector<NoteStyle> *notes)
{
    struct Ouverte {
        int32_t debut;
        int32_t hauteur;
        int32_t velocite;
    };
    std::vector<Ouverte> ouvertes;
    int32_t temps = 0;
    uint32_t statut = 0;
    const uint32_t fin = (uint32_t)s.style.size();
    auto emet = [&](int32_t debut, int32_t finNote, int32_t hauteur, int32_t velocite) {
        int32_t duree = finNote - debut;
        // A note is cut at the track's end, and one that starts there or later shrinks to nothing
        // and is dropped.
        if (debut + duree > longueur)
            duree = longueur - debut < 0 ? 0 : longueur - debut;
        const uint32_t t = Ticks(debut), d = Ticks(duree);
        if (d < 1)
            return;
        static const int32_t kAccords[6][4] = {{83, 55, 59, 62}, {84, 55, 60, 64}, {85, 57, 60, 65},
                                               {88, 51, 54, 59}, {89, 52, 55, 60}, {90, 53, 56, 61}};
        // In a mapped pattern these keys stand for whole chords: key 84 becomes 55, 60 and 64. The
        // chord tones are final, so the octave shift below does not apply to them.
        if (carte && partie != 18)
            for (const auto &a : kAccords)
                if (a[0] == hauteur) {
                    for (int j = 1; j < 4; j++)
                        notes->push_back({t, d, a[j], velocite});
                    return;
                }
        if (carte && partie == 18) {
            // The bass maps single keys instead, and the octave shift follows: key 72 becomes 45,
            // then 33 with the octave of -1 the bass tracks are read with.
            static const int32_t kBasse[5][2] = {{72, 45}, {76, 47}, {77, 48}, {78, 49}, {79, 55}};
            for (const auto &b : kBasse)
                if (b[0] == hauteur) {
                    hauteur = b[1];
                    break;
                }
        }
        hauteur += 12 * octave;
        if (hauteur >= 0 && hauteur <= 127)
            notes->push_back({t, d, hauteur, velocite});
    };
    while (o < fin) {
        uint32_t b = OctetStyle(s, o++);
        // A delta is one byte, so longer waits are built from F8 bytes worth 240 each: F8 F8 0A is
        // 490 ticks.
        while (b == 0xF8 && o < fin) {
            temps += 240;
            b = OctetStyle(s, o++);
        }
        // The end mark stands where the next delta would: what lies after
        // it is the next pattern's data.
        if (b == 0xFC)
            break;
        if (b != 0xF8)
            temps += (int32_t)b;
        if (o >= fin)
            break;
        uint32_t premier = OctetStyle(s, o++);
        if (premier == 0xFC)
            break;
        // A byte without the high bit is already data, and the previous status stays in force.
        if (premier & 0x80) {
            statut = premier;
            if (statut == 0xFC)
                break;
            premier = OctetStyle(s, o++);
        }
        // Program change and channel pressure carry one data byte, the rest are read with two.
        // Reading the wrong number would shift all the events that follow.
        const uint32_t genre = statut & 0xF0;
        uint32_t second = 0;
        if (genre != 0xC0 && genre != 0xD0)
            second = OctetStyle(s, o++);
        const Boolean debutNote = genre == 0x90 && second != 0;
        const Boolean finNote = genre == 0x80 || (genre == 0x90 && second == 0);
        // A note-on also closes a note still sounding on the same key, so at most one note per key
        // is open at a time.
        if (finNote || debutNote)
            for (size_t i = 0; i < ouvertes.size(); i++)
                if (ouvertes[i].hauteur == (int32_t)premier) {
                    emet(ouvertes[i].debut, temps, ouvertes[i].hauteur, ouvertes[i].velocite);
                    ouvertes.erase(ouvertes.begin() + (long)i);
                    break;
                }
        if (debutNote)
            ouvertes.push_back({temps, (int32_t)premier, (int32_t)second});
    }
    // Notes never released sound until the end of the track, emet cutting them there.
    for (const Ouverte &n : ouvertes)
        emet(n.debut, longueur > temps ? longueur : temps, n.hauteur, n.velocite);
    // Notes by start, as the stream's note-offs closed them in another order.
    std::stable_sort(notes->begin(), notes->end(),
                     [](const NoteStyle &a, const NoteStyle &b) { return a.debut < b.debut; });
}

// Converts the whole style into the current score. Instruments come first because the conversions
// look up their slots. Returning false abandons the import with what was created so far left in
// the score, for the caller to discard.
Boolean ConvertitMotifsStyle(DocumentModele *doc, ImportStyle &s, const char *nomStyle)
{
    PartitionHdl partition = doc->partitionCourante;
    // Pairs of part and the offset of its patch byte. The strings' byte comes before the guitar's,
    // so the offsets do not follow the part numbers.
    static const int32_t kOrdre[6][2] = {{18, 95}, {19, 96}, {21, 97}, {20, 98}, {22, 99}, {23, 100}};
    for (const auto &o : kOrdre)
        if (!AlloueInstrumentStyle(doc, partition, s, (int32_t)OctetStyle(s, (uint32_t)o[1]), o[0]))
            return false;
    for (int32_t id = 0; id < 18; id++)
        if (!AlloueInstrumentStyle(doc, partition, s, (int32_t)OctetStyle(s, 94), id))
            return false;
    // The user may stop a long import (Escape, Command-period) before the
    // drums, the bass, the guitar and the strings.
    if (Abandonne())
        return false;
    for (int32_t t = 0; t < 4; t++)
        for (int32_t p = 0; p < kNbMotifsPiste; p++) {
            if (!MemoireSuffisante())
                return false;
            if (!ConvertitBatterieStyle(doc, partition, s, nomStyle, t, p))
                return false;
        }
    if (Abandonne())
        return false;
    for (int32_t t = 4; t <= 12; t++)
        for (int32_t p = 0; p < kNbMotifsPiste; p++) {
            if (!MemoireSuffisante())
                return false;
            const uint32_t d = LitDescripteurMotifStyle(s, t, p);
            if (d == 0)
                continue;
            if (OctetStyle(s, d + 2) != 0xB0)
                return false;
            // The bass is read one octave down; the chord parts are read at their own pitch.
            if (!ConvertitMotifStyle(partition, s, nomStyle, t, p, d + 16, 18, -1))
                return false;
        }
    for (int32_t t = 13; t < kNbPistesStyle; t++) {
        // Tracks 13 to 21 are piano, 22 to 30 guitar, 31 to 39 strings, matching
        // PremierePisteStyle.
        const int32_t partie = t < 22 ? 19 : t < 31 ? 20 : 21;
        if (t >= 22 && Abandonne())
            return false;
        for (int32_t p = 0; p < kNbMotifsPiste; p++)
            if (ConvertitMotifAccordsStyle(partition, s, nomStyle, t, p, partie) < 0)
                return false;
    }
    return true;
}

// Drums draw among up to four optional patterns, the pitched parts among two.
int32_t ChoisitMotifBatterieStyle(ImportStyle &s, int32_t mesure, int32_t piste)
{
    return ChoisitDansPiste(s, piste, mesure, 4);
}

int32_t ChoisitMotifStyle(ImportStyle &s, int32_t fin, int32_t partie, int32_t mesure, int32_t temps, int32_t section)
{
    const int32_t f = PremierePisteStyle(partie);
    // An ending bar uses the block's ninth track, whatever the section and length. Otherwise the
    // guitar in section 2 over 4 beats gives 22 + 4 + 1 = 27, "Guitar B4". Section must be 1 or 2,
    // and any length other than 4 selects the 8-beat track.
    const int32_t piste = fin ? f + 8 : f + 4 * (section - 1) + (temps == 4 ? 1 : 0);
    return ChoisitDansPiste(s, piste, mesure, 2);
}

// Lays the pitched parts over the song's bars as ranges in the accompaniment band, then drops the
// definitions no range uses. It needs the patterns converted and s.mesures filled.
Boolean PlanifieMotifsStyle(DocumentModele *doc, ImportStyle &s)
{
    PartitionHdl partition = doc->partitionCourante;
    if (!(*partition)->rythmeAccordeon)
        (*partition)->rythmeAccordeon = CreeRangeesAccompagnement();
    BandeHdl bande = (*partition)->rythmeAccordeon;
    if (!bande)
        return false;
    const int32_t n = (int32_t)s.mesures.size();
    int32_t section = 1;
    for (int32_t b = 0; b < n;) {
        const MesureStyle &m = s.mesures[(size_t)b];
        if (m.marqueur)
            section = m.marqueur;
        int32_t temps = 4;
        // Two bars are planned together when the second brings neither a marker nor a chord. With
        // chords in bars 0, 1 and 3 of four unmarked bars, bar 0 stands alone, bars 1 and 2 share
        // a range, and bar 3 stands alone. Skipping the second bar cannot miss a section change,
        // as it has no marker.
        if (b + 1 < n && !s.mesures[(size_t)b + 1].marqueur && !s.mesures[(size_t)b + 1].accord)
            temps = 8;
        const int32_t autre = section == 1 ? 2 : 1;
        for (int32_t partie = 18; partie <= 21; partie++) {
            int32_t choix = ChoisitMotifStyle(s, m.fin, partie, b, temps, section);
            // Fallbacks when the wanted track offers nothing: the other length in the same
            // section, then the wanted length in the other section, then the other length there.
            // The range keeps its one or two bars whichever pattern is found; a part with no match
            // stays empty.
            const int32_t essais[3][2] = {{temps == 8 ? 4 : 8, section},
                                          {temps == 8 ? 8 : 4, autre},
                                          {temps == 8 ? 4 : 8, autre}};
            for (int k = 0; k < 3 && choix < 0; k++)
                choix = ChoisitMotifStyle(s, m.fin, partie, b, essais[k][0], essais[k][1]);
            if (choix >= 0)
                AjoutePlageBande(bande, -1, (int16_t)choix, (int16_t)b,
                                 (int16_t)(temps == 8 ? b + 1 : b), (int16_t)choix);
        }
        b += temps == 8 ? 2 : 1;
    }
    // The index stays put after a removal because the next definition moves into that place. The
    // indices in s.descripteurs are not renumbered here, so pitched patterns must be chosen before
    // this loop.
    for (int16_t i = 0; i < (*partition)->nbDefinitions;) {
        if (!IsMotifAccompagnementUtilise(partition, i))
            SupprimeMotifAccompagnement(partition, i);
        else
            i++;
    }
    return true;
}

// Plans the drums one bar at a time. A bar before a marker asks for a fill, an ending bar for an
// ending pattern, and the others for the track of the current section.
void PlanifieBatterieStyle(DocumentModele *doc, ImportStyle &s)
{
    PartitionHdl partition = doc->partitionCourante;
    if (!(*partition)->rythmeSecondaire)
        (*partition)->rythmeSecondaire = NouvelleBande(kBandeRythmes);
    BandeHdl bande = (*partition)->rythmeSecondaire;
    if (!bande)
        return;
    const int32_t n = (int32_t)s.mesures.size();
    int32_t section = 1;
    for (int32_t b = 0; b < n; b++) {
        const MesureStyle &m = s.mesures[(size_t)b];
        if (m.marqueur)
            section = m.marqueur;
        int32_t choix = -1;
        if (m.remplissage)
            choix = ChoisitMotifBatterieStyle(s, b, 2);
        else if (m.fin) {
            // The first ending bar takes pattern 0 of track 3 and a bar following another ending
            // bar takes pattern 1, read directly without weights or conditions, so the two halves
            // stay in order.
            const Boolean suite = b > 0 && s.mesures[(size_t)b - 1].fin;
            const DescripteurMotifStyle &d = s.descripteurs[(size_t)(3 * kNbMotifsPiste + (suite ? 1 : 0))];
            if (d.poids != 0 && d.converti >= 0)
                choix = d.converti;
        } else
            choix = ChoisitMotifBatterieStyle(s, b, section > 1 ? 1 : 0);
        // When a fill, ending or section pattern is missing, the bar falls back to the current
        // section's track, then A, then B. If all fail, the bar gets no drum range.
        const int32_t essais[3] = {section - 1, 0, 1};
        for (int k = 0; k < 3 && choix < 0; k++)
            choix = ChoisitMotifBatterieStyle(s, b, essais[k]);
        if (choix >= 0)
            AjoutePlageBande(bande, -1, 0, (int16_t)b, (int16_t)b, (int16_t)choix);
    }
}
