#include "BreApercuMotif.h"

#include "AccordsPortee.h"
#include "Accompagnement.h"
#include "ArithmetiqueMesures.h"
#include "BREPOBJ.h"
#include "BreCurseurs.h"
#include "BrePaletteJoue.h"
#include "BrePalettes.h"
#include "BrePlayKit.h"
#include "Events.h"
#include "MouseKeys.h"
#include "QuickDrawRecords.h"
#include "BreHorloge.h"
#include "BreSouris.h"
#include "Memory.h"
#include "CursorMouse.h"
#include "TimeManager.h"
#include "Portees.h"
#include "QuickDraw.h"
#include "SGSTRYTH.h"
#include "BreJukeboxLecture.h"

#include <cstring>

namespace {

// The list of a preview's staves.
const OSType kTagListeApercu = TELO_FOURCC('l', 'p', 'r', 'y');

enum {
    kCurseurAttente = 6,
    kCurseurFleche = 5,
};

// The settings the preview changes, as they were.
struct EtatPartition {
    uint8_t modeJeu, optionJeu, filtreVue, ordreNote, selectionSeule, genreSelection;
    LongRect selection;
};

// A hidden staff for one track: its instrument, a copy of its elements
// with their attachments dropped, and the generated-accompaniment source
// the removal of generated staves looks for.
PorteeHdl CreePorteeApercu(PartitionHdl partition, const PisteRythme &piste)
{
    PorteeHdl p = CreePorteeSimple(partition, kPorteeStandard, 2);
    if (!p)
        return nullptr;
    (*p)->octetAffichageGroupe = 1;
    (*p)->indexInstrument = piste.instrument;
    (*p)->dependance = kSourceAccompagnementRythmes;
    uint32_t t = 0;
    for (int32_t k = 0; k < piste.nbElements; k++) {
        EltPortee e = ((const EltPortee *)*piste.elements)[k];
        const Boolean accord = (e.drapeaux & kDrapeauAccord) != 0;
        if (e.hauteur >= 0) {
            e.attributs = 0xFFFF;
            e.debut = kPasDeDebut;
            // A failed note leaves the listening one note short, no more.
            InsereNote(p, &e, t, false);
        }
        if (!accord)
            t += e.duree;
    }
    return p;
}

// Removes the preview's own staves, last made first: the removal of the
// generated accompaniment takes only the staves of its own source, and
// these must not outlive the call.
void RetirePorteesApercu(PartitionHdl partition, PorteeHdl *nouvelles, int16_t n)
{
    for (int16_t j = (int16_t)(n - 1); j >= 0; j--)
        for (int16_t i = (int16_t)((*partition)->nbPortees - 1); i >= 0; i--)
            if ((*partition)->portees[i] == nouvelles[j]) {
                SupprimePortee(partition, i, 0);
                break;
            }
    SupprimePorteesAccompagnement(partition);
}

} // namespace

namespace {

// How long one pass of the bars lasts at the score's tempo, in ticks of
// 1/60 s, with room to spare: the pass ends sooner.
uint32_t DureeMaxPasse(PartitionHdl partition, int32_t premiere, int32_t derniere)
{
    const int64_t duree = (int64_t)GetDebutMesure(partition, derniere + 1) - GetDebutMesure(partition, premiere);
    const int64_t tempo = (*partition)->tempo > 0 ? (*partition)->tempo : 120;
    // 40320 ticks a quarter note, tempo quarters a minute.
    const int64_t soixantiemes = duree > 0 ? duree * 3600 / (40320 * tempo) : 0;
    return (uint32_t)(2 * soixantiemes + 180);
}

void JoueMotif(PartitionHdl partition, int16_t index, int32_t mesure, const Rect *rect, Boolean passeEntiere);

} // namespace

void JoueApercuMotif(PartitionHdl partition, int16_t index, int32_t mesure, const Rect *rect)
{
    JoueMotif(partition, index, mesure, rect, false);
}

void JoueMotifEntier(PartitionHdl partition, int16_t index) { JoueMotif(partition, index, -1, nullptr, true); }

namespace {

void JoueMotif(PartitionHdl partition, int16_t index, int32_t mesure, const Rect *rect, Boolean passeEntiere)
{
    if (!partition || GetEtatTransport() != 0 || index < 0 || index >= (*partition)->nbRythmesGuitare ||
        !(*partition)->rythmesGuitare)
        return;
    const RythmeGuitare motif = ((const RythmeGuitare *)*(*partition)->rythmesGuitare)[index];
    const int16_t avant = (*partition)->nbPortees;

    // One staff per track holding elements; the list of the new staves
    // lets their source be cleared while they play and set back before
    // they go.
    const int16_t nbPistes = motif.pistes ? motif.nbPistes : 0;
    PorteeHdl *nouvelles = (PorteeHdl *)NewPtrMemClear((Size)(sizeof(PorteeHdl) * (nbPistes > 0 ? nbPistes : 1)),
                                                        kTagListeApercu);
    if (!nouvelles)
        return;
    int16_t n = 0;
    for (int16_t k = 0; k < nbPistes; k++) {
        const PisteRythme piste = ((const PisteRythme *)*motif.pistes)[k];
        if (piste.nbElements <= 0 || !piste.elements)
            continue;
        PorteeHdl p = CreePorteeApercu(partition, piste);
        if (!p) {
            RetirePorteesApercu(partition, nouvelles, n);
            DisposePtrMem((Ptr)nouvelles);
            return;
        }
        nouvelles[n++] = p;
    }
    for (int16_t j = 0; j < n; j++)
        (*nouvelles[j])->dependance = 0;

    EtatPartition e;
    Partition *q = *partition;
    e.modeJeu = q->modeJeu;
    e.optionJeu = q->optionJeu;
    e.filtreVue = q->filtreVue;
    e.ordreNote = q->ordreNote;
    e.selectionSeule = q->selectionSeule;
    e.genreSelection = q->genreSelection;
    e.selection = q->selection;
    SetModeJeuPartition(partition, kModeJeuZone);
    q = *partition;
    q->optionJeu = 1;
    q->filtreVue = 0;
    q->ordreNote = 0;

    const int32_t longueur = motif.nbMesures > 0 ? motif.nbMesures : 1;
    const int32_t premiere = mesure < 0 ? 0 : mesure % longueur;
    const int32_t derniere = mesure < 0 ? longueur - 1 : premiere;
    q->selection.left = (int32_t)GetDebutMesure(partition, premiere);
    q->selection.right = (int32_t)GetDebutMesure(partition, derniere + 1);
    q->selection.top = avant;
    q->selection.bottom = (*partition)->nbPortees - 1;
    q->genreSelection = 0;

    SetCurseur(kCurseurAttente);
    if (DemarreLecture(partition, kModeLectureJoue)) {
        RelanceSortiesLecture();
        if (passeEntiere) {
            // Once the button is up the loop ends with the pass playing;
            // a new click stops at once.
            Boolean relache = false;
            uint32_t limite = TickCount() + DureeMaxPasse(partition, premiere, derniere);
            while (!GetFinAtteinte() && TickCount() < limite) {
                if (!relache && !StillDown()) {
                    relache = true;
                    (*partition)->optionJeu = 0;
                    CopieOptionLecture(partition);
                    limite = TickCount() + DureeMaxPasse(partition, premiere, derniere);
                } else if (relache && Button()) {
                    break;
                }
                RafraichitToutesPalettes();
                TacheFondJukebox();
                TacheLectureIdle();
                AttendPasSouris();
            }
        }
        while (!passeEntiere && StillDown() && !GetFinAtteinte()) {
            if (rect) {
                Point souris;
                GetMouse(&souris);
                if (!_PtInRect(souris, rect) && (*partition)->optionJeu) {
                    (*partition)->optionJeu = 0;
                    CopieOptionLecture(partition);
                }
            }
            RafraichitToutesPalettes();
            TacheFondJukebox();
            TacheLectureIdle();
            AttendPasSouris();
        }
        StopLecture(true, false);
    }
    SetCurseur(kCurseurFleche);

    q = *partition;
    q->selection = e.selection;
    q->genreSelection = e.genreSelection;
    q->optionJeu = e.optionJeu;
    q->filtreVue = e.filtreVue;
    q->ordreNote = e.ordreNote;
    q->selectionSeule = e.selectionSeule;
    SetModeJeuPartition(partition, e.modeJeu);
    for (int16_t j = 0; j < n; j++)
        (*nouvelles[j])->dependance = kSourceAccompagnementRythmes;
    RetirePorteesApercu(partition, nouvelles, n);
    DisposePtrMem((Ptr)nouvelles);
}

} // namespace
