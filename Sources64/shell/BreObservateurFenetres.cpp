// The windows' observer of the documents. Every document the model holds is
// a window pane's record, so each signal goes to that pane's routine.
#include "BreObservateurFenetres.h"
#include "BreAffichageExportAudio.h"
#include "BreAutoload.h"
#include "BreBandeauDocument.h"
#include "BreCurseurs.h"
#include "BreDialogueChoixZip.h"
#include "BreDialoguesOuvreSauve.h"
#include "BreDockEtat.h"
#include "BreDockSaisie.h"
#include "BreDocument.h"
#include "BreEnTete.h"
#include "BreFenetre.h"
#include "BreMain.h"
#include "BreMsf.h"
#include "BreObservateurPortees.h"
#include "BreOuvreSauve.h"
#include "BrePointInsertion.h"
#include "BreProtectionDialogue.h"
#include "BreSignauxDocument.h"
#include "ClicPartition.h"
#include "CompatAccessors.h"
#include "Preferences.h"
#include "SCONTENU.h"
#include "SVUEPAGE.h"
#include "TablesMesuresFenetre.h"
#include "TempsElements.h"
#include "VuePartition.h"

namespace {

void DocumentModifie(DocumentModele *document, int16_t drapeau)
{
    if (SDoc *doc = DocumentPane(document))
        MarqueDocumentModifie(doc, drapeau);
}

void DocumentNonModifie(DocumentModele *document)
{
    if (SDoc *doc = DocumentPane(document))
        RemetDocumentNonModifie(doc);
}

void ContenuAMettreAJour(DocumentModele *document, int16_t drapeaux)
{
    if (SDoc *doc = DocumentPane(document))
        MetAJourFenetreDocument(doc, drapeaux);
}

void ContenuARedessiner(DocumentModele *document, int16_t drapeaux)
{
    if (SDoc *doc = DocumentPane(document))
        RedessineFenetre(doc, drapeaux);
}

void VuesEtContenuAMettreAJour(DocumentModele *document)
{
    if (SDoc *doc = DocumentPane(document))
        MarqueModifieEtRedessine(doc);
}

void RectAMettreAJour(DocumentModele *document, const Rect *rect)
{
    if (SDoc *doc = DocumentPane(document))
        InvalideRectDocument(doc, rect);
}

void MiseEnPagePerimee(DocumentModele *document)
{
    if (SDoc *doc = DocumentPane(document))
        InvalideMiseEnPageFenetre(doc);
}

void TitreAMettreAJour(DocumentModele *document)
{
    if (SDoc *doc = DocumentPane(document))
        MetAJourTitreDocument(doc);
}

// A save counts the time the document was worked on and keeps the window
// as the user left it for the next opening; a hidden window keeps the
// rectangle read with the file.
void DocumentASauver(DocumentModele *document)
{
    SDoc *doc = DocumentPane(document);
    if (!doc)
        return;
    CompteTempsUtilisation(doc);
    if (doc->dialogue && CarboniseIsDialogVisible(doc->dialogue))
        GetRectGlobalFenetreDocument(doc, &doc->natif.rectFenetre);
}

// The window of a document read: the rectangle stored in the file when
// windows are placed from files, else fitted to the score when asked.
void DocumentLu(DocumentModele *document, Boolean ajusteFenetre)
{
    SDoc *doc = DocumentPane(document);
    if (!doc)
        return;
    doc->placeeDepuisFichier = 0;
    const Rect &r = doc->natif.rectFenetre;
    if (EmptyRect(&r)) {
        if (ajusteFenetre)
            AjusteTailleFenetreDocument(doc);
    } else if (Prefs.PositionFenetre) {
        PlaceFenetreDocumentRectFichier(doc, &r);
    }
}

void IconesDockAMettreAJour(void)
{
    if (GetModeDock())
        MetAJourIconeDock(-1, true);
}

void CompteurLectureAOublier(void) { ResetSelectionAffichee(); }

// What the pointer tracking keeps of a document goes with it.
void DocumentLibere(DocumentModele *document)
{
    SDoc *doc = DocumentPane(document);
    if (!doc)
        return;
    OublieSelectionMemorisee(doc);
    OublieInfoSourisDocument(doc);
}

void CurseurAMontrer(int16_t curseur) { SetCurseur(curseur); }

void PortAChoisir(DocumentModele *document) { SetPortDocument(DocumentPane(document)); }

const ObservateurDocument kObservateurFenetres = {
    DocumentModifie,   DocumentNonModifie, ContenuAMettreAJour, ContenuARedessiner,
    VuesEtContenuAMettreAJour, RectAMettreAJour, MiseEnPagePerimee, TitreAMettreAJour,
    DocumentASauver,   DocumentLu,         PlaceControlesEnTete, IconesDockAMettreAJour,
    CompteurLectureAOublier, DocumentLibere, CurseurAMontrer, PortAChoisir,
};

// The window list as the autoload reads it and adds to it.
int16_t NombreFenetres(void) { return GetNbFenetres(); }

int16_t FenetreAutoload(int16_t i, SDoc **document, Boolean *visible)
{
    const FenetreApp *w = GetFenetre(i);
    *document = w ? w->document : nullptr;
    *visible = w && w->visible;
    switch (w ? (int)w->genre : (int)kFenetreAutre) {
    case kFenetreDocument:
        return kAutoloadDocument;
    case kFenetreRechercheAide:
        return kAutoloadRechercheAide;
    case kFenetreNavigateurVantrel:
        return kAutoloadNavigateurVantrel;
    default:
        return kAutoloadAutre;
    }
}

void AjouteFenetreAutoload(int16_t genre)
{
    if (genre == kAutoloadRechercheAide)
        AjouteFenetre(kFenetreRechercheAide, "", true);
    else if (genre == kAutoloadNavigateurVantrel)
        AjouteFenetre(kFenetreNavigateurVantrel, "", true);
}

const FenetresAutoload kFenetresAutoload = {NombreFenetres, FenetreAutoload, AjouteFenetreAutoload};

// Where a document's view begins: its pane's horizontal scroll value.
int32_t DebutVuePane(DocumentModele *document)
{
    SDoc *doc = DocumentPane(document);
    return doc ? GetValeurAscenseurH(doc) : 0;
}

// An MSF file that asks to be played when it opens plays in its window,
// which is then shown and fitted to the score.
void JoueOuvertureMsf(DocumentModele *document)
{
    SDoc *doc = DocumentPane(document);
    if (doc && GetFenetreDocument(doc))
        AfficheDocumentCharge(doc, true, true, true);
}

// The staff at a point, as the pane's view finds it.
int16_t HitTestVuePane(DocumentModele *document, int32_t h, int32_t v)
{
    return HitTestVue(DocumentPane(document), h, v);
}

} // namespace

void InstalleObservateurFenetres(void)
{
    InstalleObservateurDocument(&kObservateurFenetres);
    InstalleFenetresAutoload(&kFenetresAutoload);
    InstalleObservateurPorteesFenetres();
    InstalleDebutVueDocument(DebutVuePane);
    InstalleHitTestVueDocument(HitTestVuePane);
    InstalleVuesTablesFenetres();
    InstalleJeuOuvertureMsf(JoueOuvertureMsf);
    // What the model asks the user goes through the program's dialogs.
    InstalleDemandeMotDePasseDialogue();
    InstalleChoixEntreeZipDialogue();
    InstalleAffichageExportAudioDialogue();
    InstalleDialoguesOuvreSauve();
}

// As the alerts become the report sink: installed before main runs, so that
// no document is ever made without it.
[[maybe_unused]] static const bool sObservateurInstalle = (InstalleObservateurFenetres(), true);
