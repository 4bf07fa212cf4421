// The voice settings of a sung staff (dialog 10003 of the singer file):
// whether it sings, its language, its voice preset chosen in the list of
// preset files ("prv", and "tbv" for voices of the user's own samples),
// octave and semitone shifts, chorus size and picture; a test line, play,
// the previous and next sung staff, the advanced settings and saving the
// settings as a preset. Main thread only.
#pragma once

#include "TeloTypes.h"
#include "Dialogs.h"

#include <cstddef>

struct SDoc;
struct ParamVoix;
struct Portee;
typedef Portee **PorteeHdl;
struct FichierModele;

enum {
    kDialogueReglagesVoix = 10003,
    kChaineTitreReglagesVoix = 7,   // singer string: the title, the staff's name
    kChaineQuitteReglagesVoix = 11, // singer string: leave the changed settings?
    kChaineNomPresetVoix = 19,      // singer string: the preset name prompt
    kChaineRemplacePreset = 515,    // application string: replace the file %s?
    kChaineMiseAJourPresets = 686,  // application string: rewrite old presets?
    kIconePresetEchantillons = 10160,
    kTailleTexteEssaiVoix = 255,    // the test text: 254 characters and the end
    // The digest cache's fixed fields: a preset's path and its digest text.
    kTailleCheminCacheDigest = 781,
    kTailleDigestCache = 255,
};

// The command entry: a protected document asks for its password (false
// when it stays locked); a text staff spoken by a system voice opens the
// speech voice dialog, any other staff the voice settings. True on OK.
Boolean OuvreReglagesVoix(SDoc *doc, PorteeHdl portee);
// Runs the dialog on the staff (without document: no undo, no staff
// stepping); true when it ends with OK. False at once when the singer's
// files cannot be opened.
Boolean DialogueReglagesVoix(SDoc *doc, PorteeHdl portee);
// The dialog on a standalone staff with the default voice; a changed voice
// is offered to be saved as a preset.
void DialogueReglagesVoixSeul(void);
// A new singing voice: the user picks a staff of the front document in a
// pop-up of its staves; it sings with its default voice and its voice
// settings open. The staff, or null when none was picked.
PorteeHdl NouvelleVoixChant(void);

// Builds the preset list in item 4 of the open dialog and selects the
// preset the staff's settings match (by the files' digests, else field by
// field); true when one does.
Boolean RemplitListePresetsVoix(DialogPtr dialogue, PorteeHdl portee);
// Equality of two voice settings (floats within 0.001); the time shift,
// the attack pitch, the octave and semitone shifts and the picture do not
// count.
Boolean CompareParamVoix(const ParamVoix *a, const ParamVoix *b);
// The same with the picture and the attack pitch: what makes a staff's
// settings those of a preset.
Boolean MemeReglagesVoix(const ParamVoix *a, const ParamVoix *b);
// The list's file filter: "prv" and "tbv" files, named without extension.
Boolean FiltrePresetVoix(const char *nomFichier, FichierModele *fichier, char *nomAffiche);

// Item procedures: the voice's picture (5) and the language's flag (6).
void DessineIconeVoix(DialogPtr dialogue, int16_t item);
void DessineDrapeauVoix(DialogPtr dialogue, int16_t item);

// The open dialog's preset list and edited staff (null while none is open).
struct ListeFichiers *GetListePresetsVoix(void);
PorteeHdl GetPorteeReglagesVoix(void);

// The test text shared with the advanced dialog ("Do da da" when empty).
const char *GetTexteEssaiVoix(void);
void SetTexteEssaiVoix(const char *texte);

// The digest cache: a preset's digest text as read from its "#MD5" line,
// kept while the program runs. Paths and digests that do not fit the
// fixed fields are not kept.
const char *GetDigestCachePreset(const char *chemin);
void MemoriseDigestPreset(const char *chemin, const char *digest);
void VideCacheDigestsPresets(void);
// The digest line of a preset file: the text after "#MD5 " and the fixed
// text; false when the file has no current "#MD5" line (*ancien set when it
// has one of an older form). Reads the first line only.
Boolean LitDigestPreset(const char *chemin, char *digest, size_t taille, Boolean *ancien);
