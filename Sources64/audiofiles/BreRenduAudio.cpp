// The render driver of the audio export. The player is started in render
// mode with the render flag set (the digital output then prepares its voice
// pool and block size and opens no device), and this loop steps its clock
// block by block. The planned size, which holds the 2000 ms tail, decides
// how long it runs. A configuration above 44100 Hz renders at its own rate
// and each chunk is resampled to 44100 Hz, the rate the file is labelled
// with; every size counts file bytes.
#include "BreRenduAudio.h"

#include "ArithmetiqueMesures.h"
#include "BreRapports.h"
#include "BreConversionMixage.h"
#include "BreSignauxDocument.h"
#include "BreDocumentModele.h"
#include "BreDriverSortie.h"
#include "BreEcrivainsAudio.h"
#include "BreFiles.h"
#include "BreHorloge.h"
#include "BreMetronome.h"
#include "BreMP3.h"
#include "BreOggEncodage.h"
#include "BreMixMaitre.h"
#include "BreOrdreJeu.h"
#include "BreOuvreSauve.h"
#include "BreEtatTransport.h"
#include "BrePistesJeu.h"
#include "BrePlayKit.h"
#include "BreRenduPartition.h"
#include "BreSortieNum.h"
#include "BREPOBJ.h"
#include "ConfigNumerique.h"
#include "CursorMouse.h"
#include "Events.h"
#include "Folders.h"
#include "Memory.h"
#include "Paths.h"
#include "Portees.h"
#include "PreferencesGenerales.h"
#include "QuickDraw.h"
#include "SASSINST.h"
#include "SCVTDGIT.h"
#include "ServicesLecture.h"
#include "TempoMaps.h"
#include "ColorManager.h"
#include "Shapes.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace {

enum {
    kCouleurNormalisation = 341,
    kCouleurRendu = 409,
    kCurseurRendu = 39,
    kCurseurFin = 40,
    kChaineMemoire = 405,
    kTailleBufferDefaut = 262144,
    kTailleBufferMin = 16384,
    kQueueMs = 2000,
    kProprietaireExport = TELO_FOURCC('E', 'x', 'p', 'A'),
    kDelaiFenetreTransfert = 1 // seconds a render without dialog runs before its window shows
};

const char kAlerteOuverture[] = "Can't open file '%s', maybe the file is in use.";
const char kAlerteMusique[] = "Can't init the music.";
const char kAlerteAbandon[] = "Abort while file saving, the file might be corrupted.";

// The reason the file's last write failed (an errno), 0 while none did: a
// full disk is told as such, with what became of the file it replaces.
int sErreurEcriture = 0;

void NoteErreurEcriture(void)
{
    if (!sErreurEcriture)
        sErreurEcriture = errno ? errno : EIO;
}

// The one message of an export whose file could not be written: the
// reason, what became of the file it was to replace, and what to do.
void AlerteEcritureEchouee(const char *chemin, int erreur, Boolean ancienGarde)
{
    const char *barre = strrchr(chemin, '/');
    RapportAvertissement(true,
                  "The audio file \"%s\" could not be written: %s. %s Choose another folder, on a disk with "
                  "enough free space, and export again.",
                  barre ? barre + 1 : chemin, strerror(erreur),
                  ancienGarde ? "The existing file was kept unchanged." : "What was written so far is kept under that name.");
}

struct EtatExport {
    Boolean sansDialogue;
    uint32_t qualite;
    int16_t tag;
    Boolean parolesSynchro;
    Boolean parolesBrutes;
    int16_t porteeParoles;
    uint32_t prevus;
};
EtatExport sExport = {false, 2, -1, false, false, -1, 0};

const char *ExtensionType(int16_t type)
{
    switch (type) {
    case kTypeExportAiff: return "aif";
    case kTypeExportWav: return "wav";
    case kTypeExportSnd: return "snd";
    case kTypeExportBrut: return "brt";
    case kTypeExportMP3: return "mp3";
    case kTypeExportOgg: return "ogg";
    default: return nullptr;
    }
}

// The name with its extension replaced by (or given) the type's.
Boolean ForceExtension(char *nom, size_t taille, int16_t type)
{
    const char *extension = ExtensionType(type);
    if (!extension)
        return false;
    char *barre = strrchr(nom, '/');
    char *point = strrchr(barre ? barre + 1 : nom, '.');
    const size_t base = point && point != (barre ? barre + 1 : nom) ? (size_t)(point - nom) : strlen(nom);
    if (base + 1 + strlen(extension) + 1 > taille)
        return false;
    nom[base] = '.';
    strcpy(nom + base + 1, extension);
    return true;
}

int32_t Hz(uint32_t packed) { return (int32_t)UnpackSampleRate(packed); }

// A chunk of rendered blocks for the writer: the input itself, or its
// resampling to 44100 Hz.
struct Morceau {
    uint8_t *donnees;
    int32_t octets;
    Boolean alloue;
};

// Everything the render changes and puts back.
struct Sauvegarde {
    ConfigNumerique config;
    int16_t volume;
    Boolean postFixe;
    ReglagesPostTraitement post;
    PreferencesGenerales prefs;
    Boolean prefsSauvees;
    uint8_t modeJeu;
    uint8_t optionJeu;
    int16_t cantolin;
    Handle sorties;
};

void SauveEtat(DocumentModele *doc, Sauvegarde *s)
{
    s->config = gConfigNumerique;
    const ReglagesPostTraitement *post = GetPostTraitementJoue();
    s->postFixe = post != nullptr && GetDocumentJoue() == nullptr;
    if (post)
        s->post = *post;
    s->volume = GetVolumeMaitreDocument(doc);
    s->prefsSauvees = false;
    PartitionHdl p = doc->partitionCourante;
    s->modeJeu = (*p)->modeJeu;
    s->optionJeu = (*p)->optionJeu;
    s->cantolin = Prefs.CantolinDeffered;
    s->sorties = nullptr;
}

// The post-processing block the output stage reads while nothing else is
// fixed: the document's master volume over the defaults.
ReglagesPostTraitement sPostDocument;
Boolean sVolumeFixe = false;

} // namespace

// ---- Small state ----

void SetExportSansDialogue(Boolean sansDialogue) { sExport.sansDialogue = sansDialogue; }
Boolean GetExportSansDialogue(void) { return sExport.sansDialogue; }

int16_t SetOptionsTagMP3(int16_t tag, Boolean synchro, Boolean brutes, int16_t portee)
{
    const int16_t avant = sExport.tag;
    sExport.tag = tag;
    sExport.parolesSynchro = synchro;
    sExport.parolesBrutes = brutes;
    sExport.porteeParoles = portee;
    return avant;
}

uint32_t GetTaillePrevueExport(void) { return sExport.prevus; }
void SetTaillePrevueExport(uint32_t octets) { sExport.prevus = octets; }
uint32_t GetQualiteExportCourante(void) { return sExport.qualite; }
void SetQualiteExportCourante(uint32_t qualite) { sExport.qualite = qualite > 4 ? 4 : qualite; }

int16_t GetVolumeMaitreDocument(DocumentModele *)
{
    if (sVolumeFixe)
        return sPostDocument.Volume;
    const ReglagesPostTraitement *r = GetPostTraitementJoue();
    if (r)
        return r->Volume;
    ReglagesPostTraitement defaut;
    InitPostTraitement(&defaut);
    return defaut.Volume;
}

void SetVolumeMaitreDocument(DocumentModele *, int16_t volume)
{
    const ReglagesPostTraitement *r = GetPostTraitementJoue();
    if (r)
        sPostDocument = *r;
    else
        InitPostTraitement(&sPostDocument);
    sPostDocument.Volume = volume < 0 ? 0 : volume > 255 ? 255 : volume;
    sVolumeFixe = true;
    FixePostTraitementJoue(&sPostDocument);
}

// ---- Planned size ----

int32_t CalculeTailleExport(PartitionHdl partition, int16_t mesuresDecompte, int32_t msAvant, int32_t msApres)
{
    if (!partition)
        return 0;
    LibereTempoMaps(partition);
    int64_t ms = 0;
    const int32_t premiereMesure = (int32_t)GetDebutMesure(partition, 1);
    if ((*partition)->modeJeu != kModeJeuZone) {
        const int64_t fin = (int64_t)GetDernierTempsSequence(partition) + (int64_t)mesuresDecompte * premiereMesure;
        ms = TicksToMs(partition, (uint32_t)(fin > 0 ? fin : 0), true);
        const int32_t depart = GetTempsDepartSequence(partition);
        if (depart > 0)
            ms -= TicksToMs(partition, (uint32_t)depart, true);
    } else {
        const int32_t a = (int32_t)(*partition)->selection.left;
        const int32_t b = (int32_t)(*partition)->selection.right;
        int32_t debut = a < b ? a : b;
        if (debut < 0)
            debut = 0;
        int32_t fin = a > b ? a : b;
        if (fin - debut <= 1259)
            fin = (int32_t)GetDebutMesure(partition, (*partition)->nbMesures) - 1;
        ms = (int64_t)TicksToMs(partition, (uint32_t)fin, false) - TicksToMs(partition, (uint32_t)debut, false) +
             TicksToMs(partition, (uint32_t)(mesuresDecompte * premiereMesure), false);
    }
    if (!Prefs.TailleStricte)
        ms += kQueueMs;
    ms += msAvant + msApres;
    if (ms < 0)
        ms = 0;
    const int64_t frames = ((int64_t)ms * Hz(GetSampleRateSortie(nullptr)) + 500) / 1000;
    const int64_t octets = frames * GetNbCanauxSortie(nullptr) * (GetNbBitsSortie(nullptr) / 8);
    return octets > 0x7FFFFFFF ? 0x7FFFFFFF : (int32_t)octets;
}

// ---- What shows the export ----

namespace {

const AffichageExportAudio *sAffichage = nullptr;

Boolean DialogueExportOuvert()
{
    return sAffichage && sAffichage->dialogueOuvert && sAffichage->dialogueOuvert();
}

Boolean OuvreDialogueExport(DocumentModele *doc, int16_t type, const ReglagesExportAudio *reglages, uint32_t prevus)
{
    return sAffichage && sAffichage->ouvreDialogue && sAffichage->ouvreDialogue(doc, type, reglages, prevus);
}

void FermeDialogueExport()
{
    if (sAffichage && sAffichage->fermeDialogue)
        sAffichage->fermeDialogue();
}

void BoutonStopExport()
{
    if (sAffichage && sAffichage->boutonStop)
        sAffichage->boutonStop();
}

} // namespace

const AffichageExportAudio *InstalleAffichageExportAudio(const AffichageExportAudio *affichage)
{
    const AffichageExportAudio *avant = sAffichage;
    sAffichage = affichage;
    return avant;
}

Boolean OuvreProgressionExportAudio(int16_t type, const ReglagesExportAudio *reglages, uint32_t prevus)
{
    if (!OuvreDialogueExport(nullptr, type, reglages, prevus))
        return false;
    BoutonStopExport();
    return true;
}

void FermeProgressionExportAudio(void) { FermeDialogueExport(); }

// ---- Progress ----

Boolean AfficheProgressionExport(int16_t couleur, uint32_t faits, uint32_t)
{
    if (RapportProgressionEnCours() && RapportProgressionAnnulee(faits, kProprietaireExport))
        return false;
    if (!DialogueExportOuvert()) {
        // A render without its dialog shows the transfer window once it
        // lasts, and its Cancel stops the render.
        if (!sAffichage || !sAffichage->transfertActif || !sAffichage->transfertActif())
            return true;
        return !sAffichage->progressionTransfert || sAffichage->progressionTransfert(faits);
    }
    return !sAffichage->progressionDialogue || sAffichage->progressionDialogue(couleur, faits, sExport.prevus);
}

// ---- Rendering ----

namespace {

// Renders n blocks of the running player into the buffer.
void RendBlocs(uint8_t *tampon, int32_t n, int32_t octetsBloc)
{
    for (int32_t k = 0; k < n; k++) {
        AvanceHorlogeLecture();
        JoueTickPartition();
        RenduVoixNumeriquesDocument(GetDocumentJoue(), tampon + (size_t)k * octetsBloc, octetsBloc);
        MetAJourPistesJeu();
    }
}

// Instruments switched to the sample synthesiser, the deferred singing off,
// the render flag set and the player started in render mode.
Boolean DemarreRendu(DocumentModele *doc, Handle *sorties)
{
    PartitionHdl p = doc->partitionCourante;
    if (!*sorties)
        *sorties = SauveSortiesInstruments(p);
    SortiesMidiVersSynthetiseur(p);
    Prefs.CantolinDeffered = 0;
    // An output still open from playing feeds the sound device from the
    // timer thread: it is closed, device and all, before the render opens
    // its own.
    if (!GetRenduEnCours() && EstSortieNumeriqueOuverte())
        FermeSortieNumerique(true);
    SetRenduEnCours(true);
    (*p)->optionJeu = (uint8_t)((*p)->optionJeu & ~1u);
    const Boolean ok = DemarreLectureRendu(p, kModeLectureJoue);
    SetEtatTransport(kEtatTransportRendu);
    return ok && gConfigNumerique.OctetsParBloc > 0;
}

void ArreteRendu(void)
{
    if (gLecteur.partition)
        TermineLecture(true, false);
    SetRenduEnCours(false);
}

// The normalisation pass: the volume for the export, 0 to keep the one the
// document has; *arrete tells a stop.
int16_t PasseNormalisation(DocumentModele *doc, ProgressionCreteProc progression, Boolean *arrete)
{
    PartitionHdl p = doc->partitionCourante;
    Handle sorties = nullptr;
    const int16_t cantolin = Prefs.CantolinDeffered;
    const uint8_t option = (*p)->optionJeu;
    const uint32_t prevusAvant = sExport.prevus;
    const int16_t volumeAvant = GetVolumeMaitreDocument(doc);
    int16_t volume = 0;
    StopLecture(true, false);
    if (DemarreRendu(doc, &sorties)) {
        const uint8_t strict = Prefs.TailleStricte;
        Prefs.TailleStricte = 0;
        const uint32_t total = (uint32_t)CalculeTailleExport(p, 0, 0, 0);
        Prefs.TailleStricte = strict;
        sExport.prevus = total;
        const int32_t octetsBloc = gConfigNumerique.OctetsParBloc;
        const int32_t taille = Prefs.tailleBufferNumerique >= kTailleBufferMin ? Prefs.tailleBufferNumerique
                                                                                 : kTailleBufferDefaut;
        const int32_t blocs = taille / octetsBloc > 0 ? taille / octetsBloc : 1;
        uint8_t *tampon = (uint8_t *)NewPtrMem((Size)blocs * octetsBloc, TELO_FOURCC('g', 'e', 'n', 'e'));
        if (tampon) {
            SetVolumeMaitreDocument(doc, 64);
            RazCretesMixage();
            // The played bytes, at the rate the player renders.
            const double echelle = (double)Hz(gConfigNumerique.SampleRate) / Hz(GetSampleRateSortie(nullptr));
            const uint64_t aRendre = (uint64_t)(total * echelle);
            uint64_t faits = 0;
            int32_t nbBlocs = 0;
            Boolean arret = false;
            while (faits < aRendre && !arret) {
                RendBlocs(tampon, blocs, octetsBloc);
                nbBlocs += blocs;
                faits += (uint64_t)blocs * octetsBloc;
                const uint32_t montres = (uint32_t)(faits / echelle);
                arret = progression ? !progression(kCouleurNormalisation, montres, montres, nbBlocs)
                                    : !AfficheProgressionExport(kCouleurNormalisation, montres, montres);
            }
            DisposePtrMem((Ptr)tampon);
            if (arrete)
                *arrete = arret;
            const int32_t crete = GetCretesMixage();
            if (!arret && crete > 0)
                volume = (int16_t)(64 * 100 / crete > 255 ? 255 : 64 * 100 / crete);
        }
    }
    ArreteRendu();
    (*p)->optionJeu = option;
    Prefs.CantolinDeffered = cantolin;
    if (sorties) {
        RestaureSortiesInstruments(p, sorties);
        DisposeHandleMem(sorties);
    }
    sExport.prevus = prevusAvant;
    SetVolumeMaitreDocument(doc, volume > 0 ? volume : volumeAvant);
    return volume;
}

// While set, the blocks of the export come from the mix kept by the
// normalisation pass before the player renders any more.
Boolean sRejoueMixage = false;
Boolean sGardeMixage = true;

// Renders n blocks into the buffer and keeps each in the mix store.
void RendBlocsGardes(uint8_t *tampon, int32_t n, int32_t octetsBloc)
{
    for (int32_t k = 0; k < n; k++) {
        uint8_t *bloc = tampon + (size_t)k * octetsBloc;
        RazBlocMixagePris();
        AvanceHorlogeLecture();
        JoueTickPartition();
        RenduVoixNumeriquesDocument(GetDocumentJoue(), bloc, octetsBloc);
        MetAJourPistesJeu();
        if (!BlocMixagePris())
            GardeBlocPCM(bloc, octetsBloc);
    }
}

// The export's n blocks: the kept ones first, then blocks the player goes
// on to render. False when the store cannot be read back.
Boolean RendBlocsExport(uint8_t *tampon, int32_t n, int32_t octetsBloc)
{
    int32_t k = 0;
    for (; sRejoueMixage && k < n; k++) {
        Boolean erreur = false;
        if (!RejoueBlocMixage(tampon + (size_t)k * octetsBloc, octetsBloc, &gConfigNumerique, &erreur)) {
            sRejoueMixage = false;
            FermeMixageGarde();
            if (erreur)
                return false;
            break;
        }
    }
    if (k < n)
        RendBlocs(tampon + (size_t)k * octetsBloc, n - k, octetsBloc);
    return true;
}

// The normalisation pass of a render that keeps its mix: the player as the
// export started it renders the blocks the separate pass would render (the
// same blocks, the same peak) into the store, and the volume follows from
// their peak. The export then finishes the kept blocks at that volume
// instead of rendering them again. *garde tells whether the store holds
// them (false: nothing was changed but the player's position, and the
// separate pass must run); *arrete tells a stop.
int16_t PasseNormalisationGardee(DocumentModele *doc, int32_t blocs, int32_t octetsBloc, uint8_t *tampon, Boolean *arrete,
                                 Boolean *garde)
{
    PartitionHdl p = doc->partitionCourante;
    *garde = false;
    const uint8_t strict = Prefs.TailleStricte;
    Prefs.TailleStricte = 0;
    const uint32_t total = (uint32_t)CalculeTailleExport(p, 0, 0, 0);
    Prefs.TailleStricte = strict;
    const double echelle = (double)Hz(gConfigNumerique.SampleRate) / Hz(GetSampleRateSortie(nullptr));
    const uint64_t aRendre = (uint64_t)(total * echelle);
    const uint64_t parMorceau = (uint64_t)blocs * octetsBloc;
    const uint64_t morceaux = parMorceau > 0 ? (aRendre + parMorceau - 1) / parMorceau : 0;
    if (!OuvreMixageGarde((int64_t)morceaux * blocs * OctetsMixageBloc(octetsBloc, GetNbBitsSortie(nullptr))))
        return 0;
    const uint32_t prevusAvant = sExport.prevus;
    sExport.prevus = total;
    RazCretesMixage();
    uint64_t faits = 0;
    Boolean arret = false;
    for (uint64_t m = 0; m < morceaux && !arret; m++) {
        RendBlocsGardes(tampon, blocs, octetsBloc);
        faits += parMorceau;
        const uint32_t montres = (uint32_t)(faits / echelle);
        arret = !AfficheProgressionExport(kCouleurNormalisation, montres, montres);
    }
    sExport.prevus = prevusAvant;
    *arrete = arret;
    if (!TermineCaptureMixage() || arret) {
        FermeMixageGarde();
        *garde = arret;
        return 0;
    }
    *garde = true;
    sRejoueMixage = true;
    const int32_t crete = GetCretesMixage();
    const int16_t volume = crete > 0 ? (int16_t)(64 * 100 / crete > 255 ? 255 : 64 * 100 / crete) : 0;
    if (volume > 0)
        SetVolumeMaitreDocument(doc, volume);
    return volume;
}

Boolean Existe(const char *chemin)
{
    struct stat e;
    return stat(chemin, &e) == 0;
}

// The header, the main loop and the completion into the file open as the
// current file. False on a writer failure or a stop (the message is the
// caller's).
Boolean RendDansFichier(DocumentModele *doc, int16_t type, const FormatExportAudio *format, int32_t msAvant, uint8_t *tampon,
                        int32_t usables, int32_t octetsBloc, uint32_t prevus, int32_t maxOctets)
{
    const Boolean reechantillonne = Hz(gConfigNumerique.SampleRate) != Hz(format->sampleRate);
    FormatExportAudio entree = *format;
    entree.sampleRate = gConfigNumerique.SampleRate;
    entree.bits = (uint16_t)GetNbBitsSortie(nullptr);
    entree.stereo = (uint16_t)(GetNbCanauxSortie(nullptr) - 1);
    entree.masqueCanaux = gConfigNumerique.SpeakerMask;
    RazConversionFormatCD();
    const int32_t octetsFrame = (format->stereo + 1) * (format->bits / 8);
    uint32_t silence = (uint32_t)((format->bits / 8) * MulDivArrondi(msAvant, Hz(format->sampleRate), 1000) *
                                  (format->stereo + 1));
    uint32_t ecrits = 0;
    (void)doc;
    for (;;) {
        Morceau m = {tampon, 0, false};
        if (silence > 0) {
            m.octets = (int32_t)(silence < (uint32_t)usables ? silence : (uint32_t)usables);
            memset(tampon, format->bits == 8 ? 128 : 0, (size_t)m.octets);
            silence -= (uint32_t)m.octets;
        } else {
            const int32_t n = usables / octetsBloc;
            if (!RendBlocsExport(tampon, n, octetsBloc))
                return false;
            m.octets = n * octetsBloc;
            if (reechantillonne) {
                int32_t sortie = 0;
                void *cd = ConvertitEnFormatCD(&entree, tampon, m.octets, &sortie);
                if (!cd)
                    return false;
                m.donnees = (uint8_t *)cd;
                m.alloue = cd != (void *)tampon;
                m.octets = sortie;
            }
        }
        if (ecrits + (uint32_t)m.octets > prevus)
            m.octets = (int32_t)(prevus - ecrits) / octetsFrame * octetsFrame;
        Boolean ok = true;
        errno = 0;
        switch (type) {
        case kTypeExportAiff: ok = EcritBlocAiff(format, m.donnees, m.octets); break;
        case kTypeExportWav: ok = EcritBlocWav(format, m.donnees, m.octets); break;
        case kTypeExportBrut: ok = EcritBlocBrut(format, m.donnees, m.octets); break;
        case kTypeExportMP3: ok = EcritBlocMP3(format, m.donnees, m.octets, ecrits); break;
        case kTypeExportOgg: ok = EcritBlocOgg(format, m.donnees, m.octets); break;
        default: break;
        }
        if (!ok)
            NoteErreurEcriture();
        if (m.alloue)
            DisposePtrMem((Ptr)m.donnees);
        ecrits += (uint32_t)m.octets;
        const Boolean suite = AfficheProgressionExport(kCouleurRendu, ecrits, ecrits);
        if (!ok)
            return false;
        if ((maxOctets > 0 && (uint32_t)maxOctets <= ecrits) || ecrits >= prevus) {
            if (!suite)
                return false;
            break;
        }
        if (!suite)
            return false;
    }
    errno = 0;
    Boolean fini = true;
    switch (type) {
    case kTypeExportWav: fini = TermineFichierWav(format, ecrits); break;
    case kTypeExportAiff: fini = TermineFichierAiff(format, ecrits); break;
    case kTypeExportMP3: fini = TermineFichierMP3(format, sExport.tag); break;
    case kTypeExportOgg: fini = TermineFichierOgg(format, nullptr, ecrits, (int16_t)format->qualite); break;
    default: break;
    }
    if (!fini)
        NoteErreurEcriture();
    return fini;
}

// A file name beside the target for the render.
Boolean NomTemporaire(const char *cible, char *temporaire, size_t taille)
{
    for (int k = 0; k < 1000; k++) {
        if ((size_t)snprintf(temporaire, taille, "%s.part%d", cible, k) >= taille)
            return false;
        if (!Existe(temporaire))
            return true;
    }
    return false;
}

} // namespace

// The whole operation. `chemin` is the file to write; `direct` writes it in
// place (the save dispatch's own temporary file), otherwise beside it first.
static Boolean Rend(DocumentModele *doc, int16_t type, ReglagesExportAudio *reglages, char *nom, size_t taille,
                    int32_t maxOctets, Boolean direct)
{
    if (!doc || !doc->partitionCourante)
        return false;
    if (!ExtensionType(type))
        return false;
    PartitionHdl partition = doc->partitionCourante;
    Sauvegarde s;
    SauveEtat(doc, &s);
    const Boolean fixeAvant = sVolumeFixe;
    const ReglagesPostTraitement postDocumentAvant = sPostDocument;
    if (reglages) {
        s.prefs = Prefs;
        s.prefsSauvees = true;
    }
    sExport.porteeParoles = -1;
    StopLecture(true, false);
    PushPath("export");
    RecalculeSequenceMesures(partition, true);

    Boolean resultat = false;
    Boolean dialogue = false;
    Boolean abandon = false;
    sErreurEcriture = 0;
    char chemin[2 * kLongueurCheminMax + 2];
    chemin[0] = 0;
    if (nom && *nom)
        snprintf(chemin, sizeof chemin, "%s", nom);
    ReglagesExportAudio r;
    int32_t msAvant = 0;
    Boolean continuer = true;
    if (reglages) {
        r = *reglages;
        gConfigNumerique.SampleRate = r.sampleRate;
        gConfigNumerique.NbBits = (int16_t)(r.bits > 8 ? 16 : 8);
        gConfigNumerique.SpeakerMask = GetMasqueDefautCanaux(r.stereo ? 1 : 0);
        CompteCanauxMasque(&gConfigNumerique);
        if (r.volume >= 0)
            SetVolumeMaitreDocument(doc, r.volume);
        Prefs.NormaliseVolume = r.normalise;
        if (r.tailleStricte >= 0)
            Prefs.TailleStricte = (uint8_t)(r.tailleStricte != 0);
        SetQualiteExportCourante(r.qualite);
        int32_t prevus = CalculeTailleExport(partition, r.mesuresDecompte, r.msAvant, r.msApres);
        if (r.maxOctets > 0 && r.maxOctets < prevus)
            prevus = r.maxOctets;
        sExport.prevus = (uint32_t)prevus;
        if (!sExport.sansDialogue)
            dialogue = OuvreDialogueExport(doc, type, &r, (uint32_t)prevus);
        if (!chemin[0])
            snprintf(chemin, sizeof chemin, "%s%s", doc->cheminDossier, doc->titre[0] ? doc->titre : "Export");
    } else {
        memset(&r, 0, sizeof r);
        r.sampleRate = GetSampleRateSortie(nullptr);
        r.bits = (uint16_t)GetNbBitsSortie(nullptr);
        r.stereo = GetNbCanauxSortie(nullptr) > 1;
        r.volume = GetVolumeMaitreDocument(doc);
        r.normalise = Prefs.NormaliseVolume;
        r.tailleStricte = Prefs.TailleStricte;
        r.qualite = (uint32_t)(Prefs.QualiteExportNumerique < 0 ? 0 : Prefs.QualiteExportNumerique);
        r.msAvant = Prefs.dureeAvantExportNumerique;
        r.msApres = Prefs.dureeApresExportNumerique;
        r.mesuresDecompte = Prefs.nbMesuresMetronomeExportNumerique;
        SetQualiteExportCourante(r.qualite);
        dialogue = OuvreDialogueExport(doc, type, &r, 0);
        char choisi[kLongueurCheminMax + 1];
        continuer = dialogue && sAffichage->choisitOptions &&
                    sAffichage->choisitOptions(doc, type, &r, chemin[0] ? chemin : nullptr, choisi, sizeof choisi);
        if (continuer && !chemin[0])
            snprintf(chemin, sizeof chemin, "%s", choisi);
        if (continuer)
            sExport.prevus = (uint32_t)CalculeTailleExport(partition, r.mesuresDecompte, r.msAvant, r.msApres);
    }
    msAvant = r.msAvant;
    // MP3 is always made from 44100 Hz 16-bit samples; both compressed
    // kinds take at most two channels.
    if (continuer && (type == kTypeExportMP3 || type == kTypeExportOgg)) {
        if (type == kTypeExportMP3) {
            gConfigNumerique.SampleRate = PackSampleRate(44100);
            gConfigNumerique.NbBits = 16;
        }
        if (GetNbCanauxSortie(nullptr) > 2)
            gConfigNumerique.SpeakerMask = 3;
        CompteCanauxMasque(&gConfigNumerique);
        sExport.prevus = (uint32_t)CalculeTailleExport(partition, r.mesuresDecompte, r.msAvant, r.msApres);
        if (reglages && r.maxOctets > 0 && (uint32_t)r.maxOctets < sExport.prevus)
            sExport.prevus = (uint32_t)r.maxOctets;
    }
    if (continuer && !direct && !ForceExtension(chemin, sizeof chemin, type))
        continuer = false;
    if (continuer && nom && !direct && taille > strlen(chemin))
        strcpy(nom, chemin);

    // The file: written beside the target unless the caller owns it.
    char ecrit[2 * kLongueurCheminMax + 40];
    const Boolean cibleExiste = continuer && !direct && Existe(chemin);
    if (continuer) {
        if (direct)
            snprintf(ecrit, sizeof ecrit, "%s", chemin);
        else if (!NomTemporaire(chemin, ecrit, sizeof ecrit))
            continuer = false;
    }
    Boolean fichierOuvert = false;
    Boolean qualiteChangee = false;
    const Boolean transfert = continuer && !DialogueExportOuvert() && sAffichage && sAffichage->transfertActif &&
                              !sAffichage->transfertActif();
    if (transfert && sAffichage->debutTransfert)
        sAffichage->debutTransfert(chemin, kDelaiFenetreTransfert, sExport.prevus);
    if (continuer) {
        if (Prefs.QualiteExportNumerique != (int16_t)sExport.qualite) {
            Prefs.QualiteExportNumerique = (int16_t)sExport.qualite;
            SetQualiteExportNumerique((int16_t)sExport.qualite);
            qualiteChangee = !reglages;
        }
        SignaleCurseurAMontrer(kCurseurRendu);
        const Boolean d = DialogueExportOuvert();
        if (d && sAffichage->rendEnCours)
            sAffichage->rendEnCours();
        FormatExportAudio format;
        memset(&format, 0, sizeof format);
        format.document = doc;
        format.stereo = (uint16_t)(GetNbCanauxSortie(nullptr) - 1);
        format.masqueCanaux = (uint32_t)GetCodeCanauxSortie(nullptr);
        format.sampleRate = GetSampleRateSortie(nullptr);
        format.bits = (uint16_t)GetNbBitsSortie(nullptr);
        format.qualite = sExport.qualite;
        format.octets = maxOctets > 0 && (uint32_t)maxOctets < sExport.prevus ? (uint32_t)maxOctets : sExport.prevus;
        const Boolean reechantillonne = Hz(gConfigNumerique.SampleRate) > 44100;
        if (reechantillonne) {
            // The conversion gives 16-bit samples, stereo above one channel.
            const uint32_t frames = sExport.prevus / (uint32_t)(GetNbCanauxSortie(nullptr) * (GetNbBitsSortie(nullptr) / 8));
            format.bits = 16;
            if (format.stereo > 1) {
                format.stereo = 1;
                format.masqueCanaux = 3;
            }
            sExport.prevus = frames * (uint32_t)(format.stereo + 1) * 2;
            format.octets = maxOctets > 0 && (uint32_t)maxOctets < sExport.prevus ? (uint32_t)maxOctets
                                                                                    : sExport.prevus;
        }
        if (!OpenFile(ecrit, "wb")) {
            RapportAvertissement(true, kAlerteOuverture, chemin);
            continuer = false;
        } else {
            fichierOuvert = true;
        }
        uint8_t *tampon = nullptr;
        if (continuer) {
            gConfigNumerique.NbTampons = 2;
            gConfigNumerique.TailleTampons = 2048;
            gConfigNumerique.FX = 1;
            gConfigNumerique.NbVoix = 2048;
            gConfigNumerique.Qualite = sExport.qualite == 4 ? 3 : 1;
            CompteCanauxMasque(&gConfigNumerique);
            // The count-in goes to the player from its start.
            SetMesuresDecompte(r.mesuresDecompte);
            if (!DemarreRendu(doc, &s.sorties)) {
                if (!GetModeSilencieux())
                    RapportIncoherence("%s", kAlerteMusique);
                continuer = false;
            }
        }
        int32_t octetsBloc = gConfigNumerique.OctetsParBloc;
        int32_t usables = 0;
        if (continuer) {
            const int32_t t = Prefs.tailleBufferNumerique >= kTailleBufferMin ? Prefs.tailleBufferNumerique
                                                                                : kTailleBufferDefaut;
            usables = octetsBloc * (t / octetsBloc);
            if (usables <= 0)
                usables = octetsBloc;
            tampon = (uint8_t *)NewPtrMem((Size)usables, TELO_FOURCC('g', 'e', 'n', 'e'));
            if (!tampon) {
                RapportAvertissementStr(kChaineMemoire);
                continuer = false;
            }
        }
        if (continuer) {
            Boolean entete = true;
            Boolean encodeur = false;
            // The tag's lyrics come from the first sung staff unless a
            // staff was named.
            if (type == kTypeExportMP3 && sExport.porteeParoles < 0)
                for (int16_t i = 0; i < (*partition)->nbPortees; i++)
                    if (IsPorteeChantee((*partition)->portees[i])) {
                        sExport.porteeParoles = i;
                        break;
                    }
            if (type == kTypeExportWav)
                entete = EcritEnteteWav(&format);
            else if (type == kTypeExportAiff)
                entete = EcritEnteteAiff(&format);
            else if (type == kTypeExportMP3)
                entete = encodeur = OuvreExportMP3(&format, sExport.tag, sExport.porteeParoles,
                                                   sExport.parolesSynchro, sExport.parolesBrutes);
            else if (type == kTypeExportOgg)
                entete = encodeur = OuvreExportOgg(&format);
            if (d)
                BoutonStopExport();
            // Without a count-in (which the pass leaves out) the pass runs
            // on the export's own start and its mix is kept.
            Boolean garde = false;
            if (entete && Prefs.NormaliseVolume && sGardeMixage && r.mesuresDecompte <= 0 && octetsBloc > 0 &&
                usables / octetsBloc > 0) {
                Boolean arrete = false;
                const int16_t v = PasseNormalisationGardee(doc, usables / octetsBloc, octetsBloc, tampon, &arrete,
                                                           &garde);
                if (arrete)
                    entete = false;
                if (v > 0 && d && sAffichage->volumeTrouve)
                    sAffichage->volumeTrouve(v);
            }
            if (entete && Prefs.NormaliseVolume && !garde) {
                ArreteRendu();
                // A stop during the pass stops the export.
                Boolean arrete = false;
                const int16_t v = PasseNormalisation(doc, nullptr, &arrete);
                if (arrete)
                    entete = false;
                if (v > 0 && d && sAffichage->volumeTrouve)
                    sAffichage->volumeTrouve(v);
                SetMesuresDecompte(r.mesuresDecompte);
                if (entete && !DemarreRendu(doc, &s.sorties))
                    entete = false;
                octetsBloc = gConfigNumerique.OctetsParBloc;
            }
            if (entete && octetsBloc > 0 && usables / octetsBloc > 0) {
                usables = octetsBloc * (usables / octetsBloc);
                resultat = RendDansFichier(doc, type, &format, msAvant, tampon, usables, octetsBloc, format.octets,
                                           maxOctets);
            }
            if (!resultat) {
                // A stopped or failed render still closes its encoder.
                if (encodeur && type == kTypeExportMP3)
                    AbandonneExportMP3();
                else if (encodeur && type == kTypeExportOgg)
                    AbandonneExportOgg();
                // Told once the file is put away, so that the message can
                // say what became of it.
                abandon = true;
            }
        }
        // Clean-up of every path after the open.
        sRejoueMixage = false;
        FermeMixageGarde();
        if (tampon)
            DisposePtrMem((Ptr)tampon);
        Prefs.CantolinDeffered = s.cantolin;
        errno = 0;
        if (fichierOuvert && !CloseFile()) {
            if (resultat)
                NoteErreurEcriture();
            resultat = false;
            abandon = true;
        }
        ArreteRendu();
        SetMesuresDecompte(0);
        SetModeJeuPartition(partition, s.modeJeu);
        (*partition)->optionJeu = s.optionJeu;
        SetEtatTransport(0);
        if (s.sorties) {
            RestaureSortiesInstruments(partition, s.sorties);
            DisposeHandleMem(s.sorties);
            s.sorties = nullptr;
        }
        if (fichierOuvert && !direct) {
            // A complete file replaces the target; a partial one only takes
            // a free name, so that a stop never destroys a file.
            if (resultat || !cibleExiste) {
                errno = 0;
                if (rename(ecrit, chemin) != 0) {
                    NoteErreurEcriture();
                    unlink(ecrit);
                    resultat = false;
                    abandon = true;
                }
            } else {
                unlink(ecrit);
            }
        }
        if (abandon && sErreurEcriture)
            AlerteEcritureEchouee(chemin, sErreurEcriture, cibleExiste && !direct);
        else if (abandon)
            RapportAvertissement(true, "%s", kAlerteAbandon);
        if (resultat && type == kTypeExportAiff)
            FixeTypeFichier(chemin, TELO_FOURCC('T', 'V', 'O', 'D'), TELO_FOURCC('A', 'I', 'F', 'F'));
        else if (resultat && type == kTypeExportMP3)
            FixeTypeFichier(chemin, TELO_FOURCC('A', 'u', 'd', 'n'), TELO_FOURCC('M', 'P', 'E', 'G'));
        else if (resultat && type == kTypeExportOgg)
            FixeTypeFichier(chemin, TELO_FOURCC('A', 'u', 'd', 'n'), TELO_FOURCC('O', 'g', 'g', 'S'));
        // The desktop shows the folder that holds the new file.
        if (resultat && !direct && Prefs.ShowResultFile)
            TeloShowInFolder(chemin);
    }
    FermeDialogueExport();
    if (transfert && sAffichage->finTransfert)
        sAffichage->finTransfert();
    gConfigNumerique = s.config;
    CompteCanauxMasque(&gConfigNumerique);
    if (fixeAvant) {
        sPostDocument = postDocumentAvant;
        FixePostTraitementJoue(&sPostDocument);
    } else if (s.postFixe) {
        FixePostTraitementJoue(&s.post);
        sVolumeFixe = false;
    } else {
        FixePostTraitementJoue(nullptr);
        sVolumeFixe = false;
    }
    Prefs.CantolinDeffered = s.cantolin;
    if (qualiteChangee && sAffichage && sAffichage->preferencesChangees)
        sAffichage->preferencesChangees();
    PopPath("export");
    SignaleCurseurAMontrer(kCurseurFin);
    if (s.prefsSauvees)
        Prefs = s.prefs;
    sExport.prevus = 0;
    return resultat;
}

void SetGardeMixageNormalisation(Boolean garde) { sGardeMixage = garde; }

Boolean SauveAudioRenduDocument(DocumentModele *doc, int16_t type, ReglagesExportAudio *reglages, char *nom, size_t taille,
                        int32_t maxOctets)
{
    return Rend(doc, type, reglages, nom, taille, maxOctets, false);
}

int32_t ExporteFichierAudioRendu(DocumentModele *doc, const char *chemin, int16_t type)
{
    if (!chemin)
        return 0;
    char nom[kLongueurCheminMax + 1];
    snprintf(nom, sizeof nom, "%s", chemin);
    return Rend(doc, type, nullptr, nom, sizeof nom, 0, true) ? 1 : 0;
}

int16_t MesureCreteRenduDocument(DocumentModele *doc, ProgressionCreteProc progression)
{
    if (!doc || !doc->partitionCourante)
        return 0;
    const ConfigNumerique config = gConfigNumerique;
    const Boolean sansDialogue = progression == nullptr && !DialogueExportOuvert();
    if (sansDialogue) {
        RapportProgressionDebut(43, 0, kProprietaireExport);
        RapportProgressionMontre();
    }
    const int16_t v = PasseNormalisation(doc, progression, nullptr);
    if (sansDialogue)
        RapportProgressionFin(kProprietaireExport);
    gConfigNumerique = config;
    CompteCanauxMasque(&gConfigNumerique);
    return v;
}
