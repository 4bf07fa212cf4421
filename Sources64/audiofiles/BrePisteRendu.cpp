// Rendering a staff into an audio track: see the header. The render runs
// as the score export's does (render flag set, player stepped one output
// block at a time), mono at 44100 Hz or the configured rate above it,
// with effects off, until the player reaches the end of the score.
#include "BrePisteRendu.h"

#include "BREDYNAMICS.h"
#include "BREPOBJ.h"
#include "Annulation.h"
#include "BreRapports.h"
#include "BreSignauxDocument.h"
#include "BreDocumentModele.h"
#include "BreDriverSortie.h"
#include "BreHorloge.h"
#include "BreMixMaitre.h"
#include "BreOrdreJeu.h"
#include "BreEtatTransport.h"
#include "BrePistesJeu.h"
#include "BrePlayKit.h"
#include "BreRenduPartition.h"
#include "BreSortieNum.h"
#include "ConfigNumerique.h"
#include "Flux.h"
#include "Memory.h"
#include "PorteeNumeriqueInstallation.h"
#include "Portees.h"
#include "PreferencesGenerales.h"
#include "SINSTRUM.h"
#include "ServicesLecture.h"
#include "TempoMaps.h"
#include "TempsEchantillons.h"
#include "TypesPortees.h"

#include <string.h>

#include <vector>

namespace {

enum {
    kCurseurRendu = 39,
    kCurseurFin = 40,
    kLegendeConversion = 27,
    kChaineMemoire = 405,
    kTailleBufferDefaut = 262144,
    kFrequenceMinimale = 44100,
    kVolumeUnite = 128,
    kProprietaireConversion = TELO_FOURCC('C', 'v', 't', 'P')
};

const char *const kNomAction = "Render Staff to Audio Track";

// Play codes of the staves attached to another one (lyrics, chords...),
// which keep sounding with it.
Boolean EstAttachee(PorteeHdl p, int16_t cible)
{
    const uint32_t code = (*p)->dependance;
    return (code == 4 || code == 5 || code == 6 || code == 8) && (*p)->porteeReference == cible;
}

void RendBlocs(uint8_t *tampon, int32_t n, int32_t octetsBloc)
{
    for (int32_t k = 0; k < n; k++) {
        AvanceHorlogeLecture();
        JoueTickPartition();
        RenduVoixNumeriquesDocument(GetDocumentJoue(), tampon + (size_t)k * octetsBloc, octetsBloc);
        MetAJourPistesJeu();
    }
}

} // namespace

void SilencePorteesRendu(PartitionHdl partition, PorteeHdl cible, uint8_t *actives, uint8_t *audibles)
{
    if (!partition || !cible)
        return;
    const int16_t index = (*cible)->index;
    for (int16_t s = 0; s < (*partition)->nbPortees; s++) {
        PorteeHdl p = (*partition)->portees[s];
        if (!p)
            continue;
        actives[s] = (*p)->lectureActive;
        audibles[s] = (*p)->audible;
        if (p != cible && !EstAttachee(p, index) && (*p)->type != kPorteeAccords) {
            (*p)->lectureActive = 0;
            (*p)->audible = 0;
        }
    }
}

void RetablitLecturePortees(PartitionHdl partition, int16_t n, const uint8_t *actives, const uint8_t *audibles)
{
    // The staves the player made for the render are gone: those that
    // remain are the ones silenced, in their order.
    for (int16_t s = 0; partition && s < n && s < (*partition)->nbPortees; s++) {
        PorteeHdl p = (*partition)->portees[s];
        if (!p)
            continue;
        (*p)->lectureActive = actives[s];
        (*p)->audible = audibles[s];
    }
}

Boolean ConvertitPorteeEnPisteAudio(PorteeHdl portee)
{
    if (!portee || !(*portee)->partition)
        return false;
    PartitionHdl partition = (*portee)->partition;
    const ConfigNumerique config = gConfigNumerique;
    SignaleCurseurAMontrer(kCurseurRendu);
    StopLecture(true, false);
    // One undo gives the staff back with its notes, and its instrument's
    // output with it.
    DocumentModele *doc = (*partition)->document;
    const Boolean annulable = doc && PrepareUndo(doc, kPartiePortees | kPartieInstruments, 0);
    if (annulable)
        SetNomDerniereAction(doc, kNomAction);
    const uint8_t modeJeu = (*partition)->modeJeu;
    const uint8_t optionJeu = (*partition)->optionJeu;
    SetModeJeuPartition(partition, 0);
    (*partition)->optionJeu = (uint8_t)(optionJeu & ~1u);

    // The track is played through the master volume like every staff: it
    // is rendered at unity, or the master volume would apply twice and the
    // track would sound fainter than the staff did.
    const ReglagesPostTraitement *postJoue = GetPostTraitementJoue();
    const Boolean postFixe = postJoue != nullptr;
    ReglagesPostTraitement postAvant;
    if (postFixe)
        postAvant = *postJoue;
    else
        InitPostTraitement(&postAvant);
    ReglagesPostTraitement postRendu = postAvant;
    postRendu.Volume = kVolumeUnite;
    FixePostTraitementJoue(&postRendu);

    // The render configuration: mono, at least 44100 Hz.
    uint32_t hz = UnpackSampleRate(gConfigNumerique.SampleRate);
    if (hz < kFrequenceMinimale)
        hz = kFrequenceMinimale;
    gConfigNumerique.SampleRate = PackSampleRate(hz);
    gConfigNumerique.SpeakerMask = 4;
    CompteCanauxMasque(&gConfigNumerique);
    gConfigNumerique.NbVoix = 2048;
    gConfigNumerique.Qualite = 3;
    gConfigNumerique.FX = 0;
    gConfigNumerique.NbTampons = 2;
    gConfigNumerique.TailleTampons = 2048;
    LibereTempoMaps(partition);
    const int32_t fin = GetDernierTempsSequence(partition);
    const int16_t bits = gConfigNumerique.NbBits == 8 ? 8 : 16;

    // The staff sounds through the sample synthesiser.
    const int16_t ins = (*portee)->indexInstrument;
    OSType sortieAvant = 0;
    if (ins >= 0 && ins < (*partition)->nbInstruments) {
        sortieAvant = (*partition)->instruments[ins].sortie;
        if (sortieAvant != kSortieObsn && sortieAvant != kSortieZels)
            (*partition)->instruments[ins].sortie = kSortieObsn;
    }

    // An output still open from playing is closed before the render.
    if (!GetRenduEnCours() && EstSortieNumeriqueOuverte())
        FermeSortieNumerique(true);
    SetRenduEnCours(true);
    const int32_t prevus = fin > 0 ? TickToEchantillon(partition, hz, (uint32_t)fin) : 0;
    const int16_t flux = NewFlux("FlxCvt", (uint32_t)(prevus > 0 ? prevus : 0), kStockageMemoire, PackSampleRate(hz), bits);
    Boolean complet = false;
    if (flux > 0 && DemarreLectureRendu(partition, kModeLectureJoue) && gConfigNumerique.OctetsParBloc > 0) {
        RapportProgressionDebut(kLegendeConversion, (uint32_t)(fin > 0 ? fin : 0), kProprietaireConversion);
        const int32_t octetsBloc = gConfigNumerique.OctetsParBloc;
        const Size taille = Prefs.tailleBufferNumerique > 0 ? Prefs.tailleBufferNumerique : kTailleBufferDefaut;
        uint8_t *tampon = (uint8_t *)NewPtrMem(taille, TELO_FOURCC('g', 'e', 'n', 'e'));
        if (!tampon) {
            RapportErreurGraveStr(kChaineMemoire);
        } else {
            // Every other staff is silenced but those attached to this one
            // and the tempo staves.
            const int16_t n = (*partition)->nbPortees;
            std::vector<uint8_t> actives((size_t)n), audibles((size_t)n);
            SilencePorteesRendu(partition, portee, actives.data(), audibles.data());
            const int32_t blocs = (int32_t)(taille / octetsBloc);
            const int32_t octetsEch = bits / 8;
            // The player reports its end long after the last release: the
            // track ends two seconds past the score, as an export does.
            const int64_t limite = (int64_t)prevus + (int64_t)hz * 2;
            int64_t ecrits = 0;
            Boolean annule = false;
            for (;;) {
                if (blocs <= 0) {
                    WriteFluxNatif(tampon, 0, flux);
                    RapportProgressionAnnulee((uint32_t)gLecteur.horloge, kProprietaireConversion);
                    complet = true;
                    break;
                }
                RendBlocs(tampon, blocs, octetsBloc);
                int32_t nb = blocs * octetsBloc / octetsEch;
                if (ecrits + nb > limite)
                    nb = (int32_t)(limite - ecrits);
                if (WriteFluxNatif(tampon, nb, flux) != nb)
                    break;
                ecrits += nb;
                if (RapportProgressionAnnulee((uint32_t)gLecteur.horloge, kProprietaireConversion)) {
                    annule = true;
                    break;
                }
                if (GetFinAtteinte() || ecrits >= limite) {
                    complet = true;
                    break;
                }
            }
            (void)annule;
            RetablitLecturePortees(partition, n, actives.data(), audibles.data());
            DisposePtrMem((Ptr)tampon);
        }
        RapportProgressionFin(kProprietaireConversion);
    }
    if (gLecteur.partition)
        TermineLecture(true, false);
    SetRenduEnCours(false);
    SetModeJeuPartition(partition, modeJeu);
    (*partition)->optionJeu = optionJeu;
    SetEtatTransport(0);
    gConfigNumerique = config;
    CompteCanauxMasque(&gConfigNumerique);
    FixePostTraitementJoue(postFixe ? &postAvant : nullptr);
    if (!complet) {
        // Nothing of the staff is lost: it keeps its notes and its kind.
        if (ins >= 0 && ins < (*partition)->nbInstruments && sortieAvant)
            (*partition)->instruments[ins].sortie = sortieAvant;
        if (flux > 0)
            DisposeFlux(flux);
        if (annulable)
            OublieDerniereUnit(doc);
        SignaleCurseurAMontrer(kCurseurFin);
        return false;
    }
    const int16_t ancien = (*portee)->fluxPiste;
    InstallePorteeAudio(portee, PackSampleRate(hz), bits);
    const int16_t installe = (*portee)->fluxPiste;
    VidePortee(portee);
    EffaceDynamiquesPortee(portee);
    if (installe > 0 && installe != flux)
        DisposeFlux(installe);
    if (ancien > 0 && ancien != flux && ancien != installe)
        DisposeFlux(ancien);
    (*portee)->muette = 0;
    (*portee)->fluxPiste = flux;
    CalculePassagesMesures(partition);
    SignaleCurseurAMontrer(kCurseurFin);
    return true;
}
