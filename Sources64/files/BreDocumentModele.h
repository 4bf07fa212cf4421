// The model's document record: what a document is without its window, the
// set of scores (the current one always an entry of it, tag 'T065'), the
// file it came from, its type, what the native file stores besides the
// scores, whether it was changed since it was read or saved, its views and
// its undo units. The model folders take this record; the window's pane
// record (SDoc, shell/BreDocument.h) holds one and adds the window and the
// panes. Main thread only.
#pragma once

#include "AnnulationUnits.h"
#include "BreDocumentNatif.h"
#include "BreVuesModele.h"
#include "TeloTypes.h"

struct Partition;
typedef Partition **PartitionHdl;

// One of the page-layout view's settings blocks: a flag byte and the two
// 16-bit values that follow it.
struct ReglageMiseEnPage {
    int8_t drapeau;
    int16_t valeur1;
    int16_t valeur2;
};
enum { kNbReglagesMiseEnPage = 3 };

struct DocumentModele {
    OSType marque;              // 'SDoc'
    char titre[780];            // the file's name, or the untitled title
    int16_t nbPartitions;       // entries of listePartitions
    PartitionHdl *listePartitions; // Ptr, tag 'T065'; null when empty
    int16_t indexPartitionCourante;
    PartitionHdl partitionCourante;
    uint8_t modifie;            // changed since it was read or saved
    // The document's file.
    char cheminDossier[780];    // folder path of the file, ending with "/"; empty: no file yet
    uint16_t volume;
    uint32_t idDossier;
    int16_t typeDocument;       // document type code, 1 native
    DonneesDocumentNatif natif; // what the native file stores of the document
    uint8_t deverrouille;       // the password of a protected document was given
    char motDePasse[32];        // the password typed since it was opened; never in the file
    // Reading and writing the document's file: the state of the open and
    // save steps, the document's own whatever pane shows it.
    uint8_t chargement;         // set while a file is read into the document
    uint8_t materielRythmique;  // a native open dropped rhythm material
    uint8_t importTexte;
    uint8_t sauveUneFois;       // saved at least once since it was opened
    // The player's hold on the document.
    int32_t positionReprise;    // ticks where a paused play resumes, 0 none
    // The views (files/BreVuesModele.h) and the undo ring (staff/Annulation.h):
    // the document's, whatever pane shows it.
    uint32_t compteurIdentifiants; // last identifier given to a view or a staff
    Handle vues;                // VueDocument records ('vue '); null without views
    int16_t vueCourante;        // -2 none, -1 the default record, 0.. a view
    int16_t vuePageMemorisee;   // view to select again in a page display mode
    VueDocument vueParDefaut;   // receives the state in force at every selection
    int16_t positionVueAutres;  // view position of the non-page modes, -2 none
    int16_t indexAnnulation;    // where the next undo unit is filled, 0..63
    UnitPreserve unites[kNbUnitesAnnulation];
    // The document's bar range, 1-based, kept in step with bar insertions;
    // 0 where unset (the first bar, and the end).
    int16_t bornesMesures[2];
    // The document's three page-layout settings blocks.
    ReglageMiseEnPage reglagesMiseEnPage[kNbReglagesMiseEnPage];
};

// The mark of a record the model makes on its own (files/BreDocumentSeul.h),
// which no window pane holds; a pane's record is marked 'SDoc'.
enum : OSType { kMarqueDocumentSeul = TELO_FOURCC('D', 'o', 'c', 'M') };
inline Boolean EstDocumentSeul(const DocumentModele *doc) { return doc && doc->marque == kMarqueDocumentSeul; }
