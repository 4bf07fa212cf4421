// The MIDI import driver and the finishing of the raw score it reads.
#include "BreioMidImport.h"
#include "BREDYNAMICS.h"
#include "ArithmetiqueMesures.h"
#include "AttributsElement.h"
#include "CourbesParam.h"
#include "BreLois.h"

#include "BreGroupesLies.h"
#include "GroupesPortees.h"
#include "MesuresPortee.h"

#include "BREPOBJ.h"
#include "BreRapports.h"
#include "BreQuestionsImport.h"
#include "BreImportAjustement.h"
#include "BreImportMidiSupport.h"
#include "BreRetouchesPartition.h"
#include "BreLignesTexte.h"
#include "BreChantPortee.h"
#include "BreMetronome.h"
#include "BrePolices.h"
#include "Paroles.h"
#include "TextesPortee.h"
#include "BreDocumentModele.h"
#include "BreDocumentNatif.h"
#include "BreFiles.h"
#include "BreMidiFichier.h"
#include "BreOuvreSauve.h"
#include "BreEvenementsTries.h"
#include "BreioMidLoad.h"
#include "AccordsPortee.h"
#include "BRETEXT.h"
#include "BreFXs.h"
#include "SGRAPHIX.h"
#include "Memory.h"
#include "MetriquesPortee.h"
#include "MiseAJourPartition.h"
#include "Portees.h"
#include "PreferencesGenerales.h"
#include "PresetsFx.h"
#include "SASSINST.h"
#include "SINSTRUM.h"
#include "TempsElements.h"
#include "TonalitesCles.h"
#include "TypesPortees.h"

#include <math.h>
#include <stdlib.h>
#include <stdio.h>
#include <string.h>
#include <strings.h>

#include <algorithm>
#include <vector>

const char kMidiPasDEntete[] = "Can't find 'Mthd' header";
const char kMidiFormatInconnu[] =
    "This MIDI file format is unknown : not a 0,1 or 2 MIDI, perhaps this is **not** a MIDI file.";
const char kMidiEnteteIncorrecte[] = "Bad header chunk";
const char kMidiDivisionNulle[] = "This MIDI file gives no time division (0 ticks per quarter note): it cannot be read.";
const char kMidiPistesIllisibles[] = "This MIDI file is damaged: none of its tracks can be read.";

enum { kLigneParolesImport = 1, kTailleParolesImport = 9, kCodeCleSol = 1 };

// ---------------------------------------------------------------------------
// The header

static int32_t LitOctetFichier(void) { return ReadCar(); }

static Boolean LitMot32(uint32_t *v)
{
    uint32_t r = 0;
    for (int i = 0; i < 4; i++) {
        const int c = LitOctetFichier();
        if (c < 0)
            return false;
        r = r << 8 | (uint32_t)(c & 0xFF);
    }
    *v = r;
    return true;
}

static Boolean LitMot16Fichier(uint16_t *v)
{
    const int a = LitOctetFichier(), b = LitOctetFichier();
    if (a < 0 || b < 0)
        return false;
    *v = (uint16_t)((a & 0xFF) << 8 | (b & 0xFF));
    return true;
}

Boolean IsFichierMidi(void)
{
    uint32_t mot = 0;
    SetPos(0);
    Boolean oui = LitMot32(&mot) && mot == kTagMThd;
    if (!oui) {
        SetPos(20);
        oui = LitMot32(&mot) && mot == kTagMThd;
    }
    SetPos(0);
    return oui;
}

static Boolean AExtension(const char *nom, const char *extension)
{
    const char *point = nom ? strrchr(nom, '.') : nullptr;
    return point && strcasecmp(point + 1, extension) == 0;
}

Boolean IsFichierKaraoke(const char *nom) { return AExtension(nom, "kar") && IsFichierMidi(); }

namespace {

// A transposing instrument: the semitones its written notes sound from them,
// the direction of the rewrite and whether a sung staff keeps its notes.
struct InstrumentTranspositeur {
    int32_t de, a;
    int16_t demiTons, mode;
    Boolean sautePorteeChantee;
};

const InstrumentTranspositeur kTranspositeurs[] = {
    {2400, 3999, -12, 1, false}, {4300, 4399, -12, 1, false}, {7200, 7299, 12, 2, false},
    {1300, 1303, 12, 2, false},  {800, 899, 12, 2, false},    {900, 999, 24, 2, false},
    {6000, 6099, -7, 1, true},   {6400, 6499, -2, 1, true},   {7100, 7106, -2, 1, true},
    {5600, 5699, -2, 1, true},   {6500, 6599, -9, 1, true},   {6600, 6699, -14, 1, true},
    {6700, 6799, -21, 1, true}};

const InstrumentTranspositeur *ChercheTranspositeur(int32_t code)
{
    for (const InstrumentTranspositeur &r : kTranspositeurs)
        if (code >= r.de && code <= r.a)
            return &r;
    return nullptr;
}

} // namespace

int16_t GetTranspositionInstrument(int32_t code)
{
    const InstrumentTranspositeur *r = ChercheTranspositeur(code);
    return r ? r->demiTons : 0;
}

// ---------------------------------------------------------------------------
// Lyrics onto the lead staff

// A staff that may carry the sung line: a standard user staff without
// texts of its own.
// A staff that can sing a lyric staff's syllables: a standard staff with
// notes and no texts of its own. The empty staves a file's other tracks
// leave (its conductor track, say) have no tune to carry the words and are
// not offered.
static const OSType kTagParolesTraitees = TELO_FOURCC('T', '2', '7', '0');
// The caption of the progress dialog while a file is read.
const int16_t kLegendeLectureMidi = 29;

static Boolean EstPorteeMeneuse(PorteeHdl p)
{
    if (!EstPorteeStandardLibre(p) || (*p)->dependance != 0 || (*p)->exclusionMixage)
        return false;
    for (int32_t i = 0; i < (*p)->nbElements; i++)
        if (((const EltPortee *)*(*p)->elements)[i].hauteur >= 0)
            return true;
    return false;
}

static Boolean PorteeAvecParoles(PorteeHdl p) { return (*p)->ligneParolesPresente != 0; }

// The syllables of each lyric staff the reader made become the lyrics of
// the staff that carries the tune (asked when interactive and there is a
// choice); the lead staff moves up before the staves without lyrics. A
// lyric staff of fewer than two syllables, or without a staff to sing
// them, goes.
static void PlaceParolesPorteesMeneuses(PartitionHdl partition, Boolean interactif)
{
    // The lyric staves handled, a handle of staff handles; without memory
    // for it the lyrics stay on their own staves.
    Handle traitees = NewHandleMem(0, kTagParolesTraitees);
    if (!traitees)
        return;
    auto Traitee = [&](PorteeHdl p) {
        const PorteeHdl *t = (const PorteeHdl *)*traitees;
        const Size n = GetTailleHandle(traitees) / (Size)sizeof(PorteeHdl);
        return std::find(t, t + n, p) != t + n;
    };
    int16_t s = 0;
    while (s < (*partition)->nbPortees) {
        PorteeHdl p = (*partition)->portees[s];
        if ((*p)->type != kPorteeParoles || Traitee(p)) {
            s++;
            continue;
        }
        if ((*p)->nbTextes < 2) {
            SupprimePortee(partition, s, 0);
            s = 0;
            continue;
        }
        if (!TeloAppendPtrToHandle(&p, traitees, (Size)sizeof p))
            break;
        // The syllables' style, which the lead staff's lyrics take.
        StyleTexte style = (*p)->styleTextes;
        style.police = GetPoliceStandard(0);
        style.face = 0;
        style.taille = kTailleParolesImport;
        (*p)->styleTextes = style;
        (*p)->ligneTexte1.styleB = style;
        RepositionneTextesLigne(p, kLigneParolesImport, 1);
        PorteeHdl meneuse = interactif
                                ? DemandePorteeParRole(partition, p, kLigneParolesImport, EstPorteeMeneuse, false)
                                : MeilleurePorteeParRole(partition, p, EstPorteeMeneuse);
        if (!meneuse) {
            if ((*p)->nbElements == 0)
                SupprimePortee(partition, (*p)->index, 0);
            s = 0;
            continue;
        }
        if (PorteeAvecParoles(meneuse)) {
            // The staff sings another verse already: a copy takes this one.
            PorteeHdl copie = DupliquePortee(partition, meneuse, 0);
            if (copie && InserePorteeExistante(partition, copie, (int16_t)((*meneuse)->index + 1)) >= 0) {
                meneuse = copie;
            } else {
                if (copie)
                    DisposePortee(copie);
                s = 0;
                continue;
            }
        }
        (*meneuse)->ligneTexte1.styleB = style;
        // A chord rolled note by note gets a note per onset, each able to
        // carry its own syllable.
        DeplieAccordsDecales(meneuse);
        TransfereParolesPortee(p, meneuse);
        // Its band opens for the sung rows under the notes.
        AjusteEspacementPortees(meneuse, 4, false, true);
        // A transferred lyric staff is gone; its handle may come back.
        PorteeHdl *debut = (*partition)->portees, *fin = debut + (*partition)->nbPortees;
        if (std::find(debut, fin, p) == fin)
            RetailleHandle(traitees, GetTailleHandle(traitees) - (Size)sizeof(PorteeHdl));
        for (int16_t k = 0; k < (*partition)->nbPortees; k++) {
            PorteeHdl autre = (*partition)->portees[k];
            if (autre == meneuse)
                break;
            if (!PorteeAvecParoles(autre)) {
                DeplacePortee(partition, meneuse, k);
                break;
            }
        }
        s = 0;
    }
    DisposeHandleMem(traitees);
}

// ---------------------------------------------------------------------------
// Channel settings

// Each staff's instrument takes what the file set on its channel: full MIDI
// volume, or the loudest volume the channel reached (the staff's volume
// envelopes, read against the full range, then measured against that
// level), and the pan, reverb and chorus sends the file gave.
static void AppliqueReglagesCanaux(PartitionHdl partition)
{
    LectureMidi *l = GetLectureMidi();
    if (!l || !(*partition)->instruments)
        return;
    for (int16_t s = 0; s < (*partition)->nbPortees; s++) {
        PorteeHdl p = (*partition)->portees[s];
        const int16_t slot = (*p)->indexInstrument;
        if (slot < 0 || slot >= (*partition)->nbInstruments)
            continue;
        Instrument &ins = (*partition)->instruments[slot];
        if (ins.canalMidi < 0 || ins.canalMidi >= kNbCanauxMidi)
            continue;
        const CanalLectureMidi &c = l->canaux[ins.canalMidi];
        ins.volume = 127;
        ins.volumeFixe = 1;
        if (c.pan >= 0) {
            ins.pan = (uint16_t)c.pan;
            ins.panFixe = 1;
        }
        if (c.reverb >= 0) {
            ins.reverb = (uint16_t)c.reverb;
            ins.reverbFixe = 1;
        }
        if (c.chorus >= 0) {
            ins.chorus = (uint16_t)c.chorus;
            ins.chorusFixe = 1;
        }
        const int32_t pic = std::min<int32_t>(c.volumeMax, 16129);
        if (pic <= 0)
            continue;
        (*partition)->instruments[slot].volume = (uint16_t)(pic / 127);
        for (int32_t i = 0; (*p)->elements && i < (*p)->nbElements; i++) {
            AttributsElement *a = GetAttributsElementIndex(p, i);
            if (!a || !a->familleD.drapeau)
                continue;
            for (int k = 2; k <= 4; k++)
                a->parametresD[k] = (uint16_t)std::max(0, std::min(100, MulDivArrondi(a->parametresD[k], 16129, pic)));
        }
    }
}

// ---------------------------------------------------------------------------
// Transposing instruments

// Each staff played by a transposing instrument is written at the pitch its
// players read (a clarinet a tone above what sounds, a guitar an octave
// above), read in a clef fitted to the written notes. A singer's staff of a
// wind instrument keeps the pitches the voice sings.
static void EcritInstrumentsTranspositeurs(PartitionHdl partition)
{
    for (int16_t s = 0; s < (*partition)->nbPortees; s++) {
        PorteeHdl p = (*partition)->portees[s];
        const int16_t slot = (*p)->indexInstrument;
        if ((*p)->type != kPorteeStandard || !(*partition)->instruments || slot < 0 ||
            slot >= (*partition)->nbInstruments)
            continue;
        const InstrumentTranspositeur *r = ChercheTranspositeur((*partition)->instruments[slot].numeroSon);
        if (!r || (r->sautePorteeChantee && PorteeAvecParoles(p)))
            continue;
        RemplaceInstrumentsPortee(partition, p, r->demiTons, r->mode);
        Cle cle;
        memset(&cle, 0, sizeof cle);
        InitEnteteEtatPortee(kCodeCleSol, &cle);
        SetClePorteeInitiale(partition, p, &cle);
        ChoisitClePortee(p);
        AjusteEspacementPortees(p, 4, false, true);
    }
}

// ---------------------------------------------------------------------------
// Voices of one track

namespace {

enum {
    kToleranceDebut = 5040,   // a 32nd: notes played together
    kToleranceLibre = 10080,  // a 16th: a note let go late
    kToleranceLegato = 20160, // an eighth: the most a legato note overlaps
    kMaxVoixPisteMidi = 4,
    kDrapeauHampeBas = 0x04,
    kDrapeauSilenceCache = 0x08,
    kDrapeauAccordMixte = 0x10
};

// A note of a staff: its element, start and end.
struct NoteVoix {
    int32_t index;
    uint32_t debut, fin;
    int8_t hauteur;
    int16_t voix;
};

// The staff's objects a voice staff must not draw a second time.
void EffaceObjetsVoix(PorteeHdl p)
{
    DisposeListeAccords(p);
    LibereTextesPortee(p);
    EffaceDiagrammesPortee(p);
    DisposeGraphiquesPortee(p);
    EffaceDynamiquesPortee(p);
    EffaceFXPortee(p);
}

// Voices: at each start, the notes that begin together are grouped by
// length, the highest group first; each group goes to the first voice that
// is free then (every note before it has ended), a tied note to the voice
// of the note it continues. Where no voice is free, the group stays in the
// first voice as a chord of mixed lengths. The number of voices used.
// Two lengths played as one: within a 32nd, or a quarter of the longer.
Boolean Egales(uint32_t a, uint32_t b)
{
    const uint32_t ecart = a > b ? a - b : b - a;
    return ecart <= std::max<uint32_t>((uint32_t)kToleranceDebut, std::max(a, b) / 4);
}

int16_t AttribueVoix(std::vector<NoteVoix> &notes, const EltPortee *e)
{
    for (NoteVoix &n : notes)
        n.voix = -1;
    uint32_t libre[kMaxVoixPisteMidi] = {0};
    int16_t utilisees = 1;
    struct Liee {
        int8_t hauteur;
        uint32_t fin;
        int16_t voix;
    };
    std::vector<Liee> liees, suivantes;
    // The notes each voice played last.
    std::vector<size_t> derniers[kMaxVoixPisteMidi];
    size_t i = 0;
    while (i < notes.size()) {
        size_t j = i;
        // Notes played together start within a 32nd of each other, each
        // before the others have ended: a short note over before the next
        // one starts (a played grace note) is a note of its own.
        uint32_t finCommune = notes[i].fin;
        while (j < notes.size() && notes[j].debut - notes[i].debut <= (uint32_t)kToleranceDebut &&
               (j == i || notes[j].debut < finCommune)) {
            finCommune = std::min(finCommune, notes[j].fin);
            j++;
        }
        const uint32_t t = notes[i].debut;
        // The groups of this start by length, highest pitch first.
        std::vector<std::pair<uint32_t, int8_t>> groupes; // length, highest pitch
        for (size_t k = i; k < j; k++) {
            const uint32_t d = notes[k].fin - t;
            auto g = std::find_if(groupes.begin(), groupes.end(), [&](const auto &x) { return Egales(x.first, d); });
            if (g == groupes.end())
                groupes.push_back({d, notes[k].hauteur});
            else
                g->second = std::max(g->second, notes[k].hauteur);
        }
        std::stable_sort(groupes.begin(), groupes.end(), [](const auto &a, const auto &b) { return a.second > b.second; });
        Boolean prise[kMaxVoixPisteMidi] = {false};
        for (const auto &g : groupes) {
            int16_t v = -1;
            for (size_t k = i; k < j && v < 0; k++)
                if (Egales(notes[k].fin - t, g.first))
                    for (const Liee &l : liees)
                        if (l.hauteur == notes[k].hauteur && l.fin == t)
                            v = l.voix;
            // A voice whose notes still sound for a 16th, or up to an
            // eighth and less than half of this group's length, was played
            // legato: it is free, its notes end here.
            const uint32_t reste = std::min<uint32_t>((uint32_t)kToleranceLegato,
                                                      std::max<uint32_t>((uint32_t)kToleranceLibre, g.first / 2));
            for (int16_t w = 0; w < kMaxVoixPisteMidi && v < 0; w++)
                if (!prise[w] && libre[w] <= t + reste)
                    v = w;
            if (v < 0) {
                v = 0;
            } else if (libre[v] > t) {
                for (size_t k : derniers[v])
                    notes[k].fin = std::min(notes[k].fin, t);
                libre[v] = t;
            }
            if (!prise[v])
                derniers[v].clear();
            prise[v] = true;
            for (size_t k = i; k < j; k++)
                if (Egales(notes[k].fin - t, g.first) && notes[k].voix < 0) {
                    notes[k].voix = v;
                    derniers[v].push_back(k);
                    libre[v] = std::max(libre[v], notes[k].fin);
                    if (e[notes[k].index].drapeaux & kDrapeauLie)
                        suivantes.push_back({notes[k].hauteur, notes[k].fin, v});
                }
            utilisees = std::max<int16_t>(utilisees, (int16_t)(v + 1));
        }
        // A tie reaches only the next note of its pitch.
        liees.erase(std::remove_if(liees.begin(), liees.end(), [&](const Liee &l) { return l.fin <= t; }), liees.end());
        liees.insert(liees.end(), suivantes.begin(), suivantes.end());
        suivantes.clear();
        i = j;
    }
    return utilisees;
}

// Where voices share a bar, the first voice's stems go up and the others'
// down, and their rests move off each other's notes (up for the first
// voice, down for the others). A later voice's rests in a bar where it
// plays nothing only fill its bar: they are hidden.
void EcarteVoix(PartitionHdl partition, PorteeHdl *voix, int16_t nbVoix)
{
    const int32_t nbMesures = (*partition)->nbMesures;
    if (nbVoix < 2 || nbMesures <= 0)
        return;
    ExecuteMiseAJourPartition(partition, kMajDebutsMesures);
    std::vector<uint8_t> notes((size_t)nbVoix * (size_t)nbMesures, 0);
    for (int16_t v = 0; v < nbVoix; v++)
        for (int32_t i = 0; i < (*voix[v])->nbElements; i++)
            if (((const EltPortee *)*(*voix[v])->elements)[i].hauteur >= 0) {
                const int32_t b = GetMesureAuTemps(partition, GetTempsElement(voix[v], i));
                if (b >= 0 && b < nbMesures)
                    notes[(size_t)v * (size_t)nbMesures + (size_t)b] = 1;
            }
    for (int16_t v = 0; v < nbVoix; v++) {
        PorteeHdl p = voix[v];
        const int32_t ecart =
            (int32_t)lroundf(2.0f * ((*p)->interligneNonEchelle > 0 ? (*p)->interligneNonEchelle : 6.0f));
        for (int32_t i = 0; i < (*p)->nbElements; i++) {
            const int32_t b = GetMesureAuTemps(partition, GetTempsElement(p, i));
            if (b < 0 || b >= nbMesures)
                continue;
            int32_t avecNotes = 0;
            for (int16_t w = 0; w < nbVoix; w++)
                avecNotes += notes[(size_t)w * (size_t)nbMesures + (size_t)b];
            const Boolean joue = notes[(size_t)v * (size_t)nbMesures + (size_t)b] != 0;
            EltPortee &e = ((EltPortee *)*(*p)->elements)[i];
            if (e.hauteur == kHauteurSilence) {
                if (v > 0 && !joue)
                    e.drapeaux |= kDrapeauSilenceCache;
                else if (avecNotes > (joue ? 1 : 0) && e.octet2 == 0)
                    e.octet2 = (uint8_t)(int8_t)std::max(-127, std::min(127, v == 0 ? ecart : -ecart));
                continue;
            }
            if (e.hauteur < 0 || avecNotes < 2 || e.hampeForcee)
                continue;
            e.hampeForcee = v == 0 ? 2 : 1;
            if (v == 0)
                e.drapeaux &= (uint8_t)~kDrapeauHampeBas;
            else
                e.drapeaux |= kDrapeauHampeBas;
        }
    }
}

// Splits one staff's overlapping notes into voices: the first voice stays
// on the staff, each later one gets a staff of its own right after it,
// linked with it so that it is drawn on the same lines. The number of
// staves added: 0 when the staff has a single voice or could not be split
// (it is then unchanged).
int16_t SepareVoixPortee(PartitionHdl partition, PorteeHdl s)
{
    if ((*s)->type != kPorteeStandard || !(*s)->elements || (*s)->nbElements <= 0)
        return 0;
    const int16_t slot = (*s)->indexInstrument;
    if (slot >= 0 && slot < (*partition)->nbInstruments && (*partition)->instruments &&
        (*partition)->instruments[slot].batterie)
        return 0;
    std::vector<NoteVoix> notes;
    for (int32_t i = 0; i < (*s)->nbElements; i++) {
        const EltPortee &e = ((const EltPortee *)*(*s)->elements)[i];
        if (e.hauteur < 0) {
            // Only notes and the rests between them are rebuilt.
            if (e.hauteur != kHauteurSilence && e.hauteur != kHauteurBlanc)
                return 0;
            continue;
        }
        const uint32_t t = GetTempsElement(s, i);
        notes.push_back({i, t, t + e.duree, e.hauteur, 0});
    }
    std::stable_sort(notes.begin(), notes.end(), [](const NoteVoix &a, const NoteVoix &b) { return a.debut < b.debut; });
    const int16_t nbVoix = AttribueVoix(notes, (const EltPortee *)*(*s)->elements);
    if (nbVoix < 2)
        return 0;
    // The staff as it was, the source of every note written back.
    PorteeHdl source = DupliquePortee(partition, s, 0);
    if (!source)
        return 0;
    PorteeHdl voix[kMaxVoixPisteMidi] = {s};
    for (int16_t v = 1; v < nbVoix; v++) {
        voix[v] = DupliquePortee(partition, s, 0);
        if (!voix[v]) {
            for (int16_t w = 1; w < v; w++)
                DisposePortee(voix[w]);
            DisposePortee(source);
            return 0;
        }
        EffaceObjetsVoix(voix[v]);
        VidePortee(voix[v]);
    }
    VidePortee(s);
    for (const NoteVoix &n : notes) {
        EltPortee e = ((const EltPortee *)*(*source)->elements)[n.index];
        PorteeHdl cible = voix[n.voix];
        e.duree = n.fin - n.debut;
        // Its chord, if any, is made again in its voice.
        e.drapeaux &= (uint8_t) ~(kDrapeauAccord | kDrapeauAccordMixte);
        e.debut = kPasDeDebut;
        if (e.attributs != kPasDAttribut)
            e.attributs = CopieAttributsElementPortee(source, e.attributs, cible);
        InsereNote(cible, &e, n.debut, true);
    }
    DisposePortee(source);
    const int16_t index = (*s)->index;
    for (int16_t v = 1; v < nbVoix; v++)
        if (InserePorteeExistante(partition, voix[v], (int16_t)(index + v)) < 0) {
            for (int16_t w = v; w < nbVoix; w++)
                DisposePortee(voix[w]);
            break;
        }
    int16_t n = 1;
    while (n < nbVoix && (*partition)->portees[index + n] == voix[n])
        n++;
    for (int16_t v = 0; v < n; v++) {
        (*voix[v])->roleGroupe = kRoleActif;
        (*voix[v])->lienGroupe = v + 1 < n ? 1 : (*voix[v])->lienGroupe;
        EltPortee *e = (EltPortee *)*(*voix[v])->elements;
        for (int32_t i = 0; e && i < (*voix[v])->nbElements; i++)
            e[i].marqueTravail = 1;
    }
    return (int16_t)(n - 1);
}

} // namespace

// Each shared band holds the notes of all its voices.
static void AjusteBandesLiees(PartitionHdl partition)
{
    for (int16_t s = 0; s < (*partition)->nbPortees; s++) {
        PorteeHdl p = (*partition)->portees[s];
        if ((*p)->lienGroupe && (s == 0 || !(*(*partition)->portees[s - 1])->lienGroupe))
            AjusteEspacementPortees(p, 4, true, true);
    }
}

// Off while a recording is read for its insertion: each recorded staff
// goes to one staff of the score, voices and all.
static Boolean sVoixSeparees = true;

void SetVoixSepareesImportMidi(Boolean oui) { sVoixSeparees = oui; }

void SepareVoixPistesMidi(PartitionHdl partition, PorteeHdl exclue)
{
    if (!partition)
        return;
    for (int16_t s = 0; s < (*partition)->nbPortees; s++)
        if ((*partition)->portees[s] != exclue)
            s = (int16_t)(s + SepareVoixPortee(partition, (*partition)->portees[s]));
}

void EcarteVoixPistesMidi(PartitionHdl partition)
{
    if (!partition)
        return;
    for (int16_t s = 0; s < (*partition)->nbPortees; s++) {
        // A chain of linked staves of one instrument: the voices of a staff.
        PorteeHdl voix[kMaxVoixPisteMidi];
        int16_t n = 0;
        voix[n++] = (*partition)->portees[s];
        while (n < kMaxVoixPisteMidi && (*voix[n - 1])->lienGroupe && s + n < (*partition)->nbPortees &&
               (*(*partition)->portees[s + n])->indexInstrument == (*voix[0])->indexInstrument)
            voix[n] = (*partition)->portees[s + n], n++;
        if (n < 2)
            continue;
        EcarteVoix(partition, voix, n);
        for (int16_t v = 0; v < n; v++) {
            EltPortee *e = (EltPortee *)*(*voix[v])->elements;
            for (int32_t i = 0; e && i < (*voix[v])->nbElements; i++)
                e[i].marqueTravail = 1;
            if ((*voix[v])->nbElements > 0)
                RecalculeGroupesElements(voix[v], 1);
        }
        s = (int16_t)(s + n - 1);
    }
}

void LiePorteesPisteMidi(PartitionHdl partition)
{
    if (!partition)
        return;
    for (int16_t s = 1; s < (*partition)->nbPortees; s++) {
        PorteeHdl avant = (*partition)->portees[s - 1], p = (*partition)->portees[s];
        const int16_t piste = GetPistePorteeMidi(avant);
        // A staff that lost its track (a split piano's hands) is no voice.
        if ((*avant)->type != kPorteeStandard || piste < 0 || GetPistePorteeMidi(p) != piste)
            continue;
        (*avant)->roleGroupe = kRoleActif;
        (*avant)->lienGroupe = 1;
        (*p)->roleGroupe = kRoleActif;
        // One band, one set of bars: the voice takes the bar records of
        // the staff it joins.
        Handle mesures = DupliqueMesuresPortee(avant, false);
        if (mesures || !(*avant)->mesuresPortee) {
            LibereMesuresPortee(p);
            (*p)->mesuresPortee = mesures;
            (*p)->nbMesuresPortee = (*avant)->nbMesuresPortee;
            (*p)->cacheMesure = -1;
        }
    }
    AjusteBandesLiees(partition);
}

// General MIDI pianos: instrument codes below this one.
static const int16_t kCodeSonPianoFin = 800;

// The last staff of the chain of linked staves (a staff's voices) that
// starts at s.
static int16_t FinVoixPortee(PartitionHdl partition, int16_t s)
{
    while (s + 1 < (*partition)->nbPortees && (*(*partition)->portees[s])->lienGroupe)
        s++;
    return s;
}

static Boolean PorteeDansUnGroupe(PartitionHdl partition, int16_t premiere, int16_t derniere)
{
    for (int16_t g = 0; g < GetNbGroupes((*partition)->groupesPortees); g++) {
        const GroupePortees *groupe = GetGroupePortees(partition, g);
        if (groupe && groupe->premiere <= derniere && premiere <= groupe->derniere)
            return true;
    }
    return false;
}

void AccoladePianoPistesMidi(PartitionHdl partition)
{
    if (!partition || !(*partition)->instruments)
        return;
    // The slot of a standard staff that plays a piano, else -1.
    auto Piano = [&](PorteeHdl p) -> int16_t {
        const int16_t slot = (*p)->indexInstrument;
        if ((*p)->type != kPorteeStandard || (*p)->nbElements <= 0 || slot < 0 ||
            slot >= (*partition)->nbInstruments || (*partition)->instruments[slot].numeroSon >= kCodeSonPianoFin)
            return -1;
        return slot;
    };
    for (int16_t s = 0; s < (*partition)->nbPortees; s++) {
        const int16_t fin = FinVoixPortee(partition, s);
        PorteeHdl haute = (*partition)->portees[s];
        const int16_t a = Piano(haute);
        if (a < 0 || fin + 1 >= (*partition)->nbPortees) {
            s = fin;
            continue;
        }
        PorteeHdl basse = (*partition)->portees[fin + 1];
        const int16_t b = Piano(basse);
        const int16_t piste = GetPistePorteeMidi(haute);
        // The right and left hands of one piano written on two tracks: the
        // same sound on the same channel, from tracks of their own.
        if (b < 0 || piste < 0 || GetPistePorteeMidi(basse) < 0 || GetPistePorteeMidi(basse) == piste ||
            (*partition)->instruments[a].canalMidi != (*partition)->instruments[b].canalMidi ||
            (*partition)->instruments[a].numeroSon != (*partition)->instruments[b].numeroSon) {
            s = fin;
            continue;
        }
        const int16_t derniere = FinVoixPortee(partition, (int16_t)(fin + 1));
        if (!PorteeDansUnGroupe(partition, s, derniere))
            NouveauGroupe(partition, kGroupeAccolade, kLiaisonTraversante, s, derniere, 0);
        s = derniere;
    }
}

// ---------------------------------------------------------------------------
// The import

// ---------------------------------------------------------------------------
// Finishing the read score

Boolean TermineImportMidi(DocumentModele *doc, Boolean lu, Boolean interactif, Boolean scindePiano, Boolean ornements,
                          Boolean plusieursPistes, int16_t typeParoles, int16_t codePage)
{
    PartitionHdl partition = doc ? doc->partitionCourante : nullptr;
    if (!partition)
        return false;
    Boolean ok = lu;
    if (ok) {
        ConvertitTextesLectureMidi(partition, codePage);
        // Overlapping notes of one staff become its voices before they are
        // quantised, each voice on its own (a piano staff that will be
        // split into hands is split first).
        if (Prefs.MIDIImportMergeMultiVoix && sVoixSeparees)
            SepareVoixPistesMidi(partition, scindePiano ? PorteePianoAScinder(partition) : nullptr);
        ok = FinaliseImportMidi(doc, scindePiano, ornements);
    }
    if (ok) {
        AppliqueReglagesCanaux(partition);
        // Only the instruments the staves play stay, with the metronome's.
        SupprimeInstrumentsInutilises(partition, nullptr, 0);
        AjouteInstrumentMetronome(partition);
        RecalculeGeometriePortees(partition);
        MarqueMiseAJourPartition(partition, kMajLayout | kMajTablesVues | kMajDebutsMesures);
    }
    if (ok && typeParoles != kParolesMarqueur)
        PlaceParolesPorteesMeneuses(partition, interactif);
    if (ok && Prefs.MidiInstrumentsTranspositeurs)
        EcritInstrumentsTranspositeurs(partition);
    if (ok) {
        if (interactif) {
            // The performed times were needed to lay the lyrics under the
            // notes; an opened score keeps only its written times.
            LibereTablesTempsQuantifiesPartition(partition);
            // The silences between the notes read as whole rests.
            FusionneSilencesPartition(partition);
            const char *titre = GetTexteEnTeteMidi(0);
            if (titre && *titre) {
                snprintf(doc->titre, sizeof doc->titre, "%s", titre);
            } else {
                char *point = strrchr(doc->titre, '.');
                if (point && point != doc->titre)
                    *point = 0;
            }
            // The page shows the file's title, its copyright or author
            // line and its information lines as the score's header texts.
            for (int16_t k = 0; k < kNbBlocsEnTete; k++) {
                const char *texte = GetTexteEnTeteMidi(k);
                if (k == 0 && !(texte && *texte))
                    continue;
                TexteTitre &bloc = doc->natif.titres[k];
                snprintf(bloc.texte, sizeof bloc.texte, "%s", texte ? texte : "");
                // No trailing blank of the information lines.
                for (size_t n = strlen(bloc.texte); n > 0 && bloc.texte[n - 1] == ' '; n--)
                    bloc.texte[n - 1] = 0;
            }
        }
        SupprimePorteesVides(partition, false, false);
        // A channel that only set its program leaves an empty staff: its
        // instrument goes with it.
        SupprimeInstrumentsInutilises(partition, nullptr, 0);
        if ((*partition)->nbPortees == 0)
            AppliqueHauteurParDefautPortee(CreePortee(partition, kPorteeStandard, 1, 0));
        // The first staff numbers the bars.
        PorteeHdl premiere = (*partition)->portees[0];
        (*premiere)->numerosMesures.style = 1;
        (*premiere)->numerosMesures.decalage = 0;
        PrepareChantPartition(partition, true);
        if (Prefs.ProcesseursEffetsMidi)
            AppliqueFxImportMidi(partition, true);
        // The voices of a staff (notes that overlap) are drawn over it on
        // the same lines, and the staves a track of a multi-track file
        // made share one staff band, as the voices of one part.
        if (Prefs.MIDIImportMergeMultiVoix) {
            EcarteVoixPistesMidi(partition);
            if (plusieursPistes)
                LiePorteesPisteMidi(partition);
            else
                AjusteBandesLiees(partition);
        }
        // A piano written a hand per track opens as one instrument on a
        // brace, as a piano split into its hands does.
        AccoladePianoPistesMidi(partition);
        // A MIDI output the machine does not have plays nothing: such
        // instruments take a configured output (the synthesiser when
        // there is no MIDI device), as the user's adaptation setting says.
        VerifieSortiesInstruments(doc, true);
        RecalculeGeometriePortees(partition);
        MarqueMiseAJourPartition(partition, kMajLayout | kMajTablesVues | kMajDebutsMesures);
        FinChangementPartition(partition, 1);
    } else {
        RapportAvertissement(true, "%s", "Arret utilisateur/User break");
    }
    return ok;
}

Boolean ChargeFichierMidi(DocumentModele *doc, Boolean interactif, int32_t inutile, Boolean scindePiano, Boolean ornements)
{
    (void)inutile;
    if (!doc)
        return false;
    if (doc->partitionCourante) {
        // The document's score gives way to the imported one (detaching
        // frees it).
        DetachePartitionDocument(doc, doc->partitionCourante);
    }
    PartitionHdl partition = NouvellePartition(doc);
    if (!partition)
        return false;
    (*partition)->tempo = 120;

    const char *nom = doc->titre;
    const int16_t typeParoles = AExtension(nom, "kar") ? kParolesTexte
                                : AExtension(nom, "sty") ? kParolesMarqueur
                                                         : kParolesLyric;
    SetTypeParolesMidi(typeParoles);
    SetCanalBatterieLecture(AExtension(nom, "sty") ? -1 : GetCanalMidiBatterie());

    SetPos(0);
    uint32_t mot = 0;
    if (!LitMot32(&mot) || mot != kTagMThd) {
        SetPos(20);
        if (!LitMot32(&mot) || mot != kTagMThd) {
            RapportAvertissement(true, "%s", kMidiPasDEntete);
            return false;
        }
    }
    uint32_t longueur = 0;
    uint16_t format = 0;
    if (!LitMot32(&longueur) || !LitMot16Fichier(&format)) {
        RapportAvertissement(true, "%s", kMidiPasDEntete);
        return false;
    }
    if (longueur != kLongueurEnteteMidi)
        RapportAvertissement(true, "%s", kMidiEnteteIncorrecte);
    if (format >= 3) {
        RapportAvertissement(true, "%s", kMidiFormatInconnu);
        return false;
    }
    // A division of 0 ticks a quarter gives the events no time at all.
    const int32_t apresFormat = GetPos();
    uint16_t nbPistesEntete = 0, division = 0;
    if (LitMot16Fichier(&nbPistesEntete) && LitMot16Fichier(&division) && division == 0) {
        RapportAvertissement(true, "%s", kMidiDivisionNulle);
        return false;
    }
    SetPos(apresFormat);
    doc->typeDocument = format == 0 ? 4 : 5;
    // A longer header carries bytes this reader does not know: the tracks
    // start after them.
    SetLongueurEnteteMidi(longueur);

    if (!InitLectureMidi(partition, nullptr)) {
        SetLongueurEnteteMidi(kLongueurEnteteMidi);
        return false;
    }
    const uint8_t strict = Prefs.EditeMesureStrict;
    Prefs.EditeMesureStrict = 0;
    // Opened by hand, the reading shows its progress through the file and
    // can be stopped.
    if (interactif) {
        FILE *f = GetFichierCourantFILE();
        RapportProgressionDebut(kLegendeLectureMidi, (uint32_t)std::max<int32_t>(0, f ? TailleFichierFILE(f) : 0), 0);
    }
    int16_t codePage = -1;
    // Staves made track after track are stacked once, at the end.
    SuspendEmpilementBandes();
    Boolean abandon = LitPistesMidi(partition, typeParoles, false, &codePage);
    ReprendEmpilementBandes();
    if (interactif)
        RapportProgressionFin(0);
    SetLongueurEnteteMidi(kLongueurEnteteMidi);
    Boolean ok = !abandon;
    const LectureMidi *lecture = GetLectureMidi();
    if (ok && lecture && lecture->illisible) {
        // Not one track could be read: an empty score would pass for the
        // file's content.
        RapportAvertissement(true, "%s", kMidiPistesIllisibles);
        TermineLectureMidi();
        Prefs.EditeMesureStrict = strict;
        return false;
    }
    ok = TermineImportMidi(doc, ok, interactif, scindePiano, ornements, format != 0, typeParoles, codePage);
    // The view settings of a new score: the normal view of the imported
    // score (the open command shows other imports this way itself).
    if (ok)
        AfficheModeNormal(doc);
    TermineLectureMidi();
    Prefs.EditeMesureStrict = strict;
    return ok;
}
