// The video tutorial window (dialog 184), a modeless dialog with two modes:
// the list of the catalogue (languages, sections and tutorials, with their
// filters, a find-as-you-type box, refresh and download buttons), and the
// player of one tutorial (picture, position slider, transport buttons).
// It also holds the progress display the tutorial project loader reports
// to while a project loads. Main thread only.
#pragma once

#include "Events.h"
#include "TeloTypes.h"

#include <stdint.h>

struct WindowRecord;
typedef WindowRecord *DialogPtr;
typedef WindowRecord *WindowPtr;
struct ContexteDialogue;

enum {
    kDialogueVideo = 184,
    kItemZoneVideo = 1,
    kItemCurseurVideo = 2,
    kItemPremiereVideo = 3,
    kItemPrecedenteVideo = 4,
    kItemJoueVideo = 5,
    kItemPauseVideo = 6,
    kItemSuivanteVideo = 7,
    kItemSonVideo = 8,
    kItemListeVideo = 9,
    kItemRafraichitVideo = 10,
    kItemNouveauxVideo = 11,
    kItemLanguesVideo = 12,
    kItemNonVusVideo = 13,
    kItemRechercheVideo = 14,
    kItemFondVideo = 15,
    kHauteurLigneVideo = 48,
    kTailleRechercheVideo = 16,
    kLongueurTitreFenetreVideo = 80,
    kChaineQuestionTelechargeVideo = 512,
    kChaineTitreListeVideo = 514,
    kChaineQuestionDockVideo = 685
};

void OuvreFenetreVideo(void);
// Opens the window and plays the entry whose file is `fichier`.
void OuvreTutorielVideo(const char *fichier);
void JoueTutorielVideo(int32_t index);
void ModeListeVideo(DialogPtr dialogue);
void ConstruitListeVideo(DialogPtr dialogue);
void ChercheTutorielVideo(DialogPtr dialogue);
// Selects the list row of a catalogue entry (none when it is not listed).
void SelectionneEntreeVideo(DialogPtr dialogue, int32_t index);
void ClicFenetreVideo(int16_t item, Point global);
Boolean ToucheFenetreVideo(const EventRecord *event);
void IdleFenetreVideo(void);
int32_t FermeFenetreVideo(void);
void RedessineFenetreVideo(void);
void SelectionneFenetreVideo(void);
Boolean IsFenetreVideoOuverte(void);
// Whether a tutorial plays (the event loop then turns quickly).
Boolean EstTutorielVideoEnLecture(void);
Boolean IsFenetreVideo(WindowPtr fenetre);
// The window, or null when closed.
WindowPtr GetFenetreVideo(void);

// The title of a tutorial as the window shows it: cut after 80 characters
// with "..." when longer.
void TitreFenetreTutorielVideo(const char *titre, char *sortie, size_t taille);
// The slider's thumb for n frames over an inner width: its width and the
// distance it moves a frame.
void PasCurseurPositionVideo(int32_t largeur, int32_t n, int32_t *pouce, double *pas);
// What the list shows: the tutorials counted for the title and their
// minutes (also those the filters hide), filled by ConstruitListeVideo.
void GetTotauxListeVideo(int32_t *nombre, int32_t *minutes);
// The catalogue entry of each row, in row order, as the last build made
// them (row count returned).
int32_t GetLignesListeVideo(int32_t *entrees, int32_t capacite);

// The loader's progress display.
void DebutProgressionTutoriel(const char *titre, int64_t total);
void ProgressionTutoriel(int64_t position);
void FinProgressionTutoriel(void);

// The drawing procedures of the items and of the rows.
void DessineZoneVideo(DialogPtr dialogue, int16_t item);
void DessineCurseurPositionVideo(DialogPtr dialogue, int16_t item);
void DessineBoutonVideo(DialogPtr dialogue, int16_t item);
void DessineBoiteRechercheVideo(DialogPtr dialogue, int16_t item);
void DessineFondVideo(DialogPtr dialogue, int16_t item);
void PlaceBoutonsVideo(DialogPtr dialogue, int16_t decalage);
int64_t GetTotalProgressionTutoriel(void);
