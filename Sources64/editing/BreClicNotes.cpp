// Click handlers of a score window: see the header. The tracking loops run
// until the button comes up and redraw after every change of what they
// track; none can be aborted with the keyboard.
#include "BreChantLecture.h"
#include "BrePaletteApparence.h"
#include "BrePaletteMarques.h"
#include "BrePaletteBarre.h"
#include "BrePaletteDuree.h"
#include "BrePaletteEdite.h"
#include "BreClicNotes.h"
#include "BreCurseurs.h"
#include "CourbesParam.h"
#include "Nolets.h"
#include "TablaturePortee.h"
#include "BreTablature.h"
#include "PositionsElements.h"
#include "PositionsElementsFenetre.h"
#include "AttributsElement.h"
#include "BreMarquesElement.h"
#include "BreDragObjets.h"
#include "BreDocument.h"
#include "BrePaletteAlteration.h"
#include "BrePaletteBarre.h"
#include "BrePaletteDuree.h"
#include "BrePaletteEdite.h"
#include "BrePaletteSilence.h"
#include "HitTestElements.h"

#include "Annulation.h"
#include "ArithmetiqueMesures.h"
#include "ArithmetiqueMesuresFenetre.h"
#include "BreAccesPortee.h"
#include "BREPOBJ.h"
#include "BreAudition.h"
#include "BrePalettes.h"
#include "BreDivers.h"
#include "BreEnTete.h"
#include "BreGroupesLies.h"
#include "BreHitPortee.h"
#include "BreOrdreJeu.h"
#include "BreSelection.h"
#include "BreSouris.h"
#include "BreAlertes.h"
#include "BrePlayKit.h"
#include "CoupeMesure.h"
#include "EditionGregorienne.h"
#include "MetriquesPortee.h"
#include "BreDessinRenvois.h"
#include "Renvois.h"
#include "ServicesLecture.h"
#include "BreClavierEtat.h"
#include "FiguresNotes.h"
#include "MouseKeys.h"
#include "Portees.h"
#include "Preferences.h"
#include "QuickDrawRecords.h"
#include "SCONTENU.h"
#include "SPOSITIO.h"
#include "SSELECT.h"
#include "SVUEPAGE.h"
#include "Shapes.h"
#include "TempsElements.h"
#include "TypesPortees.h"

#include <algorithm>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <utility>
#include <vector>

// Undo action codes of the entries.
enum { kActionAjoutNote = 2, kActionNote = 208, kActionOrdrePortees = 122 };
// A unit of the whole score (every part but the views).
constexpr int32_t kMasqueUniteClic = -262145;
// The tuplet ratio byte of an element and of the palette's record: two
// 4-bit counts, 0x11 for none.
static const uint8_t kSansNolet = 0x11;
// The zoom value's bounds and the step of a plain zoom click.
static const int16_t kZoomMin = 12, kZoomMax = 800, kPasZoom = 10;
// How far the mouse may move before a held zoom click stops being one.
static const int16_t kToleranceCadre = 4;
// Gray pattern of tracked frames, and the XOR pen mode that erases them
// when drawn again.
static const Pattern kGris = {{0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55}};
static const int16_t kModeStylo = 10;

static EltPortee *Elements(PorteeHdl portee) { return (EltPortee *)*(*portee)->elements; }

// ----- Note entry -----

// The pitch of a layout position with the accidental, through the staff
// kind's set-pitch operation; false off the staff kind's range.
static Boolean FixeHauteurPosition(PorteeHdl portee, LongPoint position, int16_t alteration, EltPortee *e)
{
    auto proc = (*portee)->procs.SetHauteurDepuisPoint;
    if (!proc)
        return false;
    EltPortee copie = *e;
    if (copie.hauteur < 0)
        copie.hauteur = 0;
    // The staff kind takes the accidentals palette's word as it comes: the
    // accidental (a chosen natural too), the parentheses bit, the rest code.
    const Boolean silence = alteration == kAlterationSilence;
    const uint8_t code = silence ? (uint8_t)kAlterationSilence
                         : alteration >= 0 && (alteration & 7) <= kAlterationDoubleBemol && alteration < 32
                             ? (uint8_t)alteration
                             : (uint8_t)kAlterationNaturelle;
    const int32_t h = (int16_t)proc(portee, PointLayout(position.h, position.v), code, &copie, 0);
    if (silence && h == kHauteurSilence) {
        *e = copie;
        return true;
    }
    if (h < 0 || h > 127)
        return false;
    copie.hauteur = (int8_t)h;
    *e = copie;
    return true;
}

// Dots chosen on an existing element: the same count toggles them off,
// another count dots its undotted value.
static uint32_t DureePointee(uint32_t duree, int16_t pointsAvant, int32_t points)
{
    const uint32_t simple = pointsAvant == 1 ? duree * 2 / 3 : pointsAvant == 2 ? duree * 4 / 7 : duree;
    if (points == pointsAvant)
        return simple;
    return points == 1 ? simple * 3 / 2 : simple * 7 / 4;
}

// Step 8: the click modifies the element under the position. False when
// the entry stops here.
static Boolean PrepareModification(PorteeHdl portee, int32_t sous, LongPoint *position,
                                   int16_t *alteration, Boolean *aspect, int16_t *marques, EltPortee *e,
                                   uint32_t dureePalette, int32_t points, Boolean noletChoisi, const uint8_t *nolet)
{
    if (sous < 0)
        return false;
    if (GetModeSpecialDuree() != 0)
        return false; // small notes are attached by their own entry
    const EltPortee ancien = Elements(portee)[sous];
    *e = ancien;
    if (e->hauteur < 0)
        e->drapeaux &= (uint8_t)~kDrapeauAccord;
    PartitionHdl partition = (*portee)->partition;
    const uint32_t debut = GetTempsElement(portee, sous);
    if ((*portee)->type != kPorteeGraphique)
        *position = LongPoint{partition ? TempsVersPositionX(partition, debut) : position->h, position->v};
    MarqueElementModifie(portee, sous);
    Elements(portee)[sous].positionTablature = 0xFFFF;
    e->attributs = 0xFFFF;
    e->drapeaux2 &= (uint8_t)~0x02;
    *aspect = AppliqueAspectPalette(portee, e, marques);
    // The clicked pitch: a note clicked again with its own accidental
    // takes it back to natural.
    if (ancien.hauteur >= 0) {
        EltPortee clic = *e;
        if (FixeHauteurPosition(portee, *position, *alteration, &clic)) {
            if (*alteration != kAlterationNaturelle && clic.hauteur == ancien.hauteur &&
                (clic.orthographe & 7) == (ancien.orthographe & 7)) {
                *alteration = kAlterationNaturelle;
                FixeHauteurPosition(portee, *position, *alteration, &clic);
            }
            e->hauteur = clic.hauteur;
            e->orthographe = clic.orthographe;
        }
    }
    // Tuplet.
    const uint8_t ratioAncien = ancien.nolet[0];
    if (!noletChoisi) {
        if (!*aspect && memcmp(e, &ancien, sizeof ancien) == 0 && ratioAncien != kSansNolet)
            e->nolet[0] = kSansNolet;
    } else {
        const uint32_t libre = DureeSansNolet(e->duree, ratioAncien);
        if (nolet[0] == ratioAncien) {
            e->duree = libre;
            e->nolet[0] = kSansNolet;
        } else {
            e->duree = DureeAvecNolet(libre, nolet[0]);
            memcpy(e->nolet, nolet, sizeof e->nolet);
        }
    }
    // Dots.
    if (points > 0)
        e->duree = DureePointee(e->duree, GetNbPointsNote(portee, &ancien), points);
    if (*alteration == kAlterationNaturelle)
        *aspect = false;
    if (dureePalette > 0)
        e->duree = dureePalette;
    return true;
}

// ----- Small notes -----

enum { kActionAjoutPetiteNote = 222 };

// Adds a small note before element i with the given pitch; the index of the
// new small note in the element's group, or -1 when the group is full.
static int32_t AttachePetiteNote(PorteeHdl portee, int32_t i, int16_t hauteur, int16_t alteration)
{
    EltPortee *e = &Elements(portee)[i];
    int16_t slot = (int16_t)e->attributs;
    if (e->attributs == kPasDAttribut) {
        slot = AlloueAttributsElement(portee);
        if (slot < 0)
            return -1;
        Elements(portee)[i].attributs = (uint16_t)slot;
        e = &Elements(portee)[i];
    }
    PetitesNotesAttributs bloc;
    if (!GetPetitesNotesAttributs(portee, slot, &bloc))
        return -1;
    int32_t n = 0;
    while (n < 16 && bloc.notes[n].presente)
        n++;
    if (n >= 16)
        return -1;
    if (n == 0) {
        // The first grace note takes the remembered settings.
        InitReglagesAppogiatures(GetAttributsSlot(portee, slot));
        GetPetitesNotesAttributs(portee, slot, &bloc);
    }
    PetiteNoteAttributs &petite = bloc.notes[n];
    petite = PetiteNoteAttributs{};
    petite.presente = 1;
    petite.libre = 0xFF; // no count
    petite.decalageHauteur = (int8_t)std::max(-128, std::min(127, hauteur - e->hauteur));
    petite.orthographe = (uint8_t)(alteration > 0 && alteration < 8 ? alteration : (int16_t)kAlterationNaturelle);
    SetPetitesNotesAttributs(portee, slot, &bloc);
    return n;
}

int32_t AjoutePetiteNote(SDoc *doc, PorteeHdl portee, int32_t element, LongPoint position, Boolean annulation)
{
    const int32_t mode = GetModeSpecialDuree();
    if (!doc || !portee || (mode != 1 && mode != 2))
        return -1;
    int32_t i = element;
    if (i < 0) {
        const int32_t t = ConvertitPositionEnTemps(doc, portee, &position, nullptr);
        if (t < 0)
            return -1;
        i = mode == 2 ? GetPremierElementAuTemps(portee, (uint32_t)t) : GetElementAuTemps(portee, (uint32_t)t);
    }
    if (i < 0 || i >= (*portee)->nbElements || Elements(portee)[i].hauteur < 0)
        return -1;
    // A chord carries its small notes on its first note.
    if (mode == 2)
        while (i > 0 && (Elements(portee)[i - 1].drapeaux & kDrapeauAccord))
            i--;
    const int16_t alteration = GetAlterationCourante();
    EltPortee clic = Elements(portee)[i];
    // A rest chosen in the rests palette makes no small note.
    if (!FixeHauteurPosition(portee, position, alteration, &clic) || clic.hauteur < 0)
        return -1;
    if (annulation)
        PrepareUndoPortee(portee, kActionAjoutPetiteNote);
    const int32_t r = AttachePetiteNote(portee, i, clic.hauteur, alteration);
    if (r < 0) {
        if (annulation) {
            AnnuleDerniereAction(doc);
            EffaceUnitsRefaire(doc);
        }
        return -1;
    }
    RecalculeApresEditionPortee(doc, portee, 0);
    MarqueDocumentModifie(doc, 0);
    return r;
}

// Whether two runs of elements are the same music: what they play and
// how they are written, not what the staff works out and caches in them.
static Boolean MemesElements(const EltPortee *a, const EltPortee *b, int32_t n)
{
    for (int32_t i = 0; i < n; i++) {
        const EltPortee &x = a[i], &y = b[i];
        const Boolean meme = x.hauteur == y.hauteur && x.velocite == y.velocite && x.drapeaux == y.drapeaux &&
                             x.drapeaux2 == y.drapeaux2 && x.orthographe == y.orthographe && x.duree == y.duree &&
                             x.longueurJouee == y.longueurJouee && x.decalageArpege == y.decalageArpege &&
                             x.attributs == y.attributs && x.styleTete == y.styleTete &&
                             x.dureeSecondaire == y.dureeSecondaire && x.positionTablature == y.positionTablature &&
                             x.longueurHampe == y.longueurHampe && x.hampeForcee == y.hampeForcee &&
                             memcmp(x.nolet, y.nolet, sizeof x.nolet) == 0;
        if (!meme)
            return false;
    }
    return true;
}

int32_t ClicNotePortee(SDoc *doc, PorteeHdl portee, LongPoint position, Boolean decrit, Boolean ajout,
                       int16_t option, Boolean operationType)
{
    PartitionHdl partition = doc ? doc->partitionCourante : nullptr;
    if (!partition || !portee)
        return -1;
    const Boolean echo = Prefs.EchoNotePosee;
    const int16_t index = (*portee)->index;
    const int16_t nbMesures = (*partition)->nbMesures;
    const int16_t mode = GetModeEditionCourant();
    const TypePortee type = (*portee)->type;

    const uint32_t dureePalette = GetDureeCourante();
    const uint32_t duree = (type == kPorteeGraphique && !ajout) || GetModeSpecialDuree() ? 0 : dureePalette;
    EltPortee e;
    InitElementPortee(portee, &e, 0, duree);
    int16_t alteration = GetAlterationCourante();
    const int32_t points = GetCodeDureeChoisie();
    uint8_t nolet[10] = {kSansNolet};
    const Boolean noletChoisi = GetNolet(nolet);
    int16_t marques[4] = {0, 0, 0, 0};
    Boolean aspect = AppliqueAspectPalette(portee, &e, marques);

    const int32_t sous = ElementSousPosition(doc, portee, -1, position, false, nullptr);
    if (sous < 0 && index < 0)
        return -1;
    FixeHauteurPosition(portee, position, alteration, &e);

    Boolean unite = false;
    if (decrit) {
        // A note that may reach past the score's last bar makes bars: the
        // unit then keeps the whole score, so that undo takes them back.
        const int64_t clic = PositionXVersTemps(partition, position.h);
        const int64_t fin = std::max<int64_t>(GetFinPortee(portee, false), clic) + (int64_t)dureePalette;
        const int16_t action = ajout ? kActionAjoutNote : kActionNote;
        unite = fin >= (int64_t)GetDebutMesure(partition, nbMesures) ? PrepareUndo(doc, kMasqueUniteClic, action)
                                                                     : PrepareUndoPortee(portee, action);
        char texte[65];
        DecritObjetSouris(portee, e.hauteur, (int16_t)(e.orthographe & 7), texte, sizeof texte);
        if (unite && texte[0])
            SetNomDerniereAction(doc, texte);
    }
    auto abandonne = [&]() -> int32_t {
        if (unite) {
            AnnuleDerniereAction(doc);
            EffaceUnitsRefaire(doc);
        }
        return -1;
    };
    // The staff kind's own click operation acts first; when it builds no
    // element the click was its own, and only adding goes on.
    uint16_t marqueType = 0;
    Boolean changeType = false; // the kind's operation changed the clicked element
    if (const auto clicType = (*portee)->procs.CliquePortee; clicType && operationType) {
        int32_t cible = -1;
        EltPortee copie = e;
        const Boolean nouvelle = !PointDansZoneTablature(portee, &position) && dureePalette > 0 && mode != kModeSelection;
        if (!nouvelle && sous >= 0 && sous < (*portee)->nbElements) {
            cible = sous;
            copie = Elements(portee)[sous];
            copie.attributs = kPasDAttribut;
        }
        LongRect point = {position.h, position.h, position.v, position.v};
        uint8_t resultat = 0;
        if (clicType(portee, &point, cible, 0, &copie, &resultat, &marqueType, 0)) {
            if (cible < 0)
                e = copie;
        } else {
            if (cible >= 0 && cible < (*portee)->nbElements && copie.hauteur >= 0) {
                // The working copy has no attachment: the stored element
                // keeps its own marks and small notes.
                copie.attributs = Elements(portee)[cible].attributs;
                changeType = memcmp(&Elements(portee)[cible], &copie, sizeof copie) != 0;
                Elements(portee)[cible] = copie;
            }
            InvalideChantPortee(portee);
            RedessineFenetre(doc, 15);
            MarqueDocumentModifie(doc, 0);
            const TablaturePorteeHdl tablature = GetTablaturePortee(portee);
            // A clicked note the kind's menu changed is the whole entry: a
            // second note entered over it would undo the choice.
            if (!ajout || changeType || (tablature && (*tablature)->famille >= kFamilleHarmonica))
                return -1;
        }
    }
    // Gregorian entry has its own module, with its own undo unit.
    if (type == kPorteeGregorienne) {
        abandonne();
        InsereNeume(doc, portee, position);
        MetAJourAscenseursPartition(partition);
        return -1;
    }

    const Boolean modifie = (duree == 0 || mode == kModeSelection) && type != kPorteeBatterie;
    if (modifie && GetModeSpecialDuree() != 0 && sous >= 0 && sous < (*portee)->nbElements &&
        Elements(portee)[sous].hauteur >= 0) {
        const int32_t petite = AttachePetiteNote(portee, sous, Elements(portee)[sous].hauteur, alteration);
        if (petite < 0)
            return abandonne();
        RecalculeApresEditionPortee(doc, portee, 0);
        MarqueDocumentModifie(doc, 0);
        return sous;
    }
    if (modifie) {
        if (!PrepareModification(portee, sous, &position, &alteration, &aspect, marques, &e,
                                 mode == kModeSelection ? dureePalette : 0, points, noletChoisi, nolet))
            return abandonne();
    } else {
        e.positionTablature = 0xFFFF;
        // A note entered on the tablature's lines is played where it was
        // clicked: the string and fret the click left in the palette.
        const TablaturePorteeHdl tab = GetTablaturePortee(portee);
        if (tab && e.hauteur >= 0 && (type == kPorteeTablature || PointDansZoneTablature(portee, &position))) {
            ProcTablature cas = (*tab)->routines[kTabGetPosCase], corde = (*tab)->routines[kTabGetPosCorde];
            if (cas && corde) {
                const int32_t s = ((ProcTabValeur)corde)(portee);
                if (s >= 0)
                    SetCordeCaseElement(&e, (uint8_t)s, (uint8_t)((ProcTabValeur)cas)(portee));
            }
        }
        if (alteration == kAlterationNaturelle && (e.orthographe & 7) == 0)
            e.orthographe = (uint8_t)((e.orthographe & ~7) | kAlterationNaturelle);
        if (noletChoisi)
            e.nolet[0] = nolet[0];
        e.duree = duree;
    }

    // What the staff holds before the entry: a click that puts back the
    // note already there changes nothing, and leaves no undo unit and no
    // modified mark behind.
    const Boolean modifieAvant = doc->modifie != 0;
    const int32_t nbAvant = (*portee)->nbElements;
    std::vector<EltPortee> avant(Elements(portee), Elements(portee) + nbAvant);
    SuspendLecture(partition);
    const Boolean strict = Prefs.EditeMesureStrict;
    if (operationType)
        Prefs.EditeMesureStrict = false;
    const int32_t r = InsereNoteAuPoint(doc, portee, position, &e, alteration, aspect, false,
                                        (e.drapeaux & kDrapeauAccord) != 0, option, false);
    if (operationType)
        Prefs.EditeMesureStrict = strict;
    const Boolean sansMarque = !marqueType && !marques[0] && !marques[1] && !marques[2] && !marques[3];
    if (r >= 0 && sansMarque && !changeType && (*portee)->nbElements == nbAvant && (*partition)->nbMesures == nbMesures &&
        MemesElements(avant.data(), Elements(portee), nbAvant)) {
        ReprendLecture(partition);
        abandonne();
        if (!modifieAvant)
            RemetDocumentNonModifie(doc);
        return -1;
    }
    if (r < 0) {
        // The staff may hold the modified element's change mark: clear it
        // with the rest of the state the unit gives back.
        TraiteElementsModifies(portee);
        ReprendLecture(partition);
        return abandonne();
    }
    if (!modifie && Prefs.AlterationVolatile)
        SetAlterationCourante(kAlterationNaturelle);
    // The mark the staff kind asked for joins the palettes' marks.
    if (marqueType) {
        for (int16_t &m : marques)
            if (m == 0 || m == (int16_t)marqueType) {
                m = (int16_t)marqueType;
                break;
            }
    }
    for (const int16_t m : marques)
        if (m > 0)
            AjouteMarquePalette(portee, r, (uint16_t)m);
    if (echo)
        JoueNotesMesure(portee, r);
    // Step entry goes on after a note entered with the mouse: the
    // insertion point moves to its end, where the next note starts (as
    // after a held note), and the caret takes its pitch.
    if (!modifie && index >= 0 && r < (*portee)->nbElements) {
        const uint32_t dureeEntree = Elements(portee)[r].duree;
        SelectionneTempsEtDefile(doc, GetTempsElement(portee, r) + dureeEntree, index, 0, 0);
    }
    RecalculeAffichageDocument(doc);
    if ((*partition)->nbMesures != nbMesures)
        RecalculeSequenceMesures(partition, true);
    ReprendLecture(partition);
    MarqueDocumentModifie(doc, 0);
    return r;
}

// ----- Selection by dragging -----

// The staff whose band holds a window height: the first shown staff whose
// band ends below it, else the last shown staff. A band runs from the top
// of the staff's window rectangle down by its display height (a staff laid
// out beyond the pane has an empty rectangle at its band's top); the staves
// drawn in another's band share that band. All in window coordinates, so
// that the answer follows the scrolling.
int16_t GetPorteeSousPointFenetre(SDoc *doc, Point p)
{
    if (!doc || !doc->partitionCourante)
        return -1;
    PartitionHdl partition = doc->partitionCourante;
    int16_t derniere = -1;
    int32_t basBande = 0;
    for (int16_t k = 0; k < (*partition)->nbPortees; k++) {
        PorteeHdl portee = (*partition)->portees[k];
        if (!(*portee)->visible)
            continue;
        if (!GetSuiteBandePortee(portee)) {
            const LongRect &r = (*portee)->rectPortee;
            basBande = r.bottom > r.top ? r.bottom : r.top + (uint16_t)(*portee)->hauteurFenetre;
        }
        if ((*portee)->roleGroupe == 1)
            continue;
        derniere = k;
        if (basBande > p.v)
            return k;
    }
    return derniere;
}

// The mouse during a drag: the window scrolls while the mouse is outside
// its content (*defile says whether it did); false while the mouse has not
// moved since *avant.
static bool SuitSourisGlissement(SDoc *doc, Boolean horizontal, Point *avant, Point *p, Boolean *defile)
{
    GetMouse(p);
    const Rect contenu = {(int16_t)doc->rectContenu.top, (int16_t)doc->rectContenu.left,
                          (int16_t)doc->rectContenu.bottom, (int16_t)doc->rectContenu.right};
    *defile = !_PtInRect(*p, &contenu) && AutoDefilementFenetre(doc, *p, horizontal, true);
    if (p->h == avant->h && p->v == avant->v)
        return false;
    *avant = *p;
    return true;
}

void SelectionZoneSouris(SDoc *doc, Point point, LongPoint position)
{
    PartitionHdl partition = doc ? doc->partitionCourante : nullptr;
    if (!partition || (*partition)->nbPortees <= 0)
        return;
    // The mouse is read in the window's coordinates.
    GrafPtr port = qd.thePort;
    SetPortDocument(doc);
    const int16_t portee = GetPorteeSousPointFenetre(doc, point);
    if (portee < 0) {
        _SetPort(port);
        return;
    }
    const int32_t t = (int32_t)PositionXVersTemps(partition, position.h);
    const LongRect s = (*partition)->selection;
    if (IsShiftKeyDown()) {
        LongRect n = s;
        if (n.left > t)
            n.left = t;
        else
            n.right = t;
        if (portee >= n.top)
            n.bottom = portee;
        else
            n.top = portee;
        RedessineZone(doc, 0, n.left, n.top, n.right, n.bottom, false);
        _SetPort(port);
        return;
    }
    int32_t debut = t, fin = t + 1, premiere = portee, derniere = portee;
    RedessineZone(doc, 0, debut, premiere, fin, derniere, true);
    Point avant = point;
    Boolean defile = false;
    while (BoutonEncoreEnfonceApres(defile)) {
        LongPoint souris = position;
        SuitSourisDansDocument(doc, &souris);
        Point p;
        if (!SuitSourisGlissement(doc, true, &avant, &p, &defile))
            continue;
        const int32_t tSouris = (int32_t)PositionXVersTemps(partition, souris.h);
        if (tSouris >= kDebutSelectionPartition)
            fin = tSouris;
        const int16_t k = GetPorteeSousPointFenetre(doc, p);
        if (k >= 0)
            derniere = k;
        if (fin == debut)
            fin = debut + 1;
        RedessineZone(doc, 0, debut, std::min(premiere, derniere), fin, std::max(premiere, derniere), true);
    }
    if (debut > fin)
        std::swap(debut, fin);
    if (fin == debut)
        fin = debut + 1;
    if (premiere > derniere)
        std::swap(premiere, derniere);
    RedessineZone(doc, 0, debut, premiere, fin, derniere, true);
    _SetPort(port);
}

static int16_t PorteeColonneNoms(SDoc *doc, Point point)
{
    PartitionHdl partition = doc->partitionCourante;
    PorteeHdl portee = nullptr;
    LongPoint position = {0, 0};
    if (!FenetreEnModePage(doc)) {
        PointFenetreVersPosition(doc, point, &position, false);
        if (!TesteColonneNomsPortee(doc, point, position, &portee, nullptr))
            return -1;
    } else if (!ChercheNomPorteePage(doc, point, &portee, nullptr, nullptr, nullptr))
        return -1;
    for (int16_t k = 0; portee && k < (*partition)->nbPortees; k++)
        if ((*partition)->portees[k] == portee)
            return k;
    return -1;
}

void SelectionPorteesSouris(SDoc *doc, Point point, LongPoint)
{
    PartitionHdl partition = doc ? doc->partitionCourante : nullptr;
    if (!partition)
        return;
    const int16_t portee = PorteeColonneNoms(doc, point);
    if (portee < 0)
        return;
    if (GetNbClics() >= 1) {
        SelectionnePorteeEntiere(partition, portee);
        return;
    }
    const int32_t fin = (int32_t)GetDebutMesure(partition, (*partition)->nbMesures) - 1;
    if (IsShiftKeyDown()) {
        LongRect s;
        GetSelectionPartition(partition, &s);
        if (portee < s.top)
            RedessineZone(doc, 0, kDebutSelectionPartition, portee, fin, s.bottom, false);
        else
            RedessineZone(doc, 0, kDebutSelectionPartition, s.top, fin, portee, false);
        RedessineFenetre(doc, 15);
        return;
    }
    int16_t derniere = portee;
    GrafPtr port = qd.thePort;
    SetPortDocument(doc);
    RedessineZone(doc, 0, kDebutSelectionPartition, portee, fin, portee, true);
    Point avant = point;
    Boolean defile = false;
    while (BoutonEncoreEnfonceApres(defile)) {
        Point p;
        if (!SuitSourisGlissement(doc, false, &avant, &p, &defile))
            continue;
        const int16_t k = PorteeColonneNoms(doc, p);
        if (k >= 0)
            derniere = k;
        RedessineZone(doc, 0, kDebutSelectionPartition, std::min(portee, derniere), fin, std::max(portee, derniere),
                      true);
        RedessineFenetre(doc, 15);
    }
    _SetPort(port);
}

// ----- Zoom -----

int16_t ZoomPourCadre(int16_t zoom, const Rect *contenu, const Rect *cadre)
{
    const int32_t lc = cadre->right - cadre->left, hc = cadre->bottom - cadre->top;
    if (lc <= 0 || hc <= 0)
        return zoom;
    const int32_t qh = (contenu->right - contenu->left) / lc, qv = (contenu->bottom - contenu->top) / hc;
    const int32_t z = zoom * std::min(qh, qv);
    return (int16_t)std::max<int32_t>(kZoomMin, std::min<int32_t>(kZoomMax, z));
}

void OutilZoom(SDoc *doc, int16_t genre, Point point)
{
    PartitionHdl partition = doc ? doc->partitionCourante : nullptr;
    if (!partition)
        return;
    const int16_t zoom = (*partition)->taillePortee;
    if (genre == 13) {
        DefileDocumentMain(doc, point);
        return;
    }
    if (AttendDoubleClic()) {
        SetCurseur(41);
        GrafPtr avant = qd.thePort;
        SetPortDocument(doc);
        PenMode(kModeStylo);
        PenPat(&kGris);
        Rect cadre = {point.v, point.h, point.v, point.h};
        Boolean dessine = false;
        Point souris = point;
        while (BoutonEncoreEnfonce()) {
            Point p = souris;
            AttendMouvementSouris(&p);
            if (p.h == souris.h && p.v == souris.v)
                continue;
            if (dessine)
                _FrameRect(&cadre);
            souris = p;
            cadre = Rect{std::min(point.v, p.v), std::min(point.h, p.h), std::max(point.v, p.v),
                         std::max(point.h, p.h)};
            _FrameRect(&cadre);
            dessine = true;
        }
        if (dessine)
            _FrameRect(&cadre);
        PenNormal();
        _SetPort(avant);
        if (EmptyRect(&cadre))
            return;
        const Rect contenu = {(int16_t)doc->rectContenu.top, (int16_t)doc->rectContenu.left,
                              (int16_t)doc->rectContenu.bottom, (int16_t)doc->rectContenu.right};
        const Point centre = {(int16_t)((cadre.top + cadre.bottom) / 2), (int16_t)((cadre.left + cadre.right) / 2)};
        ZoomDocumentAutourPoint(doc, ZoomPourCadre(zoom, &contenu, &cadre), centre);
        return;
    }
    ZoomDocumentPas(doc, (int16_t)(genre == 11 ? 1 : genre == 12 ? -1 : 0), point);
}

void ZoomDocumentPas(SDoc *doc, int16_t direction, Point point)
{
    PartitionHdl partition = doc ? doc->partitionCourante : nullptr;
    if (!partition)
        return;
    const int32_t zoom = (*partition)->taillePortee + direction * kPasZoom;
    ZoomDocumentAutourPoint(doc, (int16_t)std::max<int32_t>(kZoomMin, std::min<int32_t>(kZoomMax, zoom)), point);
}

// ----- Staff order -----

Boolean GetRectEnTetePortee(SDoc *doc, int16_t k, Rect *rect)
{
    PartitionHdl partition = doc ? doc->partitionCourante : nullptr;
    if (!partition || k < 0 || k >= (*partition)->nbPortees)
        return false;
    PorteeHdl portee = (*partition)->portees[k];
    const int32_t gauche = doc->rectContenu.left + GetLargeurRegle();
    *rect = Rect{(int16_t)(*portee)->rectPortee.top, (int16_t)gauche, (int16_t)(*portee)->rectPortee.bottom,
                 (int16_t)(gauche + (*partition)->largeurEnteteGauche)};
    return !EmptyRect(rect);
}

int16_t GetCibleDeplacementPortee(SDoc *doc, int16_t premiere, int16_t derniere, Point point)
{
    PartitionHdl partition = doc ? doc->partitionCourante : nullptr;
    if (!partition)
        return -1;
    int16_t cible = -1;
    Rect r;
    for (int16_t k = 0; k < (*partition)->nbPortees && cible < 0; k++)
        if (GetRectEnTetePortee(doc, k, &r) && _PtInRect(point, &r))
            cible = k;
    if (cible < 0) {
        cible = FenetreEnModePage(doc) ? -1 : PorteeColonneNoms(doc, point);
        if (cible < 0 || !GetRectEnTetePortee(doc, cible, &r))
            return -1;
    }
    // The upper half of a header puts the group before that staff.
    if (point.v < (r.top + r.bottom) / 2)
        cible--;
    // The end of the target's linked group, one further when the group
    // lies before the moved one.
    if (cible >= 0) {
        PorteeHdl fin = GetFinPorteeGroupe((*partition)->portees[cible]);
        if (fin)
            cible = (*fin)->index;
    }
    if (cible < premiere)
        cible++;
    (void)derniere;
    return cible;
}

void DeplacePorteeSouris(SDoc *doc, int16_t k, int16_t)
{
    PartitionHdl partition = doc ? doc->partitionCourante : nullptr;
    if (!partition || k < 0 || k >= (*partition)->nbPortees)
        return;
    RedessineSelection(doc, 0);
    const int16_t premiere = GetPremierePorteeGroupe(partition, k);
    PorteeHdl fin = GetFinPorteeGroupe((*partition)->portees[premiere]);
    const int16_t derniere = fin ? (*fin)->index : premiere;
    Rect cadre;
    if (!GetRectEnTetePortee(doc, premiere, &cadre))
        return;
    SetCurseur(7);
    Point depose;
    if (!DeplaceCadreSouris(doc, &cadre, &depose))
        return;
    int16_t cible = GetCibleDeplacementPortee(doc, premiere, derniere, depose);
    if (cible < 0 || (cible >= premiere && cible <= derniere))
        return;
    PrepareUndo(doc, kPartiePortees, kActionOrdrePortees);
    int16_t source = premiere;
    for (int16_t n = 0; n <= derniere - premiere; n++) {
        DeplacePortee(partition, (*partition)->portees[source], cible);
        if (cible <= premiere) {
            source++;
            cible++;
        }
    }
    MarqueDocumentModifie(doc, 0);
    RecalculeAffichageDocument(doc);
}

// ----- Staff heights and reference lines -----

enum {
    kActionHauteurs = 79,
    kActionInsereRenvoi = 12,
    kActionSupprimeRenvoi = 13,
    kLigneBase = 3,
    kLigneTexte1 = 4,
    kLigneExtra = 5,
    kLigneBasPortee = 6,
    // How close to a line the mouse grabs it.
    kToleranceLigne = 4,
    // The application string that names the bar of a new mark.
    kChaineMesureRenvoi = 722
};

int16_t LigneReglableSousPoint(PorteeHdl portee, int32_t v)
{
    if (!portee)
        return -1;
    const Portee *p = *portee;
    auto pres = [v](int32_t y) { return std::abs(v - y) <= kToleranceLigne; };
    if (p->type != kPorteeTablature && pres(p->ligneBaseFenetre))
        return kLigneBase;
    if (p->ligneParolesPresente && pres(p->positionParolesFenetre))
        return kLigneTexte1;
    if (p->blocOptionnelMontre && pres(p->espacementFenetre))
        return kLigneExtra;
    // The base line is the staff's bottom line: it is offered as that line
    // where the base line itself is not (tablature staves).
    if (pres(p->ligneBaseFenetre))
        return p->ligneTexte2Presente ? kLigneBasPortee : -1;
    return -1;
}

// The staves a drag applies to: every staff with shift, the selected ones
// when the clicked staff is among them, else the clicked staff alone.
static void PorteesDuTirage(PartitionHdl partition, int16_t k, int16_t *premiere, int16_t *derniere)
{
    *premiere = *derniere = k;
    if (IsShiftKeyDown()) {
        *premiere = 0;
        *derniere = (int16_t)((*partition)->nbPortees - 1);
        return;
    }
    LongRect s;
    GetSelectionPartition(partition, &s);
    if (k >= s.top && k <= s.bottom) {
        *premiere = (int16_t)s.top;
        *derniere = (int16_t)s.bottom;
    }
    *premiere = GetPremierePorteeGroupe(partition, *premiere);
}

void TireHauteurPortees(SDoc *doc, int16_t k, int16_t, Point)
{
    PartitionHdl partition = doc ? doc->partitionCourante : nullptr;
    if (!partition || k < 0 || k >= (*partition)->nbPortees || FenetreEnModePage(doc))
        return;
    PrepareUndo(doc, kPartiePortees, kActionHauteurs);
    int16_t premiere, derniere;
    PorteesDuTirage(partition, k, &premiere, &derniere);
    const int32_t haut = (*(*partition)->portees[GetPremierePorteeGroupe(partition, k)])->rectPortee.top;
    GrafPtr port = qd.thePort;
    SetPortDocument(doc);
    Point souris;
    GetMouse(&souris);
    while (BoutonEncoreEnfonce()) {
        Point p = souris;
        AttendMouvementSouris(&p);
        if (p.v == souris.v)
            continue;
        souris = p;
        const int32_t h = std::max<int32_t>(0, p.v - haut);
        for (int16_t i = premiere; i <= derniere && i < (*partition)->nbPortees; i++)
            if ((*(*partition)->portees[i])->visible)
                SetHauteurPortee((*partition)->portees[i], (int16_t)h);
        RedessineFenetre(doc, 15);
    }
    _SetPort(port);
    RecalculeAffichageDocument(doc);
    MarqueDocumentModifie(doc, 0);
}

void TireLignePortee(SDoc *doc, PorteeHdl portee, Point point)
{
    PartitionHdl partition = doc ? doc->partitionCourante : nullptr;
    if (!partition || !portee)
        return;
    // On a linked group the line is looked for from the group's first staff.
    int16_t ligne = -1;
    int16_t k = GetPremierePorteeGroupe(partition, (*portee)->index);
    for (; k < (*partition)->nbPortees; k++) {
        PorteeHdl p = (*partition)->portees[k];
        ligne = LigneReglableSousPoint(p, point.v - (*p)->rectPortee.top);
        if (ligne >= 0 || !(*p)->lienGroupe)
            break;
    }
    if (ligne < 0 || k >= (*partition)->nbPortees)
        return;
    PorteeHdl cible = (*partition)->portees[k];
    int16_t premiere = k, derniere = k;
    if (IsShiftKeyDown()) {
        premiere = 0;
        derniere = (int16_t)((*partition)->nbPortees - 1);
    } else {
        LongRect s;
        GetSelectionPartition(partition, &s);
        if (s.right - s.left > 2 && k >= s.top && k <= s.bottom) {
            premiere = GetPremierePorteeGroupe(partition, (int16_t)s.top);
            derniere = (int16_t)s.bottom;
        }
    }
    PrepareUndo(doc, kPartiePortees, kActionHauteurs);
    SetNomDerniereActionPortee(cible);
    GrafPtr port = qd.thePort;
    SetPortDocument(doc);
    Point souris = point;
    while (BoutonEncoreEnfonce()) {
        Point p = souris;
        AttendMouvementSouris(&p);
        if (p.v == souris.v)
            continue;
        souris = p;
        const int32_t valeur = std::max<int32_t>(0, p.v - (*cible)->rectPortee.top);
        for (int16_t i = premiere; i <= derniere && i < (*partition)->nbPortees; i++) {
            PorteeHdl q = (*partition)->portees[i];
            if (!(*q)->visible)
                continue;
            switch (ligne) {
            case kLigneBase: SetLigneBasePortee(q, (int16_t)valeur); break;
            case kLigneTexte1: SetPositionParolesPortee(q, (int16_t)valeur); break;
            case kLigneExtra: SetEspacementPortee(q, (int16_t)valeur); break;
            case kLigneBasPortee:
                SetEspacementPortee(q, (int16_t)(valeur - (int32_t)((float)(*q)->NbInterlignes * (*q)->interligneFenetre)));
                break;
            default: break;
            }
            AjusteHauteurMinimalePortee(q);
        }
        RedessineFenetre(doc, 15);
    }
    _SetPort(port);
    MarqueDocumentModifie(doc, 0);
    RecalculeAffichageDocument(doc);
}

// ----- Jump marks -----

void InsereRenvoiAuClic(SDoc *doc, PorteeHdl portee, LongPoint position)
{
    PartitionHdl partition = doc ? doc->partitionCourante : nullptr;
    const int16_t genre = GetBarreChoisie();
    if (!partition || !portee || !genre)
        return;
    PrepareUndo(doc, kToutesParties, kActionInsereRenvoi);
    int32_t t = (int32_t)PositionXVersTemps(partition, position.h);
    if (t < 0)
        t = 0;
    const int32_t mesure = GetMesureAuTemps(partition, (uint32_t)t);
    if ((int32_t)GetDebutMesure(partition, mesure) != t) {
        // The split goes to the start of the clicked staff's element there.
        int16_t seconde = -1;
        if (CoupeMesureAuTemps(doc, portee, (uint32_t)t, &seconde))
            t = (int32_t)GetDebutMesure(partition, seconde);
    }
    SuspendLecture(partition);
    const int16_t index = InsereRenvoi(partition, genre, t, true);
    if (index >= 0) {
        // The texts at its bar line make room for one another.
        EmpileRenvoisMesure(partition, index);
        const Renvoi *r = GetRenvoi(partition, index);
        if (r) {
            char nom[128];
            snprintf(nom, sizeof nom, " %.40s %.40s %d", r->texte, GetChaineApp(kChaineMesureRenvoi), r->mesure + 1);
            SetNomDerniereAction(doc, nom);
        }
    }
    RecalculeSequenceEtAffiche(partition);
    MarqueMiseAJourPartition(partition, kMajLayout);
    MetAJourFenetreDocument(doc, 15);
    InvalideChantPartition(partition);
    ReprendLecture(partition);
    RedessineToutesPalettes();
    MarqueDocumentModifie(doc, 0);
}

void SupprimeRenvoiAuClic(SDoc *doc, PorteeHdl, int16_t index)
{
    PartitionHdl partition = doc ? doc->partitionCourante : nullptr;
    if (!partition || index < 0 || index >= GetNbRenvois(partition))
        return;
    PrepareUndo(doc, kToutesParties, kActionSupprimeRenvoi);
    const Renvoi *r = GetRenvoi(partition, index);
    // A mark that ends its bar stands at the line before the next bar.
    const int16_t mesure = (int16_t)(r->mesure + (r->position == kRenvoiFinMesure ? 1 : 0));
    SuspendLecture(partition);
    SupprimeRenvoi(partition, index, true);
    if (mesure > 0 && mesure < (*partition)->nbMesures - 1)
        FusionneMesureAvecPrecedente(doc, mesure);
    RecalculeSequenceEtAffiche(partition);
    MarqueMiseAJourPartition(partition, kMajLayout | kMajTablesVues);
    MetAJourFenetreDocument(doc, 15);
    InvalideChantPartition(partition);
    ReprendLecture(partition);
    MarqueDocumentModifie(doc, 0);
}

// ----- Listening -----

void OutilEcoute(SDoc *doc, PorteeHdl portee, Point, LongPoint)
{
    PartitionHdl partition = doc ? doc->partitionCourante : nullptr;
    if (!partition || !portee)
        return;
    StopLecture(false, false);
    GrafPtr port = qd.thePort;
    SetPortDocument(doc);
    int32_t precedent = -1;
    PorteeHdl precedente = nullptr;
    do {
        LongPoint souris;
        SuitSourisDansDocument(doc, &souris);
        PorteeHdl cible = portee;
        int32_t i = ElementSousPosition(doc, portee, -1, souris, false, nullptr);
        if (i < 0) {
            Point p;
            GetMouse(&p);
            const int16_t k = GetPorteeSousPointFenetre(doc, p);
            if (k >= 0) {
                cible = (*partition)->portees[k];
                i = ElementSousPosition(doc, cible, -1, souris, false, nullptr);
            }
        }
        if (i >= 0 && (i != precedent || cible != precedente)) {
            const EltPortee e = Elements(cible)[i];
            if (!((*cible)->type == kPorteeBatterie && e.hauteur < 0)) {
                SetCurseur(6);
                JoueNotesSelection(cible, i, &e, nullptr);
                precedent = i;
                precedente = cible;
            }
        }
    } while (BoutonEncoreEnfonce());
    SetCurseur(5);
    _SetPort(port);
}

// ----- Note entry at a point of the pane -----

int32_t InsereNoteAuPoint(SDoc *doc, PorteeHdl portee, LongPoint position, EltPortee *element, int16_t alteration,
                          Boolean, Boolean, Boolean, int16_t, Boolean)
{
    PartitionHdl partition = portee ? (*portee)->partition : nullptr;
    if (!doc || !partition || !element)
        return -1;
    int32_t t = ConvertitPositionEnTemps(doc, portee, &position, nullptr);
    if (t < 0)
        t = 0; // the first bar line: the score's start
    if ((element->orthographe & 7) == 0)
        element->orthographe =
            (uint8_t)((element->orthographe & ~7) | (alteration > 0 && alteration < 8 ? alteration : 2));
    return PlaceNoteCliquee(doc, portee, element, (uint32_t)t, true);
}

int32_t InsereNoteAuClic(SDoc *doc, PorteeHdl portee, int32_t h, int32_t v, EltPortee *element,
                         Boolean hauteurAuPoint, Boolean remplace)
{
    PartitionHdl partition = (*portee)->partition;
    if (!doc || !partition || !element)
        return -1;
    // The click in layout units: x from the view's origin, y through the
    // staff's window and layout line spacings.
    const int32_t xLayout = h - PositionVersXFenetre(doc, 0);
    if (xLayout < 0)
        return -1; // left of the score
    const Portee *p = *portee;
    const int32_t y =
        p->interligneFenetre > 0
            ? (int32_t)((float)(p->rectLayout.top + p->ligneBaseLayout) +
                        ((float)v - (float)(p->bornes.top + p->ligneBaseFenetre)) * p->interligneLayout /
                            p->interligneFenetre)
            : 0;
    const LongPoint clic = {xLayout, y};
    int32_t t = ConvertitPositionEnTemps(doc, portee, &clic, nullptr);
    if (t < 0)
        t = 0; // the first bar line: the score's start
    if (hauteurAuPoint) {
        // The staff kind turns the height into a pitch, in layout units.
        auto hauteurDepuisY = (*portee)->procs.GetHauteurDepuisY;
        if (!hauteurDepuisY || p->interligneFenetre <= 0)
            return -1;
        EltPortee copie = *element;
        if (copie.hauteur < 0)
            copie.hauteur = 0;
        const int16_t hauteur = hauteurDepuisY(portee, y, (uint32_t)t, 2, &copie, 0);
        if (hauteur < 0 || hauteur > 127)
            return -1;
        element->hauteur = (int8_t)hauteur;
    }
    if (element->orthographe == 0)
        element->orthographe = 2;
    return PlaceNoteCliquee(doc, portee, element, (uint32_t)t, remplace);
}
