// What opening and saving ask of the program's windows and dialogs: the
// open and save dialogs, the template's marks, the date of an untitled
// document's name, the virtual keyboard during a rendering, and the window
// of a document just read.
#include "BreDialoguesOuvreSauve.h"
#include "BreOuvreSauve.h"

#include "BreChaines.h"
#include "BreClavierVirtuel.h"
#include "BreDialoguesFichiers.h"
#include "BreDocument.h"
#include "BreFenetre.h"
#include "BreFieldCodecs.h"
#include "BreFormat.h"
#include "BreMenus.h"
#include "BreModeles.h"
#include "BrePlayKit.h"
#include "BreLectureDocument.h"
#include "Paroles.h"
#include "PreferencesGenerales.h"
#include "SGSTRYTHManches.h"
#include "TimeManager.h"
#include "Windows.h"

#include <cstdio>

namespace {

Boolean ChoisitOuverture(char *chemin, size_t taille, const char *extension)
{
    return extension ? DialogueOuvrirFichierType(chemin, taille, extension) : DialogueOuvrirDocument(chemin, taille);
}

Boolean ChoisitSauvegarde(char *propose, size_t taille, OSType code)
{
    return DialogueEnregistrerSous(propose, taille, code);
}

Boolean MarquesModele(DocumentModele *doc) { return DialogueMarquesModele(DocumentPane(doc)); }

void TexteDate(char *texte, size_t taille)
{
    char date[kTailleTexteFormate];
    uint32_t maintenant = 0;
    GetDateTime(&maintenant);
    FormateDateHeure(maintenant, date, GetLangueInterface());
    snprintf(texte, taille, "%s", date);
}

void RenduEnCours(Boolean enCours)
{
    if (enCours)
        SuspendClavierVirtuel();
    else
        ReprendClavierVirtuel();
}

void AjusteFenetre(DocumentModele *doc) { AjusteTailleFenetreDocument(DocumentPane(doc)); }

void AfficheDocument(DocumentModele *document, Boolean ajuste, Boolean joue, Boolean montre)
{
    SDoc *doc = DocumentPane(document);
    FenetreApp *f = GetFenetreAppDocument(doc);
    if (f) {
        f->ajustee = ajuste ? 1 : 0;
        f->lancee = joue ? 1 : 0;
        f->nbAffichages++;
    }
    ProposeRetraitBalisesParoles(doc, VersionLecture);
    // A window placed at the rectangle stored in its file stays there.
    if (ajuste && !(doc && doc->placeeDepuisFichier))
        AjusteTailleFenetreDocument(doc);
    else
        RecalculeDispositionFenetre(doc);
    SignaleTitreAMettreAJour(doc);
    // Every neck the score uses has its chords before it shows.
    if (montre)
        PrepareAccordsDocument(doc);
    MontreFenetreDocument(doc, montre);
    // Shown, it becomes the active window, under the palettes: a file
    // chosen in the open dialog must not come up behind it inactive.
    if (montre)
        if (WindowPtr w = GetFenetreDocument(doc))
            SelectWindow(w);
    MetAJourMenus();
    if (joue)
        LanceLectureDocument(doc, Prefs.AutoKaraoke, Prefs.DefileNote, Prefs.SuiviAutomatique, Prefs.nbMesuresMetronome,
                             Prefs.CouleurNoteJouee);
}

const InterfaceOuvreSauve kInterface = {
    ChoisitOuverture, ChoisitSauvegarde, MarquesModele, TexteDate, RenduEnCours, AjusteFenetre, AfficheDocument,
};

} // namespace

void InstalleDialoguesOuvreSauve(void) { InstalleInterfaceOuvreSauve(&kInterface); }
