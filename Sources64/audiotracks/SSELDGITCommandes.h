// The sample-set page's Process menu (levels, reverse, loop search, echo,
// fades, offset, decay, ramp, loop crossfade, tuning, key ranges,
// normalising, trimming) and its Edit menu (undo, the clipboard, silence,
// selections, loop from selection, crop, zooms, bit depth and rate, sample
// files, a new set, instrument files). Every command works on the current
// sample of the one edition under way (GetEtatEditionSamples) and keeps
// the undo copy first; the page's fields are touched only when a page
// dialog is given. Main thread; the instrument dialog is modal.
#pragma once

#include "Dialogs.h"
#include "Menus.h"
#include "TeloTypes.h"

enum {
    kMenuEditionSample = 308,     // items: STR# 1031
    kMenuTraitementSample = 309,  // items: STR# 1032
    kListeEditionSample = 1031,
    kListeTraitementSample = 1032,
    kNbCommandesEditionSample = 33,
    kNbCommandesTraitementSample = 16,
    // The sliders of the Process commands.
    kPotardNiveauSample = 136,
    kPotardFonduBoucle = 174,
    kPotardEtaleTessitures = 175,
    kPotardNormalise = 176,
    kPotardRampeNiveau = 177,
    // The question before a conversion that loses quality.
    kChaineConversionPerte = 225
};

// Process commands.
enum {
    kTraitNiveau = 1,
    kTraitRenverse,
    kTraitChercheBoucle, // also Command-B
    kTraitEcho,
    kTraitFonduEntree,
    kTraitFonduSortie,
    kTraitRetireDecalage,
    kTraitMesureDecroissance,
    kTraitRampeNiveau,
    kTraitFonduBoucle,
    kTraitAccorde,
    kTraitEtaleTessitures,
    kTraitNormaliseSample,
    kTraitNormaliseCouche,
    kTraitNormaliseTout,
    kTraitCoupeApresBoucles
};

// Edit commands (15, 20, 26, 29 and 31 are separators).
enum {
    kEditAnnule = 1,
    kEditCopie,
    kEditCoupe,
    kEditColle,
    kEditColleRemplace,
    kEditColleMixe,
    kEditSilence,
    kEditToutSelectionner,
    kEditSelectionneBoucle,
    kEditBoucleSelection,
    kEditRogne,
    kEditZoomSelection,
    kEditZoomBoucle,
    kEditMontreAvant,
    kEdit8Bits = 16,
    kEdit16Bits,
    kEdit24Bits,
    kEdit32Bits,
    kEdit11025 = 21,
    kEdit22050,
    kEdit44100,
    kEdit48000,
    kEdit96000,
    kEditImporte = 27,
    kEditExporte,
    kEditNouvelEnsemble = 30,
    kEditOuvreInstrument = 32,
    kEditEnregistreInstrument
};

// Runs Process command 1..16 on the current sample (or on the samples of
// its layer or set, commands 12 and 14 to 16).
void EditeurSample(DialogPtr dialogue, int16_t commande);
// Runs Edit command 1..33, then redraws the page's item 50.
void CommandeEditionSample(DialogPtr dialogue, int16_t commande);
// Enables and ticks the items of the Edit menu for the current sample,
// its selection, its loop and the clipboard.
void PrepareMenuEditionSample(MenuHandle menu);

// Removes the selected frames of the sample; the markers after them move
// down, the selection becomes the insertion point at its start.
void SupprimeSelectionSample(Handle sample);
// Converts the current sample to the packed rate and the bits given (0
// keeps either); the selection and markers follow. Nothing changes when
// the conversion fails.
void ConvertitSample(DialogPtr dialogue, uint32_t frequence, uint16_t nbBits);
// Writes the clipboard sample over the selection of the sample, resampled
// to the selection's length, replacing or mixing; nothing without both
// clipboard flavours or when the conversion fails.
void ColleDansSelectionSample(Handle sample, Boolean mixe);

struct Instrument;

// Reads an instrument file (".mui") chosen by the user into the instrument
// (its edition, when one is under way, ended first); a file that cannot be
// read leaves the instrument and its edition as they were.
Boolean OuvreFichierInstrument(DialogPtr dialogue, Instrument *instrument);
// Writes the instrument (its playable table built) into an instrument file
// chosen by the user, under the text asked first.
Boolean EnregistreFichierInstrument(Instrument *instrument);
// The instrument files' text and number (3 at first, 0 when its box is off).
char *TexteFichierInstrument(void);
int16_t *NumeroFichierInstrument(void);
