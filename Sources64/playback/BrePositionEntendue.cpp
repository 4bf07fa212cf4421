// Position and level rings (see the header). The position and output rings
// are rebuilt by every start and move; the staff rings by the recorder
// itself when the staff count or the size changed. The rings are made and
// freed inside the player lock, which the PCM filler holds while it
// records, and the recorder leaves them alone while a start, a stop or an
// edit is in progress: the filler runs on the timer thread whatever the
// main thread is doing.
#include "BrePositionEntendue.h"

#include "AlsaSeqMidi.h"
#include "ArithmetiqueMesures.h"
#include "BREPOBJ.h"
#include "BreHorloge.h"
#include "BreMixMaitre.h"
#include "BrePlayKit.h"
#include "BreTempo.h"
#include "BreVerrous.h"
#include "ConfigNumerique.h"
#include "Memory.h"
#include "Portees.h"
#include "SINSTRUM.h"
#include "TempoMaps.h"
#include "TimeManager.h"

#include <cstring>

static const OSType kTagEchantillons = TELO_FOURCC('T', '1', '6', '5');
static const OSType kTagAnneauxPortees = TELO_FOURCC('T', '1', '6', '6');

static AnneauLecture sPosition = {kAnneauLibre, 0, 0, nullptr};
static AnneauLecture sSortie = {kAnneauLibre, 0, 0, nullptr};
static AnneauLecture *sPortees; // 'T166'
static int16_t sNbPortees;
static int16_t sTailleNiveaux; // entries of the staff and output rings

static void VideAnneau(AnneauLecture *a)
{
    if (a->echantillons)
        memset(a->echantillons, 0xFF, (size_t)a->taille * sizeof(EchantillonAnneau));
    a->ecriture = 0;
}

static void LibereAnneau(AnneauLecture *a)
{
    if (a->echantillons)
        DisposePtrMem((Ptr)a->echantillons);
    a->echantillons = nullptr;
    a->taille = 0;
    a->ecriture = 0;
    a->drapeaux = kAnneauLibre;
}

// Gives the ring `taille` empty samples (none when 0 or memory is short).
static void AlloueAnneau(AnneauLecture *a, int16_t taille, uint16_t drapeaux)
{
    if (a->taille != taille || !a->echantillons) {
        LibereAnneau(a);
        if (taille > 0)
            a->echantillons =
                (EchantillonAnneau *)NewPtrMem((Size)taille * (Size)sizeof(EchantillonAnneau), kTagEchantillons);
        a->taille = a->echantillons ? taille : 0;
    }
    a->drapeaux = drapeaux;
    VideAnneau(a);
}

static Boolean Vide(const EchantillonAnneau *e) { return e->tick == 0xFFFFFFFFu; }

// Ring entries for the current output latency: 16 per tick of latency.
static int16_t TailleAnneaux(void)
{
    int32_t ticks;
    if (gLecteur.sonsEchantillonnes)
        ticks = MulDivArrondi(gConfigNumerique.DeltaTime, 60, 1000);
    else
        ticks = MulDivArrondi(GetRetardMidiMax(), 60, 200);
    if (ticks < 0)
        ticks = 0;
    const int32_t taille = ticks * 16;
    return (int16_t)(taille > 16 * 1024 ? 16 * 1024 : taille);
}

// Ring entries of the sample player's level rings: as many as the position
// ring, and at least four times the ticks of sound the output buffer holds.
// A fill of the buffer records its blocks at the ticks they are due to be
// heard, up to a buffer ahead of now; a device that takes a whole buffer
// each period (the file plug-in) keeps the player that far ahead, and the
// level due now must still be in the ring when it is read.
static int16_t TailleAnneauxNiveaux(void)
{
    int32_t taille = TailleAnneaux();
    if (gLecteur.sonsEchantillonnes) {
        const int32_t tampons = gConfigNumerique.NbTampons > 0 ? gConfigNumerique.NbTampons : 1;
        const int32_t blocs = gConfigNumerique.BlocsParPeriode > 0 ? gConfigNumerique.BlocsParPeriode : 1;
        // A block is 1/200 s.
        const int32_t ticksTampon = MulDivArrondi(tampons * blocs, 60, 200);
        if (ticksTampon * 4 > taille)
            taille = ticksTampon * 4;
    }
    return (int16_t)(taille > 16 * 1024 ? 16 * 1024 : taille);
}

// The lookup delay: the output latency given in ticks, plus one.
static uint32_t RetardLecture(void) { return (uint32_t)(TailleAnneaux() / 16 + 1); }

void AlloueAnneauxPortees(int16_t nb, int16_t taille)
{
    if (nb < 0)
        nb = 0;
    if (nb != sNbPortees) {
        for (int16_t i = 0; i < sNbPortees; i++)
            LibereAnneau(&sPortees[i]);
        if (sPortees)
            DisposePtrMem((Ptr)sPortees);
        sPortees = nb > 0 ? (AnneauLecture *)NewPtrMemClear((Size)nb * (Size)sizeof(AnneauLecture), kTagAnneauxPortees)
                          : nullptr;
        sNbPortees = sPortees ? nb : 0;
    }
    for (int16_t i = 0; i < sNbPortees; i++)
        if (sPortees[i].taille != taille || (taille > 0 && !sPortees[i].echantillons))
            AlloueAnneau(&sPortees[i], taille, kAnneauPortee);
}

void InitAnneauxLecture(void)
{
    EntreSectionLecteur();
    const int16_t taille = TailleAnneaux();
    AlloueAnneau(&sPosition, taille, kAnneauPosition);
    sTailleNiveaux = TailleAnneauxNiveaux();
    PartitionHdl partition = gLecteur.partition;
    AlloueAnneauxPortees(partition ? (*partition)->nbPortees : 0, sTailleNiveaux);
    for (int16_t i = 0; i < sNbPortees; i++)
        VideAnneau(&sPortees[i]);
    AlloueAnneau(&sSortie, sTailleNiveaux, kAnneauSortie);
    SortSectionLecteur();
}

void LibereAnneauxLecture(void)
{
    EntreSectionLecteur();
    LibereAnneau(&sPosition);
    LibereAnneau(&sSortie);
    AlloueAnneauxPortees(0, 0);
    sTailleNiveaux = 0;
    SortSectionLecteur();
}

AnneauLecture *GetAnneauPosition(void) { return &sPosition; }
int32_t GetRetardAnneaux(void) { return sPosition.taille / 16 + 1; }

void EnregistreEchantillonAnneau(AnneauLecture *a, uint32_t tick, const int32_t valeurs[4])
{
    if (!a || !a->echantillons || a->taille < 1)
        return;
    EchantillonAnneau *s = &a->echantillons[a->ecriture];
    if (Vide(s)) {
        memcpy(s->valeurs, valeurs, sizeof s->valeurs);
        s->tick = tick;
        return;
    }
    if (tick > s->tick) {
        const EchantillonAnneau precedent = *s;
        // A late timer skips ticks: each gets a copy of the values that fill.
        uint32_t t = precedent.tick + 1;
        // More skipped ticks than entries would only overwrite the ring.
        if (tick - t > (uint32_t)a->taille)
            t = tick - (uint32_t)a->taille;
        for (; t < tick; t++) {
            a->ecriture = (int16_t)((a->ecriture + 1) % a->taille);
            EchantillonAnneau *e = &a->echantillons[a->ecriture];
            for (int k = 0; k < 4; k++)
                e->valeurs[k] = (a->drapeaux >> (4 * k)) & 1 ? precedent.valeurs[k] : -1;
            e->tick = t;
        }
        a->ecriture = (int16_t)((a->ecriture + 1) % a->taille);
        EchantillonAnneau *e = &a->echantillons[a->ecriture];
        memcpy(e->valeurs, valeurs, sizeof e->valeurs);
        e->tick = tick;
        return;
    }
    for (int k = 0; k < 4; k++) {
        int32_t v = valeurs[k];
        const uint16_t d = (uint16_t)(a->drapeaux >> (4 * k));
        if ((d & 2) && s->valeurs[k] > v)
            v = s->valeurs[k];
        if ((d & 4) && s->valeurs[k] < v)
            v = s->valeurs[k];
        s->valeurs[k] = v;
    }
    s->tick = tick;
}

void EnregistreEchantillonsLecture(uint32_t tick)
{
    if (EstLecteurOccupe() || gLecteur.finAtteinte)
        return;
    if (sPosition.taille > 0) {
        const int32_t v[4] = {GetPositionLecture(), GetTempsJoue(), GetTicksJouesTotal(), GetMsJouesTotal()};
        EnregistreEchantillonAnneau(&sPosition, tick, v);
    }
    PartitionHdl partition = gLecteur.partition;
    if (!partition)
        return;
    const int16_t n = (*partition)->nbPortees;
    AlloueAnneauxPortees(n, sTailleNiveaux);
    int16_t g = 0, d = 0, x1 = 0, x2 = 0;
    for (int16_t s = 0; s < n && s < sNbPortees; s++) {
        PorteeHdl p = (*partition)->portees[s];
        int16_t cible = (*p)->porteeReference >= 0 && (*p)->porteeReference < sNbPortees ? (*p)->porteeReference : s;
        if (sPortees[cible].taille <= 0)
            continue;
        x1 = x2 = 0;
        GetNiveauxPortee(partition, p, &g, &d, &x1, &x2);
        const int32_t v[4] = {g, d, x1, x2};
        EnregistreEchantillonAnneau(&sPortees[cible], tick, v);
    }
    x1 = x2 = 0;
    GetNiveauxPortee(partition, nullptr, &g, &d, &x1, &x2);
    const int32_t v[4] = {g, d, x1, x2};
    EnregistreEchantillonAnneau(&sSortie, tick, v);
}

// The sample heard now: the one recorded a lookup delay ago; null when the
// ring has no entries.
static const EchantillonAnneau *EchantillonEntendu(const AnneauLecture *a, uint32_t retard)
{
    if (!a->echantillons || a->taille < 1)
        return nullptr;
    const uint32_t maintenant = TickCount();
    if (maintenant < retard)
        return &a->echantillons[0];
    const uint32_t cible = maintenant - retard;
    int16_t i = (int16_t)((a->ecriture + 1) % a->taille);
    Boolean avance = false;
    while (i != a->ecriture) {
        const EchantillonAnneau *e = &a->echantillons[i];
        if (!Vide(e) && e->tick >= cible)
            break;
        i = (int16_t)((i + 1) % a->taille);
        avance = true;
    }
    const EchantillonAnneau *e = &a->echantillons[i];
    if (avance && !Vide(e) && e->tick > cible)
        i = (int16_t)(i > 0 ? i - 1 : a->taille - 1);
    return &a->echantillons[i];
}

// Removes the lead-in, which delays what is heard behind the player.
static int32_t SansAvance(int32_t t)
{
    PartitionHdl partition = gLecteur.partition;
    if (t < 0 || !partition)
        return t;
    const int32_t note = (int32_t)ConvertitTempsJoueEnNote(partition, (uint32_t)t);
    return t - DecaleTempsAvance(partition, note, false);
}

int32_t GetTempsLectureEntendu(void)
{
    const EchantillonAnneau *e = EchantillonEntendu(&sPosition, (uint32_t)(sPosition.taille / 16 + 1));
    const int32_t t = e ? (Vide(e) ? -1 : e->valeurs[1]) : GetTempsJoue();
    return SansAvance(t);
}

int32_t GetTempsLectureSuivi(void)
{
    if (!gLecteur.partition)
        return 0;
    const EchantillonAnneau *e = EchantillonEntendu(&sPosition, (uint32_t)(sPosition.taille / 16 + 1));
    const int32_t t = e ? (Vide(e) ? -1 : e->valeurs[0]) : GetPositionLecture();
    return SansAvance(t);
}

void GetNiveauxLectureDocument(PorteeHdl portee, int16_t niveaux[4])
{
    niveaux[0] = niveaux[1] = niveaux[2] = niveaux[3] = 0;
    if (GetNiveauSuspension() > 0)
        return;
    const AnneauLecture *a = &sSortie;
    if (portee) {
        const int16_t i = (*portee)->index;
        a = i >= 0 && i < sNbPortees ? &sPortees[i] : nullptr;
    }
    if (gLecteur.sonsEchantillonnes && a) {
        const EchantillonAnneau *e = EchantillonEntendu(a, RetardLecture());
        if (e) {
            for (int k = 0; k < 4; k++)
                niveaux[k] = Vide(e) ? 0 : (int16_t)e->valeurs[k];
            return;
        }
    }
    GetNiveauxPortee(gLecteur.partition, portee, &niveaux[0], &niveaux[1], &niveaux[2], &niveaux[3]);
}

static Boolean RoleLie(uint32_t role) { return role == 4 || role == 5 || role == 6 || role == 8; }

void GetNiveauxPortee(PartitionHdl partition, PorteeHdl portee, int16_t *gauche, int16_t *droite, int16_t *troisieme,
                      int16_t *quatrieme)
{
    *gauche = *droite = 0;
    if (GetNiveauSuspension() > 0 || !partition || !gLecteur.partition)
        return;
    int16_t x1 = troisieme ? *troisieme : 0, x2 = quatrieme ? *quatrieme : 0;
    if (NiveauxSortie(partition, portee, gauche, droite, &x1, &x2)) {
        if (troisieme)
            *troisieme = x1;
        if (quatrieme)
            *quatrieme = x2;
        return;
    }
    *gauche = *droite = 0;
    if (!portee)
        return;
    CalculeNiveauPortee(portee, gauche, droite);
    const int16_t index = (*portee)->index;
    for (int16_t s = 0; s < (*partition)->nbPortees; s++) {
        PorteeHdl p = (*partition)->portees[s];
        if (p == portee || !RoleLie((*p)->dependance) || (*p)->porteeReference != index)
            continue;
        int16_t g = 0, d = 0;
        CalculeNiveauPortee(p, &g, &d);
        if (g > *gauche)
            *gauche = g;
        if (d > *droite)
            *droite = d;
    }
}

void CalculeNiveauPortee(PorteeHdl portee, int16_t *gauche, int16_t *droite)
{
    *gauche = *droite = 0;
    if (!portee)
        return;
    PartitionHdl partition = (*portee)->partition;
    const int16_t ii = (*portee)->indexInstrument;
    if (!partition || ii < 0 || ii >= (*partition)->nbInstruments || !(*partition)->instruments)
        return;
    const Instrument *ins = &(*partition)->instruments[ii];
    const int32_t position = GetPositionLecture();
    const EltPortee *elements = (*portee)->elements ? (const EltPortee *)*(*portee)->elements : nullptr;
    const int32_t nb = (*portee)->nbElements;
    const LecteurPortee *l = &(*portee)->lecteur;
    int32_t niveau = 0;
    for (int16_t k = 0; k < l->nbNotes && k < kNbNotesEnCours; k++) {
        const NoteEnCours *n = &l->notes[k];
        if (n->element < 0 || n->element >= nb || !elements)
            continue;
        const int32_t d = (int32_t)elements[n->element].duree;
        if (d <= 0)
            continue;
        int32_t reste = n->fin - position;
        reste = reste < 0 ? 0 : (reste > d ? d : reste);
        for (int32_t j = n->element; j < nb; j++) {
            int32_t v = ins->decalageVelocite + elements[j].velocite * (int32_t)ins->echelleVelocite / 127;
            v = v < 0 ? 0 : (v > 127 ? 127 : v);
            const int32_t niv = (int32_t)((int64_t)v * reste / d);
            if (niv > niveau)
                niveau = niv;
            if (!(elements[j].drapeaux & kDrapeauAccord))
                break;
        }
    }
    int32_t sortie = niveau * 2;
    if (ins->volumeFixe) {
        sortie = niveau * (int32_t)ins->volume / 32;
        if (sortie > 255)
            sortie = 255;
    }
    if (!ins->panFixe)
        *gauche = *droite = (int16_t)sortie;
    else {
        const int32_t p = ins->pan;
        if (p < 65) {
            *gauche = (int16_t)sortie;
            *droite = (int16_t)(sortie * p / 64);
        } else {
            *droite = (int16_t)sortie;
            *gauche = (int16_t)((128 - p) * sortie / 64);
        }
    }
}
