// The document record of one pane of a score window ('SDoc'), reduced to the
// fields the score model reads until the document windows exist. It owns its
// list of scores (tag 'T065'); the current score is always an entry of it.
#pragma once

#include "BreClavierEtat.h"
#include "BreDocumentNatif.h"
#include "BreLongRect.h"
#include "VuesDocument.h"
#include "TeloTypes.h"
#include "Controls.h"

#include <cstddef>

struct Partition;
typedef Partition **PartitionHdl;

// One undo unit: a snapshot of the parts of the score a change may touch.
struct UnitPreserve {
    uint32_t etat;              // 0 empty, 1 undoable, 2 redoable
    uint32_t masque;            // score parts saved
    int16_t action;             // item of the undo action names; 1 when cleared
    char texteAction[64];       // shown after the action's name
    uint32_t date;              // seconds since 1904
    uint8_t modifie;            // the document's modified flag when filled
    int16_t positionVue;        // -3 when cleared
    PartitionHdl copiePartition; // the masked parts, or null
    Handle copiePortee;         // one staff (its score pointer null), or null
    Handle listeVues;           // copy of the view list (mask 0x40000), or null
    VueDocument vue;            // copy of the current view record (mask 0x40000)
    Handle miseEnPage;          // 'emut': a ReglagesPage (mask 0x2000), or null
    Handle textesEnTete;        // 'prco': the three BlocEnTete (mask 0x20000), or null
    uint8_t jouee;              // the document was playing when filled
    uint8_t chantee;
};

enum { kNbUnitesAnnulation = 64 };

struct SDoc {
    OSType marque;              // 'SDoc'
    char titre[780];
    int16_t nbPartitions;       // entries of listePartitions
    PartitionHdl *listePartitions; // Ptr, tag 'T065'; null when empty
    int16_t indexPartitionCourante;
    PartitionHdl partitionCourante;
    uint32_t compteurIdentifiants; // last identifier given to a view or a staff
    Handle vues;                // VueDocument records ('vue '); null without views
    int16_t vueCourante;        // -2 none, -1 the default record, 0.. a view
    int16_t vuePageMemorisee;   // view to select again in a page display mode
    VueDocument vueParDefaut;   // receives the state in force at every selection
    uint8_t modifie;
    uint8_t fermeture;          // set while the document closes
    int32_t positionAscenseurH; // horizontal scroll value, layout units
    int32_t margeGauche;        // left margin of the score area
    uint8_t drapeauFinal;       // 1 once the record is set up
    DonneesDocumentNatif natif; // what the native file stores of the document
    LongRect rectContenu;       // content rectangle of the window, window units
    int16_t indexAnnulation;    // where the next undo unit is filled, 0..63
    UnitPreserve unites[kNbUnitesAnnulation];
    int32_t positionReprise;    // ticks where a paused play resumes, 0 none
    uint16_t nbItemsAnnulerMenu; // undo-history menu items before the redo items
    int16_t positionVueAutres;  // view position of the non-page modes, -2 none
    // The document's file.
    char cheminDossier[780];    // folder path of the file, ending with "/"; empty: no file yet
    uint16_t volume;
    uint32_t idDossier;
    int16_t typeDocument;       // document type code, 1 native
    uint8_t chargement;         // set while a file is read into the document
    uint8_t materielRythmique;  // a native open dropped rhythm material
    uint8_t importTexte;
    uint8_t sauveUneFois;       // saved at least once since it was opened
    uint8_t deverrouille;       // the password of a protected document was given
    // View of the window: zoom (1.0 = 100 %), the zoom a page or layout
    // mode starts at, and the pane's display-option byte.
    float zoomFenetre;
    float zoomFenetreDefaut;
    uint8_t optionAffichage;
    // The pane of the score window. rectContenu above is the pane's
    // rectangle; the content area is derived from it (GetRectContenuFenetre).
    ControlHandle ascenseurV;   // value: pixel offset of the normal view; null: no bar
    int32_t valeurAscenseurH;   // horizontal scroll value, ticks (layout x in positionAscenseurH)
    uint8_t bandeauTitre;       // a title band stands above the staves
    uint8_t redessinComplet;    // the next redraw repaints everything
    uint8_t miseEnPageValide;   // the backing copy of the content is current (never set)
    GrafPtr offscreenPane;      // backing copy of the master pane's content: nothing fills it
    GrafPtr offscreenDocument;  // when set, drawing goes there instead of the window
    GrafPtr portFenetre;        // the window's port; null before the window exists
    SDoc *paneSuivante;         // next pane of the window, null for the last
};

// Marks a document modified; refreshes nothing until windows exist.
void MarqueDocumentModifie(SDoc *doc, int16_t flag);
// Recomputes the scroll bars of the document's window (none yet).
void RecalculeAscenseursDocument(SDoc *doc);

// Content flags: what of the pane the content area keeps.
enum {
    kContenuResetSurlignage = 1, // MetAJourFenetreDocument: reset the highlighted elements first
    kContenuAvecRegle = 2,       // the ruler column
    kContenuAvecBandeaux = 4,    // the bands above the staves
    kContenuAvecEntete = 8       // the staff-header column
};
// The content area of the pane: the whole canvas in the layout views, the
// pane in page view, in the normal view the pane less what the flags do
// not keep. Empty for a null document.
void GetRectContenuFenetre(SDoc *doc, int16_t flags, LongRect *rect);

struct Portee;
typedef Portee **PorteeHdl;
// The status-bar description of element i of a staff, at most taille - 1
// characters; empty for an element the status bar does not name.
void DecritObjetSouris(PorteeHdl portee, int32_t i, char *texte, size_t taille);
