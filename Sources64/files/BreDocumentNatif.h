// The native score file ("BREV", or "EXPO" for the export variant): the frame
// (magic, version, line-end signature, LZW flag), the document block with its
// header and footer texts and page setups, one score block per score and the
// closing magic. Reader and writer work through the current file; the caller
// opens and closes it. Main thread only.
#pragma once

#include "BreCodecsTextes.h"
#include "BreStyleTexte.h"
#include "SMISEPAG.h"

struct DocumentModele;

enum {
    kTailleTexteLong = 1024,        // 1023 bytes and the terminator
    kNbBlocsEnTete = 3,
    kNbReglagesPage = 5,
    kNbChampsSortieNumerique = 13,
    kNbValeursTableSortie = 11,
    kMarqueurApercu = 0x1562,
    kVersionFormatPlusRecente = 0x9960,
    kNbVersionsSauvables = 9
};

// The document's digital-output settings: the volume (0..127) and the
// thirteen fields after it, each kept in 16 bits whatever its stored width.
struct ReglagesSortieNumerique {
    uint16_t volume;
    uint16_t champs[kNbChampsSortieNumerique];
    uint16_t table[kNbValeursTableSortie];
};

// The document-wide settings that the document block carries.
struct DonneesDocumentNatif {
    uint16_t versionLecture;    // version of the file the document came from
    uint8_t codeEcrivain;
    uint8_t codeEdition;
    uint16_t codeBaseSons;      // 0xFFFF unknown
    TexteTitre titres[kNbBlocsEnTete]; // title, composer line, remarks
    uint8_t protege;
    uint8_t permissions[6];     // [0]: the password is asked before opening
    uint32_t codeMotDePasse;
    uint32_t valeursLayout[3];  // the information colour tags, 0xFFFFFFFF none
    char chaine1[128];
    char chaine2[64];
    char chaine3[255];
    uint8_t afficheType4;       // show the kind-4 staff
    uint8_t reglagesDocument[3];
    // The page-format blocks in slot order: main, export, third, fourth and
    // lyrics pages (kinds 0, 1, 2, 3 and 5).
    ReglagesPartition reglages[kNbReglagesPage];
    uint8_t choixMiseEnPage[4];
    uint8_t papierPerso;
    Rect rectPapier;
    Rect rectPage;
    Rect rectFenetre;           // content rectangle of the document's window
    uint8_t optionsFenetre[2];
    uint8_t modeChoixInstrument;
    uint16_t indexChoixInstrument; // 0xFFFF none
    uint16_t versionProgramme;  // major * 256 + minor * 16 + patch of the writer
    uint8_t optionDocument;
    uint8_t optionDocument2;    // show the information when the document opens
    uint32_t dateCreation;      // seconds since 1904
    uint64_t tempsEdition;      // milliseconds (kept wide: the file holds seconds)
    uint64_t dernierUsage;      // usage clock (ms) at the last editing tick, 0 none yet
    uint32_t dateModification;  // seconds since 1904
    uint16_t compteurOuvertures;
    int16_t genreImage;
    Handle image;               // 'T015', owned by the document
    ReglagesSortieNumerique sortie;
    uint32_t idHistorique;
    int16_t modeAnnulations;    // 0 none, 1 in the document, 2 history file
    uint8_t sauveAncienneVersion; // the user agreed once to an older format
    uint8_t silencieux;         // loaded without reports
};

// Saveable versions, newest first.
struct VersionSauvable {
    int16_t mois;
    int16_t annee;
    uint16_t version;
    const char *etiquette;
};
extern const VersionSauvable kVersionsSauvables[kNbVersionsSauvables];

// The reader and the writer of a document's native file. What the file
// keeps of the document's panes (the views) and its undo units go through
// the interface below; the pane record's entry points of the same names
// without "Modele" are the interface's (shell/BreDocumentNatifPane.h).
int32_t ChargeDocumentModele(DocumentModele *doc, Boolean drapeauEnregistrement, Boolean afficheErreurs,
                             Boolean ajusteFenetre);
int32_t LitDocumentNatifModele(DocumentModele *doc, Boolean drapeauEnregistrement, Boolean afficheErreurs,
                               Boolean ajusteFenetre);
// Whether the last ChargeDocument refused a document whose author guards
// its opening with a password, because it shows nothing and cannot ask.
Boolean ChargementRefusePourProtection(void);
// The conversions a document read from a file of an older version needs,
// once the whole document is in memory: below 0x0610 the positions of the
// marks attached to elements, below 0x0850 the old element codes, below
// 0x0900 the playing order. Nothing for 0x0900 and later.
void ConvertitDocumentAncien(DocumentModele *doc, uint16_t version);
int32_t SauveDocumentNatifModele(DocumentModele *doc, Boolean exporte, int16_t modeCompact, uint16_t version,
                                 Boolean premiereSauvegarde, Boolean garderAnnulations);
Handle CreeApercuDocumentModele(DocumentModele *doc, int16_t taille);

// The views block of the document as the reader keeps it aside while a
// file is read, so that a refused file leaves the document as it was.
struct EtatVuesLecture {
    int16_t vueCourante;
    int16_t vuePageMemorisee;
    uint32_t compteur;
    uint32_t identifiantDefaut;
    Handle vues;
};
// What the native file does with a document beyond the model record: the
// upkeep of the views once a file is read (renumbering, the staves they
// list, the default record), the views block written, the undo units, the
// rendered background and the digital output defaults. The interface
// installs it; with nothing installed a document reads its views block
// into the model record as the file has it, writes none, keeps no undo
// units and takes the output settings as they are.
struct InterfaceDocumentNatif {
    void (*termineVues)(DocumentModele *doc, const EtatVuesLecture *etat);
    void (*ecritVues)(DocumentModele *doc);
    Boolean (*chargeAnnulations)(DocumentModele *doc, Boolean tolerant);
    int32_t (*sauveAnnulations)(DocumentModele *doc);
    void (*copieReglagesProcess)(DocumentModele *doc);
    void (*libereRenduFond)(DocumentModele *doc);
};
// Installs interface (null: none); the one it replaces.
const InterfaceDocumentNatif *InstalleInterfaceDocumentNatif(const InterfaceDocumentNatif *interface);
int32_t LitTitreFichierNatif(const char *chemin, char *texte, int32_t taille);
Boolean EstFichierNatif(void);
Boolean EstFichierExport(void);
Handle LitApercuFichierNatif(const char *chemin);

void SetNiveauAlerteTexte(int16_t niveau);
int16_t GetNiveauAlerteTexte(void);
void VerifieTexteAffichable(const char *texte, int16_t drapeau);

// A title text as the header text block of the file.
int32_t LitBlocEnTete(TexteTitre *bloc);
int32_t EcritBlocEnTete(const TexteTitre *bloc);
// A page-format block as the page-setup record of the file. Reading keeps
// the block's kind and computed bar range, and what the file's version does
// not store; the scale falls back to the kind's default when it is no
// number, and the bar range is brought into 1..9999, the last bar at least
// the first.
int32_t LitReglagesPage(ReglagesPartition *reglages);
int32_t EcritReglagesPage(const ReglagesPartition *reglages);

// The document's five page-format blocks and three title texts at their
// defaults.
void InitEnteteBasDePage(DocumentModele *doc);
// Every native setting of a new document at its default.
void InitDonneesDocumentNatif(DocumentModele *doc);
// Frees what the native settings of a document own.
void LibereDonneesDocumentNatif(DocumentModele *doc);

// Whether documents are written LZW-compressed (the compress-documents
// preference) and the clock of the dates (null: the system clock).
void SetCompresseDocuments(Boolean oui);
Boolean GetCompresseDocuments(void);
void SetHorlogeDocuments(uint32_t (*horloge)(void));
