// Header tools, header menus and the removal of header changes (see
// EntetesOutils.h). The header style word of a bar record names what the
// bar draws (1 clef, 2 key signature, 4 time signature); the courtesy style
// names what the line before announces.
#include "EntetesOutils.h"
#include "BreSignauxDocument.h"
#include "TranspositionTonalite.h"
#include "BreAide.h"

#include "BreChantLecture.h"
#include "Annulation.h"
#include "ArithmetiqueMesures.h"
#include "BREPOBJ.h"
#include "BreAccesPortee.h"
#include "BreRapports.h"
#include "BreDialogueCle.h"
#include "BreChaines.h"
#include "BreGroupesLies.h"
#include "BreMenusPopup.h"
#include "BrePlayKit.h"
#include "Menus.h"
#include "TeloTypes.h"
#include "Windows.h"
#include "CoupeMesure.h"
#include "CourbesParam.h"
#include "Memory.h"
#include "MesuresPortee.h"
#include "MiseAJourPartition.h"
#include "TablesMesures.h"
#include "GroupesCroches.h"
#include "MesuresPortee.h"
#include "Portees.h"
#include "Renvois.h"
#include "SPOSITIO.h"
#include "SVUEPAGE.h"
#include "ServicesLecture.h"
#include "TablesMesures.h"
#include "TempoMaps.h"
#include "TempsElements.h"
#include "VuesDocument.h"
#include "BreDocument.h"

#include <algorithm>

// Changes, shows, hides and takes back the clef, key and time signature that a bar carries on a
// staff. The dialog tools and the menus turn a layout x into a bar, show the current values, and
// open an undo unit only once a choice is made. The removals copy the value of the bar before into
// the bar, clear its style bit and then join the bar to its neighbour; they open no undo unit.
// Clef and key live in the bar records of each staff, while the time signature lives in the
// score's bar table and the staff records hold only its style bits. The options below keep the
// last dialog choices and are edited by the dialog through pointers.
OptionsEntetes gOptionsEntetes = {0, 0, false, 0, false};

namespace {

// Every bit is set except 0x40000 and 0x8. The clef, key and time signature commands all pass this
// same mask to PrepareUndo.
const int32_t kMasqueUndoEntete = (int32_t)0xFFFBFFF7;
const int16_t kActionCleTonalite = 21;
const int16_t kActionSignature = 113;
// As a mask this rewrites all three header bits at once, so a caller that wants to keep a bit must
// pass it back in the style value.
const uint32_t kTousStyles = kStyleCle | kStyleTonalite | kStyleSignature;
enum {
    kRenvoiCoupure = 5,
    kRenvoiDoubleBarre = 6,
    kRenvoiChangementCle = 21,
    kPorteeType7 = 7
};

// The staff's own score wins over the document's current one, so a staff from another score is
// handled in the right place. The result is null when neither is known, and callers test for that.
PartitionHdl PartitionDe(SDoc *doc, PorteeHdl portee)
{
    if (portee && (*portee)->partition)
        return (*portee)->partition;
    return doc ? doc->partitionCourante : nullptr;
}

// Reads only a record that sits at this very bar and gives 0 when there is none. A style inherited
// from an earlier record is therefore not reported here.
uint32_t StyleExact(PorteeHdl portee, int16_t mesure)
{
    const int16_t i = ChercheMesurePortee(portee, mesure);
    return i >= 0 ? ((const MesurePortee *)*(*portee)->mesuresPortee)[i].styleEntete : 0;
}

uint32_t AnnonceExacte(PorteeHdl portee, int16_t mesure)
{
    const int16_t i = ChercheMesurePortee(portee, mesure);
    return i >= 0 ? ((const MesurePortee *)*(*portee)->mesuresPortee)[i].styleAnnonce : 0;
}

// The record in force at a bar: the last one at or before it, -1 when none.
int16_t RecordEnVigueur(PorteeHdl portee, int16_t mesure)
{
    // Relies on the records being in rising bar order, since the scan stops at the first one past
    // the bar. With records at bars 0, 4 and 9, bar 6 gives index 1, the record at bar 4.
    if (!portee || !(*portee)->mesuresPortee)
        return -1;
    const MesurePortee *r = (const MesurePortee *)*(*portee)->mesuresPortee;
    int16_t k = -1;
    for (int16_t i = 0; i < (*portee)->nbMesuresPortee && r[i].mesure <= mesure; i++)
        k = i;
    return k;
}

// Closes a command that called SuspendLecture on the same score, so it has to be reached on each
// path after that call. The time signature dialog does not use it, because it regroups elements
// between resuming playback and the redraw.
void Termine(SDoc *doc, PartitionHdl partition)
{
    ReprendLecture(partition);
    InvalideChantPartition(partition);
    SignaleVuesEtContenuAMettreAJour(doc);
    SignaleDocumentModifie(doc, 0);
}

// The single test for whether a courtesy sign may be offered, shared by the dialogs and the menus.
// As bar 0 does not count as a line start here, it is never offered one.
Boolean AnnonceOfferte(SDoc *doc, PartitionHdl partition, int16_t mesure)
{
    (void)doc;
    return IsMesureDebutLigne(partition, mesure);
}

// The first element of a bar on a staff, and whether the element at t lies
// past it (a change there falls inside the bar).
Boolean ChangementDansMesure(PartitionHdl partition, PorteeHdl portee, int16_t mesure, uint32_t t)
{
    // A time at or before the bar's start is a change at the barline. Past it, the element under t
    // must exist, differ from the bar's first element and begin after the barline; a click to the
    // right of the first note's start but still on that note thus counts as the barline.
    const uint32_t debut = GetDebutMesure(partition, mesure);
    if (t <= debut)
        return false;
    const int32_t premier = GetElementAuTemps(portee, debut);
    const int32_t element = GetElementAuTemps(portee, t);
    if (element < 0 || element >= (*portee)->nbElements)
        return false;
    return element != premier && GetTempsElement(portee, element) > debut;
}

} // namespace

// ---------------------------------------------------------------------------
// Removal

// The removals below give the bar what held at the bar before; the join of
// a split bar is left to the caller, which makes it once after every staff
// had its say: a join renumbers the bars after it, so a later staff would
// otherwise remove a change at the wrong bar.
static void RetireCle(PartitionHdl p, PorteeHdl portee, int16_t mesure)
{
    // Reads bar mesure - 1, so callers must rule out bar 0 first.
    Cle cle;
    GetClePortee(portee, (int16_t)(mesure - 1), &cle);
    SetTonalitePortee(p, portee, mesure, &cle, 0);
    // The full mask is used, yet the key and time bits survive because they are read back and
    // passed in again; only the clef bit is dropped. A style of 3 (clef and key) becomes 2.
    SetStyleMesurePortee(p, portee, mesure, GetStyleMesurePortee(portee, mesure) & ~(uint32_t)kStyleCle,
                         kTousStyles);
    // Runs after both writes, so that it sees the record with its final clef and style.
    SimplifieMesuresPortee(portee);
}

static void RetireTonalite(PartitionHdl p, PorteeHdl portee, int16_t mesure)
{
    Tonalite ton;
    GetTonalitePortee(portee, (int16_t)(mesure - 1), &ton);
    // The style is taken before the key is applied, so what is written back afterwards is the
    // bar's earlier style less the key bit, whatever the key call does to it.
    const uint32_t style = GetStyleMesurePortee(portee, mesure);
    AppliqueTonaliteRecursif(p, portee, mesure, &ton, 0);
    SetStyleMesurePortee(p, portee, mesure, style & ~(uint32_t)kStyleTonalite, kTousStyles);
    SimplifieMesuresPortee(portee);
}

// Touches only the drawing bit of one staff. The signature itself belongs to the score and is put
// back separately by the callers through ChangeSignatureMesure.
static void RetireSignatureStyle(PartitionHdl p, PorteeHdl portee, int16_t mesure)
{
    SetStyleMesurePortee(p, portee, mesure, GetStyleMesurePortee(portee, mesure) & ~(uint32_t)kStyleSignature,
                         kTousStyles);
}

// The join needs a document even when the caller has only a staff, so a null one is looked up from
// the score.
static SDoc *DocumentJointure(SDoc *doc, PartitionHdl p) { return doc ? doc : DocumentPane((*p)->document); }

void SupprimeChangementClePortee(SDoc *doc, PorteeHdl portee, int16_t mesure)
{
    PartitionHdl p = PartitionDe(doc, portee);
    if (!p || !portee || mesure <= 0)
        return;
    RetireCle(p, portee, mesure);
    // The join comes last, once the bar no longer has a clef change of its own on this staff.
    FusionneMesureAvecPrecedente(DocumentJointure(doc, p), mesure);
}

void SupprimeChangementTonalitePortee(SDoc *doc, PorteeHdl portee, int16_t mesure)
{
    PartitionHdl p = PartitionDe(doc, portee);
    if (!p || !portee || mesure <= 0)
        return;
    RetireTonalite(p, portee, mesure);
    FusionneMesureAvecPrecedente(DocumentJointure(doc, p), mesure);
}

void SupprimeChangementSignature(SDoc *doc, PorteeHdl portee, int16_t mesure)
{
    PartitionHdl p = PartitionDe(doc, portee);
    // Unlike the clef and key versions, this one accepts a null staff: the bar table is still
    // changed and only the style step is left out.
    if (!p || mesure <= 0)
        return;
    RecSignature signature = {};
    // The previous bar's signature is written onto this bar, so the metre simply carries on. A 3/4
    // bar after a 4/4 bar becomes 4/4.
    GetSignatureMesure(p, (int16_t)(mesure - 1), &signature.bloc);
    ChangeSignatureMesure(p, mesure, &signature, 0, true);
    if (portee)
        RetireSignatureStyle(p, portee, mesure);
    FusionneMesureAvecPrecedente(DocumentJointure(doc, p), mesure);
}

typedef void (*RetraitMesure)(PartitionHdl, PorteeHdl, int16_t);

// Shared by the clef and key erasers, which differ only in the function passed as retire. It is
// called once for the given staff, or once for each staff that takes clefs when none is given, and
// the bar is joined a single time afterwards.
static void SupprimeAuPoint(SDoc *doc, PorteeHdl portee, int32_t x, RetraitMesure retire)
{
    PartitionHdl p = PartitionDe(doc, portee);
    if (!p)
        return;
    const int16_t mesure = PositionXVersMesure(p, x);
    // The raw bar is tested here instead of the clamped one from MesureAuPoint, so a point before
    // the score is ignored and not taken for bar 0.
    if (mesure <= 0)
        return;
    if (portee) {
        retire(p, portee, mesure);
    } else {
        for (int16_t i = 0; i < (*p)->nbPortees; i++)
            if (IsPorteeAvecCle((*p)->portees[i]))
                retire(p, (*p)->portees[i], mesure);
    }
    FusionneMesureAvecPrecedente(DocumentJointure(doc, p), mesure);
}

void SupprimeCleAuPoint(SDoc *doc, PorteeHdl portee, int32_t x) { SupprimeAuPoint(doc, portee, x, RetireCle); }

void SupprimeTonaliteAuPoint(SDoc *doc, PorteeHdl portee, int32_t x)
{
    SupprimeAuPoint(doc, portee, x, RetireTonalite);
}

// Does not go through SupprimeAuPoint, since the signature change is made once for the score and
// only the style bit is handled staff by staff.
void SupprimeSignatureAuPoint(SDoc *doc, PorteeHdl portee, int32_t x)
{
    PartitionHdl p = PartitionDe(doc, portee);
    if (!p)
        return;
    const int16_t mesure = PositionXVersMesure(p, x);
    if (mesure <= 0)
        return;
    // The time signature is the score's: the bar table changes once.
    RecSignature signature = {};
    GetSignatureMesure(p, (int16_t)(mesure - 1), &signature.bloc);
    ChangeSignatureMesure(p, mesure, &signature, 0, true);
    if (portee) {
        RetireSignatureStyle(p, portee, mesure);
    } else {
        for (int16_t i = 0; i < (*p)->nbPortees; i++)
            if (IsPorteeAvecCle((*p)->portees[i]))
                RetireSignatureStyle(p, (*p)->portees[i], mesure);
    }
    FusionneMesureAvecPrecedente(DocumentJointure(doc, p), mesure);
}

void EffaceTonalitesSelection(PartitionHdl partition)
{
    if (!partition)
        return;
    int32_t premiere = 0, derniere = 0;
    // Here the last bar is left out by the loop below: a span from 3 to 6 clears bars 3, 4 and 5.
    GetMesuresSpanPartition(partition, &premiere, &derniere, false);
    const LongRect sel = (*partition)->selection;
    for (int32_t k = std::max<int32_t>(0, sel.top); k <= sel.bottom && k < (*partition)->nbPortees; k++) {
        PorteeHdl portee = (*partition)->portees[k];
        if (!IsPorteeAvecTonalite(portee))
            continue;
        Cle cle;
        // The clef in force just before the span is read once, ahead of any write, and then given
        // to each bar of the span. A span starting at bar 0 has no bar before it and uses bar 0's
        // own clef.
        GetClePortee(portee, (int16_t)(premiere > 0 ? premiere - 1 : 0), &cle);
        InvalideChantPortee(portee);
        for (int32_t b = premiere; b < derniere; b++) {
            SetTonalitePortee(partition, portee, (int16_t)b, &cle, 0);
            if (b > 0) {
                Tonalite ton;
                // The bars are taken in rising order, so bar b - 1 has already been rewritten when
                // b reads it. The key of the bar before the span thus travels through it: bar 3
                // takes bar 2's key, then bar 4 takes it from bar 3. Bar 0 is skipped and keeps
                // its key and style.
                GetTonalitePortee(portee, (int16_t)(b - 1), &ton);
                AppliqueTonaliteRecursif(partition, portee, (int16_t)b, &ton, 0);
                SetStyleMesurePortee(partition, portee, (int16_t)b, 0, kTousStyles);
            }
        }
    }
}

void SupprimeChangementsSelection(PartitionHdl partition)
{
    if (!partition)
        return;
    int32_t premiere = 0, derniere = 0;
    GetMesuresSpanPartition(partition, &premiere, &derniere, false);
    const LongRect sel = (*partition)->selection;
    // The selection may have been drawn from right to left, so its ends are put in order. Signed
    // 64-bit values keep t - 1 below from wrapping when a bar starts at time 0.
    const int64_t debut = std::min(sel.left, sel.right), fin = std::max(sel.left, sel.right);
    SDoc *doc = DocumentPane((*partition)->document);
    // A bar starting within a tick of the selection start is the
    // selection's own first bar: its change stays.
    auto dansSelection = [&](int32_t b) {
        const int64_t t = GetDebutMesure(partition, b);
        // For a selection from 1000 to 3000, a bar starting at 1001 is left alone, while bars
        // starting at 1002 or exactly at 3000 are included. Bar 0 is refused because it has no bar
        // before it to copy from or to join.
        return b >= 1 && debut < t - 1 && t <= fin;
    };
    for (int32_t k = std::max<int32_t>(0, sel.top); k <= sel.bottom && k < (*partition)->nbPortees; k++) {
        PorteeHdl portee = (*partition)->portees[k];
        // Staves outside the current view and inactive group members keep their changes. Without a
        // document the view test is skipped and only the role counts.
        if ((doc && !PorteeDansVueCourante(doc, portee)) || (*portee)->roleGroupe == kRoleInactif)
            continue;
        // This pass changes records only and joins nothing, so the bar numbers stay valid while
        // the remaining staves are handled.
        for (int32_t b = derniere; b >= premiere; b--)
            if (dansSelection(b)) {
                RetireTonalite(partition, portee, (int16_t)b);
                RetireCle(partition, portee, (int16_t)b);
            }
    }
    // From the last bar down, so that each join leaves the bars still to
    // look at where they were.
    for (int32_t b = derniere; b >= premiere; b--)
        if (dansSelection(b))
            FusionneMesureAvecPrecedente(doc, (int16_t)b);
}

// ---------------------------------------------------------------------------
// Tools

// One staff's share of a clef change: the clef, the header style bits of the
// mask, the courtesy clef bit and the header setting.
static void AppliqueCle(PartitionHdl p, PorteeHdl s, int16_t mesure, const Cle *cle, int16_t mode, uint32_t style,
                        uint32_t masqueStyle, uint32_t annonce, uint16_t reglage)
{
    // The style is written under the caller's mask, but the courtesy bits always under the clef
    // bit alone, so courtesy signs for the key and the time signature are not disturbed.
    SetTonalitePortee(p, s, mesure, cle, mode);
    SetStyleMesurePortee(p, s, mesure, style, masqueStyle);
    SetOptionsMesurePortee(p, s, mesure, annonce, kStyleCle);
    SetParametreMesurePortee(p, s, mesure, reglage);
}

// The bar and the time under a layout x, never before the score's start.
static int16_t MesureAuPoint(PartitionHdl p, int32_t x)
{
    // A point left of the score gives a negative bar, which the dialogs and menus treat as bar 0.
    const int16_t mesure = PositionXVersMesure(p, x);
    return mesure < 0 ? (int16_t)0 : mesure;
}

static uint32_t TempsAuPoint(PartitionHdl p, int32_t x)
{
    // The clamp must come before the cast: -1 turned into an unsigned value would be 4294967295,
    // and ChangementDansMesure would take it for a time far past the barline.
    const int32_t t = PositionXVersTemps(p, x);
    return t < 0 ? 0 : (uint32_t)t;
}

// What the three change dialogs share: the bar, the title, the style, the
// courtesy style when the bar may carry one, and the bar setting.
static ParametresEntete ParametresChangement(SDoc *doc, PartitionHdl p, PorteeHdl portee, int16_t mesure,
                                             int16_t titre, uint32_t *style, uint32_t *annonce, uint16_t *reglage)
{
    // Starts from zero so that parts a dialog does not offer stay null and hidden; each tool then
    // adds its own clef, key or signature pointer. The structure borrows the caller's local
    // variables, so it must not outlive the calling function.
    ParametresEntete d = {};
    d.partition = p;
    d.portee = portee;
    d.mesure = mesure;
    d.mode = 3;
    d.titre = GetChaineApp(titre);
    d.style = style;
    // Away from a line start the pointer is null, so the dialog hides the courtesy part and
    // annonce keeps the value it was read with.
    d.styleAnnonce = AnnonceOfferte(doc, p, mesure) ? annonce : nullptr;
    d.reglage = reglage;
    return d;
}

int16_t DialogueChangementCle(SDoc *doc, PorteeHdl portee, int32_t x)
{
    PartitionHdl p = PartitionDe(doc, portee);
    if (!p || !portee)
        return 1;
    int16_t mesure = MesureAuPoint(p, x);
    const uint32_t t = TempsAuPoint(p, x);
    // A record at this very bar supplies the initial style and courtesy bits. Otherwise they start
    // as a plain clef change without courtesy, while the clef itself is still the one in force.
    const Boolean propre = ChercheMesurePortee(portee, mesure) >= 0;
    uint32_t style = propre ? StyleExact(portee, mesure) : (uint32_t)kStyleCle;
    uint32_t annonce = propre ? AnnonceExacte(portee, mesure) : 0;
    Boolean nouveau = !propre;
    Cle cle;
    GetClePortee(portee, mesure, &cle);
    uint16_t reglage = GetParametreMesurePortee(portee, mesure);
    // A point past the bar's first element means the bar has to be split there, because a clef
    // change can only sit at the head of a bar in these records.
    const Boolean coupe = ChangementDansMesure(p, portee, mesure, t);
    if (coupe) {
        cle.marqueur = 'K';
        // The change will head the bar created by the split, so the key and time bits of the bar
        // being cut are not carried over.
        style = kStyleCle;
    } else if (nouveau) {
        cle.marqueur = 'd';
    }
    style |= kStyleCle;

    ParametresEntete d = ParametresChangement(doc, p, portee, mesure, kTitreCle, &style, &annonce, &reglage);
    d.cle = &cle;
    d.ajustement = &gOptionsEntetes.ajustementCle;
    d.toutesPortees = &gOptionsEntetes.cleToutesPortees;
    // A cancelled dialog leaves here, before the undo unit is opened and playback is suspended, so
    // nothing has to be undone or resumed.
    if (!DialogueEnteteMesure(&d))
        return 1;

    PrepareUndo(doc, kMasqueUndoEntete, kActionCleTonalite);
    SuspendLecture(p);
    const int16_t mode = gOptionsEntetes.ajustementCle;
    if (coupe) {
        int16_t suivante = (int16_t)(mesure + 1);
        // After the call the work moves to the following bar in either case. If the split took
        // place, the change is finished for this staff alone, even when all staves were chosen; if
        // not, it continues below as an ordinary change at that bar.
        const Boolean coupee = CoupeMesureAuTemps(doc, portee, t, &suivante);
        mesure = suivante;
        if (coupee) {
            MarquePorteeModifiee(portee);
            InsereRenvoi(p, kRenvoiCoupure, (int32_t)GetDebutMesure(p, mesure), false);
            // The bar is now two: mesure - 1 is the first half and mesure the second. The first
            // half's length setting and the second half's options are put to 0 before the clef is
            // applied.
            SetLongueurMesureResolution(p, (int16_t)(mesure - 1), 0);
            SetOptionsMesure(p, mesure, 0);
            AppliqueCle(p, portee, mesure, &cle, mode, style, kTousStyles, annonce, reglage);
            Termine(doc, p);
            return 1;
        }
    }
    const int16_t index = GetIndexPortee(p, portee);
    int16_t premiere = 0, derniere = (int16_t)((*p)->nbPortees - 1);
    // Without the option for all staves, the change covers the whole linked group of the staff, so
    // its members keep the same clef.
    if (!gOptionsEntetes.cleToutesPortees) {
        premiere = GetPremierePorteeGroupe(p, index);
        derniere = GetDerniereIndexGroupe(p, index);
    }
    for (int16_t i = premiere; i <= derniere && i < (*p)->nbPortees; i++) {
        PorteeHdl s = (*p)->portees[i];
        if (!IsPorteeAvecCleOuType7(s))
            continue;
        MarquePorteeModifiee(s);
        // A type 7 staff gets the clef with mode 0, whatever note adjustment was chosen in the
        // dialog.
        AppliqueCle(p, s, mesure, &cle, (int32_t)(*s)->type == kPorteeType7 ? (int16_t)0 : mode, style, kStyleCle, annonce,
                    reglage);
    }
    // The mark is added only where the bar had no record, is neither bar 0 nor a line start, and
    // has no mark yet. It goes 2 ticks after the barline: for a bar at 1920, at 1922.
    if (nouveau && mesure > 0 && !IsMesureDebutLigne(p, mesure) && ChercheRenvoiMesure(p, 0, mesure) < 0)
        InsereRenvoi(p, kRenvoiChangementCle, (int32_t)GetDebutMesure(p, mesure) + 2, false);
    Termine(doc, p);
    return 1;
}

int16_t DialogueChangementTonalite(SDoc *doc, PorteeHdl portee, int32_t x)
{
    PartitionHdl p = PartitionDe(doc, portee);
    if (!p || !portee)
        return 1;
    int16_t mesure = MesureAuPoint(p, x);
    const uint32_t t = TempsAuPoint(p, x);
    uint32_t style = kStyleTonalite;
    Boolean nouveau = true;
    // A point inside the bar does not split it here, unlike for a clef. The change still applies
    // to the whole bar; the bar's present style bits are kept with the key added, and no double
    // bar mark will be inserted.
    if (ChangementDansMesure(p, portee, mesure, t)) {
        style = GetStyleMesurePortee(portee, mesure) | kStyleTonalite;
        nouveau = false;
    }
    uint32_t annonce = AnnonceExacte(portee, mesure);
    Tonalite tonalite, precedente;
    GetTonalitePortee(portee, mesure, &tonalite);
    // Bar 0 has no predecessor, so its own key stands in as the previous one shown by the dialog.
    GetTonalitePortee(portee, (int16_t)(mesure > 0 ? mesure - 1 : 0), &precedente);
    uint16_t reglage = GetParametreMesurePortee(portee, mesure);

    ParametresEntete d = ParametresChangement(doc, p, portee, mesure, kTitreTonalite, &style, &annonce, &reglage);
    d.tonalitePrecedente = &precedente;
    d.tonalite = &tonalite;
    d.ajustement = &gOptionsEntetes.ajustementTonalite;
    d.etendue = &gOptionsEntetes.porteeTonalite;
    if (!DialogueEnteteMesure(&d))
        return 1;

    PrepareUndo(doc, kMasqueUndoEntete, kActionCleTonalite);
    SuspendLecture(p);
    Tonalite ancienne;
    // The dialog has edited tonalite in place, so the old key is read again from the staff, before
    // anything below overwrites it.
    GetTonalitePortee(portee, mesure, &ancienne);
    const int16_t portees = gOptionsEntetes.porteeTonalite;
    // The scope holds two things: the low part chooses the staves and 128 extends the change to
    // the end. A value of 131 is 128 + 3, the selected staves up to the last bar; plain 3 stops
    // before mesure + 1 and changes one bar.
    const int16_t fin = (portees & 128) ? (*p)->nbMesures : (int16_t)(mesure + 1);
    const int16_t mode = gOptionsEntetes.ajustementTonalite;
    const int16_t genre = (int16_t)(portees & ~128);
    const int16_t index = GetIndexPortee(p, portee);
    // An empty range to start with, so an unknown scope changes no staff.
    int16_t premiere = 0, derniere = -1;
    switch (genre) {
    case 0:
        premiere = GetPremierePorteeGroupe(p, index);
        derniere = GetDerniereIndexGroupe(p, index);
        break;
    case 1:
    case 2:
        // Only the two scopes that cover the whole score also pass the change on to its chord
        // symbols. It happens once, ahead of the loop over the staves.
        AdapteTonaliteObjetsPartition(p, &ancienne, &tonalite, mesure, fin, mode, genre == 1);
        derniere = (int16_t)((*p)->nbPortees - 1);
        break;
    case 3:
    case 4:
        // The selection may have a negative top, which is raised to 0; a bottom past the last
        // staff is stopped by the loop condition.
        premiere = (int16_t)std::max<int32_t>(0, (*p)->selection.top);
        derniere = (int16_t)(*p)->selection.bottom;
        break;
    default:
        break;
    }
    for (int16_t i = premiere; i <= derniere && i < (*p)->nbPortees; i++) {
        PorteeHdl s = (*p)->portees[i];
        if (!IsPorteeAvecTonalite(s))
            continue;
        Tonalite propre;
        GetTonalitePortee(s, mesure, &propre);
        const Boolean avecLaSienne = genre == 1 || genre == 3;
        const Boolean drapeau = !((genre == 2 || genre == 4) && s != portee);
        AppliqueTonaliteJusqua(p, s, avecLaSienne ? &propre : &ancienne, &tonalite, mesure, fin, mode, style, annonce,
                               drapeau);
        SetParametreMesurePortee(p, s, mesure, reglage);
        // When simplifying reports true on one of the staves, the change no longer counts as new
        // and the double bar mark below is not inserted.
        if (SimplifieMesuresPortee(s))
            nouveau = false;
        if (genre != 0 || s == portee)
            MarquePorteeModifiee(s);
    }
    // The same conditions as for a clef, but this mark goes 4 ticks before the barline: for a bar
    // at 1920, at 1916.
    if (nouveau && mesure > 0 && !IsMesureDebutLigne(p, mesure) && ChercheRenvoiMesure(p, 0, mesure) < 0)
        InsereRenvoi(p, kRenvoiDoubleBarre, (int32_t)GetDebutMesure(p, mesure) - 4, false);
    Termine(doc, p);
    return 1;
}

int16_t DialogueChangementSignature(SDoc *doc, PorteeHdl portee, int32_t x)
{
    PartitionHdl p = PartitionDe(doc, portee);
    if (!p)
        return 1;
    int16_t mesure = MesureAuPoint(p, x);
    RecSignature signature = {};
    GetSignatureMesure(p, mesure, &signature.bloc);
    uint32_t style = (portee ? GetStyleMesurePortee(portee, mesure) : 0) | kStyleSignature;
    uint32_t annonce = portee ? AnnonceExacte(portee, mesure) : 0;
    uint16_t reglage = portee ? GetParametreMesurePortee(portee, mesure) : 0;
    // With no staff the tool starts on all staves, and the style, courtesy and setting start from
    // neutral values.
    Boolean toutes = portee == nullptr;

    ParametresEntete d = ParametresChangement(doc, p, portee, mesure, kTitreSignature, &style, &annonce, &reglage);
    d.signature = &signature;
    d.toutesPortees = &toutes;
    if (!DialogueEnteteMesure(&d))
        return 1;

    PrepareUndo(doc, kMasqueUndoEntete, kActionSignature);
    SuspendLecture(p);
    ChangeSignatureMesure(p, mesure, &signature, 1, true);
    // A null staff is how the choice of all staves reaches the three setters below. The signature
    // itself has already been changed for the whole score.
    PorteeHdl cible = toutes ? nullptr : portee;
    SetStyleMesurePortee(p, cible, mesure, style, kStyleSignature);
    SetOptionsMesurePortee(p, cible, mesure, annonce, kStyleSignature);
    SetParametreMesurePortee(p, cible, mesure, reglage);
    ReprendLecture(p);
    // Runs after the new signature is in place and covers every staff, even if the style was
    // changed on one staff only.
    if (gOptionsEntetes.regroupeApresSignature)
        for (int16_t i = 0; i < (*p)->nbPortees; i++)
            RecalculeGroupesElements((*p)->portees[i], 1);
    InvalideChantPartition(p);
    SignaleVuesEtContenuAMettreAJour(doc);
    SignaleDocumentModifie(doc, 0);
    return 1;
}

// ---------------------------------------------------------------------------
// Menus

struct ContexteMenu {
    PartitionHdl partition;
    int16_t mesure;
    // True when the record belongs to this very bar. When false, the record comes from an earlier
    // bar, and the menus must give the bar its own values before altering its style.
    Boolean propre;
    // Held by value, so the menu keeps the state it was opened on even after the setters have
    // changed the staff's records.
    MesurePortee record;
};

static Boolean PrepareMenu(SDoc *doc, PorteeHdl portee, int32_t x, ContexteMenu *c)
{
    c->partition = PartitionDe(doc, portee);
    if (!c->partition || !portee)
        return false;
    c->mesure = MesureAuPoint(c->partition, x);
    int16_t k = ChercheMesurePortee(portee, c->mesure);
    c->propre = k >= 0;
    // With no record at the bar, the last one before it shows what is in force there. The menu is
    // given up only if the staff has none at or before the bar.
    if (!c->propre)
        k = RecordEnVigueur(portee, c->mesure);
    if (k < 0)
        return false;
    c->record = ((const MesurePortee *)*(*portee)->mesuresPortee)[k];
    // Marks left by a menu that was never shown must not reach this one.
    OublieItemsCoches();
    OublieItemsDesactives();
    return true;
}

static void FinMenu(SDoc *doc)
{
    SignaleVuesEtContenuAMettreAJour(doc);
    SignaleDocumentModifie(doc, 0);
}

// Items 3 (shown at the bar) and 4 (courtesy) of the key and time menus
// reflect the bar record's style bit; 4 is offered only at a line start.
static void MarqueItemsEnTete(SDoc *doc, const ContexteMenu &c, uint8_t style)
{
    if (c.record.styleEntete & style)
        MemoriseItemCoche(3);
    if (c.record.styleAnnonce & style)
        MemoriseItemCoche(4);
    if (!AnnonceOfferte(doc, c.partition, c.mesure))
        MemoriseItemDesactive(4);
}

// Item 3 toggles the style bit of the bar, item 4 its courtesy bit.
static void BasculeStyleEnTete(SDoc *doc, PorteeHdl portee, const ContexteMenu &c, int16_t item, uint8_t style)
{
    const int16_t b = c.mesure;
    // The exclusive or flips one bit of the present style, and the mask limits the write to that
    // bit. With a style of 3 and the key bit 2, the value becomes 1 and the key is hidden. Item 4
    // starts from the bar's own courtesy bits, so it ignores those of an earlier record.
    if (item == 3)
        SetStyleMesurePortee(c.partition, portee, b, GetStyleMesurePortee(portee, b) ^ style, style);
    else
        SetOptionsMesurePortee(c.partition, portee, b, AnnonceExacte(portee, b) ^ style, style);
    FinMenu(doc);
}

void MenuCle(SDoc *doc, PorteeHdl portee, int32_t x)
{
    ContexteMenu c;
    if (!PrepareMenu(doc, portee, x, &c))
        return;
    PartitionHdl p = c.partition;
    const int16_t b = c.mesure;
    if (c.record.styleEntete & kStyleCle)
        MemoriseItemCoche(3);
    if (c.record.cle.cachee)
        MemoriseItemCoche(4);
    if (c.record.styleAnnonce & kStyleCle)
        MemoriseItemCoche(5);
    // Clef kinds 1 to 3 are menu items 7 to 9; another kind leaves all three unchecked.
    if (c.record.cle.genre >= 1 && c.record.cle.genre <= 3)
        MemoriseItemCoche((int16_t)(6 + c.record.cle.genre));
    if (!AnnonceOfferte(doc, p, b))
        MemoriseItemDesactive(5);
    const int16_t item = PopupMenuRessource(kMenuCle, 0);
    if (item == 1) {
        // The dialog opens its own undo unit, so this returns before the menu opens one.
        DialogueChangementCle(doc, portee, x);
        return;
    }
    if (item == 11) {
        OuvrePageAide("clef.htm");
        return;
    }
    if (item < 3 || item > 9)
        return;
    PrepareUndo(doc, kMasqueUndoEntete, kActionCleTonalite);
    Cle cle = c.record.cle;
    // Gives the bar its own record holding the clef in force, so that items 3 to 5 do not act on
    // an inherited one. Items 7 to 9 write the clef themselves.
    if (!c.propre && item >= 3 && item <= 5)
        SetTonalitePortee(p, portee, b, &cle, 0);
    switch (item) {
    case 3:
        SetStyleMesurePortee(p, portee, b, GetStyleMesurePortee(portee, b) ^ kStyleCle, kStyleCle);
        break;
    case 4:
        cle.cachee = cle.cachee ? 0 : 1;
        SetTonalitePortee(p, portee, b, &cle, 0);
        break;
    case 5:
        SetOptionsMesurePortee(p, portee, b, AnnonceExacte(portee, b) ^ kStyleCle, kStyleCle);
        break;
    case 7:
    case 8:
    case 9:
        // Choosing the kind already in force changes no clef. Item 8 means kind 2; the reference
        // pitch depends on the kind, so it is recalculated before the clef is stored.
        if (cle.genre != (uint32_t)(item - 6)) {
            cle.genre = (uint32_t)(item - 6);
            cle.reserve[0] = cle.reserve[1] = 0;
            cle.hauteurReference = CalculeHauteurReferenceCle(&cle);
            SetTonalitePortee(p, portee, b, &cle, 3);
        }
        break;
    default:
        break;
    }
    // A bar that had no record of its own always ends with its clef shown, even after item 3 has
    // just flipped that bit.
    if (!c.propre)
        SetStyleMesurePortee(p, portee, b, kStyleCle, kStyleCle);
    FinMenu(doc);
}

void MenuTonalite(SDoc *doc, PorteeHdl portee, int32_t x)
{
    ContexteMenu c;
    if (!PrepareMenu(doc, portee, x, &c))
        return;
    PartitionHdl p = c.partition;
    const int16_t b = c.mesure;
    MarqueItemsEnTete(doc, c, kStyleTonalite);
    const int16_t item = PopupMenuRessource(kMenuTonalite, 0);
    if (item == 1) {
        DialogueChangementTonalite(doc, portee, x);
        return;
    }
    if (item == 11) {
        OuvrePageAide("clef.htm");
        return;
    }
    if (item != 3 && item != 4)
        return;
    PrepareUndo(doc, kMasqueUndoEntete, kActionCleTonalite);
    // Start and end bar are the same, so the loop over later records finds nothing and only this
    // bar receives the key and styles in force. The toggle that follows then acts on the bar's own
    // values.
    if (!c.propre)
        AppliqueTonaliteJusqua(p, portee, &c.record.tonalite, &c.record.tonalite, b, b, 0, c.record.styleEntete,
                               c.record.styleAnnonce, true);
    BasculeStyleEnTete(doc, portee, c, item, kStyleTonalite);
}

void MenuSignature(SDoc *doc, PorteeHdl portee, int32_t x)
{
    ContexteMenu c;
    if (!PrepareMenu(doc, portee, x, &c))
        return;
    PartitionHdl p = c.partition;
    const int16_t b = c.mesure;
    MarqueItemsEnTete(doc, c, kStyleSignature);
    const int16_t item = PopupMenuRessource(kMenuSignature, 0);
    if (item == 1) {
        DialogueChangementSignature(doc, portee, x);
        return;
    }
    if (item == 6) {
        OuvrePageAide("time.htm");
        return;
    }
    if (item < 2)
        return;
    PrepareUndo(doc, kMasqueUndoEntete, kActionSignature);
    if (item != 3 && item != 4)
        return;
    // The signature in force is written at the bar itself before its style bit is flipped.
    if (!c.propre) {
        RecSignature signature = {};
        GetSignatureMesure(p, b, &signature.bloc);
        ChangeSignatureMesure(p, b, &signature, 0, true);
    }
    BasculeStyleEnTete(doc, portee, c, item, kStyleSignature);
}

Boolean IsMesureDebutLigne(PartitionHdl partition, int16_t mesure)
{
    // Bar 0 gives false although it opens the first line, which is why the callers that insert
    // marks test for it separately.
    if (!partition || mesure <= 0 || mesure >= (*partition)->nbMesures)
        return false;
    Handle table = (*partition)->tablesMesures[0];
    // The table is also measured by its own size, as it may hold fewer entries than the score has
    // bars; a bar it does not cover counts as no line start.
    if (!table || mesure >= (int32_t)(GetTailleHandle(table) / (Size)sizeof(EltMesure)))
        return false;
    return ((const EltMesure *)*table)[mesure].debutSysteme != 0;
}

// A key from a bar up to (not including) an end bar: the change at the bar,
// then every later record of the staff before the end takes it too.
void AdapteTonaliteObjetsPartition(PartitionHdl partition, const Tonalite *ancienne, const Tonalite *nouvelle,
                                   int16_t mesure, int16_t fin, int16_t mode, Boolean drapeau)
{
    TransposeAccordsTonaliteSiSens(partition, ancienne, nouvelle, mesure, fin, mode, drapeau);
}

void AppliqueTonaliteJusqua(PartitionHdl partition, PorteeHdl portee, const Tonalite *ancienne,
                            const Tonalite *nouvelle, int16_t mesure, int16_t fin, int16_t mode, uint32_t style,
                            uint32_t styleAnnonce, Boolean drapeau)
{
    (void)ancienne;
    (void)drapeau;
    if (!portee || !nouvelle)
        return;
    SetTonaliteMesurePortee(partition, portee, mesure, nouvelle, nullptr, mode, style, styleAnnonce,
                            (int16_t)kPasDAttributs);
    // The count and the table are read again on each turn, because the call inside works on the
    // very records being walked. With a change at bar 4 ending at 10 and records at 0, 4, 7 and
    // 10, only the one at 7 is updated here: bar 4 was set above and 10 is past the end.
    for (int16_t i = 0; i < (*portee)->nbMesuresPortee; i++) {
        const int16_t b = ((const MesurePortee *)*(*portee)->mesuresPortee)[i].mesure;
        if (b > mesure && b < fin)
            AppliqueTonaliteRecursif(partition, portee, b, nouvelle, 0);
    }
    if (partition)
        MarqueMiseAJourPartition(partition, 1 | 2);
}
