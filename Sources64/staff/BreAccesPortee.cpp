// Staff accessors, kind predicates, visibility, bar-number labels and
// rectangle lists. Names are UTF-8 in the staff record; the Mac Roman forms
// share one static buffer, valid until the next call. Main thread only.
#include "BreAccesPortee.h"
#include "BreSignauxDocument.h"
#include "BreNomsPortees.h"
#include "PisteNumerique.h"
#include "BreEditionTexte.h"
#include "BreTextData.h"
#include "SDESPAGE.h"
#include "DialoguesNoms.h"
#include "PlacementPortee.h"
#include "SDESSIN.h"
#include "SPOLMUSI.h"

#include "ArithmetiqueMesures.h"
#include "AttributsElement.h"
#include "ColorManager.h"
#include "QuickDrawText.h"
#include "TextState.h"
#include "BREPOBJ.h"
#include "BreRapports.h"
#include "CompatAccessors.h"
#include "Controls.h"
#include "Dialogs.h"
#include "FontRegistry.h"
#include "MenuItems.h"
#include "MenuSelect.h"
#include "Menus.h"
#include "BreGroupesLies.h"
#include "BreTablature.h"
#include "DefinitionsAccordeon.h"
#include "Memory.h"
#include "MesuresPortee.h"
#include "MetriquesPortee.h"
#include "MiseAJourPartition.h"
#include "Portees.h"
#include "QuickDraw.h"
#include "QuickDrawRecords.h"
#include "Annulation.h"
#include "DrawText.h"
#include "PortText.h"
#include "SINSTRUM.h"
#include "SingleByteText.h"
#include "SRESOLUT.h"
#include "SVUEPAGE.h"
#include "Shapes.h"
#include "BreLiaison.h"
#include "TablesMesures.h"
#include "TempsElements.h"
#include "TonalitesCles.h"
#include "VuesDocument.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

// Works on staff records reached through handles, from their names up to the labels and rectangles
// drawn for them. The kind predicates build on one another, and visibility by index feeds the
// counting and searching of shown staves. The geometry pass sets the score's resolution, lets each
// staff measure itself, shares metrics inside linked groups, and then derives the header width
// from the results, so its steps depend on their order. Bar labels are first composed as text and
// then drawn from the staff's placed bounds. Rectangle lists are plain handles whose byte size is
// their count.
static const OSType kTagListeRects = TELO_FOURCC('r', 'l', 's', 't');

enum {
    kTailleNom = 256,
    kLongueurAbrege = 3,
    kCouleurNoire = 33,
    kCouleurBlanche = 30,
    kMarqueurCleNeutre = 100 // 'd'
};

// ---------------------------------------------------------------------------
// Names and identifiers

static void CopieTexte(char *champ, const char *texte)
{
    // A null text is stored as an empty string, and a longer one is cut to 255 bytes plus the
    // terminator, so the field passed in must hold kTailleNom bytes.
    snprintf(champ, kTailleNom, "%s", texte ? texte : "");
}

void SetNomPortee(PorteeHdl portee, const char *texte)
{
    if (portee)
        CopieTexte((*portee)->nom, texte);
}
void CopieNomPortee(PorteeHdl portee, const char *texte) { SetNomPortee(portee, texte); }

// The caller's buffer must hold kTailleNom bytes, since that is the limit given to snprintf. A
// null staff still goes through GetTexteBrut, with an empty name.
void GetNomPortee(PorteeHdl portee, char *texte)
{
    if (!texte)
        return;
    char nom[kTailleNom];
    CopieTexte(nom, portee ? (*portee)->nom : "");
    snprintf(texte, kTailleNom, "%s", GetTexteBrut(nom));
}

void SetAbregePortee(PorteeHdl portee, const char *texte)
{
    if (portee)
        CopieTexte((*portee)->nom2, texte);
}
void CopieAbregePortee(PorteeHdl portee, const char *texte) { SetAbregePortee(portee, texte); }

// Derives the short name from the full one with a limit of kLongueurAbrege and overwrites whatever
// nom2 held, including an abbreviation set by hand.
void CalculeAbregePortee(PorteeHdl portee)
{
    if (!portee)
        return;
    char nom[kTailleNom], abrege[kTailleNom];
    CopieTexte(nom, (*portee)->nom);
    AbregeNom(nom, kLongueurAbrege, abrege);
    SetAbregePortee(portee, abrege);
}

static char sTexteMacRoman[kTailleNom];

// UTF-8 to Mac Roman; characters Mac Roman lacks become '?'.
static const char *EnMacRoman(const char *texte)
{
    size_t k = 0;
    const unsigned char *c = (const unsigned char *)texte;
    // The test on k keeps one byte free for the terminator, so a long text is cut instead of
    // overrunning the static buffer.
    while (*c && k + 1 < sizeof sTexteMacRoman) {
        uint32_t u = *c++;
        // The lead byte tells how many continuation bytes follow, and the mask then drops its
        // length bits. For C3 A9, suite is 1, C3 & 1F gives 3, and (3 << 6) | 29 gives E9, the
        // code point of é.
        int suite = u >= 0xF0 ? 3 : u >= 0xE0 ? 2 : u >= 0xC0 ? 1 : 0;
        if (suite)
            u &= 0x3F >> suite;
        for (; suite > 0 && (*c & 0xC0) == 0x80; suite--)
            u = (u << 6) | (*c++ & 0x3F);
        // If suite is still above zero the sequence broke off early, for example at the end of a
        // cut name; -1 then makes it a single '?'. ASCII passes without a lookup.
        const int32_t b = suite ? -1 : (u < 0x80 ? (int32_t)u : UnicodeCharToMacRoman((int32_t)u));
        sTexteMacRoman[k++] = (char)(b > 0 && b < 256 ? b : '?');
    }
    sTexteMacRoman[k] = 0;
    return sTexteMacRoman;
}

const char *GetNomPorteeMacRoman(PorteeHdl portee)
{
    char nom[kTailleNom];
    GetNomPortee(portee, nom);
    return EnMacRoman(nom);
}

const char *GetAbregePorteeMacRoman(PorteeHdl portee)
{
    char nom[kTailleNom];
    CopieTexte(nom, portee ? (*portee)->nom2 : "");
    return EnMacRoman(nom);
}

// Makes each staff's index equal to its position in the array, then carries the accordion
// definitions over to the new numbers. The old indices are kept in a scratch array because the
// first loop overwrites them.
void RenumerotePortees(PartitionHdl partition)
{
    if (!partition)
        return;
    const int16_t n = (*partition)->nbPortees;
    int16_t *avant = n > 0 ? (int16_t *)NewPtrMem((Size)n * (Size)sizeof(int16_t), kTagListeRects) : nullptr;
    Boolean change = false;
    for (int16_t i = 0; i < n; i++) {
        Portee *p = *(*partition)->portees[i];
        if (avant)
            avant[i] = p->index;
        // Only a moved staff with dependance 0 triggers the remapping of definitions; the index
        // itself is rewritten for every staff.
        if (p->index != i && p->dependance == 0)
            change = true;
        p->index = i;
    }
    // Without the scratch array, as when its allocation fails, the staves are still renumbered but
    // the definitions keep their old numbers.
    if (avant && change && (*partition)->definitions && (*partition)->nbDefinitions > 0) {
        const Size nb = GetTailleHandle((*partition)->definitions) / (Size)sizeof(DefinitionAccordeon);
        // Both limits apply: the entries that really fit in the handle, and the count recorded in
        // the score.
        for (Size d = 0; d < nb && d < (*partition)->nbDefinitions; d++) {
            DefinitionAccordeon *def = &((DefinitionAccordeon *)*(*partition)->definitions)[d];
            // The break matters because d1 is changed in place. With old indices 2, 0, 1 a
            // definition on staff 2 becomes 0 at i = 0; going on, i = 1 would match that new 0 and
            // turn it into 1.
            for (int16_t i = 0; i < n; i++)
                if (avant[i] >= 0 && def->d1 == (uint16_t)avant[i]) {
                    def->d1 = (uint16_t)i;
                    break;
                }
        }
    }
    DisposePtrMem((Ptr)avant);
    // Runs last so that the links are checked against the new indices.
    VerifieLiaisonsPartition(partition);
}

// Follows porteeReference from a dependent staff to the one it finally rests on. If staff 5 refers
// to 3, 3 to 1, and 1 has dependance 0, the result is 1. Without a score the chain can't be
// followed and the staff's own index is returned; a null staff gives -1.
int16_t GetIndexPorteeSource(PartitionHdl partition, PorteeHdl portee)
{
    if (!portee)
        return -1;
    if (!partition || (*portee)->dependance == 0)
        return (*portee)->index;
    PorteeHdl p = portee;
    // Each step moves to another staff; the count bounds a cycle of references.
    for (int16_t pas = 0; pas <= (*partition)->nbPortees; pas++) {
        const int16_t ref = (*p)->porteeReference;
        // A negative, out-of-range or self reference ends the walk at the staff reached so far, so
        // the array is never read outside its count.
        if ((*p)->dependance == 0 || ref < 0 || ref == (*p)->index || ref >= (*partition)->nbPortees)
            break;
        p = (*partition)->portees[ref];
    }
    return (*p)->index;
}

void VideElementsPortee(PorteeHdl portee)
{
    if (!portee)
        return;
    // Attributes are released while the count and the element handle still describe the old
    // contents; only then are both emptied. The handle is shrunk to zero bytes, not disposed, so
    // the staff keeps it for later elements.
    LibereAttributsPortee(portee);
    (*portee)->nbElements = 0;
    if ((*portee)->elements)
        RetailleHandle((*portee)->elements, 0);
    InvalideTempsElements(portee, 0);
}

int16_t GetNbLoisPortee(PorteeHdl portee) { return portee ? (*portee)->nbLignesPercussion : 0; }

// ---------------------------------------------------------------------------
// Kind predicates

static TypePortee Type(PorteeHdl portee) { return (*portee)->type; }
// The four kinds that count as having a clef without further conditions; the predicates below add
// tablature, drums, lyrics or audio to this base set.
static Boolean DansK(TypePortee t)
{
    return t == kPorteeStandard || t == kPorteeRythme || t == kPorteeGregorienne || t == kPorteeGraphique;
}

Boolean IsPorteeType7(PorteeHdl portee) { return portee && Type(portee) == kPorteeTablature; }
Boolean IsPorteeType9(PorteeHdl portee) { return portee && Type(portee) == kPorteeGregorienne; }

Boolean IsPorteeAvecCle(PorteeHdl portee)
{
    if (!portee)
        return false;
    // A tablature counts only when its own record exists and carries kOptionTabSansMesures.
    // IsPorteeAvecCleOuType7 accepts every tablature, so the two are not interchangeable.
    if (Type(portee) == kPorteeTablature) {
        TablaturePorteeHdl t = GetTablaturePortee(portee);
        return t && ((*t)->options & kOptionTabSansMesures);
    }
    return DansK(Type(portee));
}

Boolean IsPorteeAvecCleOuType7(PorteeHdl portee)
{
    return portee && (DansK(Type(portee)) || Type(portee) == kPorteeTablature);
}

Boolean IsPorteeAvecArmure(PorteeHdl portee) { return IsPorteeAvecTonalite(portee); }

Boolean IsPorteeAvecCleOuBatterie(PorteeHdl portee)
{
    return IsPorteeAvecCleOuType7(portee) || (portee && Type(portee) == kPorteeBatterie);
}

Boolean IsPorteeAvecCleBatterieOuType3(PorteeHdl portee)
{
    return IsPorteeAvecCleOuBatterie(portee) || (portee && Type(portee) == kPorteeParoles);
}

Boolean IsTeteGroupeAvecCle(PorteeHdl portee)
{
    // A staff that is not the head of its group fails here, because GetTetePorteeGroupe then gives
    // another handle than the one passed in.
    return IsPorteeAvecCleOuType7(portee) && GetTetePorteeGroupe(portee) == portee;
}

Boolean IsTeteGroupeOuBatterie(PorteeHdl portee)
{
    return (portee && Type(portee) == kPorteeBatterie) || IsTeteGroupeAvecCle(portee);
}

// The kind must be one of those listed, and the dependance must allow it: 6 and 8 rule a staff
// out, while 4 does so only together with exclusionMixage.
Boolean IsPorteeMixable(PorteeHdl portee)
{
    if (!portee)
        return false;
    const TypePortee t = Type(portee);
    if (!(DansK(t) || t == kPorteeBatterie || t == kPorteeParoles || t == kPorteeTablature || t == kPortePisteAudio))
        return false;
    const uint32_t d = (*portee)->dependance;
    return !(d == 6 || d == 8 || (d == 4 && (*portee)->exclusionMixage));
}

Boolean EstPorteeChantee(PorteeHdl portee) { return IsPorteeChantee(portee); }

// ---------------------------------------------------------------------------
// Visibility, pitch and time

Boolean IsPorteeAffichee(PartitionHdl partition, int16_t i)
{
    if (!partition || i < 0 || i >= (*partition)->nbPortees)
        return false;
    PorteeHdl portee = (*partition)->portees[i];
    // A staff's own visible flag has the last word: no view or filter can show a staff that has it
    // off.
    if (!(*portee)->visible)
        return false;
    // In display mode 0, without scrolling or a view filter, the flag alone decides. Otherwise the
    // staff is also tested against the view.
    if ((*partition)->modeAffichage == 0 && !EstModeDeroulant(partition) && !GetFiltreVues())
        return true;
    return PorteeVisibleDansVue(nullptr, portee);
}

// Counts over a half-open range: jusqua itself is left out. A negative depuis starts at 0, and a
// jusqua past the last staff does no harm because IsPorteeAffichee refuses such indices.
int16_t CompteePorteesVisibles(PartitionHdl partition, int16_t depuis, int16_t jusqua)
{
    int16_t n = 0;
    for (int16_t i = depuis < 0 ? 0 : depuis; i < jusqua; i++)
        n += IsPorteeAffichee(partition, i) ? 1 : 0;
    return n;
}

// Here n counts from zero, so 0 asks for the first shown staff at or after depuis. With staves 0,
// 2 and 3 shown, depuis 1 and n 1 give 3. The decrement sits behind the visibility test so that
// hidden staves don't use up n; a negative n finds nothing and gives -1.
int16_t GetPorteeVisibleSuivante(PartitionHdl partition, int16_t depuis, int16_t n)
{
    for (int16_t i = depuis < 0 ? 0 : depuis; partition && i < (*partition)->nbPortees; i++)
        if (IsPorteeAffichee(partition, i) && n-- == 0)
            return i;
    return -1;
}

int16_t DecaleHauteurInstrument(PartitionHdl partition, PorteeHdl portee, int16_t hauteur)
{
    // Negative pitches come back unshifted, so such a value can't become an ordinary pitch by
    // transposition. An instrument index outside the table also leaves the pitch alone.
    if (!partition || !portee || hauteur < 0)
        return hauteur;
    const int16_t k = (*portee)->indexInstrument;
    if (k < 0 || k >= (*partition)->nbInstruments || !(*partition)->instruments)
        return hauteur;
    return (int16_t)(hauteur + (*partition)->instruments[k].transposition);
}

// Finds the latest end among the elements, which need not be that of the last one, since an
// earlier long element can outlast it. With jouee set, pitched elements count with their played
// length and the cached results are not read.
int32_t GetFinPortee(PorteeHdl portee, Boolean jouee)
{
    if (!portee)
        return 0;
    if ((*portee)->type == kPortePisteAudio)
        return GetFinPistePortee(portee);
    const int32_t n = (*portee)->elements ? (*portee)->nbElements : 0;
    if (n <= 0)
        return 0;
    // A positive cached end is returned without looking at the elements, so an edit that changes
    // times or durations relies on cacheFin being reset; zero means it must be computed.
    if (!jouee && (*portee)->cacheFin > 0)
        return (*portee)->cacheFin;
    auto finElement = [portee, jouee](int32_t i) {
        const int64_t debut = GetTempsElement(portee, i);
        const EltPortee e = ((EltPortee *)*(*portee)->elements)[i];
        int64_t duree = e.duree;
        // longueurJouee is a percentage: a duration of 480 at 90 counts as 432. Elements with a
        // negative pitch keep their full duration. The product is taken in 64 bits so that it
        // can't overflow.
        if (jouee && e.hauteur >= 0)
            duree = duree * (int64_t)e.longueurJouee / 100;
        return debut + duree;
    };
    // The elements of the kept prefix are not walked again: a staff filled
    // at its end (an import) is measured in the time of what was added. The
    // last elements stay out of the prefix: a note written at the end goes
    // in before the blanks that close the bar, or changes them in place.
    enum { kQueueHorsPrefixe = 16 };
    // With 100 elements the prefix covers 0 to 83 and the last 16 are measured afresh; with 16 or
    // fewer there is no prefix at all.
    const int32_t bout = n > kQueueHorsPrefixe ? n - kQueueHorsPrefixe : 0;
    int32_t premier = 0;
    int64_t prefixe = 0;
    // The kept prefix is reused only if it still lies inside the current one and the element
    // handle is the same. Once enough elements are removed that cacheFinNb exceeds bout, the walk
    // restarts from 0.
    if (!jouee && (*portee)->cacheFinNb > 0 && (*portee)->cacheFinNb <= bout &&
        (*portee)->cacheFinListe == (*portee)->elements) {
        premier = (*portee)->cacheFinNb;
        prefixe = (*portee)->cacheFinPrefixe;
    }
    for (int32_t i = premier; i < bout; i++) {
        const int64_t f = finElement(i);
        if (f > prefixe)
            prefixe = f;
    }
    if (!jouee) {
        (*portee)->cacheFinPrefixe = (int32_t)(prefixe > INT32_MAX ? INT32_MAX : prefixe);
        (*portee)->cacheFinNb = bout;
        (*portee)->cacheFinListe = (*portee)->elements;
    }
    // Index n is one past the last element, so its time is the starting value that any longer
    // element must beat.
    int64_t fin = GetTempsElement(portee, n);
    if (prefixe > fin)
        fin = prefixe;
    for (int32_t i = bout; i < n; i++)
        if (finElement(i) > fin)
            fin = finElement(i);
    (*portee)->cacheFin = (int32_t)(fin > INT32_MAX ? INT32_MAX : fin);
    return (*portee)->cacheFin;
}

void RecalculeGeometriePortees(PartitionHdl partition)
{
    if (!partition)
        return;
    // Every staff is measured at the resolution its score is drawn with,
    // whatever the last drawing or measuring left current; the caller's
    // resolution is current again afterwards.
    const int16_t resolution = GetResolution();
    SetResolutionPartition(partition);
    PorteeHdl precedente = nullptr;
    for (int16_t i = 0; i < (*partition)->nbPortees; i++) {
        PorteeHdl portee = (*partition)->portees[i];
        if (!portee)
            continue;
        // A linked staff takes the geometry of the one before it, so that
        // its kind measures it with the group's height and base line.
        if (precedente && (*precedente)->lienGroupe)
            CopieGeometriePortee(precedente, portee);
        precedente = portee;
        // The window rectangles of the old geometry are stale: the staves
        // stay unplaced until the next placement or drawing gives them new
        // ones.
        Portee *p = *portee;
        if (p->drapeauxGeometrie[0])
            p->drapeauxGeometrie[1] = 0;
        p->bornes = Rect{-32767, -32767, -32767, -32767};
        // Each kind measures its own staff: window line spacing, band
        // height, fonts and header width.
        if ((*portee)->procs.InitMetriques)
            (*portee)->procs.InitMetriques(portee);
    }
    // Needs the measurements that InitMetriques has just made for every staff, hence a separate
    // step after the loop.
    CalculeMetriquesPortees(partition);
    // Gives linked tablatures the same spacing as the first of their chain. It follows the metrics
    // calculation so that the copied values are the final ones, and goes upward so that they reach
    // the third and later staves too.
    for (int16_t i = 1; i < (*partition)->nbPortees; i++) {
        PorteeHdl precedente = (*partition)->portees[i - 1];
        PorteeHdl portee = (*partition)->portees[i];
        if (!(*precedente)->lienGroupe || !(*precedente)->tablature || !(*portee)->tablature)
            continue;
        TablaturePortee *s = (TablaturePortee *)*(*precedente)->tablature;
        TablaturePortee *d = (TablaturePortee *)*(*portee)->tablature;
        d->espacement = s->espacement;
        d->espacementResolution = s->espacementResolution;
        d->hauteurResolution = s->hauteurResolution;
        d->distanceResolution = s->distanceResolution;
    }
    // Comes before the caller's resolution is restored, because the header widths it compares were
    // measured at the score's resolution.
    MetAJourLargeurEntetePartition(partition);
    SetResolution(resolution);
}

// The room the normal view's header needs for the staff names it shows
// across (a name turned on its side needs none): each name whole, with the
// margins its box keeps, up to kLargeurNomsEnteteMaximale. Measured at the
// score's resolution in the measuring port; 0 before the fonts are set up.
static int32_t LargeurNomsEntete(PartitionHdl partition)
{
    if (!NomsPorteesAffiches(partition) || !PoliceMusiqueCherchee())
        return 0;
    const int16_t resolution = GetResolution();
    SetResolutionPartition(partition);
    GrafPtr avant = GetPortMesure();
    int32_t largeur = 0;
    for (int16_t i = 0; i < (*partition)->nbPortees; i++) {
        PorteeHdl portee = (*partition)->portees[i];
        // A shown staff contributes the name of its group's head, so members of one group ask for
        // the same width.
        PorteeHdl tete = portee && (*portee)->visible ? GetTetePorteeGroupe(portee) : nullptr;
        if (!tete || (*tete)->modeNom == 0 || GetRotationNomPortee(tete, false) != 0)
            continue;
        char texte[256];
        snprintf(texte, sizeof texte, "%s", GetTexteBrut((*tete)->nom));
        if (!texte[0])
            continue;
        // The style is copied to a local, so the pointer handed on does not point into the staff's
        // block.
        const StyleTexte style = (*tete)->styleNom;
        TextStyleTaillePortee(partition, &style);
        const int32_t l = TextWidth(texte, 0, (int16_t)strlen(texte)) + EchelleResolution(6);
        if (l > largeur)
            largeur = l;
    }
    // Port and resolution are global drawing state; both go back to what they were before the
    // measuring.
    _SetPort(avant);
    SetResolution(resolution);
    const int32_t plafond = EchelleResolution(kLargeurNomsEnteteMaximale);
    return largeur > plafond ? plafond : largeur;
}

void MetAJourLargeurEntetePartition(PartitionHdl partition)
{
    if (!partition)
        return;
    // The normal view's header column holds the widest header of the shown
    // staves; the brace and the staff lines come after it, so the names, the
    // group symbols and the clefs each keep their own room.
    int32_t largeur = kLargeurEnteteMinimale;
    for (int16_t i = 0; i < (*partition)->nbPortees; i++) {
        const Portee *p = *(*partition)->portees[i];
        // Hidden staves are passed over, so hiding the one with the widest header can narrow the
        // column at the next call.
        if (p->visible && p->LargeurEntete > largeur)
            largeur = p->LargeurEntete;
    }
    const int32_t noms = LargeurNomsEntete(partition);
    if (noms > largeur)
        largeur = noms;
    (*partition)->largeurEnteteGauche = (int16_t)(largeur > INT16_MAX ? INT16_MAX : largeur);
}

int16_t GetMargeHautPartition(PartitionHdl partition)
{
    // Pages and continuous views place their staves themselves; the normal
    // view keeps room above its first staff.
    if (!partition || EstModePage(partition) || EstModeDeroulant(partition))
        return 0;
    int32_t marge = kMargeHautMinimale;
    for (int16_t i = 0; i < (*partition)->nbPortees; i++) {
        const Portee *p = *(*partition)->portees[i];
        if (p->visible && p->decalageHaut > marge)
            marge = p->decalageHaut;
    }
    // A second floor, this time scaled: where scaling leaves 16 unchanged it is 26, so a staff
    // spacing of 20 still gives 26, while one of 40 is kept.
    if (marge < EchelleResolution(kMargeHautMinimale) + 10)
        marge = EchelleResolution(kMargeHautMinimale) + 10;
    return (int16_t)(marge > INT16_MAX ? INT16_MAX : marge);
}

// Compares two bar records byte by byte after levelling the fields that should not count. The work
// is done on copies, so the arguments stay untouched. Two null pointers are equal; one null and
// one record are not.
Boolean CompareMesuresPortee(const MesurePortee *a, const MesurePortee *b)
{
    if (!a || !b)
        return a == b;
    MesurePortee x = *a, y = *b;
    for (MesurePortee *m : {&x, &y}) {
        m->tonalite.optionAffichage = 0;
        m->cle.marqueur = kMarqueurCleNeutre;
        // Only the low three bits take part: styles 3 and 11 compare equal, since 11 & 7 is 3.
        m->styleEntete &= 7;
        m->reglageEntete = 0;
    }
    return memcmp(&x, &y, sizeof x) == 0;
}

// ---------------------------------------------------------------------------
// Bar-number labels

// Letters in base 26 without zero: 1 "A", 26 "Z", 27 "AA".
static void EnLettres(int32_t n, char *texte)
{
    char inverse[12];
    int k = 0;
    while (n > 0 && k < 11) {
        // Taking one off first is what does without a zero digit. For 28: 27 % 26 gives 'B', 27 /
        // 26 leaves 1, then 0 gives 'A'; reversed, that reads "AB".
        n--;
        inverse[k++] = (char)('A' + n % 26);
        n /= 26;
    }
    for (int j = 0; j < k; j++)
        texte[j] = inverse[k - 1 - j];
    texte[k] = 0;
}

static const EltMesure *EltMesureDe(Handle table, int16_t mesure)
{
    // The table may hold fewer entries than the score has bars, so the index is checked against
    // the handle's real size. The result points into the handle's block and must not be kept
    // across a resize.
    if (!table || mesure < 0 || (Size)(mesure + 1) * (Size)sizeof(EltMesure) > GetTailleHandle(table))
        return nullptr;
    return &((const EltMesure *)*table)[mesure];
}

// Decides whether a bar carries a label and composes it. The start, interval and mark rules are
// tested on the displayed number; decalage is added only afterwards and so changes the text, not
// the choice of bars.
Boolean GetTexteNumeroMesure(PorteeHdl portee, int16_t mesure, char *texte)
{
    if (!portee || !texte || !(*portee)->partition)
        return false;
    PartitionHdl partition = (*portee)->partition;
    ReglagesNumerosMesures *r = &(*portee)->numerosMesures;
    if (r->style == 0)
        return false;
    const int32_t affiche = GetNumeroAfficheMesure(partition, mesure);
    const EltMesure *elt = EltMesureDe(GetTabEltMesureVue(partition), mesure);
    int32_t numero;
    // A bar with numeroRepete set skips the start, mark and interval rules and is labelled
    // whenever its final number is at least 1.
    if (elt && elt->numeroRepete) {
        numero = affiche + r->decalage;
    } else {
        if (affiche < r->premiereMesure)
            return false;
        // With marquesMesures on, the interval plays no part: only bars whose table entry has
        // numeroCache set get a label.
        if (r->marquesMesures) {
            if (!elt || !elt->numeroCache)
                return false;
        } else {
            // Raises the interval in the staff's own settings, not in a copy, and keeps the
            // remainder below from dividing by zero. From first bar 1 with interval 4, the bars
            // labelled are 1, 5, 9 and so on.
            if (r->intervalle < 1)
                r->intervalle = 1;
            if ((affiche - r->premiereMesure) % r->intervalle != 0)
                return false;
        }
        numero = affiche + r->decalage;
    }
    if (numero < 1)
        return false;
    char corps[12];
    if (r->style == 2)
        EnLettres(numero, corps);
    else
        snprintf(corps, sizeof corps, "%d", (int)numero);
    if (r->prefixe)
        snprintf(texte, kTailleTexteNumero, "%c%s", r->prefixe, corps);
    else
        snprintf(texte, kTailleTexteNumero, "%s", corps);
    return true;
}

void SetDecalageNumerosMesures(PorteeHdl portee, int16_t valeur)
{
    // The offset is stored with the current resolution taken out, and DessineNumeroMesure scales
    // it up again, so it holds at other zooms. Negative values become 0.
    if (portee)
        (*portee)->numerosMesures.decalageVertical = (int16_t)EchelleResolutionInverse(valeur < 0 ? 0 : valeur);
}

void DessineNumeroMesure(PorteeHdl portee, int16_t x, int16_t mesure)
{
    char texte[kTailleTexteNumero];
    if (!GetTexteNumeroMesure(portee, mesure, texte))
        return;
    PartitionHdl partition = (*portee)->partition;
    const ReglagesNumerosMesures r = (*portee)->numerosMesures;
    // The text style must be set before GetFontInfo and TextWidth, which measure with the port's
    // current font.
    TextStyleTaillePortee(partition, &r.styleTexte);
    ForeColor(kCouleurNoire);
    if (r.apresEntete)
        x = (int16_t)(x + EchelleResolution(GetFinEnteteMesure(partition, mesure)));
    x = (int16_t)(x + EchelleResolution(1));
    const int16_t n = (int16_t)strlen(texte);
    TeloFontInfo info;
    GetFontInfo(&info);
    Rect rect;
    rect.left = (int16_t)(x + 1);
    rect.top = (int16_t)((*portee)->bornes.top + EchelleResolution(r.decalageVertical));
    // The 4 extra units leave 2 on each side of the text, which starts at rect.left + 2.
    rect.right = (int16_t)(rect.left + TextWidth(texte, 0, n) + 4);
    rect.bottom = (int16_t)(rect.top + (int16_t)(info.ascent + info.descent + 0.5f));
    if (r.encadre) {
        // PaintRect fills with the foreground colour, so it turns white for the box and must be
        // black again before the text and frame are drawn.
        ForeColor(kCouleurBlanche);
        PaintRect(&rect);
        ForeColor(kCouleurNoire);
        _MoveTo((int16_t)(rect.left + 2), (int16_t)(rect.top + (int16_t)info.ascent));
        _DrawText(texte, 0, n);
        // The frame goes round the white box, one point thick at the
        // resolution: a pen of four points inside the box would cover the
        // number whole.
        const int16_t e = (int16_t)EchelleResolution(1);
        Rect cadre = rect;
        InsetRect(&cadre, (int16_t)-e, (int16_t)-e);
        PenSize(e, e);
        _FrameRect(&cadre);
        // The pen size stays with the port, so it is set back to 1 for whatever is drawn next.
        PenSize(1, 1);
    } else {
        // Without a frame the text sits on the staff's window base line, and decalageVertical has
        // no effect.
        _MoveTo((int16_t)(x + 2), (int16_t)((*portee)->bornes.top + (*portee)->ligneBaseFenetre));
        _DrawText(texte, 0, n);
    }
}

// ---------------------------------------------------------------------------
// Rectangle lists

Handle NewListeHandles(void) { return NewHandleMem(0, kTagListeRects); }

Handle NewListeHandlesAvec(const Rect *rect)
{
    Handle liste = NewListeHandles();
    AjouteListeHandles(rect, liste);
    return liste;
}

void AjouteListeHandles(const Rect *rect, Handle liste)
{
    if (rect && liste)
        TeloAppendPtrToHandle(rect, liste, sizeof(Rect));
}

// There is no stored counter: at 8 bytes a rectangle, a 24-byte handle holds 3. A null handle
// counts as an empty list.
int32_t GetNbListeHandles(Handle liste) { return liste ? (int32_t)(GetTailleHandle(liste) / (Size)sizeof(Rect)) : 0; }

Rect *GetElementListeHandles(Handle liste, int32_t i)
{
    if (i < 0 || i >= GetNbListeHandles(liste))
        return nullptr;
    // The address lies inside the handle's block, so adding or removing an element can make it
    // stale.
    return &((Rect *)*liste)[i];
}

Rect *GetPremierListeHandles(Handle liste) { return GetElementListeHandles(liste, 0); }
// On an empty list the index becomes -1, which the range check turns into null.
Rect *GetDernierListeHandles(Handle liste) { return GetElementListeHandles(liste, GetNbListeHandles(liste) - 1); }

void SupprimeElementListeHandles(int32_t i, Handle liste)
{
    const int32_t n = GetNbListeHandles(liste);
    if (i < 0 || i >= n)
        return;
    Rect *r = (Rect *)*liste;
    // With 5 rectangles and i = 1, the 3 after it move down one place and the handle shrinks to 4.
    // For the last element nothing moves.
    memmove(&r[i], &r[i + 1], (size_t)(n - i - 1) * sizeof(Rect));
    RetailleHandle(liste, (Size)(n - 1) * (Size)sizeof(Rect));
}

// Builds a new list with the rectangles of a followed by those of b. Both sources stay as they are
// and remain the caller's to dispose of; a null one counts as empty.
Handle ConcateneListeHandles(Handle a, Handle b)
{
    Handle liste = NewListeHandles();
    if (!liste)
        return nullptr;
    for (Handle source : {a, b}) {
        const int32_t n = GetNbListeHandles(source);
        if (n > 0 && !TeloAppendPtrToHandle(*source, liste, (Size)n * (Size)sizeof(Rect))) {
            // A failed append gives up the partly filled list, so the caller receives either the
            // whole result or null.
            DisposeHandleMem(liste);
            return nullptr;
        }
    }
    return liste;
}

int32_t ParcourtListeHandles(Handle liste, ProcListeHandles proc, void *contexte)
{
    for (int32_t i = 0; proc && i < GetNbListeHandles(liste); i++) {
        // The callback works on a copy, so changes it makes to the rectangle don't reach the list.
        // The count is read again at every turn, which keeps the index in range if the callback
        // shortens the list.
        Rect r = *GetElementListeHandles(liste, i);
        const int32_t resultat = proc(&r, contexte);
        // Zero from the callback stops the walk and is returned; a full walk, an empty list or a
        // null callback gives true.
        if (!resultat)
            return resultat;
    }
    return true;
}

// Order counts: the same rectangles in another sequence are unequal. A null handle equals an empty
// list, and the test on n keeps it from being dereferenced.
Boolean EgalesListeHandles(Handle a, Handle b)
{
    const int32_t n = GetNbListeHandles(a);
    if (n != GetNbListeHandles(b))
        return false;
    return n == 0 || memcmp(*a, *b, (size_t)n * sizeof(Rect)) == 0;
}

// Where rectangles overlap, the one added first wins. On a miss, index is left unwritten, so the
// caller must look at the result before using it.
Boolean ChercheListeHandlesPoint(Point point, Handle liste, int32_t *index)
{
    for (int32_t i = 0; i < GetNbListeHandles(liste); i++)
        if (_PtInRect(point, GetElementListeHandles(liste, i))) {
            if (index)
                *index = i;
            return true;
        }
    return false;
}

void EncadreListeHandles(Handle liste)
{
    for (int32_t i = 0; i < GetNbListeHandles(liste); i++) {
        Rect r = *GetElementListeHandles(liste, i);
        _FrameRect(&r);
    }
}

void InvalideListeHandles(DocumentModele *doc, Handle liste)
{
    for (int32_t i = 0; i < GetNbListeHandles(liste); i++) {
        Rect r = *GetElementListeHandles(liste, i);
        SignaleRectAMettreAJour(doc, &r);
    }
}

void DisposeListeHandles(Handle liste) { DisposeHandleMem(liste); }
