// How a score uses its instrument slots: references from staves,
// percussion lines, the chord line, accompaniment definitions, strum
// rhythms and the metronome; pruning of unused slots; MIDI channel choice
// and redistribution; the pitch range that suits a staff. Main thread.
#include "AccordsPortee.h"
#include "BreSignauxDocument.h"
#include "SINSTRUM.h"

#include "Accompagnement.h"
#include "BREPOBJ.h"
#include "BreRapports.h"
#include "BreChaines.h"
#include "BreDocumentModele.h"
#include "BreDriverSortie.h"
#include "BreLois.h"
#include "BreMetronome.h"
#include "BrePlayKit.h"
#include "BreBandes.h"
#include "Portees.h"
#include "SGSTRYTH.h"
#include "BreSonsInstrument.h"
#include "TemplatesSon.h"
#include "TypesPortees.h"

#include <cstdio>
#include <cstring>

#include <algorithm>
#include <vector>

namespace {

// Finds where a score refers to an instrument slot and builds on that to prune slots, move
// references to another slot, share out MIDI channels and pick a pitch range. A slot is named by
// its index, which staves, percussion lines, chord lines, accompaniment definitions, rhythm tracks
// and the metronome store separately, so a search or a replacement has to visit each kind of
// holder. Pruning asks for uses before it deletes. The functions that rewrite channels or load
// samples suspend playback first and resume it on the way out. Scores and staves are handles, so
// pointers into them are taken again after calls that could move the block.
enum { kNbCanaux = 16, kNbPortsMidi = 12, kPremiereEntreeVoix = 52, kDerniereEntreeProgramme = 119 };

// Lowest and highest pitch of an instrument, and the next range to try
// (0 ends the chain). Entries 0..119 by General MIDI program; 120..128 are
// reached through the links only.
struct Tessiture {
    int16_t basse, haute, suivante;
};

// Bounds are inclusive, and the entries cover 0 to 128 without gaps or overlap. Following the
// links from 52 visits 124, 125, 126, 127 and 128 in turn, six ranges in all, before the 0 of
// entry 128 ends the chain.
Tessiture TableTessitures(int16_t k)
{
    struct Plage {
        int16_t de, a, basse, haute, suivante;
    };
    static const Plage kPlages[] = {
        {0, 5, 21, 108, 0},    {6, 6, 29, 89, 0},     {7, 7, 21, 108, 0},   {8, 8, 48, 96, 0},
        {9, 9, 79, 108, 0},    {10, 10, 48, 96, 0},   {11, 11, 53, 89, 0},  {12, 12, 48, 96, 0},
        {13, 13, 67, 96, 0},   {14, 14, 55, 79, 0},   {15, 15, 48, 84, 0},  {16, 20, 21, 108, 0},
        {21, 21, 36, 96, 0},   {22, 22, 46, 98, 0},   {23, 23, 36, 96, 0},  {24, 24, 40, 77, 0},
        {25, 30, 38, 80, 0},   {31, 31, 76, 98, 0},   {32, 39, 28, 72, 0},  {40, 40, 55, 105, 0},
        {41, 41, 48, 88, 0},   {42, 42, 36, 88, 0},   {43, 43, 28, 67, 0},  {44, 44, 21, 108, 0},
        {45, 45, 28, 105, 0},  {46, 46, 31, 103, 0},  {47, 47, 28, 43, 0},  {48, 51, 21, 108, 0},
        {52, 54, 48, 76, 124}, {55, 55, 43, 84, 0},   {56, 56, 52, 86, 0},  {57, 57, 34, 72, 0},
        {58, 58, 41, 67, 123}, {59, 59, 52, 86, 0},   {60, 60, 41, 77, 0},  {61, 63, 38, 96, 0},
        {64, 64, 56, 89, 0},   {65, 65, 49, 82, 0},   {66, 66, 44, 77, 0},  {67, 67, 37, 70, 122},
        {68, 68, 56, 93, 0},   {69, 69, 52, 84, 0},   {70, 70, 32, 75, 0},  {71, 71, 52, 96, 121},
        {72, 72, 74, 108, 0},  {73, 73, 60, 108, 120}, {74, 74, 48, 96, 0}, {75, 76, 48, 108, 0},
        {77, 77, 60, 108, 0},  {78, 78, 48, 108, 0},  {79, 79, 60, 108, 0}, {80, 81, 21, 108, 0},
        {82, 82, 48, 96, 0},   {83, 85, 36, 96, 0},   {86, 86, 36, 108, 0}, {87, 96, 36, 96, 0},
        {97, 97, 24, 108, 0},  {98, 98, 60, 108, 0},  {99, 103, 36, 96, 0}, {104, 104, 48, 84, 0},
        {105, 105, 60, 96, 0}, {106, 107, 48, 84, 0}, {108, 108, 69, 93, 0}, {109, 109, 21, 108, 0},
        {110, 110, 55, 105, 0}, {111, 111, 48, 96, 0}, {112, 112, 60, 96, 0}, {113, 113, 60, 72, 0},
        {114, 119, 36, 96, 0}, {120, 120, 48, 96, 0}, {121, 121, 38, 75, 0}, {122, 122, 32, 61, 0},
        {123, 123, 29, 50, 0}, {124, 124, 53, 77, 125}, {125, 125, 45, 69, 126}, {126, 126, 57, 84, 127},
        {127, 127, 60, 88, 128}, {128, 128, 36, 64, 0},
    };
    for (const Plage &p : kPlages)
        if (k >= p.de && k <= p.a)
            return {p.basse, p.haute, p.suivante};
    // An index outside the table accepts the whole MIDI range and has no successor, so a chain
    // stops here.
    return {0, 127, 0};
}

// Gives a bare pointer into the handle's block, or null when the staff has no lines. The loops
// here index it only below nbLignesPercussion and fetch it again for each line instead of keeping
// it.
Loi *Lois(PorteeHdl portee) { return (*portee)->lignesPercussion ? (Loi *)*(*portee)->lignesPercussion : nullptr; }

// The line records carry no exclusion byte of their own: a line takes part
// unless it plays with the staff's instrument.
Boolean LoiExclue(const Loi *l) { return l->instrumentPortee != 0; }

// Turns the setting, counted from 1, into a channel counted from 0: 10 gives 9. A setting of 0
// gives -1, so callers must rule that out before using the result as an index.
int16_t CanalBatterie(void) { return (int16_t)(GetCanalMidiBatterie() - 1); }

// The bounds are tested before the slot is read, so any index may be passed, but the score itself
// must exist.
Boolean EstAlloue(PartitionHdl partition, int16_t k)
{
    return k >= 0 && k < (*partition)->nbInstruments && (*partition)->instruments[k].alloue;
}

// The click and the bell hold separate slots, and either one is enough.
Boolean MetronomeUtilise(PartitionHdl partition, int16_t i)
{
    const ReglagesMetronome *r = GetReglagesMetronome(partition);
    return r->instrumentClic == i || r->instrumentCloche == i;
}

// Calls f with the rhythm's index and a pointer to each of its tracks. The pointer leads into the
// live block: f may change the track in place but must not resize the tracks or the rhythms. There
// is no early stop, so a search has to gather its result across all calls. The score must not be
// null.
template <typename F> void PourChaquePiste(PartitionHdl partition, F f)
{
    Partition *p = *partition;
    if (!p->rythmesGuitare)
        return;
    for (int16_t r = 0; r < p->nbRythmesGuitare; r++) {
        RythmeGuitare *rythme = &((RythmeGuitare *)*(*partition)->rythmesGuitare)[r];
        if (!rythme->pistes)
            continue;
        for (int16_t k = 0; k < rythme->nbPistes; k++)
            f(r, &((PisteRythme *)*rythme->pistes)[k]);
    }
}

} // namespace

// True as soon as one reference is found, whether or not it is heard: a hidden staff or an
// accompaniment definition that no bar uses still holds its slot. That makes this the test to use
// before deleting, rather than CompteUtilisationsInstrument.
Boolean IsInstrumentUtilise(PartitionHdl partition, int16_t i)
{
    if (!partition)
        return false;
    if (MetronomeUtilise(partition, i))
        return true;
    for (int16_t s = 0; s < (*partition)->nbPortees; s++) {
        PorteeHdl portee = (*partition)->portees[s];
        if ((*portee)->indexInstrument == i)
            return true;
        // A line that plays with the staff's instrument still has a number stored in it. That
        // number is no reference and must not keep a slot alive.
        for (int16_t k = 0; k < (*portee)->nbLignesPercussion; k++)
            if (Lois(portee)[k].instrument == i && !LoiExclue(&Lois(portee)[k]))
                return true;
        // The chord line's instrument matters only while the staff has that line.
        if ((*portee)->ligneTexte2Presente && GetInstrumentLigneAccords(portee) == i)
            return true;
    }
    for (int16_t d = 0; d < GetNbDefinitions(partition); d++)
        if (InstrumentDefinition(GetDefinition(partition, d)) == i)
            return true;
    // The or keeps an earlier hit, since later tracks are still visited and would otherwise
    // overwrite it.
    Boolean utilise = false;
    PourChaquePiste(partition, [&](int16_t, PisteRythme *piste) { utilise = utilise || piste->instrument == i; });
    return utilise;
}

// Counts uses more narrowly than IsInstrumentUtilise: hidden or dependent staves, unused
// accompaniment patterns and rhythms missing from the band add nothing. A result of 0 therefore
// does not mean that the slot can be deleted.
int16_t CompteUtilisationsInstrument(PartitionHdl partition, int16_t i)
{
    if (!partition)
        return 0;
    // Click and bell together add one, even when both use the slot.
    int16_t n = MetronomeUtilise(partition, i) ? 1 : 0;
    for (int16_t s = 0; s < (*partition)->nbPortees; s++) {
        PorteeHdl portee = (*partition)->portees[s];
        if ((*portee)->indexInstrument == i && (*portee)->visible && (*portee)->dependance == 0)
            n++;
        for (int16_t k = 0; k < (*portee)->nbLignesPercussion; k++)
            if (Lois(portee)[k].instrument == i)
                n++;
    }
    for (int16_t d = 0; d < GetNbDefinitions(partition); d++)
        if (InstrumentDefinition(GetDefinition(partition, d)) == i && IsMotifAccompagnementUtilise(partition, d))
            n++;
    // A track counts once if its rhythm's index occurs in the band, however often it occurs there.
    // Without a band no track counts.
    BandeHdl rythmes = (*partition)->rythmeSecondaire;
    PourChaquePiste(partition, [&](int16_t r, PisteRythme *piste) {
        if (piste->instrument == i && rythmes && BandeUtiliseValeur(rythmes, r))
            n++;
    });
    return n;
}

// The question appears only for a slot in use; an unused one is accepted without asking.
Boolean PeutSupprimerInstrument(PartitionHdl partition, int16_t i)
{
    return !IsInstrumentUtilise(partition, i) || RapportQuestionStr(kQuestionInstrumentUtilise);
}

// Deletes unused slots in index order and returns how many it handled. The buffer receives their
// names as in "(Flute, Oboe.)". It may be null, in which case the slots are still deleted and only
// the list is dropped.
int16_t SupprimeInstrumentsInutilises(PartitionHdl partition, char *texte, size_t taille)
{
    // The list is cut where the caller's buffer ends, and never runs past
    // 200 characters so that it fits the message it goes into.
    const size_t limite = taille < 200 ? taille : 200;
    size_t longueur = 0;
    if (texte && taille)
        texte[0] = 0;
    // Takes a piece whole or not at all, and keeps the text terminated. With a limit of 200 and
    // 190 characters written, a piece of 9 fits with its final zero, while one of 10 is refused.
    auto Ajoute = [&](const char *morceau) {
        const size_t n = strlen(morceau);
        if (!texte || longueur + n >= limite)
            return false;
        memcpy(texte + longueur, morceau, n + 1);
        longueur += n;
        return true;
    };
    Ajoute("(");
    int16_t supprimes = 0;
    // The slots a staff plays, found in one pass over the staves: only the
    // others need the full search for a use. A deleted slot was used by
    // none, so the marks and the count stay right as slots go.
    int32_t alloues = CompteInstrumentsAlloues(partition);
    // The count is held at 0 or above before the conversion, as a negative one would become a huge
    // size.
    std::vector<uint8_t> joues(partition ? (size_t)std::max<int16_t>((*partition)->nbInstruments, 0) : 0, 0);
    for (int16_t s = 0; partition && s < (*partition)->nbPortees; s++) {
        const int16_t i = (*(*partition)->portees[s])->indexInstrument;
        if (i >= 0 && (size_t)i < joues.size())
            joues[(size_t)i] = 1;
    }
    for (int16_t k = 0; partition && k < (*partition)->nbInstruments; k++) {
        // One allocated slot must remain. With three allocated and none used, the first two go and
        // the third stays.
        if (alloues < 2)
            break;
        if (!(*partition)->instruments[k].alloue || ((size_t)k < joues.size() && joues[(size_t)k]) ||
            IsInstrumentUtilise(partition, k))
            continue;
        char nom[kLongueurNomInstrument + 2];
        // The name has to be read before the slot is deleted.
        snprintf(nom, sizeof nom, "%s%s", supprimes ? ", " : "", GetNomInstrument(partition, k));
        DeleteInstrument(partition, k);
        // The count follows the slot's real state after the call, because it decides when to stop.
        if (!(*partition)->instruments[k].alloue)
            alloues--;
        supprimes++;
        Ajoute(nom);
    }
    // The closing always fits: its room is kept by cutting the names.
    if (texte && taille) {
        const char fin[] = ".)";
        // The closing takes 3 bytes with its zero. For a buffer of 10 holding 9 characters, the
        // length falls back to 7, so the two signs land at 7 and 8 and the zero at 9. A buffer
        // under 3 bytes starts over at 0 and gets what fits.
        if (longueur + sizeof fin > taille)
            longueur = taille >= sizeof fin ? taille - sizeof fin : 0;
        snprintf(texte + longueur, taille - longueur, "%s", fin);
    }
    return supprimes;
}

// Goes through the allocated slots of all the document's scores, though playback is suspended for
// the current score only. Slots already loaded are skipped, so a second call does not load them
// again.
void IncorporeEchantillonsDocument(DocumentModele *doc)
{
    if (!doc)
        return;
    PartitionHdl courante = doc->partitionCourante;
    SuspendLecture(courante);
    for (int16_t s = 0; s < doc->nbPartitions; s++) {
        PartitionHdl partition = doc->listePartitions[s];
        for (int16_t k = 0; partition && k < (*partition)->nbInstruments; k++) {
            Instrument *slot = &(*partition)->instruments[k];
            if (!slot->alloue || slot->echantillonsCharges)
                continue;
            if (ChargeTemplateDGIT(slot)) {
                // The pointer is taken again because the load may have moved the score's block.
                // The flags change only on success, so a failed slot keeps its former state and is
                // tried again on the next call.
                slot = &(*partition)->instruments[k];
                slot->echantillonsCharges = 1;
                slot->sonBase = 0;
            }
        }
    }
    ReprendLecture(courante);
    SignaleDocumentModifie(doc, 1);
}

// Works on the current score only. The first slot to claim a channel on its port keeps it, and a
// later one that collides gets the lowest channel still free at that moment. With channels 0, 0, 1
// on one port, the second slot moves to 1, which then pushes the third to 2: two changes.
void RedistribueCanauxMidi(DocumentModele *doc, Boolean silencieux)
{
    if (!doc)
        return;
    PartitionHdl partition = doc->partitionCourante;
    SuspendLecture(partition);
    Boolean pris[kNbPortsMidi][kNbCanaux] = {};
    const int16_t batterie = CanalBatterie();
    // Empties one port's row and reserves the drum channel again, so that the search below passes
    // over it.
    auto Reinitialise = [&](int32_t port) {
        memset(pris[port], 0, sizeof pris[port]);
        if (batterie >= 0)
            pris[port][batterie] = true;
    };
    for (int32_t port = 0; port < kNbPortsMidi; port++)
        Reinitialise(port);
    int16_t changes = 0;
    const int16_t n = partition ? (*partition)->nbInstruments : 0;
    // This early exit must also resume playback, or the suspension above would stay in force.
    if (n == 0) {
        if (!silencieux)
            RapportMessageStr(kChaineCanauxInchanges);
        SignaleDocumentModifie(doc, 1);
        ReprendLecture(partition);
        return;
    }
    for (int16_t k = 0; k < n; k++) {
        Instrument *slot = &(*partition)->instruments[k];
        if (!slot->alloue)
            continue;
        // The port indexes the table of taken channels, so a value outside it is counted with port
        // 0.
        int32_t port = GetPortMidiInstrument(slot->sortie, slot->port);
        if (port < 0 || port >= kNbPortsMidi)
            port = 0;
        // Kits share the drum channel, so they claim nothing in the table and do not add to the
        // number of changes.
        if (slot->batterie) {
            // Without a percussion setting kits keep the General MIDI drum
            // channel, as new drum staves do.
            slot->canalMidi = batterie >= 0 ? batterie : 9;
            continue;
        }
        if (slot->canalMidi >= 0 && slot->canalMidi < kNbCanaux && !pris[port][slot->canalMidi]) {
            pris[port][slot->canalMidi] = true;
            continue;
        }
        int16_t libre = -1;
        for (int16_t c = 0; c < kNbCanaux && libre < 0; c++)
            if (!pris[port][c])
                libre = c;
        // Once a port is full its row starts afresh and channels are shared from 0 up. With
        // channel 9 kept for drums, 15 melodic slots fit and the sixteenth takes channel 0 again.
        if (libre < 0) {
            Reinitialise(port);
            libre = 0;
        }
        slot->canalMidi = libre;
        pris[port][libre] = true;
        changes++;
    }
    if (!silencieux) {
        if (changes) {
            // The kit's text is used as a template for the count only,
            // never as a format of its own.
            char texte[512];
            const char *modele = GetChaineApp(kFormatCanauxChanges);
            // Only the first marker is replaced, and marque + 2 steps over its two characters. A
            // text without a marker is shown unchanged.
            const char *marque = modele ? strstr(modele, "%d") : nullptr;
            if (marque)
                snprintf(texte, sizeof texte, "%.*s%d%s", (int)(marque - modele), modele, changes, marque + 2);
            else
                snprintf(texte, sizeof texte, "%s", modele ? modele : "");
            RapportMessage(true, "%s", texte);
        } else {
            RapportMessageStr(kChaineCanauxInchanges);
        }
    }
    SignaleDocumentModifie(doc, 1);
    ReprendLecture(partition);
}

// Sets a slot up for a staff type; types other than drums and standard leave it as it is. The
// index is checked before playback is suspended, so the early return needs no matching resume.
void ChoisitCanalMidiInstrument(PartitionHdl partition, int16_t type, int16_t i)
{
    if (!partition || i < 0 || i >= (*partition)->nbInstruments)
        return;
    SuspendLecture(partition);
    Instrument *slot = &(*partition)->instruments[i];
    if (type == kPorteeBatterie) {
        slot->numeroSon = kSonBatterieStandard;
        slot->batterie = 1;
        // Channels count from 0, so the fallback 9 is General MIDI channel 10.
        slot->canalMidi = GetCanalMidiBatterie() >= 1 ? CanalBatterie() : 9;
    } else if (type == kPorteeStandard) {
        Boolean pris[kNbCanaux] = {};
        for (int16_t k = 0; k < (*partition)->nbInstruments; k++) {
            const Instrument &s = (*partition)->instruments[k];
            if (s.alloue && s.canalMidi >= 0 && s.canalMidi < kNbCanaux)
                pris[s.canalMidi] = true;
        }
        // The search starts at 1, and 0 remains only when 1 to 15 are all taken. Ports are
        // ignored, and the slot's own present channel counts as taken if the slot is allocated.
        slot->canalMidi = 0;
        for (int16_t c = 1; c < kNbCanaux; c++)
            if (!pris[c]) {
                slot->canalMidi = c;
                break;
            }
        slot->numeroSon = 0;
    }
    ReprendLecture(partition);
}

// Searches upward and around from the channel after canal, which is itself tried last. From 14,
// with 15 and 0 taken, it tries 15, 0, 1 and returns 1. Port 0xFFFF takes the slots of all ports
// into account. A result of 0 may mean that channel 0 is free or that every channel is taken.
int16_t ChercheCanalMidiLibre(PartitionHdl partition, uint16_t port, int16_t canal, Boolean avecBatterie)
{
    Boolean pris[kNbCanaux] = {};
    for (int16_t k = 0; partition && k < (*partition)->nbInstruments; k++) {
        const Instrument &s = (*partition)->instruments[k];
        if (!s.alloue || s.canalMidi < 0 || s.canalMidi >= kNbCanaux)
            continue;
        int32_t p = GetPortMidiInstrument(s.sortie, s.port);
        if (p < 0)
            p = 0;
        if (port == 0xFFFF || p == port)
            pris[s.canalMidi] = true;
    }
    if (!avecBatterie && GetCanalMidiBatterie() > 0)
        pris[CanalBatterie()] = true;
    // Clamped first, so the remainder below cannot be negative and stays a valid index.
    canal = canal < 0 ? 0 : canal > 15 ? 15 : canal;
    for (int16_t pas = 1; pas <= kNbCanaux; pas++) {
        const int16_t c = (int16_t)((canal + pas) % kNbCanaux);
        if (!pris[c])
            return c;
    }
    return 0;
}

// Picks, among the ranges linked to the instrument, the one that leaves the fewest notes outside.
// For a sung staff with sounding pitches 60, 72 and 80, the range 48 to 76 misses one note, 53 to
// 77 one and 45 to 69 two, while 57 to 84 misses none and is chosen. On false the outputs are left
// untouched.
Boolean GetTessitureInstrumentPortee(PorteeHdl portee, int16_t *basse, int16_t *haute)
{
    if (!portee || !(*portee)->partition)
        return false;
    PartitionHdl partition = (*portee)->partition;
    const int16_t i = (*portee)->indexInstrument;
    if (i < 0 || i >= (*partition)->nbInstruments)
        return false;
    const Instrument &slot = (*partition)->instruments[i];
    int16_t entree;
    if (IsPorteeChantee(portee)) {
        entree = kPremiereEntreeVoix;
    } else {
        int16_t programme = (int16_t)slot.programmeMidi;
        if (slot.sonBase) {
            int16_t p = 0, banque = 0, touche = 0;
            uint8_t selection = 0;
            GetBanqueMidiSon(-1, slot.numeroSon, &p, &selection, &banque, &touche);
            programme = p;
        }
        // Entries from 120 up are only links of other chains, so a program in that region must not
        // select one directly.
        if (programme < 0 || programme > kDerniereEntreeProgramme)
            return false;
        entree = programme;
    }
    const int16_t transposition = slot.transposition;
    // Set in advance because program 0 skips the loop, 0 being also the end of the chain; it then
    // gets 21 to 108 from here.
    Tessiture gardee = TableTessitures(entree);
    int32_t meilleur = -1;
    for (int16_t k = entree; k != 0;) {
        const Tessiture t = TableTessitures(k);
        int32_t dehors = 0;
        const EltPortee *e = (*portee)->elements ? (const EltPortee *)*(*portee)->elements : nullptr;
        for (int32_t n = 0; e && n < (*portee)->nbElements; n++) {
            // Elements with a negative pitch take no part in the count.
            if (e[n].hauteur < 0)
                continue;
            const int32_t h = e[n].hauteur + transposition;
            if (h < t.basse || h > t.haute)
                dehors++;
        }
        // The strict comparison lets the earlier range win a tie, so a staff without notes gets
        // the first one.
        if (meilleur < 0 || dehors < meilleur) {
            meilleur = dehors;
            gardee = t;
        }
        if (dehors == 0)
            break;
        k = t.suivante;
    }
    *basse = gardee.basse;
    *haute = gardee.haute;
    return true;
}

// Makes the staff a percussion staff that plays one key of the source's instrument. Both slot
// indexes are looked up in the source's score, and nothing changes unless both slots are
// allocated.
void CopieInstrumentPercussion(PorteeHdl portee, PorteeHdl source, int16_t touche)
{
    if (!portee || !source || !(*source)->partition)
        return;
    PartitionHdl partition = (*source)->partition;
    const int16_t i = (*portee)->indexInstrument, s = (*source)->indexInstrument;
    if (!EstAlloue(partition, i) || !EstAlloue(partition, s))
        return;
    // When both staves share a slot the copy is skipped, as freeing the target would free the
    // source too.
    if (i != s) {
        Instrument copie;
        // The copy is made before the old contents are freed, so a failure leaves the slot intact.
        if (!CopieInstrument(&(*partition)->instruments[s], &copie, true))
            return;
        Instrument *slot = &(*partition)->instruments[i];
        LibereInstrument(slot);
        // The copy must take the number of its new place before it is stored. It is not released
        // afterwards, since the slot now holds its contents.
        copie.index = (uint16_t)i;
        *slot = copie;
    }
    char nom[256] = "";
    Instrument *slot = &(*partition)->instruments[i];
    FixeNotePercussionInstrument(slot, touche, nom);
    CalculeNumeroSonInstrument(slot);
    // A note the drum set does not name keeps the instrument's name.
    if (nom[0])
        SetNomInstrument(partition, i, nom);
    InstalleTypePortee(portee, kPorteeBatterie);
}

// Moves the references held in a staff's percussion lines and chord line, with the same tests as
// IsInstrumentUtilise. The staff's own indexInstrument is not touched, so the caller has to deal
// with it. The staff must not be null.
void RemplaceInstrumentLignes(PorteeHdl portee, int16_t i, int16_t remplacant)
{
    for (int16_t k = 0; k < (*portee)->nbLignesPercussion; k++) {
        Loi *l = &Lois(portee)[k];
        if (l->instrument == i && !LoiExclue(l))
            l->instrument = remplacant;
    }
    if ((*portee)->ligneTexte2Presente && GetInstrumentLigneAccords(portee) == i)
        SetInstrumentLigneAccords(portee, remplacant);
}

// Handles the references kept by the score rather than by its staves; RemplaceInstrumentLignes
// does the rest, staff by staff. Definitions and tracks are changed whether or not the music uses
// them.
void RemplaceInstrumentPartition(PartitionHdl partition, int16_t i, int16_t remplacant)
{
    for (int16_t d = 0; d < GetNbDefinitions(partition); d++) {
        DefinitionAccordeon *def = GetDefinition(partition, d);
        if (InstrumentDefinition(def) == i)
            SetInstrumentDefinition(def, remplacant);
    }
    PourChaquePiste(partition, [&](int16_t, PisteRythme *piste) {
        if (piste->instrument == i)
            piste->instrument = remplacant;
    });
    // The metronome call receives the old index only, not the replacement.
    RemplaceInstrumentMetronome(partition, i);
}
