// The ABC import: an ABC file read line by line (comments, escapes and
// continuations folded), its tunes collected with their header fields and
// their music split into parts, and the tune the user picks (or the one an
// index names) built into a document. The import's records and running
// state, shared by the field parsers, the body interpreter, the note and
// bar emission and the tune builder. Main thread only.
#pragma once

#include "ArithmetiqueMesures.h"
#include "BREPOBJ.h"
#include "BreDocumentModele.h"
#include "Lists.h"

#include <cstdint>
#include <string>
#include <vector>

enum {
    kTailleLigneABC = 2048,   // a line keeps at most 2046 characters
    kTailleChampABC = 1024,   // a header field holds at most 1023
    kNbChampsABC = 18,
    kDureeMaxABC = 8064000,
    kDureeMinABC = 2520,
    kNbHauteursABC = 128,     // the pitches a note may take
    kMaxGracesABC = 16,
    kTailleNomsAccordsABC = 252,
    kNbMaxVoixABC = 512       // as many staves as a MIDI file's tracks make
};

// A voice of a tune ("V:" and its name): its staff and where its music
// stands, kept while another voice is written.
struct VoixABC {
    std::string nom;
    int16_t portee;
    uint32_t temps, tempsLigne, tempsLignePrecedente, tempsDerniereBarre;
    int16_t nbBarres;
    int16_t profondeurReprise;
    uint8_t voltaOuverte;
    std::vector<int32_t> tenues;
    std::vector<int32_t> debutsLiaisons;
};

// The header fields, in record order.
enum {
    kChampT = 0, kChampA, kChampS, kChampB, kChampC, kChampD, kChampG, kChampI, kChampZ, kChampO, kChampN, kChampR,
    kChampE, kChampM, kChampK, kChampP, kChampL, kChampQ
};

// One part of a tune: its letter ('?' for the music before any part letter)
// and its text, the music lines each followed by a backslash, with the
// header fields met in the music as "@KEY...@" commands.
struct PartieABC {
    int16_t lettre;
    std::string texte;
};

// One collected tune and, while it is built, the interpreter's state.
struct MorceauABC {
    DocumentModele *document = nullptr;
    int32_t numero = 0;                   // its "X:" value
    uint8_t gregorien = 0;
    char champs[kNbChampsABC][kTailleChampABC] = {};
    int16_t partieCourante = -1;
    std::vector<PartieABC> parties;

    // The interpreter's state.
    int16_t indexPortee = 0;
    int32_t nbVoix = 0;
    std::vector<VoixABC> voix;
    int32_t voixCourante = -1;            // -1: the music before any "V:"
    uint8_t voixSignalees = 0;            // the voice cap was reported
    uint32_t temps = 0;
    uint32_t tempsLignePrecedente = 0, tempsLigne = 0;
    uint32_t tempsDerniereBarre = 0;
    int16_t nbBarres = 0;
    uint32_t unite = 20160;
    uint8_t notePendante = 0;
    int32_t hauteurPendante = 0;         // the pending pitch before it is bounded
    EltPortee element = {};
    uint32_t dureeMinAccord = 0;
    uint8_t alterationPendante = 0;       // 0 none, 1 bb, 2 b, 3 natural, 4 #, 5 ##
    uint16_t tempo = 120;
    uint8_t dansAccord = 0;
    uint8_t accordFerme = 0;              // a length after "]" acts on the whole chord
    std::vector<int32_t> notesAccord;     // pitches of the chord's notes already written
    int16_t profondeurReprise = 1;
    uint8_t voltaOuverte = 0;
    uint8_t debutLiaison = 0, finLiaison = 0, tenue = 0;
    int32_t tenues[kNbHauteursABC] = {};  // element waiting for a tie, by pitch
    uint32_t numeroLiaison = 1, liaisonsOuvertes = 0;
    std::vector<int32_t> debutsLiaisons;  // the notes the open slurs start on
    uint8_t alterationsDegres[7] = {};    // 0 none, 1 sharp, 3 flat
    int16_t diviseurPointe = 0, multiplicateurPointe = 1;
    uint8_t dureePointee = 0;             // the pending length holds a broken rhythm's factor
    int64_t barreFinale = -1;
    uint32_t tempsDebutPartie = 0;        // where the part being read starts
    uint8_t repriseVue = 0;               // the part placed a start of repeat             // time of a "|]" not yet known to end the music
    uint32_t tempsAccord = 0;             // where the chord being written, or the last one, starts
    uint8_t accordFini = 0;               // the last thing written was a chord
    int16_t notesNolet = 0;
    uint8_t ratioNolet = 0x11;
    uint8_t modeGrace = 0;
    int16_t nbGraces = 0;
    int16_t graces[kMaxGracesABC] = {};
    uint32_t dureesGraces[kMaxGracesABC] = {}; // each grace note's written length
    uint8_t ornements[11] = {};           // ~ . M J u v R H I P T
    uint8_t ligneAccordsUtilisee = 0;
    std::string nomsAccords;
    // The chord-name item of each bar, by staff, as the names write them
    // (-1: none yet): while the tune is read that line of a staff is
    // written by the names alone.
    std::vector<std::vector<int16_t>> itemsNomsAccords;
    int16_t couplet = 0;
    uint8_t illegalSignale = 0;
    // The voices' layout of the last "%%staves" or "%%score" directive:
    // names in parentheses share a staff, brackets and braces group staves.
    std::string staves;
};

// A tune of the file as the list knows it before it is read: where its
// first line starts, its "X:" number and its title.
struct MorceauIndexeABC {
    int32_t position;
    int32_t numero;
    std::string titre;
};

// Import-wide state, reset at each import. The tune records: only the one
// being read and built; the file's tunes are in `index`.
struct EtatImportABC {
    std::vector<MorceauABC *> morceaux;
    std::vector<MorceauIndexeABC> index;
    // The file header's fields (the lines before the first tune): every
    // tune starts from them.
    std::string enteteK, enteteL, enteteM, enteteQ;
    std::vector<std::string> enteteDirectives;
    char tonalite[kTailleChampABC];
    char mesure[kTailleChampABC];
    char unite[kTailleChampABC];
    uint8_t utf8;
    uint8_t dialecte;
    uint8_t succes;
};
EtatImportABC &GetEtatImportABC(void);

// Reads the current file, opened for reading, and builds a tune of it into
// the document: a negative index, every tune with the user choosing when
// there are several; 0 or more, the tune at that position among the "X:"
// fields without a dialog. The out reference gets the index at once and,
// after a choice in the list, the chosen tune's "X:" number. True on
// success.
int32_t ChargeFichierABC(DocumentModele *doc, int32_t indexMorceau, uint16_t *reference = nullptr);
Boolean EstFichierABC(const char *nom);
// The position (0 the first) of the tune of that title in the file, -1 for
// none or an unreadable file.
int16_t ChercheMorceauParTitre(const char *chemin, const char *titre);
void LibereDataPartie(void);

// Inside the import.
Boolean LitLigneABC(char *ligne);
// The last line read ended with a backslash before its line end: the next
// line continues it.
Boolean LigneContinueeABC(void);
MorceauABC *TraiteChampABC(DocumentModele *doc, MorceauABC *morceau, const char *ligne);
Boolean EstLigneChampABC(const char *ligne);
int16_t NouvellePartieABC(MorceauABC *morceau, int16_t lettre);
void AjouteTextePartie(MorceauABC *morceau, const char *texte);
void AjouteCommandePartie(MorceauABC *morceau, const char *mot, const char *valeur);
void AjouteChampEnTete(char *champ, const char *valeur);
MorceauABC *NouveauMorceauABC(DocumentModele *doc);
// Text of the file's code page made UTF-8 (unless the file is UTF-8), cut
// to fit `taille` bytes on a character boundary.
void ConvertitTexteABC(const char *source, char *cible, size_t taille);
// An error of the import, shown only when ABC errors are shown.
void ErreurABC(const char *format, ...) __attribute__((format(printf, 1, 2)));

// Who chooses the tune to read when the file holds several and the import
// was asked for no tune in particular: the interface's tune list
// (BreDialogueMorceauxAbc.h). The chooser gives the position in the file's
// index of the tune chosen, -1 for none; installing one gives back the one
// it replaces (null: none).
typedef int32_t (*ChoixMorceauABC)(void);
ChoixMorceauABC InstalleChoixMorceauABC(ChoixMorceauABC choix);
// The chooser's answer; -1 when none is installed, and then no tune is read.
int32_t DemandeMorceauABC(void);
// The tune at that position of the file's index read from the current file
// and built into doc, as the first tune of a document (a preview's), the
// import's state kept as it was; nothing for a position out of the index.
void ConstruitMorceauIndexeABC(DocumentModele *doc, int32_t ligne);

