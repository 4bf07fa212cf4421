// The Paths page of the preferences dialog: the documents folder, the
// user's sound-base folder and the temporary folder. The folder choices are
// kept in their own buffers (PathUser.cfg, PathBase.cfg) and written when
// the dialog is confirmed; the temporary folder changes at once when its
// radio buttons are clicked. Main thread only.
#pragma once

#include "Dialogs.h"
#include "TeloTypes.h"

enum {
    kItemPathsDefauts = 6,
    kItemPathsDocuments = 7,
    kItemPathsChoixDocuments = 8,
    kItemPathsBaseSon = 9,
    kItemPathsChoixBaseSon = 10,
    kItemPathsConvertisseur = 11,
    kItemPathsChoixConvertisseur = 12,
    kItemPathsTempStandard = 13,
    kItemPathsTempUtilisateur = 14,
    kItemPathsNomTemp = 15,
    kItemPathsChoixTemp = 16,
    kAlerteDossiersStandard = 494
};

// Sets the page's items from the folder choices and notes them, so that a
// cancelled dialog can give them back.
void OuvrePagePaths(DialogPtr dialogue);
// Shows the current choices in items 7, 9, 13 to 15.
void AffichePagePaths(DialogPtr dialogue);
void ClicPagePaths(DialogPtr dialogue, int16_t item);
// Confirmed: writes PathBase.cfg and PathUser.cfg, finds the folders again
// and keeps the temporary folder's radio button; otherwise the folder
// choices go back to what they were when the page opened.
void FermePagePaths(DialogPtr dialogue, Boolean confirme);
