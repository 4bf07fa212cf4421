// Page layout of a score: the pages table (pages, their items, the staff
// entries of each system), the page-format settings it is made from, the
// layout that breaks the bars into justified systems and stacks them into
// pages, the bar-content summary behind multirests and hidden empty staves,
// and the document's page setup. The pages table is derived data, never
// stored: the score owns it ('mapp') and it is rebuilt whenever the layout
// is stale. Lengths are layout units of the resolution the layout ran at
// (576 per inch) until the document scales the table to 72. Main thread
// only.
#pragma once

#include "SENTETES.h"
#include "Dialogs.h"
#include "TeloTypes.h"

struct Partition;
typedef Partition **PartitionHdl;
struct Portee;
typedef Portee **PorteeHdl;
struct SDoc;
struct DocumentModele;
struct EltMesure;

// Item kinds of a page.
enum {
    kElementSysteme = 0,
    kElementTitre = 1,
    kElementCompositeur = 2,
    kElementRemarques = 3,
    kElementParoles = 4,
    kElementEntete = 6,
    kElementBasDePage = 7,
    kElementObjetPage = 8
};

// Display states of a bar of the page bar table.
enum { kMesureMontree = 0, kMesureCachee = 1, kMesureMultiple = 2, kMesureMultipleSpeciale = 3 };

// Kinds of the page-format blocks of a document.
enum { kReglagesPrincipal = 0, kReglagesExport = 1, kReglagesTroisieme = 2, kReglagesQuatrieme = 3,
       kReglagesParoles = 5 };

struct PorteeSysteme {
    uint8_t liee;               // shares its vertical slot with the next staff
    uint8_t teteChaine;
    int16_t portee;
    int16_t hauteur;            // unscaled; 4 for a staff shown only for a '$' text
    int16_t ligneBase;
    int16_t dessus;
    int16_t tablature;
    int16_t valeurP;
    int16_t valeurN;
    uint16_t extra;
    uint32_t liaisons[4];       // bar-line joins within the staff's group
    Rect rectLayout;
    Rect rectEcran;
    Rect rectNom;
    int16_t rotationNom;
    uint8_t texteSeul;
    uint8_t nomGris;
};

struct ElementPageMep {
    uint32_t genre;
    Rect rectLayout;
    Rect rectEcran;
    Rect rectEcran2;
    int16_t rotation;
    int16_t premiereMesure;
    int16_t finMesure;          // after the system's last bar
    Handle portees;             // PorteeSysteme records ('mpor')
    int16_t partie;             // lyrics items: 1-based part shown
    uint8_t premierSysteme;
    uint8_t dernierSysteme;
    uint8_t premierSurPage;
};

struct ReglagesPartition;

struct PageMiseEnPage {
    ReglagesPartition *format;  // the block that governed the page
    uint8_t montree;
    LongRect papierVue;
    LongRect pageVue;
    LongRect contenu;
    Rect papierEcran;
    Rect pageEcran;
    Rect contenuEcran;
    int16_t yProchain;
    int16_t premierSysteme;     // item index, -1 before the first system
    int16_t decalageHaut;       // unscaled 'M' of the first system
    Handle elements;            // ElementPageMep records ('msys')
};

// The page-format and layout settings of a document (one block per kind).
struct ReglagesPartition {
    uint32_t genre;
    float echelle;              // below 0.1: not used as a divisor
    int16_t marges[4];          // left, top, right, bottom, tenths of a millimetre
    int16_t retraitPremier;     // first system's indent, tenths of a millimetre
    int16_t ecartSystemes;      // tenths of a millimetre
    uint32_t orientation;       // 0 unchanged, 1 portrait, other landscape
    EnteteBasDePage basDePage;
    EnteteBasDePage entete;
    int16_t premiereMesure;     // from 1
    int16_t derniereMesure;     // from 1
    int16_t premiereMiseEnPage; // computed: first bar laid out, from 0
    int16_t finMiseEnPage;      // computed: bar after the last laid out
    uint8_t titres;
    uint8_t pagesParoles;
    uint8_t bandeNumeros;
    uint8_t systemesEntiers;
    uint8_t justifie;
    uint8_t multiMesures;       // bit 0 empty bars, bit 1 special rests
    int16_t minimumMultiMesures;
    uint8_t optionDessinSystemes;
    uint8_t entetesParSysteme;
    uint8_t largeurCourtoisie;
    uint8_t cachePorteesVides;
    uint8_t premierSystemeComplet;
    uint8_t etaleSystemes;
    uint8_t etalePasDerniere;
    uint8_t supprimeSystemesVides;
    uint8_t justifieDernier;
    uint8_t miroir;
    int16_t pagesBlanches;
    // The page view's bands above each system beyond the number band:
    // switches of bands 2, 3 and 4, and band 2's height (unscaled) with its
    // 48-unit extension. The score record does not keep band 2 yet: it
    // stays with the page format.
    uint8_t bandeaux[3];
    int16_t hauteurBandeau2;
    uint8_t extensionBandeau2;
};

// A document's three title texts.
struct TexteTitre {
    char texte[1024];
    StyleTexte style;
    uint8_t justification;      // 0 left, 255 right, other centred
    int16_t decalages[4];       // x, y; then x, y for blocks of kind 1
    int16_t rotation;
};

// The page-setup record handed to the layout: the printer block of a print
// record.
#pragma pack(push, 2)
struct PageSetup {
    int16_t device;
    int16_t resolutionV;
    int16_t resolutionH;
    Rect page;
};
#pragma pack(pop)
static_assert(sizeof(PageSetup) == 14, "a page-setup record is 14 bytes");

// The predefined paper sizes of the page-setup dialog.
enum { kNbFormatsPapier = 15 };
struct FormatPapier {
    Rect papier;
    Rect page;
};
extern const FormatPapier FormatsPapier[kNbFormatsPapier];

// --- Pages table ----------------------------------------------------------

int16_t GetNbPages(PartitionHdl partition);
PageMiseEnPage *GetPageMiseEnPage(PartitionHdl partition, int16_t page);
// The bars of the page's system number `systeme` (systems counted alone):
// from *premiere to *fin - 1; false when there is no such system.
Boolean GetMesuresSystemePage(SDoc *doc, int16_t page, int16_t systeme, int32_t *premiere, int32_t *fin);
// The same for the document's model record.
Boolean GetMesuresSystemePage(DocumentModele *doc, int16_t page, int16_t systeme, int32_t *premiere, int32_t *fin);
int16_t GetNbElementsPage(const PageMiseEnPage *page);
ElementPageMep *GetElementPage(PageMiseEnPage *page, int16_t i);
int16_t GetNbEntreesPortee(const ElementPageMep *element);
int16_t AjoutePageVide(PartitionHdl partition, ReglagesPartition *reglages, LongRect *contenu);
PorteeSysteme *ChercheEntreePortee(PartitionHdl partition, int16_t page, int16_t element, int16_t portee);
ElementPageMep *ChercheElementPage(PartitionHdl partition, int16_t page, uint32_t genre);
Boolean GetRectElementPage(PartitionHdl partition, int16_t numero, uint32_t genre, Rect *rect);
void EffaceElementPage(ElementPageMep *element);
void LibereMiseEnPage(PartitionHdl partition);
// Frees a pages table with its item lists and staff entries.
void LibereTablePages(Handle pages);
void LibereMiseEnPagePartition(PartitionHdl partition);
void InvalideMiseEnPageDocument(DocumentModele *doc);
Handle DupliqueMiseEnPage(Handle pages);
Boolean PageContientPremierSysteme(SDoc *doc, int16_t numero);
// The block governing a 1-based page: the lyrics-pages block or the fourth
// block when the page's items call for them, the main block otherwise (also
// out of range). The export form gives the export block instead of the
// main one unless the print setup serves for graphic export.
ReglagesPartition *GetReglagesPage(SDoc *doc, int16_t numero);
ReglagesPartition *GetReglagesPageExport(SDoc *doc, int16_t numero);
// The block governing a page counted across every view (the default view
// first, then the views in order), selecting the view that holds it; the
// main block past the last view's pages. The page counts are those
// ComptePagesVues stored.
ReglagesPartition *GetReglagesPageVues(SDoc *doc, int16_t numero);
// Lays the score out for the default view and each view in turn and stores
// each one's page count in its record; the current view is selected again
// at the end.
void ComptePagesVues(SDoc *doc);
// The preference "UsePrintSetupForGraphicalExport".
void SetReglagesImpressionPourExport(Boolean oui);
void EchelleTableMesures(PartitionHdl partition, Handle table, float facteur);
void EchelleMiseEnPage(SDoc *doc, ReglagesPartition *reglages, int16_t resolutionH, int16_t resolutionV,
                       int16_t cibleH, int16_t cibleV);

// --- Layout ---------------------------------------------------------------

int16_t MiseEnPagePartition(SDoc *doc, ReglagesPartition *reglages, const PageSetup *setup);
void JustifieSysteme(PartitionHdl partition, int16_t premiere, int16_t fin, int32_t largeur);
void AjouteEntreePortee(ElementPageMep *element, PorteeHdl portee, Boolean avance, Boolean tete, Boolean dollar);
int32_t AjouteTitrePage(PartitionHdl partition, ReglagesPartition *reglages, const LongRect *contenu,
                        const TexteTitre *titre, uint32_t genre);
int32_t BasTexteTitre(const ReglagesPartition *reglages, const TexteTitre *titre);
int16_t AjouteSystemePage(PartitionHdl partition, int16_t page, ElementPageMep *element, int32_t ecart,
                          int32_t largeurUtilisee);
int16_t AjouteElementPage(PartitionHdl partition, int16_t page, ElementPageMep *element, int32_t ecart,
                          Boolean devant);

// --- Bar content, multirests and empty staves ------------------------------

enum { kContenuSpecial = 1, kContenuNotes = 2, kContenuEvenement = 4, kContenuDollar = 8 };
Handle CalculeContenuMesuresPortee(PartitionHdl partition, PorteeHdl portee, uint8_t drapeauxMultiples,
                                   uint8_t *avecGenre4, uint8_t *sortie);
void GroupeMesuresMultiples(PartitionHdl partition, const ReglagesPartition *reglages, int16_t premiere,
                            int16_t fin);
Boolean EstPorteeVisibleSysteme(const ReglagesPartition *reglages, PartitionHdl partition, int16_t tete,
                                int16_t premiere, int16_t fin, Boolean *dollar);
// Drops the content arrays cached during a layout run.
void LibereContenusPortees(void);
// A staff always shown, whatever its content, when empty staves are hidden.
void SetPorteeToujoursMontree(PorteeHdl portee, Boolean toujours);

// --- Page setup ---------------------------------------------------------------

void InitReglagesPartition(ReglagesPartition *reglages, uint32_t genre);
// The scale a block of a kind starts at: 1.0 for the third block, 0.7 else.
float EchelleDefautReglages(uint32_t genre);
void MargesDefaut(int16_t marges[4]);
// The page-format block of a document of a kind (the main block for a kind
// it has no block of).
ReglagesPartition *GetReglagesPartitionDocument(DocumentModele *doc, uint32_t genre);
// Puts the settings of a stored copy (an undo unit's, a view's, another
// document's) into a block: its kind and computed bar range stay.
void RemplaceReglagesPartition(ReglagesPartition *bloc, const ReglagesPartition *copie);
void OrienteRect(uint32_t orientation, Rect *r);
void GetPageSetupDocument(SDoc *doc, PageSetup *setup);
void GetRectPageDocument(SDoc *doc, Rect *r);
void GetRectPapierDocument(SDoc *doc, Rect *r);
void CalculeMiseEnPageDocument(DocumentModele *document);

// Sets the zoom of the window that shows the document (1.0 = 100 %), for a
// reader that lays the score out at a zoom of its own; nothing without one.
void SetZoomFenetreDocument(DocumentModele *document, float zoom);
// Paper and page rectangles of paper-size menu item k (from 1): entry
// (k - 1) / 2, turned to landscape for an even k. False for k < 1 or past
// the table.
Boolean ChoixFormatPapier(int16_t item, Rect *papier, Rect *page);

// --- Layout commands ----------------------------------------------------------

// Bisects the block's scale in [0.3, 1.0] for the target page count, the
// largest scale giving it preferred; the block keeps the scale chosen.
// Answers the page count nearest to the target met (9999 without any).
int16_t ChercheEchellePages(SDoc *doc, Boolean reinitialise, ReglagesPartition *reglages, int16_t cible,
                            Boolean effaceSauts);
// Fits the score to the page count, page objects' page numbers kept; the
// three middle values are not used.
void AjustePartitionNbPages(DocumentModele *document, Boolean reinitialise, ReglagesPartition *reglages, int16_t, int16_t, int16_t,
                            int16_t cible);
// The same on the page of `infos` (the export's or the printer's) rather
// than the document's while it runs; nothing for fewer than one page.
void MiseEnPageNombrePages(SDoc *doc, ReglagesPartition *reglages, const PageSetup *infos, int16_t nbPages);
// n bars on each system (n < 1 clears the system breaks), narrowing the
// groups of bars that would not fit on one.
void MesuresParSysteme(PartitionHdl partition, int16_t n);
// Asks for a number of systems per page and reaches it with the system gap
// and the staves' vertical room; false when the user cancels.
Boolean SystemesParPage(PartitionHdl partition);
// Whether staff or group names stick out of the paper on the left (test),
// or widens the systems' left indents until none does (fix).
Boolean RepareIndentationsSystemes(SDoc *doc, Boolean test);
void ReorganiseMiseEnPage(SDoc *doc, int16_t verifie, int16_t force);

// --- Page-setup dialog ----------------------------------------------------------

// Dialog 1137 over the front window: printer or custom paper, its
// margins, facing pages. Apply (item 19) is shown only when asked for.
// True when closed with OK, the document then holding the new setup.
Boolean DialogueMiseEnPageDocument(SDoc *doc, Boolean appliquer);
// Stores the dialog's fields into the document.
void LitDialogueMiseEnPage(DialogPtr dialogue, SDoc *doc);
// The document's facing-pages switches (dialog items 14 and 15).
enum { kChoixPagesEnRegard = 0, kChoixPremierePageDroite = 1 };
