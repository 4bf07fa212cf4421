// The online score browser's tune query (see the header).
#include "BreVantrelMotif.h"

#include "BREPOBJ.h"
#include "BackingScale.h"
#include "ColorManager.h"
#include "BreDocument.h"
#include "BreMusl.h"
#include "BreNavigateurVantrel.h"
#include "BreSelection.h"
#include "BreDocumentNatif.h"
#include "BrePlayKit.h"
#include "BreLectureDocument.h"
#include "Memory.h"
#include "OffscreenPack.h"
#include "OffscreenPixels.h"
#include "Portees.h"
#include "QuickDraw.h"
#include "Shapes.h"
#include "SDESSIN.h"
#include "SIMAGES.h"
#include "TablesMesures.h"
#include "TempsElements.h"

#include <algorithm>
#include <cstring>
#include <vector>

// Holds the tune being entered and the editor's modes, draws and hit-tests the tool bar, and turns
// tune texts into notes and back. Sound goes through one hidden score: JoueNotesVantrel builds it
// from a list of notes, LibereMotifVantrel stops and frees it, and a new play starts by freeing
// the previous one. The key highlights run apart from it: callers mark keys, and repeated calls of
// AnimeClavierVantrel turn the marks into fading states. All of it rests on unlocked globals
// shared by these functions.
ModesMotifVantrel ModesMotif = {1, 0, 0, 0, 0, 0};

namespace {

std::vector<NoteMotif> sNotes;

// A character that is not a hexadecimal digit counts as 0, so a damaged text is still read to its
// end: "3g" gives 48.
int Chiffre(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return 0;
}

const int16_t kSemitonesPas[7] = {0, 2, 4, 5, 7, 9, 11};

} // namespace

const std::vector<NoteMotif> &GetNotesMotif(void) { return sNotes; }
void VideMotif(void) { sNotes.clear(); }
void AjouteNoteMotifSaisie(int16_t pitch, int32_t duration) { sNotes.push_back({pitch, duration}); }

int32_t GetDureeNoteCourante(void)
{
    int32_t d = ModesMotif.duree ? ModesMotif.duree : kNoireMotif;
    return ModesMotif.pointe ? d * 3 / 2 : d;
}

int16_t IconeBoutonMotif(int16_t bouton, const ModesMotifVantrel &modes)
{
    switch (bouton) {
    case kBoutonModeMotif: return modes.hauteur && !modes.rythme ? 8830 : !modes.hauteur && modes.rythme ? 8831 : 8832;
    case kBoutonJoueMotif: return 8801;
    case kBoutonVideMotif: return 8829;
    case kBoutonDieseMotif: return 8828;
    case kBoutonSilenceMotif: return 8833;
    case kBoutonPointeMotif: return 8834;
    default:
        if (bouton >= kBoutonRondeMotif && bouton <= kBoutonTripleCrocheMotif)
            return (int16_t)(8825 + 2 * bouton + (modes.silence ? 1 : 0));
        return 0;
    }
}

int16_t EtatBoutonMotif(int16_t bouton, const ModesMotifVantrel &modes, Boolean vide, Boolean joue)
{
    if (vide && (bouton == kBoutonJoueMotif || bouton == kBoutonVideMotif))
        return kBoutonMotifGrise;
    // The shift is the one ActionBoutonMotif stores, so the equality is exact: button 7 gives
    // 161280 >> 2 = 40320, the quarter. With duree at 0 no duration is lit.
    const bool allume = (bouton == kBoutonJoueMotif && joue) || (bouton == kBoutonDieseMotif && modes.diese) ||
                        (bouton == kBoutonSilenceMotif && !modes.silence) ||
                        (bouton >= kBoutonRondeMotif && bouton <= kBoutonTripleCrocheMotif &&
                         modes.duree == (kRondeMotif >> (bouton - kBoutonRondeMotif))) ||
                        (bouton == kBoutonPointeMotif && modes.pointe);
    return allume ? kBoutonMotifAllume : kBoutonMotifSimple;
}

void DessineIconeTeinte(int16_t icone, Boolean additif, const Rect *rect, int16_t flou, int16_t opacite, int16_t dx,
                        int16_t dy, uint8_t rouge, uint8_t vert, uint8_t bleu)
{
    Handle table = GetTableImagesInterface();
    if (!rect || !qd.thePort || !table)
        return;
    const int16_t i = GetIndexImageInterface(icone, (int16_t)TeloGetPortBackingScale(qd.thePort));
    if (i < 0)
        return;
    const ImageInterface entree = ((const ImageInterface *)*table)[i];
    // From here on the unpacked image has to be closed on each later way out.
    Offscreen *image = OffscreenUnpack(entree.image);
    if (!image)
        return;
    Rect bornes, physique;
    uint8_t *pixels = nullptr, *opacites = nullptr;
    uint32_t ligne = 0, ligneOpacite = 0;
    uint16_t pas = 0, pasOpacite = 0;
    OffscreenGetInfo(image, &bornes, &pixels, &ligne, &pas, &opacites, &ligneOpacite, &pasOpacite, &physique);
    const int16_t w = (int16_t)(physique.right - physique.left), h = (int16_t)(physique.bottom - physique.top);
    const int16_t lp = (int16_t)(entree.bornes.right - entree.bornes.left),
                  hp = (int16_t)(entree.bornes.bottom - entree.bornes.top);
    if (w <= 0 || h <= 0 || lp <= 0 || hp <= 0) {
        TeloClosePortOffscreen(image);
        return;
    }
    OffscreenCreateAlpha(image);
    // The image's own transparency, and pure red as the old icons' key
    // colour; the others tinted when a colour is given.
    const bool teinte = rouge || vert || bleu;
    // This pass must come before the mask is read: it gives the keyed pixels alpha 0, which keeps
    // them out of the shadow as well as out of the icon.
    for (int16_t y = 0; y < h; y++)
        for (int16_t x = 0; x < w; x++) {
            uint8_t r, g, b, a;
            OffscreenGetPixel(image, x, y, &r, &g, &b, &a);
            if (a == 0 || (r == 255 && g == 0 && b == 0)) {
                OffscreenSetPixel(image, x, y, 0, 0, 0, 0);
                continue;
            }
            if (!teinte)
                continue;
            if (additif)
                OffscreenSetPixel(image, x, y, (uint8_t)std::min(255, r + rouge), (uint8_t)std::min(255, g + vert),
                                  (uint8_t)std::min(255, b + bleu), a);
            else
                OffscreenSetPixel(image, x, y, rouge, vert, bleu, a);
        }
    // The shadow's mask in points, one point of margin for its blur.
    const int16_t echelle = (int16_t)std::max(1, w / lp);
    const int16_t lm = (int16_t)(lp + 2), hm = (int16_t)(hp + 2);
    std::vector<uint8_t> masque((size_t)lm * hm, 0);
    for (int16_t y = 0; y < hp; y++)
        for (int16_t x = 0; x < lp; x++) {
            uint8_t r, g, b, a;
            OffscreenGetPixel(image, (int16_t)(x * echelle), (int16_t)(y * echelle), &r, &g, &b, &a);
            // Row and column are shifted by one for the margin: with an image 24 points wide lm is
            // 26 and the first pixel lands at index 27.
            masque[(size_t)(y + 1) * lm + x + 1] = a;
        }
    // The copies colour their black and white with the port's colours:
    // black and white, so that the shadow is black and the icon itself.
    RGBColor encre, fond;
    GetForeColor(&encre);
    GetBackColor(&fond);
    ForeColor(kTeloBlackColor);
    BackColor(kTeloWhiteColor);
    // The mask starts one point up and left of the icon because of its margin, hence the -1. The
    // shadow is painted first so that the icon covers it.
    DessineOmbreMasque(masque.data(), lm, hm, (int16_t)(rect->left + dx - 1), (int16_t)(rect->top + dy - 1), flou,
                       opacite);
    Rect destination = entree.bornes;
    // Only the top-left of rect counts: the image keeps its own size and is moved, not scaled.
    _OffsetRect(&destination, (int16_t)(rect->left - entree.bornes.left), (int16_t)(rect->top - entree.bornes.top));
    CopieOffscreenDansPort(image, &entree.bornes, &destination, true);
    RGBForeColor(&encre);
    RGBBackColor(&fond);
    TeloClosePortOffscreen(image);
}

void DessineBarreMotif(const Rect *barre, Boolean joue)
{
    if (!barre)
        return;
    // A vertical gradient from light grey to white.
    const int16_t hauteur = (int16_t)(barre->bottom - barre->top);
    for (int16_t y = barre->top; y < barre->bottom; y++) {
        // Goes from 53248 on the first row to 65535 on the last; the divisor is held at 1 or more
        // so that a bar one row high does not divide by zero.
        const uint16_t v = (uint16_t)(53248 + (65535 - 53248) * (y - barre->top) / std::max<int16_t>(1, hauteur - 1));
        const RGBColor gris = {v, v, v};
        RGBForeColor(&gris);
        _MoveTo(barre->left, y);
        _LineTo((int16_t)(barre->right - 1), y);
    }
    const bool vide = sNotes.empty();
    for (int16_t bouton = kBoutonModeMotif; bouton <= kBoutonPointeMotif; bouton++) {
        const int16_t place = PlaceBoutonMotif(bouton, ModesMotif);
        if (place < 0)
            continue;
        const int16_t gauche = (int16_t)(barre->left + kMargeBoutonsMotif + kEcartBoutonsMotif * place);
        const Rect r = {(int16_t)(barre->top + 4), gauche, (int16_t)(barre->top + 28), (int16_t)(gauche + 24)};
        const int16_t icone = IconeBoutonMotif(bouton, ModesMotif);
        switch (EtatBoutonMotif(bouton, ModesMotif, vide, joue)) {
        case kBoutonMotifAllume: DessineIconeTeinte(icone, true, &r, 10, 60, 1, 1, 0, 0, 240); break;
        case kBoutonMotifGrise: DessineIconeTeinte(icone, false, &r, 20, 60, 1, 1, 128, 128, 128); break;
        default: DessineIconeTeinte(icone, true, &r, 60, 50, 3, 3, 0, 0, 0); break;
        }
    }
    const RGBColor noir = {0, 0, 0};
    RGBForeColor(&noir);
}

int16_t PlaceBoutonMotif(int16_t bouton, const ModesMotifVantrel &modes)
{
    if (bouton < kBoutonModeMotif || bouton > kBoutonPointeMotif)
        return -1;
    if (bouton >= kBoutonRondeMotif && !modes.rythme)
        return -1;
    if (bouton == kBoutonDieseMotif && !modes.hauteur)
        return -1;
    return (int16_t)(!modes.hauteur && bouton > kBoutonDieseMotif ? bouton - 1 : bouton);
}

int16_t BoutonBarreMotif(int16_t x, const ModesMotifVantrel &modes)
{
    // Needed before the division, which rounds toward zero: x = -20 would otherwise fall on place
    // 0.
    if (x < kMargeBoutonsMotif)
        return -1;
    const int16_t place = (int16_t)((x - kMargeBoutonsMotif) / kEcartBoutonsMotif);
    // Searching through PlaceBoutonMotif keeps clicks in step with the drawing: x = 100 is place
    // 3, the sharp button with pitch on, the rest button with pitch off. The gap to the right of
    // an icon counts as that icon.
    for (int16_t b = kBoutonModeMotif; b <= kBoutonPointeMotif; b++)
        if (PlaceBoutonMotif(b, modes) == place)
            return b;
    return -1;
}

Boolean ActionBoutonMotif(int16_t bouton)
{
    if (bouton == kBoutonDieseMotif)
        ModesMotif.diese ^= 1;
    else if (bouton == kBoutonSilenceMotif)
        ModesMotif.silence ^= 1;
    else if (bouton >= kBoutonRondeMotif && bouton <= kBoutonTripleCrocheMotif)
        ModesMotif.duree = kRondeMotif >> (bouton - kBoutonRondeMotif);
    else if (bouton == kBoutonPointeMotif)
        ModesMotif.pointe ^= 1;
    else
        return false;
    return true;
}

void ChangeModeMotif(void)
{
    if (ModesMotif.hauteur && !ModesMotif.rythme)
        ModesMotif.hauteur = 0, ModesMotif.rythme = 1;
    else if (!ModesMotif.hauteur && ModesMotif.rythme)
        ModesMotif.hauteur = 1;
    else
        ModesMotif.hauteur = 1, ModesMotif.rythme = 0;
}

Boolean LitOctetHexa(const char *texte, size_t *position, int16_t *valeur)
{
    if (!texte || !position || !texte[*position])
        return false;
    int v = Chiffre(texte[*position]);
    (*position)++;
    if (texte[*position]) {
        v = v * 16 + Chiffre(texte[*position]);
        (*position)++;
    }
    // "3a" gives 58; "ff", 255, gives 254 - 255 = -1, the pitch of a rest. The position has moved
    // even when valeur is null.
    if (valeur)
        *valeur = (int16_t)(v >= 128 ? 254 - v : v);
    return true;
}

std::vector<NoteMotif> NotesTexteMotif(const char *texte)
{
    std::vector<NoteMotif> r;
    size_t i = 0;
    int16_t hauteur = 0, duree = 0;
    while (LitOctetHexa(texte, &i, &hauteur)) {
        // A text that stops after a pitch gives that pitch duration 0, which the next test drops.
        // "3a40" is pitch 58 for 64 * 630 = 40320 ticks, a quarter.
        if (!LitOctetHexa(texte, &i, &duree))
            duree = 0;
        if (hauteur == 0 || duree < 1)
            continue;
        r.push_back({hauteur, (int32_t)duree * kUniteDureeMotif});
    }
    return r;
}

std::string ConvertitEnHexa(const std::vector<uint8_t> &octets)
{
    static const char kHexa[] = "0123456789abcdef";
    std::string s;
    for (uint8_t o : octets) {
        s += kHexa[o >> 4];
        s += kHexa[o & 15];
    }
    return s;
}

int16_t HauteurDansClavier(int16_t pitch)
{
    if (pitch < 34 || pitch > 97)
        return -1;
    if (pitch < kHauteurMinClavier)
        return kHauteurMinClavier;
    if (pitch > kHauteurMaxClavier)
        return kHauteurMaxClavier;
    return pitch;
}

int16_t HauteurPositionStrip(int16_t y, int16_t centre, Boolean diese)
{
    // Four pixels make one natural step, and going up raises the pitch. At the centre step 37
    // gives 4 + 12 * 5 = 64; four pixels below, step 36 gives 62.
    const int32_t pas = 37 - (y - centre) / 4;
    // A negative step would index before the table, since % keeps the sign.
    if (pas < 0)
        return -1;
    const int32_t brute = kSemitonesPas[pas % 7] + 12 * (pas / 7);
    int16_t h = HauteurDansClavier((int16_t)(brute > 200 ? 200 : brute));
    if (h >= 1 && diese)
        h++;
    return h;
}

std::vector<NoteIncipit> NotesIncipit(const char *incipit)
{
    std::vector<NoteIncipit> r;
    if (!incipit)
        return r;
    const size_t longueur = strlen(incipit);
    size_t i = 0;
    int16_t velocite = kVelociteHorsMotif, decrement = 0, hauteur = 0, duree = 0;
    while (LitOctetHexa(incipit, &i, &hauteur)) {
        if (!LitOctetHexa(incipit, &i, &duree))
            duree = 0;
        if (hauteur == 0) {
            // A marker reads velocite as its state: at kVelociteMotif it closes the passage, at
            // any other value it opens one.
            if (velocite != kVelociteMotif) {
                velocite = kVelociteMotif;
            } else {
                velocite = kVelociteHorsMotif;
                // The rest fades out over the bytes left; none left, no fading.
                const size_t octets = (longueur - i) / 2;
                // Counted in bytes, two to a note: five notes left are 10 bytes, a decrement of 20
                // / 10 = 2 and velocities 20, 18, 16, 14, 12. With more than 20 bytes left the
                // division gives 0 and the level stays at 20.
                decrement = octets ? (int16_t)(kVelociteHorsMotif / (int32_t)(octets > 1000 ? 1000 : octets)) : 0;
            }
            continue;
        }
        // Played pitches are 2 below the text's. A rest, -1, becomes -3 here and JoueNotesVantrel
        // brings it back to -1.
        if (duree >= 1)
            r.push_back({(int16_t)(hauteur - 2), (int32_t)duree * kUniteDureeMotif, velocite});
        velocite = (int16_t)(velocite - decrement < 0 ? 0 : velocite - decrement);
    }
    return r;
}

// The hidden player score ------------------------------------------------------

namespace {

// Owned by this code: JoueNotesVantrel sets it once the score is complete, and it outlives the end
// of playback until LibereMotifVantrel frees it.
SDoc *sDocumentMotif;
bool sJoueMotif;
bool sAnime;

// One key: etat is the level shown, pressee a mark waiting for the next AnimeClavierVantrel,
// prochain the tick from which the level may drop.
struct ToucheMotif {
    uint8_t etat;
    bool pressee;
    uint32_t prochain;
};
ToucheMotif sTouches[kNbTouchesMotif];

} // namespace

PartitionHdl GetPartitionMotifVantrel(void) { return sDocumentMotif ? sDocumentMotif->partitionCourante : nullptr; }

void LibereMotifVantrel(void)
{
    // Playback must be stopped before the score is freed. The second test is needed because an
    // audition leaves sJoueMotif false; it compares the documents so that this stop does not touch
    // another score.
    StoppeMotifVantrel();
    // An auditioned note may still sound from the hidden score.
    if (sDocumentMotif && EstEnLecture() && GetDocumentJoue() == sDocumentMotif)
        StopLecture(false, false);
    if (sDocumentMotif)
        LibereDocumentNatif(sDocumentMotif);
    sDocumentMotif = nullptr;
}

void StoppeMotifVantrel(void)
{
    if (sJoueMotif && EstEnLecture())
        StopLecture(false, false);
    if (sJoueMotif)
        sAnime = false;
    sJoueMotif = false;
}

Boolean EstAnimationMotifVantrel(void) { return sAnime; }

void AuditionneNoteVantrel(int16_t pitch, int32_t duration)
{
    // Heard and animated, but not the tune playing: Play stays as it is.
    if (pitch >= 1 && JoueNotesVantrel({{pitch, duration, kVelociteMotif}}, true)) {
        // JoueNotesVantrel has just set it; once cleared, EstMotifVantrelJoue reports no tune. A
        // tune that was playing has already been stopped, as the two share the hidden score.
        sJoueMotif = false;
        sAnime = true;
    }
}

void MarqueToucheVantrel(int16_t pitch)
{
    const int32_t k = pitch - kPremiereToucheMotif;
    if (k >= 0 && k < kNbTouchesMotif)
        sTouches[k].pressee = true;
}

int16_t GetEtatToucheVantrel(int16_t pitch)
{
    const int32_t k = pitch - kPremiereToucheMotif;
    return k >= 0 && k < kNbTouchesMotif ? sTouches[k].etat : 0;
}

Boolean AnimeClavierVantrel(uint32_t maintenant)
{
    Boolean change = false;
    for (ToucheMotif &t : sTouches) {
        if (t.pressee) {
            change = change || t.etat != 3;
            t.etat = 3;
            t.prochain = maintenant + kTicksFonduTouche;
            t.pressee = false;
        } else if (t.etat > 0 && (int32_t)(maintenant - t.prochain) >= 0) {
            // The test takes the signed difference, so it still holds when the tick count wraps. A
            // key pressed at tick 100 shows 3, then 2 at 102, 1 at 104 and 0 at 106; a late call
            // drops one step only.
            t.etat--;
            t.prochain = maintenant + kTicksFonduTouche;
            change = true;
        }
    }
    return change;
}

void EteintClavierVantrel(void)
{
    for (ToucheMotif &t : sTouches)
        t = ToucheMotif{0, false, 0};
}

int32_t NoteJoueeMotif(const std::vector<NoteMotif> &notes, int32_t temps, Boolean rythme)
{
    if (temps < 1)
        return -1;
    // 64 bits so that a long tune's sum does not overflow. A note's end belongs to the next one:
    // with two quarters 40319 gives 0, 40320 gives 1 and 80640 gives -1.
    int64_t fin = 0;
    for (size_t i = 0; i < notes.size(); i++) {
        fin += rythme ? notes[i].duration : kNoireMotif;
        if (temps < fin)
            return (int32_t)i;
    }
    return -1;
}

Boolean EstMotifVantrelJoue(void)
{
    if (sJoueMotif && !EstEnLecture())
        sJoueMotif = false;
    return sJoueMotif;
}

Boolean JoueNotesVantrel(const std::vector<NoteIncipit> &notes, Boolean anime)
{
    LibereMotifVantrel();
    if (notes.empty())
        return false;
    uint64_t total = 0;
    for (const NoteIncipit &n : notes)
        total += (uint64_t)n.duration;
    // Whole 4/4 bars plus two, one for a started bar and one to spare: five quarters give 201600 /
    // 161280 + 2 = 3. The limit of 2000 also keeps the casts to int16_t exact.
    const int64_t mesures = (int64_t)(total / (uint64_t)(4 * kNoireMotif)) + 2;
    if (mesures > 2000)
        return false;
    SDoc *doc = AlloueDocument();
    if (!doc)
        return false;
    PartitionHdl partition = NouvellePartition(doc);
    if (!partition || AjouteMesuresTableCourante(partition, (int16_t)mesures) < 0) {
        LibereDocumentNatif(doc);
        return false;
    }
    (*partition)->nbMesures = (int16_t)mesures;
    EltMesure *t = (EltMesure *)*(*partition)->tablesMesures[0];
    for (int16_t i = 0; i < mesures; i++)
        InitSignatureMesure(&t[i].signature, 4, 4);
    RenumeroteMesures(partition);
    (*partition)->tempo = 100;
    PorteeHdl portee = NouvellePortee(partition, kPorteeStandard);
    if (!portee) {
        LibereDocumentNatif(doc);
        return false;
    }
    for (const NoteIncipit &n : notes) {
        EltPortee e;
        // The clamps fit the values to the element: pitches below -1, such as a shifted rest,
        // become -1, and a velocity faded to 0 is held at 1.
        InitElement(&e, (int8_t)std::max<int16_t>(-1, std::min<int16_t>(127, n.pitch)), (uint32_t)n.duration);
        e.velocite = (uint8_t)std::max<int16_t>(1, std::min<int16_t>(127, n.velocity));
        e.debut = kPasDeDebut;
        // When an append fails the notes already there are still played; the count goes up only
        // after a successful append, so it matches the data.
        if (!TeloAppendPtrToHandle(&e, (*portee)->elements, (Size)sizeof e))
            break;
        (*portee)->nbElements++;
    }
    InvalideTempsElements(portee, 0);
    sDocumentMotif = doc;
    sJoueMotif = JoueDocument(doc);
    sAnime = sJoueMotif && anime;
    return sJoueMotif;
}

std::string TexteMotifSelection(SDoc *doc)
{
    PartitionHdl partition = doc ? doc->partitionCourante : nullptr;
    if (!partition || !IsSelectionPlageNonVide(partition))
        return std::string();
    LongRect s;
    GetSelectionPartition(partition, &s);
    int32_t premier = 0, fin = 0;
    PorteeHdl portee = GetSelectionPortee(partition, (int16_t)std::max<int32_t>(0, s.top), &premier, &fin);
    std::vector<uint8_t> octets;
    for (int32_t i = premier; portee && i < fin && i < (*portee)->nbElements;) {
        const int32_t avant = i;
        int16_t hauteur = 0;
        int32_t duree = 0;
        if (!LitGroupeNotesRecherche(portee, &i, &hauteur, &duree)) {
            // The loop has no step of its own: a group read must move i forward itself, and on
            // failure i is pushed past avant so that the scan cannot stall.
            i = std::max(i, avant) + 1;
            continue;
        }
        octets.push_back((uint8_t)(hauteur > 0 ? hauteur - 2 : 0));
        octets.push_back(CodeDureeSymbole(duree));
    }
    return ConvertitEnHexa(octets);
}

void RechercheMotifSelection(WindowPtr fenetre)
{
    const std::string motif = TexteMotifSelection(GetFrontDocument());
    OuvreNavigateurVantrel(fenetre, motif.empty() ? nullptr : motif.c_str());
}
