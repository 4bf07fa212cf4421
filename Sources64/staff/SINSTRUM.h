// The instrument table of a score: slots that staves name by index. The
// array grows by 16 slots and never shrinks, so indices stay valid until a
// slot is deleted; player states hold plain pointers into it, re-aimed when
// the array moves. Names are kept in Mac Roman. Main thread only.
#pragma once

#include "TeloTypes.h"
#include "PresetsFx.h"
#include "TemplatesSon.h"

#include <stddef.h>

struct Partition;
typedef Partition **PartitionHdl;
struct Portee;
typedef Portee **PorteeHdl;
struct DocumentModele;
struct LecteurPortee;

enum {
    kPasTableInstruments = 16,
    kLongueurNomInstrument = 80, // 79 characters and the terminator
    kSonBatterieStandard = 20035,
    kPremierSonBatterie = 20000
};

// Velocity layers, stored: layer 0 end velocity, start level, end level;
// layers 1 and 2 start velocity, end velocity, start level, end level;
// layer 3 start velocity, start level, end level.
// The instrument's template (TemplatesSon) and, per layer, the sample as
// loaded, converted to 16 bits, and its hard and soft variants.
struct ModeleEchantillons : TemplateDGIT {
    Handle echantillons[4][kNbZonesInstrument];
};

// Output kinds of an instrument.
static const OSType kSortieMidi = TELO_FOURCC('m', 'i', 'd', 'i');
static const OSType kSortieObsn = TELO_FOURCC('o', 'b', 's', 'n');
static const OSType kSortieExmo = TELO_FOURCC('e', 'x', 'm', 'o');
static const OSType kSortieZels = TELO_FOURCC('z', 'e', 'l', 's');
static const OSType kSortieQuic = TELO_FOURCC('q', 'u', 'i', 'c');

// One filter of a velocity variant: type 1 high-pass, 0 low-pass; mix in
// percent; cut-off as a ratio of the sample's root-key frequency;
// resonance 0..100.
struct FiltreVarianteInstrument {
    uint8_t type;
    float mix;
    float rapport;
    float resonance;
};

struct Instrument {
    uint16_t index;
    uint32_t utilisations;  // player states attached
    uint8_t alloue;
    uint8_t sonBase;        // 1: sound taken from the sound base by number
    uint8_t batterie;
    int32_t numeroSon;      // 20000 and above: drum kits
    char nom[kLongueurNomInstrument];
    OSType sortie;          // 'midi', 'obsn', 'exmo', 'zels', 'quic'
    int32_t port;
    int16_t transposition;
    int16_t decalageVelocite;
    uint16_t echelleVelocite; // out of 127
    int16_t canalMidi;
    uint8_t volumeFixe;
    uint16_t volume;
    uint8_t panFixe;
    uint16_t pan;
    uint8_t extraFixe;
    uint16_t extra;
    uint8_t reverbFixe;
    uint16_t reverb;
    uint8_t chorusFixe;
    uint16_t chorus;
    uint8_t groupeAFixe;
    uint16_t groupeA[4];
    uint8_t groupeBFixe;
    uint16_t groupeB[4];
    uint8_t effetsFixes;
    ParamFx effets;         // the slot's own effect chain, compared as a block
    uint16_t programmeMidi;
    uint8_t selectionBanque;
    uint16_t banque;
    uint16_t cleBatterie;
    uint8_t echantillonsCharges;
    ModeleEchantillons modele;
    // The sample engine's channel settings of the sound.
    uint16_t pedale;           // sustain pedal depth in percent, 0 up
    uint16_t groupeExclusif;   // 0 none
    int16_t gain;              // per mille, applied when 1..999
    uint8_t variantesVelocite; // velocity variants and, in mode 0, the curve
    int16_t courbeVelocite;    // bend, -100..100
    uint8_t modeVelocite;
    int16_t vibrato[4];        // delay, ramp, rate, depth
    int16_t tremolo[4];
    // The digital driver's state: samples loaded and converted for play,
    // the sound actually loaded (a substitute's number when the sound was
    // missing), and the instrument's own vibrato and tremolo defaults.
    uint8_t sonCharge;
    int32_t numeroSonEffectif;
    int32_t numeroSonCharge;
    uint8_t vibratoPropre;
    uint8_t tremoloPropre;
    // Velocity variants and their render cache: samples from a user sample
    // file (cached in temporary files of this run), the instrument's number
    // in those names (0 until given), the soft then hard filter pairs.
    uint8_t depuisFichier;
    uint32_t numeroCache;
    FiltreVarianteInstrument filtresDoux[2];
    FiltreVarianteInstrument filtresDurs[2];
    // The output driver's settings text that older documents carry; kept
    // as read, never written.
    char texteDriver[2047];
    // A MIDI import that met no program for the slot: none is sent.
    uint8_t sansProgrammeMidi;
    // Level above full volume (0..128) a louder-than-full request asked
    // for; the sample voices add it to an overriding volume.
    uint16_t renfortVolume;
};

int16_t AlloueInstrument(PartitionHdl partition);
int16_t CreeInstrument(PartitionHdl partition, int32_t numeroSon, const char *nom, OSType sortie);
int32_t AttacheInstrumentPortee(PorteeHdl portee);
void DeleteInstrument(PartitionHdl partition, int16_t i);
int32_t AlloueTableInstruments(PartitionHdl partition, int16_t n);
Instrument *DupliqueTableInstruments(PartitionHdl partition, Boolean drapeau);
void OublieTableInstruments(PartitionHdl partition);
void LibereInstruments(Instrument *table, int16_t n);
void LibereTableInstruments(PartitionHdl partition);
int32_t LibereInstrument(Instrument *slot);
Boolean CopieInstrument(const Instrument *source, Instrument *destination, Boolean drapeau);
void InitInstrument(Instrument *slot);
int16_t CompteInstrumentsAlloues(PartitionHdl partition);
int16_t GetAutreInstrumentAlloue(PartitionHdl partition, int16_t i);
int16_t ChercheInstrumentParNom(PartitionHdl partition, const char *nom, int16_t exclu);
int16_t ChercheInstrumentParSon(PartitionHdl partition, int32_t numeroSon);
Boolean InstrumentsEquivalents(const Instrument *a, const Instrument *b);
int16_t ChercheInstrumentEquivalent(PartitionHdl partition, const Instrument *modele, int16_t exclu);
const char *GetNomInstrumentMacRoman(PartitionHdl partition, int16_t i);
const char *GetNomInstrument(PartitionHdl partition, int16_t i);
void SetNomInstrument(PartitionHdl partition, int16_t i, const char *nom);
// The pan of slot i of the document's current score: 64 (the centre) with
// no document or no such slot.
uint16_t GetPanInstrument(DocumentModele *doc, int16_t i);
Boolean RemetAZeroUtilisationsInstruments(PartitionHdl partition);
int32_t AttacheInstrumentLecteur(Instrument *slot, LecteurPortee *lecteur);
int32_t InstalleInstrumentPortee(PartitionHdl partition, PorteeHdl portee);
void InstalleInstrumentsPartition(PartitionHdl partition);
void LibereCouchesSon(PartitionHdl partition, PorteeHdl portee);
// Every staff's player state let go of its slot and attached again, so
// that a changed assignment or template plays at once.
void RechargeCouchesSon(PartitionHdl partition);
// Every allocated slot that plays a sound of the sound base (and holds no
// samples of its own) takes that sound's template again; then the staves
// are attached again. The number of slots reloaded.
int16_t RechargeTemplatesInstruments(PartitionHdl partition);
int16_t ParcourtLayersInstrument(const Instrument *slot);
int32_t GetParamLayer(const Instrument *slot, int16_t couche, uint16_t *veloDebut, uint16_t *niveauDebut,
                      uint16_t *veloFin, uint16_t *niveauFin);
void SetParamLayer(Instrument *slot, int16_t couche, uint16_t veloDebut, uint16_t niveauDebut, uint16_t veloFin,
                   uint16_t niveauFin);
uint8_t GetOctetCouchesInstrument(const Instrument *slot);
void SetOctetCouchesInstrument(Instrument *slot, uint8_t valeur);

// The percussion channel setting: 1..16, 0 for none (10 by default).
int16_t GetCanalMidiBatterie(void);
void SetCanalMidiBatterie(int16_t canal);

// How the slots are used (SINSTRUMUtilisation.cpp).
Boolean IsInstrumentUtilise(PartitionHdl partition, int16_t i);
int16_t CompteUtilisationsInstrument(PartitionHdl partition, int16_t i);
Boolean PeutSupprimerInstrument(PartitionHdl partition, int16_t i);
// Deletes the unused slots (keeping at least one) and lists their names in
// texte, "(A, B.)", cut to taille bytes with its terminator.
int16_t SupprimeInstrumentsInutilises(PartitionHdl partition, char *texte, size_t taille);
void IncorporeEchantillonsDocument(DocumentModele *doc);
void RedistribueCanauxMidi(DocumentModele *doc, Boolean silencieux);
void ChoisitCanalMidiInstrument(PartitionHdl partition, int16_t type, int16_t i);
int16_t ChercheCanalMidiLibre(PartitionHdl partition, uint16_t port, int16_t canal, Boolean avecBatterie);
Boolean GetTessitureInstrumentPortee(PorteeHdl portee, int16_t *basse, int16_t *haute);
void CopieInstrumentPercussion(PorteeHdl portee, PorteeHdl source, int16_t touche);
// The staff's percussion lines and the score's definitions, strum rhythms
// and metronome sounds that play slot i take slot `remplacant`.
void RemplaceInstrumentLignes(PorteeHdl portee, int16_t i, int16_t remplacant);
void RemplaceInstrumentPartition(PartitionHdl partition, int16_t i, int16_t remplacant);
// The staff rewritten for an instrument of transposition `intervalle`
// (sounding = written + intervalle): its slot takes that transposition (a
// slot of its own when other staves play it), its written notes and keys
// move so that the music sounds as before. Mode 1 is a rewrite downwards,
// 2 upwards; a drum kit's staff is left as it is.
void RemplaceInstrumentsPortee(PartitionHdl partition, PorteeHdl portee, int16_t intervalle, int16_t mode);

enum { kFormatCanauxChanges = 439, kChaineCanauxInchanges = 440, kQuestionInstrumentUtilise = 114 };

// Staves per percussion line (SINSTRUMLignes.cpp).
struct Loi;
struct AttributsElement;
struct EltPortee;
enum { kDependanceLignes = 4 };
Boolean CreeInstrumentsStandard(PartitionHdl partition, PorteeHdl portee, Boolean temporaire);
Boolean CreePorteesInstrumentsStandard(PartitionHdl partition);
void SupprimePorteesInstrumentsStandard(PartitionHdl partition);
void ReactivePortees(PartitionHdl partition);
void RenumeroteReferencesPortees(PartitionHdl partition, int16_t ancien, int16_t nouveau);
int32_t AppliqueLoiNote(const Loi *loi, AttributsElement *attributs, const EltPortee *note, EltPortee *copie);
Boolean InsereNoteLoi(EltPortee *copie, const AttributsElement *attributs, PorteeHdl portee, uint32_t t);
