// The rhythm pattern editor. The editor score borrows the host's
// instrument table (count and pointer moved over and back), so that the
// tracks keep their instrument indices and instruments made while editing
// land in the host's table; the loop is modal, so the host never reads its
// table meanwhile.
#include "SGSTRYTHEditeur.h"

#include "ArithmetiqueMesures.h"
#include "AttributsElement.h"
#include "BREPOBJ.h"
#include "BreAlertes.h"
#include "BreAudition.h"
#include "BreCurseurs.h"
#include "BreDivers.h"
#include "BreDocument.h"
#include "BreEditSelection.h"
#include "BreEvenements.h"
#include "BreFenetre.h"
#include "BreFenetre.h"
#include "CompatAccessors.h"
#include "BreLois.h"
#include "BreLoisLibelles.h"
#include "BreMenus.h"
#include "BrePalettes.h"
#include "BrePlayKit.h"
#include "BreStyles.h"
#include "BreMetronome.h"
#include "EcransFenetres.h"
#include "GrilleTemps.h"
#include "InsertionMesures.h"
#include "Memory.h"
#include "MetriquesPortee.h"
#include "MiseAJourPartition.h"
#include "Portees.h"
#include "SGSTRYTH.h"
#include "SINSTRUM.h"
#include "ServicesLecture.h"
#include "TablesMesures.h"
#include "TypesPortees.h"
#include "Windows.h"

#include <stdio.h>
#include <string.h>

namespace {

const char kSourceEditeur[] = "SGSTRYTH";
const OSType kTagElementsPiste = TELO_FOURCC('T', '1', '4', '8');
const int32_t kLargeurMesureEditeur = 1200;
const int16_t kTailleNomPortee = 10;
const uint32_t kClasseFenetreEditeur = 103;
const int16_t kHauteurPorteeBatterie = 200, kLigneBaseBatterie = 100;
const int16_t kCurseurFleche = 40;

// Where the editor window was last closed; empty until then.
Rect sRectEditeur = {0, 0, 0, 0};
// The drum-view byte of the editor score: the score record keeps none, so
// the editor keeps it for the score it opened (null: no drum view).
PartitionHdl sVueBatterie = nullptr;

Boolean TourBoucleEvenements(SDoc *, int16_t *item) { return PasBoucleEvenements(item); }
ProcTourEditeurRythme sTour = TourBoucleEvenements;

RythmeGuitare *Rythme(PartitionHdl partition, int16_t index)
{
    if (!partition || index < 0 || index >= (*partition)->nbRythmesGuitare || !(*partition)->rythmesGuitare)
        return nullptr;
    return &((RythmeGuitare *)*(*partition)->rythmesGuitare)[index];
}

PisteRythme *Piste(PartitionHdl partition, int16_t index, int16_t k)
{
    RythmeGuitare *r = Rythme(partition, index);
    return r && r->pistes && k >= 0 && k < r->nbPistes ? &((PisteRythme *)*r->pistes)[k] : nullptr;
}

void StyleNomStandard(PorteeHdl portee)
{
    (*portee)->styleNom.police = GetPoliceStandard(0);
    (*portee)->styleNom.face = 0;
    (*portee)->styleNom.taille = kTailleNomPortee;
}

void StylesNomsStandard(PartitionHdl partition)
{
    for (int16_t k = 0; k < (*partition)->nbPortees; k++)
        StyleNomStandard((*partition)->portees[k]);
}

// The instrument table goes from one score to the other.
void DeplaceInstruments(PartitionHdl de, PartitionHdl vers)
{
    (*vers)->instruments = (*de)->instruments;
    (*vers)->nbInstruments = (*de)->nbInstruments;
    OublieTableInstruments(de);
}

// A staff at the end of the editor score holding a copy of the track.
Boolean AjoutePorteePiste(PartitionHdl editeur, const PisteRythme &piste)
{
    PorteeHdl portee = CreePortee(editeur, kPorteeBatterie, 1, false);
    if (!portee)
        return false;
    AppliqueHauteurParDefautPortee(portee);
    StyleNomStandard(portee);
    snprintf((*portee)->nom, sizeof (*portee)->nom, "%.*s", (int)sizeof piste.nom, piste.nom);
    (*portee)->indexInstrument = piste.instrument;
    Handle elements = nullptr, attributs = nullptr;
    if (piste.elements && piste.nbElements > 0 &&
        !(elements = HandToHandMem(piste.elements, TELO_FOURCC('T', '0', '6', '1'))))
        return false;
    if (piste.attributs && piste.nbAttributs > 0 &&
        !(attributs = DupliqueTableAttributs(piste.attributs, (int16_t)piste.nbAttributs))) {
        DisposeHandleMem(elements);
        return false;
    }
    DisposeHandleMem((*portee)->elements);
    (*portee)->elements = elements;
    (*portee)->nbElements = elements ? piste.nbElements : 0;
    LibereAttributsPortee(portee);
    (*portee)->attributs = attributs;
    (*portee)->nbAttributs = (int16_t)(attributs ? piste.nbAttributs : 0);
    SetCompteurTempsPortee(portee, CalculeCompteurTempsPortee(portee, 4));
    ReconstruitListeElements(portee, false);
    return true;
}

// The instrument slot of a staff, or null.
const Instrument *InstrumentDe(PartitionHdl partition, int16_t i)
{
    if (!(*partition)->instruments || i < 0 || i >= (*partition)->nbInstruments)
        return nullptr;
    return &(*partition)->instruments[i];
}

// The two sound fields: the same sound played the same way.
Boolean MemeSon(const Instrument *a, const Instrument *b)
{
    return a && b && a->numeroSon == b->numeroSon && a->sortie == b->sortie;
}

// The line of the drum staff for one stroke of a staff whose notes carry
// several pitches (a track holding a kit, its strokes told apart by
// pitch): one catching the pitch whose instrument makes the same sound,
// else a new one for it; -1 when none can be made. The strokes keep their
// pitch, so that the split gives the track back as it was.
int16_t LignePourHauteur(PartitionHdl partition, PorteeHdl batterie, PorteeHdl portee, int8_t hauteur)
{
    const int16_t instrument = (*portee)->indexInstrument;
    const Instrument *son = InstrumentDe(partition, instrument);
    Loi *lois = GetLois(batterie);
    for (int16_t n = 0; lois && n < GetNbLois(batterie); n++)
        if (lois[n].hauteur == (uint16_t)hauteur &&
            (lois[n].instrument == instrument || MemeSon(InstrumentDe(partition, lois[n].instrument), son)))
            return n;
    const int16_t n = AjouteLoi(batterie);
    if (n < 0)
        return -1;
    Loi *l = &GetLois(batterie)[n];
    l->hauteur = (uint16_t)hauteur;
    l->tete = kToutesValeursLoi;
    l->couleur = kToutesValeursLoi;
    l->instrument = instrument;
    snprintf(l->nom, sizeof l->nom, "%s", (*portee)->nom);
    return n;
}

// Whether the staff's notes carry more than one pitch.
Boolean PlusieursHauteurs(PorteeHdl portee)
{
    int16_t premiere = -1;
    for (int32_t i = 0; (*portee)->elements && i < (*portee)->nbElements; i++) {
        const int8_t h = ((const EltPortee *)*(*portee)->elements)[i].hauteur;
        if (h < 0)
            continue;
        if (premiere >= 0 && h != premiere)
            return true;
        premiere = h;
    }
    return false;
}

// The kit of a new drum staff, from the instrument of the first staff
// merged: its kit played where it plays (the built-in synthesiser without
// one). Only a staff without lines gets one.
void InstalleKitPremierePortee(PartitionHdl partition, PorteeHdl batterie, PorteeHdl premiere)
{
    if (GetNbLois(batterie) > 0)
        return;
    const Instrument *ins = InstrumentDe(partition, (*premiere)->indexInstrument);
    const OSType sortie = ins && ins->sortie ? ins->sortie : kSortieZels;
    const int16_t kit = ins ? (int16_t)(ins->programmeMidi & 127) : 0;
    // The kit's lines may add slots: the table can move under ins.
    CreeKitBatterieDefaut(batterie, sortie, kit);
}

// The line of the drum staff for the notes of one staff: one whose
// instrument makes the same sound; else a line no note lies on yet whose
// instrument strikes the same key; else a new line for the sound. -1 when
// none can be made. A line no note lay on becomes the staff's (its
// instrument and its name, which the split gives back to the track).
int16_t LignePourPortee(PartitionHdl partition, PorteeHdl batterie, PorteeHdl portee)
{
    const int16_t instrument = (*portee)->indexInstrument;
    int16_t ligne = -1;
    {
        const Instrument *son = InstrumentDe(partition, instrument);
        const Loi *lois = GetLois(batterie);
        const int16_t nb = GetNbLois(batterie);
        for (int16_t n = 0; son && ligne < 0 && n < nb; n++)
            if (MemeSon(InstrumentDe(partition, lois[n].instrument), son))
                ligne = n;
        for (int16_t n = 0; son && ligne < 0 && n < nb; n++) {
            const Instrument *l = InstrumentDe(partition, lois[n].instrument);
            if (l && l->cleBatterie == son->cleBatterie && !LoiUtilisee(batterie, n))
                ligne = n;
        }
        if (ligne < 0) {
            const int32_t numero = son ? son->numeroSon : 0;
            const OSType sortie = son ? son->sortie : kSortieZels;
            ligne = AjouteLoiSon(batterie, numero, sortie);
        }
    }
    if (ligne < 0 || ligne >= GetNbLois(batterie))
        return -1;
    if (!LoiUtilisee(batterie, ligne)) {
        Loi *l = &GetLois(batterie)[ligne];
        l->instrument = instrument;
        snprintf(l->nom, sizeof l->nom, "%s", (*portee)->nom);
    }
    return ligne;
}

// Staves of one instrument and name, as the split of a drum staff leaves
// them (one per stroke), become one again: the later ones' notes go into
// the first at their times.
void RegroupePorteesInstrument(PartitionHdl partition)
{
    for (int16_t a = 0; a < (*partition)->nbPortees; a++) {
        for (int16_t b = (int16_t)((*partition)->nbPortees - 1); b > a; b--) {
            PorteeHdl pa = (*partition)->portees[a], pb = (*partition)->portees[b];
            if ((*pa)->indexInstrument != (*pb)->indexInstrument || strcmp((*pa)->nom, (*pb)->nom) != 0 ||
                (*pa)->type == kPorteeAccords || (*pb)->type == kPorteeAccords)
                continue;
            uint32_t t = 0;
            for (int32_t i = 0; (*pb)->elements && i < (*pb)->nbElements; i++) {
                EltPortee e = ((const EltPortee *)*(*pb)->elements)[i];
                const uint32_t debut = t;
                if (!(e.drapeaux & kDrapeauAccord))
                    t += e.duree;
                if (e.hauteur < 0)
                    continue;
                e.drapeaux &= (uint8_t)~0x03;
                e.attributs = e.attributs != kPasDAttribut ? CopieAttributsElementPortee(pb, e.attributs, pa)
                                                           : (uint16_t)kPasDAttribut;
                InsereNote(pa, &e, debut, true);
            }
            SupprimePortee(partition, b, 0);
        }
    }
}

// The bars its notes reach, a partly filled last bar counting.
uint16_t MesuresAtteintes(PartitionHdl editeur)
{
    const int32_t fin = GetMaxValeurPortees(editeur, 1);
    const int32_t duree = GetDureePremiereMesure(editeur);
    if (duree <= 0 || fin <= 0)
        return 1;
    const int64_t n = ((int64_t)fin + duree - 1) / duree;
    return (uint16_t)(n < 1 ? 1 : (n > 0xFFFF ? 0xFFFF : n));
}

// After a split the line staves are named "<drum staff>-<line>": they take
// back the line's name, which is the track's.
void RetireNomBatterie(PartitionHdl partition, const char *nom)
{
    const size_t n = strlen(nom);
    for (int16_t k = 0; k < (*partition)->nbPortees; k++) {
        char *s = (*(*partition)->portees[k])->nom;
        if (n > 0 && strncmp(s, nom, n) == 0 && s[n] == '-')
            memmove(s, s + n + 1, strlen(s + n + 1) + 1);
    }
}

} // namespace

Boolean EstVueBatterieEditeur(PartitionHdl partition) { return partition && partition == sVueBatterie; }

void SetProcTourEditeurRythme(ProcTourEditeurRythme proc) { sTour = proc ? proc : TourBoucleEvenements; }

PorteeHdl FusionnePorteesBatterie(PartitionHdl partition, const char *nom, int16_t premiere, int16_t derniere)
{
    if (!partition || premiere < 0 || derniere >= (*partition)->nbPortees || premiere > derniere)
        return nullptr;
    PorteeHdl batterie = CreePortee(partition, kPorteeRythme, 1, false);
    if (!batterie)
        return nullptr;
    snprintf((*batterie)->nom, sizeof (*batterie)->nom, "%s", nom ? nom : "");
    StyleNomStandard(batterie);
    InstalleKitPremierePortee(partition, batterie, (*partition)->portees[premiere]);
    for (int16_t k = premiere; k <= derniere; k++) {
        PorteeHdl portee = (*partition)->portees[k];
        if ((*portee)->nbElements <= 0 || !(*portee)->elements)
            continue;
        // One stroke: the staff's line, as its sound or key finds it. A
        // kit on one staff: a line per stroke, the pitches kept.
        const Boolean parHauteur = PlusieursHauteurs(portee);
        const int16_t ligne = parHauteur ? (int16_t)-1 : LignePourPortee(partition, batterie, portee);
        if (!parHauteur && ligne < 0)
            continue; // no line for its sound: the staff cannot be shown
        uint32_t t = 0;
        for (int32_t i = 0; i < (*portee)->nbElements; i++) {
            EltPortee e = ((const EltPortee *)*(*portee)->elements)[i];
            const uint32_t debut = t;
            if (!(e.drapeaux & kDrapeauAccord))
                t += e.duree;
            if (e.hauteur < 0)
                continue; // the rests of the merged staff are its own
            if (parHauteur && LignePourHauteur(partition, batterie, portee, e.hauteur) < 0)
                continue; // no line for it: the stroke cannot be shown
            e.drapeaux &= (uint8_t)~0x03;
            e.attributs = e.attributs != kPasDAttribut
                              ? CopieAttributsElementPortee(portee, e.attributs, batterie)
                              : (uint16_t)kPasDAttribut;
            // On its line: the line's notehead, position and colour.
            if (!parHauteur)
                AppliqueLoiElementSimple(batterie, &e, ligne);
            InsereNote(batterie, &e, debut, true);
        }
    }
    for (int16_t k = derniere; k >= premiere; k--)
        SupprimePortee(partition, k, 0);
    SetHauteurPortee(batterie, kHauteurPorteeBatterie);
    SetLigneBasePortee(batterie, kLigneBaseBatterie);
    return batterie;
}

void CaptureRythmeGuitare(PartitionHdl editeur, PartitionHdl hote, int16_t index)
{
    RythmeGuitare *r = Rythme(hote, index);
    if (!editeur || !r)
        return;
    if (r->vueBatterie) {
        for (int16_t k = 0; k < (*editeur)->nbPortees; k++) {
            PorteeHdl p = (*editeur)->portees[k];
            if ((*p)->type != kPorteeRythme)
                continue;
            char nom[sizeof (*p)->nom];
            memcpy(nom, (*p)->nom, sizeof nom);
            if (CreeInstrumentsStandard(editeur, p, false))
                RetireNomBatterie(editeur, nom);
            break;
        }
        SupprimePorteesVides(editeur, false, false);
        RegroupePorteesInstrument(editeur);
    }
    FusionneSilencesPartition(editeur);
    VideRythmeGuitare(hote, index);
    for (int16_t k = 0; k < (*editeur)->nbPortees; k++) {
        PorteeHdl p = (*editeur)->portees[k];
        if ((*p)->type == kPorteeAccords)
            continue;
        CompacteAttributsPortee(p);
        Handle elements = nullptr, attributs = nullptr;
        const int32_t nbElements = (*p)->elements ? (*p)->nbElements : 0;
        const int16_t nbAttributs = (*p)->attributs ? (*p)->nbAttributs : 0;
        if (nbElements > 0) {
            elements = NewHandleMem((Size)nbElements * (Size)sizeof(EltPortee), kTagElementsPiste);
            if (!elements)
                break;
            memcpy(*elements, *(*p)->elements, (size_t)nbElements * sizeof(EltPortee));
        }
        if (nbAttributs > 0 && !(attributs = DupliqueTableAttributs((*p)->attributs, nbAttributs))) {
            DisposeHandleMem(elements);
            break;
        }
        const int16_t piste = AjoutePisteRythme((*hote)->rythmesGuitare, index);
        if (piste < 0) {
            DisposeHandleMem(elements);
            LibereTableAttributs(attributs, nbAttributs);
            break;
        }
        PisteRythme *t = Piste(hote, index, piste);
        if (!t) {
            DisposeHandleMem(elements);
            LibereTableAttributs(attributs, nbAttributs);
            break;
        }
        snprintf(t->nom, sizeof t->nom, "%.63s", (*p)->nom);
        t->instrument = (*p)->indexInstrument;
        t->elements = elements;
        t->nbElements = elements ? nbElements : 0;
        t->attributs = attributs;
        t->nbAttributs = (uint16_t)(attributs ? nbAttributs : 0);
    }
    r = Rythme(hote, index);
    r->nbMesures = MesuresAtteintes(editeur);
    SignatureMesure s;
    memset(&s, 0, sizeof s);
    GetSignatureMesureInitiale(editeur, &s);
    if (s.numerateur > 0 && s.denominateur > 0) {
        r->numerateur = (uint16_t)s.numerateur;
        r->denominateur = (uint16_t)s.denominateur;
    }
}

int16_t EditeRythmeGuitare(PartitionHdl hote, int16_t index)
{
    if (!Rythme(hote, index)) {
        ErreurFichier(kSourceEditeur, 1);
        return 0;
    }
    const Boolean palettes = GetPalettesVisibles();
    RameneFenetresFlottantes();
    SDoc *doc = CreeFenetreDocument(2);
    if (!doc || !doc->partitionCourante) {
        if (doc)
            FermeFenetreDocument(doc);
        return 0;
    }
    if (!EmptyRect(&sRectEditeur) && RectDansEcran(&sRectEditeur))
        RemetRectGlobalFenetreDocument(doc, &sRectEditeur);
    RecalculeDispositionFenetre(doc);
    if (WindowPtr w = GetFenetreDocument(doc))
        SelectFenetreSousPalettes(w);

    PartitionHdl editeur = doc->partitionCourante;
    // The host's layout resolution, so that the pattern is laid out as the
    // score it belongs to.
    (*editeur)->resolutionMiseEnPage = (*hote)->resolutionMiseEnPage;
    *GetReglagesMetronome(editeur) = *GetReglagesMetronome(hote);
    LibereTableInstruments(editeur);
    DeplaceInstruments(hote, editeur);

    RythmeGuitare r = *Rythme(hote, index);
    SetSignaturePartition(editeur, (int16_t)(r.numerateur ? r.numerateur : 4),
                          (int16_t)(r.denominateur ? r.denominateur : 4));
    sVueBatterie = nullptr;
    SupprimeToutesPortees(editeur);
    for (int16_t k = 0; k < r.nbPistes; k++) {
        const PisteRythme *piste = Piste(hote, index, k);
        if (piste && piste->instrument >= 0) {
            const PisteRythme copie = *piste;
            AjoutePorteePiste(editeur, copie);
        }
    }
    if (r.vueBatterie)
        sVueBatterie = editeur;
    if (r.vueBatterie && (*editeur)->nbPortees > 0) {
        FusionnePorteesBatterie(editeur, r.nom, 0, (int16_t)((*editeur)->nbPortees - 1));
        ExecuteMiseAJourPartition(editeur, kMajLayout | kMajTablesVues);
        PlaceLibellesLoisPartition(editeur);
    }
    for (int16_t m = 0; m < (*editeur)->nbMesures; m++)
        SetLargeurMesure(editeur, m, kLargeurMesureEditeur);
    MarqueMiseAJourPartition(editeur, 7);
    SetOptionsMesure(editeur, 0, 0);
    RecalculeGeometriePortees(editeur);
    RecalculeDispositionFenetre(doc);

    if (WindowPtr w = GetFenetreDocument(doc)) {
        CarboniseSetWindowClass(w, kClasseFenetreEditeur);
        HiliteWindow(w, true);
        MontreFenetreDocument(doc, true);
    }
    MetAJourMenus();
    AfficheToutesPalettes(true);
    RedessineToutesPalettes();

    int16_t sortie = 0;
    int16_t portees = (*editeur)->nbPortees;
    for (;;) {
        int16_t item = 0;
        const Boolean encore = sTour(doc, &item);
        if ((*editeur)->nbPortees != portees) {
            portees = (*editeur)->nbPortees;
            StylesNomsStandard(editeur);
            RecalculeGeometriePortees(editeur);
        }
        if (!encore) {
            sortie = item;
            break;
        }
    }

    ArreteAuditionNote(true);
    if (GetDocumentJoue() == doc)
        StopLecture(false, false);
    if (sortie == kSortieEditeurValide) {
        SupprimePorteesTemporaires(editeur);
        CaptureRythmeGuitare(editeur, hote, index);
    }
    DeplaceInstruments(editeur, hote);
    sVueBatterie = nullptr;

    SetCurseur(kCurseurFleche);
    GetRectGlobalFenetreDocument(doc, &sRectEditeur);
    FermeFenetreDocument(doc);
    EnvoieFenetresFlottantesDerriere();
    if (!palettes)
        MontrePalettesFlottantes(false);
    RedessineToutesPalettes();
    return sortie;
}
