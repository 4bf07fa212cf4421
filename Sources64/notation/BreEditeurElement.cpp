// The element editor's working copies and the rules of its pages that
// change them (see BreEditeurElement.h). The dialog itself is in
// BreEditeurElementDialogue.cpp.
#include "BreEditeurElement.h"

#include "BreMarquesElement.h"
#include "BreNomsNotes.h"
#include "BrePlayKit.h"
#include "EffetsMarques.h"
#include "MesuresPortee.h"
#include "MiseAJourPartition.h"
#include "Portees.h"
#include "PreviewMarques.h"
#include "SGRAPHIX.h"
#include "SMARQUES.h"
#include "TempsElements.h"

#include <cstdlib>
#include <cstring>

namespace {

// The limits are applied by the grace-note setters below: 512 and 100 clamp the page's settings,
// 127 is the largest count one entry takes. Pitch 254 is compared as an unsigned byte, see
// ObjetNavigable.
enum { kGenreArpege = 98, kBitSelectionElement = 0x20, kHauteurAbsente = 254, kValeurAppogiatureMax = 512, kDecalageAppogiatureMax = 100, kCompteMax = 127 };

// The record first, on an 8-byte boundary, like the records of a staff's
// table: its mark handle is then aligned.
struct alignas(8) Copies {
    AttributsElement attributs;
    EltPortee element;
    Boolean chargees;
};
// One static instance serves the single open editor. Being static it starts zeroed, so `chargees`
// is false and the first LibereCopieElement has no mark list to free.
Copies sCopies;

int32_t NbElements(PorteeHdl p) { return p ? (*p)->nbElements : 0; }

// The pointer leads into the block of a handle, so it is fetched again after calls that may move
// or resize memory rather than kept across them. A bad index gives null; loops that already bound
// their index dereference the result directly.
EltPortee *ElementStocke(PorteeHdl p, int32_t i)
{
    if (!p || i < 0 || i >= NbElements(p) || !(*p)->elements)
        return nullptr;
    return &((EltPortee *)*(*p)->elements)[i];
}

MesurePortee *RecordMesure(PorteeHdl p, int32_t k)
{
    if (!p || k < 0 || k >= (*p)->nbMesuresPortee || !(*p)->mesuresPortee)
        return nullptr;
    return &((MesurePortee *)*(*p)->mesuresPortee)[k];
}

// Null when the record has no mark list, so callers check GetNbMarquesAttributs or the row before
// indexing.
MarqueElement *Marques(AttributsElement *a) { return a->marques ? (MarqueElement *)*a->marques : nullptr; }

// The position pair the editor's caller chose: the first (x, y) bytes, or
// the second pair with selector 1.
uint8_t *PaireEnVigueur(MarqueElement &m) { return gEditeurMarques.options[0] == 1 ? m.octets1 : &m.octetA; }
const uint8_t *PaireEnVigueur(const MarqueElement &m)
{
    // The y byte is reached as paire[1], one past octetA, so the first pair relies on the record
    // keeping those two bytes adjacent and in this order.
    return gEditeurMarques.options[0] == 1 ? m.octets1 : &m.octetA;
}

// Stricter than PorteArpege: the mark must also be active. Applying an edit uses this test to
// decide whether to spread the chord, and the looser one to decide whether an old spread has to be
// cleared.
Boolean PorteArpegeActif(const AttributsElement *a)
{
    const int16_t n = GetNbMarquesAttributs(a);
    for (int16_t k = 0; k < n; k++) {
        const MarqueElement &m = ((const MarqueElement *)*a->marques)[k];
        if (m.genre == kGenreArpege && m.active)
            return true;
    }
    return false;
}

Boolean PorteArpege(const AttributsElement *a)
{
    uint8_t active = 0;
    return a && ChercheMarqueElement(a, kGenreArpege, &active);
}

// The bar record goes to gEditeurMarques.mesure and its attachment to the working copy. A missing
// record, an empty slot or a failed copy each end with a freshly initialised attachment, so the
// pages have a valid one to edit.
void ChargeCopieMesure(const EtatEditeurMarques &e)
{
    AttributsElement &w = sCopies.attributs;
    const MesurePortee *m = RecordMesure(e.portee, e.indexMesure);
    if (m)
        gEditeurMarques.mesure = *m;
    const uint16_t slot = m ? m->attributs : (uint16_t)kPasDAttribut;
    if (slot == kPasDAttribut || !CopieAttributsElementVers(e.portee, (int16_t)slot, &w))
        InitAttributsElement(e.portee, &w);
}

// The old slot is released before a new one is requested, then the whole bar record is written
// back with its new slot number. An empty working record, or no slot to be had, leaves the bar
// with kPasDAttribut.
void AppliqueCopieMesure(const EtatEditeurMarques &e)
{
    PorteeHdl p = e.portee;
    MesurePortee *m = RecordMesure(p, e.indexMesure);
    if (!m)
        return;
    if (m->attributs != kPasDAttribut)
        LibereAttributsElement(p, (int16_t)m->attributs);
    uint16_t index = kPasDAttribut;
    if (AttributsNonVides(&sCopies.attributs)) {
        const int16_t slot = AlloueAttributsElement(p);
        if (slot >= 0) {
            RemplaceAttributsElement(p, slot, &sCopies.attributs);
            index = (uint16_t)slot;
        }
    }
    gEditeurMarques.mesure.attributs = index;
    // The record is looked up again because the slot calls above may have moved the block `m`
    // pointed into.
    if ((m = RecordMesure(p, e.indexMesure)) != nullptr)
        *m = gEditeurMarques.mesure;
}

// Bounds of the chord holding element i: c0 .. c1, both included.
void Accord(PorteeHdl p, int32_t i, int32_t *c0, int32_t *c1)
{
    // The flag on an element ties it to the next one, so the walk back tests the element before
    // and the walk forward tests the current one. With the flag on 4 and 5 but not on 3 or 6,
    // starting from 5 gives 4..6. Index i must be valid.
    int32_t a = i, b = i;
    while (a > 0 && (ElementStocke(p, a - 1)->drapeaux & kDrapeauAccord))
        a--;
    while (b + 1 < NbElements(p) && (ElementStocke(p, b)->drapeaux & kDrapeauAccord))
        b++;
    *c0 = a;
    *c1 = b;
}

void DecaleAccord(PorteeHdl p, int32_t i, int8_t decalage)
{
    int32_t c0, c1;
    Accord(p, i, &c0, &c1);
    for (int32_t k = c0; k <= c1; k++)
        ElementStocke(p, k)->decalageAccord = (uint8_t)decalage;
}

// Order matters here: playback is suspended, the old attachment goes, the object is replaced, the
// new attachment is linked, and only then are the chord offset and the play data recomputed. The
// missing-object return comes before SuspendLecture, so each suspension is matched by
// ReprendLecture.
void AppliqueCopieObjet(const EtatEditeurMarques &e)
{
    PorteeHdl p = e.portee;
    const int32_t i = e.indexElement;
    EltPortee *stocke = ElementStocke(p, i);
    if (!stocke)
        return;
    PartitionHdl partition = (*p)->partition;
    if (partition)
        SuspendLecture(partition);
    if (stocke->attributs != kPasDAttribut) {
        const int16_t slot = (int16_t)stocke->attributs;
        // The arpeggio test reads the old record, so it has to run before the slot is released.
        if (PorteArpege(GetAttributsSlot(p, slot)))
            EffaceArpegeAccord(p, i);
        LibereAttributsElement(p, slot);
    }
    // Fetched again after the calls above, and read below for the old pitch before the copy
    // overwrites it.
    stocke = ElementStocke(p, i);
    EltPortee copie = sCopies.element;
    // The working copy still carries the slot number it was loaded with, which has just been
    // released. It is reset here and set again only if a new slot is obtained.
    copie.attributs = kPasDAttribut;
    // A changed pitch drops bit 0x20 from the stored flags; with the same pitch the bit stays as
    // the copy holds it.
    if (copie.hauteur != stocke->hauteur)
        copie.drapeaux &= (uint8_t)~kBitSelectionElement;
    *stocke = copie;
    if (AttributsNonVides(&sCopies.attributs)) {
        const int16_t slot = AlloueAttributsElement(p);
        if (slot >= 0) {
            RemplaceAttributsElement(p, slot, &sCopies.attributs);
            AttributsElement *a = GetAttributsSlot(p, slot);
            // The record names its owner by element index, and the element names the record by
            // slot; both links are set together.
            a->proprietaire = i;
            ElementStocke(p, i)->attributs = (uint16_t)slot;
            if (PorteArpegeActif(a)) {
                int32_t c0, c1;
                Accord(p, i, &c0, &c1);
                CalculeArpege((EltPortee *)*(*p)->elements, c0, NbElements(p), a->arpegeDebut, a->arpegePas,
                              a->arpegeInverse != 0);
            }
        }
    }
    // The offset belongs to the chord as a whole, so the edited note's value is copied to its
    // other notes too.
    DecaleAccord(p, i, (int8_t)sCopies.element.decalageAccord);
    MarquePorteeModifiee(p);
    CalculeDonneesJeuElementSiNote(p, ElementStocke(p, i), i);
    if (partition) {
        MarqueMiseAJourPartition(partition, 1 | 4);
        ReprendLecture(partition);
    }
}

} // namespace

Boolean PageEditionOfferte(int16_t page, Boolean modeMesure, int16_t typePortee)
{
    if (page < 0 || page >= kNbPagesEdition)
        return false;
    if (modeMesure)
        return page == kPageEditionMarques;
    if (typePortee == 11)
        return page != kPageEditionAlteration && page != kPageEditionDecalages && page != kPageEditionLigature;
    return true;
}

// ---- Working copies ------------------------------------------------------

void LibereCopieElement(void)
{
    // Zeroing the copies afterwards also drops the mark handle and `chargees`, so a second call
    // frees nothing.
    if (sCopies.chargees)
        LibereMarquesAttributs(&sCopies.attributs);
    memset(&sCopies, 0, sizeof sCopies);
}

void ChargeCopieElement(void)
{
    const EtatEditeurMarques &e = gEditeurMarques;
    // The previous copy is released first, since loading over it would lose its mark list. It also
    // zeroes the element copy, which stays that way in bar mode or when the object is not found.
    LibereCopieElement();
    sCopies.chargees = true;
    if (e.editeMesure) {
        ChargeCopieMesure(e);
        return;
    }
    const EltPortee *stocke = ElementStocke(e.portee, e.indexElement);
    if (stocke)
        sCopies.element = *stocke;
    if (!stocke || stocke->attributs == kPasDAttribut ||
        !CopieAttributsElementVers(e.portee, (int16_t)stocke->attributs, &sCopies.attributs))
        InitAttributsElement(e.portee, &sCopies.attributs);
}

void AppliqueEditionElement(void)
{
    // Does nothing before a load or after a release, so a zeroed copy cannot overwrite the score.
    const EtatEditeurMarques &e = gEditeurMarques;
    if (!sCopies.chargees || !e.portee)
        return;
    if (e.editeMesure)
        AppliqueCopieMesure(e);
    else
        AppliqueCopieObjet(e);
}

// Points at the static copy itself: changes made through it reach the score at the next
// AppliqueEditionElement, and the next load or release wipes them.
EltPortee *GetCopieElement(void) { return &sCopies.element; }

AttributsElement *GetCopieAttributs(void) { return &sCopies.attributs; }

// ---- Navigation --------------------------------------------------------------

namespace {

Boolean ObjetNavigable(PorteeHdl p, int32_t k)
{
    // Pitch 254 reads as -2 in a signed byte, so it is cast back to unsigned for the comparison;
    // without the cast the test could not succeed. Index k must be valid.
    const int8_t h = ElementStocke(p, k)->hauteur;
    return (uint8_t)h != kHauteurAbsente && !((*p)->type == 11 && h < 0);
}

} // namespace

int32_t ObjetVoisinEdition(PorteeHdl p, int32_t i, int32_t sens)
{
    if (!p || (sens != 1 && sens != -1))
        return -1;
    // The search starts beside i, so i itself is not tested and may be an absent object.
    for (int32_t k = i + sens; k >= 0 && k < NbElements(p); k += sens)
        if (ObjetNavigable(p, k))
            return k;
    return -1;
}

PorteeHdl PorteeVoisineEdition(PartitionHdl partition, PorteeHdl p, int32_t i, int16_t sens, int32_t *objet)
{
    if (!partition || !p || !ElementStocke(p, i) || (sens != 1 && sens != -1))
        return nullptr;
    int16_t rang = -1;
    for (int16_t k = 0; k < (*partition)->nbPortees; k++)
        if ((*partition)->portees[k] == p)
            rang = k;
    // A staff that is not in this score has no neighbour.
    if (rang < 0)
        return nullptr;
    const uint32_t t = GetTempsElement(p, i);
    for (int16_t k = (int16_t)(rang + sens); k >= 0 && k < (*partition)->nbPortees; k = (int16_t)(k + sens)) {
        PorteeHdl autre = (*partition)->portees[k];
        if ((*autre)->type == 4 || NbElements(autre) <= 0)
            continue;
        int32_t j = GetElementAuTemps(autre, t);
        // The object found by time is brought into 0..count-1, a range that exists because empty
        // staves were skipped above.
        if (j < 0)
            j = 0;
        if (j >= NbElements(autre))
            j = NbElements(autre) - 1;
        // The search goes forwards only. If no object from j on qualifies, j becomes -1 and the
        // loop passes to the next staff, even when an earlier object of this one would do.
        if (!ObjetNavigable(autre, j))
            j = ObjetVoisinEdition(autre, j, 1);
        if (j >= 0) {
            if (objet)
                *objet = j;
            return autre;
        }
    }
    return nullptr;
}

// ---- Marks page ------------------------------------------------------------

Boolean GetChampsMarqueEdition(int16_t ligne, ChampsMarqueEdition *c)
{
    // Reads the same record bytes that SynchroniseMarquesEdition writes, so the two must stay in
    // step. The position bytes are signed: a stored 250 comes out as -6.
    AttributsElement *a = &sCopies.attributs;
    if (ligne < 0 || ligne >= GetNbMarquesAttributs(a) || !c)
        return false;
    const MarqueElement &m = Marques(a)[ligne];
    const uint8_t *paire = PaireEnVigueur(m);
    c->drapeauA = m.creation;
    c->active = m.active;
    c->drapeauB = m.coteHampe;
    c->manuel = m.octets2[0];
    c->dx = (int8_t)paire[0];
    c->dy = (int8_t)paire[1];
    c->style = m.placement;
    return true;
}

int16_t GetGenreMarqueEdition(int16_t ligne)
{
    AttributsElement *a = &sCopies.attributs;
    // The "+" row holds no mark and gives -1, which SynchroniseMarquesEdition takes as "no kind
    // chosen".
    if (ligne < 0 || ligne >= GetNbMarquesAttributs(a))
        return -1;
    return (int16_t)Marques(a)[ligne].genre;
}

int16_t SynchroniseMarquesEdition(int16_t ligne, int16_t genrePalette, const ChampsMarqueEdition *champs)
{
    AttributsElement *a = &sCopies.attributs;
    EltPortee *element = &sCopies.element;
    int16_t n = GetNbMarquesAttributs(a);
    if (ligne < 0)
        ligne = 0;
    // Rows past the end count as the "+" row, so below this point `ligne` is either n or a real
    // mark.
    if (ligne > n)
        ligne = n;
    if (ligne == n) {
        // The "+" row: a kind chosen in the palette appends a mark.
        if (genrePalette > 0) {
            const int16_t j = AjouteMarqueVide(a, (uint16_t)genrePalette);
            // When no mark can be added the row stays on "+". Of the page's fields only the style
            // goes to a new mark.
            if (j >= 0) {
                if (champs)
                    Marques(a)[j].placement = champs->style;
                InitParametresMarque(a, element, 0, 1, genrePalette);
                // Runs after InitParametresMarque so that the user's defaults are laid over the
                // factory parameters.
                AppliqueReglageMarque(a, genrePalette);
                ligne = j;
            }
        }
        RecalculeFamillesMarques(a);
        return ligne;
    }
    MarqueElement *m = &Marques(a)[ligne];
    // The fields are stored before any change of kind, so a replacement below overrides the active
    // and manual bytes just written.
    if (champs) {
        uint8_t *paire = PaireEnVigueur(*m);
        m->creation = champs->drapeauA;
        m->active = champs->active;
        m->coteHampe = champs->drapeauB;
        m->octets2[0] = champs->manuel;
        paire[0] = (uint8_t)champs->dx;
        paire[1] = (uint8_t)champs->dy;
        m->placement = champs->style;
    }
    // Choosing the kind the mark already has changes nothing, which keeps its parameters.
    if (genrePalette >= 0 && genrePalette != (int16_t)m->genre) {
        const int16_t ancien = (int16_t)m->genre;
        // A picture mark's object goes with it (from the temporary score,
        // so that Cancel keeps it).
        if (ancien == kMarqueGraphique) {
            SupprimeGraphiqueId(gEditeurMarques.portee, GetIdGraphiqueMarque(m));
            memset(m->donnees, 0, 8);
        }
        // Undoing needs the old kind, hence `ancien` is saved before the genre is overwritten.
        AnnuleEffetMarque(element, 0, 1, ancien);
        if (genrePalette == 0) {
            // The row number is returned unchanged and now designates the mark that followed.
            // Removing row 2 of three marks returns 2, which has become the "+" row.
            SupprimeMarqueListe(nullptr, a->marques, ligne);
            n--;
            if (n == 0)
                LibereMarquesAttributs(a);
        } else {
            // The mark is looked up again, as the calls above may have moved the list.
            m = &Marques(a)[ligne];
            m->genre = (uint16_t)genrePalette;
            m->active = 1;
            m->octets2[0] = 0;
            InitParametresMarque(a, element, 0, 1, genrePalette);
            AppliqueReglageMarque(a, genrePalette);
        }
    }
    RecalculeFamillesMarques(a);
    return ligne;
}

// ---- Grace-note page ---------------------------------------------------------

int16_t AjouteAppogiatureEdition(void) { return AjouteAppogiatureAttributs(&sCopies.attributs, 0, 0, 2); }

int16_t SupprimeAppogiatureEdition(int16_t n)
{
    AttributsElement *a = &sCopies.attributs;
    // Used entries are taken to fill the table from 0, so nb is also the first free index.
    // Removing entry 0 of three shifts 1 and 2 down, clears entry 2 and returns 1, the last one
    // left. A bad n removes nothing and returns the last used row.
    const int16_t nb = GetNbAppogiatures(a);
    if (n < 0 || n >= nb)
        return nb - 1;
    memmove(&a->chiffres[n], &a->chiffres[n + 1], (size_t)(nb - n - 1) * sizeof a->chiffres[0]);
    memset(&a->chiffres[nb - 1], 0, sizeof a->chiffres[0]);
    return (int16_t)(nb - 2);
}

Boolean DeplaceMarqueEdition(int16_t de, int16_t vers)
{
    AttributsElement *a = &sCopies.attributs;
    const int16_t nb = GetNbMarquesAttributs(a);
    if (de < 0 || de >= nb || vers < 0 || vers >= nb || de == vers || !a->marques)
        return false;
    MarqueElement *m = Marques(a);
    // The mark is held aside while the others close the gap. From 1 to 3, marks 2 and 3 move to 1
    // and 2 and the held one lands in 3; from 3 to 1, marks 1 and 2 move up instead.
    const MarqueElement deplace = m[de];
    if (de < vers)
        memmove(&m[de], &m[de + 1], (size_t)(vers - de) * sizeof deplace);
    else
        memmove(&m[vers + 1], &m[vers], (size_t)(de - vers) * sizeof deplace);
    m[vers] = deplace;
    return true;
}

void DeplaceAppogiatureEdition(int16_t de, int16_t vers)
{
    AttributsElement *a = &sCopies.attributs;
    // Both rows must be below the number of used entries, so a move cannot open a gap in the
    // table. The shifting is that of DeplaceMarqueEdition.
    const int16_t nb = GetNbAppogiatures(a);
    if (de < 0 || de >= nb || vers < 0 || vers >= nb || de == vers)
        return;
    const ChiffreBasse deplace = a->chiffres[de];
    if (de < vers)
        memmove(&a->chiffres[de], &a->chiffres[de + 1], (size_t)(vers - de) * sizeof deplace);
    else
        memmove(&a->chiffres[vers + 1], &a->chiffres[vers], (size_t)(de - vers) * sizeof deplace);
    a->chiffres[vers] = deplace;
}

void EcritReglagesAppogiaturesEdition(int32_t valeur, int32_t decalage, uint8_t codeDuree, const uint8_t drapeaux[5])
{
    AttributsElement *a = &sCopies.attributs;
    valeur = valeur < 1 ? 1 : valeur > kValeurAppogiatureMax ? kValeurAppogiatureMax : valeur;
    decalage = decalage < -kDecalageAppogiatureMax ? -kDecalageAppogiatureMax
               : decalage > kDecalageAppogiatureMax ? kDecalageAppogiatureMax
                                                    : decalage;
    PetitesNotesAttributs p;
    // The current settings are read first so that whatever else the structure carries is written
    // back unchanged. The caller's five flags must come in the order used below.
    LitPetitesNotes(a, &p);
    p.uniteDuree = codeDuree;
    p.barrees = drapeaux[0];
    p.liaisonNote = drapeaux[1];
    p.barre = drapeaux[2];
    p.cachees = drapeaux[3];
    p.hampesBas = drapeaux[4];
    p.decalage = (int16_t)decalage;
    EcritPetitesNotes(a, &p);
    // The value is kept outside the structure written above. It is stored before the settings are
    // remembered, so that they include it.
    a->reglagesChiffrage = (uint16_t)valeur;
    RetientReglagesAppogiatures(a);
}

void EcritAppogiatureEdition(int16_t n, const char *nom, uint8_t orthographe, Boolean drapeauExtra, const char *compte,
                             int32_t division, Boolean apres, Boolean plus, Boolean crochets)
{
    AttributsElement *a = &sCopies.attributs;
    // The bound is the table size, not the number of used entries, so a free entry can be written;
    // it becomes used only if the note name parses.
    if (n < 0 || n >= kNbAppogiatures)
        return;
    ChiffreBasse &c = a->chiffres[n];
    const int16_t hauteur = nom ? CvtNomNoteEnPitch(nom, nullptr, nullptr) : (int16_t)-1;
    if (hauteur >= 0 && hauteur <= 127) {
        // The entry stores a distance from the main note, not a pitch: 64 typed over a main note
        // at 60 gives 4. It is limited to what a signed byte holds.
        int32_t d = hauteur - sCopies.element.hauteur;
        d = d < -128 ? -128 : d > 127 ? 127 : d;
        c.utilise = 1;
        c.numero = (int8_t)d;
    }
    // Bit 8 comes only from the flag: spelling 2 with the flag gives 10, and spelling 10 without
    // it gives 2.
    c.alteration = (uint8_t)((orthographe & ~8) | (drapeauExtra ? 8 : 0));
    int32_t k = -1;
    if (compte && *compte) {
        k = atoi(compte);
        // "200" becomes 127 and "-5" becomes -1. Text that is not a number reads as 0 through
        // atoi, unlike an empty field, which keeps -1 and is stored as byte 255.
        k = k > kCompteMax ? kCompteMax : k < -1 ? -1 : k;
    }
    c.octet6 = (uint8_t)(int8_t)k;
    division = division < -128 ? -128 : division > 127 ? 127 : division;
    c.octet5 = (uint8_t)(int8_t)division;
    c.prefixe = apres ? 1 : 0;
    c.octets[0] = plus ? 1 : 0;
    c.octets[1] = crochets ? 1 : 0;
}

// Limiting comes before the cast because 200 cast directly would wrap to -56 instead of stopping
// at 127.
int8_t BorneDecalageArc(int32_t valeur) { return (int8_t)(valeur < -128 ? -128 : valeur > 127 ? 127 : valeur); }
