// An instrument's own sample set: its zone list kept in order (by velocity
// layer, then top key), the one edition that can exist at a time (an edit
// table of host-order copies rebuilt into the playable table at the end),
// the loop fraction as the page shows it, and the sample editor's one-level
// undo. Main thread; the instrument dialog is modal, so one edition at most.
#pragma once

#include "BreSortieNum.h"
#include "Dialogs.h"
#include "SINSTRUM.h"
#include "TeloTypes.h"

#include <cstddef>

struct ContexteDialogue;
struct SDoc;
struct EventRecord;

enum {
    kNbSlotsSamples = kNbZonesInstrument,
    kTableJouable = 0, // the instrument's table its voices play
    kToucheHauteMax = 127
};

struct EtatEditionSamples {
    Instrument *ensemble; // null when no edition
    int16_t courant;
    uint16_t couche;
    uint32_t debutBoucle, finBoucle; // the end without its fraction byte
    uint16_t fraction;               // 1/65536 of a frame
    uint32_t positionDepart;
    int32_t selectionDebut, selectionFin;
    // The undo copy and what was saved with it.
    Handle annulation;
    int32_t annuleSelectionDebut, annuleSelectionFin;
    uint32_t annuleDebutBoucle, annuleFinBoucle, annulePosition;
    uint16_t annuleFraction;
    uint8_t annulePropre;
    // The preview: playing flag and its channel (the handle is a 16-bit
    // copy of the current sample at the output rate).
    uint8_t enEcoute;
    PreEcoute ecoute;
};

EtatEditionSamples *GetEtatEditionSamples(void);
// The edit table's entry i (null outside an edition or out of range).
Handle EchantillonEdition(int16_t i);
// A 24-byte sample of no frames: 16 bits, root 60, top key 0, the output rate.
Handle NouveauSampleVide(void);

// The loop fraction shown as per-mille and read back (1000 and above: the
// largest fraction).
int32_t PourMilleDeFraction(uint16_t fraction);
uint16_t FractionDePourMille(int32_t pourMille);

// Sorts and compacts one table of the set (the edit table with `edition`,
// the playable one otherwise): by layer, then top key; the highest sample
// of each layer covers up to key 127; empty slots removed; layers
// renumbered from 0; layers mode and velocity bounds normalised. Answers
// where the tracked sample went; *retire (when given) tells whether it was
// removed.
int16_t TrieEnsembleSamples(Instrument *instrument, int16_t suivi, Boolean edition, Boolean *retire);
// Puts the zones in order by layer, keeping the order of the zones of one
// layer, their samples moving with them; with `ranger` a count above the
// record's room is brought back to it. Answers the new place of zone
// `suivie` (-1 when it is not a zone); *change tells whether anything moved.
int16_t TrieZonesInstrument(ModeleEchantillons *zones, int16_t suivie, Boolean ranger, Boolean *change);

// Begins the edition of the instrument's set: the template loaded when the
// set is not its own yet, every slot given a host-order copy, sample 0 and
// layer 0 current. False (nothing kept) when an edition is already under
// way or memory runs out.
Boolean DebutEditionSamples(DialogPtr dialogue, Instrument *instrument);
// Ends the edition: sorts the edit table, rebuilds the playable table
// (big-endian 16-bit form) from its valid samples in order, frees the edit
// table. False when no edition was under way.
Boolean FinEditionSamples(DialogPtr dialogue, Instrument *instrument);
// Keeps the middle sample of layer 0 alone in slot 0, covering every key,
// when layer 0 has two samples or more.
void ReduitAUnSample(DialogPtr dialogue, Instrument *instrument);
// Marks the set its own and stores the edit state's loop (with the
// fraction's high byte) and start position into the current sample.
void MemoriseChampsSample(DialogPtr dialogue);

// The sample editor's one-level undo of the current sample.
void PrepareAnnulationSample(Handle sample);
Boolean AnnuleSample(void);
void LibereAnnulationSample(void);

// Replaces the edit table's entry i (the old sample freed).
void RemplaceEchantillonEdition(int16_t i, Handle sample);

// ---- The sample-set page (dialog 2002 of the instrument dialog) ----

enum {
    kItemPageSeparateurHaut = 27,
    kItemPageGain = 28,
    kItemPageCourbe = 29,
    kItemPageRendu = 30,
    kItemPageAvances = 31,
    kItemPageBoucle = 32,
    kItemPageToucheHaute = 33,
    kItemPageRacine = 34,
    kItemPagePedale = 35,
    kItemPageTaux1 = 36,
    kItemPageTaux2 = 37,
    kItemPageTaux3 = 38,
    kItemPageFraction = 39,
    kItemPageBoutonSample = 40,
    kItemPageEdition = 44,
    kItemPageTraitements = 45,
    kItemPageEcoute = 46,
    kItemPageEnregistre = 47,
    kItemPageBoucleEcoute = 48,
    kItemPageFormat = 49,
    kItemPageBoutonLayer = 51,
    kItemPageLayers = 52,
    kItemPageSeparateurBas = 53,
    kItemPageDrapeau = 54,
    kItemPageNiveau = 55,
    kDernierItemPageSamples = 55
};

// Application strings of the page.
enum {
    kChaineSampleJusqua = 214,       // the sample pop-up: a sample, before its top key
    kChaineNouveauSample = 215,      // a new sample
    kChaineMenuEditionSample = 216,  // the Edit pop-up's title
    kChaineMenuTraitementsSample = 217,
    kChaineSelectionSample = 218,    // the selection panel
    kChainePositionSample = 219,
    kChaineBoucleSample = 220,
    kChaineSansBoucleSample = 221,
    kChaineFramesSample = 222,
    kChaineFormatSample = 223,       // the format panel
    kChaineTailleSample = 224,
    kChaineToucheHauteInvalide = 504,
    kChaineRacineInvalide = 505,
    kChaineCopieEnregistrement = 506,
    kChaineCoucheSamples = 507       // "Layer %d"
};

// Applies the page's fields to the current sample and the set (sorting and
// compacting the edit table); with `construit` also builds the playable
// table and ends the edition. False when a key field is invalid (it is
// then selected and a warning shown) or, with `construit`, when no edition
// was under way. Without a dialog only the build is done.
Boolean ValideChampsSamples(DialogPtr dialogue, Instrument *instrument, int16_t reserve, Boolean construit);

// Sets the page up after the instrument dialog opened dialog 2002: key
// filter, scroll bar, zoom slider, draw procedures.
Boolean InstallePageSamples(ContexteDialogue *contexte);
// Item handler and idle task, run on every return of the dialog's loop.
void TraitePageSamples(ContexteDialogue *contexte, EventRecord *evenement, int16_t item, Instrument *instrument);
// The page's keys: the sample editor's command keys with Command (taken),
// Space toggles the preview (passed on).
Boolean FiltreClavierSamples(ContexteDialogue *contexte, EventRecord *evenement, int16_t *item);
void ChargeSampleCourant(DialogPtr dialogue);
void AfficheSampleCourant(DialogPtr dialogue, Handle sample);
void AfficheSampleSiPresent(DialogPtr dialogue, Handle sample);
void ChoisitLayer(DialogPtr dialogue);
void ChoisitSample(DialogPtr dialogue);
void RazChampsImport(DialogPtr dialogue);
Boolean FermePageSamples(DialogPtr dialogue, SDoc *doc);
// Stops the preview and frees its copy.
void ArreteEcouteSample(void);

// What the pop-ups are built on: the layers in use (at least 1), the first
// sample of a layer (-1 none); the layer made current with its first
// sample, or the first empty slot given to it; a new sample taken from the
// first empty slot into the current layer. False ("Plus de samples
// disponibles") when no empty slot is left.
int16_t NbCouchesSamples(void);
int16_t PremierSampleCouche(uint16_t couche);
Boolean ChangeCoucheSamples(uint16_t couche);
Boolean NouveauSampleCouche(void);
// The panels' three lines for a sample.
void TexteInfosFormat(Handle h, char *ligne1, char *ligne2, char *ligne3, size_t taille);
void TexteInfosSelection(Handle h, char *ligne1, char *ligne2, char *ligne3, size_t taille);
