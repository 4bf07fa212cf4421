// A pane's document and its native file: the pane record's entry points of
// the native reader and writer, and what the file keeps of the panes (the
// views block) and of the document's undo units. Main thread only.
#include "BreDocumentNatifPane.h"

#include "Annulation.h"
#include "BREPOBJ.h"
#include "BreDocument.h"
#include "BreDocumentNatif.h"
#include "BreDocumentSeul.h"
#include "BreOuvreSauve.h"
#include "BreRapports.h"
#include "BreReglagesProcess.h"
#include "BreSignauxDocument.h"
#include "BreZip.h"
#include "BreImportFichierAudio.h"
#include "ConciliationVues.h"
#include "InfosDocument.h"
#include "InsertionMesures.h"
#include "PreferencesGenerales.h"
#include "Memory.h"
#include "SDESSIN.h"
#include "VuesDocument.h"

// A document the model made on its own (no pane) keeps the views its file
// holds as they were read, and writes them back as it holds them, so that
// a conversion carries them; the upkeep that follows a read is the panes'.
static void TermineVues(DocumentModele *modele, const EtatVuesLecture *etat)
{
    SDoc *doc = DocumentPane(modele);
    if (!doc) {
        if (modele && etat->vues) {
            DisposeVues(modele->vues);
            modele->vues = etat->vues;
        }
        return;
    }
    doc->vueCourante = etat->vueCourante;
    if (etat->vues) {
        DisposeVues(doc->vues);
        doc->vues = etat->vues;
    }
    const uint32_t plusHaut = RenumeroteVues(doc);
    if (plusHaut > doc->compteurIdentifiants)
        doc->compteurIdentifiants = plusHaut;
    ConcilieVuesPortees(doc);
    const uint32_t max = GetNumeroVueMax(doc);
    if (max > doc->compteurIdentifiants)
        doc->compteurIdentifiants = max;
    InitVueParDefaut(doc);
}

static void EcritVues(DocumentModele *modele)
{
    SDoc *doc = DocumentPane(modele);
    if (!doc) {
        if (modele)
            EcritVuesDocumentModele(modele);
        return;
    }
    const int16_t vueCourante = doc->vueCourante;
    EcritVuesDocument(doc);
    doc->vueCourante = vueCourante;
}

static Boolean ChargeAnnulations(DocumentModele *modele, Boolean tolerant)
{
    return ChargeUnitsPreserve(modele, tolerant);
}

static int32_t SauveAnnulations(DocumentModele *modele) { return SauveUnitsPreserve(modele); }

// The digital-output settings are the model record's own.
static void CopieReglages(DocumentModele *modele) { CopieReglagesProcess(modele); }

static void LibereRenduFond(DocumentModele *modele) { LibereRenduFondDocument(DocumentPane(modele)); }

static const InterfaceDocumentNatif kInterfacePane = {
    TermineVues, EcritVues, ChargeAnnulations, SauveAnnulations, CopieReglages, LibereRenduFond,
};

// Installed at start-up: the hooks serve the panes' documents and the
// documents the model made on its own.
static const bool sInstallee = (InstalleInterfaceDocumentNatif(&kInterfacePane), true);

int32_t ChargeDocument(SDoc *doc, Boolean drapeauEnregistrement, Boolean afficheErreurs, Boolean ajusteFenetre)
{
    return ChargeDocumentModele(doc, drapeauEnregistrement, afficheErreurs, ajusteFenetre);
}

int32_t LitDocumentNatif(SDoc *doc, Boolean drapeauEnregistrement, Boolean afficheErreurs, Boolean ajusteFenetre)
{
    return LitDocumentNatifModele(doc, drapeauEnregistrement, afficheErreurs, ajusteFenetre);
}

int32_t SauveDocumentNatif(SDoc *doc, Boolean exporte, int16_t modeCompact, uint16_t version, Boolean premiereSauvegarde,
                           Boolean garderAnnulations)
{
    return SauveDocumentNatifModele(doc, exporte, modeCompact, version, premiereSauvegarde, garderAnnulations);
}

Handle CreeApercuDocument(SDoc *doc, int16_t taille) { return CreeApercuDocumentModele(doc, taille); }

Boolean SauveDocumentNatifChemin(SDoc *doc, const char *chemin, uint16_t version, Boolean compresse)
{
    const Boolean precedent = GetCompresseDocuments();
    SetCompresseDocuments(compresse);
    const int32_t ok = SauveDocumentVersChemin(doc, chemin, 1, version, true);
    SetCompresseDocuments(precedent);
    return ok != 0;
}

// A pane's record is freed as the model's own records are (what the pointer
// tracking keeps of it goes first, through the document's signal).
void LibereDocumentNatif(SDoc *doc) { LibereDocumentModele(doc); }

SDoc *OuvreDocumentNatifChemin(const char *chemin)
{
    SDoc *doc = AlloueDocument();
    if (!doc)
        return nullptr;
    const Boolean silencieux = SetModeSilencieux(true);
    const int32_t ok = OuvreDocumentParType(doc, chemin, -1, false, kTypeDetecte, 0, false, false);
    SetModeSilencieux(silencieux);
    if (ok != 1) {
        LibereDocumentNatif(doc);
        return nullptr;
    }
    return doc;
}

int32_t EcritPaquetZip(SDoc *doc, const char *destination, const char *temporaire)
{
    return EcritPaquetZipModele(doc, destination, temporaire);
}

int32_t LitPaquetZip(SDoc *doc, const char *chemin) { return LitPaquetZipModele(doc, chemin); }

// What opening and saving do to the panes and the undo history.

static Boolean OublieVues(DocumentModele *modele)
{
    SDoc *doc = DocumentPane(modele);
    doc->vueCourante = -1;
    doc->vuePageMemorisee = -1;
    if (GetNbVues(doc) <= 0)
        return false;
    SupprimeToutesVues(doc);
    doc->vueCourante = -2;
    return true;
}

static void InitVueDefaut(DocumentModele *modele) { InitVueParDefaut(DocumentPane(modele)); }
static float ZoomPane(DocumentModele *modele) { return DocumentPane(modele)->zoomFenetre; }
static int32_t OuvreAudio(DocumentModele *modele, const char *chemin, Boolean brutPermis, Boolean montre)
{
    return OuvreFichierAudio(DocumentPane(modele), chemin, brutPermis, montre);
}
static Boolean ChargeHistorique(DocumentModele *modele) { return ChargeHistoriqueUndo(DocumentPane(modele)); }
static Boolean SauveHistorique(DocumentModele *modele) { return SauveHistoriqueUndo(DocumentPane(modele)); }
static void MarqueUnitsSauvees(DocumentModele *modele) { MarqueUnitsApresSauvegarde(DocumentPane(modele)); }
static Boolean NomFichierTitre(DocumentModele *modele, char *nom, size_t taille)
{
    return NomFichierTitreDocument(DocumentPane(modele), nom, taille);
}

static const PanesOuvreSauve kPanesOuvreSauve = {
    OublieVues,       InitVueDefaut,    ZoomPane,           OuvreAudio,
    ChargeHistorique, SauveHistorique,  MarqueUnitsSauvees, NomFichierTitre,
};

static const bool sPanesInstallees = (InstallePanesOuvreSauve(&kPanesOuvreSauve), true);

int32_t OuvreDocumentParType(SDoc *doc, const char *nom, int16_t indexMorceau, Boolean interactif, int16_t type,
                             int32_t inutile, Boolean verifieSorties, Boolean ajusteFenetre)
{
    return OuvreDocumentParTypeModele(doc, nom, indexMorceau, interactif, type, inutile, verifieSorties, ajusteFenetre);
}

int32_t OuvreDocument(SDoc *doc, const char *nom, Boolean interactif, int16_t type, int32_t valeur,
                      Boolean verifieSorties)
{
    return OuvreDocumentModele(doc, nom, interactif, type, valeur, verifieSorties);
}

int32_t OuvreDocumentSansReglages(SDoc *doc, const char *nom) { return OuvreDocumentSansReglagesModele(doc, nom); }

void AfficheDocumentCharge(SDoc *doc, Boolean ajuste, Boolean joue, Boolean montre)
{
    AfficheDocumentChargeModele(doc, ajuste, joue, montre);
}

int32_t OuvreDocumentEtAffiche(SDoc *doc, const char *nom)
{
    const int32_t preservation = GetPreservationObjets();
    SetPreservationObjets(0);
    const int32_t resultat = OuvreDocumentParTypeModele(doc, nom, -1, true, kTypeDetecte, 0, true, true);
    SetPreservationObjets(preservation);
    if (resultat == 1) {
        AfficheDocumentCharge(doc, Prefs.IsAutoSizeWindow, Prefs.AutoPlay, true);
        AfficheModeNormal(doc);
        // The author asked for the information to be shown on opening.
        if (doc->natif.optionDocument2 && !GetModeSilencieux())
            DialogueInformationsDocument(doc, false);
    }
    return resultat;
}

int32_t SauveDocumentParType(SDoc *doc, Boolean sauveSous, Boolean renommeDocument, int16_t type, int32_t optionAudio,
                             Boolean ajouteRecents, int32_t inutile, Boolean premiereSauvegarde, char *cheminComplet,
                             Boolean garderAnnulations)
{
    return SauveDocumentParTypeModele(doc, sauveSous, renommeDocument, type, optionAudio, ajouteRecents, inutile,
                                      premiereSauvegarde, cheminComplet, garderAnnulations);
}
