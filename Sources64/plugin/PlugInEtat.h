// The score viewer's state: one record per process that every viewer module
// works on (settings of its bands and commands, colours, zoom and quality,
// its document and cached file, page and scroll position, transport, and the
// lyrics view, mixer and keyboard panels). Creating a viewer clears it and
// sets the defaults. Handles and pictures it holds belong to the module that
// made them. Main thread only; the player's clock step only reads the
// document-shown byte, the two lyrics-view bytes and the document.
#pragma once

#include "TeloTypes.h"

struct SDoc;
struct ExtendedTERec;
struct FenetrePlugIn;
struct ListeJukebox;
struct EtatPlugIn;

enum {
    kMarqueEtatPlugIn = (int32_t)0xCAFEDECA,
    kNbCommandesPlugIn = 32,
    kNbCouleursPlugIn = 14,
    kNbTouchesClavierPlugIn = 100,
    kStylesBarreIconesOmbrees = 3,
    kModeSequencePlugInDefaut = 2,
    kLargeurListeItemsPlugIn = 200
};

#pragma pack(push, 1)
// One toolbar command: whether it is enabled and present, its state (0
// normal, 1 on or pressed, 2 an alternative look), its place among the
// present buttons and the short text drawn over it.
struct CommandePlugIn {
    uint8_t active;
    uint8_t presente;
    uint8_t alternative;
    int16_t position;
    char badge[32];
};

// The viewer's virtual keyboard: which staves it shows, its octaves and
// the state of each key.
struct ClavierPlugIn {
    uint16_t filtrePortees;
    int16_t premiereOctave;
    int16_t nbOctaves;
    uint8_t touches[kNbTouchesClavierPlugIn];
    Rect zones[kNbTouchesClavierPlugIn];
};

struct ReglagePagePlugIn {
    int16_t device;
    int16_t resolutionV;
    int16_t resolutionH;
    Rect page;
};

#pragma pack(pop)

// In memory only: laid out by the compiler, so every handle and pointer in
// it is aligned.
struct EtatPlugIn {
    // Header, geometry and document.
    uint32_t marque;
    FenetrePlugIn *fenetreHote;
    int16_t gauche, haut;
    uint32_t tailleDocument;
    uint8_t erreurTelechargement;
    uint8_t documentAffiche;
    void *instanceHote;
    uint8_t aideSurvolCoupee, boutonCourrierCache;
    uint8_t impressionInterdite, sauvegardeInterdite, transpositionInterdite, tempoInterdit;
    uint8_t chantCoupe;
    uint8_t porteeChantee;
    uint8_t chantInactif;
    uint8_t lectureAuto;
    uint8_t zoomCache;
    uint16_t codeBaseSons;
    uint8_t commandeLecture;
    uint8_t lectureSelection;
    uint8_t lectureEnChaine;
    uint8_t commandePause;
    uint8_t commandeStop, commandeVolume, commandeAvance, commandeRecul;
    uint8_t mixerCache;
    uint8_t clavierPermis;
    uint16_t langue;
    uint8_t boutonInfos;
    uint8_t titreReglage, titreMontre;
    uint8_t detailErreur;
    uint8_t menuReglage, menuMontre;
    uint8_t barreTempsReglage, barreTempsMontree;
    uint8_t partitionReglage, partitionMontree;
    uint8_t afficheNom;
    uint8_t afficheDuree;
    uint8_t afficheTemps;
    uint8_t infosDocument;
    uint8_t afficheTaille;
    uint8_t sansCurseur;
    uint16_t hauteurTitreReglage, hauteurTitre;
    uint16_t tailleTitreReglage, tailleTitre;
    uint8_t nomsNotes[2];
    char adresseCourrier[64];
    void *placementDialogue;
    // Linear view, lyrics view and bar style.
    uint8_t lineairePrepare, vueLineaire;
    uint8_t parolesCoupees;
    uint8_t vueParolesPresente, vueParolesActive;
    ExtendedTERec **texteParoles; // the lyrics text (an ExtendedTEHandle)
    Handle tableSyllabes;
    int16_t porteeParolesCourante, nbPorteesParoles;
    float echelleParoles;
    int16_t defilementEnAttente;
    int32_t totalDecompte;
    Rect boiteDecompte;
    uint32_t styleBarreReglage, styleBarre;
    // Toolbar.
    CommandePlugIn commandes[kNbCommandesPlugIn];
    uint16_t largeurBouton, hauteurRangee, boutonsParRangee, nbRangees, margeBoutons;
    RGBColor fondMenu1, fondMenu2;
    // Transport, pictures and page.
    uint32_t positionPause;
    uint8_t aProposMontre, aProposEnDialogue;
    uint8_t mixerOuvert, porteesJointes;
    uint8_t sansPages;
    SDoc *document;
    uint32_t antialiasing;
    Rect rectPage;
    Rect etendueContenu, derniereEtendueContenu;
    Rect pageCourante;
    int32_t etendueFenetre[3];
    Handle imagesPages[2];
    int16_t centrageH, centrageV;
    uint8_t pageTient;
    uint8_t garderDocument;
    int16_t transpositionEcriteVoulue, transpositionEcriteAppliquee;
    int16_t transpositionJoueeVoulue, transpositionJoueeAppliquee;
    int16_t tempo;
    uint16_t qualite;
    char titre[255];
    char texteTitre[1024], texteAuteur[1024], texteCommentaire[1024];
    char requeteInfos[255];
    uint8_t enCache;
    char nomFichier[255];
    char adressePage[512];
    uint8_t documentAudio;
    char nomCopieCache[287];
    uint32_t dureeJouee;      // milliseconds
    uint32_t longueurJouee;   // ticks
    int16_t page;             // 1-based
    int16_t nbPages;
    ReglagePagePlugIn reglagePage;
    uint8_t garderProportions;
    uint16_t modeAjustement;
    uint8_t boutonPleinEcran;
    float zoom;
    float echelleH, echelleV;
    float decalageH, decalageV;
    int32_t positionH, maximumH, positionV, maximumV;
    int16_t barreTiree;
    int32_t hauteurPortees;
    uint8_t documentImporte;
    // Colours, in the order of the colour table.
    RGBColor couleurs[kNbCouleursPlugIn];
    // Remaining fields.
    uint16_t dernierBouton;
    Rect rectCurseur;
    int16_t facteurVolume;
    uint32_t tickChant;
    float allureChant;
    int16_t tacheChant;
    uint16_t margePapier;
    uint8_t vuesPermises;
    uint8_t vueConfiguree;
    uint8_t filtreVue;
    char nomVue[255];
    char nomPorteeParoles[256];
    int16_t vueReglee;
    uint16_t nbVues;
    int16_t indexVue;
    uint8_t modeTutoriel;
    uint8_t metronome;
    uint8_t afficheMetronome;
    uint8_t metronomeDonne, valeurMetronome;
    int16_t mesuresDecompte;
    int16_t numeroItem;
    EtatPlugIn *suivant;
    void (*suivi)(EtatPlugIn *etat, Boolean enfonce);
    int16_t nbMesures;
    Handle mesures;           // EltMesure records
    int16_t nbEtapes;
    Handle ordreJeu;          // EntreeOrdreJeu records
    ListeJukebox *listeItems;
    int16_t gaucheSauvee, largeurListe;
    Handle mixer;             // EntreeMixer records
    uint16_t modeSequence;
    uint8_t couleursInversees;
    uint8_t deuxPagesPermises;
    uint8_t deuxPages;
    uint8_t rotationCachee;
    uint16_t rotation;
    uint8_t grosNumerosCache;
    uint8_t impression;
    int16_t premiereMesureSelection, derniereMesureSelection;
    int32_t debutPlage, finPlage;
    Handle tempoJoue;         // EntreeTempoMap records of the played timeline
    Handle tempoNote;         // and of the notated one
    Rect boiteSurvol;
    uint8_t unePage;
    uint32_t nbEnregistrementsPages; // times the pictures of the shown pages were recorded
    uint8_t survolMontre;
    uint8_t grosNumeros;
    uint8_t clavierMontre;
    ClavierPlugIn clavier;
    uint8_t toutesPortees;
    uint8_t aideDessinee;
    Rect zoneValeur;
    uint32_t tickMasqueValeur;
    char sequenceMesures[255];
};

// The process's viewer state.
EtatPlugIn *GetEtatPlugIn(void);
// The defaults of a new viewer (the record is cleared before).
void PlugInValeursDefaut(EtatPlugIn *etat, void *instanceHote);
// Clears the record and sets its defaults: the state a new viewer starts from.
void PlugInEffaceEtat(EtatPlugIn *etat, void *instanceHote);
// Applies the default colour table to the colour slots.
void PlugInCouleursDefaut(EtatPlugIn *etat);
