// Interpretation rules of a staff: the table ('T230', count in the staff,
// tried in order), the default drum kit, matching a note (with the
// reference pitch of relative rules and the cumulative chain), changing
// notes and rules to fit each other, and the rules file ("lex"). Every
// rule owns the mark list of its model attachments. Main thread, with
// playback suspended or stopped while rules change.
#include "BreLois.h"

#include "Alterations.h"
#include "AttributsElement.h"
#include "BreAlertes.h"
#include "BreCodecsListesPortee.h"
#include "BreDossiers.h"
#include "BreFieldCodecs.h"
#include "BreFiles.h"
#include "BreDialoguesFichiers.h"
#include "BreLectureBornee.h"
#include "ChoixJeuSons.h"
#include "BREPOBJ.h"
#include "BreMenusPopup.h"
#include "BreSonsInstrument.h"
#include "BrePalettes.h"
#include "BreDocument.h"
#include "Menus.h"
#include "TeloTypes.h"
#include "Windows.h"
#include "ColorManager.h"
#include "KitsPercussion.h"
#include "Memory.h"
#include "MenuItems.h"
#include "ListeSonsBase.h"
#include "MouseKeys.h"
#include "Paths.h"
#include "Portees.h"
#include "Resources.h"
#include "SINSTRUM.h"
#include "StandardFile.h"
#include "TempsElements.h"
#include "TonalitesCles.h"
#include "TypesPortees.h"

#include <cstdio>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

const OSType kTagLois = TELO_FOURCC('T', '2', '3', '0');
const OSType kTagCopieLois = TELO_FOURCC('d', 'l', 'o', '1');
const OSType kTypeFichierLois = TELO_FOURCC('L', 'O', 'I', 'S');
const OSType kMagicLex1 = TELO_FOURCC('L', 'e', 'x', '1');
const OSType kMagicLex2 = TELO_FOURCC('L', 'e', 'x', '2');
// The version used for reading files that start with kMagicLex1, whose header holds no version.
const uint16_t kVersionLex1 = 0x0740;
const int16_t kPaletteCouleursNotes = 129;
// A note carrying this notehead value passes the notehead test of any rule.
const uint8_t kTeteNonFixee = 255;
const uint32_t kDureeModele = 80640; // a half note
// Used to refuse a rule count that the file is too short to hold.
const int kTailleMinEntreeLex = 20;  // shortest rule record and its sound number
const char kExtensionLois[] = "lex";
const char kDossierLois[] = "Rules";

// Default kit rows: notehead, pitch, General MIDI drum note; ended by a
// negative notehead.
const int16_t kKitDefaut[][3] = {
    {0, 65, 36},  {5, 65, 35},  {0, 72, 38},  {5, 72, 40},  {3, 72, 37},  {0, 71, 50},  {0, 69, 47},  {0, 67, 43},
    {0, 79, 42},  {5, 79, 44},  {3, 79, 46},  {11, 79, 49}, {8, 79, 57},  {13, 79, 51}, {2, 79, 59},  {0, 76, 56},
    {3, 71, 63},  {3, 69, 62},  {3, 67, 64},  {0, 64, 60},  {0, 62, 61},  {3, 64, 65},  {3, 62, 66},  {0, 74, 54},
    {0, 77, 39},  {3, 76, 75},  {3, 77, 69},  {13, 76, 67}, {13, 74, 68}, {8, 76, 76},  {8, 74, 77},  {1, 76, 81},
    {2, 76, 80},  {11, 76, 71}, {3, 74, 70},  {5, 74, 82},  {-1, 0, 0}};

// How a search treats relative and mark rules.
enum ModeRecherche {
    kRechercheNormale,
    kRechercheReference, // inside the reference search: relative rules never catch
    kRechercheLibre      // free-combination search: relative and mark rules never catch
};

// The address points into the staff's relocatable table. Take it again after adding or removing a
// rule or after any call that may allocate.
Loi *Lois(PorteeHdl portee)
{
    return portee && (*portee)->lignesPercussion ? (Loi *)*(*portee)->lignesPercussion : nullptr;
}

// Gives 0 when the table is missing, whatever the staff's counter says, so loops bounded by it
// never read through a null table.
int16_t NbLois(PorteeHdl portee)
{
    return portee && (*portee)->lignesPercussion ? (*portee)->nbLignesPercussion : 0;
}

PartitionHdl PartitionDe(PorteeHdl portee) { return portee ? (*portee)->partition : nullptr; }

const Instrument *SlotPartition(PartitionHdl partition, int16_t i)
{
    if (!partition || !(*partition)->instruments || i < 0 || i >= (*partition)->nbInstruments)
        return nullptr;
    return &(*partition)->instruments[i];
}

// -1 stands for an index that names no slot.
int32_t SonSlot(PartitionHdl partition, int16_t i)
{
    const Instrument *s = SlotPartition(partition, i);
    return s ? s->numeroSon : -1;
}

// The slot of the score that plays sound s, made (named nom) when none does.
int16_t InstrumentPourSon(PartitionHdl partition, int32_t son, const char *nom, OSType sortie)
{
    if (!partition)
        return -1;
    int16_t i = ChercheInstrumentParSon(partition, son);
    // A new slot is made only when no existing one plays the sound, so rules that share a sound
    // share a slot.
    if (i < 0)
        i = CreeInstrument(partition, son, nom, sortie);
    return i < 0 ? (int16_t)-1 : i;
}

// The name of the installed sound nearest to s, else the kit's note name.
void NomSon(int32_t son, char *nom, size_t taille)
{
    if (GetNomBaseSonProche(son, nom, taille) && nom[0])
        return;
    char kit[kLongueurNomSon] = "";
    GetNomNoteKit(son, kit);
    // The last resort is the sound number itself, so the name is not left empty.
    if (!kit[0])
        snprintf(kit, sizeof kit, "%d", (int)son);
    snprintf(nom, taille, "%s", kit);
}

// ---- Matching ----

int16_t ModuloSigne(int32_t a, int32_t b) { return (int16_t)(a % b); }

// Turns an alteration code into semitones: 1 is sharp, 3 flat, 4 double sharp, 5 double flat.
// Natural and unknown codes give 0.
int16_t DecalageAlteration(int32_t code)
{
    switch (code) {
    case 1: return 1;
    case 3: return -1;
    case 4: return 2;
    case 5: return -2;
    default: return 0;
    }
}

// Without a score there is no key to look up, so a default one is set; a negative time reads the
// key at the start.
void TonaliteNote(PorteeHdl portee, int32_t t, Tonalite *ton)
{
    if (!PartitionDe(portee))
        InitTonalite(0, 1, ton);
    else
        GetTonaliteAuTemps(portee, t < 0 ? 0 : t, ton);
}

// Tells whether the alteration in force on the note agrees with the rule's, which is taken
// relative to the key. On a degree the key already sharpens, a rule with alteration 1 adds up to 2
// and therefore asks for a double sharp, code 4.
Boolean TesteAlteration(PorteeHdl portee, const EltPortee *e, const Loi *l, const Tonalite &ton, int32_t t)
{
    int16_t degre = 0;
    uint8_t w = 0;
    GetAlterationsEnVigueur(portee, e, &degre, &w, -1, (uint32_t)(t < 0 ? 0 : t));
    // The double modulo brings negative degrees into 0 to 6: -1 becomes 6.
    const int32_t k = DecalageAlteration(ton.alterations[((degre % 7) + 7) % 7]);
    const int32_t d = k + DecalageAlteration(l->alteration);
    switch (w) {
    case 0: return d == 0;
    case 1: return d == 1;
    // An explicit natural is compared with the rule's own alteration, not with the sum, so the key
    // plays no part here.
    case 2: return l->alteration == 0 || l->alteration == 2;
    case 3: return d == -1;
    case 4: return d == 2;
    case 5: return d == -2;
    default: return true;
    }
}

// Declared early because the matching and the reference search call each other. The search runs in
// kRechercheReference mode, where relative rules never catch, and that ends the recursion.
int16_t HauteurReference(PartitionHdl partition, int32_t t);

// A rule catches a note when none of its conditions fails. A condition set to kToutesValeursLoi,
// or whose test flag is off, is passed over. The attributes may be null, in which case a mark rule
// reads them from the staff.
Boolean Convient(PorteeHdl portee, const EltPortee *e, uint16_t couleur, const AttributsElement *a, const Loi *l,
                 int32_t t, ModeRecherche mode)
{
    if (l->tete != kToutesValeursLoi && e->styleTete != kTeteNonFixee && l->tete != e->styleTete)
        return false;
    const int32_t p = e->hauteur;
    if (l->relatif) {
        // Needs a real time to find the reference pitch, and must refuse during the reference
        // search, which would otherwise call itself without end.
        if (mode != kRechercheNormale || t < 0)
            return false;
        const int32_t r = HauteurReference(PartitionDe(portee), t);
        if (r < 0)
            return false;
        // Compares the interval above the reference, octaves ignored. Adding 240, a multiple of
        // 12, keeps the left side from going negative. With reference 60 and note 67, 247 % 12 is
        // 7, which matches a rule pitch of 67, 7 above 60.
        if ((p + 240 - r) % 12 != ModuloSigne((int16_t)(l->hauteur - 60), 12))
            return false;
    } else if (l->hauteur != kToutesValeursLoi) {
        // A negative pitch means the element has none, so a rule that asks for one cannot catch
        // it.
        if (p < 0)
            return false;
        // The plain case compares pitches directly and avoids looking up the key.
        if (!l->toutesOctaves && !l->relatifTonalite && !l->testAlteration) {
            if (p != l->hauteur)
                return false;
        } else {
            Tonalite ton;
            TonaliteNote(portee, t, &ton);
            int32_t q = l->hauteur;
            if (l->relatifTonalite) {
                static const int16_t kDegres[7] = {0, 2, 4, 5, 7, 9, 11};
                int32_t o = kDegres[ton.degreTonique % 7];
                if (ton.alterationTonique == 1)
                    o++;
                else if (ton.alterationTonique == 3)
                    o--;
                // Brings the tonic's offset into -5 to 6, so the rule moves by the shorter way. A
                // tonic of A gives 9, then -3, and a rule written at 60 is tested at 57.
                if (o > 6)
                    o -= 12;
                else if (o < -6)
                    o += 12;
                q += o;
            }
            if (l->toutesOctaves ? ModuloSigne(q, 12) != p % 12 : q != p)
                return false;
            if (l->testAlteration && !TesteAlteration(portee, e, l, ton, t))
                return false;
        }
    }
    // The caller's colour can be a wildcard too: AjouteLoiSon searches with kToutesValeursLoi,
    // which no rule's colour refuses.
    if (l->couleur != kToutesValeursLoi && couleur != kToutesValeursLoi && l->couleur != couleur)
        return false;
    // Both bounds are included, and an element without a pitch is not tested for velocity.
    if (l->testVelocite && p >= 0 && (e->velocite < l->velociteEntree[0] || e->velocite > l->velociteEntree[1]))
        return false;
    if (l->testMarque) {
        // An element without attributes has no mark, and the free-combination search has none to
        // offer.
        if (mode == kRechercheLibre || e->attributs == kPasDAttribut)
            return false;
        const AttributsElement *r = a;
        if (!r) {
            // When the element's attributes cannot be reached, the mark condition is passed over
            // and the rule catches.
            if (!portee || e->attributs >= (*portee)->nbAttributs || !(*portee)->attributs)
                return true;
            r = &((const AttributsElement *)*(*portee)->attributs)[e->attributs];
        }
        if (!ChercheMarqueElement(r, l->genreMarque, nullptr))
            return false;
    }
    return true;
}

// Table order decides: the lowest index from premiere on that catches the note, or -1. A negative
// premiere starts at 0.
int16_t Premiere(PorteeHdl portee, const Loi *lois, int16_t nb, int16_t premiere, const EltPortee *e,
                 uint16_t couleur, const AttributsElement *a, int32_t t, ModeRecherche mode)
{
    if (!lois || premiere >= nb)
        return -1;
    for (int16_t k = premiere < 0 ? 0 : premiere; k < nb; k++)
        if (Convient(portee, e, couleur, a, &lois[k], t, mode))
            return k;
    return -1;
}

// The rule chain of a note through a table: the first catching rule, then
// while the rule caught is cumulative, the next catching one. *finSansLoi
// tells whether the chain ended because no further rule caught the note.
int16_t Chaine(PorteeHdl portee, const Loi *lois, int16_t nb, const EltPortee *e, const AttributsElement *a,
               int32_t t, int16_t *chaine, Boolean *finSansLoi)
{
    int16_t n = 0;
    *finSansLoi = false;
    const uint16_t couleur = GetCouleurNoteLoi(e);
    for (int16_t k = Premiere(portee, lois, nb, 0, e, couleur, a, t, kRechercheNormale);;) {
        if (k < 0) {
            *finSansLoi = true;
            break;
        }
        // The indices strictly increase, so the caller's array needs room for nb entries at most.
        chaine[n++] = k;
        // A cumulative rule in the last place also ends the chain, but leaves *finSansLoi false.
        // If rule 0 is cumulative, 1 does not catch and 2 is not cumulative, the chain is 0, 2.
        if (!lois[k].cumulative || k == nb - 1)
            break;
        k = Premiere(portee, lois, nb, (int16_t)(k + 1), e, couleur, a, t, kRechercheNormale);
    }
    return n;
}

// Lets HauteurReference pass over staves that have no reference rule before it looks for elements.
Boolean PorteeAReference(PorteeHdl portee)
{
    const Loi *l = Lois(portee);
    for (int16_t k = 0; k < NbLois(portee); k++)
        if (l[k].reference)
            return true;
    return false;
}

// Goes through the staves in order and returns the pitch of the first note, among those at time t,
// that a reference rule catches. -1 means there is no reference, and relative rules then catch
// nothing.
int16_t HauteurReference(PartitionHdl partition, int32_t t)
{
    if (!partition || t < 0)
        return -1;
    for (int16_t s = 0; s < (*partition)->nbPortees; s++) {
        PorteeHdl portee = (*partition)->portees[s];
        if (!portee || !PorteeAReference(portee) || !(*portee)->elements)
            continue;
        const int32_t n = (*portee)->nbElements;
        if (n <= 0)
            continue;
        int32_t e = GetElementAuTemps(portee, (uint32_t)t);
        int32_t debut = 0;
        if (e > 0) {
            // The element found may start at or before t, or after it. In the second case the one
            // before it is taken, then its chord's first member.
            if (GetTempsElement(portee, e) <= (uint32_t)t) {
                if (e >= n)
                    continue;
                debut = e;
            } else {
                debut = e - 1;
                const EltPortee *el = (const EltPortee *)*(*portee)->elements;
                // The chord flag says that the next element belongs to the same chord. If elements
                // 4 and 5 carry it, 4, 5 and 6 form one chord, and a start at 6 goes back to 4.
                while (debut > 0 && (el[debut - 1].drapeaux & kDrapeauAccord))
                    debut--;
            }
        }
        // The chord ends at its last member or at the end of the staff.
        for (int32_t j = debut; j < n; j++) {
            // The element is copied because the matching can call out to other modules, after
            // which an address in the block might be stale.
            const EltPortee el = ((const EltPortee *)*(*portee)->elements)[j];
            const Loi *lois = Lois(portee);
            for (int16_t k = 0; k < NbLois(portee); k++)
                if (lois[k].reference &&
                    Convient(portee, &el, GetCouleurNoteLoi(&el), nullptr, &lois[k], t, kRechercheReference))
                    return el.hauteur;
            if (!(el.drapeaux & kDrapeauAccord))
                break;
        }
    }
    return -1;
}

// ---- Note-colour palette ----

// The note colours: the standard-table index nearest to each entry of
// palette 129 after its first (no colour). Read once.
const std::vector<uint16_t> &CouleursNotes()
{
    static std::vector<uint16_t> sCouleurs;
    static Boolean sLue;
    if (sLue)
        return sCouleurs;
    // Set before the attempt, so a missing or short resource gives an empty palette for good and
    // is not looked up again.
    sLue = true;
    Handle h = GetResource(TELO_FOURCC('p', 'l', 't', 't'), kPaletteCouleursNotes);
    if (!h || !*h)
        return sCouleurs;
    const Size taille = GetTailleHandle(h);
    const uint8_t *b = (const uint8_t *)*h;
    if (taille < 16)
        return sCouleurs;
    const int32_t n = (b[0] << 8) | b[1];
    // Each entry takes 16 bytes after a 16-byte header, and an entry must lie wholly inside the
    // resource. With 48 bytes, entry 1 ends at 48 and is read; entry 2 would end at 64 and stops
    // the loop whatever the count says.
    for (int32_t i = 1; i < n && 16 + (i + 1) * 16 <= taille; i++) {
        const uint8_t *c = b + 16 + i * 16;
        RGBColor rgb;
        // The resource stores its numbers high byte first, so they are put together byte by byte.
        rgb.red = (uint16_t)((c[0] << 8) | c[1]);
        rgb.green = (uint16_t)((c[2] << 8) | c[3]);
        rgb.blue = (uint16_t)((c[4] << 8) | c[5]);
        sCouleurs.push_back((uint16_t)CvtRGBEnIndexProche(&rgb));
    }
    return sCouleurs;
}

// ---- Table ----

void DefautsPremiereLoi(PorteeHdl portee, Loi *l)
{
    // The first rule of a staff starts by catching everything and playing the staff's own
    // instrument.
    memset(l, 0, sizeof *l);
    InitElement(&l->noteModele, 60, kDureeModele);
    l->noteModele.velocite = 255;
    l->noteModele.longueurJouee = -1.0f;
    l->noteModele.decalageArpege = 32767.0f;
    l->noteModele.attributs = kPasDAttribut;
    l->noteModele.styleTete = kTeteNonFixee;
    l->noteModele.orthographe = 0;
    l->tete = l->hauteur = l->couleur = kToutesValeursLoi;
    l->instrument = (*portee)->indexInstrument;
    l->affichageNom = 1;
    l->drapeau = 1;
    l->alteration = 2;
    // The lower bounds stay 0 from the memset. The range 0 to 127 has no effect until testVelocite
    // is set.
    l->velociteEntree[1] = 127;
    l->velociteSortie[1] = 127;
}

// The handle is read with memcpy because the field's address need not be aligned for a pointer.
Handle MarquesLoi(const Loi *l)
{
    Handle h;
    memcpy(&h, (const char *)l + offsetof(Loi, attributsModele) + offsetof(AttributsElement, marques), sizeof h);
    return h;
}

// Replaces the handle without freeing the former one: the caller must have freed it or handed it
// on.
void FixeMarquesLoi(Loi *l, Handle h)
{
    memcpy((char *)l + offsetof(Loi, attributsModele) + offsetof(AttributsElement, marques), &h, sizeof h);
}

} // namespace

// Gives 0 for a position outside the palette, including when the palette could not be read.
uint16_t GetCouleurPaletteNotes(int16_t n)
{
    const std::vector<uint16_t> &palette = CouleursNotes();
    return n >= 0 && (size_t)n < palette.size() ? palette[(size_t)n] : 0;
}

// The colour index lives in a byte of the note.
static inline uint8_t OctetCouleur(const EltPortee *note) { return note->octets1[1]; }

uint16_t GetCouleurNoteLoi(const EltPortee *note) { return OctetCouleur(note); }

// Keeps the low byte, so callers applying a rule test for kToutesValeursLoi first; the wildcard is
// not a colour to store.
static void FixeCouleurNote(EltPortee *note, uint16_t couleur) { note->octets1[1] = (uint8_t)couleur; }

// Appends a rule that starts as a copy of the last one and returns its index, or -1 with the
// existing rules and their count unchanged. The table is resized here, so addresses obtained
// earlier from Lois must not be used afterwards.
int16_t AjouteLoi(PorteeHdl portee)
{
    if (!portee)
        return -1;
    const int16_t n = NbLois(portee);
    if (n >= kMaxLois)
        return -1;
    Loi l;
    if (n == 0) {
        DefautsPremiereLoi(portee, &l);
    } else {
        l = Lois(portee)[n - 1];
        l.nom[0] = 0;
        l.porteeJeu = nullptr;
        Handle marques = MarquesLoi(&l);
        if (marques) {
            // The copy needs its own mark list. Sharing the handle would have it freed twice, once
            // with each rule.
            marques = DupliqueListeMarques(marques);
            if (!marques)
                return -1;
        }
        FixeMarquesLoi(&l, marques);
    }
    Handle h = (*portee)->lignesPercussion;
    if (!h) {
        h = NewHandleMem(0, kTagLois);
        if (!h) {
            DisposeHandleMem(MarquesLoi(&l));
            return -1;
        }
        (*portee)->lignesPercussion = h;
        (*portee)->nbLignesPercussion = 0;
    }
    const Size voulue = (Size)(n + 1) * (Size)sizeof(Loi);
    RetailleHandle(h, voulue);
    // The success of the resize is judged by the size read back. On failure the duplicated marks
    // are freed, since no rule in the table owns them.
    if (GetTailleHandle(h) != voulue) {
        DisposeHandleMem(MarquesLoi(&l));
        return -1;
    }
    ((Loi *)*h)[n] = l;
    (*portee)->nbLignesPercussion = (int16_t)(n + 1);
    return n;
}

// Clears the handle after freeing it, so the rule does not keep a dangling mark list.
void DisposeMarquesModeleLoi(Loi *loi)
{
    if (!loi)
        return;
    DisposeHandleMem(MarquesLoi(loi));
    FixeMarquesLoi(loi, nullptr);
}

// Removing a rule shifts the later ones down by one, so indices held above it change and a loop
// must look at the same index again.
void RetireLoi(PorteeHdl portee, int16_t index)
{
    const int16_t n = NbLois(portee);
    if (index < 0 || index >= n) {
        ErreurFichier("BreLois", 1);
        return;
    }
    Loi *l = Lois(portee);
    // The marks go first; the memmove below overwrites the only record of their handle.
    DisposeMarquesModeleLoi(&l[index]);
    // With 5 rules and index 1, the 3 rules after it move down one place.
    memmove(&l[index], &l[index + 1], (size_t)(n - index - 1) * sizeof(Loi));
    (*portee)->nbLignesPercussion = (int16_t)(n - 1);
    // An empty table is stored as a null handle, and the next AjouteLoi makes a new one with the
    // default rule.
    if (n - 1 == 0) {
        DisposeHandleMem((*portee)->lignesPercussion);
        (*portee)->lignesPercussion = nullptr;
    } else {
        RetailleHandle((*portee)->lignesPercussion, (Size)(n - 1) * (Size)sizeof(Loi));
    }
}

void EffaceLois(PorteeHdl portee)
{
    if (!portee)
        return;
    Loi *l = Lois(portee);
    // Freeing the table alone would lose the mark lists, which are separate blocks.
    for (int16_t k = 0; l && k < NbLois(portee); k++)
        DisposeMarquesModeleLoi(&l[k]);
    DisposeHandleMem((*portee)->lignesPercussion);
    (*portee)->lignesPercussion = nullptr;
    (*portee)->nbLignesPercussion = 0;
}

// The copy owns its mark lists, so it stays usable while the staff's rules are edited or erased.
// It must be released with DisposeCopieLois, not by freeing the handle alone. A staff without
// rules gives null.
Handle DupliqueLois(PorteeHdl portee)
{
    const int16_t n = NbLois(portee);
    if (n == 0)
        return nullptr;
    Handle copie = NewHandleMem((Size)n * (Size)sizeof(Loi), kTagCopieLois);
    if (!copie)
        return nullptr;
    memcpy(*copie, *(*portee)->lignesPercussion, (size_t)n * sizeof(Loi));
    for (int16_t k = 0; k < n; k++) {
        Loi *l = &((Loi *)*copie)[k];
        Handle m = MarquesLoi(l);
        // After the block copy both tables hold the same mark handles; each one in the copy is
        // replaced here by a duplicate.
        FixeMarquesLoi(l, m ? DupliqueListeMarques(m) : nullptr);
    }
    return copie;
}

void DisposeCopieLois(Handle table, int16_t nb)
{
    if (!table)
        return;
    // The count comes from the caller and is also limited by the block's size, so a count too
    // large does not read past the end.
    for (int16_t k = 0; k < nb && (Size)(k + 1) * (Size)sizeof(Loi) <= GetTailleHandle(table); k++)
        DisposeMarquesModeleLoi(&((Loi *)*table)[k]);
    DisposeHandleMem(table);
}

void CreeKitBatterieDefaut(PorteeHdl portee, OSType sortie, int16_t kit)
{
    // Existing rules are never mixed with the default kit.
    if (!portee || NbLois(portee) > 0)
        return;
    PartitionHdl partition = PartitionDe(portee);
    for (int r = 0; kKitDefaut[r][0] >= 0; r++) {
        // Each new rule starts as a copy of the one before it, so fields not set here keep the
        // first rule's defaults. When the table cannot grow, the rows already added stay.
        const int16_t k = AjouteLoi(portee);
        if (k < 0)
            return;
        const int32_t son = NumeroSonBase(kit, kKitDefaut[r][2]);
        char nom[256];
        NomSon(son, nom, sizeof nom);
        const int16_t instrument = partition ? InstrumentPourSon(partition, son, nom, sortie) : (int16_t)-1;
        // The address is taken after the slot has been found or made, as that step may allocate
        // and move the table.
        Loi *l = &Lois(portee)[k];
        l->tete = (uint16_t)kKitDefaut[r][0];
        l->hauteur = (uint16_t)kKitDefaut[r][1];
        l->couleur = kToutesValeursLoi;
        snprintf(l->nom, sizeof l->nom, "%s", nom);
        l->instrument = instrument;
    }
}

// A negative kit number asks the user to choose one; if the answer is negative as well, the staff
// stays without rules.
void InstalleKitBatterieDefaut(PorteeHdl portee, OSType sortie, int16_t kit)
{
    if (!portee || NbLois(portee) > 0)
        return;
    if (kit < 0)
        kit = ChoisitKitBatterie(nullptr, 0, nullptr);
    if (kit < 0)
        return;
    CreeKitBatterieDefaut(portee, sortie, kit);
}

// A drum staff never counts here even when it has rules, while a rhythm staff counts even when it
// has none.
Boolean PorteeUtiliseLois(PorteeHdl portee)
{
    if (!portee || (*portee)->type == kPorteeBatterie)
        return false;
    return (*portee)->nbLignesPercussion > 0 || (*portee)->type == kPorteeRythme;
}

Boolean PartitionUtiliseLois(PartitionHdl partition)
{
    for (int16_t s = 0; partition && s < (*partition)->nbPortees; s++)
        if (PorteeUtiliseLois((*partition)->portees[s]))
            return true;
    return false;
}

Boolean LoiConvientElement(PorteeHdl portee, const EltPortee *note, const AttributsElement *attributs, int16_t loi,
                           int32_t t)
{
    if (!note || loi < 0 || loi >= NbLois(portee))
        return false;
    // The rule is copied to the stack so that it stays valid if the table moves during the test.
    const Loi l = Lois(portee)[loi];
    return Convient(portee, note, GetCouleurNoteLoi(note), attributs, &l, t, kRechercheNormale);
}

int16_t GetLoiElement(PorteeHdl portee, int16_t premiere, const EltPortee *note, const AttributsElement *attributs,
                      int32_t t)
{
    if (!note)
        return -1;
    return Premiere(portee, Lois(portee), NbLois(portee), premiere, note, GetCouleurNoteLoi(note), attributs, t,
                    kRechercheNormale);
}

int16_t GetHauteurReference(PartitionHdl partition, int32_t t) { return HauteurReference(partition, t); }

// Whether rule l decides from the note's notehead, pitch, colour and
// velocity alone (see Convient).
static Boolean LoiSurNoteSeule(const Loi &l)
{
    if (l.relatif || l.testMarque)
        return false;
    return l.hauteur == kToutesValeursLoi || (!l.toutesOctaves && !l.relatifTonalite && !l.testAlteration);
}

// Prepares the memo for one staff. It holds answers, not links to the rules, so it must be
// initialised again after any change to the table.
void InitMemoLois(MemoLois *memo, PorteeHdl portee)
{
    if (!memo)
        return;
    memset(memo, 0, sizeof *memo);
    memo->portee = portee;
    memo->nb = NbLois(portee);
    const Loi *l = Lois(portee);
    memo->actif = true;
    for (int16_t k = 0; k < memo->nb; k++) {
        // One rule that looks at the time, the key, the reference or the marks makes the memo
        // useless: two notes with equal fields could then get different answers.
        if (!LoiSurNoteSeule(l[k]))
            memo->actif = false;
        // Velocity enters the key only when some rule tests it; otherwise notes that differ only
        // in velocity share an entry.
        if (l[k].testVelocite)
            memo->velocite = true;
    }
}

// The lookup itself, kept apart so that a hit stays a few instructions.
__attribute__((noinline)) static int16_t ChercheMemoLois(MemoLois *memo, int16_t premiere, const EltPortee *note,
                                                         int32_t t, unsigned k, uint64_t cle)
{
    const int16_t r = GetLoiElement(memo->portee, premiere, note, nullptr, t);
    // The former entry in this place is simply overwritten; it will be looked up again if its note
    // comes back.
    memo->cles[k] = cle;
    memo->lois[k] = r;
    return r;
}

// Answers like GetLoiElement, from the memo when it is active. The answer -1, no rule, is
// remembered as well.
int16_t GetLoiElementMemo(MemoLois *memo, int16_t premiere, const EltPortee *note, int32_t t)
{
    if (!memo || !note)
        return -1;
    if (!memo->actif)
        return GetLoiElement(memo->portee, premiere, note, nullptr, t);
    if (premiere >= memo->nb)
        return -1;
    // Brought to 0 so that both ways of asking from the start share one key.
    if (premiere < 0)
        premiere = 0;
    // The top bit keeps every key off 0, the free entry.
    const uint64_t cle = 1ull << 63 | (uint64_t)(uint16_t)premiere << 32 | (uint64_t)note->styleTete << 24 |
                         (uint64_t)(uint8_t)note->hauteur << 16 | (uint64_t)OctetCouleur(note) << 8 |
                         (memo->velocite ? note->velocite : 0u);
    // Multiplying mixes the key's bits, and the mask keeps an index below kTailleMemoLois, which
    // must be a power of two. The complete key is compared afterwards, so two keys that fall in
    // one place cannot be given each other's answer.
    const unsigned k = (unsigned)((cle * 0x9E3779B97F4A7C15ull) >> 40) & (kTailleMemoLois - 1);
    if (memo->cles[k] == cle)
        return memo->lois[k];
    return ChercheMemoLois(memo, premiere, note, t, k, cle);
}

int16_t GetInstrumentElement(PorteeHdl portee, const EltPortee *note, const AttributsElement *attributs, int32_t t)
{
    if (!portee)
        return -1;
    const int16_t k = GetLoiElement(portee, 0, note, attributs, t);
    // No catching rule and a rule flagged to play the staff's instrument come to the same result.
    if (k < 0 || Lois(portee)[k].instrumentPortee)
        return (*portee)->indexInstrument;
    return Lois(portee)[k].instrument;
}

int32_t GetSonElement(PorteeHdl portee, const EltPortee *note, const AttributsElement *attributs, int32_t t)
{
    if (!portee)
        return -1;
    int16_t i = GetInstrumentElement(portee, note, attributs, t);
    // A catching rule may have no instrument; the sound is then the staff's.
    if (i < 0)
        i = (*portee)->indexInstrument;
    return SonSlot(PartitionDe(portee), i);
}

Boolean ElementJoueInstrumentPortee(PorteeHdl portee, const EltPortee *note, int32_t t)
{
    const int16_t k = GetLoiElement(portee, 0, note, nullptr, t);
    return k < 0 || Lois(portee)[k].instrumentPortee;
}

// ---- Applying rules ----

static Boolean LoiSansInstrumentOuPercussion(PorteeHdl portee, const Loi *l)
{
    // Slots whose sound number is at least kPremierSonBase count as percussion, the same limit as
    // in AjouteLoiSon.
    return l->instrument < 0 || SonSlot(PartitionDe(portee), l->instrument) >= kPremierSonBase;
}

// Changes a note so that rule loi fits it. A negative loi asks the reverse: change the note so
// that no rule catches it any more.
void AppliqueLoiElement(PorteeHdl portee, EltPortee *note, AttributsElement *attributs, int16_t loi, int32_t t)
{
    if (!portee || !note)
        return;
    const int16_t n = NbLois(portee);
    if (loi < 0) {
        if (n == 0)
            return;
        const std::vector<uint16_t> &palette = CouleursNotes();
        // The note's own pitch, colour and notehead come first in their lists. Noteheads vary
        // fastest and pitches slowest, so a new notehead is tried before a new colour, and both
        // before a new pitch.
        std::vector<int16_t> hauteurs{note->hauteur};
        for (int16_t h = 60; h <= 83; h++)
            hauteurs.push_back(h);
        std::vector<uint16_t> couleurs{GetCouleurNoteLoi(note)};
        couleurs.insert(couleurs.end(), palette.begin(), palette.end());
        std::vector<int16_t> tetes{note->styleTete};
        for (int16_t h = 0; h <= 27; h++)
            tetes.push_back(h);
        EltPortee c = *note;
        for (int16_t h : hauteurs)
            for (uint16_t couleur : couleurs)
                for (int16_t tete : tetes) {
                    c.hauteur = (int8_t)h;
                    c.styleTete = (uint8_t)tete;
                    if (Premiere(portee, Lois(portee), n, 0, &c, couleur, attributs, t, kRechercheNormale) < 0) {
                        // The colour is passed separately during the search and written into the
                        // note only once a free combination is found. If none is free, the note
                        // stays unchanged.
                        FixeCouleurNote(&c, couleur);
                        *note = c;
                        return;
                    }
                }
        return;
    }
    if (loi >= n)
        return;
    const Loi l = Lois(portee)[loi];
    if (l.tete != kToutesValeursLoi)
        note->styleTete = (uint8_t)l.tete;
    if (l.relatif) {
        const int32_t r = HauteurReference(PartitionDe(portee), t);
        // Takes the interval from the rule and the octave from the note. Rule pitch 67, reference
        // 62 and note 70 give 129 % 12 = 9, plus 60, so 69, which is 7 above the reference as the
        // rule asks. Without a reference the pitch stays.
        if (r >= 0)
            note->hauteur = (int8_t)(((l.hauteur + r) % 12) + 12 * (note->hauteur / 12));
    } else if (l.hauteur != kToutesValeursLoi) {
        // When the rule accepts all octaves, the note stays in its own: rule 61 on note 74 gives 1
        // + 72 = 73.
        note->hauteur = (int8_t)(l.toutesOctaves ? (l.hauteur % 12) + 12 * (note->hauteur / 12) : l.hauteur);
        if (l.testAlteration)
            note->orthographe = (uint8_t)((note->orthographe & ~7) | (l.alteration & 7));
    }
    if (l.couleur != kToutesValeursLoi)
        FixeCouleurNote(note, l.couleur);
    // A velocity outside the range takes the lower bound from either side: with 40 to 80, a note
    // at 100 becomes 40.
    if (l.testVelocite && (note->velocite < l.velociteEntree[0] || note->velocite > l.velociteEntree[1]))
        note->velocite = (uint8_t)l.velociteEntree[0];
    if (l.testMarque && attributs && !ChercheMarqueElement(attributs, l.genreMarque, nullptr)) {
        MarqueElement m;
        memset(&m, 0, sizeof m);
        m.genre = l.genreMarque;
        AjouteCopieMarque(attributs, &m);
        // Follows the added mark so that the families kept with the attributes take it into
        // account.
        RecalculeFamillesMarques(attributs);
    }
    if (note->hauteur == 0 && LoiSansInstrumentOuPercussion(portee, &l))
        note->hauteur = 60;
}

// Copies the rule's notehead, pitch and colour as they are, with no reference, octave, velocity or
// mark handling. The pitch 0 always becomes 60 here, and the result is 1 even when nothing was
// done.
int32_t AppliqueLoiElementSimple(PorteeHdl portee, EltPortee *note, int16_t loi)
{
    if (!note || loi < 0 || loi >= NbLois(portee))
        return 1;
    const Loi &l = Lois(portee)[loi];
    if (l.tete != kToutesValeursLoi)
        note->styleTete = (uint8_t)l.tete;
    if (l.hauteur != kToutesValeursLoi)
        note->hauteur = (int8_t)l.hauteur;
    if (l.couleur != kToutesValeursLoi)
        FixeCouleurNote(note, l.couleur);
    if (note->hauteur == 0)
        note->hauteur = 60;
    return 1;
}

// Makes a note play a given sound by fitting it to the first rule whose instrument has that sound.
// True at once if the note already plays it, false if no rule offers it.
Boolean ChangeSonElement(PorteeHdl portee, EltPortee *note, AttributsElement *attributs, int32_t t, int32_t son)
{
    if (!portee || !note)
        return false;
    if (GetSonElement(portee, note, attributs, t) == son)
        return true;
    PartitionHdl partition = PartitionDe(portee);
    for (int16_t k = 0; k < NbLois(portee); k++) {
        const int16_t i = Lois(portee)[k].instrument;
        // The test on i matters: a rule without an instrument has sound -1 and would match a
        // request for -1.
        if (i >= 0 && SonSlot(partition, i) == son) {
            AppliqueLoiElement(portee, note, attributs, k, t);
            return true;
        }
    }
    return false;
}

// Adds a rule for a sound and gives it a notehead, pitch and colour that the present rules leave
// free. Returns its index, or -1 with the former rules as they were.
int16_t AjouteLoiSon(PorteeHdl portee, int32_t son, OSType sortie)
{
    if (!portee)
        return -1;
    const Boolean percussion = son >= kPremierSonBase;
    const int16_t n = NbLois(portee);
    // These values are used as they stand when the staff has no rule yet: percussion takes pitch
    // 60, other sounds take any pitch.
    int16_t tete = percussion ? 0 : 1, hauteur = percussion ? 60 : -1;
    uint16_t couleur = kToutesValeursLoi;
    Boolean trouve = n == 0;
    std::vector<int16_t> colorees; // rules given colour 0 below, to restore on failure
    if (!trouve) {
        const std::vector<uint16_t> &palette = CouleursNotes();
        std::vector<uint16_t> couleurs{kToutesValeursLoi};
        for (size_t k = 1; k < palette.size(); k++)
            couleurs.push_back(palette[k]);
        std::vector<int16_t> tetes;
        if (percussion)
            tetes.push_back(kTeteNonFixee);
        for (int16_t h = percussion ? 0 : 1; h <= 26; h++)
            if (h != 7)
                tetes.push_back(h);
        EltPortee c;
        InitElement(&c, -1, 0);
        c.velocite = 0;
        c.attributs = kPasDAttribut;
        for (size_t ic = 0; ic < couleurs.size() && !trouve; ic++) {
            // Reached when no combination without a colour is free. A rule that accepts any colour
            // would also catch every coloured note, so those that are not cumulative are narrowed
            // to colour 0. They stay narrowed if the search succeeds; otherwise the new rule would
            // never be reached.
            if (ic == 1) {
                Loi *l = Lois(portee);
                for (int16_t k = 0; k < n; k++)
                    if (l[k].couleur == kToutesValeursLoi && !l[k].cumulative) {
                        l[k].couleur = 0;
                        colorees.push_back(k);
                    }
            }
            for (size_t it = 0; it < tetes.size() && !trouve; it++) {
                // Percussion tries the pitches 60 to 83; other sounds make a single pass with -1,
                // meaning no pitch.
                for (int16_t h = percussion ? 60 : -1; h <= (percussion ? 83 : -1) && !trouve; h++) {
                    c.hauteur = (int8_t)h;
                    c.styleTete = (uint8_t)tetes[it];
                    if (Premiere(portee, Lois(portee), n, 0, &c, couleurs[ic], nullptr, 0, kRechercheLibre) < 0) {
                        trouve = true;
                        tete = tetes[it];
                        hauteur = h;
                        couleur = couleurs[ic];
                    }
                }
            }
        }
    }
    if (!trouve) {
        // The rules that lost their "any colour" get it back.
        for (int16_t k : colorees)
            Lois(portee)[k].couleur = kToutesValeursLoi;
        return -1;
    }
    const int16_t k = AjouteLoi(portee);
    if (k < 0) {
        // The search succeeded but the table could not grow, so the narrowed rules must be widened
        // again here too.
        for (int16_t j : colorees)
            Lois(portee)[j].couleur = kToutesValeursLoi;
        return -1;
    }
    PartitionHdl partition = PartitionDe(portee);
    int16_t instrument = -1;
    if (partition) {
        instrument = ChercheInstrumentParSon(partition, son);
        if (instrument < 0) {
            char nom[256];
            NomSon(son, nom, sizeof nom);
            instrument = CreeInstrument(partition, son, nom, sortie);
        }
    }
    // Taken after the slot was found or created, and not before, since creating one may move the
    // table.
    Loi *l = &Lois(portee)[k];
    l->instrument = instrument < 0 ? (int16_t)-1 : instrument;
    if (instrument >= 0)
        snprintf(l->nom, sizeof l->nom, "%s", GetNomInstrument(partition, instrument));
    // The unfixed notehead served for the search only and is not stored: percussion takes notehead
    // 0 instead.
    l->tete = tete == kTeteNonFixee ? (uint16_t)(percussion ? 0 : kToutesValeursLoi) : (uint16_t)tete;
    l->hauteur = hauteur < 0 ? (uint16_t)kToutesValeursLoi : (uint16_t)hauteur;
    l->couleur = couleur;
    return k;
}

// True when the rule is in some note's chain. A negative index asks instead whether some note's
// chain ends with no rule to catch it.
Boolean LoiUtilisee(PorteeHdl portee, int16_t index)
{
    const int16_t n = NbLois(portee);
    if (!portee || !(*portee)->elements || n == 0)
        return false;
    std::vector<int16_t> chaine((size_t)n);
    for (int32_t j = 0; j < (*portee)->nbElements; j++) {
        const EltPortee e = ((const EltPortee *)*(*portee)->elements)[j];
        Boolean finSansLoi;
        const int16_t m = Chaine(portee, Lois(portee), n, &e, nullptr, (int32_t)GetTempsElement(portee, j),
                                 chaine.data(), &finSansLoi);
        if (index < 0 && finSansLoi)
            return true;
        for (int16_t k = 0; k < m; k++)
            if (chaine[(size_t)k] == index)
                return true;
    }
    return false;
}

// Sets one byte per rule in a single pass over the staff, where LoiUtilisee makes a pass for each
// rule. The caller provides at least as many bytes as there are rules.
void MarqueLoisUtilisees(PorteeHdl portee, uint8_t *utilisees)
{
    const int16_t n = NbLois(portee);
    if (!utilisees || n <= 0)
        return;
    memset(utilisees, 0, (size_t)n);
    if (!portee || !(*portee)->elements)
        return;
    std::vector<int16_t> chaine((size_t)n);
    // When every rule reads only the note's own fields (GetLoiElementMemo),
    // notes alike reach the same rules: a staff of a few strokes repeated
    // asks the rules once per kind of stroke. Kinds past the table's half
    // are asked every time.
    MemoLois memo;
    InitMemoLois(&memo, portee);
    enum { kTailleVues = 1024 };
    std::vector<uint64_t> vues(memo.actif ? (size_t)kTailleVues : 0, 0); // 0: free
    size_t nbVues = 0;
    for (int32_t j = 0; j < (*portee)->nbElements; j++) {
        const EltPortee e = ((const EltPortee *)*(*portee)->elements)[j];
        if (memo.actif) {
            // The top bit keeps every key off 0.
            const uint64_t cle = 1ull << 63 | (uint64_t)e.styleTete << 24 | (uint64_t)(uint8_t)e.hauteur << 16 |
                                 (uint64_t)OctetCouleur(&e) << 8 | (memo.velocite ? e.velocite : 0u);
            size_t k = (size_t)((cle * 0x9E3779B97F4A7C15ull) >> 40) & (kTailleVues - 1);
            // Linear probing always comes to a free place because at most half the table is ever
            // filled.
            while (vues[k] != 0 && vues[k] != cle)
                k = (k + 1) & (kTailleVues - 1);
            // A note with the same key has already marked its rules.
            if (vues[k] == cle)
                continue;
            if (nbVues < kTailleVues / 2) {
                vues[k] = cle;
                nbVues++;
            }
        }
        Boolean finSansLoi;
        const int16_t m = Chaine(portee, Lois(portee), n, &e, nullptr, (int32_t)GetTempsElement(portee, j),
                                 chaine.data(), &finSansLoi);
        for (int16_t k = 0; k < m; k++)
            if (chaine[(size_t)k] >= 0 && chaine[(size_t)k] < n)
                utilisees[chaine[(size_t)k]] = 1;
    }
}

// The address is valid until the table is next resized or moved.
Loi *GetLois(PorteeHdl portee) { return Lois(portee); }

int16_t GetNbLois(PorteeHdl portee) { return NbLois(portee); }

void RetireLoisInutilisees(PorteeHdl portee)
{
    // The index advances only past a rule that is kept; after a removal the next rule has taken
    // its place.
    for (int16_t k = 0; k < NbLois(portee);) {
        if (LoiUtilisee(portee, k))
            k++;
        else
            RetireLoi(portee, k);
    }
}

// Compares the conditions listed here and nothing else: the instrument, the name and the model are
// left out. The double negation makes any two non-zero flags equal.
int16_t ChercheLoiIdentique(PorteeHdl portee, const Loi *m)
{
    const Loi *l = Lois(portee);
    for (int16_t k = 0; m && k < NbLois(portee); k++) {
        const Loi &r = l[k];
        if (r.tete != m->tete || r.hauteur != m->hauteur || r.couleur != m->couleur ||
            !r.cumulative != !m->cumulative || !r.testVelocite != !m->testVelocite || !r.testMarque != !m->testMarque)
            continue;
        // The ranges count only when the velocity is tested, so leftover bounds in an inactive
        // test do not set two rules apart.
        if (r.testVelocite &&
            (r.velociteEntree[0] != m->velociteEntree[0] || r.velociteEntree[1] != m->velociteEntree[1]))
            continue;
        if (r.testMarque && r.genreMarque != m->genreMarque)
            continue;
        return k;
    }
    return -1;
}

// Goes from a drum key to the first rule whose slot is a drum slot with that key. Rules without an
// instrument give a null slot and are passed over.
int16_t ChercheLoiNoteMidi(PartitionHdl partition, PorteeHdl portee, int16_t note)
{
    for (int16_t k = 0; k < NbLois(portee); k++) {
        const Instrument *s = SlotPartition(partition, Lois(portee)[k].instrument);
        if (s && s->batterie == 1 && s->cleBatterie == (uint16_t)note)
            return k;
    }
    return -1;
}

// Shows the rules as a menu with every one that catches the note ticked. The result is the item
// number minus 1: 0 for no rule and k + 1 for rule k, not k itself.
int16_t PopupLoisElement(PorteeHdl portee, const EltPortee *note, int32_t t)
{
    if (!portee || !note)
        return -1;
    Point souris;
    GetMouse(&souris);
    Rect ancre = {(int16_t)(souris.v + 4), (int16_t)(souris.h + 4), (int16_t)(souris.v + 64),
                  (int16_t)(souris.h + 124)};
    MenuHandle menu = CreeMenuTemporaire(&ancre, 0);
    if (!menu)
        return -1;
    // Placeholders first: the texts are set as they are, never read as
    // menu markup.
    AppendMenuItemUTF(menu, "x");
    SetItemUTF(menu, 1, GetChaineApp(kChaineAucuneLoi));
    int16_t coche = 1;
    for (int16_t k = 0; k < NbLois(portee); k++) {
        AppendMenuItemUTF(menu, "x");
        const Loi l = Lois(portee)[k];
        SetItemUTF(menu, (int16_t)(k + 2), l.nom[0] ? l.nom : "<--->");
        if (Convient(portee, note, GetCouleurNoteLoi(note), nullptr, &l, t, kRechercheNormale)) {
            CheckItem(menu, (int16_t)(k + 2), true);
            // When several rules catch the note, the menu opens on the last of them.
            coche = (int16_t)(k + 2);
        }
    }
    const int16_t choix = PopupMenuSouris(menu, coche);
    DisposeMenuTemporaire(menu);
    return (int16_t)(choix - 1);
}

// ---- Rules file ----

Boolean EcritFichierLois(PorteeHdl portee, const char *chemin)
{
    if (!portee || !chemin || !*chemin)
        return false;
    // The rules are written beside the target and renamed over it once all is complete, so a
    // failed write leaves an earlier file intact.
    char temporaire[1100];
    if (snprintf(temporaire, sizeof temporaire, "%s.tmp", chemin) >= (int)sizeof temporaire)
        return false;
    if (!OpenFile(temporaire, "wb"))
        return false;
    // Compression and format version are global modes of the file layer: the former values are
    // kept and put back on success and on failure alike.
    const uint8_t lzw = SetModeLZW(0);
    const uint16_t version = SetVersionEcriture(kVersionFormatCourante);
    Boolean ok = WriteLong((int32_t)kMagicLex2) && WriteShort(kVersionFormatCourante) &&
                 WriteShort(NbLois(portee));
    PartitionHdl partition = PartitionDe(portee);
    for (int16_t k = 0; ok && k < NbLois(portee); k++) {
        const Loi l = Lois(portee)[k];
        WriteLoi(&l);
        // The sound number is stored instead of the slot, because slot indices mean something only
        // in this score. -1 means no instrument.
        ok = !GetFileError() && WriteLong(l.instrument < 0 ? -1 : SonSlot(partition, l.instrument));
    }
    ok = !GetFileError() && ok;
    SetVersionEcriture(version);
    SetModeLZW(lzw);
    // CloseFile comes first in the condition so that the file is closed even after an error.
    ok = CloseFile() && ok;
    if (!ok || rename(temporaire, chemin) != 0) {
        unlink(temporaire);
        return false;
    }
    return true;
}

// The rules of a file, read whole before anything changes.
static Boolean LitLoisFichier(std::vector<Loi> *lois, std::vector<int32_t> *sons, const char **erreur)
{
    DebutLectureBornee();
    const uint32_t magic = LitU32();
    uint16_t version;
    if (magic == kMagicLex1) {
        version = kVersionLex1;
    } else if (magic == kMagicLex2) {
        // The second format carries its version; 0 is read as the current one.
        version = (uint16_t)LitU16();
        if (version == 0)
            version = kVersionFormatCourante;
    } else {
        *erreur = "This is not a valid rules file";
        return false;
    }
    const int32_t nb = LitI16();
    // The count is checked against the table limit and the file's length before any rule is read.
    if (DonneesEpuisees() || nb < 0 || nb > kMaxLois || !NombreTientDansFichier(nb, kTailleMinEntreeLex)) {
        *erreur = "This rules file is damaged";
        return false;
    }
    const uint16_t ancienne = SetVersionLecture(version);
    for (int32_t k = 0; k < nb; k++) {
        Loi l;
        memset(&l, 0, sizeof l);
        ReadLoi(&l);
        const int32_t son = LitI32();
        if (DonneesEpuisees()) {
            // This rule is not in the list yet, so the cleanup below would miss its marks. The
            // loop is left with break, not return, so that the read version is put back.
            DisposeMarquesModeleLoi(&l);
            *erreur = "This rules file is damaged";
            break;
        }
        // The list now owns the rule's mark handle, since the copy is bytewise and the local rule
        // is dropped without freeing it.
        lois->push_back(l);
        sons->push_back(son);
    }
    SetVersionLecture(ancienne);
    if (*erreur) {
        for (Loi &l : *lois)
            DisposeMarquesModeleLoi(&l);
        lois->clear();
        return false;
    }
    return true;
}

Boolean LitFichierLois(PorteeHdl portee, const char *chemin)
{
    if (!portee || !chemin || !OpenFile(chemin, "rb"))
        return false;
    const uint8_t lzw = SetModeLZW(0);
    std::vector<Loi> lois;
    std::vector<int32_t> sons;
    const char *erreur = nullptr;
    const Boolean lu = LitLoisFichier(&lois, &sons, &erreur);
    SetModeLZW(lzw);
    CloseFile();
    if (!lu) {
        Avertissement(nullptr, true, "%s", erreur ? erreur : "This rules file is damaged");
        return false;
    }
    // The old rules are erased only here, when the file has been read whole and closed; a damaged
    // file leaves the staff as it was.
    EffaceLois(portee);
    PartitionHdl partition = PartitionDe(portee);
    size_t pris = 0;
    for (; pris < lois.size(); pris++) {
        const int16_t k = AjouteLoi(portee);
        if (k < 0)
            break;
        int16_t instrument = -1;
        // The file's sound number is turned into a slot of this score, which is made if needed.
        if (sons[pris] != -1 && partition)
            instrument = InstrumentPourSon(partition, sons[pris], lois[pris].nom, 0);
        Loi *l = &Lois(portee)[k];
        // AjouteLoi gave the new rule a duplicate of the previous one's marks; it must be freed
        // before the rule read from the file overwrites it.
        DisposeMarquesModeleLoi(l);
        *l = lois[pris];
        l->porteeJeu = nullptr;
        l->instrument = instrument;
    }
    // Rules before pris have passed their marks to the staff. The rest found no place, and theirs
    // are freed here.
    for (; pris < lois.size(); pris++)
        DisposeMarquesModeleLoi(&lois[pris]);
    return true;
}

// Starts the file dialogs in the settings folder's "Rules" folder.
static void DossierLois(void)
{
    const char *reglages = GetDossierReglages();
    // With no settings folder, or if "Rules" cannot be made, the dialogs keep their own starting
    // folder.
    if (!reglages || !*reglages)
        return;
    char chemin[1024];
    if (snprintf(chemin, sizeof chemin, "%s/%s/", reglages, kDossierLois) >= (int)sizeof chemin)
        return;
    struct stat st;
    if (stat(chemin, &st) != 0 && mkdir(chemin, 0700) != 0)
        return;
    const int32_t dossier = RegisterFolderPath(chemin);
    TeloSetDefaultPathGet(dossier);
    TeloSetDefaultPathPut(dossier);
}

void SauveFichierLois(PorteeHdl portee)
{
    if (!portee)
        return;
    DossierLois();
    char nom[1024];
    // The precision limits the staff's name to 249 bytes, leaving room for the dot and the
    // extension.
    snprintf(nom, sizeof nom, "%.249s.%s", (*portee)->nom, kExtensionLois);
    // The staff's name proposes a file name, never a folder.
    for (char *c = nom; *c; c++)
        if (*c == '/')
            *c = '-';
    if (!DialogueEnregistrerSous(nom, sizeof nom, kTypeFichierLois, kChaineInviteSauveLois))
        return;
    // The extension is forced again on the name chosen.
    const size_t l = strlen(nom);
    // The length test must come first, as a shorter name would put the comparison before the start
    // of the buffer.
    if (l < 4 || strcmp(nom + l - 4, ".lex") != 0) {
        // Five bytes are needed: the four characters of the extension and the terminator.
        if (l + 5 > sizeof nom)
            return;
        strcat(nom, ".lex");
    }
    if (!EcritFichierLois(portee, nom))
        Avertissement(nullptr, true, "The rules could not be saved to \"%s\"", nom);
}

void ChargeFichierLois(PorteeHdl portee)
{
    if (!portee)
        return;
    DossierLois();
    char chemin[1024];
    // A cancelled dialog changes nothing; once a file is chosen, LitFichierLois reports a bad one
    // itself.
    if (!DialogueOuvrirFichier(chemin, sizeof chemin, nullptr, nullptr, kTypeFichierLois))
        return;
    LitFichierLois(portee, chemin);
}

// ---- Remapping after the rules editor ----

static Boolean MemesAttributsModele(const Loi &a, const Loi &b)
{
    AttributsElement x = a.attributsModele, y = b.attributsModele;
    Handle mx = x.marques, my = y.marques;
    // Two copies of one rule own different mark handles, so the handles are taken out of the
    // comparison and their contents compared below. No list and an empty list count as equal.
    x.marques = y.marques = nullptr;
    if (memcmp(&x, &y, sizeof x) != 0)
        return false;
    const Size tx = mx ? GetTailleHandle(mx) : 0, ty = my ? GetTailleHandle(my) : 0;
    return tx == ty && (tx == 0 || memcmp(*mx, *my, (size_t)tx) == 0);
}

static Boolean MemeNoteModele(const Loi &a, const Loi &b)
{
    EltPortee x = a.noteModele, y = b.noteModele;
    // The attribute index and the start are cleared in both copies, so they do not make two models
    // differ.
    x.attributs = y.attributs = 0;
    x.debut = y.debut = 0;
    return memcmp(&x, &y, sizeof x) == 0;
}

// Scores how well an edited rule e continues an old rule o. -1 rules the pair out: the sound, the
// model attributes and the model note must agree.
static int32_t Ressemblance(PartitionHdl partition, const Loi &o, const Loi &e)
{
    if (!o.instrumentPortee != !e.instrumentPortee)
        return -1;
    if (!o.instrumentPortee) {
        if ((o.instrument < 0) != (e.instrument < 0))
            return -1;
        // The slots may differ as long as they play the same sound; an equal slot then scores
        // higher below.
        if (o.instrument >= 0 && SonSlot(partition, o.instrument) != SonSlot(partition, e.instrument))
            return -1;
    }
    if (!MemesAttributsModele(o, e) || !MemeNoteModele(o, e))
        return -1;
    const Boolean memeSlot = (o.instrumentPortee && e.instrumentPortee) || o.instrument == e.instrument;
    const Boolean memeTete = o.tete == e.tete;
    // The weights are graded so that a stronger criterion outweighs all the weaker ones together.
    // Same notehead with every lesser point gives 0x3E000000, still below 0x40000000 for the same
    // slot alone. The highest sum, 0x7E000000, fits a signed 32-bit value.
    int32_t score = 0;
    if (memeSlot && memeTete)
        score += 0x60000000;
    else if (memeSlot)
        score += 0x40000000;
    else if (memeTete)
        score += 0x20000000;
    if ((o.hauteur == kToutesValeursLoi && e.hauteur == kToutesValeursLoi) ||
        (o.hauteur == e.hauteur && o.toutesOctaves == e.toutesOctaves && o.relatifTonalite == e.relatifTonalite &&
         o.testAlteration == e.testAlteration && o.alteration == e.alteration && o.reference == e.reference &&
         o.relatif == e.relatif))
        score += 0x10000000;
    if (o.couleur == e.couleur)
        score += 0x08000000;
    if (!o.cumulative == !e.cumulative)
        score += 0x04000000;
    // Two rules without a velocity test score higher than two with the same ranges; a difference
    // adds nothing.
    if (!o.testVelocite && !e.testVelocite)
        score += 0x02000000;
    else if (o.testVelocite && e.testVelocite && o.velociteEntree[0] == e.velociteEntree[0] &&
             o.velociteEntree[1] == e.velociteEntree[1] && o.velociteSortie[0] == e.velociteSortie[0] &&
             o.velociteSortie[1] == e.velociteSortie[1])
        score += 0x01000000;
    return score;
}

// Carries the notes over to the edited rules. anciennes is the table as it was before the edit,
// with nb rules, and is only read here. Each old rule is paired with its closest new one, then
// each note is fitted to the partners of the old rules that caught it.
void ActualiseNotesLois(PorteeHdl portee, Handle anciennes, int16_t nb)
{
    if (!portee || !anciennes || nb <= 0 || (Size)nb * (Size)sizeof(Loi) > GetTailleHandle(anciennes))
        return;
    PartitionHdl partition = PartitionDe(portee);
    std::vector<int16_t> carte((size_t)nb, -1);
    Boolean unAssocie = false;
    for (int16_t a = 0; a < nb; a++) {
        int32_t meilleur = -1;
        for (int16_t k = 0; k < NbLois(portee); k++) {
            const int32_t s = Ressemblance(partition, ((const Loi *)*anciennes)[a], Lois(portee)[k]);
            // Strictly greater, so the first of equal candidates is kept and a score of -1 never
            // makes a pair. Several old rules can share one new rule.
            if (s > meilleur) {
                meilleur = s;
                carte[(size_t)a] = k;
            }
        }
        unAssocie = unAssocie || carte[(size_t)a] >= 0;
    }
    if (!unAssocie)
        return;
    Boolean demande = false;
    std::vector<int16_t> chaine((size_t)nb);
    for (int32_t j = 0; j < (*portee)->nbElements; j++) {
        // The changes are made on a copy, as the calls below may move the element block; it is
        // written back at the end.
        EltPortee e = ((const EltPortee *)*(*portee)->elements)[j];
        if (e.hauteur < 0)
            continue;
        Boolean finSansLoi;
        // The time -1 keeps relative rules from catching, because their reference would be sought
        // among rules that have already changed. Key tests use the key at the start of the staff.
        const int16_t m = Chaine(portee, (const Loi *)*anciennes, nb, &e, nullptr, -1, chaine.data(), &finSansLoi);
        const int32_t t = (int32_t)GetTempsElement(portee, j);
        Boolean change = false;
        for (int16_t c = 0; c < m; c++) {
            const int16_t k = carte[(size_t)chaine[(size_t)c]];
            if (k < 0)
                continue;
            // The question comes once, when the first note is about to change, and before anything
            // is altered, so a refusal leaves the staff untouched.
            if (!demande) {
                if (!AlerteQuestionStr(kChaineQuestionActualiseLois))
                    return;
                demande = true;
            }
            AttributsElement *a = nullptr;
            if (Lois(portee)[k].testMarque) {
                // A rule with a mark condition needs attributes to put the mark in. The new slot
                // goes into both the copy and the staff's element, because the lookup below goes
                // through the staff while the copy is written back later.
                if (e.attributs == kPasDAttribut) {
                    const int16_t slot = AlloueAttributsElement(portee);
                    if (slot >= 0) {
                        e.attributs = (uint16_t)slot;
                        ((EltPortee *)*(*portee)->elements)[j].attributs = (uint16_t)slot;
                    }
                }
                a = GetAttributsElementIndex(portee, j);
            }
            AppliqueLoiElement(portee, &e, a, k, t);
            change = true;
        }
        if (change)
            ((EltPortee *)*(*portee)->elements)[j] = e;
    }
}
