// The advanced voice settings of a sung staff: a tabbed dialog (tab and
// dialog resources 10010 of the singer file) of six pages of sliders and
// knobs over the voice's fine settings, the envelope edited by dragging
// its handles, the sound sung on notes without lyrics, a test line and
// play on every page. Main thread only.
#pragma once

#include "Dialogs.h"
#include "TeloTypes.h"

#include <cstddef>

struct ContexteDialogue;
struct ParamVoix;
struct SDoc;
struct Portee;
typedef Portee **PorteeHdl;

enum {
    kDialogueAvanceeVoix = 10010,
    kNbPagesAvanceeVoix = 6,
    kChaineSansPhoneme = 18,     // singer string: no sound without lyrics
    kChaineAutrePhoneme = 25,    // singer string: the typed sound's item
    kChaineInvitePhoneme = 26,   // singer string: its prompt
    kTailleTextePhonemeTape = 98, // the typed text, in characters
    kTailleFragmentsPhoneme = 100 // longer fragment texts become "Q"
};

// Runs the dialog on the staff's settings; true on OK (the staff's singing
// is then made again). Cancel puts back the settings as they were. False
// at once when the singer's files cannot be opened.
Boolean DialogueAvanceeVoix(SDoc *doc, PorteeHdl portee);

// The staff the open dialog edits; null while none is open.
PorteeHdl GetPorteeAvanceeVoix(void);

// The tabbed-dialog kit's procedures.
void InstallePageAvanceeVoix(ContexteDialogue *contexte, int16_t page, Handle table);
Boolean LitPageAvanceeVoix(ContexteDialogue *contexte, int16_t page, Boolean accepte);
void DialogueParamVoix(ContexteDialogue *contexte, int16_t page, int16_t item, Point souris);
void DessineEnveloppeVoix(DialogPtr dialogue, int16_t item);
void DessineBoutonPhonemeVoix(DialogPtr dialogue, int16_t item);

// The control of page `page`, item `item`: whether it exists, its range
// when the dialog gives it one (else both 0: the resource's range), and
// the conversions between the setting and the control's value.
Boolean GetBornesControleAvance(int16_t page, int16_t item, int16_t *minimum, int16_t *maximum);
int16_t ValeurControleAvance(int16_t page, int16_t item, const ParamVoix *voix);
void AppliqueControleAvance(int16_t page, int16_t item, int16_t valeur, ParamVoix *voix);

// The envelope in an item rectangle: its five handles (0 start .. 4
// release), and one drag step of a handle to the mouse at `souris`
// (limits of each handle applied).
void PoignesEnveloppe(const ParamVoix *voix, const Rect *item, Point poignees[5]);
void GlissePoigneeEnveloppe(ParamVoix *voix, const Rect *item, int16_t poignee, Point souris);

// The sound sung without lyrics: the stored text of a typed text and its
// fragments ("(%s)%s", the single fragment "Q" when the fragments are too
// long or the whole does not fit `taille`), and the button's label of a
// setting (a table name, singer string 18 when empty, the typed text
// without parentheses, else the setting itself).
void FormatePhonemeTape(const char *texte, const char *fragments, char *sortie, size_t taille);
void LibellePhonemeSansParole(const char *reglage, char *libelle, size_t taille);
// The wordless sounds of the menu: count, name in the interface language,
// stored code.
int16_t GetNbPhonemesSansParole(void);
const char *GetNomPhonemeSansParole(int16_t n);
const char *GetCodePhonemeSansParole(int16_t n);
