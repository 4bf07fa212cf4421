// The MIDI output driver; see the header. One 'tmpm' block holds a record
// per port (0..2) and channel; values last sent are remembered so that
// unchanged controllers are not sent again. Every data byte leaves within
// 0..127 and bends within -8192..8191, whatever the curves or the
// transposition asked for.
#include "BreSortieMidi.h"
#include "BreSignauxSon.h"
#include "PlugInClavier.h"
#include "BreNuances.h"
#include "AlsaSeqMidi.h"
#include "ArithmetiqueMesures.h"
#include "BREPOBJ.h"
#include "AttributsElement.h"
#include "BreExpansion.h"
#include "BreLiaison.h"
#include "BrePlayKit.h"
#include "BreRampes.h"
#include "ConfigAvanceeMidi.h"
#include "CourbesParam.h"
#include "Memory.h"
#include "BreSonsInstrument.h"
#include "Portees.h"
#include "SINSTRUM.h"
#include "ServicesLecture.h"
#include "BreCacheRendu.h"
#include "BreMarquesEffets.h"
#include "TeloTypes.h"
#include "BrePedales.h"

#include <cstring>

// Turns played notes, envelopes and staff curves into MIDI messages, through a table of functions
// the player calls. Starting a note sends program and fixed controllers, puts the note in its
// channel's queue and flushes that channel; the periodic tick flushes it again. A flush steps the
// envelopes, applies the curves, sends the controllers that changed and then the note-ons still
// waiting. Stopping a note looks up its queue entry and sends the note-off. The channel records
// are shared by all staves on the same port and channel, and opening the first instrument after a
// release resets them.
static const OSType kTagEtatsMidi = TELO_FOURCC('t', 'm', 'p', 'm');
static const OSType kCourbeVolu = TELO_FOURCC('V', 'o', 'l', 'u');
static const OSType kCourbeFreq = TELO_FOURCC('F', 'r', 'e', 'q');
static const OSType kCourbeSter = TELO_FOURCC('S', 't', 'e', 'r');
static const OSType kCourbeFlap = TELO_FOURCC('F', 'l', 'a', 'p');
static const OSType kCourbeRevp = TELO_FOURCC('R', 'e', 'v', 'p');

enum {
    kNbPortsMidi = 3,
    kNbCanaux = 16,
    kNbEtats = kNbPortsMidi * kNbCanaux,
    kNbNotesCanal = 24,
    kAucun = -1,
    // Lies below the lowest real bend, -8192, so it cannot be taken for a value already sent.
    kAucunBend = -9999,
    kAucuneValeur = 0xFFFF,
    kSansCourbe = -32768,
    kTicksParClock = 1680,   // 24 clocks per quarter note of 40320 ticks
    // A quarter of a 40320-tick quarter note, the unit in which MIDI counts a song position.
    kTicksParDoubleCroche = 10080,
    kTypePorteeTempo = 4,
    // Differs from kAucun: passed as a position it asks the clock for a stop, and kept in
    // sDernierePosition it marks the port as released.
    kPositionLiberee = -2
};

struct NoteMidi {
    PorteeHdl portee;
    EltPortee *element; // null: free
    uint16_t velocite;
    uint16_t note;      // 0xFFFF none
    // Stays 0 until the note-on has left, which the flush does; a note continued from a tie starts
    // at 1.
    uint8_t envoyee;
    uint8_t ornement;
    uint8_t reserve[2];
};
static_assert(sizeof(NoteMidi) == 24, "a queued MIDI note is 24 bytes");

// What was last sent on one channel, together with its envelopes and its queue of notes. The
// envelopes belong to the channel and not to a note, so each new note rebuilds them for the notes
// still sounding there too.
struct EtatCanalMidi {
    int16_t DernierProgramme;
    int16_t DerniereBanque;
    int16_t VolumeCanal;
    int16_t PanBase;
    int16_t DernierReverb;
    int16_t DernierChorus;
    uint8_t CanalInitialise;
    int16_t DerniereModulation;
    int16_t DernierVolume;
    int16_t DernierPan;
    int16_t DernierBend;
    // The volume after envelope and tremolo but before the staff's curve. A flush that steps
    // nothing starts from it, so the curve's percentage is not applied twice.
    int16_t VolumeAvantCourbes;
    EtatRampe EnvAmplitude;
    EtatRampe EnvHauteur;
    EtatRampe EnvVibrato;
    EtatRampe EnvTremolo;
    EtatLfo Lfo1;
    EtatLfo Lfo2;
    NoteMidi Notes[kNbNotesCanal];
};

static EtatCanalMidi *sEtats;
// Set once the records were reset; a release clears it, so that the next opening resets them
// again.
static uint8_t sEtatsRemis;
static int32_t sDernierePosition[kNbPortsMidi];
// One flag per port and channel, set by the tick once it has flushed the channel.
static uint8_t sCanauxVides[kNbEtats];
static int32_t (*sHookPas)(void);
static void (*sHookNoteOn)(PorteeHdl, EltPortee *);
static Boolean (*sHookOuverture)(PorteeHdl, int16_t);
static Boolean (*sHookArret)(void);
static ProcSortieOctetsMidi sSortie;
static ProcOuvrePortSortieMidi sOuvrePort;
static ProcVideSortieMidi sVide;

void FixeSortieOctetsMidi(ProcSortieOctetsMidi sortie, ProcOuvrePortSortieMidi ouvre, ProcVideSortieMidi vide)
{
    sSortie = sortie;
    sOuvrePort = ouvre;
    sVide = vide;
}
ProcSortieOctetsMidi GetSortieOctetsMidi(void) { return sSortie; }
void SetHookPasMidi(int32_t (*hook)(void)) { sHookPas = hook; }
void SetHookNoteOnMidi(void (*hook)(PorteeHdl, EltPortee *)) { sHookNoteOn = hook; }
void SetHookOuvertureMidi(Boolean (*hook)(PorteeHdl, int16_t)) { sHookOuverture = hook; }
void SetHookArretMidi(Boolean (*hook)(void)) { sHookArret = hook; }
// Starts a new round of ticks: until the flags are cleared, a tick does not flush the same channel
// again.
void RazCanauxMidiFlush(void) { memset(sCanauxVides, 0, sizeof sCanauxVides); }

static int32_t Borne(int32_t v, int32_t bas, int32_t haut) { return v < bas ? bas : (v > haut ? haut : v); }
// Clamps where the mask in Envoie would wrap: 130 becomes 127 here, but would become 2 there.
static uint8_t Donnee(int32_t v) { return (uint8_t)Borne(v, 0, 127); }

// Takes up to three bytes, of which n are sent. Without an output function the message is dropped.
static void Envoie(void *contexte, int32_t port, uint8_t a, int32_t n, uint8_t b = 0, uint8_t c = 0)
{
    const uint8_t octets[3] = {a, (uint8_t)(b & 127), (uint8_t)(c & 127)};
    if (sSortie)
        sSortie(contexte, port, n, octets);
}
static void Controleur(void *contexte, int32_t port, int32_t canal, int32_t numero, int32_t valeur)
{
    Envoie(contexte, port, (uint8_t)(0xB0 | canal), 3, (uint8_t)numero, Donnee(valeur));
}
static void Systeme(int32_t port, uint8_t octet) { Envoie(nullptr, port, octet, 1); }

static const ConfigAvanceeMidi *Reglages(int32_t port)
{
    return port >= 0 && port < kNbConfigsAvanceesMidi ? &gConfigsAvanceesMidi[port] : nullptr;
}
void VideSortieMidi(void)
{
    for (int32_t port = 0; port < kNbPortsMidi; port++) {
        for (int32_t canal = 0; canal < kNbCanaux; canal++)
            Controleur(nullptr, port, canal, 123, 0);
        if (sVide)
            sVide(port);
    }
}

// A missing table of flags allows every channel.
static Boolean Permis(const uint8_t *drapeaux, int32_t canal) { return !drapeaux || drapeaux[canal] != 0; }

static void RemetEtats(void)
{
    for (int32_t i = 0; i < kNbEtats; i++) {
        EtatCanalMidi *e = &sEtats[i];
        // The stored value is -1, which no program matches, so the first note sends its program.
        // The -1 and kAucunBend below do the same for the controllers and the bend.
        e->DernierProgramme = e->DerniereBanque = (int16_t)kAucuneValeur;
        e->VolumeCanal = e->PanBase = e->DernierReverb = e->DernierChorus = kAucun;
        e->DernierVolume = e->DernierPan = kAucun;
        e->CanalInitialise = 0;
        e->DernierBend = kAucunBend;
        for (NoteMidi &n : e->Notes)
            n.element = nullptr;
    }
}

static Boolean AlloueEtats(void)
{
    if (!sEtats)
        sEtats = (EtatCanalMidi *)NewPtrMemClear(sizeof(EtatCanalMidi) * kNbEtats, kTagEtatsMidi);
    return sEtats != nullptr;
}

// Allocates the block ahead of the first note; otherwise the first lookup of a channel record does
// it.
Boolean PrepareEtatsMidi(void) { return AlloueEtats(); }

// The record of an instrument's port and channel; null for a port outside
// 0..2 or without the block.
static EtatCanalMidi *EtatInstrument(const Instrument *ins, int32_t *port, int32_t *canal)
{
    if (!ins || ins->port < 0 || ins->port >= kNbPortsMidi || !AlloueEtats())
        return nullptr;
    *port = ins->port;
    *canal = ins->canalMidi & 15;
    // Port 1 and channel 5 give record 21.
    return &sEtats[*port * kNbCanaux + *canal];
}

static PartitionHdl PartitionDe(PorteeHdl portee)
{
    return portee && (*portee)->partition ? (*portee)->partition : gLecteur.partition;
}
static int32_t Courbe(PorteeHdl portee, OSType genre)
{
    // kSansCourbe comes back when the staff has no such curve, which lets 0 count as a real curve
    // value.
    return ValeurCourbePortee(PartitionDe(portee), portee, genre, kSansCourbe);
}

// ---- Slot 0 ----

static Boolean OuvreInstrumentMidi(PorteeHdl portee, LecteurPortee *lecteur, EltPortee *, int32_t, Portee *)
{
    // Old curve values would otherwise carry over into the new playback.
    if (portee)
        RazEtatCourbesPortee(portee);
    if (!sEtatsRemis && AlloueEtats()) {
        RemetEtats();
        sEtatsRemis = 1;
    }
    if (sOuvrePort && lecteur && lecteur->instrument && !sOuvrePort(lecteur->instrument->port))
        return false;
    if (sHookOuverture && !sHookOuverture(portee, lecteur && lecteur->instrument
                                                      ? (int16_t)(lecteur->instrument->canalMidi & 15)
                                                      : (int16_t)0))
        return false;
    // With no last position, the next clock call on a port begins with a stop and then a start or
    // a song position, instead of counting clocks on from an old place.
    for (int32_t &p : sDernierePosition)
        p = kAucun;
    if (lecteur && lecteur->instrument && lecteur->instrument->sonBase)
        CalculeBanqueMidiInstrument(lecteur->instrument);
    return true;
}

// ---- Channel flush ----

static void VideCanal(EtatCanalMidi *e, Boolean dejaVide, Boolean nouvelleNote, PorteeHdl portee, int32_t port,
                      int32_t canal)
{
    // A channel is flushed only after its first note has set the bend range. dejaVide keeps
    // several staves on one channel from stepping its envelopes more than once in a round.
    if (!e->CanalInitialise || dejaVide)
        return;
    // Any occupied entry will do: it only tells whether the envelopes have to advance.
    NoteMidi *active = nullptr;
    for (NoteMidi &n : e->Notes)
        if (n.element) {
            active = &n;
            break;
        }
    int32_t volume = e->VolumeAvantCourbes, modulation = e->DerniereModulation, pan = e->PanBase;
    int32_t bend = e->DernierBend, chorus = e->DernierChorus, reverb = e->DernierReverb;
    if (active) {
        int32_t pas = 1;
        // The hook may ask for several steps to catch up, or for none. A new note takes exactly
        // one, so that its first values go out with it.
        if (sHookPas && !nouvelleNote)
            pas = sHookPas();
        int32_t hauteur = 0;
        for (int32_t i = 0; i < pas; i++) {
            Boolean change = false;
            const int32_t a = AvanceRampe(&e->EnvAmplitude, false, &change);
            // The envelope level carries 8 fraction bits, removed after the loop: with VolumeCanal
            // 100 and a level of 32512, this gives 25600, and 25600 >> 8 is 100.
            volume = e->VolumeCanal * a / 127;
            const int32_t tremolo = (AvanceRampe(&e->EnvTremolo, false, &change) * e->Lfo2.profondeurMax) >> 15;
            if (e->Lfo2.profondeurMax != 0) {
                const int32_t s = AvanceLfo(&e->Lfo2);
                volume = (volume * (s / 2 + 32767 - tremolo / 2)) >> 15;
            }
            hauteur = AvanceRampe(&e->EnvHauteur, false, &change);
            const int32_t vibrato = (AvanceRampe(&e->EnvVibrato, false, &change) * e->Lfo1.profondeurMax) >> 15;
            // Vibrato leaves as the modulation controller and not as pitch: a depth of 4999 gives
            // 127.
            modulation = MulDivArrondi(vibrato, 127, 5000);
        }
        // Without a step, volume and bend still hold the values kept from the last flush, already
        // scaled.
        if (pas > 0) {
            // The pitch envelope counts 256 per semitone and the channel's bend range is 24
            // semitones: 256 * 32 / 24 gives 341, which is 8192 / 24.
            bend = hauteur * 32 / 24;
            volume >>= 8;
            if (modulation > 127)
                modulation = 127;
        }
    }
    e->VolumeAvantCourbes = (int16_t)Borne(volume, -32768, 32767);
    if (gLecteur.partition || portee) {
        int32_t v = Courbe(portee, kCourbeVolu);
        if (v != kSansCourbe)
            volume = volume * v / 100;
        // The curve replaces the envelope's bend instead of adding to it. A value of 100 is one
        // semitone: 256 * 8192 / 6144 gives the same 341.
        if ((v = Courbe(portee, kCourbeFreq)) != kSansCourbe)
            bend = (v * 256 / 100) * 8192 / 6144;
        // The curve shifts the pan around its base, or around the centre 64 when none is set: 50
        // gives 96 and -100 gives 0.
        if ((v = Courbe(portee, kCourbeSter)) != kSansCourbe)
            pan = Borne((e->PanBase < 0 ? 64 : e->PanBase) + v * 64 / 100, 0, 127);
        if ((v = Courbe(portee, kCourbeFlap)) != kSansCourbe)
            chorus = v * 127 / 100;
        if ((v = Courbe(portee, kCourbeRevp)) != kSansCourbe)
            reverb = v * 127 / 100;
    }
    // Curves and envelopes may ask for more than a data byte holds.
    if (volume > 127)
        volume = 127;
    if (chorus > 127)
        chorus = 127;
    if (reverb > 127)
        reverb = 127;
    // An unset bend must skip the clamp, which would turn -9999 into -8192 and send a full bend
    // down.
    if (bend != kAucunBend)
        bend = Borne(bend, -8192, 8191);
    void *ctx = portee;
    if (volume >= 0 && volume != e->DernierVolume) {
        Controleur(ctx, port, canal, 7, volume);
        e->DernierVolume = (int16_t)volume;
    }
    const ConfigAvanceeMidi *r = Reglages(port);
    if (bend >= -8192 && bend != e->DernierBend) {
        if (Permis(r ? r->pitchBendChangeOk : nullptr, canal)) {
            // MIDI bends are 14 bits with the centre at 8192, low 7 bits first: a bend of 341
            // becomes 8533, sent as 85 and 66.
            const int32_t b = bend + 8192;
            Envoie(ctx, port, (uint8_t)(0xE0 | canal), 3, (uint8_t)(b & 127), (uint8_t)(b >> 7));
        }
        // Kept even when the settings forbid bends on this channel, so an unchanged value is not
        // looked at again.
        e->DernierBend = (int16_t)bend;
    }
    if (modulation >= 0 && modulation != e->DerniereModulation) {
        Controleur(ctx, port, canal, 1, modulation);
        e->DerniereModulation = (int16_t)modulation;
    }
    if (pan >= 0 && pan != e->DernierPan) {
        Controleur(ctx, port, canal, 10, pan);
        e->DernierPan = (int16_t)pan;
    }
    if (chorus >= 0 && chorus != e->DernierChorus) {
        Controleur(ctx, port, canal, 93, chorus);
        e->DernierChorus = (int16_t)chorus;
    }
    if (reverb >= 0 && reverb != e->DernierReverb) {
        Controleur(ctx, port, canal, 91, reverb);
        e->DernierReverb = (int16_t)reverb;
    }
    // Note-ons come after the controllers, so that a note starts with its own volume, bend and
    // pan.
    for (NoteMidi &n : e->Notes) {
        if (!n.element || n.envoyee)
            continue;
        if (n.portee && (*n.portee)->type == kTypePorteeTempo)
            continue;
        if (sHookNoteOn)
            sHookNoteOn(n.portee, n.element);
        Envoie(n.portee, port, (uint8_t)(0x90 | canal), 3, Donnee(n.note), Donnee(n.velocite));
        SignaleNoteEnvoyee((int16_t)port, (int16_t)canal, (int16_t)n.note, (int16_t)n.velocite);
        const Instrument *ins = n.portee ? (*n.portee)->lecteur.instrument : nullptr;
        const int16_t marque = GetIndexMarqueSpeciale(n.portee, n.element);
        SignaleNoteAllumee(ins ? (int16_t)ins->index : -1, n.portee ? (*n.portee)->index : -1, (int16_t)canal,
                           (int16_t)n.note, (int16_t)n.velocite, marque, 0, 0);
        PlugInNoteJoueeClavier(ins ? (int16_t)ins->index : -1, (int16_t)n.note, marque, (int16_t)n.velocite, 0);
        n.envoyee = 1;
    }
}

// ---- Slot 1 ----

static void DemarreOscillateurMidi(EtatLfo *lfo, EtatRampe *profondeur, const int16_t *params, int32_t maximum)
{
    memset(lfo, 0, sizeof *lfo);
    RazEnveloppe(profondeur);
    if (!params)
        return;
    // The step is the inverse of params[2]: 100 gives 1310, and 0 leaves the oscillator still
    // instead of dividing by zero.
    lfo->pas = params[2] != 0 ? 0x20000 / params[2] : 0;
    lfo->profondeurMax = (int16_t)Borne(maximum, -32768, 32767);
    lfo->montant = 1;
    ConstruitEnveloppeSimple(profondeur, (int16_t)Borne(2 * params[0], -32768, 32767),
                             (int16_t)Borne(2 * params[1], -32768, 32767));
}

// Whether `element` starts a held tie (kind 2): its note is not stopped
// when its own length runs out.
static Boolean DebuteLiaisonTenue(PorteeHdl portee, const EltPortee *element)
{
    if (!portee || !(*portee)->elements)
        return false;
    // The index is the distance from the start of the staff's table; an element lying outside that
    // table counts as having no tie.
    const int64_t i = element - (const EltPortee *)*(*portee)->elements;
    if (i < 0 || i >= (*portee)->nbElements)
        return false;
    const AttributsElement *a = GetAttributsElementIndex(portee, (int32_t)i);
    return a && a->coulee.debut.numero != 0 && a->coulee.type == kTypeLiaisonTenue;
}

// The element that starts the held tie (kind 2) ending at `element`, or
// null: its entry carries on into this note.
// A held tie keeps the bend it had reached: an empty pitch envelope holds
// it, otherwise it is added to every level of the new one.
static void GardeHauteur(EtatRampe *r, int32_t valeur)
{
    if (valeur == 0)
        return;
    if (r->nombre == 0) {
        // The programme is made of pairs, a level and then a word with its kind in the top byte.
        // One held pair keeps the bend for the whole note.
        r->programme[0] = (uint32_t)valeur;
        r->programme[1] = (uint32_t)kRampeTenue << 24;
        r->nombre = 2;
        r->index = 0;
    } else {
        for (int32_t k = 0; k + 1 < r->nombre; k += 2)
            r->programme[k] = (uint32_t)Borne((int32_t)r->programme[k] + valeur, -16383, 16383);
    }
    // The current level is in 16.16 form, so it is reduced, moved and shifted back. The shift is
    // done unsigned because the level may be negative.
    r->valeur = (int32_t)((uint32_t)Borne((r->valeur >> 16) + valeur, -16383, 16383) << 16);
}

static EltPortee *DebutLiaisonTenue(PorteeHdl portee, EltPortee *element)
{
    if (!portee || !(*portee)->elements)
        return nullptr;
    EltPortee *base = (EltPortee *)*(*portee)->elements;
    const int64_t i = element - base;
    if (i < 0 || i >= (*portee)->nbElements)
        return nullptr;
    PorteeHdl depart = nullptr;
    // The tie may start on another staff: depart receives that staff, and the start is then
    // searched there.
    const uint32_t lien = GetNumeroLienFin(portee, (int32_t)i, &depart, kLienArc);
    const int32_t debut = lien && depart ? ChercheDebutLien(depart, lien, portee, kLienArc) : -1;
    if (debut < 0)
        return nullptr;
    const AttributsElement *a = GetAttributsElementIndex(depart, debut);
    if (!a || a->coulee.debut.numero == 0 || a->coulee.type != kTypeLiaisonTenue)
        return nullptr;
    // The result is compared by address with the elements in the queue, so it must point into the
    // starting staff's own table.
    return (EltPortee *)*(*depart)->elements + debut;
}

// Sends no note-on itself: it prepares the channel, queues the note and lets the closing flush
// send it after the controllers. A hauteur or velocite below 0 means the element's own value.
static void JoueNoteMidi(PorteeHdl portee, LecteurPortee *lecteur, EltPortee *element, uint16_t, int8_t hauteur,
                         int8_t velocite, uint8_t ornement, int32_t ms)
{
    Instrument *ins = lecteur ? lecteur->instrument : nullptr;
    if (!ins || !element || element->hauteur < 0)
        return;
    int32_t port, canal;
    EtatCanalMidi *e = EtatInstrument(ins, &port, &canal);
    if (!e)
        return;
    void *ctx = portee;
    const ConfigAvanceeMidi *r = Reglages(port);

    // Program and bank.
    const Boolean banque = ins->selectionBanque != 0;
    // Bank select acts only at the next program change, so a new bank sends the program again even
    // when its number is the same.
    if (!(e->DernierProgramme == (int16_t)ins->programmeMidi && (!banque || e->DerniereBanque == (int16_t)ins->banque))) {
        if (banque && e->DerniereBanque != (int16_t)ins->banque) {
            if (Permis(r ? r->bankChangeOk : nullptr, canal)) {
                // The bank number is split into two 7-bit halves: 130 goes out as 1 and 2.
                Controleur(ctx, port, canal, 0, (ins->banque >> 7) & 127);
                Controleur(ctx, port, canal, 32, ins->banque & 127);
            }
            e->DerniereBanque = (int16_t)ins->banque;
        }
        if (Permis(r ? r->programChangeOk : nullptr, canal)) {
            Envoie(ctx, port, (uint8_t)(0xC0 | canal), 2, Donnee(ins->programmeMidi));
            SignaleProgrammeEnvoye((int16_t)port, (int16_t)canal, (int16_t)ins->programmeMidi);
        }
        e->DernierProgramme = (int16_t)ins->programmeMidi;
    }

    // Fixed controllers.
    if (Permis(r ? r->GMChangeOk : nullptr, canal)) {
        // A volume curve takes over from the instrument's volume, except while the channel has
        // none yet: the curve is a percentage and needs a base.
        if (!portee || Courbe(portee, kCourbeVolu) == kSansCourbe || e->VolumeCanal < 0) {
            if (!ins->volumeFixe) {
                // Takes the channel to be at full volume already, so controller 7 is sent only
                // when the flush finds another value.
                e->VolumeCanal = e->DernierVolume = e->VolumeAvantCourbes = 127;
            } else if ((int16_t)Donnee(ins->volume) != e->VolumeCanal) {
                e->VolumeCanal = Donnee(ins->volume);
                // Forgets the last volume sent, so the coming flush sends controller 7 even if the
                // number is unchanged.
                e->DernierVolume = kAucun;
                e->VolumeAvantCourbes = 0;
            }
        }
        if (!(portee && Courbe(portee, kCourbeSter) != kSansCourbe)) {
            if (!ins->panFixe) {
                e->PanBase = 64;
            } else if ((int16_t)Donnee(ins->pan) != e->PanBase) {
                Controleur(ctx, port, canal, 10, ins->pan);
                e->PanBase = Donnee(ins->pan);
            }
        }
        if (!(portee && Courbe(portee, kCourbeRevp) != kSansCourbe) && ins->reverbFixe &&
            (int16_t)Donnee(ins->reverb) != e->DernierReverb) {
            Controleur(ctx, port, canal, 91, ins->reverb);
            e->DernierReverb = Donnee(ins->reverb);
        }
        if (!(portee && Courbe(portee, kCourbeFlap) != kSansCourbe) && ins->chorusFixe &&
            (int16_t)Donnee(ins->chorus) != e->DernierChorus) {
            Controleur(ctx, port, canal, 93, ins->chorus);
            e->DernierChorus = Donnee(ins->chorus);
        }
    }

    // Pitch and velocity.
    int32_t note, transposition = 0;
    if (ins->batterie) {
        // A drum instrument plays its fixed key, and neither transposition applies to it.
        note = ins->cleBatterie;
    } else {
        note = hauteur >= 0 ? hauteur : HauteurJoueeElement(element);
        transposition = ins->transposition + gLecteur.transposition;
    }
    int32_t v = velocite >= 0 ? velocite : element->velocite;
    if (portee) {
        float produit = (float)v * (*portee)->facteurNuance;
        // Only a NaN differs from itself; the velocity is then kept without the dynamics factor.
        if (!(produit == produit))
            produit = (float)v;
        // Clamped as a float, because converting one beyond the integer range is undefined.
        v = produit < 0.0f ? 0 : produit > 32767.0f ? 32767 : (int32_t)produit;
    }
    int16_t n16 = (int16_t)note, v16 = (int16_t)v;
    AjusteNoteVelocite(&n16, &v16, (int16_t)transposition, ins->decalageVelocite, (int16_t)ins->echelleVelocite);
    // A note transposed off the keyboard cannot be sent: it is dropped.
    if (n16 < 0 || n16 > 127)
        return;

    // A note ending a held tie takes over the entry of the note the tie
    // starts at: no new note-on, and the pitch envelope goes on from where
    // it is.
    Boolean continuee = false;
    int32_t hauteurGardee = 0;
    if (!ornement) {
        if (EltPortee *source = DebutLiaisonTenue(portee, element))
            for (NoteMidi &n : e->Notes)
                if (n.element == source && n.note <= 127) {
                    // Keeps the key that is really sounding, so that the later note-off names the
                    // same one.
                    n16 = (int16_t)n.note;
                    // The old entry is freed and the note is queued again under the new element,
                    // which is the one whose end will stop it.
                    n.element = nullptr;
                    continuee = true;
                    hauteurGardee = e->EnvHauteur.valeur >> 16;
                    // The tied note's envelope carries its own microtonal
                    // offset: what goes on is the bend beyond the first
                    // note's offset, or a tie between two notes a quarter
                    // tone low would sound a semitone low.
                    JeuAttributs jeuSource;
                    // With a deviation of -50, the offset is -128: an envelope at -128 leaves a
                    // kept bend of 0, and the second note brings its own -128.
                    if (GetJeuAttributsElement(portee, source, &jeuSource))
                        hauteurGardee -= MulDivArrondi(jeuSource.deviation, 256, 100);
                    break;
                }
    }

    // A free entry; none leaves the note out but still flushes.
    NoteMidi *entree = nullptr;
    for (NoteMidi &n : e->Notes)
        if (!n.element) {
            entree = &n;
            break;
        }
    if (entree) {
        entree->portee = portee;
        entree->element = element;
        entree->velocite = (uint16_t)Donnee(v16);
        entree->note = (uint16_t)n16;
        entree->envoyee = 0;
        entree->ornement = ornement;

        JeuAttributs jeu;
        const JeuAttributs *att = portee && GetJeuAttributsElement(portee, element, &jeu) ? &jeu : nullptr;
        // Envelopes advance in steps of 5 ms.
        const int32_t pas = ms / 5;
        const float pourcent = element->longueurJouee;
        // Recovers the written length from the played one: 40 steps at 80 percent give 50. A NaN,
        // zero or huge percentage gives 0.
        const int32_t echelle = !(pourcent == pourcent) || pourcent == 0.0f || pourcent < -1e6f || pourcent > 1e6f
                                    ? 0
                                    : (int32_t)((float)pas * 100.0f / pourcent);
        // Steps in a quarter note: 50 steps for an eighth of 20160 ticks give 100.
        const int32_t blocsNoire = element->duree ? MulDivArrondi(echelle, 40320, (int32_t)element->duree) : 0;
        const int16_t initial =
            ConstruitEnveloppeAmplitude(&e->EnvAmplitude, -1, -1, -1, 0, 0, att, pas, nullptr, nullptr);
        e->EnvAmplitude.valeur = (int32_t)initial << 16;

        // A MIDI channel cannot tell two notes on one key apart, so an older one is stopped before
        // the new note-on. A continued tie skips this, as its key must go on sounding.
        for (NoteMidi &autre : e->Notes) {
            if (continuee)
                break;
            if (&autre == entree || !autre.element || autre.note != entree->note)
                continue;
            Envoie(autre.portee, port, (uint8_t)(0x80 | canal), 3, Donnee(autre.note), 64);
            const Instrument *ai = autre.portee ? (*autre.portee)->lecteur.instrument : ins;
            SignaleNoteRelachee(ai ? (int16_t)ai->index : -1, autre.portee ? (*autre.portee)->index : -1,
                                (int16_t)canal, (int16_t)autre.note, 0);
            PlugInNoteFinieClavier(ai ? (int16_t)ai->index : -1, (int16_t)autre.note, false);
            autre.element = nullptr;
        }
        ConstruitRampeHauteur(&e->EnvHauteur, att, echelle, pas, blocsNoire);
        if (continuee) {
            // Marked as sent, so the flush does not strike the key again. The kept bend is added
            // after the new pitch envelope is built, since it changes the levels of that
            // programme.
            entree->envoyee = 1;
            GardeHauteur(&e->EnvHauteur, hauteurGardee);
        }

        if (!att) {
            DemarreOscillateurMidi(&e->Lfo1, &e->EnvVibrato, nullptr, 0);
            DemarreOscillateurMidi(&e->Lfo2, &e->EnvTremolo, nullptr, 0);
        } else {
            DemarreOscillateurMidi(&e->Lfo1, &e->EnvVibrato, att->vibratoActif ? att->vibrato : nullptr,
                                   att->vibrato[3] * 100);
            DemarreOscillateurMidi(&e->Lfo2, &e->EnvTremolo, att->tremoloActif ? att->tremolo : nullptr,
                                   att->tremolo[3] * 32767 / 100);
        }
        if (!e->CanalInitialise) {
            // Controllers 101 and 100 at 0 select the bend range and controller 6 sets it to 24
            // semitones, the range the flush counts on.
            Controleur(ctx, port, canal, 101, 0);
            Controleur(ctx, port, canal, 100, 0);
            Controleur(ctx, port, canal, 6, 24);
            e->CanalInitialise = 1;
        }
    }
    // Passes dejaVide as false, so a new note goes out at once even if the tick has already
    // flushed the channel in this round.
    VideCanal(e, false, true, portee, port, canal);
}

// ---- Slots 2 to 6 ----

static void ArreteNoteMidi(PorteeHdl portee, LecteurPortee *lecteur, EltPortee *element, int16_t, uint8_t tout)
{
    Instrument *ins = lecteur ? lecteur->instrument : nullptr;
    // Without the block nothing was ever queued, and this test keeps the lookup from allocating
    // it.
    if (!ins || !element || element->hauteur < 0 || !sEtats)
        return;
    int32_t port, canal;
    EtatCanalMidi *e = EtatInstrument(ins, &port, &canal);
    if (!e)
        return;
    JeuAttributs jeu;
    const Boolean lie = portee && ((GetJeuAttributsElement(portee, element, &jeu) && jeu.debutLiaisonForte) ||
                                   DebuteLiaisonTenue(portee, element));
    for (NoteMidi &n : e->Notes) {
        if (n.element != element)
            continue;
        // A tied note goes on past its own length, to be taken over by the next one; tout stops it
        // all the same, and ornament notes are not held.
        if (!tout && !n.ornement && lie)
            continue;
        if (!n.envoyee)
            continue;
        if (n.note <= 255)
            Envoie(portee, port, (uint8_t)(0x80 | canal), 3, Donnee(n.note), Donnee(n.velocite));
        if (portee) {
            SignaleNoteRelachee((int16_t)ins->index, (*portee)->index, (int16_t)canal, (int16_t)n.note, 0);
            PlugInNoteFinieClavier((int16_t)ins->index, (int16_t)n.note, false);
        }
        n.element = nullptr;
    }
}

// Staves sharing a channel all come here, but the first one in a round does the flush and marks
// the channel.
static Boolean TickSortieMidi(PorteeHdl portee, LecteurPortee *lecteur)
{
    Instrument *ins = lecteur ? lecteur->instrument : nullptr;
    int32_t port, canal;
    EtatCanalMidi *e = sEtats ? EtatInstrument(ins, &port, &canal) : nullptr;
    if (!e)
        return true;
    uint8_t *vide = &sCanauxVides[port * kNbCanaux + canal];
    VideCanal(e, *vide != 0, false, portee, port, canal);
    *vide = 1;
    return true;
}

static void HorlogeSortieMidi(PorteeHdl portee, LecteurPortee *lecteur, int32_t position);

static Boolean LibereSortieMidi(PorteeHdl portee, LecteurPortee *lecteur)
{
    sEtatsRemis = 0;
    Instrument *ins = lecteur ? lecteur->instrument : nullptr;
    if (!ins || ins->port < 0)
        return true;
    const int32_t port = ins->port, canal = ins->canalMidi & 15;
    if (port < kNbPortsMidi) {
        // The stop goes out once per port: the mark set after it keeps the next instrument
        // released on the same port from repeating it.
        if (sDernierePosition[port] >= 0)
            HorlogeSortieMidi(portee, lecteur, kPositionLiberee);
        sDernierePosition[port] = kPositionLiberee;
    }
    SignaleCanalLibere((int16_t)port, (int16_t)canal);
    SignaleToutRelache(portee ? (*portee)->index : -1, (int16_t)ins->index);
    // All notes off, then all sound off, which also cuts notes still ringing out.
    Controleur(portee, port, canal, 123, 0);
    Controleur(portee, port, canal, 120, 0);
    if (lecteur->valeurProchainePedale != 0)
        Controleur(portee, port, canal, 64, 0);
    if (sHookArret)
        sHookArret();
    if (sVide)
        sVide(port);
    return true;
}

// The raw message the curve evaluation left in the staff, one MIDI message
// at a time: a status byte and the data bytes up to the next status byte
// (the end of a system-exclusive message included in it).
static void EnvoieMessageCourbes(PorteeHdl portee, int32_t port)
{
    if (!portee || !sSortie)
        return;
    uint8_t octets[kTailleMidiCourbes];
    int32_t n = (*portee)->valeursCourbes.longueurMidi;
    if (n <= 0)
        return;
    // The length is cut to the size of the local buffer before the copy.
    if (n > (int32_t)sizeof octets)
        n = (int32_t)sizeof octets;
    memcpy(octets, (*portee)->valeursCourbes.midi, (size_t)n);
    int32_t i = 0;
    while (i < n) {
        if (octets[i] < 0x80) { // data without a status byte of its own
            i++;
            continue;
        }
        int32_t fin = i + 1;
        // A system-exclusive message runs to its F7 byte, or to the end of the data if there is
        // none. The bytes 90 3C 40 F0 7E F7 leave as two messages of three bytes.
        if (octets[i] == 0xF0) {
            while (fin < n && octets[fin] != 0xF7)
                fin++;
            if (fin < n)
                fin++;
        } else {
            while (fin < n && octets[fin] < 0x80)
                fin++;
        }
        sSortie(portee, port, fin - i, octets + i);
        i = fin;
    }
}

static void HorlogeSortieMidi(PorteeHdl portee, LecteurPortee *lecteur, int32_t position)
{
    Instrument *ins = lecteur ? lecteur->instrument : nullptr;
    if (!ins || ins->port < 0 || ins->port >= kNbPortsMidi)
        return;
    const int32_t port = ins->port;
    // The curves' messages are sent whether or not clock output is on for the port.
    if (position != kPositionLiberee)
        EnvoieMessageCourbes(portee, port);
    const ConfigAvanceeMidi *r = Reglages(port);
    if (!r || !r->sync_mtc)
        return;
    if (position == kPositionLiberee) {
        Systeme(port, 0xFC);
        return;
    }
    int32_t &dernier = sDernierePosition[port];
    // Playback that moved forward by at most a quarter note continues the clock; a jump back or a
    // longer one restarts it below.
    if (dernier >= 0 && dernier <= position && position - dernier <= 40320) {
        // dernier moves by whole clocks, so the remainder is carried over: from 0 to 3400, two
        // clocks go out and dernier stops at 3360.
        while (position > dernier + kTicksParClock) {
            Systeme(port, 0xF8);
            dernier += kTicksParClock;
        }
        return;
    }
    Systeme(port, 0xFC);
    if (position > 0) {
        // The song position counts sixteenth notes, low 7 bits first: 161280 ticks give 16, sent
        // as 16 and 0. The receiver then continues from there, whereas position 0 uses a plain
        // start.
        const int32_t p = position / kTicksParDoubleCroche;
        Envoie(nullptr, port, 0xF2, 3, (uint8_t)(p & 127), (uint8_t)((p >> 7) & 127));
        Systeme(port, 0xFB);
    } else {
        Systeme(port, 0xFA);
        position = 0;
    }
    Systeme(port, 0xF8);
    dernier = position;
}

static void PedaleSortieMidi(PorteeHdl portee, LecteurPortee *lecteur, int16_t niveau)
{
    Instrument *ins = lecteur ? lecteur->instrument : nullptr;
    if (!ins || ins->port < 0)
        return;
    // The level is a percentage, rounded to the nearest step: 50 gives 64 and 100 gives 127.
    Controleur(portee, ins->port, ins->canalMidi & 15, 64, (niveau * 127 + 50) / 100);
}

static void AjouteMenuMidi(LecteurPortee *, Handle) {}
static void ChoixMenuMidi(LecteurPortee *, int16_t) {}

// Filled by position, so the order here has to follow the fields of DriverSortie.
static const DriverSortie kDriverMidi = {
    OuvreInstrumentMidi, JoueNoteMidi,      ArreteNoteMidi,   TickSortieMidi, LibereSortieMidi,
    HorlogeSortieMidi,   PedaleSortieMidi, AjouteMenuMidi, ChoixMenuMidi,
};

const DriverSortie *GetDriverSortieMidi(void) { return &kDriverMidi; }

void SetThruInstrument(Instrument *instrument) { EnvoieProgrammeThru(instrument); }

// Only the instrument changes and nothing is sent: its next note compares program 0 with the
// channel's last one, and without a bank.
void RazProgrammeInstrument(Instrument *instrument)
{
    if (!instrument)
        return;
    instrument->programmeMidi = 0;
    instrument->selectionBanque = 0;
    instrument->banque = 0;
}
