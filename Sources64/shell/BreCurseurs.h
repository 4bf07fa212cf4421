// The application's cursors, chosen by number from a table loaded at
// start-up, the mouse tracking of the event loop with its preview of what
// a click would insert (the mouse-information overlay), and the help-line
// texts of what lies under the mouse. Main thread only.
#pragma once

#include "BreLongRect.h"
#include "TeloTypes.h"
#include "QuickDraw.h"

#include <cstddef>

struct SDoc;
struct Portee;
typedef Portee **PorteeHdl;
struct EltPortee;
struct ResultatClic;

enum {
    kNbCurseurs = 97,
    kCurseurInconnu = 65535, // forces the next request to set the cursor
    kPremierCrsr = 200,      // 'crsr' 200 + n, image "crsr<200 + n>.png"
    kCurseurPalette = 62,
    kCurseurSansPartition = 40,
    kCurseurPoigneeDefaut = 12
};

// Loads the colour cursors and the cursor images, once at start-up.
void ChargeCurseurs(void);
// Cursor n while the application is in front; 97 and above (and negative
// numbers) give cursor 0. Only a change of number reaches the screen.
void SetCurseur(int16_t n);
// The same, in front or not.
void SetCurseurDirect(int16_t n);
// The next request sets its cursor whatever the number (suspend, resume).
void OublieCurseur(void);
// True when the document's window holds the current cursor: the mouse
// tracking chose it over that window (a command run from there forgets
// it, so that the tracking sets it again for what the command changed).
Boolean FenetreTientCurseur(SDoc *doc);
uint16_t GetCurseurCourant(void);
// Cursors handed to the screen since start-up.
int32_t GetNbChangementsCurseur(void);
// True when cursor n has an image; its hot spot then.
Boolean GetPointChaudCurseur(int16_t n, Point *pointChaud);
// Cursor of a handle code (its low 7 bits).
int16_t GetCurseurPoignee(int16_t code);

// Mouse tracking of the event loop, on every turn while in front.
void SuitSourisDocuments(int16_t bouge);
// The hover of a score pane at a window point: hit test, preview of what a
// click would enter, hover echo; answers the cursor number (-1 default).
int16_t SuitSourisPartition(SDoc *pane, Point point, ResultatClic *resultat);
// Note previews the tracking worked out since start-up (the others were
// those of the turn before, still valid).
int32_t GetNbApercusCalcules(void);

// The overlay. Calling it again at the same point with the same shift
// state does nothing; without a staff only the state is kept.
void DessineInfoSouris(SDoc *pane, PorteeHdl portee, Point point, const LongPoint *position, Handle objet,
                       int16_t nuance, const EltPortee *element, Handle attributs, Boolean hampeAuto);
void RefreshInfoSouris(SDoc *pane);
Boolean EstInfoSourisAffichee(void);
void OublieInfoSourisDocument(SDoc *doc);
int8_t GetHauteurInfoSouris(void);
// Overlays drawn since start-up (each call that was not skipped).
int32_t GetNbDessinsInfoSouris(void);
// Indicator bits of the last note preview: 1 '+', 2 'R', 4 '!'.
enum { kIndicateurAjout = 1, kIndicateurRemplace = 2, kIndicateurHorsTessiture = 4 };
uint8_t GetIndicateursInfoSouris(void);
uint8_t CalculeIndicateursInfoSouris(SDoc *pane, PorteeHdl portee, const LongPoint *position, const EltPortee *element);
int32_t GetNbEchosInfoSouris(void);
void OublieNoteEcoutee(void);
void SetEchoNoteSurvolee(Boolean actif);
Boolean GetEchoNoteSurvolee(void);
void CalculeRectInfoSouris(SDoc *pane, PorteeHdl portee, Point point, const LongPoint *position,
                           const EltPortee *element, Rect *rect);
void EcouteNoteSurvolee(SDoc *pane, PorteeHdl portee, int32_t element);

// Help-line texts (string list 1026 of the language kit).
void DecritElementSouris(PorteeHdl portee, const LongPoint *position, const EltPortee *element, Boolean extra);
void FormateHauteurTransposee(PorteeHdl portee, int16_t hauteur, int16_t graphie, char *texte, size_t taille);
void DecritNomPortee(PorteeHdl portee, char *texte, size_t taille);
void DecritObjetSouris(PorteeHdl portee, int16_t hauteur, int16_t graphie, char *texte, size_t taille);
// A help text with its "%s" replaced by a and b in order (further ones by
// nothing); any other '%' is copied, so a language kit's text cannot misuse
// the call.
void ComposeTexteAide(char *texte, size_t taille, const char *format, const char *a, const char *b = "");
// Minutes, seconds and hundredths of ms; after them, when the reference is
// not negative, the same three parts of the difference.
void FormateTempsAide(int32_t ms, int32_t reference, char *texte, size_t taille);
void AfficheTempsAide(int32_t ms, int32_t reference);
void AfficheTempsAideSiValide(int32_t ms, int32_t reference);
