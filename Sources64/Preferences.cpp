// The application preferences record and its defaults. Main thread only.
#include "Preferences.h"

PreferencesGenerales Prefs;

void InitPreferences(void)
{
    PreferencesGenerales p = {};
    p.AnnulationsMultiples = 1;
    p.NbAnnulationsMultiples = 8;
    p.AutoriseRefaire = 1;
    p.modeSauveUnites = 2;
    p.modeDeleteUnites = 1;
    p.nbDaysBeforeDeleteUnitsPreserve = 60;
    p.IsCreateBak = 1;
    p.NombreFichiersDansMenu = 12;
    p.Autoload = 1;
    p.IsAutoSizeWindow = 1;
    p.PositionFenetre = 1;
    p.previentFonteInconnue = 1;
    p.previentFonteSubstitues = 1;
    p.previentModulesExternesInconnus = 1;
    p.CouleurFondRGB = RGBColor{0xFFFF, 0xFFFF, 0xFFFF};
    p.CouleurSelectionRGB = RGBColor{0xC000, 0xD800, 0xFFFF};
    p.CouleurFinPageRGB = RGBColor{0xFFFF, 0, 0};
    p.LargeurCurseur = 2;
    p.epaisseurCrochetGroupe = 8;
    // Start-up and play position (event loop).
    p.CheckUpdate2 = 1;
    p.CreeDocumentVide = 1;
    p.MontrePosMusique = 1;
    p.CentrePosMusique = 1;
    // Paste filter: every kind up to the time signatures.
    p.ModeCopierColler = 255;
    p.ModeCopierCollerBak = 255;
    p.CollerTientCompteDesLois = 1;
    // Document windows: a reminder after 15 minutes.
    p.IsPreviensModif = 1;
    p.TempsPreviensModif = 54000;
    Prefs = p;
}

// The record holds its defaults before main runs, so that code called
// before the preferences file is read sees them.
static struct InitPrefs {
    InitPrefs() { InitPreferences(); }
} sInitPrefs;

int16_t GetNbNiveauxPreference(void)
{
    const int16_t n = Prefs.NbAnnulationsMultiples;
    return n < 1 ? 1 : n > 64 ? 64 : n;
}

void DesactiveAvertissements(void)
{
    Prefs.AfficheSonsInconnus = 0;
    Prefs.previentFonteInconnue = 0;
    Prefs.previentFonteSubstitues = 0;
    Prefs.previentModulesExternesInconnus = 0;
}
