// Open and save dispatch by document type, type detection, backup rotation
// and small file services. Main thread only. The current file is opened and
// closed here around the readers and writers of every format.
#include "AccordsPortee.h"
#include "BreSignauxDocument.h"
#include "BreProtection.h"
#include "BreRenduAudio.h"
#include "BreOuvreSauve.h"
#include "SGSTRYTHManches.h"
#include "BreAbcExport.h"
#include "BreCmf.h"
#include "BreAbcLecture.h"
#include "BreMsf.h"
#include "BreTablatureExport.h"
#include "BreTablatureImport.h"
#include "BreMod.h"
#include "BreS3M.h"
#include "BreStyle.h"
#include "ServicesLecture.h"
#include "Paroles.h"
#include "BreFieldCodecs.h"
#include "BreOrdreJeu.h"
#include "BrePlayKit.h"
#include "Annulation.h"
#include "BreBandes.h"
#include "BREPOBJ.h"
#include "BreAlbum.h"
#include "BreArchiveAlbum.h"
#include "BreRapports.h"
#include "BreDocumentModele.h"
#include "BreDocumentNatif.h"
#include "BreChaines.h"
#include "TeloTypes.h"
#include "BreFiles.h"
#include "BreLectureBornee.h"
#include "BreImportFichierAudio.h"
#include "BreImportAudio.h"
#include "Light.h"
#include "BreZip.h"
#include "BreioMidImport.h"
#include "ImportProtege.h"
#include "BreMusicXML.h"
#include "BreioMidSave.h"
#include "DefinitionsAccordeon.h"
#include "InfosDocument.h"
#include "ListePortees.h"
#include "Memory.h"
#include "MesuresPortee.h"
#include "MiseAJourPartition.h"
#include "Paths.h"
#include "Portees.h"
#include "PreferencesGenerales.h"
#include "RapportPolices.h"
#include "SGSTRYTH.h"
#include "SINSTRUM.h"
#include "TablesMesures.h"
#include "TimeManager.h"
#include "VuesDocument.h"

#include <cerrno>
#include <climits>
#include <csignal>
#include <dirent.h>
#include <initializer_list>
#include <fcntl.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

static const int16_t kStrIllisible = 3;
static const int16_t kStrDejaOuvert = 92;
static const int16_t kStrTypeInsauvable = 93;
static const int16_t kStrSauvegardeRatee = 94;
static const int16_t kStrRenommageRate = 211;
static const int16_t kStrImportRate = 275;
static const int16_t kStrMaterielRythmique = 286;
static const int16_t kStrNomParDefaut = 631;
static const int16_t kStrVues = 587;
static const char kNomSecours[] = "SOS_SAVE.MUS";

static Boolean sSilencieux;
static void NoteEtatFichier(const DocumentModele *doc, const char *chemin);

// Copies a text into a buffer of `taille` bytes, cut to fit.
static void CopieTexte(char *cible, size_t taille, const char *source)
{
    const size_t n = strnlen(source, taille - 1);
    memcpy(cible, source, n);
    cible[n] = 0;
}

static const InterfaceOuvreSauve *sInterface = nullptr;

const InterfaceOuvreSauve *InstalleInterfaceOuvreSauve(const InterfaceOuvreSauve *interface)
{
    const InterfaceOuvreSauve *avant = sInterface;
    sInterface = interface;
    return avant;
}

static const PanesOuvreSauve *sPanes = nullptr;

const PanesOuvreSauve *InstallePanesOuvreSauve(const PanesOuvreSauve *panes)
{
    const PanesOuvreSauve *avant = sPanes;
    sPanes = panes;
    return avant;
}

Boolean GetModeSilencieux(void) { return sSilencieux; }

Boolean SetModeSilencieux(Boolean silencieux)
{
    const Boolean precedent = sSilencieux;
    sSilencieux = silencieux;
    return precedent;
}

// An application string whose single "%s" is replaced by the argument; the
// text is never used as a format, whatever the language kit holds.
static void RemplitChaine(int16_t n, const char *argument, char *texte, size_t taille)
{
    const char *modele = GetChaineApp(n);
    const char *trou = strstr(modele, "%s");
    if (!trou) {
        CopieTexte(texte, taille, modele);
        return;
    }
    snprintf(texte, taille, "%.*s%s%s", (int)(trou - modele), modele, argument ? argument : "", trou + 2);
}

static void AvertitChaine(int16_t n, const char *argument)
{
    if (sSilencieux)
        return;
    char texte[1200];
    RemplitChaine(n, argument, texte, sizeof texte);
    RapportAvertissement(true, "%s", texte);
}

static void ErreurChaine(int16_t n)
{
    if (!sSilencieux)
        RapportErreurGrave(true, GetChaineApp(n));
}

void AvertitTexteNonAffichable(const char *nomDocument)
{
    static const int16_t kChaines[] = {564, 565, 567};
    const int16_t niveau = GetNiveauAlerteTexte();
    if (niveau >= 1 && niveau <= 3)
        AvertitChaine(kChaines[niveau - 1], nomDocument);
}

void AfficheModeNormal(DocumentModele *doc)
{
    if (doc && doc->partitionCourante)
        (*doc->partitionCourante)->modeAffichage = 0;
}

Boolean FichierLisible(const char *nom)
{
    FILE *f = nom ? OuvreFichier(nom, "rb") : nullptr;
    if (f)
        fclose(f);
    return f != nullptr;
}

void FixeTypeFichier(const char *nom, OSType createur, OSType type)
{
    (void)nom;
    (void)createur;
    (void)type;
}

// The name part of a path.
static const char *NomDuChemin(const char *chemin)
{
    const char *barre = strrchr(chemin, '/');
    return barre ? barre + 1 : chemin;
}

// The folder part of a path with its trailing "/", or "" for a bare name.
static void DossierDuChemin(const char *chemin, char *dossier, size_t taille)
{
    const char *barre = strrchr(chemin, '/');
    const size_t n = barre ? (size_t)(barre - chemin + 1) : 0;
    snprintf(dossier, taille, "%.*s", (int)n, chemin);
}

// ---------------------------------------------------------------------------
// Type detection

// The four bytes at an offset of the current file; false when it is shorter.
static Boolean OctetsA(int32_t position, uint8_t octets[4])
{
    SetPos(position);
    for (int k = 0; k < 4; k++) {
        const int c = ReadCar();
        if (c < 0)
            return false;
        octets[k] = (uint8_t)c;
    }
    return true;
}

static Boolean MagicA(int32_t position, const char *magic)
{
    uint8_t octets[4];
    const Boolean ok = OctetsA(position, octets) && memcmp(octets, magic, 4) == 0;
    SetPos(0);
    return ok;
}

// The tests that look at the name only.
static int16_t TypeSelonNom(const char *chemin)
{
    const char *nom = NomDuChemin(chemin);
    if (HasExtension(nom, "mod") || strncasecmp(nom, "mod.", 4) == 0)
        return kTypeMOD;
    if (HasExtension(nom, "s3m"))
        return kTypeS3M;
    if (HasExtension(nom, "abc"))
        return kTypeABC;
    if (IsFichierStyle(nom))
        return kTypeStyle;
    if (IsFichierTablature(nom))
        return kTypeTablature;
    if (IsFichierMsf(nom))
        return kTypeMSF;
    if (HasExtension(nom, "xml") || HasExtension(nom, "musicxml"))
        return kTypeMusicXML;
    if (HasExtension(nom, "mxl"))
        return kTypeMXL;
    if (HasExtension(nom, "xmz"))
        return kTypeXMZ;
    static const struct {
        const char *extension;
        int16_t type;
    } kExtensions[] = {{"zip", 31}, {"mp3", 21}, {"aif", 14},         {"wav", 15},         {"brt", 18},
                       {"pdf", 1000}, {"sta", 25}, {"zelweb.bin", 29}, {"zelweb.html", 30}};
    for (const auto &e : kExtensions)
        if (HasExtension(nom, e.extension))
            return e.type;
    return -1;
}

int16_t DetermineTypeFichier(const char *chemin)
{
    if (!chemin)
        return -1;
    if (HasExtension(chemin, "bak")) {
        char sans[kLongueurCheminMax + 1];
        CopieTexte(sans, sizeof sans, chemin);
        sans[strlen(sans) - 4] = 0;
        const int16_t type = TypeSelonNom(sans);
        return type == -1 ? kTypeSauvegarde : type;
    }
    if (MagicA(0, "EXPO"))
        return kTypeExport;
    if (MagicA(0, "BREV"))
        return kTypeNatif;
    const Boolean midi = MagicA(0, "MThd") || MagicA(20, "MThd");
    if (midi)
        return HasExtension(chemin, "kar") ? kTypeKaraoke : kTypeMidi;
    if (IsFichierCmf())
        return kTypeCMF;
    return TypeSelonNom(chemin);
}

// ---------------------------------------------------------------------------
// Opening

// The score's rhythm material goes: accompaniment definitions, strum
// rhythms and both rhythm-range objects. What the bands play becomes
// ordinary staves first (when the score's switches ask for it), so that
// the accompaniment outlives the material it was made from. True when
// there was some.
static Boolean RetireMaterielRythmique(PartitionHdl partition)
{
    if (!partition)
        return false;
    const Boolean avait = (*partition)->nbDefinitions > 0 || (*partition)->nbRythmesGuitare > 0;
    if ((*partition)->reglages24c[1] && (*partition)->nbDefinitions > 0)
        SynchronisePorteesAccordeons(partition, true, true);
    LibereDefinitionsAccordeons(partition);
    if ((*partition)->reglages24c[4] && (*partition)->nbRythmesGuitare > 0)
        GenereAccompagnementRythmes(partition, true);
    ActualiseNomsAccordsPartition(partition, true);
    // Both bands stay, emptied: no range and no effect mark.
    if ((*partition)->rythmeSecondaire)
        ReinitialiseBande((*partition)->rythmeSecondaire);
    if ((*partition)->rythmeAccordeon)
        ReinitialiseBande((*partition)->rythmeAccordeon);
    DisposeRythmesPartition(partition);
    return avait;
}

// The steps after a successful read.
static void TermineOuverture(DocumentModele *doc, const char *chemin, int16_t type, Boolean interactif)
{
    PartitionHdl partition = doc->partitionCourante;
    if (sPanes && sPanes->oublieVues && sPanes->oublieVues(doc) && !sSilencieux)
        RapportMessageStr(kStrVues);
    const Boolean lecteurInteractif = interactif && type != kTypeMusicXML && type != kTypeXMZ && type != kTypeMXL &&
                                      type != kTypeZip;
    if (type == kTypeNatif || type == kTypeSauvegarde || type == kTypeExport) {
        if (lecteurInteractif && partition)
            FinChangementPartition(partition, 1);
    } else {
        // An album opens its entries into windows that keep their size.
        if (!EstAlbumEnCours() && sInterface && sInterface->ajusteFenetre)
            sInterface->ajusteFenetre(doc);
        if (lecteurInteractif && partition) {
            if (type != kTypeMidi) {
                AfficheModeNormal(doc);
                SignaleTitreAMettreAJour(doc);
            }
            FinChangementPartition(partition, 1);
        }
    }
    // A score read from another format gets its bars' played order now,
    // and so does a native file that keeps none (the native reader times
    // the order its file keeps): the played length, the time display and
    // the exports of a score that repeats or jumps rest on it before
    // anything plays or is edited (a karaoke export gave no syllable to the
    // notes of a repeated part).
    const Boolean natif = type == kTypeNatif || type == kTypeSauvegarde || type == kTypeExport;
    if (partition && (!natif || !(*partition)->ordreJeu))
        RecalculeSequenceMesures(partition, true);
    Boolean avait = false;
    for (int16_t i = 0; i < doc->nbPartitions; i++)
        avait = RetireMaterielRythmique(doc->listePartitions[i]) || avait;
    doc->materielRythmique = (type == kTypeNatif || type == kTypeSauvegarde) && avait;
    if (interactif && type != kTypeZip) {
        char dossier[kLongueurCheminMax + 1];
        DossierDuChemin(chemin, dossier, sizeof dossier);
        AjouteDocumentRecent(kCleDocumentsRecents, type == kTypeABC ? NomDuChemin(chemin) : doc->titre, doc->volume,
                             dossier, doc->idDossier);
    }
    if (partition) {
        (*partition)->document = doc;
        // A score read from another format starts with its default view
        // holding what was read: its bar table, settings and staff groups.
        // Left as the new document had it, entering the page view would
        // put back the empty state and drop the score's braces and
        // brackets. The native reader fills it itself.
        if (type != kTypeNatif && type != kTypeSauvegarde && type != kTypeExport)
            if (sPanes && sPanes->initVueParDefaut)
                sPanes->initVueParDefaut(doc);
    }
}

// The refusal of a file whose import ran out of memory.
static const char kFormatMemoireImport[] = "There is not enough memory to open \"%s\": the file is not opened.";

// One open's import, by the file's type (run through AppelleImportProtege).
struct ImportParType {
    DocumentModele *doc;
    const char *chemin;
    int16_t indexMorceau;
    Boolean interactif;
    int16_t type;
    Boolean ajusteFenetre;
    int32_t resultat;
    Boolean fin; // the open ends at once with the importer's result
};

static void ImporteParType(void *contexte)
{
    ImportParType &c = *(ImportParType *)contexte;
    DocumentModele *doc = c.doc;
    const char *chemin = c.chemin;
    const int16_t indexMorceau = c.indexMorceau;
    const Boolean interactif = c.interactif;
    const int16_t type = c.type;
    const Boolean ajusteFenetre = c.ajusteFenetre;
    int32_t &resultat = c.resultat;
    Boolean &fin = c.fin;
    switch (type) {
    case kTypeNatif:
    case kTypeExport:
    case kTypeSauvegarde:
        DebutLectureBornee();
        doc->natif.silencieux = !interactif;
        InitRapportPolices();
        resultat = ChargeDocumentModele(doc, !interactif, !sSilencieux, ajusteFenetre);
        if (resultat) {
            // The reports after a load, only to someone who opened it.
            const Boolean silencieux = sSilencieux;
            sSilencieux = sSilencieux || !interactif;
            if (!sSilencieux)
                RapportPolicesDocument(doc->titre);
            AvertitTexteNonAffichable(doc->titre);
            SignaleSonsInconnus(doc);
            sSilencieux = silencieux;
        }
        break;
    case 4:
    case kTypeMidi:
    case kTypeKaraoke:
    case 7:
        resultat = ChargeFichierMidi(doc, interactif, 0, Prefs.MIDIImportSplitStaves, Prefs.MIDIImportComputeOrnaments) ? 1 : 0;
        break;
    case kTypeCMF:
        resultat = ChargeFichierCmf(doc) ? 1 : 0;
        break;
    case kTypeABC:
        resultat = ChargeFichierABC(doc, indexMorceau);
        break;
    case kTypeTablature:
        resultat = ChargeFichierTablature(doc) ? 1 : 0;
        break;
    case kTypeMSF:
        doc->importTexte = 1;
        resultat = ChargeFichierMsf(doc) ? 1 : 0;
        break;
    case kTypeStyle:
        resultat = ChargeFichierStyle(doc, chemin) ? 1 : 0;
        break;
    case kTypeMOD:
        resultat = ChargeFichierMod(doc) ? 1 : 0;
        break;
    case kTypeS3M:
        resultat = ChargeFichierS3M(doc) ? 1 : 0;
        break;
    case kTypeListePortees:
        resultat = LitListePortees(doc);
        break;
    case kTypeMusicXML:
    case kTypeXMZ:
    case kTypeMXL:
        resultat = OuvreFichierMusicXML(doc, chemin, type, (sPanes && sPanes->zoom ? sPanes->zoom(doc) : 1.0f));
        break;
    case kTypeZip:
        CloseFile();
        resultat = LitPaquetZipModele(doc, chemin);
        break;
    default:
        CloseFile();
        // An audio file opens into a score of its own tracks: a document
        // opened without one (File > Open, a conversion) gets a new one.
        if (!doc->partitionCourante)
            NouvellePartition(doc);
        if (doc->partitionCourante)
            SupprimeToutesPortees(doc->partitionCourante);
        if (HasExtension(chemin, "rsr")) {
            resultat = 0;
        } else {
            resultat = (sPanes && sPanes->ouvreFichierAudio ? sPanes->ouvreFichierAudio(doc, chemin, type == 18, interactif) : 0);
            if (resultat == 0) {
                AvertitChaine(kStrImportRate, NomDuChemin(chemin));
            } else if (resultat != 1) {
                fin = true;
            }
        }
        break;
    }
}

int32_t OuvreDocumentParTypeModele(DocumentModele *doc, const char *nom, int16_t indexMorceau, Boolean interactif, int16_t type,
                             int32_t inutile, Boolean verifieSorties, Boolean ajusteFenetre)
{
    (void)inutile;
    (void)verifieSorties;
    if (!doc)
        return 0;
    doc->chargement = 1;
    doc->modifie = 0;
    char chemin[kLongueurCheminMax + 1];
    if (nom && *nom) {
        CopieTexte(chemin, sizeof chemin, nom);
    } else {
        if (GetModeLight())
            type = kTypeNatif;
        const Boolean choisi =
            sInterface && sInterface->choisitOuverture &&
            sInterface->choisitOuverture(chemin, sizeof chemin, type == kTypeDetecte ? nullptr : GetExtensionType(type));
        if (!choisi) {
            doc->chargement = 0;
            return 0;
        }
    }
    if (strlen(chemin) >= kLongueurCheminMax || strlen(NomDuChemin(chemin)) >= sizeof doc->titre) {
        doc->chargement = 0;
        return 0;
    }
    if (interactif && EstDocumentOuvert(chemin, false) && !RapportQuestionStrFenetre(kStrDejaOuvert)) {
        doc->chargement = 0;
        return 0;
    }
    if (!OpenFile(chemin, "rb")) {
        CloseFile();
        doc->chargement = 0;
        if (interactif) {
            RetireDocumentRecent(kCleDocumentsRecents, NomDuChemin(chemin));
            AvertitChaine(kStrIllisible, NomDuChemin(chemin));
        }
        return 0;
    }
    DossierDuChemin(chemin, doc->cheminDossier, sizeof doc->cheminDossier);
    snprintf(doc->titre, sizeof doc->titre, "%s", NomDuChemin(chemin));

    if (type == kTypeDetecte || type == kTypeSauvegarde || type == 23 || type == kTypeMusicXML)
        type = DetermineTypeFichier(chemin);
    if (type == kTypeStyle && (MagicA(0, "MThd") || MagicA(20, "MThd")))
        type = kTypeMidi;
    doc->typeDocument = type;
    SuspendVerifMesures();
    AfficheModeNormal(doc);

    // An importer inserts element after element: a refused insertion never
    // beeps (and waits) inside its loop.
    SuspendBipsRefus();
    ImportParType import = {doc, chemin, indexMorceau, interactif, type, ajusteFenetre, 0, false};
    if (!AppelleImportProtege(ImporteParType, &import)) {
        // Memory ran out inside the import: the file is refused.
        CloseFile();
        import.resultat = 0;
        import.fin = false;
        if (doc->partitionCourante)
            SupprimeToutesPortees(doc->partitionCourante);
        RapportAvertissement(true, kFormatMemoireImport, NomDuChemin(chemin));
    }
    int32_t resultat = import.resultat;
    const Boolean fin = import.fin;
    ReprendBipsRefus();
    if (resultat == 1 && !fin) {
        TermineOuverture(doc, chemin, type, interactif);
        NoteEtatFichier(doc, chemin);
    } else if (!fin && doc->partitionCourante == nullptr) {
        resultat = 0;
    }
    doc->chargement = 0;
    doc->modifie = 0;
    CloseFile();
    if (resultat == 1 && (type == kTypeNatif || type == kTypeSauvegarde) && doc->natif.modeAnnulations == 2)
        if (sPanes && sPanes->chargeHistorique)
            sPanes->chargeHistorique(doc);
    ReprendVerifMesures();
    return resultat;
}

int32_t OuvreDocumentModele(DocumentModele *doc, const char *nom, Boolean interactif, int16_t type, int32_t valeur,
                      Boolean verifieSorties)
{
    return OuvreDocumentParTypeModele(doc, nom, -1, interactif, type, valeur, verifieSorties, true);
}

int32_t OuvreDocumentSansReglagesModele(DocumentModele *doc, const char *nom)
{
    const PreferencesGenerales sauvees = Prefs;
    DesactiveAvertissements();
    const int32_t resultat = OuvreDocumentParTypeModele(doc, nom, -1, false, kTypeDetecte, 0, true, true);
    Prefs = sauvees;
    return resultat;
}

void AfficheDocumentChargeModele(DocumentModele *doc, Boolean ajuste, Boolean joue, Boolean montre)
{
    if (sInterface && sInterface->afficheDocument)
        sInterface->afficheDocument(doc, ajuste, joue, montre);
}

// ---------------------------------------------------------------------------
// Backups

// "<base>-<k>.<ext>.<B>" (k > 0) or "<name>.<B>" (k == 0).
static void NomSauvegarde(const char *nom, const char *extension, int k, char *sortie, size_t taille)
{
    if (k == 0) {
        snprintf(sortie, taille, "%s.%s", nom, extension);
        return;
    }
    char suffixe[16];
    snprintf(suffixe, sizeof suffixe, "-%d", k);
    char coupe[kLongueurCheminMax + 1];
    // Room for the suffix inside the 123 characters a name may take.
    const size_t limite = 123 - strlen(suffixe);
    CopieTexte(coupe, sizeof coupe, nom);
    const char *barre = strrchr(coupe, '/');
    const size_t debutNom = barre ? (size_t)(barre - coupe + 1) : 0;
    if (strlen(coupe + debutNom) > limite)
        coupe[debutNom + limite] = 0;
    char *point = strrchr(coupe + debutNom, '.');
    if (point) {
        *point = 0;
        snprintf(sortie, taille, "%s%s.%s.%s", coupe, suffixe, point + 1, extension);
    } else {
        snprintf(sortie, taille, "%s%s.%s", coupe, suffixe, extension);
    }
}

// The newest backup is a copy of the file, so that the file itself stays in
// place until the new version is renamed over it, and shares nothing with
// the backup afterwards. The copy is made under a fresh name in the file's
// folder, every write, the flush and the close checked; false (and nothing
// left behind) when it could not be made whole.
static Boolean CopieSauvegarde(const char *nom, char *copie, size_t taille)
{
    static uint32_t serie;
    FILE *source = OuvreFichier(nom, "rb");
    if (source == nullptr)
        return false;
    int fd = -1;
    for (int essai = 0; essai < 100 && fd < 0; essai++) {
        // Named as the save's own temporary file, so that one left by a
        // killed run goes at the next start.
        const char *barre = strrchr(nom, '/');
        const int dossier = barre ? (int)(barre - nom + 1) : 0;
        if ((size_t)snprintf(copie, taille, "%.*sBREVANO-%d-b%u.TMP", dossier, nom, (int)getpid(),
                             (unsigned)++serie) >= taille)
            break;
        fd = open(copie, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST)
            break;
    }
    FILE *cible = fd >= 0 ? fdopen(fd, "wb") : nullptr;
    if (cible == nullptr) {
        const int erreur = errno;
        if (fd >= 0) {
            close(fd);
            unlink(copie);
        }
        fclose(source);
        errno = erreur;
        return false;
    }
    char bloc[65536];
    Boolean ok = true;
    size_t n;
    while (ok && (n = fread(bloc, 1, sizeof bloc, source)) > 0)
        ok = fwrite(bloc, 1, n, cible) == n;
    int erreur = ok ? 0 : errno;
    if (ferror(source)) {
        ok = false;
        erreur = erreur ? erreur : EIO;
    }
    fclose(source);
    if (fflush(cible) != 0 && ok) {
        ok = false;
        erreur = errno;
    }
    if (fsync(fileno(cible)) != 0 && errno != EINVAL && ok) {
        ok = false;
        erreur = errno;
    }
    if (fclose(cible) != 0 && ok) {
        ok = false;
        erreur = errno;
    }
    if (!ok) {
        unlink(copie);
        errno = erreur;
    }
    return ok;
}

Boolean FaitCopieSauvegarde(const char *nom, const char *extension)
{
    const int n = Prefs.IsCreateBak;
    if (n < 1 || !nom || access(nom, F_OK) != 0)
        return true;
    // The copy first: while it cannot be made, every backup stays as it is.
    char copie[kLongueurCheminMax + 160];
    if (!CopieSauvegarde(nom, copie, sizeof copie))
        return false;
    char ancien[kLongueurCheminMax + 160], nouveau[kLongueurCheminMax + 160];
    NomSauvegarde(nom, extension, n - 1, ancien, sizeof ancien);
    unlink(ancien);
    for (int k = n - 1; k >= 1; k--) {
        NomSauvegarde(nom, extension, k - 1, ancien, sizeof ancien);
        NomSauvegarde(nom, extension, k, nouveau, sizeof nouveau);
        rename(ancien, nouveau);
    }
    NomSauvegarde(nom, extension, 0, nouveau, sizeof nouveau);
    if (rename(copie, nouveau) != 0) {
        const int erreur = errno;
        unlink(copie);
        errno = erreur;
        return false;
    }
    return true;
}

// ---------------------------------------------------------------------------
// Saving

int16_t GetTypeSauvegardeNom(const char *nom, int16_t typeDemande)
{
    static const struct {
        const char *extension;
        int16_t type;
    } kTypes[] = {{"mus", 1},   {"zel", 1},  {"mu3", 3},  {"mux", 2},       {"kar", 6},        {"cmf", 8},
                  {"abc", 9},   {"mut", 13}, {"tab", 10}, {"brt", 18},      {"aif", 14},       {"wav", 15},
                  {"mp3", 21},  {"ogg", 24}, {"sta", 25}, {"xml", 26},      {"musicxml", 26},  {"mxl", 28},
                  {"xmz", 27},  {"sml", 1006}, {"zelweb.bin", 29}, {"zelweb.html", 30}, {"pdf", 1000}, {"zip", 31}};
    if (HasExtension(nom, "mid"))
        return typeDemande == 4 || typeDemande == 7 ? typeDemande : kTypeMidi;
    for (const auto &t : kTypes)
        if (HasExtension(nom, t.extension))
            return t.type;
    return -1;
}

// A new temporary file in the folder, created exclusively under a name no
// other save uses; the current file is left open on it. False when none
// could be created.
// Creates the temporary file of a save in the target's folder and makes it
// the current file. The file is made first on its own, so that a folder
// that refuses it is reported once, by the save, with the document's name
// (errno tells why); only the file made here is opened.
static Boolean CreeTemporaire(const char *dossier, char *chemin, size_t taille)
{
    static uint32_t compteur;
    for (int essai = 0; essai < 100; essai++) {
        compteur++;
        snprintf(chemin, taille, "%sBREVANO-%d-%u-%u.TMP", dossier, (int)getpid(), (unsigned)compteur,
                 (unsigned)(time(nullptr) ^ (compteur * 2654435761u)));
        const int fd = open(chemin, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd < 0) {
            if (errno != EEXIST)
                return false;
            continue;
        }
        close(fd);
        if (OpenFile(chemin, "wb"))
            return true;
        const int erreur = errno;
        CloseFile();
        unlink(chemin);
        errno = erreur;
        return false;
    }
    errno = EEXIST;
    return false;
}

// Whether the process of that id may be a running copy of this program: a
// process that is gone, or that runs another program (its id was reused),
// is not. When that cannot be told (another user's process), it may be.
static Boolean ProcessusDuProgramme(pid_t pid)
{
    if (pid <= 0)
        return false;
    if (pid == getpid())
        return true;
    if (kill(pid, 0) != 0 && errno == ESRCH)
        return false;
    char lien[64], programme[PATH_MAX], nous[PATH_MAX];
    snprintf(lien, sizeof lien, "/proc/%d/exe", (int)pid);
    const ssize_t a = readlink(lien, programme, sizeof programme - 1);
    const ssize_t b = readlink("/proc/self/exe", nous, sizeof nous - 1);
    if (a <= 0 || b <= 0)
        return true;
    programme[a] = 0;
    nous[b] = 0;
    // A program file replaced while it runs reads "<path> (deleted)".
    for (char *chemin : {programme, nous}) {
        const size_t n = strlen(chemin);
        static const char kEfface[] = " (deleted)";
        if (n > sizeof kEfface - 1 && strcmp(chemin + n - (sizeof kEfface - 1), kEfface) == 0)
            chemin[n - (sizeof kEfface - 1)] = 0;
    }
    return strcmp(NomDuChemin(programme), NomDuChemin(nous)) == 0;
}

// The process id in the name of a save's temporary file or backup copy
// ("BREVANO-<pid>-<n>-<m>.TMP", "BREVANO-<pid>-b<n>.TMP"); 0 for any other
// name.
static pid_t PidTemporaireSauvegarde(const char *nom)
{
    int pid = 0, fin = 0;
    unsigned a = 0, b = 0;
    const size_t n = strlen(nom);
    if (sscanf(nom, "BREVANO-%d-%u-%u.TMP%n", &pid, &a, &b, &fin) == 3 && (size_t)fin == n)
        return pid > 0 ? (pid_t)pid : 0;
    fin = 0;
    if (sscanf(nom, "BREVANO-%d-b%u.TMP%n", &pid, &a, &fin) == 2 && (size_t)fin == n)
        return pid > 0 ? (pid_t)pid : 0;
    return 0;
}

void NettoieTemporairesSauvegarde(const char *dossier)
{
    if (!dossier)
        return;
    DIR *d = opendir(*dossier ? dossier : ".");
    if (!d)
        return;
    while (struct dirent *e = readdir(d)) {
        const pid_t pid = PidTemporaireSauvegarde(e->d_name);
        if (pid == 0 || ProcessusDuProgramme(pid))
            continue;
        char chemin[2 * kLongueurCheminMax + 300];
        if ((size_t)snprintf(chemin, sizeof chemin, "%s%s%s", dossier,
                             *dossier && dossier[strlen(dossier) - 1] != '/' ? "/" : "", e->d_name) >= sizeof chemin)
            continue;
        // Only a plain file of ours: a planted link is never followed.
        struct stat st;
        if (lstat(chemin, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == getuid())
            unlink(chemin);
    }
    closedir(d);
}

void NettoieTemporairesDocumentsRecents(void)
{
    char vus[16][kLongueurCheminMax + 1];
    int nbVus = 0;
    for (int16_t i = 0; i < 64 && nbVus < 16; i++) {
        char nom[kLongueurCheminMax + 1] = "", dossier[kLongueurCheminMax + 1] = "";
        if (!GetDocumentRecent(kCleDocumentsRecents, i, nom, nullptr, nullptr, dossier))
            break;
        Boolean deja = dossier[0] == 0;
        for (int k = 0; k < nbVus && !deja; k++)
            deja = strcmp(vus[k], dossier) == 0;
        if (deja)
            continue;
        CopieTexte(vus[nbVus++], sizeof vus[0], dossier);
        NettoieTemporairesSauvegarde(dossier);
    }
}

// The file each document was read from or last written to, as it was then
// (modification time and size), so that a save over a file another program
// has replaced since asks first. A few documents at a time are open: a
// small table, keyed by the document and the path.
struct EtatFichierDocument {
    const DocumentModele *doc;
    char chemin[2 * kLongueurCheminMax + 2];
    int64_t secondes, nanosecondes, taille;
};
static EtatFichierDocument sEtatsFichiers[32];
static int sProchainEtat;

// The file's full path without links, so that a relative name given at
// open and the folder and name of a save compare; the name itself when it
// cannot be resolved.
static void CheminCanonique(const char *chemin, char *sortie, size_t taille)
{
    char resolu[PATH_MAX];
    CopieTexte(sortie, taille, realpath(chemin, resolu) ? resolu : chemin);
}

static EtatFichierDocument *EtatFichier(const DocumentModele *doc)
{
    for (EtatFichierDocument &e : sEtatsFichiers)
        if (e.doc == doc)
            return &e;
    return nullptr;
}

static void NoteEtatFichier(const DocumentModele *doc, const char *chemin)
{
    struct stat st;
    if (!doc || !chemin || stat(chemin, &st) != 0 || !S_ISREG(st.st_mode))
        return;
    EtatFichierDocument *e = EtatFichier(doc);
    if (!e) {
        e = &sEtatsFichiers[sProchainEtat];
        sProchainEtat = (sProchainEtat + 1) % (int)(sizeof sEtatsFichiers / sizeof sEtatsFichiers[0]);
    }
    e->doc = doc;
    CheminCanonique(chemin, e->chemin, sizeof e->chemin);
    e->secondes = (int64_t)st.st_mtim.tv_sec;
    e->nanosecondes = (int64_t)st.st_mtim.tv_nsec;
    e->taille = (int64_t)st.st_size;
}

void OublieEtatFichierDocument(const DocumentModele *doc)
{
    if (EtatFichierDocument *e = doc ? EtatFichier(doc) : nullptr)
        memset(e, 0, sizeof *e);
}

// True when the save may go on: the target is not the file the document
// came from, or that file is as it was, or the person says to replace it.
static Boolean AccepteFichierRemplace(const DocumentModele *doc, const char *cible, const char *nom)
{
    const EtatFichierDocument *e = EtatFichier(doc);
    char canonique[sizeof e->chemin];
    CheminCanonique(cible, canonique, sizeof canonique);
    struct stat st;
    if (!e || strcmp(e->chemin, canonique) != 0 || stat(cible, &st) != 0)
        return true;
    if ((int64_t)st.st_mtim.tv_sec == e->secondes && (int64_t)st.st_mtim.tv_nsec == e->nanosecondes &&
        (int64_t)st.st_size == e->taille)
        return true;
    if (sSilencieux)
        return true;
    char question[kLongueurCheminMax + 160];
    snprintf(question, sizeof question,
             "\"%s\" was changed by another program since it was opened. Replace it with this version?", nom);
    return RapportQuestion(true, question);
}

// Set by a save that failed while writing (not one refused or cancelled):
// the caller then offers to save elsewhere.
static Boolean sEchecEcriture;

// One message for a failed save: the document's name and the system's
// reason, never the temporary file's.
static void SignaleSauvegardeRatee(const char *nom, int erreur)
{
    sEchecEcriture = true;
    if (sSilencieux)
        return;
    RapportAvertissement(true, "The document \"%s\" could not be saved: %s.", nom,
                  erreur ? strerror(erreur) : "the data could not be written");
}

// Makes a rename in the folder durable: the folder's entries are synced.
static void SyncDossier(const char *dossier)
{
    const int fd = open(*dossier ? dossier : ".", O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        fsync(fd);
        close(fd);
    }
}

static Boolean EstTypeAudio(int16_t type) { return type == 14 || type == 15 || type == 18 || type == 21 || type == 24; }

// A MIDI or CMF export plays each percussion line through the hidden staff
// that carries it: those staves are built for every score the export may
// write and dropped afterwards. Playback stops first, since the export
// renders the scores itself and the staves change under the player.
static int32_t ExporteMidiAvecLignes(DocumentModele *doc, int16_t mode, int32_t (*exporte)(DocumentModele *, int16_t) = SauveFichierMidi)
{
    for (int16_t i = 0; i < doc->nbPartitions; i++)
        if (doc->listePartitions[i] && EstPartitionJouee(doc->listePartitions[i]))
            StopLecture(false, false);
    for (int16_t i = 0; i < doc->nbPartitions; i++)
        if (PartitionHdl p = doc->listePartitions[i]) {
            SupprimePorteesInstrumentsStandard(p);
            CreePorteesInstrumentsStandard(p);
        }
    const int32_t ecrit = exporte(doc, mode);
    for (int16_t i = 0; i < doc->nbPartitions; i++)
        if (doc->listePartitions[i])
            SupprimePorteesInstrumentsStandard(doc->listePartitions[i]);
    return ecrit;
}

// The CMF writer in the form the export above calls.
static int32_t ExporteCmf(DocumentModele *doc, int16_t) { return SauveFichierCmf(doc, false) ? 1 : 0; }

// Steps 5 to 10 of a save to dossier + nom. 1 on success.
static int32_t SauveFichier(DocumentModele *doc, const char *dossier, const char *nom, int16_t type, uint16_t version,
                            Boolean ajouteRecents, Boolean premiereSauvegarde, char *cheminComplet,
                            Boolean garderAnnulations, int32_t optionAudio, Boolean preferenceAnnulations)
{
    // The audio settings come from the export's own options dialog.
    (void)optionAudio;
    char cible[2 * kLongueurCheminMax + 2];
    if ((size_t)snprintf(cible, sizeof cible, "%s%s", dossier, nom) >= sizeof cible)
        return 0;
    const Boolean natif = type == kTypeNatif || type == kTypeModele;
    if (natif) {
        if (doc->materielRythmique) {
            if (!RapportQuestion(true, GetChaineApp(kStrMaterielRythmique)))
                return 0;
            doc->materielRythmique = 0;
        }
        if (type == kTypeModele && sInterface && sInterface->marquesModele && !sInterface->marquesModele(doc))
            return 0;
        type = kTypeNatif;
    } else if (type == kTypeMXL) {
        ErreurChaine(kStrSauvegardeRatee);
        return 0;
    }
    if (natif && garderAnnulations) {
        if (preferenceAnnulations)
            doc->natif.modeAnnulations = (int16_t)Prefs.modeSauveUnites;
        if (doc->natif.modeAnnulations == 2)
            if (sPanes && sPanes->sauveHistorique)
                sPanes->sauveHistorique(doc);
    }
    if (!AccepteFichierRemplace(doc, cible, nom))
        return 0;
    // What a save killed in this folder left behind goes first.
    NettoieTemporairesSauvegarde(dossier);
    char temporaire[2 * kLongueurCheminMax + 64];
    if (!CreeTemporaire(dossier, temporaire, sizeof temporaire)) {
        SignaleSauvegardeRatee(nom, errno);
        return 0;
    }
    int32_t ecrit = 0;
    Boolean autre = false; // written by its exporter, not through the current file
    switch (type) {
    case kTypeNatif:
        ecrit = SauveDocumentNatifModele(doc, false, 0, version, premiereSauvegarde, garderAnnulations);
        break;
    case kTypeExport:
        ecrit = SauveDocumentNatifModele(doc, true, 0, version, premiereSauvegarde, garderAnnulations);
        break;
    case kTypeNatifConverti:
        ecrit = SauveDocumentNatifModele(doc, false, 1, version, premiereSauvegarde, garderAnnulations);
        break;
    case 4:
    case kTypeMidi:
    case kTypeKaraoke:
    case 7: {
        static const int16_t kModes[] = {0, 1, 3, 4};
        ecrit = ExporteMidiAvecLignes(doc, kModes[type == 4 ? 0 : type == kTypeMidi ? 1 : type == kTypeKaraoke ? 2 : 3]);
        break;
    }
    case kTypeCMF:
        ecrit = ExporteMidiAvecLignes(doc, 0, ExporteCmf);
        break;
    case kTypeABC:
        ecrit = SauveFichierABC(doc);
        break;
    case kTypeListePortees:
        ecrit = EcritListePortees(doc, false);
        break;
    case kTypeTablature:
    case kTypeZip:
    default:
        autre = true;
        break;
    }
    Boolean ferme = CloseFile();
    int erreur = GetErreurSystemeFichier();
    if (autre) {
        // These exporters write the temporary file themselves; audio exports
        // too, so that a failed render never touches the target.
        if (type == kTypeTablature)
            ecrit = SauveFichierTablature(doc, temporaire);
        else if (type == kTypeZip)
            ecrit = EcritPaquetZipModele(doc, cible, temporaire);
        else if (EstTypeAudio(type)) {
            // The notes a rendering plays never reach the virtual keyboard.
            if (sInterface && sInterface->renduEnCours)
                sInterface->renduEnCours(true);
            ecrit = ExporteFichierAudioRendu(doc, temporaire, type);
            if (sInterface && sInterface->renduEnCours)
                sInterface->renduEnCours(false);
        }
        else {
            unlink(temporaire);
            if (!sSilencieux)
                RapportAvertissement(true, "%s", GetChaineApp(kStrTypeInsauvable));
            doc->typeDocument = kTypeNatif;
            ErreurChaine(kStrSauvegardeRatee);
            return 0;
        }
        ferme = true;
    }
    if (!ecrit || !ferme) {
        unlink(temporaire);
        SignaleSauvegardeRatee(nom, autre ? 0 : erreur);
        return 0;
    }
    // The new version keeps the permissions of the file it replaces, so that
    // a document shared with a group stays shared.
    struct stat ancien;
    if (stat(cible, &ancien) == 0 && S_ISREG(ancien.st_mode))
        chmod(temporaire, ancien.st_mode & 07777);
    if (ajouteRecents)
        AjouteDocumentRecent(kCleDocumentsRecents, nom, doc->volume, dossier, doc->idDossier);
    // Without its backup the file it replaces would be lost for good: the
    // save stops, and the file and its backups stay as they were.
    if (!FaitCopieSauvegarde(cible, "bak")) {
        const int erreurCopie = errno;
        unlink(temporaire);
        SignaleSauvegardeRatee(nom, erreurCopie);
        return 0;
    }
    if (rename(temporaire, cible) != 0) {
        sEchecEcriture = true;
        char secours[2 * kLongueurCheminMax + 16];
        snprintf(secours, sizeof secours, "%s%s", dossier, kNomSecours);
        rename(temporaire, secours);
        ErreurChaine(kStrRenommageRate);
        return 0;
    }
    SyncDossier(dossier);
    if (type == kTypeNatif || type == kTypeListePortees)
        NoteEtatFichier(doc, cible);
    if (type == kTypeNatif) {
        CopieTexte(doc->titre, sizeof doc->titre, nom);
        // The title and the frame's modified mark both follow the saved state.
        SignaleDocumentNonModifie(doc);
        if (sPanes && sPanes->marqueUnitsSauvees)
            sPanes->marqueUnitsSauvees(doc);
    }
    FixeTypeFichier(cible, TELO_FOURCC('S', 'o', 'n', 'a'), TELO_FOURCC('D', 'S', 'O', 'N'));
    if (cheminComplet)
        CopieTexte(cheminComplet, kLongueurCheminMax + 1, cible);
    SignaleTitreAMettreAJour(doc);
    doc->sauveUneFois = 1;
    return 1;
}

int32_t SauveDocumentParTypeModele(DocumentModele *doc, Boolean sauveSous, Boolean renommeDocument, int16_t type, int32_t optionAudio,
                             Boolean ajouteRecents, int32_t inutile, Boolean premiereSauvegarde, char *cheminComplet,
                             Boolean garderAnnulations)
{
    (void)inutile;
    if (!doc)
        return 0;
    if (TestSauvegardeProtegee(doc, true))
        return 0;
    const Boolean modele = type == kTypeModele;
    char nom[kLongueurCheminMax + 1];
    char dossier[kLongueurCheminMax + 1];
    if (!sauveSous && doc->titre[0] && (doc->typeDocument == kTypeNatif || doc->typeDocument == kTypeListePortees) &&
        doc->cheminDossier[0] && !modele) {
        CopieTexte(nom, sizeof nom, doc->titre);
        CopieTexte(dossier, sizeof dossier, doc->cheminDossier);
        type = HasExtension(nom, "sta") ? kTypeListePortees : doc->typeDocument;
    } else {
        char propose[kLongueurCheminMax + 1];
        if (doc->titre[0] && doc->cheminDossier[0] &&
            strlen(doc->cheminDossier) + strlen(doc->titre) < sizeof propose) {
            // The dialog starts in the document's folder.
            CopieTexte(propose, sizeof propose, doc->cheminDossier);
            strcat(propose, doc->titre);
        } else if (doc->titre[0]) {
            CopieTexte(propose, sizeof propose, doc->titre);
        } else if (sPanes && sPanes->nomFichierTitre && sPanes->nomFichierTitre(doc, propose, sizeof propose)) {
            // The score's title; its dots ("Op. 5") are its own, the
            // extension comes after them.
            strcat(propose, ".");
        } else {
            char date[256] = "";
            if (sInterface && sInterface->texteDate)
                sInterface->texteDate(date, sizeof date);
            RemplitChaine(kStrNomParDefaut, date, propose, sizeof propose);
        }
        ChangeExtensionType(propose, type == kTypeModele ? kTypeNatif : type);
        const OSType code = modele ? TELO_FOURCC('M', 'O', 'D', 'L')
                            : type == kTypeNatif ? TELO_FOURCC('S', 'A', 'V', 'E')
                                                 : TELO_FOURCC('D', 'I', 'G', 'I');
        if (!sInterface || !sInterface->choisitSauvegarde || !sInterface->choisitSauvegarde(propose, sizeof propose, code))
            return 0;
        DossierDuChemin(propose, dossier, sizeof dossier);
        snprintf(nom, sizeof nom, "%s", NomDuChemin(propose));
        const int16_t choisi = GetTypeSauvegardeNom(nom, type);
        if (choisi != -1 && !modele)
            type = choisi;
        // A name typed without the extension of its kind gets it, so that
        // "Song" is saved as Song.zel and the open dialog lists it again.
        // The selector only knew the typed name: a file already there
        // under the longer one is replaced only when the user says so.
        if (choisi == -1) {
            const char *extension = GetExtensionType(modele ? kTypeNatif : type);
            if (*extension && strlen(nom) + strlen(extension) + 1 < sizeof nom) {
                strcat(nom, ".");
                strcat(nom, extension);
                char cible[2 * kLongueurCheminMax + 2];
                snprintf(cible, sizeof cible, "%s%s", dossier, nom);
                if (FichierLisible(cible)) {
                    char question[kLongueurCheminMax + 96];
                    snprintf(question, sizeof question, "\"%s\" already exists. Do you want to replace it?", nom);
                    if (!RapportQuestion(true, question))
                        return 0;
                }
            }
        }
        if (renommeDocument) {
            CopieTexte(doc->cheminDossier, sizeof doc->cheminDossier, dossier);
            CopieTexte(doc->titre, sizeof doc->titre, nom);
            doc->typeDocument = modele ? kTypeNatif : type;
        }
    }
    const uint16_t version = (uint16_t)Prefs.VersionBrevanoSave;
    sEchecEcriture = false;
    const int32_t ok = SauveFichier(doc, dossier, nom, type, version, ajouteRecents, premiereSauvegarde,
                                    cheminComplet, garderAnnulations, optionAudio, true);
    // The document is still only in memory: another place may take it.
    if (!ok && sEchecEcriture && !sauveSous && !modele && !sSilencieux) {
        char question[kLongueurCheminMax + 96];
        snprintf(question, sizeof question, "Save \"%s\" under another name or in another folder?", nom);
        if (RapportQuestion(true, question))
            return SauveDocumentParTypeModele(doc, true, true, type, optionAudio, ajouteRecents, inutile,
                                        premiereSauvegarde, cheminComplet, garderAnnulations);
    }
    return ok;
}

int32_t SauveDocumentVersChemin(DocumentModele *doc, const char *chemin, int16_t type, uint16_t version,
                                Boolean garderAnnulations)
{
    if (!doc || !chemin || strlen(chemin) >= kLongueurCheminMax || *NomDuChemin(chemin) == 0)
        return 0;
    if (TestSauvegardeProtegee(doc, true))
        return 0;
    char dossier[kLongueurCheminMax + 1];
    DossierDuChemin(chemin, dossier, sizeof dossier);
    const int32_t ok = SauveFichier(doc, dossier, NomDuChemin(chemin), type, version, false, false, nullptr,
                                    garderAnnulations, 0, false);
    if (ok) {
        CopieTexte(doc->cheminDossier, sizeof doc->cheminDossier, dossier);
        doc->typeDocument = type == kTypeModele ? kTypeNatif : type;
    }
    return ok;
}

// ---------------------------------------------------------------------------
// Product name and installation identifier

const char *GetNomLogiciel(char *nom)
{
    static const char kNom[] = "Tivane Companion";
    if (nom)
        memcpy(nom, kNom, sizeof kNom);
    return kNom;
}

const char *GetIdentifiantInstallation(void)
{
    static char identifiant[17];
    if (identifiant[0])
        return identifiant;
    FILE *f = OuvreFichierPrefs("setup.cfg", "r");
    if (f) {
        char mot[64] = {0};
        if (fscanf(f, "%16s", mot) == 1)
            CopieTexte(identifiant, sizeof identifiant, mot);
        fclose(f);
        if (identifiant[0])
            return identifiant;
    }
    snprintf(identifiant, sizeof identifiant, "%08x%08x", (unsigned)TickCount(), (unsigned)time(nullptr));
    f = OuvreFichierPrefs("setup.cfg", "w");
    if (f) {
        fprintf(f, "%s\n", identifiant);
        fclose(f);
    }
    return identifiant;
}
