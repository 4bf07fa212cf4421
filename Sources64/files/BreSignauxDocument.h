// What the model tells whoever shows its documents: a document changed, its
// content is to be drawn again, its title, its page layout or its staff
// headers' controls are stale; and what it asks of the window: its port
// made current, the marks of a bar edited in the marks editor. The
// model signals; the observer installed (the shell's, which turns each
// signal into its pane's routine) decides what a window does about it.
// With no observer (the model alone, in its tests) a signal only marks the
// model record. Main thread only.
#pragma once

#include "TeloTypes.h"

struct DocumentModele;

// One routine a signal; a null entry leaves that signal to the model's own
// marking. The flags are the content-rectangle flags of the pane's redraw
// routines (1 the score area, 15 every part of the window).
struct ObservateurDocument {
    void (*documentModifie)(DocumentModele *document, int16_t drapeau);
    void (*documentNonModifie)(DocumentModele *document);
    void (*contenuAMettreAJour)(DocumentModele *document, int16_t drapeaux);
    void (*contenuARedessiner)(DocumentModele *document, int16_t drapeaux);
    void (*vuesEtContenuAMettreAJour)(DocumentModele *document);
    void (*rectAMettreAJour)(DocumentModele *document, const Rect *rect);
    void (*miseEnPagePerimee)(DocumentModele *document);
    void (*titreAMettreAJour)(DocumentModele *document);
    void (*documentASauver)(DocumentModele *document);
    void (*documentLu)(DocumentModele *document, Boolean ajusteFenetre);
    void (*enTeteAPlacer)(DocumentModele *document);
    void (*iconesDockAMettreAJour)(void);
    void (*compteurLectureAOublier)(void);
    void (*documentLibere)(DocumentModele *document);
    void (*curseurAMontrer)(int16_t curseur);
    void (*portAChoisir)(DocumentModele *document);
};

// Installs observateur (null: none, the model marks its records alone); the
// one it replaces.
const ObservateurDocument *InstalleObservateurDocument(const ObservateurDocument *observateur);
const ObservateurDocument *GetObservateurDocument(void);

// The document changed (drapeau: 0 an edit, 1 an edit that also changes
// what is played; -1 a change of the document's settings): alone, sets its
// modified flag and marks its scores changed.
void SignaleDocumentModifie(DocumentModele *document, int16_t drapeau);
// The document is as on disk again: alone, clears its modified flag.
void SignaleDocumentNonModifie(DocumentModele *document);
// The content of the document's window is to be drawn at the next update.
void SignaleContenuAMettreAJour(DocumentModele *document, int16_t drapeaux);
// ... drawn again now.
void SignaleContenuARedessiner(DocumentModele *document, int16_t drapeaux);
// The current score's display tables are stale and the whole window is to
// be drawn again: alone, marks the tables.
void SignaleVuesEtContenuAMettreAJour(DocumentModele *document);
// rect (window units) of the document's window is to be drawn again.
void SignaleRectAMettreAJour(DocumentModele *document, const Rect *rect);
// What was laid out on the pages no longer holds.
void SignaleMiseEnPagePerimee(DocumentModele *document);
// The document's name or its modified flag changed: its title is stale.
void SignaleTitreAMettreAJour(DocumentModele *document);
// The native writer is about to write the document: whoever shows it puts
// in its native data what the file keeps of the window (its rectangle).
void SignaleDocumentASauver(DocumentModele *document);
// The native reader has read the document: whoever shows it places its
// window as the file says (fitted to the score when ajusteFenetre and the
// file keeps no rectangle).
void SignaleDocumentLu(DocumentModele *document, Boolean ajusteFenetre);
// The staves moved in the document's window out of page view: whoever shows
// it places the controls of its staff headers again.
void SignaleEnTeteAPlacer(DocumentModele *document);
// A staff's kind or its tablature changed what the interface's buttons for
// the staves show (the dock's icons, when the dock is on).
void SignaleIconesDockAMettreAJour(void);
// A playing starts or ends: whoever shows the play counter forgets what it
// showed, so that the next refresh draws it again.
void SignaleCompteurLectureAOublier(void);
// The document is about to be freed: whoever shows it forgets what it keeps
// about it (the selection it remembers, what the pointer tracking knows).
void SignaleDocumentLibere(DocumentModele *document);
// Long model work starts or ends (a conversion, a rendering): whoever shows
// the program puts up the cursor of that number in its cursor table (39
// busy, 40 the arrow after a rendering, 21 the conversion's arrow).
void SignaleCurseurAMontrer(int16_t curseur);
// The model is about to measure the document's staves: whoever shows it
// makes the port of its window current; alone, the measuring port is made
// current.
void SignalePortAChoisir(DocumentModele *document);

// Marks every score of the document changed (their edit generation), which
// the caches drawn from a score compare against.
void MarqueChangementDocument(DocumentModele *document);
