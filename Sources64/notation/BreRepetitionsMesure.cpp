// Bar repeat signs; see the header. A sign is one element whose duration
// is the sum of the bars it covers, so a staff's time stays continuous
// whatever it holds. The expanded copy of a staff is hidden and carries
// source kind 6 and its source's index: the player sounds it instead of
// its source, and it lives until SupprimePorteesRepetition.
#include "BreRepetitionsMesure.h"

#include "Annulation.h"
#include "ArithmetiqueMesures.h"
#include "AttributsElement.h"
#include "BREDYNAMICS.h"
#include "BREPOBJ.h"
#include "BreDivers.h"
#include "BreDocument.h"
#include "BreEditSelection.h"
#include "BreLois.h"
#include "BrePlayKit.h"
#include "BreScrap.h"
#include "CourbesParam.h"
#include "BreAccesPortee.h"
#include "BreChantLecture.h"
#include "Memory.h"
#include "Portees.h"
#include "Preferences.h"
#include "SPOSITIO.h"
#include "SSELECT.h"
#include "Scrap.h"
#include "SoundManager.h"
#include "TempsElements.h"

#include <cstring>

namespace {

const OSType kTagCopieRepetitions = TELO_FOURCC('r', 'e', 'p', 'c');
const int16_t kActionRepetition = 2;
// Everything travels when a sign is written out.
const uint32_t kCollageComplet = 255;
// A written-out span stops this short of the next bar, so that the
// selection holds the bar's elements and not the next bar's first one.
const int32_t kMargeSelection = 4;

EltPortee *Elements(PorteeHdl portee) { return (EltPortee *)*(*portee)->elements; }

int8_t GenreRepetition(int16_t n) { return n == 1 ? -3 : n == 2 ? -4 : -5; }

// The sign that begins bar `mesure`: its bar count, 0 when the bar's first
// element is no sign.
int16_t SigneAuDebut(PorteeHdl portee, int32_t mesure)
{
    PartitionHdl partition = (*portee)->partition;
    if (!partition || mesure < 0 || mesure >= (*partition)->nbMesures || !(*portee)->elements)
        return 0;
    const int32_t i = GetElementAuTemps(portee, GetDebutMesure(partition, mesure));
    if (i < 0 || i >= (*portee)->nbElements)
        return 0;
    return MesuresRepetition(Elements(portee)[i].hauteur);
}

Boolean EstDeveloppee(PartitionHdl partition, PorteeHdl portee)
{
    if (!(*portee)->repetitionsDeveloppees)
        return false;
    const int16_t index = (*portee)->index;
    for (int16_t k = 0; k < (*partition)->nbPortees; k++) {
        const Portee *p = *(*partition)->portees[k];
        if (p->dependance == kSourceRepetitions && p->porteeReference == index)
            return true;
    }
    // The copy went without the flag being cleared (the staves were
    // rebuilt): the staff may be expanded again.
    (*portee)->repetitionsDeveloppees = 0;
    return false;
}

Boolean ContientRepetition(PorteeHdl portee)
{
    const EltPortee *e = Elements(portee);
    for (int32_t i = 0; i < (*portee)->nbElements; i++)
        if (e[i].hauteur < kHauteurBlanc)
            return true;
    return false;
}

Handle Duplique(Handle h)
{
    return h ? HandToHandMem(h, kTagCopieRepetitions) : nullptr;
}

// The source's lists that playing reads, copied into the new staff; false
// when memory runs out (the copy keeps what it got, and goes with the
// generated staves).
Boolean CopieListes(PorteeHdl source, PorteeHdl copie)
{
    Boolean ok = true;
    auto prend = [&](Handle Portee::*champ, Handle valeur) {
        if ((*source)->*champ && !valeur)
            ok = false;
        DisposeHandleMem((*copie)->*champ);
        (*copie)->*champ = valeur;
    };
    prend(&Portee::elements, Duplique((*source)->elements));
    (*copie)->nbElements = (*copie)->elements ? (*source)->nbElements : 0;
    Handle attributs = (*source)->attributs ? DupliqueAttributsPortee(source) : nullptr;
    LibereAttributsPortee(copie);
    if ((*source)->attributs && !attributs)
        ok = false;
    (*copie)->attributs = attributs;
    (*copie)->nbAttributs = attributs ? (*source)->nbAttributs : 0;
    prend(&Portee::nuances, Duplique((*source)->nuances));
    (*copie)->nbNuances = (*copie)->nuances ? (*source)->nbNuances : 0;
    prend(&Portee::marquesEffets, Duplique((*source)->marquesEffets));
    (*copie)->nbMarquesEffets = (*copie)->marquesEffets ? (*source)->nbMarquesEffets : 0;
    if ((*source)->lignesPercussion) {
        Handle lois = DupliqueLois(source);
        if (!lois)
            ok = false;
        (*copie)->lignesPercussion = lois;
        (*copie)->nbLignesPercussion = lois ? (*source)->nbLignesPercussion : 0;
    }
    if ((*source)->courbes) {
        Handle courbes = DupliqueCourbesParam(source);
        if (!courbes)
            ok = false;
        DisposeCourbesParam(copie);
        (*copie)->courbes = courbes;
    }
    InvalideTempsElements(copie, 0);
    return ok;
}

// The four link ends of a copied attachment: those on the source name the
// copy, the others lose their element.
void RedirigeLiens(AttributsElement *a, uint16_t source, uint16_t copie)
{
    LienLiaison *liens[4] = {&a->coulee.debut, &a->coulee.fin, &a->ligature.debut, &a->ligature.fin};
    for (LienLiaison *l : liens) {
        LienLiaison v;
        memcpy(&v, l, sizeof v);
        if (v.portee == source)
            v.portee = copie;
        else
            v.numero = 0;
        memcpy(l, &v, sizeof v);
    }
}

void PrepareCopie(PartitionHdl partition, PorteeHdl source, PorteeHdl copie)
{
    Portee *c = *copie;
    const Portee *s = *source;
    c->visible = 0;
    c->octetAffichageGroupe = 0;
    c->exclusionMixage = 1;
    c->montree = 0;
    c->dependance = kSourceRepetitions;
    c->porteeReference = s->index;
    c->indexInstrument = s->indexInstrument;
    c->lectureActive = s->lectureActive;
    c->chantee = s->chantee;
    c->reglage1 = s->reglage1;
    c->suitNuances = s->suitNuances;
    c->porteeSuivieNuances = s->porteeSuivieNuances;
    const uint16_t ici = (uint16_t)GetIndexPortee(partition, copie), origine = (uint16_t)s->index;
    EltPortee *e = Elements(copie);
    for (int32_t i = 0; i < c->nbElements; i++)
        if (e[i].hauteur < kHauteurSilence)
            e[i].hauteur = kHauteurSilence;
    for (int16_t k = 0; k < (*copie)->nbAttributs; k++)
        if (AttributsElement *a = GetAttributsSlot(copie, k))
            RedirigeLiens(a, origine, ici);
}

// Copies one note of the copy's own list to time t of the copy, with its
// attachment (links moved past those of the earlier copies) and the sign's
// attachment merged into it.
Boolean CopieNote(PorteeHdl copie, int32_t i, uint32_t t, int32_t signes, const AttributsElement *signe)
{
    EltPortee e = Elements(copie)[i];
    AttributsElement a;
    Boolean avecAttributs = false;
    if (const AttributsElement *propres = GetAttributsElement(copie, &e)) {
        a = *propres;
        a.marques = DupliqueListeMarques(propres->marques);
        uint32_t liens[4] = {a.coulee.debut.numero, a.coulee.fin.numero, a.ligature.debut.numero,
                             a.ligature.fin.numero};
        for (uint32_t &l : liens)
            if (l)
                l += (uint32_t)signes * 65536u;
        a.coulee.debut.numero = liens[0];
        a.coulee.fin.numero = liens[1];
        a.ligature.debut.numero = liens[2];
        a.ligature.fin.numero = liens[3];
        avecAttributs = true;
    }
    e.attributs = kPasDAttribut;
    e.drapeaux &= (uint8_t)~kDrapeauAccord;
    e.debut = kPasDeDebut;
    if (avecAttributs) {
        const int16_t slot = AlloueAttributsElement(copie);
        if (slot < 0) {
            LibereMarquesAttributs(&a);
            return false;
        }
        RemplaceAttributsElement(copie, slot, &a);
        LibereMarquesAttributs(&a);
        e.attributs = (uint16_t)slot;
    }
    if (signe)
        FusionneAttributsElement(copie, &e, signe);
    const int32_t k = (*copie)->type == kPorteeBatterie ? InsereElementAuTemps(copie, &e, t, false, false, false)
                                                        : InsereNote(copie, &e, t, true);
    if (k < 0) {
        if (e.attributs != kPasDAttribut)
            LibereAttributsElement(copie, (int16_t)e.attributs);
        return false;
    }
    return true;
}

// Fills the copy: each sign's span gets the notes of the bars it repeats,
// read from the copy itself so that a sign repeating a sign plays the
// notes that one stands for.
Boolean RemplitCopie(PartitionHdl partition, PorteeHdl source, PorteeHdl copie)
{
    const int16_t nbMesures = (*partition)->nbMesures;
    int32_t signes = 0;
    Boolean avecFin = false;
    uint32_t finPrecedente = 0;
    for (int32_t m = 0; m < nbMesures;) {
        const uint32_t t = GetDebutMesure(partition, m);
        const uint32_t d = (uint32_t)GetDureeMesure(partition, (int16_t)m);
        int32_t i = GetElementAuTemps(source, t);
        const int32_t n = (*source)->nbElements;
        if (i < 0 || i >= n)
            break;
        while (i < n && Elements(source)[i].hauteur >= kHauteurBlanc && (Elements(source)[i].drapeaux & kDrapeauAccord))
            i++;
        if (i >= n)
            break;
        const int16_t nb = MesuresRepetition(Elements(source)[i].hauteur);
        if (GetTempsElement(source, i) >= t + d || !avecFin || nb == 0) {
            finPrecedente = t + d;
            avecFin = true;
            m++;
            continue;
        }
        uint32_t debutSource, finCible;
        if (nb == 1) {
            debutSource = finPrecedente >= d ? finPrecedente - d : 0;
            finCible = t + d;
        } else {
            const int32_t avant = m - nb;
            debutSource = GetDebutMesure(partition, avant > 0 ? avant : 0);
            finCible = GetDebutMesure(partition, m + nb);
        }
        // The sign's own attachment goes into every copied note.
        AttributsElement signe;
        const AttributsElement *attache = GetAttributsElement(source, &Elements(source)[i]);
        Boolean avecSigne = false;
        if (attache) {
            signe = *attache;
            signe.marques = DupliqueListeMarques(attache->marques);
            avecSigne = true;
        }
        signes++;
        int32_t k = GetElementAuTemps(copie, debutSource);
        uint32_t cible = k < (*copie)->nbElements ? GetTempsElement(copie, k) - debutSource + t : finCible;
        Boolean ok = true;
        while (ok && cible < finCible && k < (*copie)->nbElements) {
            const EltPortee e = Elements(copie)[k];
            if (e.hauteur >= 0)
                ok = CopieNote(copie, k, cible, signes, avecSigne ? &signe : nullptr);
            if (!(e.drapeaux & kDrapeauAccord))
                cible += e.duree;
            // The insertions all lie after the span read, which keeps its
            // indices.
            k++;
        }
        if (avecSigne)
            LibereMarquesAttributs(&signe);
        if (!ok)
            return false;
        if (nb == 1) {
            finPrecedente = t + d;
            m++;
        } else {
            // The bar after a two-bar sign starts no element; the last bar
            // of a four-bar sign is then walked as an ordinary bar.
            m += nb == 2 ? 2 : 3;
        }
    }
    return true;
}

} // namespace

int16_t MesuresRepetition(int8_t hauteur)
{
    switch (hauteur) {
    case kRepetitionUneMesure:
        return 1;
    case kRepetitionDeuxMesures:
        return 2;
    case kRepetitionQuatreMesures:
        return 4;
    default:
        return 0;
    }
}

void InsereRepetitionMesure(SDoc *doc, PorteeHdl portee, LongPoint position, int16_t n)
{
    if (!portee || !(*portee)->partition || (n != 1 && n != 2 && n != 4))
        return;
    PartitionHdl partition = (*portee)->partition;
    const int16_t b = PositionXVersMesure(partition, position.h);
    const int16_t nbMesures = (*partition)->nbMesures;
    // A sign covers whole bars of the score.
    if (b < 0 || b + n > nbMesures) {
        SysBeep(1);
        return;
    }
    const uint32_t modeCollage = Prefs.ModeCopierColler;
    Prefs.ModeCopierColler = 0;
    PrepareUndoPortee(portee, kActionRepetition);
    EltPortee signe;
    InitElementPortee(portee, &signe, GenreRepetition(n), 0);
    SuspendLecture(partition);

    CoupeElementsMesurePortee(partition, portee, b);
    if (b + n < nbMesures)
        CoupeElementsMesurePortee(partition, portee, (int16_t)(b + n));
    const uint32_t debut = GetDebutMesure(partition, b);
    const uint32_t fin = GetDebutMesure(partition, b + n);
    int32_t premier = GetElementAuTemps(portee, debut);
    const int32_t dernier = GetElementAuTemps(portee, fin);
    for (int32_t i = dernier - 1; i >= premier; i--)
        SupprimeElement(portee, i);
    uint32_t duree = 0;
    for (int16_t m = b; m < b + n; m++)
        duree += (uint32_t)GetDureeMesure(partition, m);
    signe.duree = duree;

    // A staff that ends before the bar is filled up to it first.
    Boolean ok = true;
    const uint32_t finPortee = GetTempsElement(portee, (*portee)->nbElements);
    if (premier >= (*portee)->nbElements && finPortee < debut) {
        ok = InsereSilencesAuTemps(portee, (*portee)->nbElements, finPortee, (int32_t)(debut - finPortee)) >= 0;
        premier = (*portee)->nbElements;
    }
    if (ok && InsereElementVide(portee, premier)) {
        Elements(portee)[premier] = signe;
        InvalideTempsElements(portee, premier);
        InvalideChantPortee(portee);
    } else {
        ok = false;
    }
    if (!ok && doc) {
        AnnuleDerniereAction(doc);
        OublieDerniereUnit(doc);
    }
    if (doc)
        RecalculeAffichageDocument(doc);
    ReprendLecture(partition);
    // A score that plays takes the new sign at once: its expanded copies
    // are built again.
    if (ok)
        RafraichitLectureStaff(partition);
    if (ok && doc)
        MarqueDocumentModifie(doc, 0);
    Prefs.ModeCopierColler = modeCollage;
}

int16_t ReculeIndexElement(PorteeHdl portee, int16_t mesure)
{
    if (mesure < 1 || !portee)
        return mesure;
    // Every sign moves back at least one bar, so the chain ends.
    while (mesure >= 1) {
        const int16_t avant = SigneAuDebut(portee, mesure - 1);
        if (avant == 2 || avant == 4)
            mesure = (int16_t)(mesure - avant);
        if (mesure < 0)
            return 0;
        const int16_t ici = SigneAuDebut(portee, mesure);
        if (ici == 0)
            break;
        mesure = (int16_t)(mesure - ici);
        if (mesure < 0)
            return 0;
    }
    return mesure;
}

void DevelopperRepetitionMesure(SDoc *doc, PorteeHdl portee, int32_t i)
{
    if (!doc || !portee || !(*portee)->partition || i < 0 || i >= (*portee)->nbElements)
        return;
    PartitionHdl partition = (*portee)->partition;
    const int16_t n = MesuresRepetition(Elements(portee)[i].hauteur);
    if (n == 0)
        return;
    const int32_t b = GetMesureAuTemps(partition, GetTempsElement(portee, i));
    if (b - n < 0)
        return;
    const LongRect selection = (*partition)->selection;
    Handle scrap = PreserveScrap();
    const uint32_t modeCollage = Prefs.ModeCopierColler;
    Prefs.ModeCopierColler = kCollageComplet;
    const int32_t index = (*portee)->index;

    RedessineZone(doc, 0, (int32_t)GetDebutMesure(partition, b - n), index,
                  (int32_t)GetDebutMesure(partition, b) - kMargeSelection, index, false);
    CopieSelection(partition);
    RedessineZone(doc, 0, (int32_t)GetDebutMesure(partition, b), index,
                  (int32_t)GetDebutMesure(partition, b + n) - kMargeSelection, index, false);
    EffaceSelectionEtAligne(partition, 1);
    ColleSelection(partition, 0);

    RestoreScrap(scrap);
    Prefs.ModeCopierColler = modeCollage;
    (*partition)->selection = selection;
    RecalculeAffichageDocument(doc);
    RafraichitLectureStaff(partition);
    MarqueDocumentModifie(doc, 0);
}

Boolean DevelopperRepetitionsPortee(PartitionHdl partition, PorteeHdl portee, Boolean garde)
{
    if (!partition || !portee)
        return false;
    if ((*portee)->dependance != 0 || (*portee)->nbElements <= 0 || !(*portee)->elements ||
        !ContientRepetition(portee) || EstDeveloppee(partition, portee) ||
        ((*portee)->chantee && GetCantolinActif()))
        return true;
    PorteeHdl copie = CreePorteeSimple(partition, (*portee)->type, 1);
    if (!copie)
        return false;
    (*portee)->repetitionsDeveloppees = 1;
    RemplitElements(copie);
    Boolean ok = CopieListes(portee, copie);
    PrepareCopie(partition, portee, copie);
    ok = ok && RemplitCopie(partition, portee, copie);
    FinRemplissagesElements();
    if (!ok)
        return false;
    if (!garde) {
        // The staff takes the copy's notes and keeps everything else of its
        // own (name, texts, lyrics, keys and clefs), which the copy never
        // had; the copy goes.
        const uint16_t ici = (uint16_t)GetIndexPortee(partition, portee);
        const int16_t indexCopie = GetIndexPortee(partition, copie);
        Portee *s = *portee, *c = *copie;
        Handle elements = s->elements, attributs = s->attributs;
        const int32_t nbElements = s->nbElements;
        const int16_t nbAttributs = s->nbAttributs;
        s->elements = c->elements;
        s->nbElements = c->nbElements;
        s->attributs = c->attributs;
        s->nbAttributs = c->nbAttributs;
        c->elements = elements;
        c->nbElements = nbElements;
        c->attributs = attributs;
        c->nbAttributs = nbAttributs;
        for (int16_t k = 0; k < (*portee)->nbAttributs; k++)
            if (AttributsElement *a = GetAttributsSlot(portee, k))
                RedirigeLiens(a, (uint16_t)indexCopie, ici);
        (*portee)->repetitionsDeveloppees = 0;
        InvalideTempsElements(portee, 0);
        SupprimePortee(partition, indexCopie, 0);
    }
    return true;
}

Boolean DevelopperRepetitionsPartition(PartitionHdl partition)
{
    if (!partition)
        return false;
    // Copies are appended: the staves of the user are walked as they were.
    const int16_t n = (*partition)->nbPortees;
    for (int16_t i = 0; i < n && i < (*partition)->nbPortees; i++)
        if (!DevelopperRepetitionsPortee(partition, (*partition)->portees[i], true))
            return false;
    return true;
}

void SupprimePorteesRepetition(PartitionHdl partition)
{
    if (!partition)
        return;
    SupprimePorteesDeSource(partition, kSourceRepetitions);
    for (int16_t i = 0; i < (*partition)->nbPortees; i++)
        (*(*partition)->portees[i])->repetitionsDeveloppees = 0;
}
