// What the staff model tells whoever shows its scores: long work on a staff
// starts and ends, the staves of a score moved, a staff was edited at a
// click, an undo unit was opened or given back, the document was worked on,
// every staff of a score goes, an undo gave a view or a caret back, an undo
// unit is named after an element.
// The model signals; the observer installed (the shell's) decides what the
// windows, the menus and the cursor do about it. With no observer (the
// model alone, in its tests) a signal does nothing. Main thread only.
#pragma once

#include "TeloTypes.h"

#include <stddef.h>

struct DocumentModele;
struct Portee;
typedef Portee **PorteeHdl;

// One routine a signal; a null entry leaves that signal unheard.
struct ObservateurPortees {
    void (*travailLong)(Boolean debut);
    void (*porteesDeplacees)(DocumentModele *document);
    void (*porteeEditee)(DocumentModele *document, PorteeHdl portee, uint8_t drapeau);
    void (*annulationChangee)(void);
    void (*etatRestaure)(DocumentModele *document);
    void (*activiteDocument)(DocumentModele *document);
    Handle (*vuesADetacher)(DocumentModele *document);
    void (*vuesARattacher)(DocumentModele *document, Handle vues);
    void (*vueARestaurer)(DocumentModele *document, int16_t n);
    void (*caretADefiler)(DocumentModele *document, int16_t portee, uint32_t t);
    void (*descriptionElement)(PorteeHdl portee, int32_t i, char *texte, size_t taille);
};

// Installs observateur (null: none); the one it replaces.
const ObservateurPortees *InstalleObservateurPortees(const ObservateurPortees *observateur);

// Long work on a staff starts (debut) or ends: whoever shows it shows that
// the program is busy meanwhile.
void SignaleTravailLongPortees(Boolean debut);
// The staves of the document's current score were added, removed or moved:
// the scroll bars and the content of its windows are stale.
void SignalePorteesDeplacees(DocumentModele *document);
// An element was entered on the staff at a click: the document's display
// is brought up to date (drapeau as the grouping of the staff's elements
// takes it).
void SignalePorteeEditee(DocumentModele *document, PorteeHdl portee, uint8_t drapeau);
// An undo unit was opened, filled or given back: the undo and redo
// commands are stale.
void SignaleAnnulationChangee(void);
// An undo or redo gave the document's current score back: the scroll bars
// of its panes and its staff headers are stale.
void SignaleEtatRestaure(DocumentModele *document);
// The document was worked on (the usage clock's tick).
void SignaleActiviteDocument(DocumentModele *document);
// Every staff of the document's current score goes: whoever shows it
// takes the document's view list aside meanwhile, so that the views keep
// their staves (null: none taken), and gives it back after.
Handle SignaleVuesADetacher(DocumentModele *document);
void SignaleVuesARattacher(DocumentModele *document, Handle vues);
// An undo or redo gave view n back (-1 the default record): whoever shows
// the document selects it, its state applied to the score, and redraws.
// Heard by nobody, the document record only takes it as its current view
// (view n when it has one, else the default record).
void SignaleVueARestaurer(DocumentModele *document, int16_t n);
// An undo or redo gave a caret back at tick t of staff `portee`: whoever
// shows the document scrolls it into sight. Heard by nobody, nothing.
void SignaleCaretADefiler(DocumentModele *document, int16_t portee, uint32_t t);
// The description of element i of a staff (-1 the staff) an undo unit is
// named after, at most taille - 1 bytes: the status bar's. Heard by
// nobody, the empty text.
void SignaleDescriptionElement(PorteeHdl portee, int32_t i, char *texte, size_t taille);
