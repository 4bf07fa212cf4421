// The clock step, the tick of the playing score, the playback service and
// the idle routine. The clock is a double so that a fraction of a tick per
// block accumulates without drift; integer views truncate. Sounding notes
// live in each staff's fixed table, so an ordinary tick allocates nothing;
// only a loop repetition moves the player.
#include "BreHorloge.h"
#include "CantolinRendu.h"
#include "BreChantLecture.h"
#include "BreEnregistrementNumerique.h"
#include "BreDocumentDevant.h"
#include "BreDocumentModele.h"
#include "BreLois.h"
#include "SVUEPAGESuivi.h"
#include "ArithmetiqueMesures.h"
#include "BREPOBJ.h"
#include "BrePlayKit.h"
#include "BrePosition.h"
#include "BreVerrous.h"
#include "BreEtatTransport.h"
#include "BrePedales.h"
#include "Portees.h"
#include "ServicesLecture.h"
#include "TempoMaps.h"
#include "TimeManager.h"
#include "TypesPortees.h"

const double kPasHorlogeParTempo = 3.35238095245697;
// 2520 ticks: the 64th-note cell a tempo change is re-timed from.
static const int32_t kCelluleTempo = 2520;

static uint8_t gServiceEnCours;
static double gPasExport;

static EltPortee *ElementsPortee(PorteeHdl portee) { return (EltPortee *)*(*portee)->elements; }

void AvanceHorlogeLecture(void)
{
    const double horloge = gLecteur.horloge;
    const double pas = gLecteur.tempo * kPasHorlogeParTempo;
    if (gLecteur.tempo != gLecteur.tempoPrecedent) {
        const int32_t r = (int32_t)((int64_t)horloge % kCelluleTempo);
        if (r == 0) {
            gLecteur.cibleHorloge += pas;
        } else {
            // The part of the last block past the 64th-note boundary is
            // re-timed at the new tempo, and one whole block is added.
            const int64_t cellule = (int64_t)(horloge - r);
            const double pasAncien = gLecteur.tempoPrecedent * kPasHorlogeParTempo;
            const int64_t arriere = (int64_t)(horloge - pasAncien);
            const float x = (float)((double)(cellule - arriere) / pasAncien);
            const float facteur = 2.0f - x;
            gLecteur.cibleHorloge = (double)facteur * pas + (double)cellule;
        }
        gLecteur.tempoPrecedent = gLecteur.tempo;
    } else {
        gLecteur.cibleHorloge += pas;
    }
    // The clock never moves backwards and moves at least one tick a block.
    gLecteur.horloge = gLecteur.cibleHorloge >= horloge ? gLecteur.cibleHorloge : horloge + 1.0;
}

static Boolean PorteeSonne(const Portee *p)
{
    return p->audible && !p->muette && !(p->chantee && EstChantActif());
}

void ArreteNotesDues(PorteeHdl portee, uint8_t drapeau)
{
    LecteurPortee *lecteur = &(*portee)->lecteur;
    const int32_t nbElements = (*portee)->nbElements;
    int16_t i = 0;
    while (i < lecteur->nbNotes) {
        NoteEnCours &n = lecteur->notes[i];
        if (n.element < 0 || n.element >= nbElements || (double)n.fin > gLecteur.position) {
            i++;
            continue;
        }
        if (lecteur->driver.ArreteNote)
            lecteur->driver.ArreteNote(portee, lecteur, &ElementsPortee(portee)[n.element], (int16_t)n.note,
                                       drapeau);
        lecteur = &(*portee)->lecteur;
        for (int16_t k = i; k + 1 < lecteur->nbNotes; k++)
            lecteur->notes[k] = lecteur->notes[k + 1];
        NoteEnCours &libre = lecteur->notes[--lecteur->nbNotes];
        libre.element = -1;
        libre.note = 0xFFFF;
    }
}

void DemarreNotesDues(void)
{
    PartitionHdl partition = gLecteur.partition;
    if (!partition)
        return;
    const Boolean joue = (*partition)->modeJeu == kModeJeuOrdre;
    for (int16_t s = 0; s < (*partition)->nbPortees; s++) {
        PorteeHdl portee = (*partition)->portees[s];
        Portee *p = *portee;
        if (p->lecteur.nbNotes == 0 || !PorteeSonne(p) || !p->lecteur.driver.JoueNote)
            continue;
        for (int16_t i = 0; i < (*portee)->lecteur.nbNotes; i++) {
            LecteurPortee *lecteur = &(*portee)->lecteur;
            NoteEnCours &n = lecteur->notes[i];
            if (n.element < 0 || n.demarree || (double)n.debut > gLecteur.position ||
                n.element >= (*portee)->nbElements)
                continue;
            const int32_t ms = TicksToMs(partition, (uint32_t)(n.fin > 0 ? n.fin : 0), joue) -
                               TicksToMs(partition, (uint32_t)(n.debut > 0 ? n.debut : 0), joue);
            if (ms <= 0)
                continue;
            n.demarree = 1;
            lecteur->driver.JoueNote(portee, lecteur, &ElementsPortee(portee)[n.element], n.note, n.hauteur,
                                     n.velocite, n.ornement, ms);
        }
    }
}

// Slot 3 of every staff that sounds and is not a rhythm staff or a staff
// carrying interpretation rules (a drum staff always gets it).
static void MiseAJourTickSorties(PartitionHdl partition)
{
    for (int16_t s = 0; s < (*partition)->nbPortees; s++) {
        PorteeHdl portee = (*partition)->portees[s];
        const Portee *p = *portee;
        if (!p->audible || p->muette || !p->lecteur.driver.TickSortie)
            continue;
        if (PorteeUtiliseLois(portee))
            continue;
        (*portee)->lecteur.driver.TickSortie(portee, &(*portee)->lecteur);
    }
}

static void FinTick(PartitionHdl partition)
{
    DemarreNotesDues();
    RazCanauxMidiFlush();
    MiseAJourTickSorties(partition);
}

static void ArreteNotesDuesToutes(PartitionHdl partition)
{
    for (int16_t s = 0; s < (*partition)->nbPortees; s++)
        if ((*(*partition)->portees[s])->lecteur.nbNotes > 0)
            ArreteNotesDues((*partition)->portees[s], 0);
}

static void DemarreDecompteBoucle(void)
{
    const int16_t mesures = GetPrefMesuresMetronomeBoucle();
    if (mesures != 0)
        SetMesuresDecompte(mesures);
}

// Loop repetition of the play range (step 8 of the tick).
static void RepeteZone(PartitionHdl partition)
{
    const int32_t pos = (int32_t)gLecteur.position;
    const uint32_t note = ConvertitTempsJoueEnNote(partition, (uint32_t)(pos > 0 ? pos : 0));
    gLecteur.ticksJouesTotal += pos;
    gLecteur.msJouesTotal += TicksToMs(partition, note, false);
    gLecteur.tempo = gLecteur.tempoPrecedent = GetTempoBasePartition(partition);
    RecalculeFenetreLecture();
    const int32_t nouvelle = (int32_t)gLecteur.position;
    gLecteur.ticksJouesTotal -= nouvelle;
    gLecteur.msJouesTotal -= TicksToMs(partition, (uint32_t)(nouvelle > 0 ? nouvelle : 0), false);
    DemarreDecompteBoucle();
}

// Loop of the whole score from its start (step 9 of the tick); false when
// the end was reached again.
static Boolean RepetePartition(PartitionHdl partition)
{
    const int32_t pos = (int32_t)gLecteur.position;
    gLecteur.ticksJouesTotal += pos;
    gLecteur.msJouesTotal += TicksToMs(partition, (uint32_t)(pos > 0 ? pos : 0), true);
    gLecteur.tempo = gLecteur.tempoPrecedent = GetTempoBasePartition(partition);
    gLecteur.positionOrdre = 0;
    gLecteur.mesureCourante = (int16_t)GetMesureAuTemps(partition, (uint32_t)gLecteur.debutZone);
    PositionnePorteesAuTemps(partition, gLecteur.debutZone);
    gLecteur.finAtteinte = 0;
    // Notes sounding at the restart keep their remaining length.
    for (int16_t s = 0; s < (*partition)->nbPortees; s++) {
        LecteurPortee *lecteur = &(*(*partition)->portees[s])->lecteur;
        for (int16_t i = 0; i < lecteur->nbNotes; i++)
            if (lecteur->notes[i].element >= 0) {
                lecteur->notes[i].debut -= pos;
                lecteur->notes[i].fin -= pos;
            }
    }
    gLecteur.horloge = gLecteur.cibleHorloge = gLecteur.position = 0.0;
    gLecteur.debutMesureHorloge = gLecteur.debutMesureJoue = 0;
    gLecteur.finMesure = gLecteur.finMesureReportee = GetDureeMesure(partition, gLecteur.mesureCourante);
    if ((*partition)->modeJeu == kModeJeuOrdre &&
        ((*partition)->mesureDepart > 0 || (*partition)->passageDepart >= 1)) {
        const int32_t t = GetDebutJoueMesureDepart(partition);
        if (t >= 0)
            AllerAPositionLecture(t);
    }
    DemarreDecompteBoucle();
    return !gLecteur.finAtteinte;
}

// Element starts of one staff (step 11 of the tick).
static void PrendElementsDus(PartitionHdl partition, PorteeHdl portee, int32_t rel)
{
    LecteurPortee *lecteur = &(*portee)->lecteur;
    if (lecteur->instrument && lecteur->driver.HorlogeSortie)
        lecteur->driver.HorlogeSortie(portee, lecteur, gLecteur.tempsJouePrecedent);
    lecteur = &(*portee)->lecteur;
    while (lecteur->prochainElement >= 0 && lecteur->prochainElement < (*portee)->nbElements &&
           rel >= lecteur->tempsProchainElement) {
        const int32_t i = lecteur->prochainElement;
        EltPortee *element = &ElementsPortee(portee)[i];
        if (PorteeSonne(*portee) && lecteur->driver.JoueNote) {
            const int32_t temps = lecteur->tempsProchainElement + (int32_t)GetDebutMesure(partition, gLecteur.mesureCourante);
            PrepareNotesElement(portee, lecteur, i, element, DecaleTempsAvance(partition, temps, true), true);
            lecteur = &(*portee)->lecteur;
            element = &ElementsPortee(portee)[i];
        }
        lecteur->prochainElement = i + 1;
        // A chord's notes start together: only its last element advances time.
        if (element->drapeaux & kDrapeauAccord)
            continue;
        lecteur->tempsProchainElement += (int32_t)element->duree;
        if (rel < lecteur->tempsProchainElement)
            break;
    }
}

static void TickDecompte(PartitionHdl partition)
{
    ArreteNotesDuesToutes(partition);
    const int32_t horloge = (int32_t)gLecteur.horloge;
    PrepareTempsMetronome(partition, gLecteur.mesureCourante, horloge, true);
    if (!JoueTempsMetronome(partition, (int32_t)(gLecteur.horloge - gLecteur.position), false)) {
        SetMesuresDecompte(0);
        // The count-in is not played time: the score resumes where it was.
        gLecteur.cibleHorloge = gLecteur.horloge = gLecteur.position;
    }
    FinTick(partition);
}

void JoueTickPartition(void)
{
    PartitionHdl partition = gLecteur.partition;
    if (!partition)
        return;
    if (EstDecompteActif()) {
        TickDecompte(partition);
        return;
    }
    gLecteur.tempsJouePrecedent =
        (int32_t)(gLecteur.debutMesureJoue + gLecteur.position - gLecteur.debutMesureHorloge);
    gLecteur.position = gLecteur.horloge;
    ArreteNotesDuesToutes(partition);
    int32_t rel = (int32_t)(gLecteur.position - gLecteur.debutMesureHorloge);
    if (gLecteur.finAtteinte) {
        FinTick(partition);
        return;
    }
    int32_t mesureMetronome = gLecteur.mesureCourante >= 0 ? gLecteur.mesureCourante : 1;
    const int32_t longueur = gLecteur.finMesure - gLecteur.debutMesureJoue;
    if (rel >= longueur) {
        rel -= longueur;
        const int16_t ancienne = gLecteur.mesureCourante;
        const int32_t d = GetDureeMesure(partition, ancienne);
        gLecteur.positionOrdre++;
        const int32_t suivante = GetMesureOrdreJeu(partition, gLecteur.positionOrdre);
        if (suivante >= 0) {
            gLecteur.debutMesureHorloge = gLecteur.finMesureReportee;
            gLecteur.debutMesureJoue = gLecteur.finMesure;
            gLecteur.finMesure = gLecteur.finMesureReportee =
                gLecteur.debutMesureJoue + GetDureeMesure(partition, (int16_t)suivante);
            if (suivante < (*partition)->nbMesures) {
                for (int16_t s = 0; s < (*partition)->nbPortees; s++)
                    (*(*partition)->portees[s])->lecteur.tempsProchainElement -= d;
                gLecteur.mesureCourante = (int16_t)suivante;
                if (suivante != ancienne + 1)
                    SautMesure((int16_t)suivante);
            } else {
                gLecteur.finAtteinte = 1;
                gLecteur.tempsFin = TickCount();
            }
            mesureMetronome = suivante;
        } else {
            gLecteur.finAtteinte = 1;
            gLecteur.tempsFin = TickCount();
            mesureMetronome = ancienne + 1;
        }
    }
    PrepareTempsMetronome(partition, mesureMetronome, rel, false);
    JoueTempsMetronome(partition, rel, true);

    const int32_t pos = (int32_t)gLecteur.position;
    const int32_t note = gLecteur.modeJeu == kModeJeuZone
                             ? pos
                             : (int32_t)ConvertitTempsJoueEnNote(partition, (uint32_t)(pos > 0 ? pos : 0));
    gLecteur.tempo = GetTempoMoment(partition, (uint32_t)(note > 0 ? note : 0));
    ActualiseNiveauxLecture(partition, pos);
    JouePedalesDues(partition, note);
    ActualiseCourbesTemps(partition, note);

    if (gLecteur.finZoneHorloge != 0 &&
        (gLecteur.position < 0 || gLecteur.position >= gLecteur.finZoneHorloge || gLecteur.finAtteinte)) {
        if (!gLecteur.boucle) {
            gLecteur.finAtteinte = 1;
            gLecteur.tempsFin = TickCount();
        } else {
            RepeteZone(partition);
            // The player moved: the elements due are those of the range start.
            rel = (int32_t)(gLecteur.position - gLecteur.debutMesureHorloge);
        }
    }
    if (gLecteur.finAtteinte) {
        if (gLecteur.modeJeu == kModeJeuDocument) {
            DocumentModele *doc = gLecteur.document;
            const int16_t n = doc ? doc->nbPartitions : 0;
            int16_t k = (int16_t)(gLecteur.indexPartitionDocument + 1);
            if (k >= n && !gLecteur.boucle)
                return;
            ArreteToutesPortees(partition);
            if (k >= n)
                k = 0;
            gLecteur.indexPartitionDocument = k;
            if (!doc || !InitPositionLecture(doc->listePartitions[k]))
                return;
            partition = gLecteur.partition;
            gLecteur.finAtteinte = 0;
            DemarreDecompteBoucle();
            rel = (int32_t)(gLecteur.position - gLecteur.debutMesureHorloge);
        } else {
            if (!gLecteur.boucle || GetEtatTransport() != 1)
                return;
            if (!RepetePartition(partition))
                return;
            rel = (int32_t)(gLecteur.position - gLecteur.debutMesureHorloge);
        }
    }
    if (EstDecompteActif()) {
        RazCanauxMidiFlush();
        MiseAJourTickSorties(partition);
        return;
    }
    for (int16_t s = 0; s < (*partition)->nbPortees; s++)
        PrendElementsDus(partition, (*partition)->portees[s], rel);
    FinTick(partition);
}

Boolean JoueBlocLecture(void)
{
    if (!gLecteur.partition || EstLecteurOccupe())
        return false;
    AvanceHorlogeLecture();
    JoueTickPartition();
    return true;
}

static void (*sServicesInterface[kNbServicesInterfaceLecture])(void);

void InstalleServiceInterfaceLecture(ServiceInterfaceLecture service, void (*routine)(void))
{
    if (service >= 0 && service < kNbServicesInterfaceLecture)
        sServicesInterface[service] = routine;
}

static void AppelleServiceInterface(ServiceInterfaceLecture service)
{
    if (sServicesInterface[service])
        sServicesInterface[service]();
}

void ServiceLecture(Boolean avecInterface)
{
    if (gServiceEnCours)
        return;
    gServiceEnCours = 1;
    // The singer synthesises ahead of the player (inside the audio-data
    // lock, which it takes itself), then the audio tracks and the sung
    // staves' streams read ahead.
    ServiceSyntheseChant(avecInterface);
    EntreSectionLecteur();
    MetAJourPistesJeu();
    SortSectionLecteur();
    if (avecInterface) {
        // The audio recording's capture goes to its file, on the main
        // thread only (the output's timer runs this without interface).
        ServiceEnregistrementNumerique();
        // What the singer asked for from the timer thread.
        TraiteDemandesChant();
        // What the MIDI input played goes to the recording that runs.
        AppelleServiceInterface(kServiceCaptureMidi);
        // The palettes' timers: the blinking pause button among them.
        AppelleServiceInterface(kServiceMinuteriesPalettes);
        IdlePortees();
    }
    gServiceEnCours = 0;
}

// The end wait in milliseconds: the outputs' delays and the lead-in.
static int32_t AttenteFin(void)
{
    int32_t attente = GetDelaiSortieMidi() / 5;
    attente = attente > 0 ? attente * 5 : 0;
    if (gLecteur.partition)
        attente = (int32_t)((double)(*gLecteur.partition)->avanceLecture * 5.0 + attente);
    return attente;
}

Boolean FinAttenteEcoulee(void)
{
    return gLecteur.finAtteinte && TickCount() > gLecteur.tempsFin + (uint32_t)AttenteFin() * 60 / 1000;
}

// The window side of playing: the view follows the played time (not after
// a stop), then note audition, the player's services and the play marker.
static void ServicesInterface(Boolean depuisAudition)
{
    if (!depuisAudition)
        SuitLectureDocument();
    TacheAuditionIdle();
    ServiceLecture(true);
    IdleCurseurLecture();
    AppelleServiceInterface(kServiceCompteurLecture);
    AppelleServiceInterface(kServiceBulleAide);
    AppelleServiceInterface(kServiceClignotementPalettes);
}

void TacheLectureIdle(void)
{
    if (gLecteur.demarrage)
        return;
    // The sound card's stream gave up: playback stops here, on the main
    // thread, and the stream may be tried again by the next start.
    Boolean arret = GetEchecSortiePCM();
    if (!arret && gLecteur.finAtteinte && gLecteur.partition && FinAttenteEcoulee())
        arret = true;
    if (!arret) {
        ServicesInterface(false);
        return;
    }
    EffaceCurseurLecture(GetDocumentJoue());
    gLecteur.finAtteinte = 0;
    SetMesuresDecompte(0);
    if (GetEtatTransport() != 0)
        TermineLecture(false, false);
    EffaceEchecSortiePCM();
    ServicesInterface(true);
}

Boolean IdlePortees(void)
{
    PartitionHdl partition = gLecteur.partition;
    DocumentModele *devant = partition ? nullptr : GetDocumentModeleDevant();
    if (devant)
        partition = devant->partitionCourante;
    if (!partition)
        return false;
    Boolean resultat = false;
    for (int16_t s = 0; s < (*partition)->nbPortees; s++) {
        PorteeHdl portee = (*partition)->portees[s];
        if ((*portee)->procIdle && (*portee)->procIdle(portee))
            resultat = true;
    }
    return resultat;
}

void SetPasExport(double ticks) { gPasExport = ticks; }

// Whether a note of the score still sounds past the player's position: one
// played late, or held over the last bar line, ends after the score does.
static Boolean NotesTenuesApresPosition(PartitionHdl partition)
{
    for (int16_t s = 0; partition && s < (*partition)->nbPortees; s++) {
        const LecteurPortee *l = &(*(*partition)->portees[s])->lecteur;
        for (int16_t i = 0; i < l->nbNotes; i++)
            if (l->notes[i].element >= 0 && l->notes[i].demarree && (double)l->notes[i].fin > gLecteur.position)
                return true;
    }
    return false;
}

Boolean JoueTickExport(void)
{
    JoueTickPartition();
    gLecteur.tempoPrecedent = gLecteur.tempo;
    gLecteur.cibleHorloge += gPasExport;
    gLecteur.horloge = gLecteur.cibleHorloge;
    if (!gLecteur.finAtteinte)
        return true;
    // The render goes on past the end until the last notes have ended, so
    // that each is written with its length, not cut by the stop.
    if (GetEtatTransport() != 0 && NotesTenuesApresPosition(gLecteur.partition))
        return true;
    SetMesuresDecompte(0);
    if (GetEtatTransport() != 0)
        TermineLecture(false, false);
    return false;
}

double GetHorlogeLecture(void) { return gLecteur.horloge; }
int32_t GetHorlogeLectureEntier(void) { return (int32_t)gLecteur.horloge; }
int32_t GetPositionLecture(void) { return (int32_t)gLecteur.position; }
int32_t GetDebutMesureHorloge(void) { return gLecteur.debutMesureHorloge; }
int32_t GetTempsJoue(void)
{
    return (int32_t)(gLecteur.debutMesureJoue + gLecteur.position - gLecteur.debutMesureHorloge);
}
void SetHorlogeLecture(double ticks) { gLecteur.horloge = ticks; }
int32_t GetTicksJouesTotal(void) { return gLecteur.ticksJouesTotal; }
int32_t GetMsJouesTotal(void) { return gLecteur.msJouesTotal; }
