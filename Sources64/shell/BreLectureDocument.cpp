// Playing a document from its window; see the header.
#include "BreLectureDocument.h"
#include "BreDocument.h"
#include "BreFenetreKaraoke.h"
#include "BreMetronome.h"
#include "BreOuvreSauve.h"
#include "BrePlayKit.h"
#include "BreRapports.h"
#include "BreRenduPartition.h"
#include "LignesTexte.h"
#include "PreferencesGenerales.h"
#include "SVUEPAGESuivi.h"
#include "BreAudition.h"
#include "Windows.h"

// A play the front window cannot start is the player's report, code 1.
static const char kSourceLecteur[] = "BrePlayKit";
enum { kErreurPasDeDocument = 1 };

Boolean JoueDocument(SDoc *doc) { return DemarreLectureDocument(doc, 0); }

void JoueDocumentDepuisPosition(SDoc *pane) { ReprendLectureDocument(pane); }

Boolean JoueDocumentDevant(void)
{
    SDoc *doc = GetFrontDocument();
    if (!doc) {
        RapportErreurFichier(kSourceLecteur, kErreurPasDeDocument);
        return false;
    }
    if (EstDocumentJoue(doc))
        return true;
    if (gLecteur.partition)
        StopLecture(true, false);
    return JoueDocument(doc);
}

static int16_t (*sDialogueSuivi)(void);

void InstalleDialogueSuiviLecture(int16_t (*dialogue)(void)) { sDialogueSuivi = dialogue; }

Boolean LanceLectureDocument(SDoc *doc, Boolean autoKaraoke, Boolean defileNotes, Boolean suiviAuto,
                             int16_t mesuresDecompte, uint32_t couleurNotesJouees)
{
    SetCouleurNotesJouees(couleurNotesJouees);
    StopLecture(true, false);
    SetMesuresDecompte(mesuresDecompte);
    if (!JoueDocument(doc))
        return false;
    if (autoKaraoke && CompteDiagrammesAffiches(doc->partitionCourante) > 0) {
        FenetreKaraoke(doc, false, false, true);
        return true;
    }
    SetSuiviLecture(doc, defileNotes);
    // The play-control dialog (1033) plays the front document, the one just
    // started, and returns at once when it is open already.
    if (suiviAuto && sDialogueSuivi)
        sDialogueSuivi();
    return true;
}

// ---- The background document ----

// The hidden document a tutorial plays; null when none.
static SDoc *gDocumentFond;

void FermeFichierArrierePlan(void)
{
    // Without one, a score the user plays is left as it is.
    SDoc *doc = gDocumentFond;
    if (!doc)
        return;
    RazDebordementLecture();
    gDocumentFond = nullptr;
    if (EstDocumentJoue(doc))
        StopLecture(true, false);
    FermeFenetreDocument(doc);
}

Boolean JoueFichierArrierePlan(const char *chemin)
{
    if (!chemin || !*chemin)
        return false;
    // The file opens without questions about unknown sounds and fonts; the
    // user's preferences come back whatever happens.
    const PreferencesGenerales sauvees = Prefs;
    DesactiveAvertissements();
    FermeFichierArrierePlan();
    StopLecture(true, false);
    RazDebordementLecture();
    Boolean lu = false;
    if (SDoc *doc = CreeFenetreDocument(0)) {
        if (OuvreDocument(doc, chemin, false, kTypeDetecte, 0, false) == 1) {
            gDocumentFond = doc;
            lu = true;
            JoueDocument(doc);
        } else {
            FermeFenetreDocument(doc);
        }
    }
    Prefs = sauvees;
    return lu;
}

SDoc *GetDocumentFond(void) { return gDocumentFond; }

// ---- The synthesiser and the audition ----

void RenduVoixNumeriques(SDoc *document, uint8_t *sortie, int32_t octets)
{
    RenduVoixNumeriquesDocument(document, sortie, octets);
}

void JoueNotesGroupe(SDoc *doc, PorteeHdl portee, int32_t position, const EltPortee *note, const void *attributs)
{
    JoueNotesGroupeDocument(doc, portee, position, note, attributs);
}

PartitionHdl GetPartitionAudible(void)
{
    // Document windows from the front; palettes have no document.
    for (WindowPtr w = WindowList; w; w = w->nextWindow) {
        SDoc *doc = w->visible ? GetDocumentFromWindow(w) : nullptr;
        PartitionHdl p = doc ? doc->partitionCourante : nullptr;
        if (GetPorteeAudible(p))
            return p;
    }
    return nullptr;
}
