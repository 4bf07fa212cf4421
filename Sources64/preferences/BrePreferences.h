// "GENERAL.CFG", the desktop background file and the menu toggles of the
// help line and balloons: the preferences record is read over its defaults
// at start-up and written whole after every change. Main thread only.
#pragma once

#include "TeloTypes.h"

#include <stdio.h>

// Reads "GENERAL.CFG" (every "DebutPref" block in turn, later values
// winning, unknown keys skipped) and "desktopbackground.dat", then hands
// the toolbox what it must know. A missing file leaves the defaults.
void LitPreferences(void);
// Writes "SetupTheme.cfg", "GENERAL.CFG" and "desktopbackground.dat", each
// through a temporary file renamed over the old one; false, with the old
// files kept, when one of them could not be written whole.
Boolean SauvePreferences(void);
// The key dispatch: reads the value of one key from the keyword stream;
// always true, so that the search goes on to "FinPref".
Boolean LitClePreference(const char *jeton);
Boolean LitClePreferenceEcho(const char *jeton);
// How many times the preferences were written in this run.
int32_t GetNbSauvegardesPreferences(void);
// The user's network id: the stored 32-bit id, or 0 (the id reset) while
// none was given; nothing of this program gives one yet.
int32_t GetIdUtilisateurReseau(void);

// Menu toggles: each changes the field and saves.
void AfficheLigneAide(void);
void MasqueLigneAide(void);
void BasculeLigneAide(void);
void BasculeBulleAide(void);
// After a change of interface language (the old index given).
void AdaptePreferencesJaponais(int16_t ancienneLangue);

// The desktop background kept beside the record: a kind and the picture's
// bytes (null for none). The handle stays owned here; a change drops the
// drawing kept of the old one.
int16_t GetTypeFondBureau(void);
Handle GetImageFondBureau(void);
void ChangeFondBureau(int16_t type, Handle image);
// The desktop image scaled into the rectangle when there is one (its
// drawing made once and kept), else picture or pattern `idPicture` tiled,
// else the desk colour.
void DessineFondBureau(const Rect *rect, int16_t idPicture);
// The open dialog for an image file, which goes into the desktop record;
// an unreadable file is reported. True when one was chosen.
Boolean ChoisitFondBureau(void);

// Writes a file of the settings folder through a temporary file beside it:
// ecrit fills the stream; every write and the close are checked and only
// a complete file replaces the old one. false when anything failed.
Boolean EcritFichierReglagesSur(const char *nom, const char *mode, Boolean (*ecrit)(FILE *f, void *contexte),
                                void *contexte);
