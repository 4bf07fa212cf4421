// The staff record and the staff list of a score. A listed staff's index is
// its position in the list and its score is the owning score between any two
// operations. The staff owns every handle it holds; it does not own its
// score, its instrument slot or its kind routines. Main thread only; list
// changes run between SuspendLecture and ReprendLecture.
#pragma once

#include "BreDocumentModele.h"
#include "BrePlayKit.h"
#include "Collections.h"
#include "CourbesParam.h"
#include "BreStyleTexte.h"
#include "TextesPortee.h"
#include "TypesPortees.h"
#include "SRESOLUT.h"

struct Partition;
typedef Partition **PartitionHdl;
struct Instrument;

enum {
    kMagicPortee = 0x1234,
    kPausesCentrees = 0,        // entry of drapeauxNotation
    kDebordLignesSuppDefaut = 2 // points a ledger line reaches past a head
};

struct ReglagesNumerosMesures {
    uint32_t style;
    StyleTexte styleTexte;
    int16_t premiereMesure;
    int16_t decalage;
    uint8_t marquesMesures;
    uint8_t prefixe;
    int16_t intervalle;
    uint8_t encadre;
    uint8_t apresEntete;
    uint8_t drapeauExtra;
    int16_t decalageVertical;
};

struct ReglagesChanteur {
    uint8_t actif;
    uint8_t mode;
    char nom1[100];
    char nom2[100];
    int16_t valeurs[4];
};

struct Portee {
    uint16_t magic;
    int32_t identifiant;
    int16_t index;
    int16_t motSauve;
    Collection donneesExtra;   // optional tagged item store
    uint8_t visible;
    uint8_t octetAffichageGroupe;
    uint32_t dependance;       // 0 user staff; 1, 2, 4, 5, 6, 8 generated
    int16_t indexGenerateur;
    int16_t reglage1;
    int16_t porteeReference;   // staff a dependent staff belongs to, -1 none
    uint8_t exclusionMixage;
    TypePortee type;
    uint8_t montree;
    uint8_t cacheeEnModePage;
    uint8_t reglage2;
    int16_t indexInstrument;
    LecteurPortee lecteur;
    uint8_t affichage1;
    uint32_t affichage2;
    uint8_t affichage3;
    uint16_t affichage4[3];
    uint8_t affichage5[5];
    int16_t compteurs[2];
    uint8_t reglageAffichage;
    int32_t identifiantManche;
    uint16_t diagrammes1;
    uint8_t diagrammes2[2];
    uint16_t diagrammes3[2];
    uint8_t nomsAccordsGeneres;
    Handle optionsDiagrammes;
    Handle listeAccords;       // 'lacc'
    DefLigneTexte ligneTexte2;
    uint16_t compte;
    uint16_t valeurLayout;
    float valeurLayoutF;
    Handle tableEvth;
    uint8_t octetPopup;
    Rect bornes;
    int16_t decalageHaut;
    int16_t metrique2;
    float metriquesF[5];
    int32_t origineVerticale;
    int16_t ligneBase;
    float espacementLignes;
    uint16_t hauteur;          // raised to the kind's minimum
    // A band the file gave too small for its staff is opened at the
    // staff's natural height: the band as read, and the one it became, so
    // that a save writes the stored band back while the staff keeps it.
    uint16_t hauteurLue;
    uint16_t hauteurOuverte;
    uint16_t metrique3;
    DefLigneTexte ligneTexte1;
    uint8_t finLigneTexte1;
    char nomCharset[32];
    int16_t marqueur;
    char nom[256];             // UTF-8, zero-terminated
    uint16_t positionsNom[2];
    StyleTexte styleNom;
    uint16_t drapeauxNom;
    char nom2[256];
    uint16_t positionsNom2[2];
    StyleTexte styleNom2;
    uint16_t drapeauxNom2;
    uint8_t octetsNom2[2];
    int32_t modeNom;
    uint16_t taillePortee;     // font size the metrics derive from
    CouleurChoix couleurs[4];
    uint16_t modeCouleur;
    CouleurChoix couleur5;
    uint16_t champVoix;
    uint8_t affichageElements[3];
    // Bar rests. A rest filling its bar is drawn as the whole-bar rest
    // (a phantom one with the bar-rest glyph, a real one as a whole rest
    // when it is redrawn alone).
    uint8_t pauseMesureEntiere;
    // How phantom bar rests show: 0 hidden, 1 a bar with serifs, 2 one
    // rest, 3 rests by beat group. Stored as a byte.
    int32_t modeAffichageNotes;
    int32_t modeAffichageNotesSauve; // kept aside while a preview draws; never stored
    // [kPausesCentrees] rests filling their bar are centred in it; then
    // the initial bar line, the bar-line and the note options.
    uint8_t drapeauxNotation[4];
    uint8_t couchesDessinees[7];
    uint16_t compteNotation;
    uint8_t reglages3[2];
    union {                    // line positions -5..10, entry = position + 5; non-zero = drawn
        uint8_t lignes[16];
        uint8_t LignesVisibles[16];
    };
    uint16_t reglagesLignes[2];
    uint16_t modeLignes;
    uint8_t reglages4[2];
    uint8_t espacements[4];
    uint8_t reglages5[4];
    ReglagesNumerosMesures numerosMesures;
    uint8_t blocReglages[7];
    int32_t blocValeur;
    int32_t blocValeurs[5];
    CouleurChoix blocCouleurs[2];
    uint8_t ligneParolesPresente;
    uint8_t ligneTexte2Presente;
    int32_t nbElements;
    Handle elements;           // EltPortee records, 'T061'
    int32_t cacheIndexElement; // last time lookup: index and time
    uint32_t cacheTempsElement;
    int32_t cacheAutre;
    Handle tablature;
    int16_t nbTextes;
    Handle textes;
    int16_t nbObjetsGraphiques;
    Handle objetsGraphiques;
    uint32_t valeur0960;
    int16_t nbDiagrammes;
    Handle diagrammes;
    int16_t nbNuances;
    Handle nuances;
    int16_t nbMarquesEffets;
    Handle marquesEffets;       // ObjetFX records (effect marks)
    int16_t nbLignesPercussion;
    Handle lignesPercussion;
    StyleTexte styleTextes;
    int16_t nbMesuresPortee;
    Handle mesuresPortee;      // MesurePortee records, 'T295'
    int16_t cacheMesure;       // -1 empty
    int16_t cacheIndexMesure;
    uint8_t lienGroupe;        // 1 when the next staff is in the same linked group
    uint32_t roleGroupe;       // 0 outside a group, 1 inactive, 2 active
    int16_t fluxPiste;         // stream index of the digital track, 0 none
    uint32_t frequencePiste;   // unsigned 16.16
    uint16_t bitsPiste;
    uint16_t niveaux[2];
    int16_t nbMarqueurs;
    Handle marqueurs;
    uint8_t affichagePiste[16];
    StyleTexte stylePiste;     // the time text of the track's bar cells
    Handle tableTemps;         // pairs of i32 ticks (mapped, source)
    int32_t dernierTempsTable;
    int16_t derniereEntreeTable;
    ProcsTypePortee procs;
    int16_t nbAttributs;
    Handle attributs;          // AttributsElement records
    PartitionHdl partition;    // null for an isolated staff
    uint8_t chantee;
    uint8_t chantRendu;        // the staff's voice has been synthesised to its end
    uint8_t chantPerime;       // the staff must be sung again before it plays
    int16_t fluxChant;         // stream of the staff's sung voice ("Chant"), 0 none
    uint32_t frequenceChant;   // its packed sample rate
    uint16_t bitsChant;
    uint8_t etatChant[16];     // last byte 1 once the voice settings exist
    Handle reglagesVoix;       // 'vxcf', a ParamVoix (ParamVoix.h)
    int16_t volumeChant;       // singer's mixer volume, 0..127
    int16_t stereoChant;       // singer's stereo position, 0..127, 64 centre
    // Pan, fader and volume of a staff that keeps its mixer values itself
    // (an audio track, a sung staff while singing is on), 0..127.
    int16_t mixagePortee[3];
    int32_t langueChanteur;    // singer language number, 0 default
    char codeLangueParoles[3]; // two-letter code of the lyrics' language, empty when not set
    Handle courbes;              // CourbeParam records, null when none
    uint32_t codeCourbeAffichee; // code of the curve in the staff's band, 0 none
    LongRect rectBandeCourbe;    // the curve band, layout pixels, set by the layout
    int16_t hauteurBandeCourbe;  // pixels
    ValeursCourbes valeursCourbes; // the curves' values at the play time
    float facteurEchelle;
    Handle donneesOrdreJeu;    // the level curve along the played timeline; never copied
    int32_t anciensReglages[2];
    int32_t cacheFin;          // end time, 0 when not computed
    // The latest end of elements 0..cacheFinNb-1, kept while the elements
    // change only after them: the end is then summed over the others.
    int32_t cacheFinPrefixe;
    int32_t cacheFinNb;        // 0 when not computed
    Handle cacheFinListe;      // the element list it was measured on
    uint8_t modifiee;
    uint16_t reglage9631;
    uint8_t drapeauxGeometrie[2];
    ReglagesChanteur chanteur;
    uint8_t etendueActive;
    uint16_t etendueBasse;
    uint16_t etendueHaute;
    void *pointeurReserve;     // always null
    uint16_t defaut[5];
    // Further fields read by the time model and the editors.
    int32_t dernierElementEdite; // -1 none
    uint8_t exemptionMesures;    // 1: edits here ignore the keep-bars mode
    int16_t transpositionEnAttente;
    int16_t hauteurAffichage;    // display height, layout units
    int32_t borneBande;          // a point above this bound belongs to the staff
    LongRect rectPortee;         // window units, set by the layout
    float bordsBarres[4];        // bar-line extent from the staff groups: top, bottom, then the
                                 // pair kept on the staff; window y
    int16_t pointsDoubles;       // repeat signs take two more dots, about the quarter lines
    uint8_t renvoisEnPage;       // shows its jump mark texts on a page whose system does not show them on every staff
    // Playback switches and the flags the player computes.
    uint8_t lectureActive;       // the user's switch; 1 for a new staff
    uint8_t audible;             // within the play range
    uint8_t selectionMixage;     // selected in the full mixer's strips
    uint8_t muette;              // another staff sounds instead
    uint8_t preparee;            // prepared for playing
    Boolean (*procIdle)(PorteeHdl portee); // idle routine of its kind, null none
    // Dynamics while playing: the loudness factor now (1.0 when nothing
    // applies; the level curve itself is donneesOrdreJeu), and whether the
    // staff takes the dynamics of another staff (index, -1 none).
    float facteurNuance;
    int32_t suitNuances;
    int16_t porteeSuivieNuances;
    int16_t nbLignesCouplets;    // lyric rows the repeats call for
    // Metrics derived from the size setting by the staff metrics and the
    // music font setup.
    float interligneNonEchelle;  // line spacing in unscaled layout units
    float interligneLayout;      // line spacing at the score's staff size
    float interligneFenetre;     // line spacing at the current resolution
    float largeurReferenceMusique;
    float largeurTete;           // note-head width at the staff size
    int16_t hauteurLayout;       // height setting scaled by the staff size
    int16_t ligneBaseLayout;     // base-line setting scaled by the staff size
    int16_t espaceExtra[2];      // spacing setting: at the resolution, at the staff size
    int16_t espaceExtra2;        // second spacing setting at the staff size
    LongRect rectLayout;         // left 0, right kDroiteRectLayout, top and bottom in the layout
    // Staff-kind settings that every installer writes beside the table.
    int16_t NiveauControles;     // control buttons shown and control entries honoured
    uint8_t AnalyseAccords;      // notes take part in the chord-grid analysis
    int16_t NbInterlignes;       // line spaces from the bottom to the top line
    uint8_t MarquesMarge;        // range markers drawn in the left margin
    // Staff drawing.
    uint8_t SensHampesPortee;    // 0 automatic, 1 down, 2 up
    int8_t limitePenteBarres;    // percent of the beam slope allowed, 100 no limit
    int8_t longueurBarrePartielle; // 72-dpi units
    uint8_t crochetsDroits;      // flags drawn as straight strokes
    int8_t epaisseurCrochetsDroits; // quarter points
    uint8_t ligneSysteme;        // draws the vertical line that opens a system
    CouleurOptionnelle couleurPortee; // the staff's own colour (also its line colour)
    int32_t grisee;              // 1: greyed, drawn in colour 247
    uint8_t sansCoupure;         // durations are not cut at bar lines
    uint8_t cacheSilences;       // rests are hidden
    uint8_t debordLignesSupp;    // ledger lines reach this far past the head, points; 0 draws none
    uint8_t ambitusMontre;       // the group's pitch range is drawn at the staff's start
    uint8_t ambitusCalcule;      // ambitusBas and ambitusHaut hold that range
    int16_t ambitusBas;          // lowest pitch, 9999 for a group without notes
    int16_t ambitusHaut;         // highest pitch, -1 for a group without notes
    // Chord drawing options no file stores: stems drawn at the head's
    // centre, stems reaching the middle line (for normal and for grace
    // notes), the shape-note mode 0..6 and whether an element's marks are
    // drawn with it (1 for a new staff).
    uint8_t decalageHampe;
    uint8_t hampesLigneMilieu;
    uint8_t hampesLigneMilieuPetitesNotes;
    uint8_t modeNotesFormes;
    uint8_t optionMarques;
    uint16_t LargeurEntete;      // header width at the current resolution
    int16_t decalageBasFenetre;  // bottom line below the window top, screen
    float largeurTeteFenetre;    // note-head width, screen
    int16_t huitiemeFenetre;     // screen eighth of the scaled font size
    int16_t quinziemeFenetre;    // screen fifteenth: the flag spacing
    // Vertical measures in their three forms: unscaled (hauteur, ligneBase
    // above; these), screen and layout. Setters take screen values.
    int16_t hauteurFenetre;
    int16_t ligneBaseFenetre;
    int16_t espacement;          // offset of the second optional display block
    int16_t espacementFenetre;
    int16_t espacementLayout;
    int16_t positionParoles;     // first lyrics line
    int16_t positionParolesFenetre;
    int16_t positionParolesLayout;
    int16_t etendueParoles;      // unscaled size of the lyrics block
    uint8_t blocOptionnelMontre; // second optional display block
    int16_t nbLignesBloc;
    int16_t hauteurLigneBloc;
    int32_t troisiemeBloc;       // non-zero: the third block is present
    int16_t positionTroisiemeBloc;
    int16_t hauteurTroisiemeBloc;
    // Control column.
    int32_t etatPliage;          // 0 unfolded; non-zero folded (1: down to its lines)
    uint8_t ModeCourbes;         // curves in the staff's band: 0 the shown curve, 1 dynamics, 2 all
    // Element selection: set while one of its elements is selected.
    uint8_t elementsSelectionnes;
    // Marked by the staff chooser for the command that asked; never stored.
    uint8_t choisie;
    // Text lines: texts scale with the score's staff size, extra room
    // between verse rows (base units), the height of the arcs drawn under
    // "^" elisions (base units, 0 none) and the guide lines of lines 1
    // and 2.
    uint8_t echelleTextesPortee;
    int8_t espacementCouplets;
    int8_t hauteurElision;
    uint8_t guidesLignesTexte[2];
    uint8_t optionCouplets;      // the verse option of the lyrics' verse menu
    // The interpretation strip over the staff: 0 none, 1 velocities, 2
    // played starts and lengths; its top and bottom as last drawn (window
    // units; both 0 before the first drawing).
    uint32_t affichageInterpretation;
    int32_t hautInterpretation;
    int32_t basInterpretation;
    // Audio tracks: set, the track's part of the audio selection is shown
    // inverted; clear (as every staff is made), tinted with the selection's
    // highlight.
    uint8_t inverseSelectionAudio;
    uint8_t premierDansSysteme;  // the first staff of the system it was last placed in
    // Set while the staff's hidden copy with its bar repeat signs written
    // out exists (source kind 6), so that it is not expanded twice.
    uint16_t repetitionsDeveloppees;
};

// Process-wide default copied into every new staff's default record.
extern uint16_t gDefautPortee[5];

PorteeHdl NouvellePorteeIsolee(void);
int32_t InserePorteeExistante(PartitionHdl partition, PorteeHdl portee, int16_t i);
PorteeHdl NouvellePortee(PartitionHdl partition, TypePortee type);
int32_t InitialisePortee(PartitionHdl partition, PorteeHdl portee, TypePortee type, int16_t codeCle);
PorteeHdl CreePortee(PartitionHdl partition, TypePortee type, int16_t codeCle, Boolean miseAJour);
// CreePortee without updating, whose bars keep the keys of the staff they
// are copied from rather than the keys most staves have (a vote over every
// staff): for a reader that sets the keys it read on each staff it makes.
PorteeHdl CreePorteeTonalitesModele(PartitionHdl partition, TypePortee type, int16_t codeCle);
PorteeHdl CreePorteeSimple(PartitionHdl partition, TypePortee type, int16_t codeCle);
PorteeHdl CreePorteeEtActualise(PartitionHdl partition, TypePortee type, int16_t codeCle);
// With optionFlux an audio staff's copy holds a copy of its track's stream.
PorteeHdl DupliquePortee(PartitionHdl cible, PorteeHdl portee, uint8_t optionFlux);
int16_t DeplacePortee(PartitionHdl partition, PorteeHdl portee, int16_t j);
int32_t SupprimePortee(PartitionHdl partition, int16_t i, uint8_t mode);
void SupprimeToutesPortees(PartitionHdl partition);
int32_t DisposePortee(PorteeHdl portee);
void VidePortee(PorteeHdl portee);
int16_t GetIndexPortee(PartitionHdl partition, PorteeHdl portee);
// The staff's selected flag: set while some of its elements are selected.
Boolean EstPorteeSelectionnee(PorteeHdl portee);
void RenumeroteIndexPortees(PartitionHdl partition);
PorteeHdl GetPorteePrecedente(PorteeHdl portee);
PorteeHdl GetPorteeSuivante(PorteeHdl portee);
void MarquePorteeModifiee(PorteeHdl portee);
// After elements changed in place: every beam link that can no longer
// hold is cleared (one reaching a quarter or longer, a blank filler, a bar
// line or the staff's end); the others, over eighth rests too, stay as the
// user left them.
void RelieElementsPortee(PorteeHdl portee);
// After elements changed in place: their cached times and the placement of
// the objects they carry are computed again, the staff marked changed.
void ActualiseDonneesPortee(PorteeHdl portee);
void ActualiseApresChangementPortees(PartitionHdl partition);
// Creates the voice settings of a sung staff that has none.
void PrepareVoixPortee(PorteeHdl portee);
Boolean IsPorteeChantee(PorteeHdl portee);
// Whether the staff opens the system a page layout last placed it in.
void SetPremierDansSystemePortee(PorteeHdl portee, Boolean premier);
Boolean EstPremierDansSystemePortee(PorteeHdl portee);
// Whether a staff takes part when Shift spreads a play switch: kinds 0, 2,
// 3, 7, 8, 9, 10 and 11, not the staves that follow another staff's switch
// (link kinds 6 and 8).
Boolean PorteeJouable(PorteeHdl portee);
int16_t GetNbPorteesAvecParoles(DocumentModele *doc);
PorteeHdl GetPorteeAvecParoles(DocumentModele *doc, int16_t n);

// Staff accessors of the score model.
void RenumerotePortees(PartitionHdl partition);
Boolean IsPorteeAvecCle(PorteeHdl portee);
// True for kinds with no bar structure of their own: 0, 8, 9 and 11, and 7
// while its tablature record says it has no bars (IsPorteeAvecCle).
Boolean IsPorteeSansMesures(PorteeHdl portee);
// True for the kinds that carry notes in bars or nothing at all: 0, 7, 8,
// 9 and 11, whatever their settings; false for a null staff.
Boolean IsPorteeSansMesuresOuVide(PorteeHdl portee);
PorteeHdl GetPortee(PartitionHdl partition, int16_t i);
// The vertical geometry of every staff at the score's own resolution (the
// current resolution is left as it was): a linked staff first takes the
// geometry of the one before it, each kind measures its staff (window line
// spacing, band, header width), the window rectangles are dropped until
// the next placement, the layout bands are stacked again and the normal
// view's header column follows the shown staves.
void RecalculeGeometriePortees(PartitionHdl partition);
