// Document models: score files in the installation's and the user's models
// folders whose title text carries "$" marks (display names per interface
// language, order number, flags), the list filter that reads the marks for
// the model chooser, the marks written when a document is saved as a
// model, and the creation of a new document from a model with the changes
// the user prepared in the chooser. Main thread only.
#pragma once

#include "BREDYNAMICS.h"
#include "InfosDocument.h"
#include "BreModelesListe.h"
#include "ReglagesGraphiques.h"
#include "TeloTypes.h"

#include <cstddef>

struct SDoc;
struct Partition;
typedef Partition **PartitionHdl;
struct Portee;
typedef Portee **PorteeHdl;

enum {
    kStrTitreNouveau = 54,       // title of a new document
    kStrTitreArmure = 390,       // the chooser's key dialog
    kStrTitreSignature = 393,    // the chooser's time-signature dialog
    kStrHorsDossierModeles = 397, // saving a model outside the user's models folder
    kStrMesuresParLigne = 480,
    kStrNombreMesures = 553,
    kStrDernierModele = 555,     // the display name of the last defined model
    kStrDroitsNouveau = 577,
    kStrCommentaireNouveau = 578,
    kNbLanguesModele = 9,
    kOrdreModeleMax = 9999
};

// The marks of a model's title text.
struct ModeleTitreMarques {
    int16_t ordre;
    uint8_t edition;            // "$T...": marked for the smaller edition
    uint8_t notes;              // "$N"
    uint8_t batterie;           // "$B"
    uint8_t accordeon;          // "$A"
    uint8_t rythmes;            // "$R"
    uint8_t drapeauK;           // "$K", on unless "$K0"
    char nom[kTailleNomAffiche]; // the display name in the language asked, empty when none
};

// Reads the marks of a plain title text for an interface language (the
// English name stands in when that language has none).
void LitMarquesTitre(const char *texte, int16_t langue, ModeleTitreMarques *marques);
// Builds the title text of a model: a name mark per non-empty name (names
// in language order, UTF-8, each ending at a carriage return or a '$'),
// the order (bounded to 0..9999), K, the content
// marks of the score, and the edition mark when asked. Each mark ends with
// a carriage return. False when the text does not fit.
Boolean ConstruitTitreModele(PartitionHdl partition, const char *const noms[kNbLanguesModele], int32_t ordre,
                             Boolean drapeauK, Boolean edition, char *texte, size_t taille);
// The previous marks of a title text as the marks dialog restores them:
// names of languages 0 to 6, the order and K.
void LitMarquesPrecedentes(const char *texte, char noms[kNbLanguesModele][kTailleNomAffiche], int16_t *ordre,
                           Boolean *drapeauK);

// The chooser's mode read by the filter: 1 the full chooser, 0 a plain one.
void SetModeChoixModele(int16_t mode);
int16_t GetModeChoixModele(void);
// The file name of the last defined model of the current format version.
void GetNomDernierModele(char *nom, size_t taille);
// The list filter of the model chooser.
Boolean FiltreFichierModele(const char *nomFichier, FichierModele *entree, char *nomAffiche);
// Rewrites the document's title text with the model marks before it is
// saved as a model: outside the user's models folder the user confirms
// first; dialog 1112 edits the names and the order. False abandons the save.
Boolean DialogueMarquesModele(SDoc *doc);

// The page format of a document: printer page or custom paper, the page
// and paper rectangles and the facing-pages switches.
struct FormatPageModele {
    uint8_t papierPerso;
    Rect rectPapier;
    Rect rectPage;              // empty: no page format pending
    uint8_t choix[2];
};

// What the document information dialog sets beside the three texts.
struct InformationsModele {
    InfosDocument infos;        // styles, flags, style numbers, colour tags
    char chaine1[128];          // web address
    char chaine2[64];           // e-mail address
    char chaine3[255];
    uint8_t optionDocument;
};

// The changes prepared in the model chooser, applied when a document is
// made from a model.
struct SurchargesModele {
    DynamiquePortee tempo;      // a tempo mark (kind 22)
    uint8_t tempoFixe;
    ReglagesGraphiques graphiques;
    uint8_t graphiquesFixes;
    Handle textes[3];           // title, rights, comment ('comm'), null none
    Handle informations;        // InformationsModele ('comm'), with the texts
    Handle tonalite;            // Tonalite ('tona'), null none
    Handle signature;           // SignatureMesure ('tvid'), null none
    Handle reglages;            // the main ReglagesPartition ('misa'), null none
    FormatPageModele format;
    int32_t levee;              // duration of the first bar in ticks, 0 none
    int16_t nbMesures;          // 0 none
    int16_t mesuresParLigne;    // 0 none, -1 no forced line breaks
    // Set when a -1 was applied (and stored back as 0): the forced line
    // breaks are still removed from the next model loaded, so that the
    // score finally made loses them as well as the preview did.
    uint8_t sansCoupuresForcees;
    // A copy of the previewed score carrying the user's staff changes
    // (every part but the one of bit 0x40000), null none.
    PartitionHdl partitionGardee;
};
SurchargesModele *GetSurchargesModele(void);
// Forgets every pending change and frees what they hold.
void EffaceSurchargesModele(void);
// The item of a staff's property collection that names the staff model a
// staff was made from.
enum { kTagNomModelePortee = TELO_FOURCC('N', 'a', 'm', 'e') };
Boolean PorteeDeModele(PorteeHdl portee);
// The pending information made from a document's.
void GardeInformationsModele(const SDoc *doc);
// The kept score replaced by a copy of the score (null: forgotten).
void GardePartitionModele(PartitionHdl partition);

// Loads a model (an absolute path, or a name in the installation's models
// folder) into a fresh document and makes it a new untitled piece with the
// pending changes. With `fin` the pending changes are forgotten and the
// window is fitted; with `installation` the instrument names are made
// unique. False, with an alert for a missing file, when it cannot be loaded.
Boolean ChargeModeleDocument(SDoc *doc, const char *chemin, int16_t fin, int16_t installation);
// The score's bar count made `total` by repeating its last bars (the
// longest unit that repeats at the end), without copying any element.
void EtendMesuresModele(PartitionHdl partition, int16_t total);
// A line break forced every n bars; 0 removes every forced break.
void FixeMesuresParLigne(PartitionHdl partition, int16_t n);
// Instrument names made unique in slot order: "name", "name 2", "name 3".
void RendNomsInstrumentsUniques(PartitionHdl partition);
