// The MusicXML import driver: file kinds, the .mxl container and the .xmz
// gzip form (inflated in memory, never through a temporary file), and the
// passes run in order over the parsed tree, then the score normalised for
// what the file did not say (breaks, bar widths, beams).
#include "BreMusicXML.h"
#include "BreMusicXMLAccords.h"
#include "BreMusicXMLDirections.h"
#include "BreMusicXMLImages.h"
#include "SensHampes.h"
#include "TableEvth.h"
#include "BreImportAjustement.h"

#include "BreMusicXMLInstruments.h"
#include "BreMusicXMLLiaisons.h"
#include "BreMusicXMLListes.h"
#include "BreMusicXMLMesures.h"
#include "BreMusicXMLMiseEnPage.h"
#include "BreMusicXMLNotes.h"
#include "BreMusicXMLParoles.h"
#include "BreMusicXMLParties.h"
#include "BreMusicXMLTitres.h"
#include "BreXMLArbre.h"

#include "BREPOBJ.h"
#include "BreRapports.h"
#include "BreDocumentModele.h"
#include "BreDocumentNatif.h"
#include "BreFiles.h"
#include "BreGroupesLies.h"
#include "BreLignesTexte.h"
#include "BreOuvreSauve.h"
#include "BreNuances.h"
#include "BreZip.h"
#include "CouleursPortee.h"
#include "InsertionMesures.h"
#include "BreLiaison.h"
#include "Memory.h"
#include "MetriquesPortee.h"
#include "ArithmetiqueMesures.h"
#include "TablesMesures.h"
#include "TempsElements.h"
#include "MiseAJourPartition.h"
#include "Portees.h"
#include "QuickDraw.h"
#include "TeloTypes.h"
#include "SDESSIN.h"
#include "SMISEPAG.h"
#include "SRESOLUT.h"
#include "TablesMesures.h"
#include "ZipHandles.h"

#include <algorithm>
#include <cmath>
#include <stdio.h>
#include <string.h>
#include <strings.h>
#include <time.h>
#include <vector>

namespace {

// The slur-update switch the import turns on while it reads.
Boolean sMiseAJourLiaisons = false;

uint32_t sDrapeaux = 0;

const char *NomFichier(const char *chemin)
{
    const char *barre = strrchr(chemin, '/');
    return barre ? barre + 1 : chemin;
}

// The inflated bytes, bounded: a gzip bomb stops at the largest document.
struct Tampon {
    std::vector<char> octets;
    Boolean deborde = false;
};

ssize_t EcritTampon(void *cookie, const char *octets, size_t n)
{
    Tampon *t = (Tampon *)cookie;
    if (t->octets.size() + n > (size_t)kXMLTailleMax) {
        t->deborde = true;
        return -1;
    }
    t->octets.insert(t->octets.end(), octets, octets + n);
    return (ssize_t)n;
}

int FermeTampon(void *) { return 0; }

// The lowest and highest staff positions of the chord at element i (its
// chained notes), whether its stem goes down, and the index after it.
struct AccordVoix {
    int16_t bas = 0, haut = 0;
    Boolean hampeBas = false;
    int32_t suivant = 0;
};
Boolean LitAccordVoix(PorteeHdl portee, int32_t i, AccordVoix *a)
{
    const int32_t n = (*portee)->nbElements;
    Boolean note = false;
    int32_t k = i;
    for (; k < n; k++) {
        const EltPortee e = ((const EltPortee *)*(*portee)->elements)[k];
        if (e.hauteur >= 0) {
            const int16_t position = GetPositionNoteCleMusicXML(portee, k, nullptr);
            a->bas = note ? std::min(a->bas, position) : position;
            a->haut = note ? std::max(a->haut, position) : position;
            if (!note)
                a->hampeBas = e.hampeForcee == 1 || (e.hampeForcee != 2 && position >= -4);
            note = true;
        }
        if (!(e.drapeaux & 1))
            break;
    }
    a->suivant = k + 1;
    return note;
}

// Two voices of a staff a second apart at one time would print one blob of
// heads: the upper voice's chord, stem up over a stem-down lower voice,
// moves right by a head, as printed music sets them.
void EcarteSecondesVoix(PartitionHdl partition)
{
    const int16_t n = (*partition)->nbPortees;
    struct Ecart {
        PorteeHdl portee;
        int32_t element;
    };
    std::vector<Ecart> ecarts;
    for (int16_t k = 0; k + 1 < n; k++) {
        PorteeHdl haute = (*partition)->portees[k];
        if (!haute || !(*haute)->lienGroupe || !(*haute)->elements)
            continue;
        PorteeHdl basse = (*partition)->portees[k + 1];
        if (!basse || !(*basse)->elements)
            continue;
        for (int32_t i = 0; i < (*haute)->nbElements;) {
            AccordVoix a;
            const Boolean note = LitAccordVoix(haute, i, &a);
            const int32_t debut = i;
            i = a.suivant;
            if (!note || a.hampeBas)
                continue;
            const uint32_t t = GetTempsElement(haute, debut);
            int32_t j = std::max<int32_t>(0, GetPremierElementAuTemps(basse, t));
            while (j < (*basse)->nbElements && GetTempsElement(basse, j) < t)
                j++;
            if (j >= (*basse)->nbElements || GetTempsElement(basse, j) != t)
                continue;
            AccordVoix b;
            if (LitAccordVoix(basse, j, &b) && b.hampeBas && a.bas - b.haut == 1)
                ecarts.push_back({haute, debut});
        }
    }
    if (ecarts.empty())
        return;
    ExecuteMiseAJourPartition(partition, kMajLayout | kMajDebutsMesures);
    for (const Ecart &e : ecarts) {
        int32_t avant = 0, apres = 0;
        GetLimitesDecalageAccord(e.portee, e.element, &avant, &apres);
        const float tete = (*e.portee)->largeurTete;
        if (apres <= 0 || tete <= 0)
            continue;
        const int32_t pourcentage = (int32_t)std::ceil(100.0f * tete / (float)apres);
        SetDecalageAccord(e.portee, e.element, (int8_t)std::min<int32_t>(pourcentage, 100));
    }
    MarqueMiseAJourPartition(partition, kMajLayout | kMajTablesVues);
}

// The score's segno and coda signs, jumps and voltas are the systems': a
// page prints them once, over each system's top staff, not over every
// instrument.
void MarquesSurPorteeHaute(PartitionHdl partition)
{
    for (int16_t i = 0; i < (*partition)->nbPortees; i++)
        if (PorteeHdl p = (*partition)->portees[i])
            (*p)->renvoisEnPage = i == 0;
}

// Bars start no page or system the file did not ask for; stems and beams
// the file did not give are laid out by the program.
void Normalise(DocumentModele *doc, uint32_t drapeaux)
{
    PartitionHdl partition = doc->partitionCourante;
    if (!partition || !(*partition)->tablesMesures[0])
        return;
    const int16_t n = (*partition)->nbMesures;
    for (int16_t b = 0; b < n; b++) {
        EltMesure *t = &((EltMesure *)*(*partition)->tablesMesures[0])[b];
        if (!(drapeaux & kMiseEnPageNouvellePageMusicXML))
            t->optionsBarre[2] = 0;
        if (!(drapeaux & kMiseEnPageNouveauSystemeMusicXML)) {
            t->optionsBarre[0] = 0;
            t->espacement = 1000;
        }
    }
    // Notes whose stem direction the file did not give take the program's
    // (stems the file gave are forced and stay); slurs without a side in
    // the file then go to their note heads' side.
    CalculeSensHampesPartition(partition);
    OrienteLiaisonsSansCoteMusicXML();
    if (!(drapeaux & kImportLigaturesMusicXML)) {
        // No beam in the file: beams and groups computed over every staff.
        // Bars that hold tuplets group them by beat, so that a triplet of
        // quarters keeps one bracket and one number over its three notes.
        for (int16_t s = 0; s < (*partition)->nbPortees; s++) {
            PorteeHdl p = (*partition)->portees[s];
            EltPortee *e = (*p)->elements ? (EltPortee *)*(*p)->elements : nullptr;
            for (int32_t i = 0; e && i < (*p)->nbElements; i++) {
                if (e[i].hauteur >= 0 && (e[i].nolet[0] & 0x0F) >= 2) {
                    const int32_t m = GetMesureAuTemps(partition, GetTempsElement(p, i));
                    if (m >= 0 && m < (*partition)->nbMesures && !GetNoletsParGroupesMesure(partition, m))
                        SetNoletsParGroupesMesure(partition, (int16_t)m, 1);
                    e = (EltPortee *)*(*p)->elements;
                }
                e[i].marqueTravail = 1;
            }
            if ((*p)->nbElements > 0)
                RecalculeGroupesElements(p, 1);
        }
    }
    if (!(drapeaux & kImportHampesMusicXML)) {
        // Stem ends the file did not give are computed.
        for (int16_t s = 0; s < (*partition)->nbPortees; s++) {
            PorteeHdl p = (*partition)->portees[s];
            EltPortee *e = (*p)->elements ? (EltPortee *)*(*p)->elements : nullptr;
            for (int32_t i = 0; e && i < (*p)->nbElements; i++)
                e[i].longueurHampe = 0;
        }
    }
}

// The pages the file gives: its first, one after every page break it asks
// for (a break after the last bar starts none) and the blank pages before
// the music. When the layout does not take that many, the score is scaled
// to take them, the file's breaks standing.
void AjustePagesMusicXML(DocumentModele *doc)
{
    PartitionHdl partition = doc->partitionCourante;
    ReglagesPartition *reglages = GetReglagesPartitionDocument(doc, kReglagesPrincipal);
    Handle table = partition ? (*partition)->tablesMesures[0] : nullptr;
    if (!table || !reglages)
        return;
    const int32_t nb =
        std::min<int32_t>((*partition)->nbMesures, (int32_t)(GetHandleSize(table) / (Size)sizeof(EltMesure)));
    int32_t attendues = 1 + std::max<int32_t>(reglages->pagesBlanches, 0);
    for (int32_t b = 0; b + 1 < nb; b++)
        if (((EltMesure *)*table)[b].optionsBarre[2])
            attendues++;
    RapportProgressionTexte("MusicXML: Computing document scale.", 0);
    // The pages as the score now stands, blank pages included.
    InvalideMiseEnPageDocument(doc);
    if (attendues >= 2 && attendues <= 32767 && attendues != GetNbPages(partition))
        AjustePartitionNbPages(doc, false, reglages, 0, 0, 0, (int16_t)attendues);
}

} // namespace

Boolean EstFichierMusicXML(const char *chemin)
{
    return chemin && (HasExtension(chemin, "xml") || HasExtension(chemin, "musicxml"));
}

Boolean EstFichierMusicXMLCompresse(const char *chemin) { return chemin && HasExtension(chemin, "mxl"); }

Boolean EstFichierXMZ(const char *chemin) { return chemin && HasExtension(chemin, "xmz"); }

uint32_t GetDrapeauxImportMusicXML(void) { return sDrapeaux; }

Handle LitConteneurMusicXML(const char *chemin)
{
    if (!chemin)
        return nullptr;
    // The entry named like the container, in the archive's root.
    char nom[kLongueurNomEntreeZip + 1];
    snprintf(nom, sizeof nom, "%s", NomFichier(chemin));
    ChangeExtension(nom, "xml");
    Handle description = ChargeEntreeZip(chemin, "META-INF/container.xml");
    if (description) {
        char erreur[kXMLTailleTexteErreur] = "";
        XMLDocument *arbre = XMLParseTree(description, nullptr, erreur, 1);
        if (arbre) {
            uint32_t n = 0;
            XMLNode **racines = XMLFindInDocument(arbre, "container/rootfiles/@rootfile", &n);
            const char *complet = n > 0 ? XMLGetAttribute(racines[0], "full-path") : nullptr;
            if (complet && *complet && strlen(complet) < sizeof nom)
                snprintf(nom, sizeof nom, "%s", complet);
            XMLFreeNodeList(racines);
            XMLFreeTree(arbre);
        }
        LibereEntreeZip(description);
    }
    return ChargeEntreeZip(chemin, nom);
}

Handle DecompresseXMZMusicXML(const char *chemin)
{
    if (!chemin)
        return nullptr;
    Tampon tampon;
    cookie_io_functions_t fonctions = {nullptr, EcritTampon, nullptr, FermeTampon};
    FILE *flux = fopencookie(&tampon, "w", fonctions);
    if (!flux)
        return nullptr;
    // The stream is closed by the inflater.
    const int32_t r = TeloGunzipFileToStream(chemin, flux);
    if (r != 0 || tampon.deborde || tampon.octets.empty())
        return nullptr;
    Handle h = NewHandleMem((Size)tampon.octets.size(), TELO_FOURCC('x', 'm', 'z', ' '));
    if (!h)
        return nullptr;
    memcpy(*h, tampon.octets.data(), tampon.octets.size());
    return h;
}

Boolean ChargeMusicXML(DocumentModele *doc, Handle donnees, float zoomDocument)
{
    if (!doc)
        return false;
    sDrapeaux = 0;
    RemetDrapeauxNotesMusicXML();
    RemetIncoherencesMusicXML();
    SetPagesReserveesMusicXML(0);
    const Boolean miseAJourLiaisons = GetMiseAJourLiaisons();
    SetMiseAJourLiaisons(true);
    const uint8_t preservation = GetPreservationObjets();
    SetPreservationObjets(0);

    // The document starts over: no header texts, dates of now.
    for (int k = 0; k < kNbBlocsEnTete; k++)
        doc->natif.titres[k].texte[0] = 0;

    GrafPtr portAvant = GetPortMesure();

    if (doc->partitionCourante)
        DetachePartitionDocument(doc, doc->partitionCourante);
    PartitionHdl partition = NouvellePartition(doc);
    // A file that gives no tempo plays at 120 quarters a minute, as MIDI
    // files and the programs that write MusicXML take it (a new score's 60
    // would play it at half speed); a sound at the start sets its own.
    if (partition)
        (*partition)->tempo = 120;

    RapportProgressionDebut(0, 0, 0);
    Boolean ok = partition != nullptr;
    XMLDocument *arbre = nullptr;
    Handle mesures = nullptr;
    if (ok) {
        char erreur[kXMLTailleTexteErreur] = "";
        arbre = XMLParseTree(donnees, donnees ? nullptr : GetFichierCourantFILE(), erreur, 1);
        if (!arbre) {
            RapportIncoherence("%s", erreur[0] ? erreur : "This file is not a MusicXML document.");
            ok = false;
        }
    }
    Boolean partwise = false;
    if (ok) {
        InitApparenceMusicXML();
        InitMiseEnPageMusicXML(doc, zoomDocument);
        partwise = XMLGetChild(arbre, "score-partwise", 0) != nullptr;
        LitTitresMusicXML(arbre, doc);
        LitDefautsMusicXML(arbre);
        mesures = ExtraitPartiesMusicXML(arbre, doc, partwise);
        ok = mesures != nullptr;
    }
    if (ok && (*partition)->nbPortees == 0) {
        ok = false;
        RapportIncoherence("%s", "This MusicXML file holds no part.");
    }
    // Thousands of insertions: a refused one is counted, not beeped, and
    // what was left out is said once at the end.
    SuspendBipsRefus();
    if (ok)
        ok = TraiteMesuresMusicXML(arbre, doc, mesures) != 0;
    if (ok) {
        AjouteNotesMusicXML(arbre, doc, mesures, partwise);
        ConstruitParolesMusicXML(doc);
        AppliqueTranspositionVoixChant(doc);
    }
    ReprendBipsRefus();
    if (ok && GetNbElementsOmisMusicXML() > 0 && !GetModeSilencieux())
        RapportAvertissement(true, "%d notes or rests of \"%s\" found no place in the score and were left out.",
                      (int)GetNbElementsOmisMusicXML(), doc->titre[0] ? doc->titre : "the MusicXML file");
    if (arbre)
        XMLFreeTree(arbre);
    arbre = nullptr;
    if (ok) {
        sDrapeaux = GetDrapeauxMiseEnPageMusicXML() | GetDrapeauxNotesMusicXML();
        // The bar records stay with the score as its measure numbers.
        Collection *c = &(*partition)->collections[0];
        if (!*c)
            *c = NewCollection();
        const int32_t n = (int32_t)(GetHandleSize(mesures) / (Size)sizeof(MesureMusicXML));
        for (int32_t i = 0; *c && i < n; i++) {
            MesureMusicXML m = ((MesureMusicXML *)*mesures)[i];
            AddCollectionItem(*c, TELO_FOURCC('b', 'n', 'u', 'm'), i, (int32_t)sizeof m, &m);
        }
        AppliqueVolumesInstrumentsMusicXML(doc);
        MarqueMiseAJourPartition(partition, kMajLayout | kMajTablesVues | kMajDebutsMesures);
        ExecuteMiseAJourPartition(partition, kMajDebutsMesures);
        PlaceNuancesMusicXML(doc);
        PlaceDiagrammesMusicXML(doc);
        AppliqueSwingsMusicXML(partition);
        AppliqueApparenceMusicXML(doc);
        MarquesSurPorteeHaute(partition);
        EcarteSecondesVoix(partition);
        RecalculeLiaisonsPartition(partition);
        // The pitches played, octave lines included.
        RecalculeCourbesNuances(partition);
    } else {
        sDrapeaux = GetDrapeauxMiseEnPageMusicXML() | GetDrapeauxNotesMusicXML();
    }
    if (mesures)
        DisposeHandleMem(mesures);
    LibereInstrumentsMusicXML();
    LiberePorteesVoixMusicXML();
    LibereListesEnAttenteMusicXML();
    LibereReperesSautMusicXML();
    LiberePartiesMusicXML();
    LibereCreditsMusicXML();
    OublieSwingsMusicXML();
    if (ok)
        SupprimePorteesInstrumentsMuetsMusicXML(partition);
    InitMiseEnPageMusicXML(nullptr);

    _SetPort(portAvant);
    SetMiseAJourLiaisons(miseAJourLiaisons);
    SetPreservationObjets(preservation);

    if (partition) {
        Normalise(doc, sDrapeaux);
        SetZoomFenetreDocument(doc, 1.0f);
        SetFacteurZoomPartition(partition, 1.0f);
        if ((*partition)->nbPortees == 0)
            AppliqueHauteurParDefautPortee(CreePortee(partition, kPorteeStandard, 1, 0));
        // Staves with lyrics or chord names grow to hold their lines.
        for (int16_t k = 0; k < (*partition)->nbPortees; k++) {
            PorteeHdl p = (*partition)->portees[k];
            for (int16_t ligne = 1; ligne <= 2; ligne++)
                CalculeTaillesTextesLigne(p, ligne);
            AjusteHauteurMinimalePortee(p);
        }
        if (!(sDrapeaux & kMiseEnPageSystemeMusicXML)) {
            // No system layout in the file: the program's own spacing, the
            // staff-name margin and staff bands that hold the notes, their
            // dynamics and the lyrics rows.
            for (const char code : {'H', 'B', 'A', 'T', 'P', 'L', 'N', 'M', 'G', 'D'})
                EffaceCodeEvth(partition, code);
            CalculeMargeNomsPortees(doc);
            for (int16_t k = 0; k < (*partition)->nbPortees; k++)
                AjusteEspacementPortees((*partition)->portees[k], 4, true, true);
        }
        // Without the file's own systems the first indent holds the
        // full names already.
        RetraitsNomsSystemesMusicXML(doc, (sDrapeaux & kMiseEnPageSystemeMusicXML) != 0);
        RecalculeGeometriePortees(partition);
        MarqueMiseAJourPartition(partition, kMajLayout | kMajTablesVues | kMajDebutsMesures);
        if (ok && (sDrapeaux & kMiseEnPageNouveauSystemeMusicXML))
            ResserreSystemesMusicXML(doc);
        if (ok && !(sDrapeaux & kMiseEnPageNouveauSystemeMusicXML))
            EspaceMesuresParolesMusicXML(doc);
        if (ok) {
            // Free texts and pictures stored by time take their ends from
            // the bars as they are now laid out.
            PlaceTextesPorteesMusicXML(doc);
            PlaceObjetsGraphiquesMusicXML(doc);
        }
        // The file says nothing of spreading systems down the page: the
        // last page keeps them under one another, not one lost at its foot.
        // The blank pages it puts before the music come first (its credits
        // are numbered past them already).
        for (const uint32_t genre : {(uint32_t)kReglagesPrincipal, (uint32_t)kReglagesExport})
            if (ReglagesPartition *r = GetReglagesPartitionDocument(doc, genre)) {
                r->etalePasDerniere = 1;
                if (ok)
                    r->pagesBlanches = (int16_t)GetPagesReserveesMusicXML();
            }
        FinChangementPartition(partition, 1);
        if (ok)
            AjustePagesMusicXML(doc);
    }
    RapportProgressionFin(0);
    return ok;
}

int32_t OuvreFichierMusicXML(DocumentModele *doc, const char *chemin, int16_t type, float zoomDocument)
{
    if (!doc || !chemin)
        return 0;
    Handle donnees = nullptr;
    if (type == 28) {
        donnees = LitConteneurMusicXML(chemin);
        if (!donnees) {
            if (EntreeZipTropGrande())
                RapportAvertissement(true, "The score in this MusicXML archive is too large to open (more than %d MB unpacked).",
                              (int)(kTailleMaxEntreeZip / (1024 * 1024)));
            else
                RapportAvertissement(true, "%s", "This MusicXML archive holds no score.");
            return 0;
        }
    } else if (type == 27) {
        donnees = DecompresseXMZMusicXML(chemin);
        if (!donnees) {
            RapportAvertissement(true, "%s", "This compressed MusicXML file cannot be read.");
            return 0;
        }
    }
    // Pictures named by their entry come from the archive alone.
    SetConteneurImagesMusicXML(type == 28 ? chemin : nullptr);
    const Boolean ok = ChargeMusicXML(doc, donnees, zoomDocument);
    SetConteneurImagesMusicXML(nullptr);
    if (donnees)
        DisposeHandleMem(donnees);
    return ok ? 1 : 0;
}

Boolean GetMiseAJourLiaisons(void) { return sMiseAJourLiaisons; }
void SetMiseAJourLiaisons(Boolean actif) { sMiseAJourLiaisons = actif; }
