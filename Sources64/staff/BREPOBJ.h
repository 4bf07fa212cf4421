// The score record: the root that owns the staves, the bar tables, the
// playing order, the tempo maps, the instrument slots, the page objects and
// the smaller per-score lists. A 32-bit part mask names the owned parts for
// copying, moving and freeing them (undo works through it). Main thread only;
// edits of a playing score are bracketed by SuspendLecture/ReprendLecture.
#pragma once

#include "BreDocumentModele.h"
#include "Collections.h"
#include "CourbesParam.h"
#include "BreStyleTexte.h"
#include "MiseAJourPartition.h"
#include "ReglagesGraphiques.h"
#include "EnteteGraveur.h"

struct Portee;
typedef Portee **PorteeHdl;
struct Instrument;
struct BandeMesures;
typedef BandeMesures **BandeHdl;

// Parts of a score named by the part mask.
enum {
    kPartieRenvois = 0x1,
    kPartieDefinitionsAccompagnement = 0x2,
    kPartieRythmeAccordeon = 0x4,
    kPartieInstruments = 0x8,
    kPartieGrilles = 0x10,
    kPartieRythmesGuitare = 0x20,
    kPartieRythmeSecondaire = 0x40,
    kPartieOrdreJeu = 0x100,
    kPartiePortees = 0x200,
    kPartieTablesMesures = 0x400,
    kPartieMiseEnPage = 0x1000,
    kPartieTempoMaps = 0x4000,
    kPartieObjetsPage = 0x8000,
    kPartieCollections = 0x10000,
    kToutesParties = (int32_t)0xFFFBFFFF
};

#pragma pack(push, 2)
// One element of a staff: a note (pitch 0..127), a rest (-1), a blank (-2)
// or another staff object (-3..-5). Start times are not stored but summed
// and cached; a chord is a run linked by flag bit 0.
struct EltPortee {
    int8_t hauteur;
    uint8_t velocite;          // 64 by default
    uint8_t drapeaux;          // bit 0 chord continuation, 1 linked, 2 stem down, 3 stem side, 4 mixed chord, 5 selected
    uint8_t drapeaux2;         // bit 1 deletion mark
    uint8_t orthographe;       // low 3 bits: 1 sharp, 2 none, 3 flat, 4 double sharp, 5 double flat
    uint8_t reserve;
    uint32_t duree;            // ticks
    float longueurJouee;       // percent of the duration, 100 by default
    float decalageArpege;
    uint16_t attributs;        // attachment record index, 0xFFFF none
    uint8_t styleTete;
    uint8_t octets1[3];
    uint32_t dureeSecondaire;  // not larger than the duration
    uint16_t positionTablature; // 0xFFFF none
    uint8_t longueurHampe;
    uint8_t hampeForcee;
    uint8_t octet2;
    uint8_t decalageAccord;
    uint8_t octets3[6];
    uint8_t octets4[2];
    uint8_t nolet[10];         // tuplet block: ratio 0x11 by default, flags, offsets, hook 3 ...
    uint32_t debut;            // cached start, 0xFFFFFFFF when stale
    int8_t hauteurCreation;
    uint8_t octet5;            // 100 by default
    uint8_t marqueTravail;
    uint8_t octet6;
    uint32_t identifiant;      // what anchored objects refer to
    uint8_t octets7[30];
};
#pragma pack(pop)
static_assert(sizeof(EltPortee) == 94, "an element is 94 bytes");

enum {
    kHauteurSilence = -1,
    kHauteurBlanc = -2,
    kDrapeauAccord = 0x01,
    kDrapeauLie = 0x02,
    kPasDeDebut = 0xFFFFFFFFu
};

// Pending-update bits.
enum {
    kMajLayout = 1,
    kMajTablesVues = 2,
    kMajDebutsMesures = 4
};

struct Partition {
    uint8_t etat;
    uint32_t reglages[2];
    LongRect selection;        // start time, end time, first staff, last staff (-1 none)
    uint8_t reglage4;
    uint8_t octetTransfere;    // carried over by TransferePartiesPartition
    uint8_t reglage6;
    Collection collections[2]; // tagged item stores of the score
    uint16_t tempo;            // quarter notes per minute
    uint32_t tempoFraction;    // units of 1/65535
    Handle tableTempos;        // never shared by a copy
    int16_t nbTablesMesures;   // entries of each bar table
    uint16_t verrouMiseAJour;
    uint16_t masqueIgnore;
    uint16_t miseAJourEnAttente; // 1 layout, 2 view tables, 4 bar start times
    // While bar start times are pending: the first bar whose length changed
    // (the starts up to it are right), 0 when every start is to be summed.
    int32_t debutsPerimesDepuis;
    uint32_t generationEdition;  // changes with every edit (GetGenerationPartition), 0 until asked
    uint32_t modeAffichage;    // 0 normal, 1 page, 2 and 3 two-page/layout
    EnteteGraveur enteteGraveur; // the score's engraver settings
    uint32_t reference1;       // cleared in every copy
    uint64_t reference2;
    ReglagesGraphiques reglagesGraphiques;
    Handle tablesMesures[4];   // TabEltMesure per display mode
    uint16_t reglageMesures;
    int16_t nbMesures;         // at most 7999
    uint16_t valeurMesures;    // 0xFFFF at creation
    uint16_t valeurMesures2;
    int16_t nbRenvois;
    uint16_t derniereMesureRenvoi; // last bar carrying a jump or repeat mark
    Handle renvois;
    uint8_t pageEnDessin;      // set while a page of the score is drawn
    uint8_t ordreJeuPresent;
    int16_t nbOrdreJeu;
    Handle ordreJeu;           // EntreeOrdreJeu records
    uint64_t referenceOrdreJeu; // cleared in every copy
    Handle miseEnPage;
    uint8_t reglage24a;
    uint16_t reglages24b[5];
    uint8_t reglages24c[6];    // [1] accompaniment-definition staves, [4] rhythm staves
    uint8_t blocReglages1[24];
    uint8_t blocReglages2[24];
    uint8_t blocReglages3[14];
    uint16_t drapeauDefinitions;
    int16_t nbDefinitions;
    Handle definitions;        // DefinitionAccordeon records
    BandeHdl rythmeAccordeon;  // accordion band (kind 0), 'T154'
    int16_t taillePortee;        // staff size of the current view mode, 12..800 (72 nominal)
    int16_t taillePorteeNormale; // staff size kept for the normal view
    float taillePorteePage;      // staff size kept for page view
    float facteurZoom;           // magnification on top of the staff size
    int16_t nbInstruments;
    Instrument *instruments;   // slot array
    uint8_t octetsDeplacement[3]; // cleared when staves move in
    int16_t nbPortees;
    PorteeHdl *portees;        // display order
    uint32_t compteurLiens;    // the last link number given out; 1 after a link rebuild
    // The chord grid: one MesureGrille per bar ('T193'); grilleAJour says
    // the cells filled from the notes are up to date (changes of the
    // score clear it).
    int16_t nbMesuresGrille;
    uint8_t grilleAJour;
    Handle grilleAccords;
    int32_t mancheGrille;      // neck id given to the chords the grid computes
    uint8_t diagrammesGrille;  // the grid band draws each cell's fingering on that neck
    uint8_t octetGrilles2;
    Handle listeAccords;
    uint8_t reglage36a;
    uint8_t reglage36b;
    uint32_t formatNomsAccords; // name format flags of the score's chords (bit 0 Roman degrees)
    int16_t modeReconnaissance; // chord recognition way of the grid
    int16_t hauteurBandeauGrille; // text line height of the grid band, at least 16
    uint32_t generationGrille;  // the edit generation the automatic cells were filled at
    StyleTexte styleGrilles;
    uint16_t drapeauRythmesGuitare;
    int16_t nbRythmesGuitare;
    Handle rythmesGuitare;
    BandeHdl rythmeSecondaire; // rhythm band (kind 1)
    Handle tempoMaps[2];       // notated timeline, played timeline
    Handle objetsPage;         // 'objl'
    uint8_t optionsAffichage[3];
    uint16_t optionAffichage2;
    Handle marquesNommees;     // 260-byte named-mark records
    uint8_t labelsAutomatiques;
    uint8_t modeLabels;
    uint8_t octetLabels;
    uint8_t labelsEncadres;
    StyleTexte styleLabels;
    int16_t decalageLabelsH;
    int16_t decalageLabelsV;
    Handle groupesPortees;     // 576-byte staff-group records
    // Bar-line joins of the group marks older files kept in the staves,
    // indexed like the staves' two mark bytes (braces, brackets): non-zero
    // joins the bar lines through the group. No stored file row fills them,
    // so a score read from a file has both at 0.
    uint8_t liaisonsMarquesGroupes[2];
    DocumentModele *document;  // null outside any document
    // Further fields read by the time model.
    int16_t mesureMarquee;     // -1 none
    uint8_t transpositionEnAttente;
    uint8_t retraitPremierSysteme;
    int16_t longueurRetrait;
    int16_t largeurEnteteGauche;
    // Playback settings and the player's per-score data.
    uint8_t modeJeu;           // 0 play order, 1 range, 2 every score of the document
    uint8_t optionJeu;         // 1: loop at the end
    int16_t mesureDepart;      // start bar; bar 0 and pass 0 start from the beginning
    int16_t passageDepart;
    int32_t avanceLecture;     // lead-in, 5 ms blocks
    Handle cacheSauts;         // 'T042': per jump target bar, each staff's first element
    int16_t nbCacheSauts;
    int16_t colonnesCacheSauts; // staff count when the cache was built
    uint8_t filtreVue;         // 1: staves outside the current view are muted
    uint8_t ordreNote;         // 1: plays in notated order, repeats not expanded
    uint8_t selectionSeule;    // the playback staff dialog's selection-only switch
    // Generated staves up to date: accordion, rhythm patterns, default
    // instruments, microtonal staves, staves by type.
    uint8_t porteesGenereesAJour[5];
    uint8_t banniereGrillesEnAttente;
    int16_t resolutionMiseEnPage; // dots per inch of the layout views (page setup), 0 until set
    uint8_t espacementSerre[2];  // both set: a displaced chord keeps a quarter head width free
    int16_t espacementPetitesNotes; // units left between two grace chords of a group, past one unit
    ValeursCourbes valeursCourbes; // values of the whole-score curves at the play time
    // How the time selection shows: shown while 1; the range tool owns the
    // display while the range mode is set; a non-zero kind runs over whole
    // staves; the alternate selection is a set of marked elements.
    uint8_t selectionAffichee;
    uint8_t modePlage;
    uint8_t genreSelection;
    uint8_t selectionAlternee;
    // The staff colour cycle switch: bit 0 gives the staves of a band the
    // colours of the cycle (reglagesGraphiques.CouleursReglages), bit 1
    // keeps a band's deferred staff out of it. 0 at creation.
    uint16_t cycleCouleurs;
    // The audio range of the selection: positions on the played timeline
    // in units of 10 microseconds, and whether the selection is that range
    // (its start and end times then follow from them).
    uint8_t modeAudio;
    int32_t debutAudio;
    int32_t finAudio;
};

PartitionHdl NouvellePartition(DocumentModele *doc);
// The score's gap between two grace chords of a group, in units: the next
// chord starts that gap plus one unit past the last stem. A new score
// leaves 2; no score (a bare staff) reads the same.
enum { kEspacementPetitesNotesParDefaut = 2 };
int16_t GetEspacementPetitesNotes(PartitionHdl partition);
PartitionHdl NouvellePartitionVide(DocumentModele *doc);
PartitionHdl DupliquePartition(PartitionHdl partition, int32_t masque);
int32_t CopiePartiesPartition(PartitionHdl source, PartitionHdl cible, int32_t masque);
int32_t TransferePartiesPartition(PartitionHdl source, PartitionHdl cible, int32_t masque);
void CopieReglagesPartition(PartitionHdl source, PartitionHdl cible);
int32_t VideReferencesPartiesPartition(PartitionHdl partition);
void LiberePartiesPartition(PartitionHdl partition, int32_t masque);
void DisposePartition(PartitionHdl partition);
void DetachePartitionDocument(DocumentModele *doc, PartitionHdl partition);
void SelectionnePartitionDocument(DocumentModele *doc, int16_t i);
int16_t GetIndexPartitionDocument(DocumentModele *doc, PartitionHdl partition);
// The document record that holds the staff's score; null (reporting an
// inconsistency) for a staff without a score or a score without a
// document. The pane's form is GetDialogPortee (shell/BreDocument.h).
DocumentModele *GetDocumentPortee(PorteeHdl portee);
void InitMarquesLabels(PartitionHdl partition);
uint8_t GetOrdreNotePartition(PartitionHdl partition);
uint8_t GetSelectionSeulePartition(PartitionHdl partition);
void SetSelectionSeulePartition(PartitionHdl partition, uint8_t valeur);
// The score's display option word: bit 0 shows braces, bit 1 brackets.
// Toggles bit `bit`; with `effaceCrochets` bit 1 is cleared as well.
void BasculeOptionAffichagePartition(PartitionHdl partition, int16_t bit, Boolean effaceCrochets);
// Toggles display option byte 1 or 2 of the score (bit 0 of the byte).
void BasculeOptionPartition162(PartitionHdl partition, int16_t option);

// The keep-bars mode of the editing palette: while on, a staff whose
// exemption byte is clear takes and gives time only within the current bar.
// With a byte given to follow (the strict bar editing preference), the
// mode is that byte: reading and setting the mode read and set it.
Boolean GetModeGardeMesures(void);
void SetModeGardeMesures(Boolean actif);
void SuitModeGardeMesures(uint8_t *drapeau);
// A refused edit beeps. An importer, which inserts thousands of elements in
// a loop, suspends the beeps (nestable) and reports once what was refused:
// ReprendBipsRefus gives the refusals counted since the outermost suspension.
void SuspendBipsRefus(void);
int32_t ReprendBipsRefus(void);

// Drawn position of an element (layout units), written by staff drawing
// into the element's first four runtime bytes; 0, 0 until drawn.
void GetPositionDessinElement(const EltPortee *element, int16_t *h, int16_t *v);
void SetPositionDessinElement(EltPortee *element, int16_t h, int16_t v);

// Element list primitives. Capacity grows in steps of 1024 records.
void InitElement(EltPortee *element, int8_t hauteur, uint32_t duree);
void InitElementPortee(PorteeHdl portee, EltPortee *element, int8_t hauteur, uint32_t duree);
// A pass that fills staves with many records (a playback copy) names each
// staff it fills; their lists then grow by large steps, and when the pass
// ends every named staff gets the capacity the step rule gives its last
// change. The staves must stay alive until the pass ends.
void RemplitElements(PorteeHdl portee);
void FinRemplissagesElements(void);
int32_t InsereElementVide(PorteeHdl portee, int32_t i);
int32_t InsereBlanc(PorteeHdl portee, int32_t i, int32_t duree);
int32_t InsereBlancs(PorteeHdl portee, int32_t i, int32_t n, int32_t duree);
// Rests that fill `duree` from t, cut at bar lines; -1, with the staff as it
// was, when they would run past the last bar a score can hold.
int32_t InsereSilencesAuTemps(PorteeHdl portee, int32_t i, uint32_t t, int32_t duree);
int32_t SupprimeElement(PorteeHdl portee, int32_t i);
void MarqueElementModifie(PorteeHdl portee, int32_t i);
void EffaceMarqueElementModifie(PorteeHdl portee, int32_t i);
int32_t GetDebutAccord(PorteeHdl portee, int32_t i);
// The chords of elements [premier, fin) without the placeholders (rest
// pitch, no attachment) that keep no time of their own any more: those
// before a chord's last member, and a last one that lasts as long as the
// member before it (which then ends the chord). The new end index.
int32_t NettoieAccordsPlaceholders(PorteeHdl portee, int32_t premier, int32_t fin);
Boolean ElementsIdentiques(const EltPortee *a, Handle attributsA, const EltPortee *b, Handle attributsB);
void ResetNomsAccordsGeneres(PorteeHdl portee);
void ResetNomsAccordsGeneresEtVue(PorteeHdl portee);
void ResetNomsAccordsGeneresSiActif(PorteeHdl portee);

// Inserting elements at a time.
int32_t InsereNote(PorteeHdl portee, EltPortee *element, uint32_t t, Boolean remplace);
int32_t InsereObjetAuTemps(PorteeHdl portee, EltPortee *element, uint32_t t);
int32_t InsereElementAuTempsGeneral(PorteeHdl portee, EltPortee *element, uint32_t t, Boolean remplace,
                                    Boolean silencesVisibles);
int32_t InsereElementAuTempsSimple(PorteeHdl portee, EltPortee *element, uint32_t t, Boolean optionA,
                                   Boolean optionB);
int32_t InsereElementAuTemps(PorteeHdl portee, EltPortee *element, uint32_t t, Boolean optionA, Boolean optionB,
                             Boolean optionC);
int32_t AjouteElementAccord(PorteeHdl portee, EltPortee *element, int32_t i, Boolean queues, Boolean remplace);
int32_t TrieAccord(PorteeHdl portee, int32_t i, Boolean silenceFinal);
void TrieAccordsPortee(PorteeHdl portee);
void CalculeQueuesAccord(PorteeHdl portee, int32_t debut, Boolean basParDefaut);
void MarqueDureesMixtesAccord(PorteeHdl portee, int32_t i);
// Whether the rests a click entry creates are shown (an editing option,
// on by default); when off they carry flag bit 3.
Boolean GetSilencesRemplissageVisibles(void);
void SetSilencesRemplissageVisibles(Boolean visibles);
// A clicked note entered at time t of the staff (replacing what it covers
// when remplace) with its natural stem; the staff is recomputed after the
// edit and the document told. Returns the index of the element to select,
// or -1 past the last bar a click reaches or when it cannot be entered. The
// interactive entries at a point of a pane (InsereNoteAuPoint,
// InsereNoteAuClic) are editing/BreClicNotes.h's.
int32_t PlaceNoteCliquee(DocumentModele *doc, PorteeHdl portee, EltPortee *element, uint32_t t, Boolean remplace);

// Deleting elements and keeping bars full.
Boolean RetireTempsApres(PorteeHdl portee, int32_t i, int32_t a, Boolean depuisFin);
// 1, or 0 with nothing changed when, in the keep-bars mode, the music that
// overflows the bar would run past the last bar a score can hold.
int32_t AjouteTempsApres(PorteeHdl portee, int32_t i, int32_t a, Boolean depuisFin);
int32_t AjusteSuiteElement(PartitionHdl partition, PorteeHdl portee, int32_t i, uint32_t t, int32_t a,
                           Boolean silences);
int32_t CompleteDerniereMesure(PorteeHdl portee, Boolean *change);
// Objects (pitch below -2) off a bar line are pushed to the next one by a
// blank; forward from element `depuis` (the elements before it are taken
// as aligned already), or backward over the whole staff.
void AligneObjetsSurMesures(PorteeHdl portee, Boolean avant, int32_t depuis = 0);
int32_t SupprimeElementTemps(PorteeHdl portee, int32_t i);
int32_t TraiteElementsModifies(PorteeHdl portee);
void TraiteElementsModifiesPartition(PartitionHdl partition);
void SupprimeElementAvecAnnulation(PorteeHdl portee, int32_t i, Boolean annulation, Boolean liaisons);
// Splits a joined element at its extension: the first part keeps the
// element's place and attachment, the rest follows as a copy without one;
// 1 when it split, 0 otherwise.
int32_t DeplieExtensionElement(PorteeHdl portee, int32_t i, int16_t zero);
// Makes element i the score's whole element selection (bit 0x04 of the
// second flag byte, the staves' and the score's summaries set to match),
// after an undo unit when `annulation`; `rafraichit` redraws the score's
// window.
void SelectionneElement(PorteeHdl portee, int32_t i, Boolean annulation, Boolean rafraichit);
int32_t NormaliseSilencesPortee(PorteeHdl portee, int32_t i, uint32_t t);
int32_t FusionneSilencesPortee(PorteeHdl portee);
int32_t FusionneSilencesAccords(PorteeHdl portee, int32_t premier, int32_t fin);
// A note written with an accidental takes the pitch its step has under the
// key and the accidentals in force, and is deselected.
void SupprimeAlterationElement(PorteeHdl portee, int32_t i);
int32_t CoupeElementBarre(PorteeHdl portee, int32_t i, const int32_t *limite);
void CoupeElementsMesurePortee(PartitionHdl partition, PorteeHdl portee, int16_t mesure);
void CoupeElementsMesure(PartitionHdl partition, int16_t mesure);

// Score-level staff maintenance.
struct DriverEntreeMidi;
void ActualiseIconeDockPortee(void);
int32_t GetTypePorteeIndex(PartitionHdl partition, int16_t i);
// Whether some staff of the score has its pitch range switched on.
Boolean PartitionAPorteeActive(PartitionHdl partition);
// An empty staff holds no text, graphic object, chord diagram, dynamics or
// note; an audio staff never is.
Boolean PorteeEstVide(PorteeHdl portee);
int32_t ConfirmeSuppressionPorteeVues(PartitionHdl partition, int16_t i, Boolean demande);
void SupprimePorteesVides(PartitionHdl partition, Boolean garderTetes, Boolean demande);
Boolean SupprimePorteesVidesGroupe(PorteeHdl portee, Boolean testSeul);
void SupprimePorteesDeSource(PartitionHdl partition, uint32_t dependance);
// The generated staves of the document's current score made again from
// their sources (the pane's form: RegenerePorteesGenerees,
// dialogs/InstrumentsPortees.h).
void RegenerePorteesGenereesDocument(DocumentModele *doc);
// Note-input drivers shared by their users: kind 0 the ALSA sequencer
// input, any other kind pitch detection. Each Get is matched by a Release.
DriverEntreeMidi *GetDriverEntreeMidi(int16_t genre, Boolean silencieux);
void ReleaseDriverEntreeMidi(DriverEntreeMidi *driver);
void FermeDriverEntreeAlsa(void);
