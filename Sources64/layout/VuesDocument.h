// The saved views of a document (their records: files/BreVuesModele.h).
// The document holds an array of views and one default record, which always
// receives the state in force when a view is selected. A record owns every
// handle in it; copies are made with HandToHandMem. Main thread only.
#pragma once

#include "BreDocumentNatif.h"
#include "BreVuesModele.h"
#include "Dialogs.h"
#include <stddef.h>
#include "ReglagesGraphiques.h"
#include "ReglagesGraveur.h"
#include "ReglagesVue.h"

struct SDoc;
struct DocumentModele;
struct Partition;
typedef Partition **PartitionHdl;
struct Portee;
typedef Portee **PorteeHdl;

// The views string list of the language kit (the names of the bindings 0,
// -1, -2 and -3), the views menu and the temporary view pop-up.
enum { kListeNomsVues = 1114, kNbNomsVuesSpeciales = 4, kMenuVuesDocument = 1012, kMenuChoixVue = 1114 };

// Records and identifiers --------------------------------------------------

// The record of view i, or the default record when i < 0 or the document
// has no views handle; null for an index beyond the last view.
VueDocument *GetVueDocument(SDoc *doc, int16_t i);
VueDocument *GetVueParDefaut(SDoc *doc);
int16_t GetNbVues(SDoc *doc);
// The pane record's forms of NouvelIdentifiant, SupprimeToutesVues and
// SynchroniseMesuresVues (files/BreVuesModele.h).
uint32_t NouvelIdentifiant(SDoc *doc);
// -1 for -1 and for the default record's identifier, the view's index, or
// -2 when nothing has it (or the document has no view).
int16_t GetIndexVueParIdentifiant(SDoc *doc, uint32_t identifiant);
Boolean EstVueParDefaut(SDoc *doc, uint32_t identifiant);
// The view number that a window's view state records: always -1.
int16_t GetVueFenetre(SDoc *doc);
PorteeHdl GetPorteeParIdentifiant(SDoc *doc, uint32_t identifiant);
// Item n (1 to 4) of the views string list: the names of 0, -1, -2 and -3.
const char *GetNomVueSpeciale(int16_t n);
// The name shown for a view binding, cut to taille - 1 bytes: 0, -1, -2 and
// -3 their list items, a view's identifier its name, anything else
// (the default record's identifier included) "???".
void GetNomVue(SDoc *doc, uint32_t identifiant, char *texte, size_t taille);
uint32_t GetVueNouvelObjetPage(SDoc *doc);
// The highest identifier in use by the document and its views (the counter
// included), 0 when negative.
uint32_t GetNumeroVueMax(SDoc *doc);

// Membership ----------------------------------------------------------------

// Index of the entry of the staff's head in view i (default record for
// i < 0), else -1.
int16_t GetEntreePorteeVue(SDoc *doc, int16_t i, PorteeHdl portee);
int16_t GetEntreePorteeVueParDefaut(SDoc *doc, PorteeHdl portee);
Boolean PorteeDansVueParDefaut(SDoc *doc, PorteeHdl portee);
// GetEntreePorteeVue on the document record a score points to.
int16_t GetEntreePorteeVueDocument(DocumentModele *document, int16_t i, PorteeHdl portee);
Boolean PorteeDansVueCourante(DocumentModele *document, PorteeHdl portee);
// Whether the document's window shows one of its views (not the default
// record nor none).
Boolean EstVueChoisie(DocumentModele *document);
// A page object bound to 0 or -1 shows in every view, one bound to -3 in
// none, any other only when its identifier is the default record's.
struct ObjetPage;
Boolean ObjetPageDansVueCourante(SDoc *doc, const ObjetPage *objet);
// A staff text bound to 0 or -1 shows in every view, -3 in none, -2 when
// its staff is listed by the default record, any other only when it is the
// default record's identifier.
struct TextePortee;
Boolean TexteDansVueCourante(SDoc *doc, PorteeHdl portee, const TextePortee *texte);
// The view filter: while set, staff membership follows the views in every
// display mode. ActiveFiltreVues returns the previous value.
Boolean ActiveFiltreVues(void);
void DesactiveFiltreVues(void);
Boolean GetFiltreVues(void);

// Staff lists and state -----------------------------------------------------

// Appends an entry for the staff (giving it an identifier when it has none);
// 0, or -1 when memory runs out.
int16_t AjoutePorteeVue(SDoc *doc, int16_t i, PorteeHdl portee);
void EnregistrePorteesVue(SDoc *doc, int16_t i);
void AppliquePorteesVue(SDoc *doc, int16_t i);
void EnregistreEtatVue(SDoc *doc, int16_t i);
void SelectionneVue(SDoc *doc, int16_t n, Boolean redessine);
// Makes view n current without first saving the state in force into the
// default record: for walks over every view (page counts, printing) whose
// intermediate states belong to no record.
void SelectionneVueSansEnregistrer(SDoc *doc, int16_t n);
void InitVueParDefaut(SDoc *doc);

// Life cycle ----------------------------------------------------------------

// Index of a new view that starts from the default record's state and lists
// no staff; -1 when memory runs out.
int16_t CreeVue(SDoc *doc);
// Deletes view i with the page objects bound to it.
void SupprimeVue(SDoc *doc, int16_t i);
void SupprimeObjetsPageVue(SDoc *doc, uint32_t identifiant);
void SupprimeTextesVue(SDoc *doc, uint32_t identifiant);
void SupprimeToutesVues(SDoc *doc);
void SupprimeVuesVides(SDoc *doc);
void LibereContenuVueDocument(SDoc *doc, int16_t i);
Handle DupliqueVuesDocument(SDoc *doc);
// Gives duplicate, default-record and zero identifiers new ones; the
// highest identifier afterwards.
uint32_t RenumeroteVues(SDoc *doc);

// Staff entries -------------------------------------------------------------

int16_t GetNbPorteesVueDocument(SDoc *doc, int16_t i);
Boolean RetireEntreePorteeVue(VueDocument *vue, int16_t k);
Boolean RetireEntreePorteeVueDocument(SDoc *doc, int16_t i, int16_t k);
void TriePorteesVue(SDoc *doc, int16_t i);
// Removes the staff's group head from every list; true when a list of a
// view was left empty.
Boolean RetirePorteeDesVues(PartitionHdl partition, int16_t indexPortee);
// Removes from every view the entries of staves the score no longer has.
void NettoieVues(SDoc *doc);
Boolean ExisteVueVide(SDoc *doc);

// Bar tables and staff groups -----------------------------------------------

// The record's bar table becomes a copy of the score's; false, with the
// record unchanged, when memory runs out.
Boolean EnregistreMesuresVue(SDoc *doc, int16_t i);
// The score's bar table becomes a copy of the record's; false, with the
// score unchanged, when memory runs out.
Boolean RestaureMesuresVue(SDoc *doc, int16_t i);
void SynchroniseMesuresVues(SDoc *doc);
void EnregistreGroupesVue(SDoc *doc, int16_t i);
void RestaureGroupesVue(SDoc *doc, int16_t i);
// Remapping of the group copies of the default record and of every view
// when a staff of the document's current score moves from a to b (a group
// whose ends cross keeps them in order), is inserted at i (called after the
// insertion: indexes from i up grow by one; an append changes nothing, so
// staves read into a score do not move the copies read before them) or is
// deleted at i (indexes above it shrink by one; a group left with no staff
// goes).
void DeplacePorteeGroupesVues(PartitionHdl partition, int16_t a, int16_t b);
void InserePorteeGroupesVues(PartitionHdl partition, int16_t i);
void SupprimePorteeGroupesVues(PartitionHdl partition, int16_t i);

// File ------------------------------------------------------------------------

// The views section of the native score file.
void EcritVuesDocument(SDoc *doc);
// The same block for a document without a pane, its views as it holds them
// (no current state to record first).
void EcritVuesDocumentModele(DocumentModele *doc);
void EcritVues(Handle vues);
void EcritVue(const VueDocument *vue);
// The pane record's form of LitVuesDocument (files/BreVuesModele.h).
Boolean LitVuesDocument(SDoc *doc);
// A new views handle ('vue ') read from the file; null on failure.
Handle LitVues(void);
Boolean LitVue(VueDocument *vue);

// Menus and call points -------------------------------------------------------

// Menu 1012: the fixed items, then one item per view; previous and next
// view enabled only when there are views.
void MetAJourMenuVues(SDoc *doc);
// A pop-up at the mouse of the four bindings and the views, the given one
// checked; the identifier chosen, or the given one when nothing is.
uint32_t ChoisitVueMenu(SDoc *doc, uint32_t identifiant);
// Items of menu 1012 before the views.
enum {
    kItemVuePage = 1,
    kItemVueDefilante = 2,
    kItemVueMiseEnPage = 3,
    kItemVuePrecedenteMenu = 4,
    kItemVueSuivanteMenu = 5,
    kItemZoomVues = 7
};
// A command of menu 1012: page view, scrolling view, the previous or next
// view, or a view of the list.
void TraiteMenuVues(SDoc *doc, int16_t item);
// Places where views will hook in; they do nothing yet.
void InstalleMenuVuesDialogue(DialogPtr dialogue, SDoc *doc, int16_t item);
void NoteChangementVue(SDoc *doc, int16_t n);
// False: no view name is added to titles.
Boolean GetNomVueCourante(SDoc *doc, Boolean drapeau, char *texte);
// True: the segment is drawn as it is.
Boolean DessineVueSegmentPortee(PorteeHdl portee, const Rect *rect);
