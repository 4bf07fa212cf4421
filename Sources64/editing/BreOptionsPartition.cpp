// Score Options: the request, the work done on OK and the tabbed dialog
// that fills the request.
#include "BreOptionsPartition.h"

#include "Annulation.h"
#include "BRETEXT.h"
#include "Renvois.h"
#include "TempoMaps.h"
#include "TextesPortee.h"
#include "AttributsElement.h"
#include "BreCurseurs.h"
#include "BreDocument.h"
#include "BreLiaison.h"
#include "BreLiaisonCoule.h"
#include "BreMarquesElement.h"
#include "BlocsLiaison.h"
#include "ParametresMarque.h"
#include "BreSelection.h"
#include "EditeursParametresMarque.h"
#include "Nolets.h"
#include "Portees.h"
#include "SCLEGRAF.h"
#include "SCONTENU.h"
#include "SIMAGES.h"
#include "SMARQUES.h"
#include "SSELECT.h"
#include "BreAscenseurs.h"
#include "BreClavierEtat.h"
#include "BreDialogue.h"
#include "BreEditionTexte.h"
#include "BreGrilleCouleurs.h"
#include "BreItems.h"
#include "BreMenuDurees.h"
#include "BreMenusPopup.h"
#include "BrePaletteMarques.h"
#include "BrePotard.h"
#include "BreRessources.h"
#include "BreSouris.h"
#include "ColorManager.h"
#include "DialoguesOnglets.h"
#include "DrawText.h"
#include "EventWait.h"
#include "TimeManager.h"
#include "Controls.h"
#include "MouseKeys.h"
#include "QuickDraw.h"
#include "Shapes.h"

#include <cstdio>
#include <cstring>

// The element the Notes and Jeu pages write into. ModifieElementSelection copies a field from it
// only when that field's option is ticked, so a value here changes nothing on its own. It is
// rebuilt by InitRequeteOptionsPartition at each opening of the dialog.
EltPortee ModeleElement;
AttributsElement ModeleAttache;

namespace {

enum {
    kActionOptionsPartition = 99,
    kCurseurAttente = 39,
    kHauteurMax = 127,
    kMajContenu = 1
};

// The one request, kept for the life of the process, so most values come back at the next opening.
// It starts zeroed, and a style whose taille is still 0 counts as never chosen:
// InitRequeteOptionsPartition then fills it.
RequeteOptionsPartition sRequete = [] {
    RequeteOptionsPartition r;
    memset(&r, 0, sizeof r);
    r.modeMarques = kMarquesModifie;
    r.genreMarque = kToutesMarques;
    r.numeroAttache = 32;
    r.valeurAttache = 32;
    return r;
}();

// The options whose apply flag survives an opening, by page.
struct OptionPersistante {
    int16_t page, option;
};
// Pairs of page and option box number, the same two indices as sRequete.coche. Ticks not listed
// here are cleared at each opening, while their values mostly stay.
const OptionPersistante kPersistantes[] = {{0, 43}, {0, 46}, {0, 49}, {1, 15}, {1, 31}, {1, 34},
                                           {2, 19}, {2, 22}, {3, 27}, {3, 32}, {3, 34}, {3, 35}};

// The result points into the block behind a handle, so it goes stale when that block moves. This
// is why callers take their element pointer again after calls that work on the staff.
EltPortee *Elts(PorteeHdl portee) { return (EltPortee *)*(*portee)->elements; }

// Reads a tick from the request, not from the dialog. The overload further down that takes a
// DialogPtr does something else: it ticks a box on screen.
bool Coche(int16_t page, int16_t option) { return sRequete.coche[page][option] != 0; }
int16_t Valeur(int16_t page, int16_t option) { return sRequete.valeur[page][option]; }

// Sets or clears only the bits of masque and leaves the others: 0x13 with mask 0x10 and pose false
// gives 0x03.
uint8_t Bit(uint8_t octet, uint8_t masque, bool pose) { return (uint8_t)(pose ? octet | masque : octet & ~masque); }

// Whether a mark property of page 1 is ticked.
bool ProprieteMarqueCochee()
{
    // These are the same eight boxes as kOptionsPage1. A new property has to be added to both
    // lists: if it is missing here and is the only one ticked, ModifieMarques returns before
    // applying it.
    static const int16_t kOptions[] = {12, 15, 18, 21, 24, 29, 31, 34};
    for (int16_t o : kOptions)
        if (Coche(kPageOptionsMarques, o))
            return true;
    // Edited content has no option box, so its own flag counts as a ticked property.
    return sRequete.contenuAApplique != 0;
}

// For these three kinds the content is text kept in a mark template. The other kinds go through
// the parameter fields of ModeleAttache.
bool EstGenreTexte(int16_t genre) { return genre == 99 || genre == 100 || genre == 112; }

// The text and its style from the mark template.
void CopieTexteMarque(MarqueElement *m, MarqueElement *modele)
{
    // Only the style and the text data are taken. The mark keeps its own kind, placement, side and
    // offsets, which the ticked properties of page 1 handle separately.
    m->police = modele->police;
    TailleMarque(m) = TailleMarque(modele);
    FaceMarque(m) = FaceMarque(modele);
    CouleurMarque(m) = CouleurMarque(modele);
    memcpy(m->donnees, modele->donnees, sizeof m->donnees);
}

// Applies the marks page to element i. Removal ends there, but adding runs on into the property
// loop, so a mark just added receives the ticked properties, and so do marks of the same kind that
// the element already had.
void ModifieMarques(PorteeHdl portee, int32_t i)
{
    const int16_t genre = sRequete.genreMarque;
    EltPortee *e = &Elts(portee)[i];
    if (sRequete.modeMarques == kMarquesSupprime) {
        if (genre == kToutesMarques) {
            RetireMarquesElement(portee, i);
        } else {
            // A removal moves the next mark into the place: look again there.
            for (int16_t j = 0;;) {
                // Fetched again on each turn, because a removal may take the attachment away or
                // move it. With kinds 5, 5, 7 and kind 5 to remove, j stays at 0 for two removals,
                // then passes 7 and stops at 1.
                AttributsElement *a = GetAttributsElementIndex(portee, i);
                if (!a || j >= GetNbMarquesAttributs(a))
                    break;
                const MarqueElement *m = (const MarqueElement *)*a->marques + j;
                if (m->genre == (uint16_t)genre)
                    SupprimeMarqueElement(portee, i, j);
                else
                    j++;
            }
        }
        return;
    }
    // Adding needs one definite kind. Without a positive kind nothing is added, and the property
    // loop below still runs.
    if (sRequete.modeMarques == kMarquesAjoute && genre > 0)
        AjouteMarqueElement(portee, i, (uint16_t)genre, sRequete.placement[0], sRequete.placement[1],
                            sRequete.variante, true);
    // The element is read again after the addition, so that an attachment it has just received is
    // seen by the test below.
    e = &Elts(portee)[i];
    if (e->attributs == kPasDAttribut || !ProprieteMarqueCochee())
        return;
    AttributsElement *a = GetAttributsElementIndex(portee, i);
    if (!a || !a->marques)
        return;
    const int16_t nb = GetNbMarquesAttributs(a);
    for (int16_t j = 0; j < nb; j++) {
        MarqueElement *m = (MarqueElement *)*a->marques + j;
        if (genre != kToutesMarques && m->genre != (uint16_t)genre)
            continue;
        // Each ticked property is written on its own, and the unticked ones keep what the mark
        // had. With all kinds chosen, every mark of the element takes them.
        if (Coche(kPageOptionsMarques, 12))
            m->placement = sRequete.variante;
        if (Coche(kPageOptionsMarques, 21))
            m->octets2[0] = (uint8_t)Valeur(kPageOptionsMarques, 21);
        if (Coche(kPageOptionsMarques, 31))
            m->octets2[1] = (uint8_t)Valeur(kPageOptionsMarques, 31);
        if (Coche(kPageOptionsMarques, 18)) {
            m->coteHampe = (uint8_t)Valeur(kPageOptionsMarques, 18);
            // Must stay after the write to coteHampe, since it works from the attachment that
            // holds the new value. The other properties of this loop do not need it.
            RecalculeFamillesMarques(a);
        }
        if (Coche(kPageOptionsMarques, 15))
            m->active = (uint8_t)Valeur(kPageOptionsMarques, 15);
        if (Coche(kPageOptionsMarques, 24)) {
            m->octetA = sRequete.placement[0];
            m->octetB = sRequete.placement[1];
        }
        if (Coche(kPageOptionsMarques, 34)) {
            m->octets1[0] = sRequete.autres[0];
            m->octets1[1] = sRequete.autres[1];
        }
        if (Coche(kPageOptionsMarques, 29)) {
            const StyleTexte &st = sRequete.styleMarques;
            m->police = (uint16_t)st.police;
            // The mark keeps its size in one byte while the style's is wider. The clamp turns 0
            // into 1 and 300 into 255, where a plain cast would give 44.
            TailleMarque(m) = (uint8_t)(st.taille < 1 ? 1 : st.taille > 255 ? 255 : st.taille);
            FaceMarque(m) = (uint8_t)st.face;
            // The style holds an RGB colour and the mark an index, so the nearest index is stored
            // and the exact shade may be lost.
            CouleurMarque(m) = (int16_t)CvtRGBEnIndexProche(&st.couleur);
        }
        // Content belongs to one kind of mark, so it is never spread over all kinds, even if the
        // flag is set.
        if (sRequete.contenuAApplique && genre != kToutesMarques) {
            if (EstGenreTexte(genre)) {
                CopieTexteMarque(m, &sRequete.modeleMarque);
            } else {
                AppliqueContenuMarque(portee, i, genre, &ModeleAttache);
                // The call above works on the staff and may move its attachments, so the pointer
                // is taken again before the next mark is read.
                a = GetAttributsElementIndex(portee, i);
            }
        }
    }
}

// The selection's staves, each placed again once its elements changed.
void FinPorteeOptions(PorteeHdl portee)
{
    // An empty staff is skipped because its last index would be -1. The two calls count
    // differently: with 12 elements the first gets the last index, 11, and the second gets the
    // count, 12.
    if ((*portee)->nbElements > 0) {
        PlaceObjetsElements(portee, 0, (*portee)->nbElements - 1);
        ActualiseLiaisonsCouleesPlage(portee, 0, (*portee)->nbElements, 0);
    }
}

} // namespace

// Hands out the live request, not a copy. What a caller writes in it is what
// ModifieOptionsPartition applies and what the next opening starts from.
RequeteOptionsPartition *GetRequeteOptionsPartition(void) { return &sRequete; }

namespace {
// Set once the slur page's sliders were read into the template.
bool sSlidersLiaisonLus = false;
} // namespace

// Prepares the request for a new opening: ticks cleared except the persistent ones, both templates
// rebuilt, unset styles filled. Code that fills the request itself has to call this first, as it
// would wipe ticks already set.
void InitRequeteOptionsPartition(void)
{
    // The persistent ticks are set aside before the whole table is cleared, then put back. The
    // count comes from kPersistantes itself, so adding a row there is enough.
    uint8_t gardees[sizeof kPersistantes / sizeof kPersistantes[0]];
    for (size_t k = 0; k < sizeof kPersistantes / sizeof kPersistantes[0]; k++)
        gardees[k] = sRequete.coche[kPersistantes[k].page][kPersistantes[k].option];
    memset(sRequete.coche, 0, sizeof sRequete.coche);
    for (size_t k = 0; k < sizeof kPersistantes / sizeof kPersistantes[0]; k++)
        sRequete.coche[kPersistantes[k].page][kPersistantes[k].option] = gardees[k];
    InitElement(&ModeleElement, 0, 0);
    // Starting values the pages show before the user changes them. They reach an element only
    // through a ticked option.
    ModeleElement.orthographe = 2;
    ModeleElement.longueurJouee = 100.0f;
    ModeleElement.velocite = 64;
    ModeleElement.octet5 = 100;
    // The two slur sliders keep their values with their ticks.
    const uint16_t valeurLiaison = ModeleAttache.coulee.valeur, traitLiaison = ModeleAttache.coulee.trait;
    // Until the slur page has been read once, the template's two slider values are just zeros.
    // Restoring them then would overwrite the default slur style's own values, hence the flag.
    const bool slidersGardes = sSlidersLiaisonLus;
    memset(&ModeleAttache, 0, sizeof ModeleAttache);
    InitAttributsElement(nullptr, &ModeleAttache);
    // The slur values start as the next new slur's.
    LiaisonCoulee defaut;
    GetStyleLiaisonDefaut(&defaut);
    // The start and end fields are kept from the freshly initialised attachment, so that only the
    // look of the default slur is taken and not its links.
    defaut.debut = ModeleAttache.coulee.debut;
    defaut.fin = ModeleAttache.coulee.fin;
    ModeleAttache.coulee = defaut;
    if (slidersGardes) {
        ModeleAttache.coulee.valeur = valeurLiaison;
        ModeleAttache.coulee.trait = traitLiaison;
    }
    // ModeleAttache has just been rebuilt, so content edited in an earlier opening must not be
    // applied from it.
    sRequete.contenuAApplique = 0;
    // The text styles start as a new staff text and the first jump mark
    // template are drawn, then keep what the user chose.
    if (sRequete.styleTextes.taille == 0) {
        sRequete.styleTextes.police = GetPoliceStandard(0);
        sRequete.styleTextes.taille = 10;
        sRequete.styleTextes.face = kFaceFondTransparent;
    }
    if (sRequete.styleMarques.taille == 0) {
        sRequete.styleMarques.police = GetPoliceStandard(0);
        sRequete.styleMarques.taille = 12;
    }
    // Has to come after styleTextes is filled, because that style is the fallback when there is no
    // usable jump mark template.
    if (sRequete.styleRenvois.taille == 0) {
        const Renvoi *modele = GetModeleRenvoi(0);
        if (modele && modele->style.taille > 0)
            sRequete.styleRenvois = modele->style;
        else
            sRequete.styleRenvois = sRequete.styleTextes;
    }
    // Transposition has no option box: any value other than 0 is applied. Left over from the last
    // time, it would move the notes again at the next OK.
    sRequete.transposition = 0;
    // These three switches start on the radio that stores 0. For option 37, whose items are 38 and
    // 39 with values 1 and 0, that is item 39.
    sRequete.valeur[kPageOptionsNotes][37] = 0;
    sRequete.valeur[kPageOptionsNotes][40] = 0;
    sRequete.valeur[kPageOptionsNotes][53] = 0;
}

namespace {

// Page 2: the attachment removed, or its number, value and switches
// replaced where it has one.
void ModifieAttache(PorteeHdl portee, int32_t i)
{
    // Removal wins over the other options of the page. Nothing is left to write to afterwards, so
    // it returns at once.
    if (Coche(kPageOptionsAttache, 25)) {
        EffaceAttributsElement(portee, i);
        return;
    }
    AttributsElement *a = GetAttributsElementIndex(portee, i);
    if (!a)
        return;
    if (Coche(kPageOptionsAttache, 6))
        a->reglagesChiffrage = (uint16_t)sRequete.numeroAttache;
    if (Coche(kPageOptionsAttache, 8))
        a->reglagesChiffrage2[0] = sRequete.valeurAttache;
    // The five switches lie in two different arrays, gathered here so that switch k belongs to
    // option 10 + 3k: 10, 13, 16, 19 and 22. The pointers stay good because the loop below only
    // writes bytes.
    uint8_t *interrupteurs[5] = {&a->reglagesChiffrage2[1], &a->reglagesChiffrage2[2], &a->reglagesChiffrage2[3],
                                 &a->octets3[0], &a->octets3[1]};
    // Each switch has its own byte and its own option, so this order does not affect the result.
    static const int16_t kOrdre[5] = {0, 1, 2, 4, 3};
    for (int16_t k : kOrdre) {
        const int16_t option = (int16_t)(10 + 3 * k);
        if (Coche(kPageOptionsAttache, option))
            *interrupteurs[k] = (uint8_t)(Valeur(kPageOptionsAttache, option) != 0);
    }
}

// Page 3: the slur that starts at element i takes the ticked values. The
// side follows the arc block: a negative apex height puts the arc above
// its notes, as negative start and end y offsets move its ends up.
void ModifieLiaisonCoulee(PorteeHdl portee, int32_t i)
{
    // Works on a copy: the slur is read, changed field by field and written back once. An element
    // where no slur starts is left alone.
    LiaisonCoulee c;
    if (!GetLiaisonCoulee(portee, i, &c))
        return;
    const LiaisonCoulee &m = ModeleAttache.coulee;
    const int16_t p = kPageOptionsLiaison;
    // Set by any change to the ends, the apex or the side. Thickness, colour, line style and the
    // sliders do not count as shape.
    bool forme = false;
    if (Coche(p, 6))
        c.dxDebut = m.dxDebut, forme = true;
    if (Coche(p, 8))
        c.dyDebut = m.dyDebut, forme = true;
    if (Coche(p, 10))
        c.dxFin = m.dxFin, forme = true;
    if (Coche(p, 12))
        c.dyFin = m.dyFin, forme = true;
    if (Coche(p, 14))
        c.positionSommet = m.positionSommet, forme = true;
    if (Coche(p, 16))
        c.hauteurSommet = m.hauteurSommet, forme = true;
    if (Coche(p, 18))
        c.epaisseur = m.epaisseur;
    if (Coche(p, 20))
        c.couleur = m.couleur;
    if (Coche(p, 25))
        c.styleTrait = m.styleTrait;
    // The mask keeps the type within 0..3, the four values of the radio group for option 27.
    if (Coche(p, 27))
        c.type = (uint32_t)(Valeur(p, 27) & 3);
    if (Coche(p, 32))
        c.valeur = m.valeur;
    if (Coche(p, 35))
        c.trait = m.trait;
    // If both sides are ticked, below wins. The dialog keeps the two boxes exclusive, but a
    // request filled elsewhere may hold both.
    const bool dessus = Coche(p, 23) && !Coche(p, 24);
    if (Coche(p, 23) || Coche(p, 24)) {
        // Keeps the size and forces the sign. Above turns 12 into -12 and leaves -12 as it is;
        // below does the reverse. Zero stays zero. This runs after the ticked values were copied,
        // so a height just typed is turned to the chosen side too.
        auto cote = [dessus](int32_t v) { return dessus ? -(v < 0 ? -v : v) : (v < 0 ? -v : v); };
        // -32768 has no positive counterpart in 16 bits, so for below it becomes 32767. The two
        // offsets get the same care in 8 bits, where -128 becomes 127.
        c.hauteurSommet = (int16_t)(c.hauteurSommet == -32768 ? (dessus ? -32768 : 32767) : cote(c.hauteurSommet));
        c.dyDebut = (int8_t)(c.dyDebut == -128 ? (dessus ? -128 : 127) : cote(c.dyDebut));
        c.dyFin = (int8_t)(c.dyFin == -128 ? (dessus ? -128 : 127) : cote(c.dyFin));
        forme = true;
    }
    // A shape given here is the user's: the automatic shape leaves it.
    if (forme)
        c.formeFixee = 1;
    SetLiaisonCoulee(portee, i, &c);
    // Runs after the slur is stored because it works on the staff's slur and not on the copy. The
    // side comes from the apex sign, so an above or below chosen in the same pass is respected: a
    // height of -40 passes 1.
    if (Coche(p, 34))
        CalculeFormeLiaisonCoulee(portee, i, c.hauteurSommet < 0 ? 1 : 0, 1);
}

// Page 9: the beam link that starts at element i, its counts recomputed
// first when asked, then the ticked values.
void ModifieLienSecond(PorteeHdl portee, int32_t i)
{
    const int16_t p = kPageOptionsLien;
    // The counts are recomputed on the stored link before it is read, so that a begin or end count
    // ticked as well replaces the computed one.
    if (Coche(p, 22))
        AjusteLigaturesLien(portee, i);
    Ligature l;
    if (!GetLigature(portee, i, &l))
        return;
    const Ligature &m = ModeleAttache.ligature;
    if (Coche(p, 6))
        l.position = m.position;
    if (Coche(p, 8))
        l.barresDebut = m.barresDebut;
    if (Coche(p, 10))
        l.barresFin = m.barresFin;
    if (Coche(p, 12))
        l.epaisseur = m.epaisseur;
    if (Coche(p, 14))
        l.ecart = m.ecart;
    if (Coche(p, 16))
        l.exterieur = (uint8_t)(Valeur(p, 16) != 0);
    if (Coche(p, 19))
        l.finNolet = (uint8_t)(Valeur(p, 19) != 0);
    SetLigature(portee, i, &l);
}

// The link that starts at element i of `genre` taken off it; its other
// end is cleared by the rebuild of the score's links that follows, and
// the attachment freed when nothing else holds it.
void SupprimeDebutLien(PorteeHdl portee, int32_t i, int16_t genre)
{
    // The test on the attachment comes first, so the link lookup is made only for an element that
    // has one. An element where no link of this kind starts is left as it is.
    if (Elts(portee)[i].attributs == kPasDAttribut || !GetNumeroLienDebut(portee, i, nullptr, genre))
        return;
    SetDebutLien(portee, i, 0, nullptr, genre);
}

} // namespace

// The callback AppliqueSurSelection runs on one element. The element's own fields come first, then
// the slur and beam, the attachment, the link removals and the marks. Several of those calls may
// move the staff's blocks, so e is taken again before it is used after them.
void ModifieElementSelection(PorteeHdl portee, int32_t i, intptr_t, uint8_t *traite, int16_t *)
{
    if (!portee || i < 0 || i >= (*portee)->nbElements)
        return;
    EltPortee *e = &Elts(portee)[i];
    // Negative heights are rests and other staff objects. The answer stays true for the whole
    // call, since transposition below never lets a note go under 0.
    const bool note = e->hauteur >= 0;
    const EltPortee &m = ModeleElement;
    if (Coche(kPageOptionsJeu, 6))
        e->decalageArpege = m.decalageArpege;
    if (Coche(kPageOptionsJeu, 10))
        e->longueurJouee = m.longueurJouee;
    if (Coche(kPageOptionsJeu, 8))
        e->velocite = m.velocite;
    if (Coche(kPageOptionsNotes, 6))
        e->drapeaux = Bit(e->drapeaux, 0x02, Valeur(0, 6) != 0);
    if (Coche(kPageOptionsNotes, 9)) {
        // 1 sets the direction bit and 2 clears it. 0 only drops the forced direction and leaves
        // the bit as it was, for PlaceObjetsAccord to work from.
        const int16_t sens = Valeur(0, 9);
        e->hampeForcee = (uint8_t)sens;
        if (sens != 0)
            e->drapeaux = Bit(e->drapeaux, 0x04, sens == 1);
        PlaceObjetsAccord(portee, i);
        e = &Elts(portee)[i];
    }
    // Bit 0x08 is shared by two options, this one for notes and 43 for rests. The tests on the
    // height keep a change to one from touching the other.
    if (Coche(kPageOptionsNotes, 13) && note)
        e->drapeaux = Bit(e->drapeaux, 0x08, Valeur(0, 13) != 0);
    if (Coche(kPageOptionsNotes, 43) && e->hauteur == kHauteurSilence)
        e->drapeaux = Bit(e->drapeaux, 0x08, Valeur(0, 43) != 0);
    if (Coche(kPageOptionsNotes, 46))
        e->drapeaux = Bit(e->drapeaux, 0x10, Valeur(0, 46) != 0);
    if (Coche(kPageOptionsNotes, 49)) {
        // The element options: the tuplet block's six style bits, its hook
        // when the template gives one, its ratio text value when the
        // element's number style now shows it.
        Nolet n = NoletElement(e);
        // The tuplet settings are handled as a struct and copied back whole with memcpy, because
        // the element stores them as a block. The fields not touched here therefore come back
        // unchanged.
        const Nolet t = NoletElement(&m);
        // The top two bits stay the element's and the six low ones come from the template: 0xC5
        // with a template of 0x12 gives 0xD2.
        n.drapeaux = (uint8_t)((n.drapeaux & 0xC0) | (t.drapeaux & 0x3F));
        if (t.dessin[kOctetNoletCrochet] != 0)
            n.dessin[kOctetNoletCrochet] = t.dessin[kOctetNoletCrochet];
        // Tested on the merged flags, so the text value is copied when the new style calls for it,
        // whatever the element had before.
        if (n.drapeaux & kNoletStyleChiffre2)
            n.dessin[kOctetNoletTexte] = t.dessin[kOctetNoletTexte];
        memcpy(e->nolet, &n, sizeof n);
    }
    if (Coche(kPageOptionsNotes, 37))
        e->orthographe = Bit(e->orthographe, 0x08, Valeur(0, 37) != 0);
    if (Coche(kPageOptionsNotes, 53))
        e->orthographe = Bit(e->orthographe, 0x20, Valeur(0, 53) != 0);
    if (Coche(kPageOptionsNotes, 40))
        e->orthographe = Bit(e->orthographe, 0x10, Valeur(0, 40) != 0);
    // The spelling takes the three low bits, and the mask 0x38 protects the three switches written
    // above. For example 0x2A with value 3 becomes 0x2B.
    if (Coche(kPageOptionsNotes, 16))
        e->orthographe = (uint8_t)((e->orthographe & 0x38) | (Valeur(0, 16) & 0x07));
    if (Coche(kPageOptionsNotes, 23))
        e->octets1[1] = m.octets1[1];
    if (Coche(kPageOptionsNotes, 25) && note)
        e->longueurHampe = m.longueurHampe;
    if (Coche(kPageOptionsNotes, 27))
        e->octet2 = m.octet2;
    // Follows option 27 because both write octet2. When both are ticked, notes keep the general
    // offset and elements with a negative height end with the rest offset.
    if (Coche(kPageOptionsNotes, 29) && e->hauteur < 0)
        e->octet2 = (uint8_t)sRequete.decalageSilences;
    if (Coche(kPageOptionsNotes, 31))
        e->styleTete = m.styleTete;
    // The written value never outlasts the duration.
    if (Coche(kPageOptionsNotes, 34))
        e->dureeSecondaire = m.dureeSecondaire < e->duree ? m.dureeSecondaire : e->duree;
    // A pitch that would leave 0..127 stops at the end: below 0 the byte
    // would read as a rest or another staff object.
    if (note && sRequete.transposition != 0) {
        // Computed in 32 bits so that the sum cannot wrap before it is limited. A note at 125
        // moved by 5 stops at 127, and a note at 4 moved by -10 stops at 0.
        int32_t h = e->hauteur + sRequete.transposition;
        h = h < 0 ? 0 : h > kHauteurMax ? kHauteurMax : h;
        e->hauteur = (int8_t)h;
    }
    // Slurs and beam links live in the attachment, so an element without one has nothing to change
    // here.
    if (e->attributs != kPasDAttribut) {
        ModifieLiaisonCoulee(portee, i);
        ModifieLienSecond(portee, i);
        e = &Elts(portee)[i];
    }
    if (Coche(kPageOptionsPositions, 6))
        e->decalageAccord = 0;
    // Clears the two top flag bits and the work mark, and keeps the six low bits, which include
    // those set by the options above.
    if (Coche(kPageOptionsPositions, 7)) {
        e->drapeaux &= 0x3F;
        e->marqueTravail = 0;
    }
    // Comes after the slur and beam values and before the marks. An attachment removed here takes
    // those values with it, while a mark added afterwards can still give the element a new one.
    ModifieAttache(portee, i);
    // Removal follows the value changes, so ticking both still removes the link. Only the start is
    // cleared here: ModifieOptionsPartition must rebuild the score's links afterwards.
    if (Coche(kPageOptionsLiaison, 22))
        SupprimeDebutLien(portee, i, kLienArc);
    if (Coche(kPageOptionsLien, 23))
        SupprimeDebutLien(portee, i, kLienLigature);
    ModifieMarques(portee, i);
    e = &Elts(portee)[i];
    if (Coche(kPageOptionsNotes, 51))
        e->octet5 = m.octet5;
    // Set for every valid element, even when no option was ticked. The pointer may be null.
    if (traite)
        *traite = 1;
}

namespace {

// A text touches the span when it starts or ends in it, or covers it.
bool TexteDansPlage(const TextePortee *t, int32_t debut, int32_t fin)
{
    // Both ends of the span count. For 10..20 a text at 5..10 touches and one at 2..30 covers. For
    // an empty span at 10 the covering case is off, so a text at 5..30 does not touch but one at
    // 10..30 does.
    return (t->debut >= debut && t->debut <= fin) || (t->fin >= debut && t->fin <= fin) ||
           (debut < fin && t->debut <= debut && t->fin > fin);
}

// The staff texts of the selected span: deleted, or given the chosen style.
void ModifieTextesSelection(PartitionHdl partition)
{
    const bool efface = Coche(kPageOptionsTextes, 8);
    if (!efface && !Coche(kPageOptionsTextes, 6))
        return;
    const LongRect sel = (*partition)->selection;
    // In the selection rectangle top and bottom are staff indices and left and right are times. A
    // negative top ends the loop at once, and a bottom past the last staff is cut off by
    // nbPortees.
    for (int32_t k = sel.top; k >= 0 && k <= sel.bottom && k < (*partition)->nbPortees; k++) {
        PorteeHdl portee = (*partition)->portees[k];
        if (!portee || GetNbTextesPortee(portee) <= 0)
            continue;
        // Goes from the last text to the first, so that a deletion shifts only texts already seen.
        // The pointer is also computed afresh on each turn.
        for (int16_t n = (int16_t)(GetNbTextesPortee(portee) - 1); n >= 0; n--) {
            TextePortee *t = &((TextePortee *)*(*portee)->textes)[n];
            if (!TexteDansPlage(t, sel.left, sel.right))
                continue;
            if (efface)
                SupprimeTextePortee(portee, n);
            else
                t->style = sRequete.styleTextes;
        }
        MarquePorteeModifiee(portee);
    }
}

// The jump marks of the selected bars: deleted, or restyled and put back
// at their places.
void ModifieRenvoisSelection(PartitionHdl partition)
{
    // Deletion wins over restyling and over resetting the offsets, which can both apply to the
    // same mark.
    const bool efface = Coche(kPageOptionsRenvois, 9);
    if (!efface && !Coche(kPageOptionsRenvois, 7) && !Coche(kPageOptionsRenvois, 6))
        return;
    int32_t premiere = 0, derniere = 0;
    GetMesuresSpanPartition(partition, &premiere, &derniere, false);
    // Goes backwards for the same reason as the texts: removing mark i must not change the indices
    // still to visit. The bar range includes both of its ends.
    for (int16_t i = (int16_t)(GetNbRenvois(partition) - 1); i >= 0; i--) {
        Renvoi *r = GetRenvoi(partition, i);
        if (!r || r->mesure < premiere || r->mesure > derniere)
            continue;
        if (efface) {
            SupprimeRenvoi(partition, i, true);
            continue;
        }
        if (Coche(kPageOptionsRenvois, 7))
            r->style = sRequete.styleRenvois;
        // With both offsets at 0 the mark goes back to its unshifted place.
        if (Coche(kPageOptionsRenvois, 6))
            r->decalageH = r->decalageV = 0;
    }
}

} // namespace

// Applies the request to the score. It relies on the request and the two templates being filled
// already, and opens no dialog, so it can be called with a request set up in code.
void ModifieOptionsPartition(SDoc *doc)
{
    PartitionHdl partition = doc ? doc->partitionCourante : nullptr;
    if (!partition)
        return;
    GrafPtr sauve = nullptr;
    GetPort(&sauve);
    // The work needs the document's port as the current one. The caller's port is saved above and
    // put back at the end.
    SetPortDocument(doc);
    SetCurseur(kCurseurAttente);
    // Has to come before the first change, so that the undo holds the staves as they were.
    PrepareUndo(doc, kPartiePortees, kActionOptionsPartition);
    // With nothing selected the options go to the whole score. The selection is saved first, since
    // SelectionneTout replaces it.
    const bool vide = !IsSelectionNonVide(partition);
    const LongRect avant = (*partition)->selection;
    if (vide)
        SelectionneTout(partition);
    // Each staff that changed is placed again at its end (FinPorteeOptions).
    AppliqueSurSelection(partition, ModifieElementSelection, FinPorteeOptions, 0, 0, nullptr);
    // Must run after the element pass, which may have taken off the start of a link and left its
    // other end behind.
    RecalculeLiaisonsPartition(partition);
    ModifieTextesSelection(partition);
    ModifieRenvoisSelection(partition);
    // Restored only now, because the staff text pass reads the selection from the score. Restoring
    // it earlier would leave an empty selection to work on.
    if (vide)
        (*partition)->selection = avant;
    _SetPort(sauve);
    MarqueDocumentModifie(doc, 0);
    MetAJourFenetreDocument(doc, kMajContenu);
}

// ---------------------------------------------------------------------------
// The dialog

namespace {

enum {
    kDialogueOptions = 5100,
    kTongOptions = 1005,
    kPlacementCentre = 3,
    kListeNomsMarques = 1003,
    // Page 0.
    kItemCouleur = 24,
    kItemLongueurHampe = 26,
    kItemDecalage = 28,
    kItemDecalageSilences = 30,
    kItemApercuTete = 32,
    kItemFormeTete = 33,
    kItemApercuDuree = 35,
    kItemMenuDuree = 36,
    kItemTaille = 52,
    kItemOptionsElement = 50,
    kFormeTeteMax = 27,
    kTicksNoireOptions = 40320,
    // Page 1.
    kItemAjoute = 6,
    // The three mode items follow one another in the order of the modes: code turns a mode into an
    // item by adding kItemAjoute and back by subtracting it. Moving one of them breaks both
    // directions.
    kItemSupprime = 7,
    kItemModifie = 8,
    kItemGenreChoisi = 9,
    kItemTousGenres = 10,
    kItemListeMarques = 11,
    kItemGlypheVariante = 13,
    kItemNomVariante = 14,
    kItemPlacementA = 25,
    kItemPlacementB = 26,
    kItemContenu = 27,
    kItemNomSurvole = 28,
    kItemStyleMarque = 30,
    kItemAutreA = 35,
    kItemAutreB = 36,
    kColonnesMarques = 10,
    // Page 4.
    kItemDecalageTemps = 7,
    kItemVelocite = 9,
    kItemLongueurJouee = 11,
    // Page 6.
    kItemTransposition = 8,
    // Page 2.
    kItemNumeroAttache = 7,
    kItemValeurAttache = 9,
    kListeValeursAttache = 1049,
    kNumeroAttacheMax = 512,
    // Pages 7 and 8: the buttons that edit the style to give.
    kItemStyleRenvois = 8,
    kItemStyleTextes = 7,
    // Page 3: the numbers of the start and end offsets, the apex and the
    // thickness, the colour swatch, the line style button and the two
    // sliders.
    kItemDxDebut = 7,
    // On the slur page each value item follows its option box, here 7 after 6, and 36 after 35.
    // ClicOngletOptions relies on this when it ticks item - 1. The Jeu items and the two beam
    // counts do the same.
    kItemDyDebut = 9,
    kItemDxFin = 11,
    kItemDyFin = 13,
    kItemPositionSommet = 15,
    kItemHauteurSommet = 17,
    kItemEpaisseurLiaison = 19,
    kItemCouleurLiaison = 21,
    kItemDessus = 23,
    kItemDessous = 24,
    kItemStyleTrait = 26,
    kItemValeurLiaison = 33,
    kItemTraitLiaison = 36,
    kListeStylesTrait = 1088,
    // Page 9: the beam's position, its two counts (buttons), thickness and gap.
    kItemPositionLien = 7,
    kItemBarresDebut = 9,
    kItemBarresFin = 11,
    kItemEpaisseurLien = 13,
    kItemEcartLien = 15,
    kListeBarres = 1090
};

// An option's radio group: its items from `premier` on, each storing its value.
struct GroupeRadio {
    // Button premier + k stores valeurs[k] in the request. For option 16, item 17 stores 2, item
    // 18 stores 0 and item 19 stores 1, so the order on screen need not be that of the values.
    int16_t page, option, premier, nb;
    int16_t valeurs[6];
};
// A row with nb 0 describes no buttons, and the loops over this table skip it.
const GroupeRadio kGroupes[] = {
    {0, 6, 7, 2, {1, 0}},   {0, 9, 10, 3, {1, 2, 0}},  {0, 13, 14, 2, {1, 0}},
    {0, 43, 44, 2, {1, 0}}, {0, 46, 47, 2, {1, 0}},    {0, 16, 17, 6, {2, 0, 1, 3, 4, 5}},
    {0, 37, 38, 2, {1, 0}}, {0, 40, 41, 2, {1, 0}},    {0, 53, 54, 2, {1, 0}},
    {1, 15, 16, 2, {1, 0}}, {1, 18, 19, 2, {1, 0}},    {1, 21, 22, 2, {1, 0}},
    {1, 31, 32, 2, {1, 0}}, {2, 10, 11, 2, {1, 0}},    {2, 13, 14, 2, {1, 0}},
    {2, 16, 17, 2, {1, 0}}, {2, 19, 20, 2, {1, 0}},    {2, 22, 23, 2, {1, 0}},
    {3, 27, 28, 4, {0, 1, 2, 3}}, {9, 16, 17, 2, {1, 0}}, {9, 19, 20, 2, {1, 0}},
    {6, -1, 0, 0, {0}},
};

// The option checkboxes of each page; -1 ends a row.
const int16_t kOptionsPage0[] = {6, 9, 13, 43, 46, 49, 16, 37, 40, 53, 23, 25, 27, 29, 31, 34, 51, -1};
// A page's list drives the filling of its boxes, their reading back and the handling of clicks. A
// box left out is neither shown as ticked nor read.
const int16_t kOptionsPage1[] = {12, 15, 18, 21, 31, 24, 34, 29, -1};
const int16_t kOptionsPage2[] = {6, 8, 10, 13, 16, 19, 22, 25, -1};
const int16_t kOptionsPage3[] = {6, 8, 10, 12, 14, 16, 18, 20, 22, 23, 24, 25, 27, 32, 34, 35, -1};
const int16_t kOptionsPage4[] = {6, 8, 10, -1};
// The transposition, item 8 on that page, has no box of its own: its value alone decides whether
// it applies.
const int16_t kOptionsPage6[] = {6, 7, -1};
const int16_t kOptionsPage7[] = {6, 7, 9, -1};
const int16_t kOptionsPage8[] = {6, 8, -1};
const int16_t kOptionsPage9[] = {6, 8, 10, 12, 14, 16, 19, 22, 23, -1};

// Returns null for a page with no list, so loops over the result test the pointer before they read
// from it.
const int16_t *OptionsDePage(int16_t page)
{
    switch (page) {
    case kPageOptionsNotes: return kOptionsPage0;
    case kPageOptionsMarques: return kOptionsPage1;
    case kPageOptionsAttache: return kOptionsPage2;
    case kPageOptionsLiaison: return kOptionsPage3;
    case kPageOptionsLien: return kOptionsPage9;
    case kPageOptionsJeu: return kOptionsPage4;
    case kPageOptionsPositions: return kOptionsPage6;
    case kPageOptionsRenvois: return kOptionsPage7;
    case kPageOptionsTextes: return kOptionsPage8;
    default: return nullptr;
    }
}

bool EstOption(int16_t page, int16_t item)
{
    const int16_t *o = OptionsDePage(page);
    for (; o && *o >= 0; o++)
        if (*o == item)
            return true;
    return false;
}

const GroupeRadio *GroupeDeRadio(int16_t page, int16_t item)
{
    // An item outside the page's groups gives null, which ClicOngletOptions takes as not being a
    // radio button.
    for (const GroupeRadio &g : kGroupes)
        if (g.page == page && g.nb > 0 && item >= g.premier && item < g.premier + g.nb)
            return &g;
    return nullptr;
}

// The kinds of the list: those of the three mark palettes, in their order.
const int16_t kPalettesMarques[] = {6013, 6014, 6015};

struct CaseMarque {
    // The table belongs to the palette and is only borrowed. rang counts from 0 within that table,
    // not within the whole list.
    const int16_t *table;
    int16_t nb, rang;
};

int16_t NbDansTable(const int16_t *t)
{
    int16_t n = 0;
    // 255 ends a table and is not counted. A null table gives 0, so CaseDeRang simply passes over
    // it.
    while (t && t[n] != 255)
        n++;
    return n;
}

// The palette table, its length and the kind's place for cell `k`; false
// past the last kind.
bool CaseDeRang(int16_t k, CaseMarque *c)
{
    // Takes each table's length off k until k falls inside one. With tables of 30 and 20 kinds,
    // cell 35 is place 5 of the second, and cell 50 is past the end. k must not be negative.
    for (int16_t id : kPalettesMarques) {
        const int16_t *t = GetTableMarquesPalette(id);
        const int16_t nb = NbDansTable(t);
        if (k < nb) {
            *c = {t, nb, k};
            return true;
        }
        k = (int16_t)(k - nb);
    }
    return false;
}

int16_t GenreDeCase(int16_t k)
{
    CaseMarque c;
    return CaseDeRang(k, &c) ? c.table[c.rang] : -1;
}

void RectCase(DialogPtr d, int16_t k, Rect *r)
{
    Rect liste;
    GetRectItem(d, kItemListeMarques, &liste);
    // Ten columns share the width, and the pixels left by the division stay empty at the right.
    // Cell 23 is in column 3 and row 2, so its top is 40 pixels below the list's.
    const int16_t l = (int16_t)((liste.right - liste.left) / kColonnesMarques);
    const int16_t h = 20;
    r->left = (int16_t)(liste.left + (k % kColonnesMarques) * l);
    r->top = (int16_t)(liste.top + (k / kColonnesMarques) * h);
    r->right = (int16_t)(r->left + l);
    r->bottom = (int16_t)(r->top + h);
}

// The cell under a point of the list, -1 when none.
int16_t CaseSous(DialogPtr d, Point p)
{
    // Tries the cells one by one with the same rectangles the drawing uses, so a click always
    // finds the cell seen there. The loop ends when CaseDeRang runs out of kinds.
    for (int16_t k = 0;; k++) {
        CaseMarque c;
        if (!CaseDeRang(k, &c))
            return -1;
        Rect r;
        RectCase(d, k, &r);
        if (_PtInRect(p, &r))
            return k;
    }
}

void DessineListeMarques(DialogPtr d, int16_t item)
{
    Rect liste;
    GetRectItem(d, item, &liste);
    EraseRect(&liste);
    for (int16_t k = 0;; k++) {
        CaseMarque c;
        if (!CaseDeRang(k, &c))
            break;
        Rect r;
        RectCase(d, k, &r);
        // The drawing routine takes an item number within one palette, so it gets that palette's
        // table and the place in it, not the cell's number in the list.
        DessineItemMarquesRect((int16_t)(kPremierItemSymbole + c.rang), &r, -1, kOrigineMarquePreferee,
                               kPositionMarquePreferee, c.table, c.nb, 100);
        // Compares kinds and not cells, so a kind present in two palettes would be shown as chosen
        // in both places.
        if (c.table[c.rang] == sRequete.genreMarque) {
            InsetRect(&r, 1, 1);
            _InvertRect(&r);
        }
    }
    _FrameRect(&liste);
}

void DessineSwatch(DialogPtr d, int16_t item, int16_t couleur)
{
    Rect r;
    GetRectItem(d, item, &r);
    RGBColor avant, c;
    // The foreground colour is saved and put back around the fill. Otherwise whatever is drawn
    // next in the dialog would take the swatch's colour.
    GetForeColor(&avant);
    CvtIndexEnRGB(couleur, &c);
    RGBForeColor(&c);
    PaintRect(&r);
    RGBForeColor(&avant);
    DessineCadreGrave(&r);
}

void DessineSwatchOptions(DialogPtr d, int16_t item) { DessineSwatch(d, item, ModeleElement.octets1[1]); }
void DessineSwatchLiaison(DialogPtr d, int16_t item) { DessineSwatch(d, item, (int16_t)ModeleAttache.coulee.couleur); }

// Page 3 item 26: the list-1088 entry of the line style.
void DessineBoutonStyleTrait(DialogPtr d, int16_t item)
{
    // String lists count from 1 and styles from 0, so style 0 shows entry 1. The click handler
    // takes 1 off again.
    DessineBoutonItem(d, item, GetIndChaineUTF(kListeStylesTrait, (int16_t)(ModeleAttache.coulee.styleTrait + 1)));
}

// Page 9 items 9 and 11: the list-1090 entry of a beam count + 2.
void DessineBoutonLien(DialogPtr d, int16_t item)
{
    const Ligature &l = ModeleAttache.ligature;
    // A count of -1 shows entry 1 and a count of 0 entry 2. The menu in ClicOngletOptions undoes
    // this by taking 2 off the entry.
    const int16_t v = item == kItemBarresDebut ? l.barresDebut : l.barresFin;
    DessineBoutonItem(d, item, GetIndChaineUTF(kListeBarres, (int16_t)(v + 2)));
}

int16_t Borne(int16_t v, int16_t min, int16_t max) { return v < min ? min : v > max ? max : v; }

void DessineApercuDuree(DialogPtr d, int16_t item)
{
    Rect r;
    GetRectItem(d, item, &r);
    // Draws the duration held by the durations menu and not the template's, so the preview follows
    // a choice before the page is read back.
    DessineDureeDansRect(&r, GetMenuDurees(), true, false);
}

void DessineApercuTete(DialogPtr d, int16_t item)
{
    Rect r;
    GetRectItem(d, item, &r);
    DessineDureeDansRect(&r, kTicksNoireOptions, true, false);
}

// Item 13: the icon of the chosen placement; item 14: its name, as a
// button that pops up the list of placements.
void DessineVariante(DialogPtr d, int16_t item)
{
    Rect r;
    GetRectItem(d, item, &r);
    EraseRect(&r);
    // A 16 pixel square centred in the item. Rect lists top, left, bottom, right, so the last two
    // are filled once the first two are known.
    Rect icone = {(int16_t)((r.top + r.bottom) / 2 - 8), (int16_t)((r.left + r.right) / 2 - 8), 0, 0};
    icone.bottom = (int16_t)(icone.top + 16);
    icone.right = (int16_t)(icone.left + 16);
    // The icon is drawn dimmed when marks are to be deleted, as the placement has no use then.
    const Boolean actif = sRequete.modeMarques != kMarquesSupprime;
    DessineImage(&icone, GetIconeStyle(sRequete.variante), false, actif ? 100 : 35, actif ? 100 : 0);
}

void DessineNomVariante(DialogPtr d, int16_t item)
{
    DessineBoutonItem(d, item, GetIndChaineUTF(kListeNomsStylesMarque, (int16_t)(GetIndexStyle(sRequete.variante) + 1)));
}

// Page 2: the list-1049 entry c of the attachment value 2 to the power
// c + 1. The value is a byte, so the entries past 128 are not offered.
enum { kEntreeValeurAttacheMax = 6 };
int16_t EntreeValeurAttache(uint8_t valeur)
{
    // Stops at the first power that is not below the value: 32 gives entry 4, as 2 to the power 5
    // is 32. A value between two powers goes up, so 20 also gives 4. Values under 4 give 1, and
    // those above 128 give 6.
    int16_t c = 1;
    while (c < kEntreeValeurAttacheMax && (1u << (c + 1)) < valeur)
        c++;
    return c;
}

void DessineBoutonAttache(DialogPtr d, int16_t item)
{
    DessineBoutonItem(d, item, GetIndChaineUTF(kListeValeursAttache, EntreeValeurAttache(sRequete.valeurAttache)));
}

// Whether item 27 can edit the content of a kind: a kind with content,
// and an editor for it (the text kinds, or content fields in the record),
// while the mode adds or modifies.
bool ContenuEditable(int16_t genre)
{
    // A positive kind is required, so the choice of all kinds never offers a content to edit.
    if (genre <= 0 || sRequete.modeMarques == kMarquesSupprime || !EstContenuMarqueEditable(genre))
        return false;
    if (EstGenreTexte(genre))
        return true;
    ControleParametreMarque c[8];
    return ControlesParametresMarque(&ModeleAttache, -1, genre, c) > 0;
}

// Item 27: the content editor of the chosen kind. The template starts
// from the kind's own values the first time.
bool EditeContenu(int16_t genre)
{
    if (!ContenuEditable(genre))
        return false;
    if (EstGenreTexte(genre)) {
        // Edited as a copy, so that leaving the editor without accepting keeps the earlier
        // template. The other kinds below are treated the same way.
        MarqueElement m = sRequete.modeleMarque;
        m.genre = (uint16_t)genre;
        if (!EditeStyleTexteMarque(&m))
            return false;
        sRequete.modeleMarque = m;
        return true;
    }
    AttributsElement modele = ModeleAttache;
    // The kind's own values are loaded only while no content is pending, so a second edit starts
    // from what was given in the first. Choosing another kind clears the flag, which keeps one
    // kind's values from being shown for another.
    if (!sRequete.contenuAApplique)
        RechargeParametresMarque(genre, nullptr, &modele);
    if (!EditeContenuMarque(nullptr, 0, nullptr, &modele, -1, genre, 0))
        return false;
    ModeleAttache = modele;
    return true;
}

// A second click on the same cell of the kinds within the double-click time.
bool DoubleClicCase(int16_t k)
{
    static int16_t derniere = -1;
    static uint32_t quand = 0;
    const uint32_t maintenant = TickCount();
    // The unsigned subtraction gives the right delay even when the tick counter wraps round.
    const bool double_ = k == derniere && maintenant - quand <= (uint32_t)GetDblTime();
    // After a double click the cell is forgotten, so a quick third click starts a new pair instead
    // of counting as another double click.
    derniere = double_ ? (int16_t)-1 : k;
    quand = maintenant;
    return double_;
}

// The kind whose name is on display, -1 when none. -2 matches neither case, so the first pass of
// the hover handler sets the text.
int16_t sDernierSurvole = -2;
// Created when the Notes page is prepared and read when that page is read back.
ControlHandle sControleTete;

// Page 1: which items the mode allows.
void ActiveMarques(DialogPtr d)
{
    const int16_t mode = sRequete.modeMarques;
    // Adding marks of all kinds at once makes no sense, so that radio is offered only for deleting
    // and modifying.
    ActiveItem(d, kItemTousGenres, mode == kMarquesAjoute ? 0 : 1);
    const int16_t proprietes = mode == kMarquesSupprime ? 0 : 1;
    // Covers the property items in one run, leaving out two: the hovered name, which is only a
    // display, and the content button, which depends on the kind as well as on the mode and is set
    // below.
    for (int16_t item = 12; item <= 36; item++)
        if (item != kItemNomSurvole && item != kItemContenu)
            ActiveItem(d, item, proprietes);
    ActiveItem(d, kItemContenu, ContenuEditable(sRequete.genreMarque) ? 1 : 0);
}

// Fills a page from the request and the templates when it is shown. LitOngletOptions is its
// mirror, so a value added to one generally needs its counterpart in the other.
void PrepareOngletOptions(ContexteDialogue *contexte, int16_t page, Handle)
{
    DialogPtr d = contexte->dialogue;
    if (page == kPageOptionsNotes) {
        // These three always start unticked, their radios off.
        sRequete.coche[0][43] = sRequete.coche[0][46] = sRequete.coche[0][49] = 0;
        sRequete.valeur[0][43] = sRequete.valeur[0][46] = 0;
    }
    for (const int16_t *o = OptionsDePage(page); o && *o >= 0; o++)
        SetValeurItem(d, *o, sRequete.coche[page][*o]);
    for (const GroupeRadio &g : kGroupes) {
        if (g.page != page || g.nb <= 0)
            continue;
        // A stored value that matches none of the group's buttons falls back to the last one, so
        // one button is always chosen.
        int16_t choisi = (int16_t)(g.premier + g.nb - 1);
        for (int16_t k = 0; k < g.nb; k++)
            if (g.valeurs[k] == sRequete.valeur[page][g.option])
                choisi = (int16_t)(g.premier + k);
        SetGroupeRadio(d, g.premier, (int16_t)(g.premier + g.nb - 1), choisi);
    }
    switch (page) {
    case kPageOptionsNotes:
        DefAfficheItem(d, kItemCouleur, (ControlUserItemProcPtr)DessineSwatchOptions);
        SetNombreItem(d, kItemLongueurHampe, ModeleElement.longueurHampe);
        // octet2 is a byte holding a signed offset, so it is shown through int8_t: 0xFD appears as
        // -3.
        SetNombreItem(d, kItemDecalage, (int8_t)ModeleElement.octet2);
        SetNombreItem(d, kItemDecalageSilences, sRequete.decalageSilences);
        sControleTete = CreeControleStandard(d, kItemFormeTete, ModeleElement.styleTete, 0, kFormeTeteMax);
        DefAfficheItem(d, kItemApercuTete, (ControlUserItemProcPtr)DessineApercuTete);
        InstalleMenuDurees(d, kItemMenuDuree, nullptr);
        // The durations menu keeps its own current value. It is set here from the template and
        // read back by LitOngletOptions.
        SetMenuDurees((int32_t)ModeleElement.dureeSecondaire);
        DefAfficheItem(d, kItemApercuDuree, (ControlUserItemProcPtr)DessineApercuDuree);
        InstallePotardItem(d, kItemTaille, ModeleElement.octet5);
        break;
    case kPageOptionsMarques:
        SetGroupeRadio(d, kItemAjoute, kItemModifie, (int16_t)(kItemAjoute + sRequete.modeMarques));
        SetGroupeRadio(d, kItemGenreChoisi, kItemTousGenres,
                       sRequete.genreMarque == kToutesMarques ? kItemTousGenres : kItemGenreChoisi);
        DefAfficheItem(d, kItemListeMarques, (ControlUserItemProcPtr)DessineListeMarques);
        DefAfficheItem(d, kItemGlypheVariante, (ControlUserItemProcPtr)DessineVariante);
        DefAfficheItemSurvol(d, kItemNomVariante, (ControlUserItemProcPtr)DessineNomVariante);
        InstallePotardItem(d, kItemPlacementA, sRequete.placement[0]);
        InstallePotardItem(d, kItemPlacementB, sRequete.placement[1]);
        InstallePotardItem(d, kItemAutreA, sRequete.autres[0]);
        InstallePotardItem(d, kItemAutreB, sRequete.autres[1]);
        sDernierSurvole = -2;
        // Comes last because it enables or disables items set up above.
        ActiveMarques(d);
        break;
    case kPageOptionsAttache:
        SetNombreItem(d, kItemNumeroAttache, sRequete.numeroAttache);
        DefAfficheItemSurvol(d, kItemValeurAttache, (ControlUserItemProcPtr)DessineBoutonAttache);
        break;
    case kPageOptionsLiaison: {
        const LiaisonCoulee &c = ModeleAttache.coulee;
        SetNombreItem(d, kItemDxDebut, c.dxDebut);
        SetNombreItem(d, kItemDyDebut, c.dyDebut);
        SetNombreItem(d, kItemDxFin, c.dxFin);
        SetNombreItem(d, kItemDyFin, c.dyFin);
        SetNombreItem(d, kItemPositionSommet, c.positionSommet);
        SetNombreItem(d, kItemHauteurSommet, c.hauteurSommet);
        SetNombreItem(d, kItemEpaisseurLiaison, c.epaisseur);
        DefAfficheItem(d, kItemCouleurLiaison, (ControlUserItemProcPtr)DessineSwatchLiaison);
        DefAfficheItemSurvol(d, kItemStyleTrait, (ControlUserItemProcPtr)DessineBoutonStyleTrait);
        InstallePotardItem(d, kItemValeurLiaison, c.valeur);
        InstallePotardItem(d, kItemTraitLiaison, c.trait);
        break;
    }
    case kPageOptionsLien: {
        const Ligature &l = ModeleAttache.ligature;
        SetNombreItem(d, kItemPositionLien, (int16_t)l.position);
        SetNombreItem(d, kItemEpaisseurLien, l.epaisseur);
        SetNombreItem(d, kItemEcartLien, l.ecart);
        DefAfficheItemSurvol(d, kItemBarresDebut, (ControlUserItemProcPtr)DessineBoutonLien);
        DefAfficheItemSurvol(d, kItemBarresFin, (ControlUserItemProcPtr)DessineBoutonLien);
        break;
    }
    case kPageOptionsJeu:
        // The template holds these lengths as floats and the sliders work in whole numbers, so a
        // fraction is dropped.
        InstallePotardItem(d, kItemDecalageTemps, (int32_t)ModeleElement.decalageArpege);
        InstallePotardItem(d, kItemVelocite, ModeleElement.velocite);
        InstallePotardItem(d, kItemLongueurJouee, (int32_t)ModeleElement.longueurJouee);
        break;
    case kPageOptionsPositions:
        SetNombreItem(d, kItemTransposition, sRequete.transposition);
        break;
    default:
        break;
    }
}

// Reads the page back into the request, on OK and on Cancel alike.
Boolean LitOngletOptions(ContexteDialogue *contexte, int16_t page, Boolean)
{
    // Copies the dialog's boxes, radios, numbers and sliders back. Colours, line styles, beam
    // counts and text styles are not read here, because the click handler writes them as soon as
    // they are chosen.
    DialogPtr d = contexte->dialogue;
    for (const int16_t *o = OptionsDePage(page); o && *o >= 0; o++)
        sRequete.coche[page][*o] = GetValeurItem(d, *o) == 1 ? 1 : 0;
    for (const GroupeRadio &g : kGroupes) {
        if (g.page != page || g.nb <= 0)
            continue;
        // If no button of the group is on, the request keeps its earlier value.
        for (int16_t k = 0; k < g.nb; k++)
            if (GetValeurItem(d, (int16_t)(g.premier + k)) == 1)
                sRequete.valeur[page][g.option] = g.valeurs[k];
    }
    switch (page) {
    case kPageOptionsNotes:
        ModeleElement.longueurHampe = (uint8_t)GetNombreItem(d, kItemLongueurHampe);
        // The opposite of the display: -3 goes through int8_t and is stored as the byte 0xFD.
        ModeleElement.octet2 = (uint8_t)(int8_t)GetNombreItem(d, kItemDecalage);
        sRequete.decalageSilences = (int8_t)GetNombreItem(d, kItemDecalageSilences);
        if (sControleTete)
            ModeleElement.styleTete = (uint8_t)GetControl32BitValue(sControleTete);
        ModeleElement.dureeSecondaire = (uint32_t)GetMenuDurees();
        ModeleElement.octet5 = (uint8_t)GetShortPotard(d, kItemTaille);
        break;
    case kPageOptionsMarques:
        for (int16_t m = 0; m < 3; m++)
            if (GetValeurItem(d, (int16_t)(kItemAjoute + m)) == 1)
                sRequete.modeMarques = m;
        // The mode is read just before, because the all kinds choice is not accepted while adding.
        if (GetValeurItem(d, kItemTousGenres) == 1 && sRequete.modeMarques != kMarquesAjoute)
            sRequete.genreMarque = kToutesMarques;
        sRequete.placement[0] = (uint8_t)GetShortPotard(d, kItemPlacementA);
        sRequete.placement[1] = (uint8_t)GetShortPotard(d, kItemPlacementB);
        sRequete.autres[0] = (uint8_t)GetShortPotard(d, kItemAutreA);
        sRequete.autres[1] = (uint8_t)GetShortPotard(d, kItemAutreB);
        break;
    case kPageOptionsAttache: {
        // A number outside 1..512 is not taken.
        int16_t n = 0;
        if (GetNombreItemBorne(d, kItemNumeroAttache, &n, nullptr, 1, kNumeroAttacheMax))
            sRequete.numeroAttache = n;
        break;
    }
    case kPageOptionsLiaison: {
        // Each value within its field's width.
        LiaisonCoulee &c = ModeleAttache.coulee;
        // Limited before the cast: 200 becomes 127, where the cast alone would give -56. The apex
        // position and height are stored without a limit.
        c.dxDebut = (int8_t)Borne(GetNombreItem(d, kItemDxDebut), -128, 127);
        c.dyDebut = (int8_t)Borne(GetNombreItem(d, kItemDyDebut), -128, 127);
        c.dxFin = (int8_t)Borne(GetNombreItem(d, kItemDxFin), -128, 127);
        c.dyFin = (int8_t)Borne(GetNombreItem(d, kItemDyFin), -128, 127);
        c.positionSommet = GetNombreItem(d, kItemPositionSommet);
        c.hauteurSommet = GetNombreItem(d, kItemHauteurSommet);
        c.epaisseur = (int8_t)Borne(GetNombreItem(d, kItemEpaisseurLiaison), -128, 127);
        c.valeur = (uint16_t)GetShortPotard(d, kItemValeurLiaison);
        c.trait = (uint16_t)GetShortPotard(d, kItemTraitLiaison);
        // From now on the sliders hold values the user has seen, so the next opening keeps them
        // instead of the default slur's.
        sSlidersLiaisonLus = true;
        break;
    }
    case kPageOptionsLien: {
        Ligature &l = ModeleAttache.ligature;
        // The position stays within 0..100, the thickness within 1..64 so that the beam cannot
        // vanish, and the gap within 0..64.
        l.position = (uint16_t)Borne(GetNombreItem(d, kItemPositionLien), 0, 100);
        l.epaisseur = Borne(GetNombreItem(d, kItemEpaisseurLien), 1, 64);
        l.ecart = Borne(GetNombreItem(d, kItemEcartLien), 0, 64);
        break;
    }
    case kPageOptionsJeu:
        ModeleElement.decalageArpege = (float)GetShortPotard(d, kItemDecalageTemps);
        ModeleElement.velocite = (uint8_t)GetShortPotard(d, kItemVelocite);
        ModeleElement.longueurJouee = (float)GetShortPotard(d, kItemLongueurJouee);
        break;
    case kPageOptionsPositions:
        // Taken without a limit here. Each note's pitch is limited when the value is applied.
        sRequete.transposition = GetNombreItem(d, kItemTransposition);
        break;
    default:
        break;
    }
    return true;
}

// Ticks the box on screen only. The request learns of it when LitOngletOptions reads the page.
void Coche(DialogPtr d, int16_t option) { SetValeurItem(d, option, 1); }

// Looks first for an option box, then for a radio button, then for the page's own items. Changing
// a value also ticks its option, because an unticked value would never reach the score.
void ClicOngletOptions(ContexteDialogue *contexte, int16_t page, int16_t item, Point souris)
{
    DialogPtr d = contexte->dialogue;
    if (EstOption(page, item)) {
        InverseCaseItem(d, item);
        // Above and below exclude each other.
        if (page == kPageOptionsLiaison && (item == kItemDessus || item == kItemDessous) && GetValeurItem(d, item) == 1)
            SetValeurItem(d, item == kItemDessus ? kItemDessous : kItemDessus, 0);
        return;
    }
    if (const GroupeRadio *g = GroupeDeRadio(page, item)) {
        SetGroupeRadio(d, g->premier, (int16_t)(g->premier + g->nb - 1), item);
        // Choosing a button means wanting the option, so its box is ticked with it.
        Coche(d, g->option);
        return;
    }
    switch (page) {
    case kPageOptionsAttache:
        if (item == kItemValeurAttache) {
            // The mask has one bit for each of the six entries offered, 63 in all, which leaves
            // out any further entry of the list.
            const int16_t c = PopupMenuRessourceEtat(kListeValeursAttache, EntreeValeurAttache(sRequete.valeurAttache),
                                                     (1u << kEntreeValeurAttacheMax) - 1);
            if (c >= 1 && c <= kEntreeValeurAttacheMax && c <= GetNbChainesSTR(kListeValeursAttache)) {
                // The reverse of EntreeValeurAttache: entry 4 gives 32 and entry 6 gives 128, the
                // largest power of two a byte can hold.
                sRequete.valeurAttache = (uint8_t)(1u << (c + 1));
                Coche(d, 8);
            }
            RedessineItem(d, kItemValeurAttache);
        }
        break;
    case kPageOptionsLiaison:
        switch (item) {
        case kItemDxDebut:
        case kItemDyDebut:
        case kItemDxFin:
        case kItemDyFin:
        case kItemPositionSommet:
        case kItemHauteurSommet:
        case kItemEpaisseurLiaison:
        case kItemValeurLiaison:
        // The option is the item just before the value. The number or slider itself is read later
        // by LitOngletOptions.
        case kItemTraitLiaison: Coche(d, (int16_t)(item - 1)); break;
        case kItemCouleurLiaison: {
            int16_t couleur = (int16_t)ModeleAttache.coulee.couleur;
            if (SuitSourisCadreGris(kGrilleStandard256, &couleur)) {
                // A negative index is stored as 0, since the field is unsigned and the cast would
                // turn it into a large number.
                ModeleAttache.coulee.couleur = (uint16_t)(couleur < 0 ? 0 : couleur);
                Coche(d, 20);
                RedessineItem(d, item);
            }
            break;
        }
        case kItemStyleTrait: {
            const int16_t c =
                PopupMenuRessource(kListeStylesTrait, (int16_t)(ModeleAttache.coulee.styleTrait + 1));
            if (c >= 1 && c <= GetNbChainesSTR(kListeStylesTrait)) {
                ModeleAttache.coulee.styleTrait = (uint32_t)(c - 1);
                Coche(d, 25);
            }
            RedessineItem(d, item);
            break;
        }
        default: break;
        }
        break;
    case kPageOptionsLien:
        if (item == kItemBarresDebut || item == kItemBarresFin) {
            Ligature &l = ModeleAttache.ligature;
            // A reference to the field of the clicked button, so that one piece of code serves
            // both counts.
            int16_t &v = item == kItemBarresDebut ? l.barresDebut : l.barresFin;
            const int16_t c = PopupMenuRessource(kListeBarres, (int16_t)(v + 2));
            if (c >= 1 && c <= GetNbChainesSTR(kListeBarres)) {
                v = (int16_t)(c - 2);
                Coche(d, (int16_t)(item - 1));
            }
            RedessineItem(d, item);
        }
        break;
    case kPageOptionsRenvois:
    case kPageOptionsTextes: {
        const bool renvois = page == kPageOptionsRenvois;
        if (item != (renvois ? kItemStyleRenvois : kItemStyleTextes))
            break;
        // The editor works on a copy, which replaces the request's style only when the editor is
        // accepted. The same pattern serves the mark style on page 1.
        StyleTexte style = renvois ? sRequete.styleRenvois : sRequete.styleTextes;
        if (EditeTexteDialogue("", nullptr, &style, nullptr, nullptr, 0, false, true, true, true, true, nullptr, true,
                               -1, "ffffff")) {
            (renvois ? sRequete.styleRenvois : sRequete.styleTextes) = style;
            Coche(d, renvois ? 7 : 6);
        }
        break;
    }
    case kPageOptionsNotes:
        switch (item) {
        case kItemOptionsElement:
            // The element options dialog works directly on the template. Option 49 then carries
            // its tuplet settings to the elements.
            if (DialogueOptionsElement(&ModeleElement))
                Coche(d, 49);
            break;
        case kItemCouleur: {
            int16_t couleur = ModeleElement.octets1[1];
            const int16_t grille = IsShiftKeyDown() || BoutonDroit() ? (int16_t)129 : (int16_t)kGrilleStandard256;
            if (SuitSourisCadreGris(grille, &couleur)) {
                ModeleElement.octets1[1] = (uint8_t)(couleur < 0 ? 0 : couleur);
                Coche(d, 23);
                RedessineItem(d, item);
            }
            break;
        }
        case kItemLongueurHampe: Coche(d, 25); break;
        case kItemDecalage: Coche(d, 27); break;
        case kItemDecalageSilences: Coche(d, 29); break;
        case kItemFormeTete:
            // The bar follows the mouse while the button is held.
            SuitControleAction(d, kItemApercuTete, souris);
            Coche(d, 31);
            RedessineItem(d, kItemApercuTete);
            break;
        case kItemMenuDuree:
            Coche(d, 34);
            RedessineItem(d, kItemApercuDuree);
            break;
        case kItemTaille: Coche(d, 51); break;
        default: break;
        }
        break;
    case kPageOptionsMarques:
        switch (item) {
        case kItemAjoute:
        case kItemSupprime:
        case kItemModifie:
            SetGroupeRadio(d, kItemAjoute, kItemModifie, item);
            sRequete.modeMarques = (int16_t)(item - kItemAjoute);
            if (sRequete.modeMarques == kMarquesAjoute && GetValeurItem(d, kItemTousGenres) == 1)
                SetGroupeRadio(d, kItemGenreChoisi, kItemTousGenres, kItemGenreChoisi);
            ActiveMarques(d);
            break;
        case kItemGenreChoisi:
        case kItemTousGenres:
            SetGroupeRadio(d, kItemGenreChoisi, kItemTousGenres, item);
            if (item == kItemTousGenres) {
                sRequete.genreMarque = kToutesMarques;
                // Content is tied to a single kind, so it is dropped when all kinds are chosen.
                sRequete.contenuAApplique = 0;
            }
            RedessineItem(d, kItemListeMarques);
            ActiveMarques(d);
            break;
        case kItemListeMarques: {
            const int16_t k = CaseSous(d, souris);
            if (k >= 0) {
                // Another kind: the content chosen for the last one is dropped.
                sRequete.genreMarque = GenreDeCase(k);
                sRequete.contenuAApplique = 0;
                SetGroupeRadio(d, kItemGenreChoisi, kItemTousGenres, kItemGenreChoisi);
                RedessineItem(d, kItemListeMarques);
                ActiveMarques(d);
                // DoubleClicCase stands first so that it records every click on a cell, even for a
                // kind without content. The editor opens only on the second click.
                if (DoubleClicCase(k) && EditeContenu(sRequete.genreMarque))
                    sRequete.contenuAApplique = 1;
            }
            break;
        }
        case kItemContenu:
            if (EditeContenu(sRequete.genreMarque))
                sRequete.contenuAApplique = 1;
            break;
        case kItemStyleMarque: {
            StyleTexte style = sRequete.styleMarques;
            if (EditeTexteDialogue("", nullptr, &style, nullptr, nullptr, 0, false, true, true, true, true, nullptr,
                                   true, -1, "ffffff")) {
                sRequete.styleMarques = style;
                Coche(d, 29);
            }
            break;
        }
        case kItemGlypheVariante:
            sRequete.variante = (uint8_t)StyleSuivant(sRequete.variante);
            Coche(d, 12);
            RedessineItem(d, kItemGlypheVariante);
            RedessineItem(d, kItemNomVariante);
            break;
        case kItemNomVariante: {
            const int16_t c =
                PopupMenuRessource(kListeNomsStylesMarque, (int16_t)(GetIndexStyle(sRequete.variante) + 1));
            if (c >= 1 && c <= GetNbChainesSTR(kListeNomsStylesMarque)) {
                // The menu entry counts from 1 and the styles from 0. The request keeps the
                // style's code, not its place in the list, so GetStyleIndex converts it.
                sRequete.variante = (uint8_t)GetStyleIndex((int16_t)(c - 1));
                Coche(d, 12);
            }
            RedessineItem(d, kItemGlypheVariante);
            RedessineItem(d, kItemNomVariante);
            break;
        }
        case kItemPlacementA:
        case kItemPlacementB: Coche(d, 24); break;
        case kItemAutreA:
        case kItemAutreB: Coche(d, 34); break;
        default: break;
        }
        break;
    case kPageOptionsJeu:
        if (item == kItemDecalageTemps || item == kItemVelocite || item == kItemLongueurJouee)
            Coche(d, (int16_t)(item - 1));
        break;
    default:
        break;
    }
}

// The hovered kind's name in item 28.
void SurvolOngletOptions(ContexteDialogue *contexte, int16_t page, Handle)
{
    if (page != kPageOptionsMarques)
        return;
    DialogPtr d = contexte->dialogue;
    Point p;
    GetMouse(&p);
    const int16_t k = CaseSous(d, p);
    // Outside the cells the kind is -1, which clears the name instead of leaving the last one on
    // display.
    const int16_t genre = k >= 0 ? GenreDeCase(k) : -1;
    // The text is set only when the kind under the mouse changes, which avoids redrawing the item
    // at every call.
    if (genre == sDernierSurvole)
        return;
    sDernierSurvole = genre;
    SetTexteItem(d, kItemNomSurvole, genre >= 0 ? GetIndChaineUTF(kListeNomsMarques, (int16_t)(genre + 1)) : "");
}

// Page 5 is never shown.
Boolean FiltreOngletOptions(ContexteDialogue *, int16_t entree) { return entree != kPageOptionsCachee; }

} // namespace

// Returns true only when the dialog was closed with OK and the options were applied. Without a
// document or a current score it returns false before touching the request.
Boolean DialogueOptionsPartition(SDoc *doc)
{
    if (!doc || !doc->partitionCourante)
        return false;
    // Has to come before the dialog opens, since the pages are filled from the request and the
    // templates it resets.
    InitRequeteOptionsPartition();
    // The current page is kept in the request by address, so the dialog can open on the page it
    // was left on.
    if (!OuvreDialogueOnglets(kDialogueOptions, kTongOptions, kPlacementCentre, &sRequete.pageCourante,
                              PrepareOngletOptions, LitOngletOptions, ClicOngletOptions, SurvolOngletOptions,
                              FiltreOngletOptions, nullptr, nullptr, true, nullptr))
        return false;
    // Reached only after OK. Cancel also reads the pages back into the request, but the score
    // changes only through this call.
    ModifieOptionsPartition(doc);
    return true;
}
