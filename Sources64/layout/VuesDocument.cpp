// Views of a document: records and identifiers, staff membership, saving
// the state into a view and selecting one, the upkeep that keeps the copies
// valid while the score is edited, and the views section of the native file.
// The live state of the score always pairs with the default record: every
// selection first saves it there, so the views keep the state they were
// given until the upkeep below edits them in step with the score.
#include "VuesDocument.h"
#include "BreLignesTexte.h"
#include "BrePaletteModePage.h"
#include "BreMenusPopup.h"
#include "SENTETES.h"

#include "BREPOBJ.h"
#include "BreAlertes.h"
#include "BreAccesPortee.h"
#include "BreDocument.h"
#include "BreFieldCodecs.h"
#include "BreFiles.h"
#include "BreLectureBornee.h"
#include "BrePartitionNatif.h"
#include "BrePlayKit.h"
#include "GroupesPortees.h"
#include "ObjetsPage.h"
#include "Memory.h"
#include "MiseAJourPartition.h"
#include "Portees.h"
#include "TableEvth.h"
#include "TextesPortee.h"
#include "TablesMesures.h"
#include "VuePartition.h"
#include "Preferences.h"
#include "BreMenus.h"
#include "MenuItems.h"
#include "Accessors.h"
#include "MouseKeys.h"
#include "SVUEPAGE.h"
#include "SMISEPAG.h"
#include "BreDivers.h"
#include "BreioMidInsertion.h"
#include "BrePalettes.h"
#include "Menus.h"
#include "TeloTypes.h"
#include "Windows.h"
#include "BreLiaison.h"
#include "CompatAccessors.h"
#include "ExtendedTE.h"
#include "SGRAPHIX.h"
#include "TranspositionAttente.h"
#include "BRETEXT.h"

#include <stdlib.h>
#include <string.h>

// Stores each view as a record of copies: staff entries, bar table, groups, settings and titles.
// Index -1 means the default record, held in the document itself; the others sit in the doc->vues
// handle. EnregistreEtatVue copies the live score into a record, and SelectionneVue goes the other
// way, taking each block from the chosen view or, where its flag is off, from the default record.
// Records name staves by identifier but groups by staff index, so staff edits must call the
// remapping functions here. The writers and readers at the end share one field order.
static const OSType kTagVues = TELO_FOURCC('v', 'u', 'e', ' ');
static const OSType kTagEntrees = TELO_FOURCC('t', 'v', 'u', 'e');
static const OSType kTagTableVue = TELO_FOURCC('v', 't', 'm', '1');
static const OSType kTagTableLue = TELO_FOURCC('t', 'e', 'l', 't');
static const OSType kTagTableScore = TELO_FOURCC('T', '1', '1', '0');
static const OSType kTagGroupesScore = TELO_FOURCC('g', 'r', 'o', 'u');
static const OSType kTagGroupesVue = TELO_FOURCC('d', 'P', 'G', '1');

enum {
    kModePage = 1,
    // Smallest stored sizes, to bound counts taken from a file.
    kTailleMinVue = 4 + 1 + kNbDrapeauxVue + kNbReservesVues + 2,
    kTailleMinEntree = 4 + 2,
    kTailleMinMesure = 8
};

// The palette whose items show the current view, redrawn after a selection.
enum { kPaletteVues = 6001 };

// While set, PorteeDansVueCourante consults the staff entries even in display mode 0. The
// functions here that set it restore it afterwards only if it was off before, so nested uses leave
// the outer one in force.
static Boolean sFiltreVues;

// ---------------------------------------------------------------------------
// Staff helpers

static int16_t NbPortees(PartitionHdl partition) { return partition ? (*partition)->nbPortees : 0; }

// The first staff of the run of links holding staff i: views name a linked
// group by that staff whatever the members' roles.
static int16_t IndexTeteGroupe(PartitionHdl partition, int16_t i)
{
    // A staff's link joins it to the one after it, so the walk looks at the staff before. With
    // links of 1 on staves 2 and 3 and none on staves 1 and 4, staves 2, 3 and 4 all answer 2.
    while (i > 0 && (*(*partition)->portees[i - 1])->lienGroupe == 1)
        i--;
    return i;
}

// A staff without a score, or one its score does not list, counts as its own head, so callers get
// null only for a null staff.
static PorteeHdl TetePortee(PorteeHdl portee)
{
    PartitionHdl partition = portee ? (*portee)->partition : nullptr;
    if (!partition)
        return portee;
    const int16_t i = GetIndexPortee(partition, portee);
    return i < 0 ? portee : (*partition)->portees[IndexTeteGroupe(partition, i)];
}

static Boolean EstTeteGroupe(PartitionHdl partition, int16_t i) { return IndexTeteGroupe(partition, i) == i; }

// Whether a staff is shown by the score's display mode.
static Boolean EstAffichee(PorteeHdl portee)
{
    PartitionHdl partition = portee ? (*portee)->partition : nullptr;
    // Without a score there is no display mode to ask, so the staff's own flag decides; a null
    // staff is not shown.
    if (!partition)
        return portee && (*portee)->visible != 0;
    return IsPorteeAffichee(partition, GetIndexPortee(partition, portee));
}

// ---------------------------------------------------------------------------
// Records and identifiers


int16_t GetNbVues(SDoc *doc) { return doc ? GetNbVuesHandle(doc->vues) : 0; }

// The result points into the handle's block. It must be fetched again after anything that may
// resize or move that handle, such as adding or deleting a view.
static VueDocument *VueHandle(Handle vues, int16_t i)
{
    return i >= 0 && i < GetNbVuesHandle(vues) ? &((VueDocument *)*vues)[i] : nullptr;
}

VueDocument *GetVueDocument(SDoc *doc, int16_t i)
{
    if (!doc)
        return nullptr;
    // Without a views handle every index, even 3, yields the default record. With one, an index
    // past the end yields null, so loops must be bounded by GetNbVues.
    if (i < 0 || !doc->vues)
        return &doc->vueParDefaut;
    return VueHandle(doc->vues, i);
}

VueDocument *GetVueParDefaut(SDoc *doc) { return doc ? &doc->vueParDefaut : nullptr; }

uint32_t NouvelIdentifiant(SDoc *doc) { return NouvelIdentifiant(static_cast<DocumentModele *>(doc)); }

void SupprimeToutesVues(SDoc *doc) { SupprimeToutesVues(static_cast<DocumentModele *>(doc)); }

void SynchroniseMesuresVues(SDoc *doc) { SynchroniseMesuresVues(static_cast<DocumentModele *>(doc)); }


static const uint32_t kIdentifiantTous = 0xFFFFFFFFu;   // -1: every view
static const uint32_t kIdentifiantPortee = 0xFFFFFFFEu; // -2: where the staff is shown
static const uint32_t kIdentifiantAucune = 0xFFFFFFFDu; // -3: no view

// Gives -1 for the default record and for the binding to every view, and -2 when nothing matches.
// A document without views answers -2 even for the default record's own identifier.
int16_t GetIndexVueParIdentifiant(SDoc *doc, uint32_t identifiant)
{
    if (identifiant == kIdentifiantTous)
        return -1;
    if (GetNbVues(doc) == 0)
        return -2;
    // The default record is tested before the list, so it wins over a view that carries the same
    // identifier.
    if (identifiant == doc->vueParDefaut.identifiant)
        return -1;
    for (int16_t i = 0; i < GetNbVues(doc); i++)
        if (GetVueDocument(doc, i)->identifiant == identifiant)
            return i;
    return -2;
}

Boolean EstVueParDefaut(SDoc *doc, uint32_t identifiant)
{
    if (identifiant == kIdentifiantTous)
        return true;
    if (GetNbVues(doc) == 0 || identifiant != doc->vueParDefaut.identifiant)
        return false;
    // Stricter than the index lookup: an identifier that a view also carries is not accepted as
    // the default's.
    for (int16_t i = 0; i < GetNbVues(doc); i++)
        if (GetVueDocument(doc, i)->identifiant == identifiant)
            return false;
    return true;
}

int16_t GetVueFenetre(SDoc *doc)
{
    (void)doc;
    return -1;
}

// The views string list of the language kit: the names of the bindings 0
// (every view), -1 (the default view), -2 (the views listing the staff) and
// -3 (no view).
static const char kNomVueInconnue[] = "???";

const char *GetNomVueSpeciale(int16_t n)
{
    // The list is counted from 1, so a binding's name is at its negated value plus 1; a number
    // outside the list gives an empty name.
    return n >= 1 && n <= kNbNomsVuesSpeciales ? GetIndChaineUTF(kListeNomsVues, n) : "";
}

void GetNomVue(SDoc *doc, uint32_t identifiant, char *texte, size_t taille)
{
    if (!texte || taille == 0)
        return;
    const char *nom = kNomVueInconnue;
    // Read as signed, 0xFFFFFFFE is -2, which gives special 2 and string 3. An ordinary identifier
    // such as 5 gives -5 and goes on to the search through the views.
    const int32_t special = -(int32_t)identifiant; // 0, 1, 2, 3 for 0, -1, -2, -3
    if (special >= 0 && special <= 3) {
        nom = GetNomVueSpeciale((int16_t)(special + 1));
    } else {
        // The search does not stop at a match: among views sharing an identifier, the last one's
        // name is kept. If none matches, the unknown name stays.
        for (int16_t i = 0; i < GetNbVues(doc); i++)
            if (GetVueDocument(doc, i)->identifiant == identifiant)
                nom = GetVueDocument(doc, i)->nom;
    }
    // One byte is kept for the terminator: a buffer of 8 takes at most 7 bytes of the name.
    const size_t n = strnlen(nom, taille - 1);
    memcpy(texte, nom, n);
    texte[n] = 0;
}

PorteeHdl GetPorteeParIdentifiant(SDoc *doc, uint32_t identifiant)
{
    PartitionHdl partition = doc ? doc->partitionCourante : nullptr;
    for (int16_t i = 0; i < NbPortees(partition); i++)
        if ((uint32_t)(*(*partition)->portees[i])->identifiant == identifiant)
            return (*partition)->portees[i];
    return nullptr;
}

uint32_t GetVueNouvelObjetPage(SDoc *doc)
{
    (void)doc;
    // 0 binds the new object to no particular view, and ObjetPageDansVueCourante shows such an
    // object whatever view is selected.
    return 0;
}

// Identifiers above 0x7FFFFFFF stand for the special bindings (-1 every
// view, -2 the staff's membership, -3 none) and never name a view.
static uint32_t IdentifiantPositif(uint32_t identifiant) { return (int32_t)identifiant < 0 ? 0 : identifiant; }

uint32_t GetNumeroVueMax(SDoc *doc)
{
    if (!doc)
        return 0;
    // Takes the largest of the document's counter, the default record's identifier and those of
    // the views. With a counter of 12, a default of 3 and views 7 and 0xFFFFFFFF, the answer is
    // 12, since the last counts as 0.
    uint32_t m = IdentifiantPositif(doc->compteurIdentifiants);
    const uint32_t d = IdentifiantPositif(doc->vueParDefaut.identifiant);
    if (d > m)
        m = d;
    for (int16_t i = 0; i < GetNbVues(doc); i++) {
        const uint32_t v = IdentifiantPositif(GetVueDocument(doc, i)->identifiant);
        if (v > m)
            m = v;
    }
    return m;
}

// ---------------------------------------------------------------------------
// Staff entries


int16_t GetNbPorteesVueDocument(SDoc *doc, int16_t i) { return GetNbPorteesVue(GetVueDocument(doc, i)); }

// No bounds are checked here: k must lie below GetNbPorteesVue. The pointer goes stale once the
// entries handle is resized.
static EntreePorteeVue *Entree(const VueDocument *vue, int16_t k) { return &((EntreePorteeVue *)*vue->entrees)[k]; }


// Returns true only when the entry removed was the record's last, which is how callers learn that
// a view became empty. An index of -1 is refused with false, so the result of IndexEntree can be
// passed straight in.
Boolean RetireEntreePorteeVue(VueDocument *vue, int16_t k)
{
    const int16_t n = GetNbPorteesVue(vue);
    if (k < 0 || !vue || !vue->entrees || k >= n)
        return false;
    // The entry owns its adjustment table, and the move below overwrites the only reference to it,
    // so the table must go first.
    DisposeHandleMem(Entree(vue, k)->tableEvth);
    EntreePorteeVue *e = (EntreePorteeVue *)*vue->entrees;
    memmove(&e[k], &e[k + 1], (size_t)(n - k - 1) * sizeof *e);
    RetailleHandle(vue->entrees, (Size)(n - 1) * (Size)sizeof *e);
    // n is the count before the removal: 1 means that nothing is left now.
    return n < 2;
}

Boolean RetireEntreePorteeVueDocument(SDoc *doc, int16_t i, int16_t k)
{
    return RetireEntreePorteeVue(GetVueDocument(doc, i), k);
}

static int16_t IndexEntree(const VueDocument *vue, uint32_t identifiant)
{
    for (int16_t k = 0; k < GetNbPorteesVue(vue); k++)
        if (Entree(vue, k)->identifiant == identifiant)
            return k;
    return -1;
}

int16_t GetEntreePorteeVue(SDoc *doc, int16_t i, PorteeHdl portee)
{
    // Entries exist for group heads only, so a linked staff is looked up through its head.
    PorteeHdl tete = TetePortee(portee);
    const VueDocument *vue = GetVueDocument(doc, i);
    if (!tete || !vue)
        return -1;
    if (vue->entrees)
        return IndexEntree(vue, (uint32_t)(*tete)->identifiant);
    // In a document without views, a default record without entries answers from the display mode.
    // The number is then the staff's own index, not an entry index, so only its sign may be relied
    // on.
    if (i < 0 && GetNbVues(doc) == 0)
        return EstAffichee(tete) ? (*tete)->index : -1;
    // A view that has no entries shows no staff.
    return -1;
}

int16_t GetEntreePorteeVueParDefaut(SDoc *doc, PorteeHdl portee) { return GetEntreePorteeVue(doc, -1, portee); }

int16_t GetEntreePorteeVueDocument(DocumentModele *document, int16_t i, PorteeHdl portee)
{
    return GetEntreePorteeVue(DocumentPane(document), i, portee);
}

Boolean PorteeDansVueParDefaut(SDoc *doc, PorteeHdl portee) { return GetEntreePorteeVueParDefaut(doc, portee) >= 0; }

Boolean PorteeDansVueCourante(DocumentModele *document, PorteeHdl portee)
{
    SDoc *doc = DocumentPane(document);
    PorteeHdl tete = TetePortee(portee);
    if (GetNbVues(doc) > 0) {
        PartitionHdl partition = doc->partitionCourante;
        // In display mode 0 every staff belongs to the view, unless the filter asks for the real
        // membership.
        if (partition && (*partition)->modeAffichage == 0 && !sFiltreVues)
            return true;
        // Membership is read from the default record, the one paired with the live score, and not
        // from the record at vueCourante.
        return GetEntreePorteeVue(doc, -1, tete) >= 0;
    }
    return EstAffichee(tete);
}

Boolean EstVueChoisie(DocumentModele *document)
{
    const SDoc *doc = DocumentPane(document);
    // Both the default record (-1) and the state with no view (below -1) answer false.
    return doc && doc->vueCourante >= 0;
}

Boolean ObjetPageDansVueCourante(SDoc *doc, const ObjetPage *objet)
{
    const uint32_t vue = objet->vue;
    // 0 and -1 show the object in every view. Apart from -3, which hides it, a binding must equal
    // the default record's identifier, and it counts only while the document has views.
    if (vue == 0 || vue == kIdentifiantTous)
        return true;
    if (vue == kIdentifiantAucune || !doc || GetNbVues(doc) == 0)
        return false;
    return vue == doc->vueParDefaut.identifiant;
}

Boolean TexteDansVueCourante(SDoc *doc, PorteeHdl portee, const TextePortee *texte)
{
    if (!texte)
        return false;
    const uint32_t vue = texte->vue;
    if (vue == 0 || vue == kIdentifiantTous)
        return true;
    if (vue == kIdentifiantAucune)
        return false;
    // Unlike a page object, a text has a staff, so it can follow that staff: it shows when the
    // default record has an entry for the staff's group.
    if (vue == kIdentifiantPortee)
        return GetEntreePorteeVue(doc, -1, portee) >= 0;
    return doc && GetNbVues(doc) > 0 && vue == doc->vueParDefaut.identifiant;
}

// Returns the former setting. A caller keeps it and calls DesactiveFiltreVues only when it was
// false, as EcritVuesDocument does.
Boolean ActiveFiltreVues(void)
{
    const Boolean avant = sFiltreVues;
    sFiltreVues = true;
    return avant;
}

void DesactiveFiltreVues(void) { sFiltreVues = false; }

Boolean GetFiltreVues(void) { return sFiltreVues; }

// Appends an entry holding the staff's display settings and its own copy of the adjustment table.
// Returns 0 on success, not the entry's index, and -1 on failure. Neither a duplicate nor a linked
// staff is turned away here; EnregistrePorteesVue does the choosing.
int16_t AjoutePorteeVue(SDoc *doc, int16_t i, PorteeHdl portee)
{
    if (!GetVueDocument(doc, i) || !portee)
        return -1;
    // Entries refer to staves by identifier, so a staff that has none yet is given one, which
    // changes the staff itself.
    if ((*portee)->identifiant == 0)
        (*portee)->identifiant = (int32_t)NouvelIdentifiant(doc);
    EntreePorteeVue e;
    memset(&e, 0, sizeof e);
    e.identifiant = (uint32_t)(*portee)->identifiant;
    ReglagesVueDepuisPortee(portee, &e.affichage);
    if ((*portee)->tableEvth) {
        e.tableEvth = DupliqueTableEvth(portee);
        if (!e.tableEvth)
            return -1;
    }
    // The record is fetched only after the allocations above, because they may have moved the
    // block of the views.
    VueDocument *vue = GetVueDocument(doc, i);
    if (!vue->entrees)
        vue->entrees = NewHandleMem(0, kTagEntrees);
    // If the append fails, no entry owns the copied table, so it is released here.
    if (!vue->entrees || !TeloAppendPtrToHandle(&e, vue->entrees, sizeof e)) {
        DisposeHandleMem(e.tableEvth);
        return -1;
    }
    return 0;
}

void EnregistrePorteesVue(SDoc *doc, int16_t i)
{
    VueDocument *vue = GetVueDocument(doc, i);
    if (!vue)
        return;
    // The old entries are dropped before the new ones are built, so a failure part way leaves the
    // record with fewer staves and not with its former ones.
    LiberePorteesVue(vue);
    vue->entrees = NewHandleMem(0, kTagEntrees);
    PartitionHdl partition = doc->partitionCourante;
    for (int16_t k = 0; k < NbPortees(partition); k++) {
        PorteeHdl portee = (*partition)->portees[k];
        // Linked staves get no entry because they follow their head. A head hidden in page mode is
        // left out, and its whole group with it.
        if (EstTeteGroupe(partition, k) && !(*portee)->cacheeEnModePage)
            AjoutePorteeVue(doc, i, portee);
    }
}

void AppliquePorteesVue(SDoc *doc, int16_t i)
{
    const VueDocument *vue = GetVueDocument(doc, i);
    PartitionHdl partition = doc ? doc->partitionCourante : nullptr;
    // A record without an entries handle leaves the staves as they are. A handle holding zero
    // entries is different: it hides every staff.
    if (!vue || !vue->entrees || !partition)
        return;
    // Carries the head's visibility to the linked staves that follow it, which relies on the
    // staves being visited in score order.
    Boolean teteVisible = false;
    for (int16_t k = 0; k < NbPortees(partition); k++) {
        PorteeHdl portee = (*partition)->portees[k];
        if (!EstTeteGroupe(partition, k)) {
            SetPorteeVisibleDansVue(portee, teteVisible);
            continue;
        }
        // A staff without an entry is only hidden; its adjustments and display settings are kept
        // as they are.
        const int16_t e = IndexEntree(vue, (uint32_t)(*portee)->identifiant);
        teteVisible = e >= 0;
        SetPorteeVisibleDansVue(portee, teteVisible);
        if (e < 0)
            continue;
        if (vue->drapeaux[kDrapeauVueEvth]) {
            Handle source = Entree(vue, e)->tableEvth;
            // A null copy has two meanings. From a null source, the view has no adjustments and
            // the staff's table is removed; from a real source, the copy failed.
            Handle copie = DupliqueTableEvthHandle(source);
            // A failed copy keeps the staff's own table.
            if (copie || !source) {
                DisposeHandleMem((*portee)->tableEvth);
                (*portee)->tableEvth = copie;
            }
        }
        if (vue->drapeaux[kDrapeauVueAffichage]) {
            AppliqueReglagesVuePortee(portee, &Entree(vue, e)->affichage);
            // The display block carries the text lines' fonts and sizes:
            // each line is measured again and its texts move onto its rows
            // at the new height, where their clicks are looked for.
            RepositionneTextesLigne(portee, 1, 0);
            RepositionneTextesLigne(portee, 2, 0);
        }
    }
    CalculePassagesMesures(partition);
    // The layout is only marked as out of date here; it is not rebuilt on the spot.
    MarqueMiseAJourPartition(partition, kMajLayout | kMajTablesVues);
}

// ---------------------------------------------------------------------------
// Bar tables and staff groups


Boolean EnregistreMesuresVue(SDoc *doc, int16_t i)
{
    VueDocument *vue = GetVueDocument(doc, i);
    PartitionHdl partition = doc ? doc->partitionCourante : nullptr;
    if (!vue || !partition)
        return false;
    Handle source = (*partition)->tablesMesures[0];
    // The copy is made before the old table is released, so running out of memory leaves the
    // record's previous table and count intact.
    Handle copie = source ? HandToHandMem(source, kTagTableVue) : nullptr;
    if (source && !copie)
        return false;
    LibereMesuresVue(vue);
    vue->tableMesures = copie;
    // The count is tied to the table: no table means 0 bars, whatever the score's counter says.
    vue->nbMesures = copie ? (*partition)->nbTablesMesures : 0;
    return true;
}

// A record without a table never takes the score's away: the score would
// be left with bars and no bar records.
static Boolean RestaureMesuresDepuis(PartitionHdl partition, const VueDocument *vue)
{
    if (!vue->tableMesures && (*partition)->tablesMesures[0])
        return false;
    Handle copie = vue->tableMesures ? HandToHandMem(vue->tableMesures, kTagTableScore) : nullptr;
    if (vue->tableMesures && !copie)
        return false;
    // The table and its count are replaced together, after the copy has succeeded, so on failure
    // the score keeps a matching pair. The record keeps its own table, and the score owns the
    // copy.
    DisposeHandleMem((*partition)->tablesMesures[0]);
    (*partition)->tablesMesures[0] = copie;
    (*partition)->nbTablesMesures = vue->nbMesures;
    return true;
}

Boolean RestaureMesuresVue(SDoc *doc, int16_t i)
{
    const VueDocument *vue = GetVueDocument(doc, i);
    PartitionHdl partition = doc ? doc->partitionCourante : nullptr;
    // False means that the score's bars were not touched; SelectionneVue relies on this to decide
    // whether to renumber them.
    return vue && partition && RestaureMesuresDepuis(partition, vue);
}



void EnregistreGroupesVue(SDoc *doc, int16_t i)
{
    VueDocument *vue = GetVueDocument(doc, i);
    PartitionHdl partition = doc ? doc->partitionCourante : nullptr;
    // A record whose groups flag is off keeps no groups of its own; SelectionneVue takes them from
    // the default record instead.
    if (!vue || !partition || !vue->drapeaux[kDrapeauVueGroupes])
        return;
    Handle copie = CopieGroupes(partition);
    // A null copy is an error only if the score has groups. Otherwise it is stored as it is and
    // means no groups.
    if ((*partition)->groupesPortees && !copie)
        return;
    LibereGroupesVue(vue);
    vue->groupes = copie;
}

static void RestaureGroupesDepuis(PartitionHdl partition, const VueDocument *vue)
{
    // The replacement is copied first, so a failed copy leaves the score's groups in place.
    Handle copie = vue->groupes ? HandToHandMem(vue->groupes, kTagGroupesScore) : nullptr;
    if (vue->groupes && !copie)
        return;
    DisposeGroupes(partition);
    (*partition)->groupesPortees = copie;
}

void RestaureGroupesVue(SDoc *doc, int16_t i)
{
    const VueDocument *vue = GetVueDocument(doc, i);
    PartitionHdl partition = doc ? doc->partitionCourante : nullptr;
    if (vue && partition)
        RestaureGroupesDepuis(partition, vue);
}

// Applies a remapping of staff indexes to the group copies of the default
// record and of every view of the document showing the score. With
// `ordonne`, ends that cross are put back in order; otherwise a group left
// with its first staff after its last goes.
template <typename Remappe>
static void RemappeGroupesVues(PartitionHdl partition, Boolean ordonne, Remappe remappe)
{
    SDoc *doc = partition ? DocumentPane((*partition)->document) : nullptr;
    // The copies are touched only when the document's pane shows this very score, since the
    // records describe no other.
    if (!doc || doc->partitionCourante != partition || GetNbVues(doc) == 0)
        return;
    for (int16_t i = -1; i < GetNbVues(doc); i++) {
        VueDocument *vue = GetVueDocument(doc, i);
        int16_t n = GetNbGroupes(vue->groupes);
        GroupePortees *g = n > 0 ? (GroupePortees *)*vue->groupes : nullptr;
        // The walk runs backwards so that closing the gap of a removed group shifts only groups
        // already remapped; forwards, the next group would be skipped.
        for (int16_t k = (int16_t)(n - 1); k >= 0; k--) {
            // The flag tells the remapping which end it is given, because a deletion treats first
            // and last staves differently.
            const int16_t premiere = remappe(g[k].premiere, true);
            const int16_t derniere = remappe(g[k].derniere, false);
            g[k].premiere = ordonne && derniere < premiere ? derniere : premiere;
            g[k].derniere = ordonne && derniere < premiere ? premiere : derniere;
            if (g[k].premiere <= g[k].derniere)
                continue;
            memmove(&g[k], &g[k + 1], (size_t)(n - k - 1) * sizeof *g);
            n--;
        }
        if (vue->groupes)
            RetailleHandle(vue->groupes, (Size)n * (Size)sizeof(GroupePortees));
    }
}

void DeplacePorteeGroupesVues(PartitionHdl partition, int16_t a, int16_t b)
{
    // Staff a goes to b, and the others close the gap at a, then make room at b. Moving 1 to 3
    // sends 2 to 1, 3 to 2, and leaves 0 and 4 alone. A group 1..2 thus becomes 3 and 1, which the
    // ordering turns into 1..3.
    RemappeGroupesVues(partition, true, [a, b](int16_t x, bool) -> int16_t {
        if (x == a)
            return b;
        const int16_t y = x > a ? (int16_t)(x - 1) : x;
        return y >= b ? (int16_t)(y + 1) : y;
    });
}

void InserePorteeGroupesVues(PartitionHdl partition, int16_t i)
{
    // The test counts the new staff in nbPortees, so the call belongs after the insertion. A staff
    // added at the end moves no index and needs no remapping.
    if (!partition || i >= (*partition)->nbPortees - 1)
        return;
    // After an insertion at 2, group 1..3 becomes 1..4 and takes the new staff in, while group
    // 2..3 becomes 3..4 and leaves it outside.
    RemappeGroupesVues(partition, false, [i](int16_t x, bool) { return x >= i ? (int16_t)(x + 1) : x; });
}

void SupprimePorteeGroupesVues(PartitionHdl partition, int16_t i)
{
    // A group starting on the deleted staff keeps its first index, which now names the next staff,
    // while its last index drops by one. Deleting staff 2 turns 2..4 into 2..3 and 1..2 into 1..1;
    // 2..2 becomes 2..1 and is removed.
    RemappeGroupesVues(partition, false, [i](int16_t x, bool premiere) {
        return (premiere ? x > i : x >= i) ? (int16_t)(x - 1) : x;
    });
}

// ---------------------------------------------------------------------------
// Saving the state and selecting a view

void EnregistreEtatVue(SDoc *doc, int16_t i)
{
    // Copies the live state into the record without writing its name, identifier or flags. Without
    // a score, the document's settings and titles are still saved.
    VueDocument *vue = GetVueDocument(doc, i);
    if (!vue)
        return;
    PartitionHdl partition = doc->partitionCourante;
    vue->reglages = doc->natif.reglages[0];
    if (partition) {
        vue->graveur = (*partition)->enteteGraveur;
        vue->graphiques = (*partition)->reglagesGraphiques;
        vue->transposition = (*partition)->transpositionEnAttente;
    }
    EnregistrePorteesVue(doc, i);
    EnregistreMesuresVue(doc, i);
    EnregistreGroupesVue(doc, i);
    // The saves above allocate memory and may move the views' block, so the pointer is fetched
    // again before the titles are written.
    vue = GetVueDocument(doc, i);
    memcpy(vue->titres, doc->natif.titres, sizeof vue->titres);
}

// The default record holds a state once InitVueParDefaut or a selection
// saved one into it: its bar table is never null while the score has one.
static Boolean VueParDefautRemplie(SDoc *doc)
{
    // A score without a bar table has nothing to lose, so the record then counts as filled.
    PartitionHdl partition = doc->partitionCourante;
    return !partition || !(*partition)->tablesMesures[0] || doc->vueParDefaut.tableMesures;
}

// The window follows the selected view: title, layout, display mode,
// slurs when they follow their notes, and the palettes showing the view.
static void RedessineVue(SDoc *doc, PartitionHdl partition)
{
    MetAJourTitreDocument(doc);
    MarqueModifieEtRedessine(doc);
    if (!partition)
        return;
    // Entering a page mode again would reset the window's zoom: only the
    // normal view is set again, the page modes get their geometry.
    if (GetModeAffichage(partition) == kVueNormale)
        SetModeAffichage(partition, kVueNormale);
    else
        RecalculeGeometriePortees(partition);
    if (Prefs.AjusteCouleAutomatiques) {
        // The layout is carried out at once instead of being marked for later, because the slurs
        // recomputed next follow the notes' positions.
        ExecuteMiseAJourPartition(partition, kMajLayout | kMajTablesVues | kMajDebutsMesures);
        RecalculeAffichageDocument(doc);
        RecalculeLiaisonsPartition(partition);
    }
    RecalculeAffichageDocument(doc);
    RedessinePaletteId(kPaletteVues);
}

void SelectionneVue(SDoc *doc, int16_t n, Boolean redessine)
{
    if (!doc)
        return;
    // Selecting from "no view" with a default record that was never filled
    // would give the score an empty layout: fill it from the state first.
    if (doc->vueCourante < -1 && !VueParDefautRemplie(doc))
        InitVueParDefaut(doc);
    PartitionHdl partition = doc->partitionCourante;
    // Playback is held while tables, groups and settings are replaced, until the matching
    // ReprendLecture at the end.
    if (partition)
        SuspendLecture(partition);
    // Must come before anything is applied, or the edits made since the last selection would be
    // lost. From the state with no view it is skipped, and the default record keeps what it held.
    if (doc->vueCourante >= -1)
        EnregistreEtatVue(doc, -1);
    int16_t cible = -1;
    // An index past the last view falls back to the default record: with 3 views, 5 selects -1, as
    // does any negative number.
    if (n < GetNbVues(doc)) {
        doc->vueCourante = n < 0 ? -1 : n;
        cible = doc->vueCourante;
    } else {
        doc->vueCourante = -1;
    }
    // The staves come from the target record alone; unlike the blocks below, its list of entries
    // has no fallback to the default record.
    AppliquePorteesVue(doc, cible);
    const VueDocument *t = GetVueDocument(doc, cible);
    const VueDocument *defaut = &doc->vueParDefaut;
    // Each flag is judged separately. A view with its bars flag on and its titles flag off brings
    // its own bars and takes the default record's titles.
    auto source = [t, defaut](int drapeau) { return t->drapeaux[drapeau] ? t : defaut; };
    RemplaceReglagesPartition(&doc->natif.reglages[0], &source(kDrapeauVueMesures)->reglages);
    if (partition) {
        // If no table could be restored the score keeps its bars, and they need no new numbers.
        if (RestaureMesuresDepuis(partition, source(kDrapeauVueMesures)))
            RenumeroteMesures(partition);
        (*partition)->enteteGraveur = source(kDrapeauVueGraveur)->graveur;
        (*partition)->reglagesGraphiques = source(kDrapeauVueGraphiques)->graphiques;
        RestaureGroupesDepuis(partition, source(kDrapeauVueGroupes));
    }
    memcpy(doc->natif.titres, source(kDrapeauVueTitres)->titres, sizeof doc->natif.titres);
    if (partition) {
        // Whatever record the byte came from, pending transpositions are
        // carried out now; the byte itself is not put back.
        AppliqueTranspositionEnAttente(partition);
        MarqueMiseAJourPartition(partition, kMajLayout | kMajTablesVues);
    }
    if (redessine)
        RedessineVue(doc, partition);
    if (partition)
        ReprendLecture(partition);
}

void SelectionneVueSansEnregistrer(SDoc *doc, int16_t n)
{
    if (!doc)
        return;
    // Leaving the current view for the state with no view makes SelectionneVue skip its save, so
    // the live state is discarded. It is still saved when the default record was never filled,
    // since SelectionneVue then fills it first.
    if (doc->vueCourante >= kVueParDefaut)
        doc->vueCourante = kVueAucune;
    SelectionneVue(doc, n, false);
}

void InitVueParDefaut(SDoc *doc)
{
    if (!doc)
        return;
    // Remembers a chosen view so that it can be selected again once the default record is filled.
    const int16_t garde = doc->vueCourante;
    const Boolean filtre = ActiveFiltreVues();
    // Set before any selection: SelectionneVue calls this function only for an index below -1, so
    // the call further down cannot come back here.
    doc->vueCourante = -1;
    doc->vuePageMemorisee = -1;
    VueDocument *defaut = &doc->vueParDefaut;
    if (defaut->identifiant == 0)
        defaut->identifiant = NouvelIdentifiant(doc);
    // The default record is the fallback for every block, so all its flags are on. They must be
    // set before the save, because EnregistreGroupesVue skips a record whose groups flag is off.
    for (int f = kDrapeauVueMesures; f <= kDrapeauVueTitres; f++)
        defaut->drapeaux[f] = 1;
    EnregistreEtatVue(doc, -1);
    if (garde >= 0)
        SelectionneVue(doc, garde, false);
    if (!filtre)
        DesactiveFiltreVues();
}

// ---------------------------------------------------------------------------
// Life cycle


void LibereContenuVueDocument(SDoc *doc, int16_t i) { LibereContenuVue(GetVueDocument(doc, i)); }

int16_t CreeVue(SDoc *doc)
{
    if (!doc)
        return -1;
    if (!doc->vues) {
        doc->vues = NewHandleMem(0, kTagVues);
        if (!doc->vues)
            return -1;
    }
    const int16_t n = GetNbVues(doc);
    // The record is built outside the handle and then appended by copy. Being cleared, it owns
    // nothing, so freeing it afterwards releases only the temporary block.
    VueDocument *vue = (VueDocument *)NewPtrMemClear(sizeof(VueDocument), kTagVues);
    if (!vue)
        return -1;
    memset(vue->drapeaux, 1, sizeof vue->drapeaux);
    vue->identifiant = NouvelIdentifiant(doc);
    // Brings back the default state first, so that the new view starts as a copy of it and not of
    // the view selected before.
    SelectionneVue(doc, -1, false);
    const Boolean ajoutee = TeloAppendPtrToHandle(vue, doc->vues, sizeof *vue);
    DisposePtrMem((Ptr)vue);
    if (!ajoutee)
        return -1;
    // n was the count before the append, hence the new record's index. Its bars, groups and
    // settings are filled from the live state, then its staff entries are dropped: a new view
    // lists no staff until some are added.
    EnregistreEtatVue(doc, n);
    LiberePorteesVue(GetVueDocument(doc, n));
    SelectionneVue(doc, -1, false);
    return n;
}


void SupprimeObjetsPageVue(SDoc *doc, uint32_t identifiant)
{
    PartitionHdl partition = doc ? doc->partitionCourante : nullptr;
    if (!partition)
        return;
    // Runs from the last object down, so a deletion does not shift the ones still to be tested.
    for (int32_t k = GetNbObjetsPage(partition) - 1; k >= 0; k--)
        if (((const ObjetPage *)*(*partition)->objetsPage)[k].vue == identifiant)
            SupprimeObjetPage(partition, k);
}

void SupprimeTextesVue(SDoc *doc, uint32_t identifiant)
{
    PartitionHdl partition = doc ? doc->partitionCourante : nullptr;
    for (int16_t k = 0; k < NbPortees(partition); k++) {
        PorteeHdl portee = (*partition)->portees[k];
        // The texts handle is tested and read afresh at each turn because SupprimeTextePortee
        // changes the list.
        for (int16_t t = (int16_t)((*portee)->nbTextes - 1); t >= 0; t--)
            if ((*portee)->textes && ((const TextePortee *)*(*portee)->textes)[t].vue == identifiant)
                SupprimeTextePortee(portee, t);
    }
}

void SupprimeVue(SDoc *doc, int16_t i)
{
    // A negative index finds nothing here, so the default record cannot be deleted by this path.
    const VueDocument *vue = doc && doc->vues ? VueHandle(doc->vues, i) : nullptr;
    if (!vue)
        return;
    // Kept aside because the record is gone by the end, while the page objects and texts bound to
    // it are found by this number. The function leaves vueCourante alone: the caller has to adjust
    // it.
    const uint32_t identifiant = vue->identifiant;
    EffaceDocumentPalettePage();
    SupprimeObjetsPageVue(doc, identifiant);
    SupprimeTextesVue(doc, identifiant);
    SupprimeVueHandle(doc->vues, i);
}



static Boolean VueVide(const VueDocument *vue) { return GetNbPorteesVue(vue) == 0; }

void SupprimeVuesVides(SDoc *doc)
{
    for (int16_t i = (int16_t)(GetNbVues(doc) - 1); i >= 0; i--) {
        if (!VueVide(GetVueDocument(doc, i)))
            continue;
        SupprimeVue(doc, i);
        // If the current view goes, the one before it becomes current, or the default record after
        // view 0. If an earlier one goes, the index follows: deleting view 1 turns a current 3
        // into 2. Only the index changes; no state is applied.
        if (doc->vueCourante == i)
            doc->vueCourante = (int16_t)(i - 1);
        else if (doc->vueCourante > i)
            doc->vueCourante--;
    }
    if (doc)
        MetAJourTitreDocument(doc);
}

Boolean ExisteVueVide(SDoc *doc)
{
    for (int16_t i = 0; i < GetNbVues(doc); i++)
        if (VueVide(GetVueDocument(doc, i)))
            return true;
    return false;
}



Handle DupliqueVuesDocument(SDoc *doc) { return doc ? DupliqueVues(doc->vues) : nullptr; }

// Makes the identifiers unique and positive in two passes and returns the highest. With a default
// of 1 and views 1, 4, 4 and -1, the first pass keeps one 4 and clears the rest; the second hands
// out 5, 6 and 7, leaving 5, 4, 6 and 7.
uint32_t RenumeroteVues(SDoc *doc)
{
    if (!doc)
        return 0;
    const uint32_t defaut = doc->vueParDefaut.identifiant;
    uint32_t m = IdentifiantPositif(defaut);
    const int16_t n = GetNbVues(doc);
    for (int16_t i = 0; i < n; i++) {
        VueDocument *v = GetVueDocument(doc, i);
        if (v->identifiant == defaut || IdentifiantPositif(v->identifiant) == 0)
            v->identifiant = 0;
        // Among views sharing an identifier, the first keeps it and the later ones are cleared for
        // the second pass.
        for (int16_t j = (int16_t)(i + 1); j < n && v->identifiant; j++)
            if (GetVueDocument(doc, j)->identifiant == v->identifiant)
                GetVueDocument(doc, j)->identifiant = 0;
        if (v->identifiant > m)
            m = v->identifiant;
    }
    for (int16_t i = 0; i < n; i++) {
        VueDocument *v = GetVueDocument(doc, i);
        // New numbers start above the highest one kept, which is why they wait until every view
        // has been examined.
        if (v->identifiant == 0)
            v->identifiant = ++m;
    }
    return m;
}

// ---------------------------------------------------------------------------
// Keeping the views in step with the staves

Boolean RetirePorteeDesVues(PartitionHdl partition, int16_t indexPortee)
{
    // Must be called while the staff is still in the score, since its index and its group head are
    // read here. Returns true when at least one view lost its last staff.
    SDoc *doc = partition ? DocumentPane((*partition)->document) : nullptr;
    if (!doc || indexPortee < 0 || indexPortee >= NbPortees(partition))
        return false;
    // Entries carry the head's identifier, so naming a linked staff removes the entry of its whole
    // group.
    PorteeHdl tete = (*partition)->portees[IndexTeteGroupe(partition, indexPortee)];
    const uint32_t identifiant = (uint32_t)(*tete)->identifiant;
    Boolean videe = false;
    // The default record is updated too, but its becoming empty is not reported.
    if (doc->vueParDefaut.entrees)
        RetireEntreePorteeVue(&doc->vueParDefaut, IndexEntree(&doc->vueParDefaut, identifiant));
    for (int16_t i = 0; i < GetNbVues(doc); i++) {
        VueDocument *vue = GetVueDocument(doc, i);
        // A view that does not list the staff passes -1, which is refused, so it does not count as
        // emptied.
        if (GetNbPorteesVue(vue) > 0 && RetireEntreePorteeVue(vue, IndexEntree(vue, identifiant)))
            videe = true;
    }
    return videe;
}

// Drops the groups of a copy that name a staff the score does not have.
static void BorneGroupesVue(VueDocument *vue, int16_t nbPortees)
{
    int16_t n = GetNbGroupes(vue->groupes);
    GroupePortees *g = n > 0 ? (GroupePortees *)*vue->groupes : nullptr;
    for (int16_t k = (int16_t)(n - 1); k >= 0; k--) {
        // Keeps a group only if its ends are in order and inside the score: with 4 staves, 1..3
        // stays and 2..4 goes.
        if (g[k].premiere >= 0 && g[k].derniere >= g[k].premiere && g[k].derniere < nbPortees)
            continue;
        memmove(&g[k], &g[k + 1], (size_t)(n - k - 1) * sizeof *g);
        n--;
    }
    if (vue->groupes)
        RetailleHandle(vue->groupes, (Size)n * (Size)sizeof(GroupePortees));
}

void NettoieVues(SDoc *doc)
{
    const int16_t nbPortees = NbPortees(doc ? doc->partitionCourante : nullptr);
    // Starts at 0, so the default record is not cleaned. A view that loses all its entries stays
    // in the list; SupprimeVuesVides is what removes such views.
    for (int16_t i = 0; i < GetNbVues(doc); i++) {
        VueDocument *vue = GetVueDocument(doc, i);
        for (int16_t k = (int16_t)(GetNbPorteesVue(vue) - 1); k >= 0; k--)
            if (!GetPorteeParIdentifiant(doc, Entree(vue, k)->identifiant))
                RetireEntreePorteeVue(vue, k);
        BorneGroupesVue(vue, nbPortees);
    }
}

void TriePorteesVue(SDoc *doc, int16_t i)
{
    VueDocument *vue = GetVueDocument(doc, i);
    if (GetNbPorteesVue(vue) < 2)
        return;
    // qsort passes no context to its comparison function, so the document is lent to it through
    // this setting and withdrawn right after the sort.
    SetDocumentTriPortees(doc);
    qsort(*vue->entrees, (size_t)GetNbPorteesVue(vue), sizeof(EntreePorteeVue), CompareIdPortees);
    SetDocumentTriPortees(nullptr);
}

// ---------------------------------------------------------------------------
// File form

void EcritVue(const VueDocument *vue)
{
    // The name is copied into a buffer with a terminator of its own, so WriteString stops even if
    // the record's array is filled to its last byte.
    char nom[kTailleNomVue];
    const size_t n = strnlen(vue->nom, sizeof nom - 1);
    memcpy(nom, vue->nom, n);
    nom[n] = 0;
    // LitVue reads these fields back one after another without tags: a field added, removed or
    // moved here needs the same change there.
    WriteLong((int32_t)vue->identifiant);
    WriteString(nom);
    WriteBlock(vue->drapeaux, sizeof vue->drapeaux);
    WriteZeros(kNbReservesVues);
    const int16_t nbEntrees = GetNbPorteesVue(vue);
    WriteShort((uint16_t)nbEntrees);
    for (int16_t k = 0; k < nbEntrees; k++) {
        const EntreePorteeVue *e = Entree(vue, k);
        WriteLong((int32_t)e->identifiant);
        EcritTableEvth(e->tableEvth);
        EcritReglagesVue(&e->affichage);
    }
    EcritReglagesPage(&vue->reglages);
    // Never more bars than the table holds.
    const Size enregistrements = vue->tableMesures ? GetTailleHandle(vue->tableMesures) / (Size)sizeof(EltMesure) : 0;
    const int16_t nbMesures = vue->nbMesures < 0 ? 0 : vue->nbMesures;
    // With 12 bars announced and a table of 10 records, 10 are written. A record without a table
    // writes a count of 0, which LitMesuresVue reads back as no table.
    if (vue->tableMesures)
        EcritTableMesures(vue->tableMesures, (int16_t)(nbMesures < enregistrements ? nbMesures : enregistrements));
    else
        WriteShort(0);
    EcritEnteteGraveur(&vue->graveur);
    EcritReglagesGraphiques(&vue->graphiques);
    WriteCar(vue->transposition);
    EcritGroupes(vue->groupes);
    for (const TexteTitre &t : vue->titres)
        EcritBlocEnTete(&t);
    WriteZeros(kNbReservesVues);
}

void EcritVues(Handle vues)
{
    const int16_t n = GetNbVuesHandle(vues);
    WriteShort((uint16_t)n);
    for (int16_t i = 0; i < n; i++)
        EcritVue(VueHandle(vues, i));
}

// The default record takes the state in force, as selecting it would; the
// state itself is left alone, so that a save swaps none of the score's
// handles under its callers.
static void EnregistreEtatCourant(SDoc *doc)
{
    if (doc->vueCourante < -1) {
        InitVueParDefaut(doc);
    } else {
        EnregistreEtatVue(doc, -1);
        // The live state has just become the default record's, so the default is current from here
        // on: a save leaves no view chosen.
        doc->vueCourante = -1;
    }
}

static void EcritBlocVues(const DocumentModele *doc)
{
    PartitionHdl partition = doc->partitionCourante;
    const Boolean modePage = partition && (*partition)->modeAffichage == kModePage;
    WriteLong((int32_t)doc->compteurIdentifiants);
    // In page mode -1 is stored in place of the remembered page view.
    WriteShort((uint16_t)(modePage ? -1 : doc->vuePageMemorisee));
    WriteLong((int32_t)doc->vueParDefaut.identifiant);
    WriteZeros(kNbReservesVues);
    EcritVues(doc->vues);
}

void EcritVuesDocument(SDoc *doc)
{
    const Boolean filtre = ActiveFiltreVues();
    EnregistreEtatCourant(doc);
    EcritBlocVues(doc);
    if (!filtre)
        DesactiveFiltreVues();
}

void EcritVuesDocumentModele(DocumentModele *doc)
{
    // Writes the records as they stand; unlike EcritVuesDocument, it does not first save the live
    // state into the default record.
    const Boolean filtre = ActiveFiltreVues();
    EcritBlocVues(doc);
    if (!filtre)
        DesactiveFiltreVues();
}

// Page settings a view starts from before its stored ones are read: the
// main block's defaults.
static void InitReglagesVue(ReglagesPartition *r) { InitReglagesPartition(r, kReglagesPrincipal); }

static Boolean LitEntrees(VueDocument *vue)
{
    const int32_t n = LitI16();
    // The count comes from the file, so it is checked against the smallest entry size before any
    // memory is taken.
    if (n < 0 || !NombreTientDansFichier(n, kTailleMinEntree))
        return false;
    Handle entrees = NewHandleMem(0, kTagEntrees);
    if (!entrees)
        return false;
    // Attached to the record before any entry is read, so that LitVue's cleanup finds the handle
    // if a later read fails.
    vue->entrees = entrees;
    for (int32_t k = 0; k < n; k++) {
        EntreePorteeVue e;
        memset(&e, 0, sizeof e);
        e.identifiant = LitU32();
        if (!DonneesEpuisees())
            LitTableEvth(&e.tableEvth);
        LitReglagesVue(&e.affichage);
        // Exhaustion is tested after the whole entry, so a half-read one is not kept. Its table
        // has no owner yet and is released here.
        if (DonneesEpuisees() || !AjouteEnregistrementHandle(entrees, k, &e, sizeof e)) {
            DisposeHandleMem(e.tableEvth);
            // Only the entries read are kept, so that freeing them is safe.
            TermineEnregistrementsHandle(entrees, k, sizeof e);
            return false;
        }
    }
    TermineEnregistrementsHandle(entrees, n, sizeof(EntreePorteeVue));
    return true;
}

static Boolean LitMesuresVue(VueDocument *vue)
{
    const int32_t n = LitI16();
    if (n < 0 || n > kNbMaxMesures || !NombreTientDansFichier(n, kTailleMinMesure))
        return false;
    vue->nbMesures = (int16_t)n;
    // 0 bars is valid and leaves the table null.
    if (n == 0)
        return true;
    vue->tableMesures = NewHandleMemClear((Size)n * (Size)sizeof(EltMesure), kTagTableLue);
    return vue->tableMesures && LitTableMesures(vue->tableMesures, (int16_t)n) != 0;
}

Boolean LitVue(VueDocument *vue)
{
    // Clears the record without freeing anything, so it must own nothing on entry. The zeros also
    // let the failure path release a record that is only partly filled.
    memset(vue, 0, sizeof *vue);
    vue->identifiant = LitU32();
    if (!ReadString(vue->nom, sizeof vue->nom))
        SignaleDonneesEpuisees();
    LitOctets(vue->drapeaux, sizeof vue->drapeaux);
    SauteOctets(kNbReservesVues);
    Boolean ok = !DonneesEpuisees() && LitEntrees(vue);
    if (ok) {
        // The defaults go in first and the stored settings are read over them, so a field that the
        // reader leaves alone still has a usable value.
        InitReglagesVue(&vue->reglages);
        LitReglagesPage(&vue->reglages);
        ok = !DonneesEpuisees() && LitMesuresVue(vue);
    }
    if (ok) {
        InitEnteteGraveur(&vue->graveur);
        LitEnteteGraveur(&vue->graveur);
        InitReglagesGraphiques(&vue->graphiques);
        LitReglagesGraphiques(&vue->graphiques);
        vue->transposition = (uint8_t)LitU8();
        // The score is not read yet: NettoieVues bounds the staff indexes
        // once it is.
        vue->groupes = LitGroupes(nullptr);
        for (TexteTitre &t : vue->titres)
            LitBlocEnTete(&t);
        SauteOctets(kNbReservesVues);
        ok = !DonneesEpuisees();
    }
    // A failed view gives back whatever it had read, and the data is flagged as exhausted so that
    // the reading which follows stops too.
    if (!ok) {
        LibereContenuVue(vue);
        SignaleDonneesEpuisees();
    }
    return ok;
}

Handle LitVues(void)
{
    const int32_t n = LitI16();
    if (n < 0 || !NombreTientDansFichier(n, kTailleMinVue))
        return nullptr;
    Handle vues = NewHandleMem(0, kTagVues);
    // One temporary record serves for all the views. Appending copies it, and its handles then
    // belong to the list; LitVue clears the record for the next one.
    VueDocument *vue = (VueDocument *)NewPtrMem(sizeof(VueDocument), kTagVues);
    int32_t lues = 0;
    Boolean ok = vues && vue;
    while (ok && lues < n) {
        ok = LitVue(vue);
        // A view that was read but not added belongs to nobody, so its contents are released at
        // once.
        if (ok && !AjouteEnregistrementHandle(vues, lues, vue, sizeof *vue)) {
            LibereContenuVue(vue);
            ok = false;
        }
        if (ok)
            lues++;
    }
    // Frees the temporary block only: the contents it still points to belong to the list.
    DisposePtrMem((Ptr)vue);
    if (vues)
        TermineEnregistrementsHandle(vues, lues, sizeof(VueDocument));
    // The reading is all or nothing: one bad view discards those already read. A file with 0 views
    // gives an empty handle, not null.
    if (!ok) {
        DisposeVues(vues);
        return nullptr;
    }
    return vues;
}

Boolean LitVuesDocument(SDoc *doc) { return LitVuesDocument(static_cast<DocumentModele *>(doc)); }

// ---------------------------------------------------------------------------
// Menus and call points

// Items of the views menu before the list of views.
enum { kDernierItemFixeMenuVues = 6, kItemMenuVuesCoche = 3, kItemVuePrecedente = 4, kItemVueSuivante = 5 };

void MetAJourMenuVues(SDoc *doc)
{
    MenuHandle menu = GetMHandle(kMenuVuesDocument);
    if (!menu)
        return;
    // The views listed last time go; an item opening a submenu (the zoom
    // menu the bar carries after the separator) is part of the menu's own
    // items and stays.
    for (int16_t k = CountMItems(menu); k > kDernierItemFixeMenuVues; k--) {
        int16_t sousMenu = 0;
        // A result of 0 means that the call succeeded, and a submenu number other than 0 means
        // that the item opens a submenu.
        if (GetMenuItemHierarchicalID(menu, k, &sousMenu) == 0 && sousMenu != 0)
            continue;
        DelMenuItem(menu, k);
    }
    CheckItem(menu, kItemMenuVuesCoche, true);
    for (int16_t i = 0; i < GetNbVues(doc); i++)
        AjouteItemMenu(menu, GetVueDocument(doc, i)->nom, false);
    // Without views there is nothing to step through, so both items are disabled.
    const int16_t actif = GetNbVues(doc) > 0 ? 1 : 0;
    ActiveItemMenuLogique(kMenuVuesDocument, actif, kItemVuePrecedente);
    ActiveItemMenuLogique(kMenuVuesDocument, actif, kItemVueSuivante);
}

// Identifier of the four bindings in the order of the views string list.
static const uint32_t kIdentifiantsSpeciaux[kNbNomsVuesSpeciales] = {0, kIdentifiantTous, kIdentifiantPortee,
                                                                      kIdentifiantAucune};

uint32_t ChoisitVueMenu(SDoc *doc, uint32_t identifiant)
{
    Point souris;
    GetMouse(&souris);
    // The anchor is one unit wide and has no height, which places the menu at the mouse.
    const Rect ancre = {souris.v, souris.h, souris.v, (int16_t)(souris.h + 1)};
    MenuHandle menu = CreeMenuTemporaire(&ancre, kMenuChoixVue);
    if (!menu)
        return identifiant;
    // Items are added in the order of kIdentifiantsSpeciaux, which lets the choice be turned back
    // into a binding by its position.
    for (int16_t n = 1; n <= kNbNomsVuesSpeciales; n++)
        AjouteItemMenu(menu, GetNomVueSpeciale(n), identifiant == kIdentifiantsSpeciaux[n - 1]);
    const int16_t nbVues = GetNbVues(doc);
    for (int16_t i = 0; i < nbVues; i++) {
        const VueDocument *vue = GetVueDocument(doc, i);
        AjouteItemMenu(menu, vue->nom, vue->identifiant == identifiant);
    }
    const int16_t choix = PopupMenuSouris(menu, 0);
    DisposeMenuTemporaire(menu);
    if (choix >= 1 && choix <= kNbNomsVuesSpeciales)
        return kIdentifiantsSpeciaux[choix - 1];
    // The views follow the four special names, so item 6 is view 6 - 4 - 1 = 1. Anything else,
    // such as closing the menu without a choice, returns the identifier received.
    if (choix > kNbNomsVuesSpeciales && choix <= kNbNomsVuesSpeciales + nbVues)
        return GetVueDocument(doc, (int16_t)(choix - kNbNomsVuesSpeciales - 1))->identifiant;
    return identifiant;
}

void TraiteMenuVues(SDoc *doc, int16_t item)
{
    PartitionHdl partition = doc ? doc->partitionCourante : nullptr;
    if (!partition)
        return;
    const uint32_t mode = GetModeAffichage(partition);
    const int16_t nbVues = GetNbVues(doc);
    switch (item) {
    case kItemVuePage:
        // The display mode is toggled only when it differs from the one asked for; otherwise
        // choosing the mode already in force would leave it.
        if (mode == kVueNormale)
            BasculeModeAffichage(doc);
        return;
    case kItemVueDefilante:
        if (mode != kVueNormale)
            BasculeModeAffichage(doc);
        return;
    case kItemVuePrecedenteMenu:
        // From view 0 this goes back to the default record, and from the default record it selects
        // that again.
        if (nbVues > 0)
            SelectionneVue(doc, (int16_t)(doc->vueCourante > 0 ? doc->vueCourante - 1 : -1), true);
        return;
    case kItemVueSuivanteMenu:
        // Goes from the default record to view 0 and stops at the last view without wrapping
        // round.
        if (nbVues > 0 && doc->vueCourante < nbVues - 1)
            SelectionneVue(doc, (int16_t)(doc->vueCourante < 0 ? 0 : doc->vueCourante + 1), true);
        return;
    default: break;
    }
    // The views close the menu.
    MenuHandle menu = GetMHandle(kMenuVuesDocument);
    // The first view's item is counted back from the end: with 10 items and 3 views it is item 8,
    // and item 9 selects view 1. The menu must therefore have been refreshed by MetAJourMenuVues
    // since the list last changed.
    const int16_t premiere = menu ? (int16_t)(CountMItems(menu) - nbVues + 1) : 0;
    if (menu && item >= premiere && item > kDernierItemFixeMenuVues)
        SelectionneVue(doc, (int16_t)(item - premiere), true);
}

void InstalleMenuVuesDialogue(DialogPtr dialogue, SDoc *doc, int16_t item)
{
    (void)dialogue;
    (void)doc;
    (void)item;
}

void NoteChangementVue(SDoc *doc, int16_t n)
{
    (void)doc;
    (void)n;
}

Boolean GetNomVueCourante(SDoc *doc, Boolean drapeau, char *texte)
{
    (void)doc;
    (void)drapeau;
    (void)texte;
    return false;
}

Boolean DessineVueSegmentPortee(PorteeHdl portee, const Rect *rect)
{
    (void)portee;
    (void)rect;
    return true;
}
