// The records of a document's saved views and the data operations on them
// that need no window: a view is a named record listing the staves it
// shows, with its own copies of the layout state of the document (page
// settings, bar table, engraving and graphic settings, per-staff 'evth'
// tables and display settings, staff groups, title texts). The document
// record holds the array of views and one default record. A record owns
// every handle in it. Selecting a view, drawing and the menus are the
// views module's (layout/VuesDocument.h). Main thread only.
#pragma once

#include "BreDocumentNatif.h"
#include "EnteteGraveur.h"
#include "ReglagesGraphiques.h"
#include "ReglagesVue.h"
#include "TeloTypes.h"

struct DocumentModele;

enum {
    kVersionVues = 0x0940,      // first file version with the views section
    kNbReservesVues = 16,       // zero bytes the section and each view reserve
    kTailleNomVue = 255,        // 254 bytes and the terminator
    kNbDrapeauxVue = 11,
    kNbTitresVue = kNbBlocsEnTete
};

// Flags of a view: at selection, each part of the state comes from the
// selected record when its flag is set there, else from the default record.
// Flags 0 to 2 are stored and set in new views but never consulted.
enum {
    kDrapeauVueMesures = 3,     // page settings and bar table
    kDrapeauVueGraveur = 4,
    kDrapeauVueGraphiques = 5,
    kDrapeauVueEvth = 6,        // each listed staff's 'evth' table
    kDrapeauVueAffichage = 7,   // each listed staff's display settings
    kDrapeauVueTransposition = 8,
    kDrapeauVueGroupes = 9,
    kDrapeauVueTitres = 10
};

// Current view index values besides 0.. (an entry of the views array).
enum { kVueAucune = -2, kVueParDefaut = -1 };

// One staff listed by a view.
struct EntreePorteeVue {
    uint32_t identifiant;       // head staff of a linked group, or a lone staff
    Handle tableEvth;           // copy of the staff's 'evth' table, may be null
    ReglagesVue affichage;      // the staff's display settings
};

struct VueDocument {
    uint32_t identifiant;       // unique in the document, 0 not assigned
    char nom[kTailleNomVue];    // UTF-8, zero-terminated
    uint8_t drapeaux[kNbDrapeauxVue];
    Handle entrees;             // EntreePorteeVue records, 'tvue'; null lists no staff
    ReglagesPartition reglages; // the document's main page-format block
    int16_t nbMesures;          // records of tableMesures
    Handle tableMesures;        // copy of the notated bar table
    EnteteGraveur graveur;      // the score's engraver settings
    ReglagesGraphiques graphiques;
    uint8_t transposition;      // the score's pending-transposition byte
    Handle groupes;             // copy of the score's staff groups, null when not kept
    TexteTitre titres[kNbTitresVue];
    uint16_t nbPages;           // filled when every view is laid out for printing
};

// The views of a views handle ('vue '); 0 for null.
int16_t GetNbVuesHandle(Handle vues);
// The staves a record lists.
int16_t GetNbPorteesVue(const VueDocument *vue);
// The next identifier of the document's counter (views and staves share it).
uint32_t NouvelIdentifiant(DocumentModele *document);

// Freeing: a record's staff list (with the 'evth' copies), bar table and
// group copy, each left null; a whole record's handles; view i of a handle
// (the later ones move down); a views handle with every record in it.
void LiberePorteesVue(VueDocument *vue);
void LibereMesuresVue(VueDocument *vue);
void LibereGroupesVue(VueDocument *vue);
void LibereContenuVue(VueDocument *vue);
void SupprimeVueHandle(Handle vues, int16_t i);
void DisposeVues(Handle vues);
// The document's views go (the default record stays); no view is current.
void SupprimeToutesVues(DocumentModele *document);

// Gives a record copied byte for byte its own copies of every handle; false
// when memory runs out (the record then holds null handles where copies
// failed and shares nothing).
Boolean DupliqueContenuVue(VueDocument *vue);
// A copy of a views handle with copies of every record's handles (an empty
// handle for null); null when memory runs out.
Handle DupliqueVues(Handle vues);

// The views keep their own bar tables: each is brought to the current
// score's bar count (new bars copied from the score) and takes its time
// signatures.
void SynchroniseMesuresVues(DocumentModele *document);

// Reads the native file's views section into the document: the identifier
// counter, the current view (the page display's view index, or the default
// record with the index kept for the page display), the default record's
// identifier and the views; a file older than the section leaves the
// default record current. False, with the document's views, counter,
// indices and default identifier as they were, when the section is cut
// short or a count is beyond the data.
Boolean LitVuesDocument(DocumentModele *document);
