// Interpretation rules of a staff (on a percussion staff, the lines of the
// drum kit): 'T230' list, count in the staff. A rule owns the mark list of
// its model attachments.
#pragma once

#include "AttributsElement.h"
#include "BREPOBJ.h"

struct Portee;

#pragma pack(push, 2)
struct Loi {
    char nom[256];             // UTF-8, zero-terminated
    uint16_t tete;             // notehead caught, 0xFFFF any
    uint16_t hauteur;          // pitch caught, 0xFFFF any
    uint16_t couleur;          // colour caught, 0xFFFF any
    int16_t instrument;        // slot, -1 none
    uint8_t drapeau;           // per-rule flag, 1 by default
    uint8_t reserve1;
    EltPortee noteModele;      // attachment index 0xFFFE: the model attachments take part
    AttributsElement attributsModele;
    int32_t affichageNom;      // 1 first note, 2 after marked bars, 3 every note
    Portee **porteeJeu;        // playback only; never stored
    uint8_t instrumentPortee;
    uint8_t toutesOctaves;
    uint8_t relatifTonalite;
    uint8_t testAlteration;
    uint8_t alteration;        // 1 sharp .. 5 double flat
    uint8_t cumulative;
    uint8_t testVelocite;
    uint8_t reserve2;
    int16_t velociteEntree[2];
    int16_t velociteSortie[2];
    uint8_t testMarque;
    uint8_t reserve3;
    uint16_t genreMarque;
    uint8_t consommeMarque;
    uint8_t reference;
    uint8_t relatif;
    uint8_t reserve4;
};
#pragma pack(pop)
static_assert(sizeof(Loi) == 852, "an interpretation rule is 852 bytes");

struct Partition;
typedef Partition **PartitionHdl;
typedef Portee **PorteeHdl;

enum {
    kMaxLois = 32767,
    kLoiAucune = -1,
    kToutesValeursLoi = 0xFFFF, // notehead, pitch or colour: any
    kAttributsModeleLoi = 0xFFFE,
    kTailleKitDefaut = 36
};

// Table, count and editing. AjouteLoi returns the new index, -1 when the
// table cannot grow (the count then stays).
int16_t AjouteLoi(PorteeHdl portee);
void RetireLoi(PorteeHdl portee, int16_t index);
void EffaceLois(PorteeHdl portee);
// A copy of the table whose rules own copies of their mark lists; the
// caller keeps the count and frees it with DisposeCopieLois.
Handle DupliqueLois(PorteeHdl portee);
void DisposeCopieLois(Handle table, int16_t nb);
void DisposeMarquesModeleLoi(Loi *loi);
// The default drum kit of 36 rules on a staff without rules; a negative kit
// asks the user (a cancelled choice does nothing).
void InstalleKitBatterieDefaut(PorteeHdl portee, OSType sortie, int16_t kit);
void CreeKitBatterieDefaut(PorteeHdl portee, OSType sortie, int16_t kit);
Boolean PorteeUtiliseLois(PorteeHdl portee);
Boolean PartitionUtiliseLois(PartitionHdl partition);

// Matching. attributs null: the staff's record at the note's index; t the
// note's start in ticks, or -1 (relative rules then catch nothing).
Boolean LoiConvientElement(PorteeHdl portee, const EltPortee *note, const AttributsElement *attributs, int16_t loi,
                           int32_t t);
int16_t GetLoiElement(PorteeHdl portee, int16_t premiere, const EltPortee *note, const AttributsElement *attributs,
                      int32_t t);
int16_t GetHauteurReference(PartitionHdl partition, int32_t t);

// GetLoiElement (attributs null) for the notes of a whole staff, as when it
// is rendered for playback. When no rule reads the time, the key, the
// written accidental or the marks, the answer depends only on the note's
// notehead, pitch, colour and velocity: it is kept per such combination
// (a drum part uses a handful), so a note like one met before scans no
// rule. Valid while the staff's rule conditions stay as they were at
// InitMemoLois.
enum { kTailleMemoLois = 64 }; // a power of two
struct MemoLois {
    PorteeHdl portee;
    Boolean actif;           // every rule reads only the note's own fields
    Boolean velocite;        // some rule tests the velocity
    int16_t nb;              // rule count
    uint64_t cles[kTailleMemoLois]; // 0: a free entry
    int16_t lois[kTailleMemoLois];
};
void InitMemoLois(MemoLois *memo, PorteeHdl portee);
int16_t GetLoiElementMemo(MemoLois *memo, int16_t premiere, const EltPortee *note, int32_t t);
int16_t GetInstrumentElement(PorteeHdl portee, const EltPortee *note, const AttributsElement *attributs, int32_t t);
int32_t GetSonElement(PorteeHdl portee, const EltPortee *note, const AttributsElement *attributs, int32_t t);
Boolean ElementJoueInstrumentPortee(PorteeHdl portee, const EltPortee *note, int32_t t);

// The note's colour index (0 none) as the rules see it.
uint16_t GetCouleurNoteLoi(const EltPortee *note);
// Entry n of the note-colour palette as a colour index; 0 past its end.
uint16_t GetCouleurPaletteNotes(int16_t n);

// Changing notes to fit rules, and rules to fit sounds.
void AppliqueLoiElement(PorteeHdl portee, EltPortee *note, AttributsElement *attributs, int16_t loi, int32_t t);
int32_t AppliqueLoiElementSimple(PorteeHdl portee, EltPortee *note, int16_t loi);
Boolean ChangeSonElement(PorteeHdl portee, EltPortee *note, AttributsElement *attributs, int32_t t, int32_t son);
int16_t AjouteLoiSon(PorteeHdl portee, int32_t son, OSType sortie);
// index -1: some note's chain ends because no further rule catches it.
Boolean LoiUtilisee(PorteeHdl portee, int16_t index);
void RetireLoisInutilisees(PorteeHdl portee);
// One pass over the notes: utilisees[k] (one byte per rule) is 1 when some
// note's chain reaches rule k.
void MarqueLoisUtilisees(PorteeHdl portee, uint8_t *utilisees);
// The staff's rule table and count (null and 0 when it has none).
Loi *GetLois(PorteeHdl portee);
int16_t GetNbLois(PorteeHdl portee);
int16_t ChercheLoiIdentique(PorteeHdl portee, const Loi *modele);
int16_t ChercheLoiNoteMidi(PartitionHdl partition, PorteeHdl portee, int16_t note);
// A pop-up at the mouse offering "no rule" then every rule (checked when it
// catches the note): -1 nothing chosen, 0 no rule, k for rule k - 1.
int16_t PopupLoisElement(PorteeHdl portee, const EltPortee *note, int32_t t);

// Rules files ("lex"): the dialogs, then the file itself. LitFichierLois
// replaces the staff's rules only when the whole file was read; false with
// the rules untouched otherwise (a warning names the reason).
void SauveFichierLois(PorteeHdl portee);
void ChargeFichierLois(PorteeHdl portee);
Boolean EcritFichierLois(PorteeHdl portee, const char *chemin);
Boolean LitFichierLois(PorteeHdl portee, const char *chemin);
// After the rules editor: notes caught by the old rules are moved to the
// edited rules that resemble them most, once the user agrees.
void ActualiseNotesLois(PorteeHdl portee, Handle anciennes, int16_t nb);

enum { kChaineQuestionActualiseLois = 521, kChaineTitreChargeLois = 387, kChaineInviteChargeLois = 388,
       kChaineInviteSauveLois = 389, kChaineChoixFichierLois = 348, kChaineAucuneLoi = 477 };
