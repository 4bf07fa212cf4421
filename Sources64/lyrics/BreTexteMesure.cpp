// The in-place editing state of a bar's text and the batch operations that
// fit texts and bar widths to the syllable slots. While a state exists the
// staff's item of its bar and verse changes only through EcritTexteMesure.
#include "BreTexteMesure.h"

#include "ArithmetiqueMesures.h"
#include "ArithmetiqueMesuresFenetre.h"
#include "BREPOBJ.h"
#include "BRETEXT.h"
#include "BreEnteteLignes.h"
#include "BreLignesTexte.h"
#include "BreOrdreJeu.h"
#include "BreParoles.h"
#include "BreParolesEdition.h"
#include "BreTextData.h"
#include "ExtendedTEStyles.h"
#include "InsertionMesures.h"
#include "LignesTexte.h"
#include "Memory.h"
#include "MesuresPortee.h"
#include "MiseAJourPartition.h"
#include "Portees.h"
#include "QuickDraw.h"
#include "SCONTENU.h"
#include "SDESSIN.h"
#include "SPOSITIO.h"
#include "SMISEPAG.h"
#include "ReglagesGraphiques.h"
#include "SRESOLUT.h"
#include "SVUEPAGE.h"
#include "TablesMesures.h"
#include "TextState.h"
#include "UTFText.h"

#include <string.h>
#include <string>

#include <algorithm>

namespace {

// Every block this code allocates, the editing state and the pass counters alike, carries this
// tag.
const OSType kTagEdition = TELO_FOURCC('T', '1', '8', '1');
// The first two bounds clamp a width computed by ElargitMesurePourTexte. The third is the width
// each bar is given before a fitting pass that starts afresh, because that function can only
// widen.
const int32_t kLargeurMesureMin = 20, kLargeurMesureMax = 6000, kLargeurMesureRemise = 1000;
const int32_t kAvanceRetour = 8; // a carriage return inside a syllable, base units

PartitionHdl PartitionDe(const EditionTexteMesure *e) { return e->portee ? (*e->portee)->partition : nullptr; }

int32_t NbMesures(const EditionTexteMesure *e)
{
    PartitionHdl p = PartitionDe(e);
    return p ? (*p)->nbMesures : 0;
}

// The null destination makes the copy routine a pure measurement in bytes. Loops that advance by
// this length raise a result of 0 to 1, otherwise they would never end.
int32_t LongueurCaractere(const char *t, Boolean utf8) { return CopieCaractereTexte(t, nullptr, utf8); }

// Builds a style handle with a single run over the whole length, for a bar whose stored text has
// none. The caller owns the handle. Null comes back when it cannot be allocated.
ExtendedStylHandle StylesUnRun(const StyleTexte *style, int32_t longueur)
{
    ExtendedStylHandle sh = ExtendedNewStylHandle();
    if (!sh)
        return nullptr;
    ExtendedSTElement entree = {};
    StyleTexteVersEntree(style, &entree);
    ExtendedTextStyle ts = {};
    ExtendedTEStyleToTextStyle(&entree, &ts);
    ExtendedInitStylHandle(sh, &ts, longueur, nullptr);
    return sh;
}

// The play-order index of pass `couplet` over a bar, or (without a play
// order) the bar itself for verse 0.
int16_t IndexOrdre(PartitionHdl partition, int16_t mesure, int16_t couplet)
{
    if (!partition)
        return -1;
    // Without a play order each bar is sung once, so only verse 0 has an index, which is the bar
    // number. Any later verse gets -1, the mark of a pass that is not played.
    if (!(*partition)->ordreJeu || (*partition)->nbOrdreJeu <= 0)
        return couplet == 0 ? mesure : -1;
    return (int16_t)GetIndexOrdreJeu(partition, mesure, couplet);
}

Boolean Utf8(const EditionTexteMesure *e) { return e->ligne == 1 || e->def.octet3; }

} // namespace

// The block arrives cleared, so the state stands at bar 0, verse 0, with no style handle. The line
// definition is copied, so a later change to the staff's own definition does not reach an open
// state. Null means the staff lacks this line or memory ran out.
EditionTexteMesure *NouvelleEditionTexteMesure(SDoc *doc, PorteeHdl portee, int16_t ligne)
{
    const DefLigneTexte *d = GetBlocAffichageOptionnel(portee, ligne);
    if (!d)
        return nullptr;
    EditionTexteMesure *e = (EditionTexteMesure *)NewPtrMemClear(sizeof(EditionTexteMesure), kTagEdition);
    if (!e)
        return nullptr;
    e->document = doc;
    e->dessinActif = 1;
    e->portee = portee;
    e->def = *d;
    e->ligne = ligne;
    e->nbSlots = 4;
    e->ligneAccords = (uint8_t)(ligne == 2 && (*portee)->nomsAccordsGeneres);
    e->styleCourant = d->styleB;
    return e;
}

void LibereEditionTexteMesure(EditionTexteMesure *etat)
{
    if (!etat)
        return;
    if (etat->styles)
        ExtendedDisposeStylHandle(etat->styles);
    DisposePtrMem((Ptr)etat);
}

// The page view: the bar's part of the verse row in the system that shows
// the bar, at the scale of the page's content, as the page drawing places
// the staff (its top from the system's entry, x from the system's first
// bar in the view's bar table). Empty when no shown system holds the bar on this staff.
static void CalculeRectTexteMesurePage(EditionTexteMesure *e, PartitionHdl partition, uint32_t debut, uint32_t fin)
{
    const DefLigneTexte &d = e->def;
    // The rectangle is emptied first so that both early returns below leave it empty rather than
    // at the place of the previous bar.
    e->rect = Rect{0, 0, 0, 0};
    e->largeurMesure = (int16_t)GetLargeurMesure(partition, e->mesure);
    ResultatObjetPage r;
    if (!ChercheSystemeDePosition(e->document, e->portee, debut, true, false, &r) ||
        r.portee.portee != (*e->portee)->index)
        return;
    PageMiseEnPage *page = GetPageMiseEnPage(partition, (int16_t)r.page);
    ElementPageMep *systeme = page ? GetElementPage(page, (int16_t)r.element) : nullptr;
    if (!systeme)
        return;
    // From here to QuitteEchelleContenuPage the page's scale is in force, and positions and
    // heights are computed in it. A return added between the two calls would leave that scale
    // active for the rest of the program.
    Handle echelle = PrendEchelleContenuPage(e->document);
    // Turns score-wide positions into screen ones. If the system's first bar lies at 800 and the
    // staff's screen rectangle starts at 50, x0 is -750, and a bar at 1000 is drawn at 250.
    const int32_t x0 = r.portee.rectEcran.left - GetPositionMesure(partition, systeme->premiereMesure);
    // A pass without a row gives a negative number here; it is raised to 0 so the field falls on
    // the first row instead of above the line.
    const int16_t rangee = std::max<int16_t>(0, GetCorrespondanceMesurePortee(e->portee, (int16_t)e->mesure,
                                                                               (int16_t)e->couplet));
    // The row where the page draws it: a chord line raised over high notes,
    // a lyrics line dropped under low ones.
    const int32_t haut = r.portee.rectEcran.top + GetDecalageLigneTexte(e->portee, (int16_t)e->ligne) +
                         EchelleResolution(rangee * d.hauteurRangee + 2) +
                         DeplacementLigneTexteSysteme(partition, e->portee, systeme, r.portee, (int16_t)e->ligne);
    // The page view's own bar table places the staff's bars in the system.
    e->rect.left = (int16_t)(x0 + GetPositionTemps(partition, debut));
    e->rect.right = (int16_t)(x0 + GetPositionTemps(partition, fin));
    e->rect.top = (int16_t)haut;
    e->rect.bottom = (int16_t)(haut + EchelleResolution(d.hauteurRangee));
    // The width is read again because the page's scale now applies. The value taken at the top of
    // the function stays only when no system was found.
    e->largeurMesure = (int16_t)GetLargeurMesure(partition, e->mesure);
    QuitteEchelleContenuPage(e->document, echelle);
}

void CalculeRectTexteMesure(EditionTexteMesure *e)
{
    if (!e || !e->portee)
        return;
    PartitionHdl partition = PartitionDe(e);
    const DefLigneTexte &d = e->def;
    // The right edge is the start of the following bar, so this also asks for the bar after the
    // last one when the state stands on the last bar.
    const uint32_t debut = GetDebutMesure(partition, e->mesure), fin = GetDebutMesure(partition, e->mesure + 1);
    if (e->document && GetModeAffichage(partition) == kVuePage) {
        CalculeRectTexteMesurePage(e, partition, debut, fin);
        return;
    }
    int32_t gauche, droite;
    // With a document the positions come from its window's view; without one, as in the batch
    // operations, they come straight from the score.
    if (e->document) {
        gauche = GetPositionTempsDocument(e->document, debut);
        droite = GetPositionTempsDocument(e->document, fin);
    } else {
        gauche = GetPositionTemps(partition, debut);
        droite = GetPositionTemps(partition, fin);
    }
    const int16_t rangee = std::max<int16_t>(0, GetCorrespondanceMesurePortee(e->portee, (int16_t)e->mesure,
                                                                               (int16_t)e->couplet));
    const int32_t haut = (*e->portee)->bornes.top + GetDecalageLigneTexte(e->portee, (int16_t)e->ligne) +
                         EchelleResolution(rangee * d.hauteurRangee + 2);
    e->rect.left = (int16_t)gauche;
    e->rect.right = (int16_t)droite;
    e->rect.top = (int16_t)haut;
    e->rect.bottom = (int16_t)(haut + EchelleResolution(d.hauteurRangee));
    e->largeurMesure = (int16_t)GetLargeurMesure(partition, e->mesure);
}

Boolean ChargeTexteMesure(EditionTexteMesure *e, Boolean avecLayout)
{
    if (!e || !e->portee)
        return false;
    PartitionHdl partition = PartitionDe(e);
    if (avecLayout) {
        CalculeRectTexteMesure(e);
        e->rectPrecedent = e->rect;
        // The old rectangle is moved left by the bar's offset to its notes, so the erased area
        // also covers what lies before them.
        e->rectPrecedent.left = (int16_t)(e->rectPrecedent.left - GetDebutNotesMesure(partition, e->mesure));
    }
    e->nbSlots = GetPositionsSyllabesMesure(e->slots, e->portee, e->def.valeur32, e->def.valeur16, e->mesure,
                                            avecLayout, true, true, false);
    // A bar with no text of its own continues the style of the last character in the previous bar,
    // for the same verse. The line's own style serves when that bar is empty or this is bar 0.
    StyleTexte defaut = e->def.styleB;
    if (e->mesure > 0) {
        const char *avant = GetTexteDataElementPortee(e->portee, (int16_t)e->ligne, (int16_t)(e->mesure - 1),
                                                      (int16_t)e->couplet, nullptr);
        const int32_t n = GetLongueurTexteBrut(avant);
        if (n > 0)
            GetStyleTexteData(avant, n - 1, &defaut);
    }
    const int16_t resolution = GetResolution();
    // Styles are read at resolution 72 whatever the current one. EcritTexteMesure converts them
    // back at the same value, so sizes survive a load and a write unchanged. The former resolution
    // must be restored before any return.
    SetResolution(72);
    StyleTexte style = defaut;
    GetTexteElementPortee(e->portee, (int16_t)e->ligne, (int16_t)e->mesure, (int16_t)e->couplet, e->texte, &style);
    // The rest of the code finds the text's end with strlen, so a terminator is forced into the
    // last byte in case the stored text filled the buffer.
    e->texte[kTailleTexteMesure - 1] = 0;
    // When the staff holds no item for this bar and verse, the style left by the read above is
    // discarded for the inherited one.
    if (ChercheTexteLigneMesure(e->portee, (int16_t)e->ligne, (int16_t)e->mesure, (int16_t)e->couplet) < 0)
        style = defaut;
    e->styleCourant = style;
    // The state owns its style handle and is loaded again for each bar it moves to, so the former
    // handle is released before it is replaced.
    if (e->styles)
        ExtendedDisposeStylHandle(e->styles);
    e->styles = GetStyleHandleElementPortee(e->portee, (int16_t)e->ligne, (int16_t)e->mesure, (int16_t)e->couplet);
    if (!e->styles)
        e->styles = StylesUnRun(&defaut, (int32_t)strlen(e->texte));
    SetResolution(resolution);
    e->indexOrdre = IndexOrdre(partition, (int16_t)e->mesure, (int16_t)e->couplet);
    e->etatMethodeSaisie = 0;
    // False means only that the bar has no slot for a syllable. The text, styles and index have
    // been loaded all the same.
    return e->nbSlots > 0;
}

// Moves by one bar, or by one pass when a play order exists. The text is not written back here and
// loading replaces it, so call EcritTexteMesure first to keep an edit. When there is nowhere to
// go, it returns false and the state is untouched.
Boolean ChangeMesureTexte(EditionTexteMesure *e, int16_t pas, Boolean avecLayout)
{
    if (!e || !e->portee || (pas != 1 && pas != -1))
        return false;
    PartitionHdl partition = PartitionDe(e);
    int32_t mesure = e->mesure, couplet = e->couplet;
    // The second line has no verses to follow, so it walks the bars in score order even when
    // repeats exist, as does any line in a score without a play order.
    if (e->ligne == 2 || !(*partition)->ordreJeu || (*partition)->nbOrdreJeu <= 0) {
        mesure += pas;
        couplet = 0;
        if (mesure < 0 || mesure >= NbMesures(e))
            return false;
    } else {
        const int32_t n = (*partition)->nbOrdreJeu;
        int32_t k = GetIndexOrdreJeu(partition, (int16_t)e->mesure, (int16_t)e->couplet);
        if (k < 0)
            return false;
        for (;;) {
            k += pas;
            if (k < 0 || k >= n)
                return false;
            mesure = GetMesureSequence(partition, k);
            // The verse is the number of earlier plays of the same bar. With the order 0, 1, 0, 1,
            // 2, position 2 is bar 0 again, played once before, hence verse 1.
            couplet = 0;
            for (int32_t j = 0; j < k; j++)
                if (GetMesureSequence(partition, j) == mesure)
                    couplet++;
            // Passes that have no row on this staff are stepped over, so the caret lands only
            // where text can be shown.
            if (GetCorrespondanceMesurePortee(e->portee, (int16_t)mesure, (int16_t)couplet) >= 0)
                break;
        }
    }
    e->mesure = (uint16_t)mesure;
    e->couplet = (uint16_t)couplet;
    ChargeTexteMesure(e, avecLayout);
    // Going back puts the caret at the end of the text, as if it had crossed the bar line
    // leftwards. Going forward leaves the selection offsets as they were, for the caller to set.
    if (pas == -1)
        e->selDebut = e->selFin = (int16_t)strlen(e->texte);
    return true;
}

void EcritTexteMesure(int32_t ligne, EditionTexteMesure *e)
{
    if (!e || !e->portee || !GetBlocAffichageOptionnel(e->portee, (int16_t)ligne))
        return;
    const Boolean utf8 = Utf8(e);
    const int32_t n = e->nbSlots;
    // Fitting: separators past the bar's slots stop separating.
    if (n > 0) {
        int32_t vus = 0;
        for (int32_t i = 0; e->texte[i];) {
            const char c = e->texte[i];
            const int32_t l = LongueurCaractere(e->texte + i, utf8);
            if (IsSeparateurSyllabeMode(ligne, c)) {
                if (vus >= n - 1 && e->texte[i + 1]) {
                    if (c == ' ')
                        e->texte[i] = '^';
                    else if (c == '-' && ligne == 1)
                        e->texte[i] = '=';
                }
                vus++;
            }
            i += l > 0 ? l : 1;
        }
    }
    const int32_t longueur = (int32_t)strlen(e->texte);
    StyleTexte trouve = e->styleCourant;
    const int16_t resolution = GetResolution();
    SetResolution(72);
    // Builds the style header that precedes the text in storage, from the runs up to the fitted
    // length. The text is then appended with its terminator, hence the length plus one.
    Handle entete = CvtStylesPlageEnTextData(e->styles, 0, longueur, &e->styleCourant, &trouve);
    SetResolution(resolution);
    if (entete) {
        PtrAndHandMem(e->texte, entete, longueur + 1);
        // The next call receives a bare pointer into the block, which would dangle if the memory
        // manager moved it meanwhile.
        HLock(entete);
        SetTexteElementPortee(e->portee, (int16_t)e->mesure, (int16_t)e->couplet, (int16_t)ligne, *entete, &trouve);
        DisposeHandleMem(entete);
    } else {
        // When no header could be built, the plain text is stored with a single style, so the
        // words are kept even if their runs are not.
        SetTexteElementPortee(e->portee, (int16_t)e->mesure, (int16_t)e->couplet, (int16_t)ligne, e->texte,
                              &trouve);
    }
    // New text on a line of generated chord names makes the staff's chord list out of date. It is
    // freed, and the pointer cleared so that nothing uses the dead handle.
    if (e->ligneAccords && (*e->portee)->listeAccords) {
        DisposeHandleMem((*e->portee)->listeAccords);
        (*e->portee)->listeAccords = nullptr;
    }
    // The first character of bar 0, verse 0 sets the line's default style in the state's copy,
    // which later loads fall back on.
    if (e->mesure == 0 && e->couplet == 0) {
        StyleTexte s;
        if (GetStyleTexteData(GetTexteDataElementPortee(e->portee, (int16_t)ligne, 0, 0, nullptr), 0, &s))
            e->def.styleB = s;
    }
    ActualiseCoupletsTextesPortee(e->portee);
}

namespace {

// Walks the text from the field's left, calling `pas` with each character's
// start offset, its left x and its width; stops when it answers false.
template <typename F> int32_t ParcoursTexte(int32_t ligne, EditionTexteMesure *e, F pas)
{
    const Boolean utf8 = Utf8(e);
    GrafPtr port = nullptr;
    GetPort(&port);
    const int32_t nbRuns = e->styles ? (*e->styles)->nRuns : 0;
    int32_t run = 0;
    int16_t slot = 0;
    const int32_t origine = e->rect.left;
    // The first syllable starts at the first slot, shifted by the line's justification. Later
    // syllables are placed the same way from their own slot, not from the end of the one before.
    float x = (float)(origine + (e->nbSlots > 0 ? e->slots[0].xVue : 0) +
                      GetDecalageJustificationLigne(e->portee, (int16_t)ligne, e->texte));
    SetPoliceStyleTexteEchelle(e->portee, &e->styleCourant);
    int32_t i = 0;
    while (e->texte[i]) {
        // Runs are applied as their start offset is reached. The loop, rather than a single test,
        // lets several runs be passed at once, with the last one winning.
        while (run < nbRuns && (int32_t)(*e->styles)->runs[run].start <= i) {
            const int16_t k = (*e->styles)->runs[run].styleIndex;
            if (k >= 0 && k < (*e->styles)->nStyles) {
                const ExtendedSTElement s = ((const ExtendedSTElement *)*(*e->styles)->styleTab)[k];
                TextFont(s.font);
                TextFace((int16_t)(s.face & 0x7F));
                TextSize(TailleStyleTexte(s.size) * FacteurTextesVue(e->portee));
            }
            run++;
        }
        const char c = e->texte[i];
        const int32_t l = std::max<int32_t>(1, LongueurCaractere(e->texte + i, utf8));
        float w;
        if (c == 13)
            w = (float)EchelleResolution(kAvanceRetour);
        else if (c == '^')
            w = UTFTextWidth(port, " ", 0, 1);
        else if (c == '=' && ligne == 1)
            w = UTFTextWidth(port, "-", 0, 1);
        else
            w = UTFTextWidth(port, e->texte, i, l);
        if (!pas(i, x, w))
            return i;
        x += w;
        i += l;
        // A separator moves the pen to the next slot whatever the width drawn so far. With slots
        // at 10 and 60, the "mi" of "la mi" starts from 60 even if "la " ended at 32. Once the
        // slots run out, the text simply flows on.
        if (IsSeparateurSyllabeMode(ligne, c) && slot + 1 < e->nbSlots) {
            slot++;
            x = (float)(origine + e->slots[slot].xVue +
                        GetDecalageJustificationLigne(e->portee, (int16_t)ligne, e->texte + i));
        }
    }
    // One last call is made at the terminator with no width, so callers learn where the text ends.
    // A callback must therefore accept an offset equal to the text's length.
    pas(i, x, 0.0f);
    return i;
}

} // namespace

int16_t GetOffsetTexteMesure(int32_t ligne, EditionTexteMesure *e, int32_t x)
{
    if (!e || e->nbSlots <= 0)
        return -1;
    const int32_t longueur = (int32_t)strlen(e->texte);
    if (longueur == 0)
        return 0;
    int32_t resultat = -1;
    Boolean premier = true;
    ParcoursTexte(ligne, e, [&](int32_t i, float gauche, float largeur) {
        if (premier) {
            premier = false;
            if ((float)x < gauche) {
                resultat = 0;
                return false;
            }
        }
        if (i >= longueur)
            return false;
        if ((float)x >= gauche && (float)x < gauche + largeur) {
            // The nearer edge of the character wins. For one 10 wide starting at 100, a click at
            // 104 puts the caret before it and one at 106 after it, by its full length in bytes.
            resultat = (float)x < gauche + largeur / 2 ? i : i + LongueurCaractere(e->texte + i, Utf8(e));
            return false;
        }
        return true;
    });
    if (resultat < 0)
        resultat = longueur;
    // A closing space is only a separator, so the caret is put before it: for "la " a click past
    // the end gives 2, not 3, and typing extends the syllable.
    if (resultat == longueur && longueur > 0 && e->texte[longueur - 1] == ' ')
        resultat = longueur - 1;
    return (int16_t)resultat;
}

void GetPointTexteMesure(int32_t ligne, EditionTexteMesure *e, int16_t offset, Point *point)
{
    if (!e || !point)
        return;
    float atteint = (float)e->rect.left;
    // The walk goes on while it is short of the offset, so the x kept is that of the first
    // character at or after it. An offset beyond the text gives the end of the text.
    ParcoursTexte(ligne, e, [&](int32_t i, float gauche, float) {
        atteint = gauche;
        return i < offset;
    });
    point->v = e->rect.top;
    point->h = (int16_t)atteint;
}

Boolean ElargitMesurePourTexte(EditionTexteMesure *e, int32_t ligne)
{
    if (!e || !e->portee || e->nbSlots <= 0)
        return false;
    PartitionHdl partition = PartitionDe(e);
    PositionSyllabe *s = e->slots;
    const int16_t n = e->nbSlots;
    MesureSyllabesStyle(e->portee, ligne, s, 0, n, e->texte, e->styles);
    // Two syllables that only just fit read as one word ("Kana" for "Ka
    // na"): a space of the line's font stays between them.
    GrafPtr port = nullptr;
    GetPort(&port);
    const int32_t espace = port ? (int32_t)UTFTextWidth(port, " ", 0, 1) : 0;
    const auto ecart = [&](int16_t i) { return s[i].droiteSyllabe > 0 ? espace : 0; };
    // The factor starts at 1 and is only ever raised, so the neediest gap decides for the whole
    // bar and a bar is never narrowed here.
    double facteur = 1.0;
    // In this mode syllables are centred on their notes, so each gap must hold half of both
    // neighbours. With widths 40 and 60, a space of 5 and notes 40 apart, the factor is (50 + 5) /
    // 40 = 1.375.
    if (e->def.octet1 == 1) {
        // The first syllable never crosses the bar line: what of its left
        // half the room before its note cannot take is drawn further right,
        // and the next syllable needs that much more room.
        const int32_t avant = std::max<int32_t>(0, GetPositionPremiereNote(partition, (int32_t)e->mesure) -
                                                       GetPositionMesure(partition, (int32_t)e->mesure)) +
                              (int32_t)s[0].xVue - EchelleResolution(ReglagesGraphiquesCourants.ReglagesParoles[3]);
        // For a first syllable 50 wide with room for 15 before its note, the left half of 25
        // sticks out by 10, which is added to the first gap only.
        const int32_t deborde = std::max<int32_t>(0, (int32_t)s[0].droiteSyllabe / 2 - avant);
        for (int16_t i = 0; i + 1 < n; i++) {
            const int32_t place = (int32_t)s[i + 1].xVue - (int32_t)s[i].xVue;
            if (place > 0)
                facteur = std::max(facteur, (double)(((int32_t)s[i].droiteSyllabe + s[i + 1].droiteSyllabe) / 2 +
                                                     (i == 0 ? deborde : 0) +
                                                     (s[i + 1].droiteSyllabe > 0 ? ecart(i) : 0)) /
                                                place);
        }
        // The last syllable has no right neighbour, so its right half is measured against the
        // space up to the end of the bar.
        const int32_t place = (e->rect.right - e->rect.left) - (int32_t)s[n - 1].xVue;
        if (place > 0)
            facteur = std::max(facteur, (double)((int32_t)s[n - 1].droiteSyllabe / 2) / place);
    } else {
        // Otherwise a syllable starts at its slot and must fit, with the space, before the next.
        // One 30 wide with a space of 5 in a step of 25 asks for a factor of 1.4.
        for (int16_t i = 0; i < n; i++)
            if (s[i].pasVue > 0)
                facteur = std::max(facteur, (double)(s[i].droiteSyllabe + ecart(i)) / s[i].pasVue);
    }
    if (facteur <= 1.0)
        return false;
    // The factor applies to the bar's stored spacing, not its drawn width: 1000 with a factor of
    // 1.375 gives 1375. The clamp then keeps the result between 20 and 6000.
    int32_t largeur = (int32_t)(GetEspacementMesure(partition, (int16_t)e->mesure) * facteur);
    largeur = std::min(kLargeurMesureMax, std::max(kLargeurMesureMin, largeur));
    SetLargeurMesure(partition, (int16_t)e->mesure, largeur);
    MarqueMiseAJourPartition(partition, kMajLayout | kMajTablesVues);
    return true;
}

Boolean AjusteMesuresLigneTexte(Boolean remetLargeurs, PorteeHdl portee, int16_t ligne)
{
    if (!portee || !(*portee)->partition)
        return false;
    PartitionHdl partition = (*portee)->partition;
    // Since fitting only widens, bars would otherwise keep the width an earlier, longer text
    // needed. Object anchors are saved before the widths change and the objects put back after,
    // here and around the fitting below. This reset happens even if the staff turns out to lack
    // the line.
    if (remetLargeurs) {
        SauveAncragesObjetsPartition(partition);
        for (int16_t b = 0; b < (*partition)->nbMesures; b++)
            SetLargeurMesureEtend(partition, b, kLargeurMesureRemise);
        RecaleObjetsPartition(partition);
    }
    if (!GetBlocAffichageOptionnel(portee, ligne))
        return false;
    Boolean change = false;
    SauveAncragesObjetsPartition(partition);
    GrafPtr avant = GetPortMesure();
    EditionTexteMesure *e = NouvelleEditionTexteMesure(nullptr, portee, ligne);
    if (e) {
        ChargeTexteMesure(e, true);
        SetPoliceStyleTexteEchelle(portee, &e->def.styleB);
        RecalculeSequenceMesures(partition, false);
        const Boolean ordre = (*partition)->ordreJeu && (*partition)->nbOrdreJeu > 0;
        const int32_t nb = ordre ? (*partition)->nbOrdreJeu : (*partition)->nbMesures;
        const int32_t nbMesures = std::max<int32_t>((*partition)->nbMesures, 1);
        // Counts the passes met so far over each bar, which gives the verse. For the order 0, 1, 0
        // the loop visits bar 0 verse 0, bar 1 verse 0, then bar 0 verse 1. If the array cannot be
        // allocated, no bar is fitted.
        int16_t *passages = (int16_t *)NewPtrMemClear((Size)nbMesures * (Size)sizeof(int16_t), kTagEdition);
        for (int32_t k = 0; passages && k < nb; k++) {
            const int32_t b = ordre ? GetMesureSequence(partition, k) : k;
            if (b < 0 || b >= (*partition)->nbMesures)
                continue;
            e->mesure = (uint16_t)b;
            e->couplet = (uint16_t)passages[b]++;
            e->nbSlots = GetPositionsSyllabesMesure(e->slots, portee, e->def.valeur32, e->def.valeur16, b, true,
                                                    true, true, false);
            GetTexteElementPortee(portee, ligne, (int16_t)b, (int16_t)e->couplet, e->texte, nullptr);
            if (e->texte[0] && ElargitMesurePourTexte(e, ligne))
                change = true;
        }
        DisposePtrMem((Ptr)passages);
        LibereEditionTexteMesure(e);
    }
    // Measuring changes the drawing port's font settings and may change the port, so the one in
    // use at the start is put back.
    _SetPort(avant);
    RecaleObjetsPartition(partition);
    if (change) {
        MarqueMiseAJourPartition(partition, 3);
        if (SDoc *doc = DocumentPane((*partition)->document))
            MetAJourFenetreDocument(doc, 1);
    }
    return change;
}

Boolean AjusteMesuresParolesPartition(PartitionHdl partition)
{
    if (!partition)
        return false;
    Boolean change = false, premiere = true;
    for (int16_t i = 0; i < (*partition)->nbPortees; i++) {
        PorteeHdl portee = (*partition)->portees[i];
        if (!(*portee)->ligneParolesPresente)
            continue;
        // Only the first staff with lyrics resets the widths. Resetting again for the next would
        // undo the room just made, so later staves can only widen further.
        if (AjusteMesuresLigneTexte(premiere, portee, 1))
            change = true;
        premiere = false;
    }
    return change;
}

void AjusteSyllabesLigneTexte(PorteeHdl portee, int16_t ligne)
{
    EditionTexteMesure *e = NouvelleEditionTexteMesure(nullptr, portee, ligne);
    if (!e)
        return;
    ChargeTexteMesure(e, false);
    do {
        size_t n = strlen(e->texte);
        // In this loop "continue" goes to the closing condition, so an empty bar is left unwritten
        // and the walk still moves on.
        if (n == 0)
            continue;
        // A closing separator is added so that the number of separators equals the number of
        // syllables. The size test leaves room for the terminator.
        if (!IsSeparateurSyllabeMode(ligne, e->texte[n - 1]) && n + 1 < kTailleTexteMesure) {
            e->texte[n++] = ' ';
            e->texte[n] = 0;
        }
        int32_t k = 0;
        for (size_t i = 0; i < n; i++)
            if (IsSeparateurSyllabeMode(ligne, e->texte[i]))
                k++;
        const int32_t s = e->nbSlots;
        if (s > k) {
            // Missing syllables are filled with empty ones: "la mi " in a bar of 4 slots gains two
            // more spaces. After a final hyphen, hyphens are added instead, so the word carries on
            // over the remaining notes.
            const char ajout = e->texte[n - 1] == '-' ? '-' : ' ';
            for (int32_t j = k; j < s && n + 1 < kTailleTexteMesure; j++)
                e->texte[n++] = ajout;
            e->texte[n] = 0;
        } else if (k > s) {
            // The separators past the slots, but the final one, stop separating.
            int32_t trop = k - s;
            // Works backwards and starts before the final separator, which is kept. With 2 slots,
            // "a b c d " becomes "a b^c^d ", so the surplus syllables gather under the last note.
            for (size_t i = n - 1; i > 0 && trop > 0; i--) {
                if (!IsSeparateurSyllabeMode(ligne, e->texte[i - 1]))
                    continue;
                char &c = e->texte[i - 1];
                c = c == '-' ? '=' : '^';
                trop--;
            }
        }
        // The write must come before the move in the loop's condition, which loads the next bar
        // over this text.
        EcritTexteMesure(ligne, e);
    } while (ChangeMesureTexte(e, 1, false));
    LibereEditionTexteMesure(e);
}

// The lyrics line's whole text, to tell whether a pass changed it.
static std::string TexteLigneParoles(PorteeHdl portee)
{
    Handle h = ConstruitTexteParolesHandle(portee, 1, true);
    if (!h)
        return std::string();
    std::string s(*h, (size_t)GetHandleSize(h));
    DisposeHandle(h);
    return s;
}

Boolean TraiteSyllabesPortee(PorteeHdl portee, int16_t)
{
    if (!portee || !(*portee)->ligneParolesPresente || !(*portee)->partition)
        return false;
    // The adjustment itself reports nothing, so the line's whole text is compared before and after
    // it.
    const std::string avant = TexteLigneParoles(portee);
    AjusteSyllabesLigneTexte(portee, 1);
    return TexteLigneParoles(portee) != avant;
}

Boolean ChercheSyllabeAuPoint(SDoc *doc, PorteeHdl portee, int16_t ligne, int32_t y, int32_t x, int16_t *couplet,
                              int16_t *mesure, int16_t *slot, Rect *rect, char *nom)
{
    int16_t b = -1, v = -1;
    // The point is first resolved to a bar and verse. A click outside any of them ends the search
    // before a state is created.
    GetMesureCoupletClic(doc, portee, ligne, y, x, &b, &v);
    if (b < 0 || v < 0)
        return false;
    EditionTexteMesure *e = NouvelleEditionTexteMesure(doc, portee, ligne);
    if (!e)
        return false;
    e->mesure = (uint16_t)b;
    e->couplet = (uint16_t)v;
    Boolean trouve = false;
    if (ChargeTexteMesure(e, true)) {
        PartitionHdl partition = (*portee)->partition;
        const int32_t debut = DebutContenuMesureX(partition, b);
        for (int16_t k = 0; k < e->nbSlots; k++) {
            // Takes the first slot whose right edge is not left of the point. With slots at 10 and
            // 50, each 40 wide, a point 55 into the bar gives slot 1. A point before the first
            // slot gives slot 0, and one past the last gives false.
            if ((int32_t)e->slots[k].xVue + e->slots[k].pasVue < x - debut)
                continue;
            trouve = true;
            // Each output is optional, and none is written unless a slot is found.
            if (couplet)
                *couplet = v;
            if (mesure)
                *mesure = b;
            if (slot)
                *slot = k;
            if (rect) {
                const int16_t rangee = GetCorrespondanceMesurePortee(portee, b, v);
                const int32_t h = EchelleTaillePortee(partition, e->def.hauteurRangee);
                rect->left = (int16_t)(e->slots[k].x + debut);
                rect->right = (int16_t)(rect->left + e->slots[k].pasX);
                rect->top = (int16_t)(e->def.valeurPosition + (*portee)->bornes.top + rangee * h);
                rect->bottom = (int16_t)(rect->top + h);
            }
            if (nom)
                nom[0] = 0;
            break;
        }
    }
    LibereEditionTexteMesure(e);
    return trouve;
}
