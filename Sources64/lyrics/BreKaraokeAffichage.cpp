// The karaoke displays (see BreKaraoke.h): the lyrics page with the sung
// syllable marked, the scrolling strip of the current line and the staff
// area with the play cursor.
#include "BreKaraoke.h"

#include "ArithmetiqueMesures.h"
#include "BreLiaisonCoule.h"
#include "BreStylesPref.h"
#include "ColorManager.h"
#include "CompatAccessors.h"
#include "CopyBits.h"
#include "Dialogs.h"
#include "MetriquesPortee.h"
#include "Portees.h"
#include "QuickDraw.h"
#include "QuickDrawText.h"
#include "SCLEGRAF.h"
#include "SCONTENU.h"
#include "SDESSIN.h"
#include "SRESOLUT.h"
#include "Shapes.h"
#include "TempoMaps.h"
#include "TextState.h"
#include "TypesPortees.h"

#include <string.h>

#include <algorithm>
#include <string>

namespace {

// The strip's colours: the coming and sung text in blue, the syllable
// being sung in red over it.
const RGBColor kBleuBande = {0x1000, 0x3000, 0xE000};
const RGBColor kRougeSyllabe = {0xE000, 0x1000, 0x1000};
const RGBColor kBlanc = {0xFFFF, 0xFFFF, 0xFFFF};
const RGBColor kNoir = {0, 0, 0};
// The page mark, behind the text.
const RGBColor kMarquePage = {0xFFFF, 0xE800, 0x4000};
// Keeps the erased and clipped area inside the frame, so that redrawing the text never touches the
// border.
const int16_t kMargePage = 2;

// Gives a pointer into the text's own block, not a copy, to be read by the length and not up to a
// zero. A missing or empty text gives "" and 0, so callers need no null test.
const char *Texte(const AffichageKaraoke *a, int32_t *longueur)
{
    if (!a->texte || !*a->texte || !(*a->texte)->hText || (*a->texte)->length <= 0) {
        *longueur = 0;
        return "";
    }
    *longueur = (*a->texte)->length;
    return *(*a->texte)->hText;
}

// taille includes the final zero and must be at least 1; source must end in a zero. Copying "ab"
// and a two-byte character into 4 bytes starts with n = 3, finds a continuation byte at source[3],
// steps back to 2 and keeps "ab".
void CopieBornee(char *cible, size_t taille, const char *source, size_t n)
{
    n = std::min(n, taille - 1);
    // Never cut a character in two.
    if (n < strlen(source))
        while (n > 0 && ((uint8_t)source[n] & 0xC0) == 0x80)
            n--;
    memcpy(cible, source, n);
    cible[n] = 0;
}

// The text after `de` up to the next pair of returns (the end of the
// lyrics line).
std::string RestePhrase(const char *t, int32_t n, int32_t de)
{
    // With "la di\r\rdo" and de = 2 the answer is " di". The returns themselves are left out, and
    // the last line, with no pair after it, runs to the end of the text.
    const std::string s(t, (size_t)n);
    if (de < 0 || de > n)
        return std::string();
    size_t fin = s.find("\r\r", (size_t)de);
    if (fin == std::string::npos)
        fin = s.size();
    return s.substr((size_t)de, fin - (size_t)de);
}

// Multiplying by 0x101 widens a byte to 16 bits over the full range: 0xFF gives 0xFFFF, 0x80 gives
// 0x8080. RGB values from 0 to 255 can't be passed as such, since they are read as table numbers.
void CouleurNumero(int32_t n, RGBColor *c)
{
    if (n >= 0 && n <= 255)
        CvtIndexEnRGB(n, c);
    else
        *c = RGBColor{(uint16_t)(((n >> 16) & 0xFF) * 0x101), (uint16_t)(((n >> 8) & 0xFF) * 0x101),
                      (uint16_t)((n & 0xFF) * 0x101)};
}

void Efface(char *s) { s[0] = 0; }

// Control characters (line ends) shown as spaces.
std::string Visible(std::string s)
{
    // One space replaces one byte, so the length stays the same. Bytes of multi-byte characters
    // fall outside the range whether char is signed or not.
    for (char &c : s)
        if (c >= 10 && c < 32)
            c = ' ';
    return s;
}

float Largeur(const std::string &s) { return s.empty() ? 0 : TeloUTFTextWidth(s.data(), 0, (int32_t)s.size()); }

void Dessine(const std::string &s)
{
    if (!s.empty())
        TeloUTFDrawText(s.data(), 0, (int32_t)s.size());
}

// The longest start of s (whole characters) no wider than w.
std::string DebutQuiTient(const std::string &s, float w)
{
    // Measures the whole start again after each cut. When n lands on a continuation byte it moves
    // back to the character's first byte, so the cut falls before that character. A negative width
    // leaves an empty string.
    size_t n = s.size();
    while (n > 0 && Largeur(s.substr(0, n)) > w) {
        n--;
        while (n > 0 && ((uint8_t)s[n] & 0xC0) == 0x80)
            n--;
    }
    return s.substr(0, n);
}

// The longest end of s (whole characters) no wider than w.
std::string FinQuiTient(const std::string &s, float w)
{
    // The mirror of DebutQuiTient: drops characters from the front, so the text nearest the sung
    // syllable is what stays.
    size_t d = 0;
    while (d < s.size() && Largeur(s.substr(d)) > w) {
        d++;
        while (d < s.size() && ((uint8_t)s[d] & 0xC0) == 0x80)
            d++;
    }
    return s.substr(d);
}

} // namespace

// Clears only the playing state; the staff, text, index, style, rectangles and volume stay. The -1
// in dernierTemps sends the next ActualiseAffichageKaraoke through its restart branch.
void RemetAffichageKaraoke(AffichageKaraoke *a)
{
    if (!a)
        return;
    a->dernierTemps = -1;
    a->syllabe = -1;
    a->longueur = 0;
    Efface(a->historique);
    Efface(a->chante);
    Efface(a->avenir);
    a->debutMarque = a->finMarque = 0;
    a->defilement = 0;
}

void DessinePageKaraoke(AffichageKaraoke *a, int16_t taille)
{
    if (!a || EmptyRect(&a->page))
        return;
    int32_t n;
    const char *t = Texte(a, &n);
    Rect r = a->page;
    RGBForeColor(&kNoir);
    _FrameRect(&r);
    InsetRect(&r, kMargePage, kMargePage);
    RGBBackColor(&kBlanc);
    EraseRect(&r);
    RgnHandle clipAvant = NewRgn();
    if (clipAvant)
        GetClip(clipAvant);
    ClipRect(&r);
    TextFont(a->style.police);
    TextFace((uint8_t)(a->style.face & 0x7F));
    TextSize(taille);
    // Line pitch of five quarters of the size: 15 pixels for size 12. ActualiseAffichageKaraoke
    // uses the same formula to compute the scroll, so the two must change together.
    const int16_t hauteur = (int16_t)(taille * 5 / 4);
    int32_t y = r.top + taille - a->defilement;
    // The bound is <= n so that an empty last line is still visited; debut = fin + 1 steps over
    // the return and ends the loop after the last line.
    for (int32_t debut = 0; debut <= n;) {
        const char *cr = (const char *)memchr(t + debut, '\r', (size_t)(n - debut));
        const int32_t fin = cr ? (int32_t)(cr - t) : n;
        // Lines out of view are neither measured nor drawn, but y still advances for them. The
        // margin of one line keeps those cut by an edge.
        if (y > r.top - hauteur && y < r.bottom + hauteur) {
            const int32_t x = a->alignementGauche
                                  ? r.left + 4
                                  : (r.left + r.right - (int32_t)TeloUTFTextWidth(t, debut, fin - debut)) / 2;
            // The mark may span several lines, so each line paints its own share: a mark of [5,
            // 12) on a line [0, 8) gives [5, 8).
            const int32_t de = std::max(a->debutMarque, debut), jusque = std::min(a->finMarque, fin);
            if (de < jusque) {
                const int32_t x0 = x + (int32_t)TeloUTFTextWidth(t, debut, de - debut);
                const int32_t l = (int32_t)TeloUTFTextWidth(t, de, jusque - de);
                // From one size above the baseline to a quarter below it, which is one line pitch,
                // so marks on successive lines meet. It is painted before the text, which would
                // otherwise be covered.
                Rect m = {(int16_t)(y - taille), (int16_t)x0, (int16_t)(y + taille / 4), (int16_t)(x0 + l)};
                RGBForeColor(&kMarquePage);
                PaintRect(&m);
            }
            RGBForeColor(&a->style.couleur);
            _MoveTo((int16_t)x, (int16_t)y);
            if (fin > debut)
                TeloUTFDrawText(t, debut, fin - debut);
        }
        y += hauteur;
        debut = fin + 1;
    }
    if (clipAvant) {
        SetClip(clipAvant);
        DisposeRgn(clipAvant);
    }
    RGBForeColor(&kNoir);
}

void SelectionneSyllabeKaraoke(int32_t de, int32_t a, AffichageKaraoke *affichage, Boolean courant)
{
    if (!affichage)
        return;
    int32_t n;
    const char *t = Texte(affichage, &n);
    de = std::max(0, std::min(de, n));
    // The end never comes before the start, so a reversed range becomes empty, which means no
    // mark. In a text of 20 bytes, [18, 25) becomes [18, 20).
    a = std::max(de, std::min(a, n));
    while (de < a && t[de] >= 1 && t[de] <= 31)
        de++;
    affichage->debutMarque = de;
    affichage->finMarque = a;
    // Uses the size held in the style, which ActualiseAffichageKaraoke sets before it calls here.
    if (courant)
        DessinePageKaraoke(affichage, affichage->style.taille);
}

void RedessineLigneDefilanteKaraoke(DialogPtr, AffichageKaraoke *a)
{
    if (!a || EmptyRect(&a->rect))
        return;
    RGBBackColor(&kBlanc);
    EraseRect(&a->rect);
    RgnHandle clipAvant = NewRgn();
    if (clipAvant)
        GetClip(clipAvant);
    ClipRect(&a->rect);
    const int16_t h = (int16_t)(a->rect.bottom - a->rect.top);
    StyleTexte police;
    GetStylePref(8, &police);
    TextFont(police.police);
    TextFace((uint8_t)(police.face & 0x7F));
    // Size and baseline follow the strip's height: for 30 pixels, size 24 with the baseline 6
    // above the bottom, leaving room for descenders. Only the font and face come from the
    // preferred style.
    TextSize(std::max<int16_t>(6, (int16_t)(h * 4 / 5)));
    const std::string chante = Visible(a->chante);
    const float largeur = Largeur(chante);
    // The syllable is centred first and its neighbours take what is left. In a strip from 0 to 400
    // with a syllable 60 wide, x is 170, and the history and the coming text each get 170 pixels.
    const int32_t x = (a->rect.left + a->rect.right - (int32_t)largeur) / 2;
    const int16_t y = (int16_t)(a->rect.bottom - h / 5);
    // The history, most recent character first, read back to front.
    const std::string h0(a->historique);
    const std::string passe = FinQuiTient(Visible(std::string(h0.rbegin(), h0.rend())), (float)(x - a->rect.left));
    const std::string avenir =
        DebutQuiTient(Visible(a->avenir), (float)(a->rect.right - x) - largeur);
    RGBForeColor(&kBleuBande);
    // The history is drawn to end at x: its start is moved left by its own width.
    _MoveTo((int16_t)(x - (int32_t)Largeur(passe)), y);
    Dessine(passe);
    _MoveTo((int16_t)x, y);
    Dessine(chante);
    // No move is needed: the pen stands at the end of the syllable just drawn.
    Dessine(avenir);
    RGBForeColor(&kRougeSyllabe);
    // The red copy goes one pixel up and left of the blue one, which shows as a shadow behind it.
    _MoveTo((int16_t)(x - 1), (int16_t)(y - 1));
    Dessine(chante);
    if (clipAvant) {
        SetClip(clipAvant);
        DisposeRgn(clipAvant);
    }
    RGBForeColor(&kNoir);
}

void DessineLigneDefilanteKaraoke(DialogPtr dialogue, AffichageKaraoke *a, const char *chante, const char *avenir)
{
    if (!a)
        return;
    // Null texts count as empty. Both are kept in the record, so the strip can be redrawn later
    // without them.
    CopieBornee(a->chante, sizeof a->chante, chante ? chante : "", chante ? strlen(chante) : 0);
    CopieBornee(a->avenir, sizeof a->avenir, avenir ? avenir : "", avenir ? strlen(avenir) : 0);
    // Drawn before the history grows, so that the syllable is not also in the history this drawing
    // shows on its left.
    RedessineLigneDefilanteKaraoke(dialogue, a);
    // The syllable joins the history, with the blanks that end it, so
    // that sung words stay apart.
    std::string ajout = a->chante;
    // With "la" sung, " di" coming and a history of "od", ajout is "la " and the new history "
    // alod", which reads back as "dola ".
    for (const char *c = a->avenir; *c == ' ' || *c == '\r' || *c == '\n'; c++)
        ajout += *c;
    if (ajout.empty())
        return;
    const std::string h = std::string(ajout.rbegin(), ajout.rend()) + a->historique;
    // The newest text is at the front, so a full history loses its oldest end.
    CopieBornee(a->historique, sizeof a->historique, h.c_str(), h.size());
}

void ActualiseAffichageKaraoke(DialogPtr dialogue, PartitionHdl, AffichageKaraoke *a, int32_t temps, Boolean courant,
                               int16_t taille)
{
    int32_t n;
    const char *t = a ? Texte(a, &n) : nullptr;
    if (!a || n == 0 || temps < 0)
        return;
    a->style.taille = taille;
    // The history and the mark can't be unwound, so going back means replaying from 0. The scan
    // below then passes over the earlier syllables and rebuilds the strip's history on the way.
    if (a->dernierTemps < 0 || a->dernierTemps > temps) {
        // A restart or a jump back.
        RemetAffichageKaraoke(a);
        a->dernierTemps = 0;
        RedessineLigneDefilanteKaraoke(dialogue, a);
        if (courant)
            SelectionneSyllabeKaraoke(0, 0, a, true);
    }
    // In steps from the last time handled; the last step is the play time
    // itself, so that a syllable starting just before it is not missed
    // until the next call.
    Boolean dernier = false;
    // From 1000 to 5000 the steps are 1000, 3520 and 5000. When the time has not moved the body
    // still runs once, and the test on the syllable makes it do nothing.
    for (int32_t pas = a->dernierTemps; !dernier; pas = std::min(pas + (int32_t)kPasTempsKaraoke, temps)) {
        dernier = pas >= temps;
        int32_t longueur = 0;
        const int32_t s = GetSyllabeKaraokeAuTemps(a->portee, pas, &longueur, a->index);
        // Draws only on a change; this also covers a silence that lasts, where both are -1.
        if (s == a->syllabe)
            continue;
        t = Texte(a, &n);
        // The range is checked against the text, so an offset beyond its end is not read. A
        // syllable of length 0 counts as nothing sung and goes to the other branch.
        if (s >= 0 && longueur > 0 && s + longueur <= n) {
            const std::string chante(t + s, (size_t)std::min<int32_t>(longueur, kTailleChanteKaraoke - 1));
            const std::string avenir = RestePhrase(t, n, s + longueur);
            a->syllabe = s;
            a->longueur = longueur;
            DessineLigneDefilanteKaraoke(dialogue, a, chante.c_str(), avenir.substr(0, kTailleAvenirKaraoke - 1).c_str());
            // Passed as not current, so the page isn't drawn here with the old scroll; it is drawn
            // once below, after the new scroll is set.
            SelectionneSyllabeKaraoke(s, s + longueur, a, false);
            if (courant) {
                // Keep the sung line about the middle of the page.
                const int32_t ligne = (int32_t)std::count(t, t + s, '\r');
                const int32_t bas = ligne * (taille * 5 / 4) + taille;
                const int32_t milieu = (a->page.bottom - a->page.top) / 2;
                a->defilement = std::max<int32_t>(0, bas - milieu);
                DessinePageKaraoke(a, taille);
            }
        } else if (a->syllabe >= 0) {
            // The end of a line: what is left of it, nothing sung.
            const int32_t fin = std::min(a->syllabe + a->longueur, n);
            const std::string reste = RestePhrase(t, n, fin);
            a->syllabe = -1;
            a->longueur = 0;
            // An empty range at the end of the line removes the mark; the scroll stays where the
            // last syllable put it.
            SelectionneSyllabeKaraoke(fin + (int32_t)reste.size(), fin + (int32_t)reste.size(), a, courant);
            DessineLigneDefilanteKaraoke(dialogue, a, "", reste.substr(0, kTailleAvenirKaraoke - 1).c_str());
        }
    }
    a->dernierTemps = temps;
}

void DessineCurseurBandeParoles(const Rect *rect, int32_t x, int32_t couleur)
{
    RGBColor curseur;
    CouleurNumero(couleur, &curseur);
    PenNormal();
    RGBForeColor(&curseur);
    const RGBColor moitie = {0x8000, 0x8000, 0x8000};
    // Half weight on each component mixes the cursor equally with the pixels below, so notes under
    // it stay visible. The pen is set back to normal afterwards, since the blend mode would affect
    // later drawing.
    OpColor(&moitie);
    PenMode(blend);
    Rect barre = {rect->top, (int16_t)x, rect->bottom, (int16_t)(x + 2)};
    PaintRect(&barre);
    PenNormal();
    RGBForeColor(&kNoir);
}

namespace {

// The staff at the given size around the play position, centred in the
// rectangle, its background painted at `opacite` (1: erased whole), with a
// two-pixel cursor at the position.
// With `depuis` at 0 or more the staff starts at that layout position and
// no cursor is drawn; *origine (when given) receives the layout position
// drawn at the rectangle's left edge.
void DessineZone(PartitionHdl partition, PorteeHdl portee, int16_t taillePortee, const Rect *rect, int32_t temps,
                 int32_t couleurFond, int32_t couleurCurseur, float opacite, int16_t resolutionDessin,
                 int32_t depuis = -1, int32_t *origine = nullptr)
{
    // What the drawing changes on the staff.
    Portee avant = **portee;
    // The resolution, clip, background colour and staff fields changed below are saved first and
    // put back at the end; an early return added between would leave them altered.
    const int16_t resolution = GetResolution();
    SetResolution(resolutionDessin);
    RgnHandle clipAvant = NewRgn();
    if (clipAvant)
        GetClip(clipAvant);
    RGBColor fondAvant;
    GetBackColor(&fondAvant);
    ClipRect(rect);

    const int32_t largeur = rect->right - rect->left;
    // Playback time is turned into written time first, because layout positions are looked up by
    // written time.
    const uint32_t note = ConvertitTempsJoueEnNoteBis(partition, (uint32_t)std::max<int32_t>(temps, 0));
    const int32_t x = GetPositionTemps(partition, note);
    // Centres the position: x = 500 in a width of 300 starts at 350. Near the beginning, x = 100
    // gives 0, and it is then the cursor that moves while the staff stands still.
    const int32_t x0 = depuis >= 0 ? depuis : std::max<int32_t>(0, x - largeur / 2);
    uint32_t t0 = x0 > 0 ? GetTempsPosition(partition, x0) : 0;
    const uint32_t t1 = GetTempsPosition(partition, x0 + largeur);
    const int32_t premiere = std::max<int32_t>(0, GetMesureAuTemps(partition, t0));
    // The segment starts at its first bar's start x when it opens there.
    const int32_t xs = t0 == GetDebutMesure(partition, premiere) ? GetPositionMesure(partition, premiere)
                                                                 : GetPositionTemps(partition, t0);
    if (origine)
        *origine = xs;

    RGBColor fond;
    CouleurNumero(couleurFond, &fond);
    RGBBackColor(&fond);
    // At 1 or more the old pixels are replaced; between 0 and 1 they are mixed, with 0.5 giving a
    // weight of 0x7FFF; at 0 nothing is painted.
    if (opacite >= 1.0f) {
        EraseRect(rect);
    } else if (opacite > 0) {
        const uint16_t a = (uint16_t)(opacite * 0xFFFF);
        const RGBColor poids = {a, a, a};
        RGBForeColor(&fond);
        OpColor(&poids);
        PenMode(blend);
        PaintRect(rect);
        PenNormal();
    }
    (*portee)->taillePortee = (uint16_t)(taillePortee > 0 ? taillePortee : 72);
    // Must follow the change of size and come before hauteurFenetre is read, which centres the
    // staff below.
    CalculeMetriquesEcranEtPolice(portee);
    (*portee)->guidesLignesTexte[0] = (*portee)->guidesLignesTexte[1] = 0;
    const int32_t h = (*portee)->hauteurFenetre;
    // A staff of height 60 in a rectangle 100 high starts 20 below its top. A taller one starts
    // above it and the clip cuts it.
    const int32_t haut = rect->top + (rect->bottom - rect->top - h) / 2;
    SetRectFenetrePortee(portee, haut, rect->left, haut + h, rect->right);
    VideLiaisonsDifferees();
    // The end is forced past the start, so the range drawn holds at least one tick.
    DessinePorteeAvecClip(portee, rect, t0, t1 > t0 ? t1 : t0 + 1, (int16_t)premiere, 1, 0, 0, 0);
    DessineLiaisonsDifferees(partition);

    // Shifted by the drawn origin: with x = 500, xs = 350 and a left edge at 20, the cursor is at
    // 170.
    if (depuis < 0)
        DessineCurseurBandeParoles(rect, rect->left + x - xs, couleurCurseur);

    RGBForeColor(&kNoir);
    RGBBackColor(&fondAvant);
    if (clipAvant) {
        SetClip(clipAvant);
        DisposeRgn(clipAvant);
    }
    SetResolution(resolution);
    (*portee)->taillePortee = avant.taillePortee;
    // Comes after the staff size is put back, and takes the other values from the copy made on
    // entry.
    RestaureMetriquesEcranPortee(portee, avant);
}

} // namespace

void DessineZonePorteeKaraoke(PartitionHdl partition, PorteeHdl portee, int16_t taillePortee, const Rect *rect,
                              int32_t temps, int32_t couleurFond, int32_t couleurCurseur)
{
    if (!partition || !portee || !rect || EmptyRect(rect))
        return;
    DessineZone(partition, portee, taillePortee, rect, temps, couleurFond, couleurCurseur, 1.0f, 72);
}

namespace {

// The strip's drawing state: the resolution asked, the normal view's bar
// positions, the staff size that fills the strip's height.
struct EtatBande {
    PartitionHdl partition;
    // The resolution found on entry, to be put back; not the one asked for.
    int16_t resolution;
    uint32_t mode;
    int16_t taille;
    // Saves the resolution and display mode before changing them, and the destructor restores
    // them, so the object must live as long as the drawing. The partition and staff must not be
    // null, nor rect: the callers check this.
    EtatBande(PartitionHdl p, PorteeHdl portee, int16_t r, const Rect *rect)
        : partition(p), resolution(GetResolution()), mode((*p)->modeAffichage)
    {
        SetResolution(r > 0 ? r : 72);
        (*p)->modeAffichage = 0;
        // The staff's height at its nominal size gives the size that fills
        // the strip, kept within the sizes a staff takes.
        Portee sauve = **portee;
        (*portee)->taillePortee = 72;
        CalculeMetriquesEcranEtPolice(portee);
        // At least 1, since it divides below.
        const int32_t h72 = std::max<int32_t>(1, (*portee)->hauteurFenetre);
        (*portee)->taillePortee = sauve.taillePortee;
        RestaureMetriquesEcranPortee(portee, sauve);
        // Simple proportion: a strip 100 high with a nominal height of 50 gives 72 * 100 / 50 =
        // 144. Very low or high strips are held at 12 and 800.
        taille = (int16_t)std::max<int32_t>(12, std::min<int32_t>(800, 72 * (rect->bottom - rect->top) / h72));
    }
    ~EtatBande()
    {
        (*partition)->modeAffichage = mode;
        SetResolution(resolution);
    }
};

} // namespace

void DessineBandeParoles(PartitionHdl partition, PorteeHdl portee, int16_t resolution, const Rect *rect, int32_t temps,
                         int32_t couleur, float opacite)
{
    if (!partition || !portee || !rect || EmptyRect(rect))
        return;
    EtatBande e(partition, portee, resolution, rect);
    // Opacity is clamped to 0..1 here. The cursor colour 240 is a table number, being under 256.
    DessineZone(partition, portee, e.taille, rect, temps, couleur, 240, std::max(0.0f, std::min(1.0f, opacite)),
                resolution > 0 ? resolution : 72);
}

int32_t PositionBandeParoles(PartitionHdl partition, int32_t temps)
{
    if (!partition)
        return 0;
    // Uses the same display mode as EtatBande, so that the position returned matches the staff
    // drawn by DessineBandeParolesDepuis; the caller's mode is put back before returning.
    const uint32_t mode = (*partition)->modeAffichage;
    (*partition)->modeAffichage = 0;
    const uint32_t note = ConvertitTempsJoueEnNoteBis(partition, (uint32_t)std::max<int32_t>(temps, 0));
    const int32_t x = GetPositionTemps(partition, note);
    (*partition)->modeAffichage = mode;
    return x;
}

int32_t DessineBandeParolesDepuis(PartitionHdl partition, PorteeHdl portee, int16_t resolution, const Rect *rect,
                                  int32_t depuis, int32_t couleur, float opacite)
{
    if (!partition || !portee || !rect || EmptyRect(rect))
        return depuis;
    EtatBande e(partition, portee, resolution, rect);
    int32_t origine = depuis;
    // The start is held at 0 or more because a negative one would select the centred drawing with
    // a cursor. The time of 0 then has no effect on where the staff starts.
    DessineZone(partition, portee, e.taille, rect, 0, couleur, 240, std::max(0.0f, std::min(1.0f, opacite)),
                resolution > 0 ? resolution : 72, std::max<int32_t>(0, depuis), &origine);
    // May differ from depuis; a cursor placed over the strip should be measured from this value.
    return origine;
}

void ActualiseKaraoke(DialogPtr dialogue, PartitionHdl partition, AffichageKaraoke *affichages, int16_t nb,
                      int16_t courant, int32_t temps, int16_t tailleCar, const Rect *zonePortee, int16_t taillePortee)
{
    if (!affichages || temps < 0)
        return;
    // The displays that aren't current are updated too, so their history and mark are ready when
    // one of them is chosen; only the current one draws the page.
    for (int16_t i = 0; i < nb; i++)
        ActualiseAffichageKaraoke(dialogue, partition, &affichages[i], temps, i == courant, tailleCar);
    // The background 0xFFFFFF is above 255 and so is read as RGB white, while 240 is looked up in
    // the table.
    if (zonePortee && courant >= 0 && courant < nb)
        DessineZonePorteeKaraoke(partition, affichages[courant].porteeDessinee, taillePortee, zonePortee, temps,
                                 0xFFFFFF, 240);
}
