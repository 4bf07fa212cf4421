// Staff records and the staff list of a score. After every list operation a
// listed staff's index equals its position and every staff reference of the
// score (staff groups, dependent staves, linked groups, instruments) names
// the same staff as before. Main thread only.
#include "BreSignauxPortees.h"
#include "Portees.h"
#include "Flux.h"
#include "ParamVoix.h"
#include "AttributsElement.h"
#include "BREPOBJ.h"
#include "BreTablature.h"
#include "BreRapports.h"
#include "BreChaines.h"
#include "BreLois.h"
#include "GroupesPortees.h"
#include "LignesTexte.h"
#include "SGRAPHIX.h"
#include "Memory.h"
#include "MesuresPortee.h"
#include "MetriquesPortee.h"
#include "PorteeStandard.h"
#include "PresetsFx.h"
#include "SINSTRUM.h"
#include "SMARQUES.h"
#include "ArithmetiqueMesures.h"
#include "TableEvth.h"
#include "TempsElements.h"
#include "VuePartition.h"
#include "SRESOLUT.h"
#include "SVUEPAGESuivi.h"

#include <cstddef>
#include <cstdio>
#include <cstring>

static const OSType kTagPortee = TELO_FOURCC('T', '0', '5', '9');
static const OSType kTagListePortees = TELO_FOURCC('T', '0', '6', '0');
static const OSType kTagElements = TELO_FOURCC('T', '0', '6', '1');
static const OSType kTagCopieTableTemps = TELO_FOURCC('d', 'P', 'o', '1');
static const OSType kTagCopieElements = TELO_FOURCC('d', 'P', 'o', '2');
static const OSType kTagCopieAnnexe = TELO_FOURCC('d', 'P', 'o', '3');

// Default staff names: application strings with one %d, the staff number.
static const int16_t kChaineNomPortee = 59;
static const int16_t kChaineNomPiste = 408;
static const int16_t kStylePrefNoms = 2;
static const int16_t kStylePrefLigne2 = 11;

uint16_t gDefautPortee[5];

PorteeHdl GetPortee(PartitionHdl partition, int16_t i)
{
    if (!partition || i < 0 || i >= (*partition)->nbPortees)
        return nullptr;
    return (*partition)->portees[i];
}

PorteeHdl NouvellePorteeIsolee(void)
{
    PorteeHdl portee = (PorteeHdl)NewHandleMemClear(sizeof(Portee), kTagPortee);
    if (!portee)
        return nullptr;
    Portee *p = *portee;
    p->magic = kMagicPortee;
    p->porteeReference = -1;
    // A beam rises at most a line space over two notes (the limit is a
    // percent of the stem queue's allowance; 100 would be none).
    p->limitePenteBarres = 25;
    p->longueurBarrePartielle = 6;
    p->epaisseurCrochetsDroits = 8;
    p->reglage9631 = 1;
    memcpy(p->defaut, gDefautPortee, sizeof p->defaut);
    p->cacheMesure = -1;
    p->dernierElementEdite = -1;
    p->lectureActive = 1;
    p->debordLignesSupp = kDebordLignesSuppDefaut;
    // Staves open their system with a vertical line; the audio-track kind
    // clears it.
    p->ligneSysteme = 1;
    return portee;
}

void RenumeroteIndexPortees(PartitionHdl partition)
{
    if (!partition)
        return;
    for (int16_t i = 0; i < (*partition)->nbPortees; i++)
        (*(*partition)->portees[i])->index = i;
}

// Replaces the staff list by a block of n entries holding the first
// min(n, old count) entries; false when out of memory (list unchanged).
static Boolean RetailleListePortees(PartitionHdl partition, int16_t n)
{
    Partition *p = *partition;
    if (n <= 0) {
        DisposePtrMem((Ptr)p->portees);
        p->portees = nullptr;
        return true;
    }
    PorteeHdl *liste = (PorteeHdl *)NewPtrMemClear((Size)n * (Size)sizeof(PorteeHdl), kTagListePortees);
    if (!liste)
        return false;
    int16_t garde = p->nbPortees < n ? p->nbPortees : n;
    if (garde > 0 && p->portees)
        memcpy(liste, p->portees, (size_t)garde * sizeof(PorteeHdl));
    DisposePtrMem((Ptr)p->portees);
    (*partition)->portees = liste;
    return true;
}

int32_t InserePorteeExistante(PartitionHdl partition, PorteeHdl portee, int16_t i)
{
    if (!partition || !portee)
        return 0;
    int16_t n = (*partition)->nbPortees;
    if (i > n)
        i = n;
    if (!RetailleListePortees(partition, (int16_t)(n + 1)))
        return 0;
    Boolean donne = i >= 0;
    PorteeHdl *liste = (*partition)->portees;
    if (i >= 0 && i < n)
        memmove(&liste[i + 1], &liste[i], (size_t)(n - i) * sizeof(PorteeHdl));
    if (i < 0)
        i = n;
    liste[i] = portee;
    (*portee)->index = i;
    (*portee)->partition = partition;
    (*partition)->nbPortees = (int16_t)(n + 1);
    GroupesInserePortee(partition, i);
    // Dependent staves keep naming the staff they belong to.
    for (int16_t k = 0; k < (*partition)->nbPortees; k++) {
        Portee *autre = *liste[k];
        if (k != i && autre->porteeReference >= i)
            autre->porteeReference++;
    }
    if (donne)
        RenumerotePortees(partition);
    return 1;
}

// A default name made from an application string holding one %d; a string
// with any other conversion is not used as a format.
static void NommePortee(PorteeHdl portee, int16_t chaine, int32_t numero)
{
    const char *format = GetChaineApp(chaine);
    const char *conversion = strchr(format, '%');
    Boolean sur = conversion && conversion[1] == 'd' && !strchr(conversion + 2, '%');
    char *nom = (*portee)->nom;
    if (sur)
        snprintf(nom, sizeof(((Portee *)nullptr)->nom), format, (int)numero);
    else
        snprintf(nom, sizeof(((Portee *)nullptr)->nom), "%s %d", format, (int)numero);
}

PorteeHdl NouvellePortee(PartitionHdl partition, TypePortee type)
{
    PorteeHdl portee = NouvellePorteeIsolee();
    if (!portee) {
        RapportIncoherence("New portee : plus de place memoire");
        return nullptr;
    }
    if (!InserePorteeExistante(partition, portee, -1)) {
        DisposePortee(portee);
        return nullptr;
    }
    NommePortee(portee, type == kPortePisteAudio ? kChaineNomPiste : kChaineNomPortee, (*partition)->nbPortees);
    if (!InitialisePortee(partition, portee, type, 1) || !InstalleTypePortee(portee, type)) {
        SupprimePortee(partition, (*portee)->index, 0);
        return nullptr;
    }
    return portee;
}

int32_t InitialisePortee(PartitionHdl partition, PorteeHdl portee, TypePortee type, int16_t codeCle)
{
    Portee *p = *portee;
    VideNotesEnCours(&p->lecteur);
    if (!p->elements) {
        Handle elements = NewHandleMem(0, kTagElements);
        if (!elements)
            return 0;
        (*portee)->elements = elements;
    }
    p = *portee;
    p->nbElements = 0;
    p->modeNom = 2;
    GetStylePref(kStylePrefNoms, &p->styleNom);
    GetStylePref(kStylePrefNoms, &p->styleNom2);

    p->taillePortee = type == kPorteeGraphique ? 200 : 72;
    p->partition = partition;
    p->montree = 1;
    p->visible = 1;
    p->exclusionMixage = 0;
    p->mixagePortee[0] = 64;
    p->mixagePortee[1] = 0;
    p->mixagePortee[2] = 127;
    p->dependance = 0;
    p->compte = 4;
    p->reglage1 = -1;

    InitStyleStandard(&p->numerosMesures.styleTexte);
    p->numerosMesures.premiereMesure = 1;
    p->numerosMesures.intervalle = 1;
    p->numerosMesures.encadre = 1;

    p->pauseMesureEntiere = 1;
    memset(p->drapeauxNotation, 1, sizeof p->drapeauxNotation);
    p->modeAffichageNotes = 3;
    p->optionMarques = 1;
    p->marqueur = -2;

    if (type == kPortePisteAudio)
        SetPorteeVisibleDansVue(portee, false);
    if (type == kPorteeTablature) {
        if (!CreeTablaturePortee(portee, kFamilleFrettes))
            return 0;
        p = *portee;
    } else {
        InstalleRelaisTablatureGroupe(portee);
    }
    memset(p->lignes, 0, sizeof p->lignes);
    int16_t derniereLigne = type == kPorteeGregorienne ? 3 : 4;
    for (int16_t l = 0; l <= derniereLigne; l++)
        SetLignePorteeVisible(portee, l, 1);

    p->modeLignes = 3;
    memset(p->couchesDessinees, 1, sizeof p->couchesDessinees);
    p->reglagesLignes[0] = 0;
    p->reglagesLignes[1] = 4;
    const uint8_t espacements[4] = {12, 12, 6, 20};
    memcpy(p->espacements, espacements, sizeof espacements);
    memset(&p->styleTextes, 0, sizeof p->styleTextes);
    p->styleTextes.police = GetPoliceStandard(1);
    p->styleTextes.taille = 12;
    p->cacheMesure = -1;
    p->compteNotation = 6;
    p->ligneTexte1.numero = 1;
    p->ligneTexte1.valeur32 = 3;
    p->ligneTexte1.drapeau = 1;
    // The lyrics styles start as the staff text style: a stored style of
    // size 0 would read back as 12.
    p->ligneTexte1.styleA = p->styleTextes;
    p->ligneTexte1.styleB = p->styleTextes;
    p->ligneTexte1.styleC = p->styleTextes;
    p->type = type;

    Cle cle;
    Tonalite tonalite;
    InitEnteteEtatPortee(codeCle, &cle);
    memset(&tonalite, 0, sizeof tonalite);
    InitTonalite(0, 1, &tonalite);
    int32_t preservation = GetPreservationObjets();
    SetPreservationObjets(0);
    SetTonaliteMesurePortee(partition, portee, 0, &tonalite, &cle, 0, 7, 0, -1);
    SetPreservationObjets(preservation);

    AjusteHauteurMinimalePortee(portee);

    p = *portee;
    DefLigneTexte &l2 = p->ligneTexte2;
    l2.numero = 2;
    GetStylePref(kStylePrefLigne2, &l2.styleA);
    l2.styleB = l2.styleA;
    l2.styleC = l2.styleA;
    l2.octet1 = 255;
    // The line's flag byte: set, the chord line counts as shown once it
    // is present (its rows take clicks, its label too) and typed names
    // widen bars that are too narrow for them. Files do not store it for
    // this line: every staff read starts from this value.
    l2.drapeau = 1;
    l2.octet2 = 1;
    l2.valeur32 = 2;
    l2.valeur16 = 1;
    l2.octet3 = 1;
    l2.octet4 = 0;
    l2.octet5 = 1;
    l2.dessine = DessineDiagrammeLigne2;
    p->affichage1 = 1;
    p->affichage2 = 0;
    p->affichage3 = 1;
    p->affichage4[0] = 2;
    p->affichage4[1] = 4;
    p->affichage4[2] = 8;
    p->affichage5[0] = 3;
    p->affichage5[3] = 1;
    p->niveaux[0] = 64;
    p->niveaux[1] = 127;
    p->facteurEchelle = 1.0f;
    p->drapeauxGeometrie[0] = 1;

    p->chanteur.actif = 1;
    p->chanteur.mode = 3;
    p->chanteur.valeurs[0] = -1;
    p->chanteur.valeurs[1] = 140;
    p->chanteur.valeurs[2] = 300;
    p->chanteur.valeurs[3] = 0;
    p->etendueBasse = 48;
    p->etendueHaute = 71;

    if (type == kPorteeGraphique)
        p->valeurLayout = 2;
    return 1;
}

Boolean IsPorteeSansMesures(PorteeHdl portee) { return IsPorteeAvecCle(portee); }

Boolean IsPorteeSansMesuresOuVide(PorteeHdl portee)
{
    if (!portee)
        return false;
    const TypePortee t = (*portee)->type;
    return t == kPorteeStandard || t == kPorteeTablature || t == kPorteeRythme || t == kPorteeGregorienne ||
           t == kPorteeGraphique;
}

// Set while CreePorteeTonalitesModele runs: the copied bars keep the
// model's keys instead of the score's vote.
static Boolean gTonalitesDuModele = false;

static PorteeHdl CreePorteeCommun(PartitionHdl partition, TypePortee type, int16_t codeCle, Boolean miseAJour)
{
    PorteeHdl portee = NouvellePortee(partition, type);
    if (!portee)
        return nullptr;
    AjusteHauteurMinimalePortee(portee);
    if (type != kPorteeGregorienne && (*portee)->index > 0) {
        PorteeHdl modele = nullptr;
        for (int16_t k = 0; k < (*partition)->nbPortees && !modele; k++) {
            PorteeHdl autre = (*partition)->portees[k];
            if (autre != portee && IsPorteeAvecCle(autre))
                modele = autre;
        }
        if (modele) {
            Handle copie = DupliqueMesuresPortee(modele, false);
            if (copie || (*modele)->nbMesuresPortee == 0) {
                LibereMesuresPortee(portee);
                (*portee)->mesuresPortee = copie;
                (*portee)->nbMesuresPortee = copie ? (*modele)->nbMesuresPortee : 0;
                (*portee)->visible = 0;
                for (int16_t r = 0; r < (*portee)->nbMesuresPortee && !gTonalitesDuModele; r++) {
                    MesurePortee *rec = &((MesurePortee *)*(*portee)->mesuresPortee)[r];
                    Tonalite t;
                    GetTonalitePartition(partition, rec->mesure, &t);
                    ((MesurePortee *)*(*portee)->mesuresPortee)[r].tonalite = t;
                }
                (*portee)->visible = 1;
            }
        }
    }
    if (miseAJour)
        ExecuteMiseAJourPartition(partition, kMajLayout);
    Cle cle;
    InitEnteteEtatPortee(codeCle, &cle);
    SetTonalitePortee(partition, portee, 0, &cle, 0);
    return portee;
}

PorteeHdl CreePortee(PartitionHdl partition, TypePortee type, int16_t codeCle, Boolean miseAJour)
{
    return CreePorteeCommun(partition, type, codeCle, miseAJour);
}

PorteeHdl CreePorteeTonalitesModele(PartitionHdl partition, TypePortee type, int16_t codeCle)
{
    gTonalitesDuModele = true;
    PorteeHdl portee = CreePorteeCommun(partition, type, codeCle, false);
    gTonalitesDuModele = false;
    return portee;
}

PorteeHdl CreePorteeSimple(PartitionHdl partition, TypePortee type, int16_t codeCle)
{
    uint16_t enAttente = partition ? (*partition)->miseAJourEnAttente : 0;
    PorteeHdl portee = CreePorteeCommun(partition, type, codeCle, false);
    if (portee) {
        (*portee)->visible = 0;
        (*partition)->miseAJourEnAttente = enAttente;
    }
    return portee;
}

PorteeHdl CreePorteeEtActualise(PartitionHdl partition, TypePortee type, int16_t codeCle)
{
    PorteeHdl portee = CreePorteeCommun(partition, type, codeCle, true);
    if (portee) {
        SetPorteeVisibleDansVue(portee, true);
        ActualiseApresChangementPortees(partition);
    }
    return portee;
}

void ActualiseApresChangementPortees(PartitionHdl partition)
{
    RecalculeGeometriePortees(partition);
    MarqueMiseAJourPartition(partition, kMajLayout | kMajTablesVues | kMajDebutsMesures);
    CalculePassagesMesures(partition);
    RelanceSiJouee(partition);
    SignalePorteesDeplacees((*partition)->document);
}

// The owned handles of a staff, for copying and freeing them in one place.
// Entries whose owner module does not exist yet are copied as flat blocks.
struct HandlePortee {
    Handle Portee::*champ;
    int16_t Portee::*compte; // null when the handle has no count field
};
static const HandlePortee kHandlesAnnexes[] = {
    {&Portee::listeAccords, nullptr},
    {&Portee::textes, &Portee::nbTextes},
    {&Portee::diagrammes, &Portee::nbDiagrammes},
    {&Portee::objetsGraphiques, &Portee::nbObjetsGraphiques},
    {&Portee::nuances, &Portee::nbNuances},
    {&Portee::marquesEffets, &Portee::nbMarquesEffets},
    {&Portee::lignesPercussion, &Portee::nbLignesPercussion},
    {&Portee::marqueurs, &Portee::nbMarqueurs},
    {&Portee::tablature, nullptr},
    {&Portee::courbes, nullptr},
    {&Portee::tableEvth, nullptr},
    {&Portee::optionsDiagrammes, nullptr},
    {&Portee::reglagesVoix, nullptr},
    {&Portee::tableTemps, nullptr},
    {&Portee::elements, nullptr},
    {&Portee::mesuresPortee, &Portee::nbMesuresPortee},
    {&Portee::donneesOrdreJeu, nullptr},
};

// The handles that records of the staff's lists own: the text of each text
// item, the data of each graphic object and the model marks of each
// percussion line. After a flat copy of a list, each is either duplicated
// (copie) or, when `copie` is false, freed.
// Records are packed: the handle at byte `decalage` of each record is copied
// out and back rather than reached in place.
static Boolean TraiteHandlesInternes(Handle liste, int16_t nb, Size taille, size_t decalage, Boolean copie)
{
    Boolean ok = true;
    const Size n = liste ? GetTailleHandle(liste) / taille : 0;
    for (int16_t k = 0; k < nb && k < n; k++) {
        char *champ = *liste + (Size)k * taille + decalage;
        Handle h;
        memcpy(&h, champ, sizeof h);
        if (!h)
            continue;
        Handle c = nullptr;
        if (copie) {
            c = HandToHandMem(h, kTagCopieAnnexe);
            ok = ok && c != nullptr;
        } else {
            DisposeHandleMem(h);
        }
        memcpy(*liste + (Size)k * taille + decalage, &c, sizeof c);
    }
    return ok;
}

static Boolean TraiteMarquesLois(Handle liste, int16_t nb, Boolean copie)
{
    Boolean ok = true;
    const Size n = liste ? GetTailleHandle(liste) / (Size)sizeof(Loi) : 0;
    for (int16_t k = 0; k < nb && k < n; k++) {
        const size_t decalage = (Size)k * (Size)sizeof(Loi) + offsetof(Loi, attributsModele) +
                                offsetof(AttributsElement, marques);
        Handle h;
        memcpy(&h, *liste + decalage, sizeof h);
        Handle c = nullptr;
        if (h && copie) {
            c = DupliqueListeMarques(h);
            ok = ok && c != nullptr;
        } else {
            DisposeHandleMem(h);
        }
        memcpy(*liste + decalage, &c, sizeof c);
    }
    return ok;
}

// An effect mark owns no handle; its run-time link belongs to the marks of
// the staff it was made on, so a copy starts without one.
static void OublieLiensMarquesEffets(Handle liste, int16_t nb)
{
    const Size n = liste ? GetTailleHandle(liste) / (Size)sizeof(ObjetFX) : 0;
    const uint64_t aucun = 0;
    for (int16_t k = 0; k < nb && k < n; k++)
        memcpy(*liste + (Size)k * (Size)sizeof(ObjetFX) + offsetof(ObjetFX, lienExecution), &aucun, sizeof aucun);
}

static Boolean TraiteListesPortee(PorteeHdl portee, Boolean copie)
{
    Portee *p = *portee;
    if (copie)
        OublieLiensMarquesEffets(p->marquesEffets, p->nbMarquesEffets);
    Boolean ok = TraiteHandlesInternes(p->textes, p->nbTextes, sizeof(TextePortee), offsetof(TextePortee, texte), copie);
    p = *portee;
    ok = TraiteHandlesInternes(p->objetsGraphiques, p->nbObjetsGraphiques, sizeof(ObjetGraphique),
                               offsetof(ObjetGraphique, donnees), copie) &&
         ok;
    p = *portee;
    return TraiteMarquesLois(p->lignesPercussion, p->nbLignesPercussion, copie) && ok;
}

PorteeHdl DupliquePortee(PartitionHdl cible, PorteeHdl source, uint8_t optionFlux)
{
    if (!source)
        return nullptr;
    PorteeHdl copie = NouvellePorteeIsolee();
    if (!copie)
        return nullptr;
    memcpy(*copie, *source, sizeof(Portee));
    // Nothing of the source is shared: clear every owned reference first so
    // that a failed copy frees only what was copied.
    for (const HandlePortee &h : kHandlesAnnexes)
        (*copie)->*h.champ = nullptr;
    (*copie)->donneesExtra = nullptr;
    (*copie)->pointeurReserve = nullptr;
    (*copie)->fluxPiste = 0; // set below when the stream is copied too
    (*copie)->fluxChant = 0; // a copy is sung again
    (*copie)->chantRendu = 0;
    (*copie)->partition = cible;

    (*copie)->attributs = nullptr;
    Boolean ok = true;
    if ((*source)->donneesExtra) {
        Collection extra = NewCollection();
        (*copie)->donneesExtra = extra;
        ok = extra && CopyCollection((*source)->donneesExtra, extra);
    }
    if (ok && (*source)->attributs) {
        Handle attributs = DupliqueAttributsPortee(source);
        ok = attributs != nullptr;
        (*copie)->attributs = attributs;
    }
    for (const HandlePortee &h : kHandlesAnnexes) {
        if (!ok)
            break;
        Handle original = (*source)->*h.champ;
        if (!original || h.champ == &Portee::donneesOrdreJeu)
            continue;
        OSType tag = kTagCopieAnnexe;
        if (h.champ == &Portee::elements)
            tag = kTagCopieElements;
        else if (h.champ == &Portee::tableTemps)
            tag = kTagCopieTableTemps;
        Handle c;
        if (h.champ == &Portee::mesuresPortee)
            c = DupliqueMesuresPortee(source, true);
        else if (h.champ == &Portee::tableEvth)
            c = DupliqueTableEvth(source);
        else if (h.champ == &Portee::reglagesVoix)
            c = DupliqueParamVoixPortee(source);
        else if (h.champ == &Portee::courbes)
            c = DupliqueCourbesParam(source);
        else if (h.champ == &Portee::tablature)
            c = (Handle)DupliqueTablaturePortee(source);
        else
            c = HandToHandMem(original, tag);
        if (!c) {
            ok = false;
            break;
        }
        (*copie)->*h.champ = c;
    }
    // With optionFlux the copy gets a stream of its own holding the
    // track's sound (a score snapshot must give the track back whole);
    // without, it has no track.
    if (ok && optionFlux && (*source)->fluxPiste != 0) {
        const int16_t flux = DupliqueFlux((*source)->fluxPiste, false, false);
        ok = flux != 0;
        (*copie)->fluxPiste = flux;
    }
    // Run whatever happened above: a list copied flat must not keep
    // sharing its records' handles with the source when the copy is freed.
    ok = TraiteListesPortee(copie, true) && ok;
    if (!ok) {
        // The copied counts would describe handles that are not there.
        for (const HandlePortee &h : kHandlesAnnexes)
            if (h.compte && !((*copie)->*h.champ))
                (*copie)->*h.compte = 0;
        (*copie)->nbElements = (*copie)->elements ? (*copie)->nbElements : 0;
        if (!(*copie)->attributs)
            (*copie)->nbAttributs = 0;
        DisposePortee(copie);
        return nullptr;
    }
    if ((*copie)->tablature)
        InstalleRoutinesTablature(copie, ((TablaturePortee *)*(*copie)->tablature)->famille);
    Portee *p = *copie;
    if (p->lecteur.instrument && cible && (*cible)->instruments) {
        int16_t k = p->indexInstrument;
        p->lecteur.instrument = (k >= 0 && k < (*cible)->nbInstruments) ? &(*cible)->instruments[k] : nullptr;
    }
    return copie;
}

int32_t DisposePortee(PorteeHdl portee)
{
    if (!portee)
        return 1;
    OublieNoteJoueePortee(portee);
    Portee *p = *portee;
    LibereAttributsPortee(portee);
    TraiteListesPortee(portee, false);
    LibereParamVoixPortee(portee); // the record owns its fragment list
    DisposeCourbesParam(portee);   // each curve owns its points
    p = *portee;
    for (const HandlePortee &h : kHandlesAnnexes) {
        DisposeHandleMem(p->*h.champ);
        p->*h.champ = nullptr;
        if (h.compte)
            p->*h.compte = 0;
    }
    p->nbElements = 0;
    // The audio track's sample stream belongs to the staff.
    if (p->fluxPiste)
        DisposeFlux(p->fluxPiste);
    if (p->fluxChant)
        DisposeFlux(p->fluxChant);
    p = *portee;
    p->fluxPiste = 0;
    p->fluxChant = 0;
    if (p->donneesExtra)
        DisposeCollection(p->donneesExtra);
    p->donneesExtra = nullptr;
    DisposeHandleMem((Handle)portee);
    return 1;
}

void VidePortee(PorteeHdl portee)
{
    if (!portee)
        return;
    LibereAttributsPortee(portee);
    Portee *p = *portee;
    if (p->elements)
        RetailleHandle(p->elements, 0);
    p->nbElements = 0;
    p->nomsAccordsGeneres = 0;
    InvalideTempsElements(portee, 0);
}

int16_t GetIndexPortee(PartitionHdl partition, PorteeHdl portee)
{
    (void)partition;
    return portee ? (*portee)->index : -1;
}

PorteeHdl GetPorteePrecedente(PorteeHdl portee)
{
    if (!portee)
        return nullptr;
    return GetPortee((*portee)->partition, (int16_t)((*portee)->index - 1));
}

PorteeHdl GetPorteeSuivante(PorteeHdl portee)
{
    if (!portee)
        return nullptr;
    return GetPortee((*portee)->partition, (int16_t)((*portee)->index + 1));
}

void MarquePorteeModifiee(PorteeHdl portee)
{
    if (portee)
        (*portee)->modifiee = 1;
}

// Head and last index of the linked group holding staff i (i itself when
// it is in none): staves are joined by the link byte of the one before.
static int16_t TeteGroupe(PartitionHdl partition, int16_t i)
{
    while (i > 0 && (*(*partition)->portees[i - 1])->lienGroupe)
        i--;
    return i;
}

static int16_t FinGroupe(PartitionHdl partition, int16_t i)
{
    int16_t n = (*partition)->nbPortees;
    while (i < n - 1 && (*(*partition)->portees[i])->lienGroupe)
        i++;
    return i;
}

// Where staff k of a list ends up when the staff at i leaves it.
static int16_t IndexApresRetrait(int16_t k, int16_t i)
{
    return k > i ? (int16_t)(k - 1) : k;
}

int16_t DeplacePortee(PartitionHdl partition, PorteeHdl portee, int16_t j)
{
    if (!partition || !portee)
        return -1;
    int16_t n = (*partition)->nbPortees;
    int16_t i = (*portee)->index;
    if (j < 0)
        j = 0;
    if (j >= n)
        j = (int16_t)(n - 1);
    SuspendLecture(partition);
    int16_t h = TeteGroupe(partition, i);
    GroupesDeplacePortee(partition, i, j);
    PorteeHdl *liste = (*partition)->portees;
    for (int16_t k = 0; k < n; k++) {
        Portee *autre = *liste[k];
        int16_t r = autre->porteeReference;
        if (r < 0)
            continue;
        if (r == i)
            autre->porteeReference = j;
        else if (i < j && r > i && r <= j)
            autre->porteeReference--;
        else if (j < i && r >= j && r < i)
            autre->porteeReference++;
    }
    memmove(&liste[i], &liste[i + 1], (size_t)(n - i - 1) * sizeof(PorteeHdl));
    memmove(&liste[j + 1], &liste[j], (size_t)(n - 1 - j) * sizeof(PorteeHdl));
    liste[j] = portee;
    RenumerotePortees(partition);
    if (h < n && (*liste[h])->roleGroupe != 0) {
        int16_t k = h;
        while (k + 1 < n && (*liste[k + 1])->roleGroupe != 0) {
            (*liste[k])->lienGroupe = 1;
            k++;
        }
        (*liste[k])->lienGroupe = 0;
    }
    ReprendLecture(partition);
    return j;
}

// Takes staff k out of the list and frees it; keeps the selection's staff
// range valid.
static void RetirePortee(PartitionHdl partition, int16_t k)
{
    PorteeHdl portee = (*partition)->portees[k];
    GroupesSupprimePortee(portee);
    int16_t n = (*partition)->nbPortees;
    for (int16_t m = 0; m < n; m++) {
        Portee *autre = *(*partition)->portees[m];
        if (m == k || autre->porteeReference < 0)
            continue;
        if (autre->porteeReference == k)
            autre->porteeReference = -1;
        else
            autre->porteeReference = IndexApresRetrait(autre->porteeReference, k);
    }
    DisposePortee(portee);
    PorteeHdl *liste = (*partition)->portees;
    memmove(&liste[k], &liste[k + 1], (size_t)(n - k - 1) * sizeof(PorteeHdl));
    liste[n - 1] = nullptr;
    (*partition)->nbPortees = (int16_t)(n - 1);

    LongRect &s = (*partition)->selection;
    if (k < s.top)
        s.top--;
    if (k <= s.bottom)
        s.bottom--;
    if (s.top < 0)
        s.top = 0;
    if (s.bottom < 0)
        s.bottom = 0;
    if (s.top > s.bottom)
        s.top = s.bottom;
}

int32_t SupprimePortee(PartitionHdl partition, int16_t i, uint8_t mode)
{
    if (!partition || i < 0 || i >= (*partition)->nbPortees)
        return 1;
    SuspendLecture(partition);
    int16_t n = (*partition)->nbPortees;
    int16_t premier = i, dernier = i;
    PorteeHdl *liste = (*partition)->portees;
    if (mode == 1) {
        premier = TeteGroupe(partition, i);
        dernier = FinGroupe(partition, i);
        if (dernier > i && (*liste[dernier])->type == kPorteeAccords)
            dernier--;
    } else if ((*liste[i])->roleGroupe != 0) {
        int16_t tete = TeteGroupe(partition, i);
        int16_t fin = FinGroupe(partition, i);
        if (fin - tete + 1 == 2) {
            for (int16_t k = tete; k <= fin; k++) {
                (*liste[k])->lienGroupe = 0;
                (*liste[k])->roleGroupe = 0;
            }
        } else if (i > 0 && (*liste[i - 1])->lienGroupe) {
            if ((*liste[i])->lienGroupe == 0)
                (*liste[i - 1])->lienGroupe = 0;
            if ((*liste[i - 1])->roleGroupe == 1)
                (*liste[i - 1])->roleGroupe = (*liste[i])->roleGroupe;
        }
    }
    for (int16_t k = dernier; k >= premier; k--)
        RetirePortee(partition, k);
    RetailleListePortees(partition, (*partition)->nbPortees);
    if (dernier != n - 1)
        RenumerotePortees(partition);
    RafraichitLectureStaff(partition);
    DisposeDonneesOrdreJeuPartition(partition);
    ReprendLecture(partition);
    return 1;
}

void SupprimeToutesPortees(PartitionHdl partition)
{
    if (!partition)
        return;
    if (EstPartitionJouee(partition))
        StopLecture(1, 0);
    DocumentModele *doc = (*partition)->document;
    Handle vues = SignaleVuesADetacher(doc);
    while ((*partition)->nbPortees > 0)
        SupprimePortee(partition, (int16_t)((*partition)->nbPortees - 1), 0);
    SignaleVuesARattacher(doc, vues);
}

void SetPremierDansSystemePortee(PorteeHdl portee, Boolean premier)
{
    if (portee)
        (*portee)->premierDansSysteme = premier ? 1 : 0;
}

Boolean EstPremierDansSystemePortee(PorteeHdl portee) { return portee && (*portee)->premierDansSysteme; }

Boolean PorteeJouable(PorteeHdl portee)
{
    if (!portee)
        return false;
    switch ((*portee)->type) {
    case kPorteeStandard:
    case kPorteeBatterie:
    case kPorteeParoles:
    case kPorteeTablature:
    case kPorteeRythme:
    case kPorteeGregorienne:
    case kPortePisteAudio:
    case kPorteeGraphique:
        break;
    default:
        return false;
    }
    return (*portee)->dependance != 6 && (*portee)->dependance != 8;
}

Boolean IsPorteeChantee(PorteeHdl portee)
{
    return portee && (*portee)->champVoix != 0;
}

void PrepareVoixPortee(PorteeHdl portee)
{
    EnsureParamVoixPortee(portee);
}

static Boolean AvecParoles(PorteeHdl portee)
{
    Portee *p = *portee;
    return p->type != kPorteeAccords && p->dependance == 0 && p->ligneParolesPresente;
}

int16_t GetNbPorteesAvecParoles(DocumentModele *doc)
{
    if (!doc || !doc->partitionCourante)
        return 1;
    PartitionHdl partition = doc->partitionCourante;
    int16_t n = 0;
    for (int16_t i = 0; i < (*partition)->nbPortees; i++)
        if (AvecParoles((*partition)->portees[i]))
            n++;
    return n;
}

PorteeHdl GetPorteeAvecParoles(DocumentModele *doc, int16_t n)
{
    if (!doc || !doc->partitionCourante)
        return nullptr;
    PartitionHdl partition = doc->partitionCourante;
    for (int16_t i = 0; i < (*partition)->nbPortees; i++)
        if (AvecParoles((*partition)->portees[i]) && n-- == 0)
            return (*partition)->portees[i];
    return nullptr;
}

Boolean EstPorteeSelectionnee(PorteeHdl portee) { return portee && *portee && (*portee)->elementsSelectionnes != 0; }

void RelieElementsPortee(PorteeHdl portee)
{
    if (!portee || !(*portee)->elements)
        return;
    PartitionHdl partition = (*portee)->partition;
    const int32_t n = (*portee)->nbElements;
    // Only values shorter than a quarter carry a beam; a blank filler none.
    // A beam over an eighth rest stays.
    auto barrable = [](const EltPortee &e) { return e.hauteur != kHauteurBlanc && e.duree > 0 && e.duree < kTicksNoire; };
    for (int32_t i = 0; i < n; i++) {
        EltPortee *e = (EltPortee *)*(*portee)->elements;
        if (!(e[i].drapeaux & kDrapeauLie))
            continue;
        // The next position: past the rest of this element's chord.
        int32_t j = i;
        while (j < n && (e[j].drapeaux & kDrapeauAccord))
            j++;
        const int32_t suivant = j + 1;
        Boolean tient = suivant < n && barrable(e[i]) && barrable(e[suivant]);
        if (tient && partition) {
            const uint32_t a = GetTempsElement(portee, i), b = GetTempsElement(portee, suivant);
            e = (EltPortee *)*(*portee)->elements;
            tient = GetMesureAuTemps(partition, a) == GetMesureAuTemps(partition, b);
        }
        if (!tient)
            e[i].drapeaux = (uint8_t)(e[i].drapeaux & ~kDrapeauLie);
    }
}

void ActualiseDonneesPortee(PorteeHdl portee)
{
    if (!portee)
        return;
    InvalideTempsElements(portee, 0);
    if ((*portee)->nbElements > 0)
        PlaceObjetsElements(portee, 0, (*portee)->nbElements - 1);
    MarquePorteeModifiee(portee);
}
