// The text editing window: the one modal window in which any styled text
// is edited, in text mode (typing, the text-style palette, command keys
// and a tool bar) or in style mode (font, size, style, colour and
// justification pop-ups over a sample or read-only text). It works on a
// copy of the caller's record and copies the result back only on OK.
// Its entry points build that record from a plain string or a styled
// text block and turn the result back into one.
#pragma once

#include "BreStyles.h"
#include "Dialogs.h"
#include "ExtendedTE.h"
#include "TeloTypes.h"

struct SDoc;

// Length check: (record, reserve, maximum) -> true when acceptable.
typedef Boolean (*ProcLongueurTexte)(ExtendedTEHandle te, int32_t reserve, int32_t maximum);
// The caller's extra button 35: (dialog, 35, request, 0); request 0 asks
// the string number of its label, 3 its help topic, 2 reports the mouse
// over it, 1 a click.
typedef int32_t (*ProcRappelEditionTexte)(DialogPtr dialogue, int16_t item, int16_t requete, int32_t zero);

enum {
    kDialogueEditionTexte = 1036,
    kMarqueEditionTexte = TELO_FOURCC('T', 'X', 'T', 'E')
};

Boolean DialogueEditionTexte(ExtendedTEHandle te, const char *titre, const char *nomExport, SDoc *doc,
                             Boolean montrePosition, Boolean modeTexte, int32_t maximum, Boolean plusieursStyles,
                             Boolean popupPolice, Boolean popupTaille, Boolean popupStyle, Boolean popupCouleur,
                             uint8_t *justification, int16_t *angle, uint8_t *bascule, uint32_t *vue,
                             Boolean utf8, int16_t menuChamps, int16_t listePolices, ProcLongueurTexte longueur,
                             int16_t listeJustifications, int16_t mesureDepart, const char *couleurFond,
                             ProcRappelEditionTexte rappel);
Boolean EstFenetreEditionTexte(WindowPtr fenetre);
// The editing window while it is open, else null.
DialogPtr GetDialogueEditionTexte(void);
// The window's own record while it is open, else null.
ExtendedTEHandle GetTexteEditionTexte(void);

// Edits a text held in a buffer (plain or a styled block) with its style.
// Text mode: `maximum` is the buffer's size (below 1: no maximum, a working
// copy of 255 bytes); the result is written back as a styled block cut on
// a character boundary. Style mode: only the style comes back. A null text
// shows a sample. True when confirmed and the result could be built.
Boolean EditeTexteDialogue(const char *titre, char *texte, StyleTexte *style, uint8_t *justification,
                           int16_t *angle, int32_t maximum, Boolean modeTexte, Boolean popupPolice,
                           Boolean popupTaille, Boolean popupStyle, Boolean popupCouleur, uint8_t *bascule,
                           Boolean utf8, int16_t menuChamps, const char *couleurFond);
// Edits a text of `longueur` bytes; a new styled block ('T291') the caller
// frees, or null when cancelled.
char *EditeTexteDataDialogue(const char *titre, SDoc *doc, Boolean montrePosition, const char *nomExport,
                             const char *texte, int32_t longueur, StyleTexte *style, uint8_t *justification,
                             int16_t *angle, Boolean modeTexte, int32_t maximum, Boolean plusieursStyles,
                             Boolean popupPolice, Boolean popupTaille, Boolean popupStyle, Boolean popupCouleur,
                             uint8_t *bascule, uint32_t *vue, Boolean utf8, int16_t menuChamps,
                             int16_t mesureDepart, const char *couleurFond, ProcRappelEditionTexte rappel);
// Edits `longueur` bytes of plain text in the text window with the style
// given (size 12 standard font when null); the edited text as a new C
// string the caller frees with free(), or null when cancelled.
char *EditeTexteSimple(const char *titre, const char *texte, int32_t longueur, const StyleTexte *style);
// Whether the window wraps lines to its width; the previous setting.
Boolean SetRetourLigneEditionTexte(Boolean retour);
// The rectangle the window had when it last closed (empty before).
void GetRectEditionTexte(Rect *rect);
// Cuts a UTF-8 text of `longueur` bytes to at most `maximum` bytes on a
// character boundary; the new length.
int32_t CoupeTexteUTF8(const char *texte, int32_t longueur, int32_t maximum);
