// The graphic setup dialog (see the header). The dialog's state lives in
// statics for the life of one run; the control table maps the items of
// each page to the fields of the record, and only the page on screen has
// sliders. The record edited is the score's own: every reading and writing
// goes through the score's handle at once, nothing is kept across a call
// that may move memory.
#include "BreDialogueReglagesGraphiques.h"

#include "ArithmetiqueMesures.h"
#include "AttributsElement.h"
#include "BREDYNAMICS.h"
#include "BREPOBJ.h"
#include "BreAlertes.h"
#include "BreDialogue.h"
#include "BreDivers.h"
#include "BreDocument.h"
#include "BreGrilleCouleurs.h"
#include "BreItems.h"
#include "BreLiaison.h"
#include "BreMenusPopup.h"
#include "BrePotard.h"
#include "BreRessources.h"
#include "BreStyles.h"
#include "DialoguesOnglets.h"
#include "GrilleTemps.h"
#include "GroupesCroches.h"
#include "InsertionMesures.h"
#include "MetriquesPortee.h"
#include "MiseAJourPartition.h"
#include "Portees.h"
#include "Preferences.h"
#include "ReglagesGraphiques.h"
#include "Renvois.h"
#include "SCLEGRAF.h"
#include "SCleBat.h"
#include "SCONTENU.h"
#include "SDESSIN.h"
#include "SNUANCES.h"
#include "SRESOLUT.h"
#include "SVUEPAGE.h"
#include "TablesMesures.h"
#include "TypesPortees.h"

#include "ColorManager.h"
#include "CompatAccessors.h"
#include "Controls.h"
#include "CopyBits.h"
#include "Dialogs.h"
#include "Memory.h"
#include "QuickDraw.h"
#include "QuickDrawText.h"
#include "Shapes.h"
#include "TextState.h"
#include "Windows.h"

#include <cstddef>
#include <cstdio>
#include <cstring>

namespace {

// Item numbers are local to a page, which is why several names share 10 and 11; they mean
// something together with a page number. Items 6 to 9 are handled alike whatever the page.
enum {
    kItemAppliquePortees = 6,
    kItemUsine = 7,
    kItemDefaut = 8,
    kItemApercu = 9,
    kItemBoutonAffichage = 10, // page 0
    kItemBoutonLiaison = 10,   // page 8
    kItemBoutonTrait = 11,     // page 20
    kItemCaseAmbitus = 10,
    kItemCaseJoindre = 10,
    kItemCaseEtendre = 11,
    kPremierePastille = 10,
    kFinPastilles = 18,
    kListeStylesTrait = 1088,
    kListeLiaisons = 1098,
    kListeAffichageNotes = 1145,
    kChaineDefaut = 557,
    kReponsePartition = 2,
    kReponsePage = 3,
    kModeGrille256 = 128,
    kCouleurCadrePastille = 33,
    kEncartApercu = 3,
    kCopieLissee = 64,
    kLargeurMesureApercu = 1800, // thousandths of a bar's natural width: room for the marks
    kLargeurMesureCourte = 500,  // the bar lines page shows many bars
    kLargeurEntete = 150,        // the empty first bar
    kPasTempsBatterie = 2,       // the drum staff's grid: eighths
    kPoliceMotsSoufflets = 20,   // worded hairpins: a serif italic of 12
    kFaceMotsSoufflets = 2,
    kTailleMotsSoufflets = 12,
    kTailleMarquesSoufflets = 300, // percent
    kPasDeChoix = -1,
    kItemCache = 16000,
    // How a field is stored. The first three are its size in bytes, and CopieChamp copies that
    // many. kTailleStyle serves as a marker: styles are copied by the size of StyleTexte.
    kTailleOctet = 1,
    kTailleMot = 2,
    kTailleChoix = 4,
    kTailleStyle = 14,
    kMajEchantillon = kMajLayout | kMajTablesVues | kMajDebutsMesures
};

// Durations in ticks of a quarter of 40320.
enum {
    // A quarter of 40320 ticks divides evenly by 8 and by 3: a thirty-second is 5040 and a triplet
    // eighth 13440, so runs of these durations add up to whole beats without rounding.
    kNoire = 40320,
    kBlanche = 2 * kNoire,
    kCroche = kNoire / 2,
    kDoubleCroche = kNoire / 4,
    kTripleCroche = kNoire / 8,
    kCrocheTriolet = kNoire / 3
};

// Four-character codes built by shifts, since the value of a literal such as 'mous' is left to
// each compiler.
const uint32_t kClasseSouris = 'm' << 24 | 'o' << 16 | 'u' << 8 | 's';
const uint32_t kParamDelta = 'm' << 24 | 'w' << 16 | 'd' << 8 | 'l';
const uint32_t kParamPosition = 'm' << 24 | 'l' << 16 | 'o' << 8 | 'c';
const uint32_t kTypeLong = 'l' << 24 | 'o' << 16 | 'n' << 8 | 'g';
const uint32_t kTypePoint = 'q' << 24 | 'd' << 16 | 'p' << 8 | 't';
const EventTypeSpec kMolette = {kClasseSouris, 10};

// Pages the dialog keeps out of sight: their fields keep what they hold.
const int16_t kPagesRejetees[] = {2, 5, 6, 10, 11, 12, 13, 14, 15, 16};

// The state of one run. DialogueReglagesGraphiques clears it before and after, and
// PrepareOngletReglagesGraphiques fills in the dialogue and page each time a page is shown.
struct Etat {
    SDoc *doc;
    DialogPtr dialogue;
    ReglagesGraphiques annulation; // the score's record at opening
    int32_t choix;                 // the note display mode being edited
    // Compared with the current choice by AppliqueChoixPortees, which writes to the staves only
    // when the two differ.
    int32_t choixOuverture;
    // Owned by DialogueReglagesGraphiques, which allocates it, reads it back on cancellation and
    // frees it on the way out.
    Ptr choixSauves; // each staff's mode at opening (int32 each)
    int16_t nbSauves;
    int16_t page; // 'Tong' entry on screen, -1 none
    // Set once the wheel handler is on the dialogue's window, so that it is installed once per
    // run.
    Boolean molette;
};
Etat sEtat;
// This and the slur choice stay outside sEtat, which is cleared at each run, so the dialogue opens
// again where it was left.
int16_t sOnglet;       // page last shown (among those offered)
int16_t sSousLiaison;  // 0 slurs above the notes, 1 below

} // namespace

#define CHAMP(f) (uint16_t) offsetof(ReglagesGraphiques, f)

// One row per field: page, item, offset in the record, storage size, and the control while its
// page is on screen. The loops stop at the row whose item is 0, so new rows go before it. Items
// need not follow field order: on page 2, item 12 edits ReglagesPortees[6].
EntreeReglageGraphique TableReglagesGraphiques[] = {
    {0, 11, CHAMP(IsAlterationSurToutOctave), kTailleOctet, nullptr},
    {0, 12, CHAMP(AncienSoupir), kTailleOctet, nullptr},
    {0, 15, CHAMP(OptionOrthographe), kTailleOctet, nullptr},
    {0, 16, CHAMP(optionReservee), kTailleOctet, nullptr},
    {5, 10, CHAMP(ReglagesTetes[0]), kTailleMot, nullptr},
    {5, 12, CHAMP(ReglagesTetes[1]), kTailleMot, nullptr},
    {5, 11, CHAMP(ReglagesTetes[2]), kTailleMot, nullptr},
    {6, 10, CHAMP(ReglagesSymboles[0]), kTailleMot, nullptr},
    {6, 11, CHAMP(ReglagesSymboles[1]), kTailleMot, nullptr},
    {6, 12, CHAMP(ReglagesSymboles[2]), kTailleMot, nullptr},
    {6, 13, CHAMP(ReglagesSymboles[3]), kTailleMot, nullptr},
    {6, 14, CHAMP(ReglagesSymboles[4]), kTailleMot, nullptr},
    {6, 15, CHAMP(ReglagesSymboles[5]), kTailleMot, nullptr},
    {3, 10, CHAMP(ReglagesMesures[0]), kTailleMot, nullptr},
    {3, 11, CHAMP(ReglagesMesures[1]), kTailleMot, nullptr},
    {3, 12, CHAMP(ReglagesMesures[2]), kTailleMot, nullptr},
    {3, 13, CHAMP(ReglagesMesures[3]), kTailleMot, nullptr},
    {3, 14, CHAMP(ReglagesMesures[4]), kTailleMot, nullptr},
    {3, 15, CHAMP(ReglagesMesures[5]), kTailleMot, nullptr},
    {3, 16, CHAMP(ReglagesMesures[6]), kTailleMot, nullptr},
    {2, 10, CHAMP(ReglagesPortees[0]), kTailleMot, nullptr},
    {2, 11, CHAMP(ReglagesPortees[1]), kTailleMot, nullptr},
    {2, 13, CHAMP(ReglagesPortees[2]), kTailleMot, nullptr},
    {2, 14, CHAMP(ReglagesPortees[3]), kTailleMot, nullptr},
    {2, 15, CHAMP(ReglagesPortees[4]), kTailleMot, nullptr},
    {2, 16, CHAMP(ReglagesPortees[5]), kTailleMot, nullptr},
    {2, 12, CHAMP(ReglagesPortees[6]), kTailleMot, nullptr},
    {4, 10, CHAMP(ReglagesNotes[0]), kTailleMot, nullptr},
    {4, 11, CHAMP(ReglagesNotes[1]), kTailleMot, nullptr},
    {4, 12, CHAMP(ReglagesNotes[2]), kTailleMot, nullptr},
    {4, 13, CHAMP(ReglagesNotes[3]), kTailleMot, nullptr},
    {4, 14, CHAMP(ReglagesNotes[4]), kTailleMot, nullptr},
    {4, 15, CHAMP(ReglagesNotes[5]), kTailleMot, nullptr},
    {4, 16, CHAMP(ReglagesNotes[6]), kTailleMot, nullptr},
    {10, 10, CHAMP(ReglagesNumeroCase[0]), kTailleMot, nullptr},
    {10, 11, CHAMP(ReglagesNumeroCase[1]), kTailleMot, nullptr},
    {10, 12, CHAMP(ReglagesNumeroCase[2]), kTailleMot, nullptr},
    {10, 13, CHAMP(ReglagesNumeroCase[3]), kTailleMot, nullptr},
    {10, 14, CHAMP(ReglagesNumeroCase[4]), kTailleMot, nullptr},
    {10, 15, CHAMP(ReglagesNumeroCase[5]), kTailleMot, nullptr},
    {10, 16, CHAMP(StyleNumeroCase), kTailleStyle, nullptr},
    {11, 10, CHAMP(ReglagesNumero[0]), kTailleMot, nullptr},
    {11, 11, CHAMP(ReglagesNumero[1]), kTailleMot, nullptr},
    {11, 12, CHAMP(ReglagesNumero[2]), kTailleMot, nullptr},
    {11, 13, CHAMP(ReglagesNumero[3]), kTailleMot, nullptr},
    {11, 14, CHAMP(ReglagesNumero[4]), kTailleMot, nullptr},
    {11, 15, CHAMP(StyleNumero), kTailleStyle, nullptr},
    {1, 10, CHAMP(ReglagesLignes[0]), kTailleMot, nullptr},
    {1, 11, CHAMP(ReglagesLignes[1]), kTailleMot, nullptr},
    {1, 13, CHAMP(ReglagesLignes[2]), kTailleMot, nullptr},
    {1, 12, CHAMP(ReglagesLignes[3]), kTailleMot, nullptr},
    {12, 10, CHAMP(ReglagesParoles[0]), kTailleMot, nullptr},
    {12, 11, CHAMP(ReglagesParoles[1]), kTailleMot, nullptr},
    {12, 12, CHAMP(ReglagesParoles[2]), kTailleMot, nullptr},
    {12, 13, CHAMP(ReglagesParoles[3]), kTailleMot, nullptr},
    {12, 14, CHAMP(ReglagesParoles[4]), kTailleMot, nullptr},
    {12, 15, CHAMP(ReglagesParoles[5]), kTailleMot, nullptr},
    {12, 16, CHAMP(ReglagesParoles[6]), kTailleMot, nullptr},
    {13, 16, CHAMP(ReglagesTablature[0]), kTailleMot, nullptr},
    {13, 14, CHAMP(ReglagesTablature[1]), kTailleMot, nullptr},
    {13, 10, CHAMP(ReglagesTablature[2]), kTailleMot, nullptr},
    {13, 12, CHAMP(ReglagesTablature[3]), kTailleMot, nullptr},
    // The slur page edits the sub-record chosen by its pop-up: the fields
    // are those of the first, moved to the second when it is chosen.
    {8, 11, CHAMP(ReglagesLiaisons[0][0]), kTailleMot, nullptr},
    {8, 18, CHAMP(ReglagesLiaisons[0][1]), kTailleMot, nullptr},
    {8, 12, CHAMP(ReglagesLiaisons[0][2]), kTailleMot, nullptr},
    {8, 13, CHAMP(ReglagesLiaisons[0][3]), kTailleMot, nullptr},
    {8, 14, CHAMP(ReglagesLiaisons[0][4]), kTailleMot, nullptr},
    {8, 15, CHAMP(ReglagesLiaisons[0][5]), kTailleMot, nullptr},
    {8, 16, CHAMP(ReglagesLiaisons[0][6]), kTailleMot, nullptr},
    {8, 17, CHAMP(ReglagesLiaisons[0][7]), kTailleMot, nullptr},
    {7, 10, CHAMP(ReglagesEffets[0]), kTailleMot, nullptr},
    {7, 11, CHAMP(ReglagesEffets[1]), kTailleMot, nullptr},
    {9, 10, CHAMP(FormeLiaison[0]), kTailleMot, nullptr},
    {9, 11, CHAMP(FormeLiaison[1]), kTailleMot, nullptr},
    {9, 12, CHAMP(FormeLiaison[2]), kTailleMot, nullptr},
    {14, 10, CHAMP(ReglagesAccords[0]), kTailleMot, nullptr},
    {14, 11, CHAMP(ReglagesAccords[1]), kTailleMot, nullptr},
    {14, 12, CHAMP(ReglagesAccords[2]), kTailleMot, nullptr},
    {14, 13, CHAMP(ReglagesAccords[3]), kTailleMot, nullptr},
    {14, 14, CHAMP(ReglagesAccords[4]), kTailleMot, nullptr},
    {14, 15, CHAMP(ReglagesAccords[5]), kTailleMot, nullptr},
    {14, 16, CHAMP(ReglagesAccords[6]), kTailleMot, nullptr},
    {14, 17, CHAMP(StyleAccords), kTailleStyle, nullptr},
    {15, 10, CHAMP(ReglagesTempo[0]), kTailleMot, nullptr},
    {15, 11, CHAMP(ReglagesTempo[1]), kTailleMot, nullptr},
    {16, 10, CHAMP(ReglagesGroupes[0]), kTailleMot, nullptr},
    {16, 11, CHAMP(ReglagesGroupes[1]), kTailleMot, nullptr},
    {16, 12, CHAMP(ReglagesGroupes[2]), kTailleMot, nullptr},
    {16, 13, CHAMP(ReglagesGroupes[3]), kTailleMot, nullptr},
    {17, 10, CHAMP(ReglagesSoufflets[0]), kTailleMot, nullptr},
    {17, 11, CHAMP(ReglagesSoufflets[1]), kTailleMot, nullptr},
    {17, 12, CHAMP(OptionSoufflets), kTailleOctet, nullptr},
    {18, 10, CHAMP(JoindreParties), kTailleOctet, nullptr},
    {18, 11, CHAMP(ExtendParts), kTailleOctet, nullptr},
    {19, 10, CHAMP(OptionBatterie), kTailleOctet, nullptr},
    {19, 11, CHAMP(ReglagesBatterie[0]), kTailleMot, nullptr},
    {19, 12, CHAMP(ReglagesBatterie[1]), kTailleMot, nullptr},
    {19, 13, CHAMP(ReglagesBatterie[2]), kTailleMot, nullptr},
    {19, 14, CHAMP(ReglagesBatterie[3]), kTailleMot, nullptr},
    {20, 10, CHAMP(AfficheAmbitus), kTailleOctet, nullptr},
    {20, 11, CHAMP(StyleTraitAmbitus), kTailleChoix, nullptr},
    {20, 14, CHAMP(ReglagesAmbitus[0]), kTailleMot, nullptr},
    {20, 12, CHAMP(ReglagesAmbitus[1]), kTailleMot, nullptr},
    {20, 13, CHAMP(ReglagesAmbitus[2]), kTailleMot, nullptr},
    {21, 10, CHAMP(CouleursReglages[0]), kTailleMot, nullptr},
    {21, 11, CHAMP(CouleursReglages[1]), kTailleMot, nullptr},
    {21, 12, CHAMP(CouleursReglages[2]), kTailleMot, nullptr},
    {21, 13, CHAMP(CouleursReglages[3]), kTailleMot, nullptr},
    {21, 14, CHAMP(CouleursReglages[4]), kTailleMot, nullptr},
    {21, 15, CHAMP(CouleursReglages[5]), kTailleMot, nullptr},
    {21, 16, CHAMP(CouleursReglages[6]), kTailleMot, nullptr},
    {21, 17, CHAMP(CouleursReglages[7]), kTailleMot, nullptr},
    {0, 0, 0, 0, nullptr},
};

#undef CHAMP

namespace {

// The offscreen is drawn at twice the item's size.
const float kZoomApercu = 2.0f;
// These numbers are the values of the table's first column, and also the page that
// CreeApercuReglagesGraphiques receives.
const int16_t kPageLiaisons = 8;
const int16_t kPageFormeLiaison = 9;
const int16_t kPageAffichage = 0;
const int16_t kPageRenvois = 18;
const int16_t kPageAmbitus = 20;
const int16_t kPageCouleurs = 21;
const int16_t kPageSoufflets = 17;
const int16_t kPageBatterie = 19;

// Looked up from the document at each call rather than kept. It is null when no dialogue is
// running, and callers test for that.
PartitionHdl PartitionEditee(void) { return sEtat.doc ? sEtat.doc->partitionCourante : nullptr; }

// The field's bytes in a record; the slur page's follow the sub-record
// chosen (`sous`).
uint8_t *Champ(ReglagesGraphiques *r, const EntreeReglageGraphique &e, int16_t sous)
{
    size_t decalage = e.champ;
    // `sous` counts on the slur page alone, so callers may pass sSousLiaison for a row of another
    // page without harm.
    if (e.page == kPageLiaisons)
        decalage += (size_t)sous * sizeof r->ReglagesLiaisons[0];
    return (uint8_t *)r + decalage;
}

// Bytes are read unsigned, words with their sign. memcpy is used because the field is reached by a
// byte offset. A style has no single number and gives 0, so it needs the separate handling found
// in ChampDiffere and CopieChamp.
int32_t LitChamp(const ReglagesGraphiques *r, const EntreeReglageGraphique &e, int16_t sous)
{
    const uint8_t *p = Champ(const_cast<ReglagesGraphiques *>(r), e, sous);
    switch (e.taille) {
    case kTailleOctet: return *p;
    case kTailleMot: {
        int16_t v;
        memcpy(&v, p, sizeof v);
        return v;
    }
    case kTailleChoix: {
        int32_t v;
        memcpy(&v, p, sizeof v);
        return v;
    }
    default: return 0;
    }
}

// The value is narrowed to the field's size without a range check; the caller's control sets the
// limits. A style is left untouched, since an integer cannot carry one.
void EcritChamp(ReglagesGraphiques *r, const EntreeReglageGraphique &e, int16_t sous, int32_t valeur)
{
    uint8_t *p = Champ(r, e, sous);
    switch (e.taille) {
    case kTailleOctet: *p = (uint8_t)valeur; break;
    case kTailleMot: {
        const int16_t v = (int16_t)valeur;
        memcpy(p, &v, sizeof v);
        break;
    }
    case kTailleChoix: memcpy(p, &valeur, sizeof valeur); break;
    case kTailleStyle: break;
    default: break;
    }
}

// The field copied from one record into another, whatever its size.
void CopieChamp(ReglagesGraphiques *cible, const ReglagesGraphiques *source, const EntreeReglageGraphique &e,
                int16_t sous)
{
    const size_t n = e.taille == kTailleStyle ? sizeof(StyleTexte) : (size_t)e.taille;
    memcpy(Champ(cible, e, sous), Champ(const_cast<ReglagesGraphiques *>(source), e, sous), n);
}

Boolean ChampDiffere(const ReglagesGraphiques *a, const ReglagesGraphiques *b, const EntreeReglageGraphique &e,
                     int16_t sous)
{
    // LitChamp gives 0 for every style, which would make any two look equal, so styles are
    // compared here by font and face. A difference in another member, such as the size, does not
    // count.
    if (e.taille == kTailleStyle) {
        StyleTexte sa, sb;
        memcpy(&sa, Champ(const_cast<ReglagesGraphiques *>(a), e, sous), sizeof sa);
        memcpy(&sb, Champ(const_cast<ReglagesGraphiques *>(b), e, sous), sizeof sb);
        return sa.police != sb.police || sa.face != sb.face;
    }
    return LitChamp(a, e, sous) != LitChamp(b, e, sous);
}

// Filled at the first call and shared afterwards. Other functions compare with it, copy from it
// and measure the sliders' deviation against it.
const ReglagesGraphiques &Usine(void)
{
    static ReglagesGraphiques usine;
    static bool pret = false;
    if (!pret) {
        InitReglagesGraphiques(&usine);
        pret = true;
    }
    return usine;
}

// The score's record, or null: read and write it at once.
ReglagesGraphiques *Reglages(void)
{
    PartitionHdl p = PartitionEditee();
    return p && *p ? &(*p)->reglagesGraphiques : nullptr;
}

// The null test matters: rows whose page is not on screen hold a null control, and a null argument
// would match the first of them.
EntreeReglageGraphique *EntreeControle(ControlHandle c)
{
    if (!c)
        return nullptr;
    for (EntreeReglageGraphique *e = TableReglagesGraphiques; e->item; e++)
        if (e->controle == c)
            return e;
    return nullptr;
}

// Both keys are needed, because item 10 exists on nearly every page with a different field behind
// it.
EntreeReglageGraphique *EntreeItem(int16_t page, int16_t item)
{
    for (EntreeReglageGraphique *e = TableReglagesGraphiques; e->item; e++)
        if (e->page == page && e->item == item)
            return e;
    return nullptr;
}

Boolean ItemVisible(DialogPtr d, int16_t item)
{
    if (!d || item > CountDITL(d))
        return false;
    Rect r;
    GetRectItem(d, item, &r);
    // The Dialog Manager hides an item by moving it 16384 pixels to the right, so a left edge at
    // 16000 or beyond marks a hidden one.
    return r.left < kItemCache;
}

// Word fields are sliders except on the colour page, where the word is a colour index shown as a
// swatch.
Boolean EstCurseur(const EntreeReglageGraphique &e) { return e.taille == kTailleMot && e.page != kPageCouleurs; }

void RedessineApercu(void)
{
    if (sEtat.dialogue)
        RedessineItem(sEtat.dialogue, kItemApercu);
}

// The score behind the dialog follows every change.
void RedessineDocument(void)
{
    if (sEtat.doc)
        MarqueModifieEtRedessine(sEtat.doc);
}

void ApresChangement(void)
{
    RedessineApercu();
    RedessineDocument();
}

// Moves a slider without running its action, so the caller has to write the field itself. It does
// nothing when the row has no control, as when its page is not on screen.
void SetControle(int16_t page, int16_t item, int32_t valeur)
{
    EntreeReglageGraphique *e = EntreeItem(page, item);
    if (e && e->controle)
        SetControl32BitValue(e->controle, valeur);
}

// The note display mode into every staff.
void EcritChoixPortees(PartitionHdl p, int32_t choix)
{
    if (!p)
        return;
    for (int16_t i = 0; i < (*p)->nbPortees; i++)
        if (PorteeHdl portee = (*p)->portees[i])
            (*portee)->modeAffichageNotes = choix;
}

// Every control of the page shows its field again, the dialog is redrawn.
void RafraichitPage(DialogPtr d, int16_t page)
{
    const ReglagesGraphiques *r = Reglages();
    if (!d || !r)
        return;
    for (EntreeReglageGraphique *e = TableReglagesGraphiques; e->item; e++) {
        if (e->page != page || !ItemVisible(d, e->item))
            continue;
        const int32_t v = LitChamp(r, *e, sSousLiaison);
        if (e->controle)
            SetControl32BitValue(e->controle, v);
        else if (e->taille == kTailleOctet)
            SetValeurItem(d, e->item, v);
    }
    // The extend box depends on the join box, and a new record may have changed the latter, so its
    // state is set again here.
    if (page == kPageRenvois)
        ActiveItem(d, kItemCaseEtendre, r->JoindreParties ? 1 : 0);
    // Items 11 to 15, the line style and the sliders, are usable while the range is shown.
    if (page == kPageAmbitus)
        ActiveItemsGroupe(d, r->AfficheAmbitus ? 1 : 0, kItemBoutonTrait, 15);
    DrawDialog(d);
}

// Item drawers ----------------------------------------------------------------

void DessineBoutonAffichage(WindowRecord *w, int16_t item)
{
    // The mode counts from 0 and string lists from 1, hence the added 1.
    DessineBoutonItem((DialogPtr)w, item, GetIndChaineUTF(kListeAffichageNotes, (int16_t)(sEtat.choix + 1)));
}

void DessineBoutonLiaison(WindowRecord *w, int16_t item)
{
    DessineBoutonItem((DialogPtr)w, item, GetIndChaineUTF(kListeLiaisons, (int16_t)(sSousLiaison + 1)));
}

void DessineBoutonTrait(WindowRecord *w, int16_t item)
{
    const ReglagesGraphiques *r = Reglages();
    // Without a record, the first line style is shown.
    DessineBoutonItem((DialogPtr)w, item,
                      GetIndChaineUTF(kListeStylesTrait, (int16_t)((r ? r->StyleTraitAmbitus : 0) + 1)));
}

void DessinePastille(WindowRecord *w, int16_t item)
{
    DialogPtr d = (DialogPtr)w;
    const ReglagesGraphiques *r = Reglages();
    const EntreeReglageGraphique *e = EntreeItem(kPageCouleurs, item);
    if (!r || !e)
        return;
    Rect rect;
    GetRectItem(d, item, &rect);
    RGBColor avantPlan, arrierePlan, couleur;
    GetForeColor(&avantPlan);
    GetBackColor(&arrierePlan);
    CvtIndexEnRGB(kCouleurCadrePastille, &couleur);
    RGBForeColor(&couleur);
    _FrameRect(&rect);
    // The low byte of the field is the colour's index. The fill is one pixel inside the rectangle,
    // which leaves the frame already drawn visible.
    CvtIndexEnRGB(LitChamp(r, *e, 0) & 0xFF, &couleur);
    RGBForeColor(&couleur);
    Rect dedans = rect;
    InsetRect(&dedans, 1, 1);
    PaintRect(&dedans);
    RGBForeColor(&avantPlan);
    RGBBackColor(&arrierePlan);
}

void DessineApercu(WindowRecord *w, int16_t item)
{
    DialogPtr d = (DialogPtr)w;
    const ReglagesGraphiques *r = Reglages();
    if (!r || sEtat.page < 0)
        return;
    // A copy on the stack, because building the preview creates a whole score and may move the
    // edited one, which would leave r pointing at the wrong place.
    const ReglagesGraphiques copie = *r;
    Rect rect;
    GetRectItem(d, item, &rect);
    Rect dedans = rect;
    InsetRect(&dedans, kEncartApercu, kEncartApercu);
    const int16_t largeur = (int16_t)(dedans.right - dedans.left), hauteur = (int16_t)(dedans.bottom - dedans.top);
    if (largeur <= 0 || hauteur <= 0)
        return;
    GrafPtr port = qd.thePort;
    // Drawn at twice the item's inner size and reduced by CopyBits with smoothing: an inside of
    // 200 by 80 is drawn at 400 by 160. The size must agree with kZoomApercu.
    GrafPtr apercu = CreeApercuReglagesGraphiques(&copie, sEtat.choix, sEtat.page, (int16_t)(2 * largeur),
                                                  (int16_t)(2 * hauteur));
    _SetPort(port);
    RGBColor avantPlan, arrierePlan;
    GetForeColor(&avantPlan);
    GetBackColor(&arrierePlan);
    if (apercu) {
        const Rect source = {0, 0, (int16_t)(2 * hauteur), (int16_t)(2 * largeur)};
        const RGBColor noir = {0, 0, 0}, blanc = {0xFFFF, 0xFFFF, 0xFFFF};
        // CopyBits tints what it copies with the port's foreground and background colours, so
        // these have to be black and white for the preview's colours to come through.
        RGBForeColor(&noir);
        RGBBackColor(&blanc);
        CopyBits(GetPortBitMapForCopyBits(apercu), GetPortBitMapForCopyBits(port), &source, &dedans, kCopieLissee,
                 nullptr);
        // The offscreen belongs to this drawer once created. A null one, when memory lacks, leaves
        // just the frame.
        LibereOffscreen(&apercu);
    }
    _SetPort(port);
    RGBForeColor(&avantPlan);
    RGBBackColor(&arrierePlan);
    _FrameRect(&rect);
}

// Preview samples ---------------------------------------------------------------

// The sample's music starts at the second bar: the first, drawn narrow and
// empty, is the room of the staff's opening signs, which a score without a
// window does not reserve before its first notes. Sample times count from
// there.
uint32_t sDebutEchantillon;

// A note of a duration at a time of staff 0; its index, -1 when refused.
int32_t Note(PorteeHdl p, int8_t hauteur, uint32_t duree, uint32_t t)
{
    EltPortee e = {};
    InitElementPortee(p, &e, hauteur, duree);
    // The time counts from the start of the sample's music. CreeApercuReglagesGraphiques sets
    // sDebutEchantillon before filling the sample, and without it the notes would land in the
    // narrow first bar.
    return InsereElementAuTemps(p, &e, sDebutEchantillon + t, false, false, false);
}

int32_t Silence(PorteeHdl p, uint32_t duree, uint32_t t)
{
    EltPortee e = {};
    InitElementPortee(p, &e, kHauteurSilence, duree);
    return InsereElementAuTemps(p, &e, sDebutEchantillon + t, false, false, false);
}

// The start of sample bar m.
int32_t DebutMesureEchantillon(PartitionHdl partition, int m)
{
    // Sample bar 0 is the score's bar 1, because the score's bar 0 is the empty one that holds the
    // opening signs.
    return (int32_t)GetDebutMesure(partition, (int32_t)m + 1);
}

// A run of notes of one duration from t; the time after the last.
uint32_t Suite(PorteeHdl p, const int8_t *hauteurs, int n, uint32_t duree, uint32_t t, int32_t *indices = nullptr)
{
    // A refused note leaves -1 in `indices` and the time still advances, so the notes after it
    // keep their places.
    for (int k = 0; k < n; k++) {
        const int32_t i = Note(p, hauteurs[k], duree, t);
        if (indices)
            indices[k] = i;
        t += duree;
    }
    return t;
}

// The notes and marks of the page's sample, on staff 0 from time 0; the
// time its music ends.
uint32_t RemplitEchantillon(PartitionHdl partition, PorteeHdl p, int16_t page)
{
    const uint32_t mesure = 4 * kNoire;
    switch (page) {
    case kPageAffichage: {
        // Sharps and flats, a rest, then an empty bar drawn in the note
        // display mode.
        const int8_t h[] = {61, 63, 66, 70};
        Suite(p, h, 3, kNoire, 0);
        Silence(p, kNoire, 3 * kNoire);
        // h + 1 starts from the second pitch: the second bar plays 63, 66 and 70 after 61, 63 and
        // 66 in the first. The returned end covers a third bar, which holds no notes.
        Suite(p, h + 1, 3, kNoire, mesure);
        return 3 * mesure;
    }
    case 1: {
        const int8_t h[] = {67, 72};
        Suite(p, h, 2, kBlanche, 0);
        return mesure;
    }
    case 3: {
        // Short bars ending in bar lines of seven kinds (mark templates).
        const int16_t modeles[] = {1, 3, 4, 6, 7, 8, 2};
        const int8_t h[] = {67, 72};
        uint32_t t = 0;
        for (int m = 0; m < 8; m++)
            t = Suite(p, h, 2, kNoire, (uint32_t)m * mesure);
        // Each mark stands at the start of a bar, which is where the previous bar ends. From
        // sample bar 2 on, the seven marks close sample bars 1 to 7, and the first bar line stays
        // plain.
        for (int k = 0; k < 7; k++)
            InsereRenvoi(partition, modeles[k], DebutMesureEchantillon(partition, 2 + k), true);
        return t;
    }
    case kPageRenvois: {
        // First and second endings over the first two bars.
        const int8_t h[] = {67, 69, 71, 72};
        uint32_t t = 0;
        for (int m = 0; m < 4; m++)
            t = Suite(p, h, 4, kNoire, (uint32_t)m * mesure);
        InsereRenvoi(partition, 9, DebutMesureEchantillon(partition, 0), true);
        InsereRenvoi(partition, 10, DebutMesureEchantillon(partition, 1), true);
        return t;
    }
    case 4: {
        const int8_t h[] = {67, 69, 71, 72, 74, 72, 71, 69};
        // One beat of each grouping: three triplet eighths, four sixteenths and eight
        // thirty-seconds make 40320 ticks apiece. The dotted sixteenth and thirty-second that
        // follow, 15120 and 5040, add half a beat.
        uint32_t t = Suite(p, h, 3, kCrocheTriolet, 0);
        t = Suite(p, h + 3, 4, kDoubleCroche, t);
        t = Suite(p, h, 8, kTripleCroche, t);
        t = Suite(p, h + 4, 1, kDoubleCroche + kTripleCroche, t);
        t = Suite(p, h + 5, 1, kTripleCroche, t);
        // Starts from the bar's own time and not from t, since the first bar's notes stop half a
        // beat short of its end.
        t = Suite(p, h + 1, 4, kDoubleCroche, mesure);
        t = Suite(p, h + 2, 4, kDoubleCroche, t);
        return 2 * mesure;
    }
    case 7: {
        // Ten eighths, each with a mark of its own kind.
        const uint16_t marques[] = {60, 59, 13, 96, 65, 68, 74, 40, 41, 43};
        const int8_t h[] = {67, 69, 71, 72, 74, 72, 71, 69, 67, 65};
        for (int k = 0; k < 10; k++) {
            const int32_t i = Note(p, h[k], kCroche, (uint32_t)k * kCroche);
            if (i >= 0)
                AjouteMarqueElement(p, i, marques[k], 0, 0, 0, false);
        }
        return 10 * kCroche;
    }
    case kPageLiaisons: {
        Silence(p, kNoire, 0);
        const int8_t h[] = {67, 72};
        int32_t i[2];
        Suite(p, h, 2, kBlanche, kNoire, i);
        // Slurs are tied by element index, so both notes must have been accepted.
        if (i[0] >= 0 && i[1] >= 0)
            LieElements(p, i[0], p, i[1], kLienArc);
        // A quarter and two halves make 201600 ticks, past the first bar's 161280, so the preview
        // runs on through the second sample bar.
        return kNoire + 2 * kBlanche;
    }
    case kPageFormeLiaison: {
        const int8_t h[] = {67, 69, 71, 72, 74, 72, 71, 69, 72, 74, 76, 77, 76, 74, 72, 71};
        int32_t i[16];
        const uint32_t fin = Suite(p, h, 16, kDoubleCroche, 0, i);
        // Joins the first and fourth notes of each group of four sixteenths: 0 with 3, 4 with 7, 8
        // with 11 and 12 with 15.
        for (int k = 0; k < 4; k++)
            if (i[4 * k] >= 0 && i[4 * k + 3] >= 0)
                LieElements(p, i[4 * k], p, i[4 * k + 3], kLienArc);
        return fin;
    }
    case kPageBatterie: {
        // Three eighth hits on the drum staff's grid of two steps a beat.
        EltPortee e = {};
        InitElementPortee(p, &e, 60, kCroche);
        for (int k = 0; k < 3; k++)
            AjouteEvenementBatterie(p, &e, sDebutEchantillon + (uint32_t)k * kCroche);
        return 3 * kCroche;
    }
    case kPageAmbitus: {
        const int8_t accord[] = {60, 64, 67};
        Silence(p, kNoire, 0);
        // Two chords an octave apart, 60 64 67 and 72 76 79, so the staff's range runs from 60 to
        // 79. The lowest note is inserted first and the others are added to its index; a refused
        // first note drops its chord.
        for (int octave = 0; octave < 2; octave++) {
            // After a rest: a chord at the very start of the bar would stand
            // where the range is drawn.
            const int32_t i = Note(p, (int8_t)(accord[0] + 12 * octave), kNoire, kNoire + (uint32_t)octave * kNoire);
            for (int k = 1; i >= 0 && k < 3; k++) {
                EltPortee e = {};
                InitElementPortee(p, &e, (int8_t)(accord[k] + 12 * octave), kNoire);
                AjouteElementAccord(p, &e, i, true, false);
            }
        }
        return mesure;
    }
    default: {
        const int8_t h[] = {67, 69, 71, 72, 74, 72, 71, 69};
        // Eight eighths of 20160 ticks fill exactly one bar of 161280.
        return Suite(p, h, 8, kCroche, 0);
    }
    }
}

// A hairpin written as a word, drawn without a staff: the word, then, while
// the setup draws the dashes of worded hairpins, its dashes to the end of
// the rectangle (none while hairpins are not drawn).
void DessineSouffletEcrit(int32_t genre, const char *mot, const Rect &r)
{
    // The mark is built on the stack and drawn with a null staff, so its font, size, colour and
    // visibility must all be given here instead of being taken from a staff.
    DynamiquePortee d = {};
    d.genre = genre;
    snprintf(d.texte, sizeof d.texte, "%s", mot);
    d.style.police = kPoliceMotsSoufflets;
    d.style.face = kFaceMotsSoufflets;
    d.style.taille = kTailleMotsSoufflets;
    d.taille = kTailleMarquesSoufflets;
    d.reserve1 = 1; // its own colour, black
    d.visible = 1;
    DessineNuance(nullptr, &d, &r);
    if (ReglagesGraphiquesCourants.OptionSoufflets) {
        // The font, face and size are set before the word is measured, because TeloUTFStringWidth
        // depends on them. The size is 12 taken at 300 percent, that is 36.
        TextFont(d.style.police);
        TextFace(d.style.face);
        TextSize((float)(d.style.taille * d.taille / 100));
        Rect tirets = r;
        tirets.left = (int16_t)(tirets.left + TeloUTFStringWidth(mot) + EchelleResolutionFloat(2));
        // Skipped when the word already fills the rectangle, where the dashes' left end would pass
        // their right.
        if (tirets.left < tirets.right)
            DessineLigneOctave(nullptr, &d, false, true, &tirets, 0);
    }
    PenNormal();
    ForeColor(33);
}

} // namespace

// Builds a temporary score with the given settings, lays it out and draws it in a new offscreen
// that the caller must free. If the score or its staff cannot be made, the result is a blank white
// image rather than null. The current port, resolution, staff display option and current settings
// are changed on the way and put back before returning.
GrafPtr CreeApercuReglagesGraphiques(const ReglagesGraphiques *reglages, int32_t affichageNotes, int16_t page,
                                     int16_t largeur, int16_t hauteur)
{
    if (!reglages || largeur <= 0 || hauteur <= 0)
        return nullptr;
    GrafPtr port = qd.thePort;
    GrafPtr apercu = CreeOffscreenProfondeur(largeur, hauteur, 32);
    if (!apercu)
        return nullptr;
    _SetPort(apercu);
    const RGBColor fond = {0xFFFF, 0xFFFF, 0xFFFF}, noir = {0, 0, 0};
    RGBBackColor(&fond);
    RGBForeColor(&noir);
    const Rect tout = {0, 0, hauteur, largeur};
    EraseRect(&tout);

    PartitionHdl echantillon = NouvellePartition(nullptr);
    PorteeHdl p = nullptr;
    if (echantillon) {
        InsereMesures(echantillon, 1, 10, false, nullptr, false, true, 0xFFFF, true);
        // The drum page's staff is a drum staff: its hits stand on its grid,
        // which a new staff has none of until it is given its steps a beat.
        p = CreePortee(echantillon, page == kPageBatterie ? kPorteeBatterie : kPorteeStandard, 1, true);
        if (p && page == kPageBatterie)
            SetDivisionDefautPortee(p, kPasTempsBatterie);
        // The pitch range page shows the staff's range at its start.
        if (p && page == kPageAmbitus) {
            (*p)->ambitusMontre = 1;
            (*p)->ambitusCalcule = 0;
        }
    }
    if (p) {
        (*echantillon)->reglagesGraphiques = *reglages;
        AppliqueHauteurParDefautPortee(p);
        (*p)->nom[0] = (*p)->nom2[0] = 0;
        (*p)->modeAffichageNotes = 0;
        // Must come before RemplitEchantillon, whose insertions all add it to their times.
        sDebutEchantillon = GetDebutMesure(echantillon, 1);
        const uint32_t fin = sDebutEchantillon + RemplitEchantillon(echantillon, p, page);
        AccrocheAutoPartition(echantillon);
        for (int16_t m = 0; m < (*echantillon)->nbMesures; m++)
            SetLargeurMesureEtend(echantillon, m,
                                  m == 0 ? kLargeurEntete : page == 3 ? kLargeurMesureCourte : kLargeurMesureApercu);
        // The sample's staves take the edited note display for the time
        // of the drawing.
        FixeOptionAffichagePortees(echantillon, page == kPageAffichage ? affichageNotes : 0);
        // Laid out at the resolution it is drawn at.
        const int16_t resolution = GetResolution();
        (*echantillon)->facteurZoom = kZoomApercu;
        // The order matters: the zoom is set first, the resolution is taken from the score, then
        // the staves and the layout are computed at that resolution. The previous one, kept in
        // `resolution`, returns after the drawing.
        SetResolutionPartition(echantillon);
        RecalculeGeometriePortees(echantillon);
        MarqueMiseAJourPartition(echantillon, kMajEchantillon);
        ExecuteMiseAJourPartition(echantillon, kMajEchantillon);
        // Drawing code reads the shared current settings rather than the score's record;
        // DessineSouffletEcrit does so for its dashes. The sample's are made current here.
        CopieReglagesGraphiques(echantillon);

        CalculeMetriquesEcranEtPolice(p);
        // Centres the staff: with an image 160 high and a staff window of 60, it starts at 50.
        const int32_t haut = (hauteur - (*p)->hauteurFenetre) / 2;
        // The range stands left of the staff's first bar, its lower head
        // half its width further: the pitch range page moves the staff right
        // by that width so that both heads show.
        int32_t gauche = page == kPageAmbitus ? 2 * (int32_t)reglages->ReglagesAmbitus[1] : 0;
        // Held between 0 and a quarter of the image: at a width of 400, a setting of 70 asks for
        // 140 and gets 100, so a large value cannot push the music out of sight.
        gauche = gauche < 0 ? 0 : gauche > largeur / 4 ? largeur / 4 : gauche;
        SetRectFenetrePortee(p, haut, gauche, haut + (*p)->hauteurFenetre, largeur);
        uint32_t finDessin = fin + kNoire;
        const int32_t nbMesures = (*echantillon)->nbMesures;
        if (nbMesures > 0) {
            // fin - 1 looks for the bar of the last tick played. Music ending exactly on a bar
            // line would otherwise count as the next bar and draw one bar too many. When no
            // following bar exists, the end stays a quarter after the music.
            const int32_t m = GetMesureAuTemps(echantillon, fin > 0 ? fin - 1 : 0);
            if (m >= 0 && m + 1 < nbMesures)
                finDessin = GetDebutMesure(echantillon, m + 1);
        }
        Rect clip = tout;
        DessinePorteeAvecClip(p, &clip, 0, finDessin, 0, 1, 0, 0, 0);
        if (page == kPageSoufflets) {
            // Two hairpins below the staff, in the edited thickness.
            const int16_t y = (int16_t)(haut + (*p)->hauteurFenetre - hauteur / 8);
            // A tenth of the image's height but no less than 8: 160 gives 16, 60 gives 8. The
            // crescendo spans 10 to 40 percent of the width and the decrescendo 50 to 80.
            const int16_t h = (int16_t)(hauteur / 10 > 8 ? hauteur / 10 : 8);
            const Rect cresc = {y, (int16_t)(largeur / 10), (int16_t)(y + h), (int16_t)(largeur * 4 / 10)};
            const Rect decresc = {y, (int16_t)(largeur * 5 / 10), (int16_t)(y + h), (int16_t)(largeur * 8 / 10)};
            DessineCrescendoSiEpais(&cresc, 0, 0, 0);
            DessineDecrescendoSiEpais(&decresc, 0, 0, 0);
            // Above the staff, the same two written as words followed by
            // their dashes, at three times their size.
            const int16_t base = (int16_t)(haut + (*p)->hauteurFenetre / 4);
            DessineSouffletEcrit(kGenreCrescendo, "cresc.", Rect{0, cresc.left, base, cresc.right});
            DessineSouffletEcrit(kGenreDecrescendo, "dim.", Rect{0, decresc.left, base, decresc.right});
        }
        PenNormal();
        SetResolution(resolution);
        RestaureOptionAffichagePortees(echantillon);
    }
    // Outside the staff's test, so a score whose staff could not be made is freed too.
    if (echantillon)
        DisposePartition(echantillon);
    // The drawing reads the current copy: the edited score's comes back.
    if (PartitionHdl edite = PartitionEditee())
        CopieReglagesGraphiques(edite);
    _SetPort(port);
    return apercu;
}

// Slider procedures ----------------------------------------------------------------

void TextePotardReglage(ControlHandle controle, char *texte)
{
    // Shows the value and, in brackets, its distance from the factory one: 12 for a factory 10
    // reads "12 (+2)". A control found in no row counts as being at its factory value and shows
    // the number alone.
    const int32_t v = controle ? GetControl32BitValue(controle) : 0;
    const EntreeReglageGraphique *e = EntreeControle(controle);
    const int32_t usine = e ? LitChamp(&Usine(), *e, sSousLiaison) : v;
    if (v == usine)
        snprintf(texte, 256, "%d", (int)v);
    else
        snprintf(texte, 256, "%d (%+d)", (int)v, (int)(v - usine));
}

// Runs while the slider is dragged and after a wheel step: the new value goes into the score's
// record, and both the preview and the score are redrawn. The control is traced back to its field
// through the table.
void ActionPotardReglage(ControlHandle controle, int16_t)
{
    const EntreeReglageGraphique *e = EntreeControle(controle);
    ReglagesGraphiques *r = Reglages();
    if (!e || !r)
        return;
    EcritChamp(r, *e, sSousLiaison, GetControl32BitValue(controle));
    ApresChangement();
}

namespace {

// Page 9: the first shape value stays below the second.
void ActionFormeDebut(ControlHandle controle, int16_t)
{
    ReglagesGraphiques *r = Reglages();
    if (!r)
        return;
    const int16_t v = (int16_t)GetControl32BitValue(controle);
    r->FormeLiaison[0] = v;
    // A first value of 30 against a second of 30 pushes the second to 31, in the record and on its
    // slider. SetControle does not run the other slider's action, so the two cannot push each
    // other in turn.
    if (v >= r->FormeLiaison[1]) {
        r->FormeLiaison[1] = (int16_t)(v + 1);
        SetControle(kPageFormeLiaison, 11, v + 1);
    }
    ApresChangement();
}

void ActionFormeMilieu(ControlHandle controle, int16_t)
{
    ReglagesGraphiques *r = Reglages();
    if (!r)
        return;
    const int16_t v = (int16_t)GetControl32BitValue(controle);
    r->FormeLiaison[1] = v;
    // The mirror of ActionFormeDebut: a second value of 20 against a first of 20 lowers the first
    // to 19.
    if (v <= r->FormeLiaison[0]) {
        r->FormeLiaison[0] = (int16_t)(v - 1);
        SetControle(kPageFormeLiaison, 10, v - 1);
    }
    ApresChangement();
}

// The two linked sliders of the slur shape page have their own actions; a row given the general
// one would lose the order between them.
ControlActionProcPtr ActionEntree(const EntreeReglageGraphique &e)
{
    if (e.page == kPageFormeLiaison && e.item == 10)
        return ActionFormeDebut;
    if (e.page == kPageFormeLiaison && e.item == 11)
        return ActionFormeMilieu;
    return ActionPotardReglage;
}

// Whether the choice of the staves moved since the dialog opened.
void AppliqueChoixPortees(void)
{
    // Nothing is written when the mode is the one the dialogue opened with.
    if (sEtat.choix != sEtat.choixOuverture)
        EcritChoixPortees(PartitionEditee(), sEtat.choix);
}

} // namespace

// Page callbacks ------------------------------------------------------------------

void PrepareOngletReglagesGraphiques(ContexteDialogue *contexte, int16_t page, Handle)
{
    DialogPtr d = contexte ? contexte->dialogue : nullptr;
    sEtat.dialogue = d;
    sEtat.page = page;
    // Every row is cleared, not just this page's. A control left from the page shown before would
    // still be found by EntreeControle and by the wheel handler.
    for (EntreeReglageGraphique *e = TableReglagesGraphiques; e->item; e++)
        e->controle = nullptr;
    const ReglagesGraphiques *r = Reglages();
    if (!d || !r)
        return;
    // Installing controls may move memory, so the values come from a copy and not through r.
    const ReglagesGraphiques copie = *r;
    for (EntreeReglageGraphique *e = TableReglagesGraphiques; e->item; e++) {
        // A hidden item gets no slider, and its row keeps a null control, which the wheel handler
        // and SetControle pass over.
        if (e->page != page || !ItemVisible(d, e->item))
            continue;
        const int32_t v = LitChamp(&copie, *e, sSousLiaison);
        if (EstCurseur(*e)) {
            // The slider receives its action and its text procedure together. Both find their
            // field through e->controle, which has no value until this call returns.
            e->controle = InstallePotardItemAction(d, e->item, v, ActionEntree(*e), TextePotardReglage);
            if (e->controle)
                ShowControl(e->controle);
        } else if (e->taille == kTailleOctet) {
            SetValeurItem(d, e->item, v);
        }
    }
    // Guards against an item list too short to hold the preview's item.
    if (CountDITL(d) >= kItemApercu)
        DefAfficheItem(d, kItemApercu, DessineApercu);
    switch (page) {
    case kPageAffichage: DefAfficheItemSurvol(d, kItemBoutonAffichage, DessineBoutonAffichage); break;
    case kPageLiaisons: DefAfficheItemSurvol(d, kItemBoutonLiaison, DessineBoutonLiaison); break;
    case kPageRenvois: ActiveItem(d, kItemCaseEtendre, copie.JoindreParties ? 1 : 0); break;
    case kPageAmbitus:
        DefAfficheItemSurvol(d, kItemBoutonTrait, DessineBoutonTrait);
        ActiveItemsGroupe(d, copie.AfficheAmbitus ? 1 : 0, kItemBoutonTrait, 15);
        break;
    case kPageCouleurs:
        // Items 10 to 17, since the end is excluded: the eight swatches of CouleursReglages.
        for (int16_t item = kPremierePastille; item < kFinPastilles; item++)
            if (ItemVisible(d, item))
                DefAfficheItem(d, item, DessinePastille);
        break;
    default: break;
    }
}

void ClicReglagesGraphiques(ContexteDialogue *contexte, int16_t page, int16_t item, Point)
{
    DialogPtr d = contexte ? contexte->dialogue : nullptr;
    // Tested once for the whole function. The record itself is fetched again in each branch, after
    // any alert or menu that may have moved it.
    PartitionHdl partition = PartitionEditee();
    if (!d || !partition)
        return;
    switch (item) {
    case kItemAppliquePortees:
        AppliqueChoixPortees();
        MarqueModifieEtRedessine(sEtat.doc);
        RecalculeAffichageDocument(sEtat.doc);
        return;
    case kItemUsine: {
        // Its Cancel is item 1: Escape must not give the whole setup back.
        const int16_t reponse = AlerteStandardAnnulation(kAlerteReglagesUsine, 1);
        // Fetched after the alert, which may have moved memory.
        ReglagesGraphiques *r = Reglages();
        if (!r || (reponse != kReponsePartition && reponse != kReponsePage))
            return;
        if (reponse == kReponsePartition) {
            *r = Usine();
        } else {
            // Resets the fields whose rows belong to this page. On the slur page both sub-records
            // are reset, including the one not being shown. The note display mode is held by the
            // staves and not by the record, so it stays as it is.
            for (const EntreeReglageGraphique *e = TableReglagesGraphiques; e->item; e++) {
                if (e->page != page)
                    continue;
                CopieChamp(r, &Usine(), *e, 0);
                if (page == kPageLiaisons)
                    CopieChamp(r, &Usine(), *e, 1);
            }
        }
        // The controls still show the old values, so they are read again from the record.
        RafraichitPage(d, page);
        RedessineDocument();
        return;
    }
    case kItemDefaut:
        if (AlerteQuestionStr(kChaineDefaut)) {
            // The score's record becomes the default in memory before it is written to the file.
            // Cancelling the dialogue afterwards does not undo this.
            if (const ReglagesGraphiques *r = Reglages())
                ReglagesGraphiquesDefaut = *r;
            EcritFichierReglagesGraphiques();
        }
        return;
    default: break;
    }

    if (page == kPageAffichage && item == kItemBoutonAffichage) {
        const int16_t c = PopupMenuRessource(kListeAffichageNotes, (int16_t)(sEtat.choix + 1));
        // Entries count from 1, so 0 for a closed menu fails the test and the mode is kept.
        if (c >= 1 && c <= GetNbChainesSTR(kListeAffichageNotes)) {
            sEtat.choix = c - 1;
            // The staves take the mode at once so that the score behind shows it.
            // DialogueReglagesGraphiques puts each staff's own mode back on cancellation.
            EcritChoixPortees(partition, sEtat.choix);
            RedessineItem(d, item);
            RedessineDocument();
        }
        RedessineApercu();
        return;
    }
    if (page == kPageAmbitus && item == kItemBoutonTrait) {
        ReglagesGraphiques *r = Reglages();
        const int16_t c = PopupMenuRessource(kListeStylesTrait, (int16_t)((r ? r->StyleTraitAmbitus : 0) + 1));
        // Read again because the menu may have moved the score's block since the first call.
        r = Reglages();
        if (r && c >= 1 && c <= GetNbChainesSTR(kListeStylesTrait)) {
            r->StyleTraitAmbitus = c - 1;
            RedessineItem(d, item);
            RedessineDocument();
        }
        RedessineApercu();
        return;
    }
    if (page == kPageLiaisons && item == kItemBoutonLiaison) {
        const int16_t c = PopupMenuRessource(kListeLiaisons, (int16_t)(sSousLiaison + 1));
        if (c >= 1 && c <= 2) {
            // Changes which sub-record the page edits, not the record itself: the row for item 11
            // now reaches ReglagesLiaisons[1][0] instead of [0][0].
            sSousLiaison = (int16_t)(c - 1);
            if (const ReglagesGraphiques *r = Reglages()) {
                SetControle(kPageLiaisons, 11, r->ReglagesLiaisons[sSousLiaison][0]);
                SetControle(kPageLiaisons, 18, r->ReglagesLiaisons[sSousLiaison][1]);
            }
            RedessineItem(d, item);
        }
        RedessineApercu();
        return;
    }
    EntreeReglageGraphique *e = EntreeItem(page, item);
    if (!e)
        return;
    if (page == kPageCouleurs) {
        ReglagesGraphiques *r = Reglages();
        int16_t couleur = r ? (int16_t)(LitChamp(r, *e, 0) & 0xFF) : 0;
        // `couleur` goes in as the present colour and comes out as the chosen one. The record is
        // fetched again after the tracking and inside the condition, so nothing is written if it
        // is gone.
        if (SuitSourisCadreGris(kModeGrille256, &couleur) && (r = Reglages())) {
            EcritChamp(r, *e, 0, couleur & 0xFF);
            RedessineItem(d, item);
            RedessineDocument();
        }
        return;
    }
    // Only check boxes are left to handle here. A slider changes its field through its action
    // procedure, so a click reported on one needs nothing more.
    if (e->taille == kTailleOctet) {
        InverseCaseItem(d, item);
        const int32_t v = GetValeurItem(d, item) ? 1 : 0;
        if (ReglagesGraphiques *r = Reglages())
            EcritChamp(r, *e, 0, v);
        // The dependent items follow the box at once, under the same rules as when the page is
        // prepared.
        if (page == kPageRenvois && item == kItemCaseJoindre)
            ActiveItem(d, kItemCaseEtendre, v ? 1 : 0);
        if (page == kPageAmbitus && item == kItemCaseAmbitus)
            ActiveItemsGroupe(d, v ? 1 : 0, kItemBoutonTrait, 15);
        ApresChangement();
    }
}

Boolean PageReglagesOfferte(int16_t page)
{
    for (int16_t rejetee : kPagesRejetees)
        if (page == rejetee)
            return false;
    return page >= 0 && page < kNbPagesReglagesGraphiques;
}

Boolean FiltreOngletReglagesGraphiques(ContexteDialogue *contexte, int16_t entree)
{
    if (!PageReglagesOfferte(entree))
        return false;
    // The tab filter is also where the wheel handler is installed, since the dialogue exists by
    // then. If the installation fails the flag stays false, and a later call tries again.
    if (!sEtat.molette && contexte && contexte->dialogue && CarboniseIsMacOsXOrPC()) {
        Collection cible = GetWindowEventTarget(GetDialogWindow(contexte->dialogue));
        if (cible && InstallEventHandler(cible, MoletteReglagesGraphiques, 1, &kMolette, nullptr, nullptr) == noErr)
            sEtat.molette = true;
    }
    return true;
}

// Compares with the factory settings, not with those at opening: a page counts as modified as soon
// as one of its fields differs from the factory's, even if untouched in this run. The slur page
// checks both sub-records.
Boolean OngletReglagesModifie(ContexteDialogue *, int16_t page)
{
    const ReglagesGraphiques *r = Reglages();
    if (!r)
        return false;
    const ReglagesGraphiques copie = *r;
    for (const EntreeReglageGraphique *e = TableReglagesGraphiques; e->item; e++) {
        if (e->page != page)
            continue;
        if (ChampDiffere(&copie, &Usine(), *e, 0))
            return true;
        if (page == kPageLiaisons && ChampDiffere(&copie, &Usine(), *e, 1))
            return true;
    }
    return false;
}

OSStatus MoletteReglagesGraphiques(EventRef, Collection parametres, void *)
{
    // Both start at 0, so an event without a wheel amount leaves delta at 0 and is passed on
    // unhandled.
    int32_t delta = 0;
    Point ou = {0, 0};
    GetEventParameter(parametres, kParamDelta, kTypeLong, nullptr, sizeof delta, nullptr, &delta);
    GetEventParameter(parametres, kParamPosition, kTypePoint, nullptr, sizeof ou, nullptr, &ou);
    DialogPtr d = sEtat.dialogue;
    if (delta == 0 || !d || sEtat.page < 0)
        return eventNotHandledErr;
    GrafPtr avant;
    GetPort(&avant);
    // GlobalToLocal converts for the current port, so the dialogue's port is made current for this
    // one call and the previous one restored.
    _SetPort(GetDialogPort(d));
    GlobalToLocal(&ou);
    _SetPort(avant);
    for (EntreeReglageGraphique *e = TableReglagesGraphiques; e->item; e++) {
        if (e->page != sEtat.page || !e->controle)
            continue;
        Rect r;
        GetRectItem(d, e->item, &r);
        if (!_PtInRect(ou, &r))
            continue;
        SetChoixDialogueForce(e->item, (int16_t)(delta < 0 ? -1 : 1));
        // The control keeps the sum within its own minimum and maximum, so no check is needed
        // here.
        SetControl32BitValue(e->controle, GetControl32BitValue(e->controle) + delta);
        // Setting a value does not run the action, so it is called by hand; otherwise the slider
        // would move without changing the record. kControlAutoTrackAction is a special value and
        // not a procedure, and must not be called.
        ControlActionProcPtr action = GetControlAction(e->controle);
        if (action && action != kControlAutoTrackAction)
            action(e->controle, 0);
        // Reports the event as handled, so the wheel does nothing further once a slider has taken
        // it.
        return noErr;
    }
    return eventNotHandledErr;
}

int16_t GetOngletReglagesGraphiques(void) { return sOnglet; }
void SetOngletReglagesGraphiques(int16_t onglet) { sOnglet = onglet; }

// The dialog ------------------------------------------------------------------------

Boolean DialogueReglagesGraphiques(SDoc *doc)
{
    PartitionHdl partition = doc ? doc->partitionCourante : nullptr;
    if (!partition)
        return false;
    memset(&sEtat, 0, sizeof sEtat);
    sEtat.doc = doc;
    // Page 0 is a real page, so the cleared state needs -1 to say that none is on screen yet.
    sEtat.page = -1;
    // The whole record is kept by value, as the dialogue edits the score's own record directly.
    sEtat.annulation = (*partition)->reglagesGraphiques;
    const int16_t n = (*partition)->nbPortees;
    // The first staff stands for all of them; a score without staves starts with mode 0.
    sEtat.choix = n > 0 && (*partition)->portees[0] ? (*(*partition)->portees[0])->modeAffichageNotes : 0;
    sEtat.choixOuverture = sEtat.choix;
    if (n > 0) {
        sEtat.choixSauves = NewPtrMemClear((Size)n * (Size)sizeof(int32_t), TELO_FOURCC('r', 'g', 'r', 'a'));
        // Leaves before anything in the score has changed, so there is nothing to restore.
        if (!sEtat.choixSauves) {
            memset(&sEtat, 0, sizeof sEtat);
            return false;
        }
        sEtat.nbSauves = n;
        for (int16_t i = 0; i < n; i++) {
            PorteeHdl p = (*partition)->portees[i];
            const int32_t v = p ? (*p)->modeAffichageNotes : 0;
            memcpy(sEtat.choixSauves + i * sizeof(int32_t), &v, sizeof v);
        }
    }
    // For the length of the dialogue all staves share the first one's mode. It has to follow the
    // saving loop above, which would otherwise record the shared mode in place of each staff's
    // own.
    EcritChoixPortees(partition, sEtat.choix);

    const Boolean ok = ExecuteDialogueListeOnglets(kDialogueReglagesGraphiques, kOngletsReglagesGraphiques, 1,
                                                   &sOnglet, PrepareOngletReglagesGraphiques, nullptr,
                                                   ClicReglagesGraphiques, nullptr, FiltreOngletReglagesGraphiques,
                                                   OngletReglagesModifie, nullptr, nullptr);
    // The dialogue's controls are finished with, and the table outlives them, so no row may keep a
    // pointer to one.
    for (EntreeReglageGraphique *e = TableReglagesGraphiques; e->item; e++)
        e->controle = nullptr;
    // Read again from the document rather than trusting the value taken before the dialogue ran.
    partition = doc->partitionCourante;
    if (ok) {
        MarqueDocumentModifie(doc, 0);
        AppliqueChoixPortees();
    } else if (partition) {
        (*partition)->reglagesGraphiques = sEtat.annulation;
        // Bounded by both counts, so that the loop reads neither past the saved modes nor past the
        // staves now present.
        for (int16_t i = 0; i < (*partition)->nbPortees && i < sEtat.nbSauves; i++) {
            PorteeHdl p = (*partition)->portees[i];
            int32_t v;
            memcpy(&v, sEtat.choixSauves + i * sizeof(int32_t), sizeof v);
            if (p)
                (*p)->modeAffichageNotes = v;
        }
    }
    if (sEtat.choixSauves)
        DisposePtrMem(sEtat.choixSauves);
    // With no document in sEtat, PartitionEditee returns null, and a preview made later does not
    // restore this score's settings.
    memset(&sEtat, 0, sizeof sEtat);
    sEtat.page = -1;
    // The last preview or a cancellation may have left the current copy behind the record, so it
    // is brought in line before the score is redrawn.
    if (partition)
        CopieReglagesGraphiques(partition);
    MarqueModifieEtRedessine(doc);
    MetAJourTitreDocument(doc);
    RecalculeAffichageDocument(doc);
    return ok;
}

// Returns 1 when the dialogue is confirmed. No score, a failed allocation and a cancellation all
// give 0.
int32_t CommandeReglagesGraphiques(SDoc *doc)
{
    const Boolean ok = DialogueReglagesGraphiques(doc);
    if (!ok)
        return 0;
    MarqueModifieEtRedessine(doc);
    MetAJourTitreDocument(doc);
    RecalculeAffichageDocument(doc);
    return 1;
}
