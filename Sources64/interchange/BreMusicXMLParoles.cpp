// MusicXML lyric syllables as the lyrics lines store them, and their
// placing verse by verse at their notes' slots. See BreMusicXMLParoles.h.
#include "BreMusicXMLParoles.h"

#include "BreMusicXMLFormat.h"
#include "BreMusicXMLMiseEnPage.h"
#include "BreXMLArbre.h"

#include "ArithmetiqueMesures.h"
#include "BREPOBJ.h"
#include "BRETEXT.h"
#include "BreDocumentModele.h"
#include "BreLignesTexte.h"
#include "BreParoles.h"
#include "BreSyllabes.h"
#include "BreTextData.h"
#include "Memory.h"
#include "MesuresPortee.h"
#include "Portees.h"
#include "TempsElements.h"
#include "TextesPortee.h"
#include "MiseAJourPartition.h"
#include "QuickDraw.h"
#include "SDESSIN.h"
#include "SPOLMUSI.h"
#include "SPOSITIO.h"
#include "SRESOLUT.h"
#include "TablesMesures.h"
#include "TextState.h"
#include "UTFText.h"

#include <algorithm>
#include <map>
#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <string>
#include <vector>

namespace {

Boolean Blanc(unsigned char c) { return c == ' ' || c == '-' || c == '_' || c == '^' || c == '=' || c == 0xCA; }

// A whole number, or `defaut` when the text is absent or not a number.
int32_t Entier(const char *t, int32_t defaut)
{
    if (!t)
        return defaut;
    char *fin = nullptr;
    const double v = strtod(t, &fin);
    if (fin == t || v != v)
        return defaut;
    return v < -1e6 ? -1000000 : v > 1e6 ? 1000000 : (int32_t)lround(v);
}

float Zoom(DocumentModele *doc)
{
    PartitionHdl p = doc ? doc->partitionCourante : nullptr;
    const float z = p ? (*p)->facteurZoom : 1.0f;
    return z > 0.05f && z < 20 ? z : 1.0f;
}

// The bar of a time, its start, and the slot of the note at that time: the
// first slot at or after the offset in the bar, slot 0 when none.
Boolean SlotAuTemps(PorteeHdl portee, int32_t temps, int16_t *mesure, int32_t *slot)
{
    PartitionHdl partition = (*portee)->partition;
    if (!partition || temps < 0)
        return false;
    const int32_t b = GetMesureAuTemps(partition, (uint32_t)temps);
    if (b < 0 || b >= (*partition)->nbMesures || b > 0x7FFF)
        return false;
    static PositionSyllabe slots[kMaxPositionsSyllabes];
    const int16_t n = GetSlotsParolesMesure(slots, portee, b, true);
    const int64_t decalage = (int64_t)temps - (int64_t)GetDebutMesure(partition, b);
    int32_t k = 0;
    while (k < n && (int64_t)slots[k].temps < decalage)
        k++;
    *mesure = (int16_t)b;
    *slot = k < n ? k : 0;
    return true;
}

// The lyrics item of a bar and verse, found by its verse and times (the
// rows' geometry is not measured yet while the import runs); -1 none.
int16_t ItemParoles(PorteeHdl portee, int16_t mesure, int32_t couplet)
{
    PartitionHdl partition = (*portee)->partition;
    if (!partition || !(*portee)->textes)
        return -1;
    const int32_t milieu = (int32_t)GetDebutMesure(partition, mesure) + GetDureeMesure(partition, mesure) / 2;
    for (int16_t i = 0; i < (*portee)->nbTextes; i++) {
        const TextePortee &t = ((const TextePortee *)*(*portee)->textes)[i];
        if (t.ligne == kLigneTexteParoles && t.couplet == couplet && t.debut <= milieu && milieu <= t.fin)
            return i;
    }
    return -1;
}

const char *TexteItemParoles(PorteeHdl portee, int16_t i)
{
    if (i < 0)
        return "";
    const TextePortee &t = ((const TextePortee *)*(*portee)->textes)[i];
    return t.texte && *t.texte ? *t.texte : "";
}

Boolean FinSyllabe(char c) { return c == ' ' || c == '-' || c == '\r'; }

struct Releve {
    Boolean avecY = false, avecNumeros = false;
    double yMin = 0;
    int32_t numeroMin = 0, numeroMax = 0;
    double yNumeroMin = 0, yNumeroMax = 0;
    int16_t justification = 1;
    Boolean premier = true;
};

int32_t NumeroParole(XMLNode *lyric)
{
    const char *n = XMLGetAttribute(lyric, "number");
    const int32_t v = Entier(n, 0);
    if (v < 1)
        return 0;
    return v > kMaxCoupletsMusicXML ? kMaxCoupletsMusicXML : v;
}

Boolean HauteurParole(XMLNode *lyric, double *y)
{
    const char *t = XMLGetAttribute(lyric, "default-y");
    if (!t)
        return false;
    char *fin = nullptr;
    const double v = strtod(t, &fin);
    if (fin == t || !(v > -1e5 && v < 1e5))
        return false;
    *y = v;
    return true;
}

// Whether verse v already holds a syllable at the note.
Boolean SyllabePresente(PorteeHdl portee, int32_t v, int32_t temps)
{
    char *s = GetSyllabeMusicXML(portee, v, temps);
    if (!s)
        return false;
    const char *t = GetTexteBrut(s);
    Boolean plein = false;
    for (; t && *t && !plein; t++)
        plein = !FinSyllabe(*t);
    LibereTexteData(s);
    return plein;
}

} // namespace

void ConvertitSyllabeMusicXML(const char *texte, const char *syllabic, Boolean finLigne, Boolean finParagraphe,
                              char *sortie)
{
    std::string s;
    Boolean vide = true;
    for (const char *p = texte ? texte : ""; *p; p++) {
        const unsigned char c = (unsigned char)*p;
        // A UTF-8 non-breaking space counts as blank too.
        if (!(Blanc(c) || (c == 0xC2 && (unsigned char)p[1] == 0xA0) || (c == 0xA0 && p > texte && (unsigned char)p[-1] == 0xC2)))
            vide = false;
        s += (c == ' ' || c == '_') ? '^' : c == '-' ? '=' : (char)c;
    }
    if (syllabic && strcmp(syllabic, "begin") == 0)
        s += '-';
    else if (syllabic && strcmp(syllabic, "middle") == 0)
        s = vide ? std::string("-") : s + '-';
    if (finLigne)
        s += '\r';
    if (finParagraphe)
        s += "\r\r";
    snprintf(sortie, kTailleSyllabeMusicXML, "%s", s.c_str());
}

char *GetSyllabeMusicXML(PorteeHdl portee, int32_t couplet, int32_t temps)
{
    int16_t b = 0;
    int32_t slot = 0;
    if (!portee || couplet < 0 || couplet >= kMaxCoupletsMusicXML || !SlotAuTemps(portee, temps, &b, &slot))
        return nullptr;
    const char *bloc = TexteItemParoles(portee, ItemParoles(portee, b, couplet));
    int32_t debut = 0, fin = 0, manque = 0;
    GetSyllabe(1, bloc, slot, &debut, &fin, &manque);
    if (manque > 0)
        debut = fin = 0;
    return ExtraitTexteData(bloc, debut, fin, nullptr);
}

void StockeSyllabeMusicXML(PorteeHdl portee, int32_t temps, int32_t couplet, const char *texte, int16_t police,
                           int16_t taille, int16_t face, const RGBColor *couleur, Boolean lie)
{
    int16_t b = 0;
    int32_t slot = 0;
    if (!portee || !texte || couplet < 0 || couplet >= kMaxCoupletsMusicXML || !SlotAuTemps(portee, temps, &b, &slot))
        return;
    // The new syllable: trailing spaces and returns set aside, so that an
    // old syllable's own ending can follow it.
    std::string nouveau = texte;
    const Boolean sansStyle = police == -1 || police == (int16_t)65535 || taille == -1 || face == -1;
    StyleTexte style = (*portee)->ligneTexte1.styleB;
    if (!sansStyle) {
        memset(&style, 0, sizeof style);
        style.police = police;
        style.taille = taille;
        style.face = (int16_t)(face & 0x7F);
        if (couleur)
            style.couleur = *couleur;
        // A new line style changes the verse rows' height: the items
        // already there move with it, so that each bar's item is found in
        // its row again.
        // The line keeps its colour: a syllable's own (white for one
        // not printed) stays in its run.
        StyleTexte ligne = (*portee)->ligneTexte1.styleB;
        StyleTexte nouvelle = style;
        nouvelle.couleur = ligne.couleur;
        nouvelle.extra = ligne.extra;
        const Boolean change = memcmp(&ligne, &nouvelle, sizeof nouvelle) != 0;
        (*portee)->ligneTexte1.styleB = nouvelle;
        if (change || (*portee)->ligneTexte1.hauteurRangee <= 2)
            RepositionneTextesLigne(portee, kLigneTexteParoles, false);
        // A font the system cannot measure would give rows no height, in
        // which no bar's item is found again: the line keeps its style.
        if ((*portee)->ligneTexte1.hauteurRangee <= 2 && change) {
            (*portee)->ligneTexte1.styleB = ligne;
            RepositionneTextesLigne(portee, kLigneTexteParoles, false);
        }
    }
    const int16_t item = ItemParoles(portee, b, couplet);
    std::string ancien = TexteItemParoles(portee, item);
    const char *brut = GetTexteBrut(ancien.c_str());
    int32_t debut = 0, fin = 0, manque = 0;
    GetSyllabe(1, ancien.c_str(), slot, &debut, &fin, &manque);
    const int32_t longueurBrut = brut ? (int32_t)strlen(brut) : 0;
    if (manque > 0)
        debut = fin = longueurBrut;
    if (fin - debut > 1) {
        while (!nouveau.empty() && (nouveau.back() == ' ' || nouveau.back() == '\r'))
            nouveau.pop_back();
        int32_t k = fin;
        while (k > debut && FinSyllabe(brut[k - 1]))
            k--;
        nouveau.append(brut + k, (size_t)(fin - k));
    }
    // Missing syllables before the slot become separators.
    std::string avant(manque > 0 ? (size_t)manque : 0, lie ? '-' : ' ');
    if (debut > 0 && debut == longueurBrut && !IsSeparateurSyllabe(brut[debut - 1]))
        avant.insert(avant.begin(), ' ');
    nouveau = avant + nouveau;
    if (nouveau.empty() || !IsSeparateurSyllabe(nouveau.back()))
        nouveau += ' ';
    char *source = CvtTexteEnTextData(nouveau.c_str(), &style);
    if (!source)
        return;
    char *sans = SupprimePlageTexteData(ancien.c_str(), debut, fin, longueurBrut);
    if (sans) {
        const int32_t reste = longueurBrut - (fin - debut);
        char *fini = InsereTexteDataOuCopie(source, (int32_t)nouveau.size(), sans, debut, reste);
        if (fini) {
            if (strlen(GetTexteBrut(fini)) >= kTailleTexteElement - 1) {
                // Too long for a bar's item: the syllable is left out.
            } else if (item >= 0) {
                const TextePortee t = ((const TextePortee *)*(*portee)->textes)[item];
                EcritTextePortee(portee, item, &t, fini);
            } else {
                // A new item of the bar and verse in its row, as the lyrics
                // line makes them.
                PartitionHdl partition = (*portee)->partition;
                const int32_t h = (*portee)->ligneTexte1.hauteurRangee;
                const int16_t rangee = GetCorrespondanceMesurePortee(portee, b, (int16_t)couplet);
                TextePortee t = {};
                t.debut = (int32_t)GetDebutMesure(partition, b);
                t.fin = (int32_t)GetDebutMesure(partition, b + 1) - 1;
                t.etat = rangee < 0 ? 1 : 0;
                t.haut = (int16_t)(rangee < 0 ? rangee : rangee * h + 2);
                t.bas = (int16_t)(rangee < 0 ? rangee + 1 : t.haut + h);
                t.style = (*portee)->ligneTexte1.styleB;
                t.style.face |= kFaceFondTransparent;
                t.ligne = kLigneTexteParoles;
                t.couplet = (int16_t)couplet;
                EcritTextePortee(portee, -1, &t, fini);
            }
            LibereTexteData(fini);
        }
        LibereTexteData(sans);
    }
    LibereTexteData(source);
}

void AjouteParoleMusicXML(DocumentModele *doc, const ParoleMusicXML *paroles, int32_t nb)
{
    PartitionHdl partition = doc ? doc->partitionCourante : nullptr;
    if (!partition || !paroles || nb <= 0)
        return;
    // The staves in the order of their first syllable.
    std::vector<PorteeHdl> ordre;
    std::map<PorteeHdl, Releve> releves;
    for (int32_t k = 0; k < nb; k++) {
        // The records are packed: their fields are copied out.
        const ParoleMusicXML p = paroles[k];
        const PorteeHdl portee = p.portee;
        if (!portee || !p.parole)
            continue;
        if (!releves.count(portee))
            ordre.push_back(portee);
        Releve &r = releves[portee];
        double y = 0;
        const Boolean avecY = HauteurParole(p.parole, &y);
        const int32_t numero = NumeroParole(p.parole);
        if (r.premier) {
            const char *justify = XMLGetAttribute(p.parole, "justify");
            r.justification = !justify ? 1 : strcmp(justify, "left") == 0 ? 0 : strcmp(justify, "right") == 0 ? -1 : 1;
            r.premier = false;
        }
        if (avecY) {
            r.yMin = r.avecY ? std::min(r.yMin, y) : y;
            r.avecY = true;
            if (numero > 0) {
                if (!r.avecNumeros || numero < r.numeroMin)
                    r.numeroMin = numero, r.yNumeroMin = y;
                if (!r.avecNumeros || numero > r.numeroMax)
                    r.numeroMax = numero, r.yNumeroMax = y;
                r.avecNumeros = true;
            }
        }
        if (numero > r.numeroMax && !avecY)
            r.numeroMax = std::max(r.numeroMax, numero);
    }
    const float zoom = Zoom(doc);
    for (PorteeHdl portee : ordre) {
        const Releve &r = releves[portee];
        const double espacement = r.avecNumeros && r.numeroMax > r.numeroMin
                                      ? (r.yNumeroMin - r.yNumeroMax) / (double)(r.numeroMax - r.numeroMin)
                                      : 0;
        if (!(*portee)->ligneParolesPresente)
            MiseAJourParolesPortee(portee, 0);
        (*portee)->ligneTexte1.octet1 = (uint8_t)(r.justification < 0 ? 255 : r.justification);
        int32_t nbCouplets = std::max<int32_t>(r.numeroMax, 1);
        for (int32_t k = 0; k < nb; k++) {
            const ParoleMusicXML p = paroles[k];
            if (p.portee != portee || !p.parole)
                continue;
            XMLNode *lyric = p.parole;
            XMLNode *texte = XMLGetChild(lyric, "text", 0);
            const char *syllabic = XMLGetText(XMLGetChild(lyric, "syllabic", 0));
            if (!texte || !syllabic)
                continue;
            RGBColor couleur = {0, 0, 0};
            LitCouleurHexaMusicXML(XMLGetAttribute(lyric, "color"), &couleur);
            // The verse: the number, when the height (if the verses give
            // one) agrees with it; else the first verse free at this note.
            const int32_t numero = NumeroParole(lyric);
            double y = 0;
            const Boolean avecY = HauteurParole(lyric, &y);
            int32_t couplet = -1;
            if (numero > 0) {
                if (espacement > 0 && avecY) {
                    const double calcule = 1 + (r.yNumeroMin + espacement / 2 - y) / espacement;
                    if (calcule >= 1 && (int32_t)calcule == numero)
                        couplet = numero - 1;
                } else {
                    couplet = numero - 1;
                }
            }
            if (couplet < 0) {
                couplet = 0;
                while (couplet < kMaxCoupletsMusicXML - 1 && SyllabePresente(portee, couplet, p.temps))
                    couplet++;
            }
            nbCouplets = std::max(nbCouplets, couplet + 1);
            int16_t police = 0, taille = 0, face = 0;
            LitFormatTexteMusicXML(texte, GetStyleParolesMusicXML(), nullptr, nullptr, nullptr, &police, &taille,
                                   &face, &couleur, nullptr);
            const char *imprime = XMLGetAttribute(lyric->parent, "print-lyric");
            if (imprime && strcmp(imprime, "no") == 0)
                couleur.red = couleur.green = couleur.blue = 65535;
            char converti[kTailleSyllabeMusicXML];
            ConvertitSyllabeMusicXML(XMLGetText(texte), syllabic, XMLGetChild(lyric, "end-line", 0) != nullptr,
                                     XMLGetChild(lyric, "end-paragraph", 0) != nullptr, converti);
            const Boolean lie = strcmp(syllabic, "middle") == 0 || strcmp(syllabic, "end") == 0;
            const int16_t corps = (int16_t)std::max<long>(1, lroundf((float)taille / zoom));
            StockeSyllabeMusicXML(portee, p.temps, couplet, converti, police, corps, face, &couleur, lie);
        }
        // The line is measured again and its items put in their rows; it
        // is not rebuilt through the play order, which would keep one
        // verse per pass and drop the verses of bars played once.
        RepositionneTextesLigne(portee, kLigneTexteParoles, false);
        // The staff's band reserves the rows of its verses.
        const int32_t rangee = std::max<int32_t>((*portee)->ligneTexte1.hauteurRangee, 14);
        (*portee)->ligneTexte1.nbRangees = (uint16_t)nbCouplets;
        const int32_t etendue = nbCouplets * rangee + 4;
        if ((*portee)->etendueParoles < etendue)
            (*portee)->etendueParoles = (int16_t)std::min<int32_t>(etendue, 4000);
    }
}

void ConstruitParolesMusicXML(DocumentModele *doc)
{
    PartitionHdl partition = doc ? doc->partitionCourante : nullptr;
    if (!partition)
        return;
    for (int16_t k = 0; k < (*partition)->nbPortees; k++) {
        PorteeHdl portee = (*partition)->portees[k];
        if (!portee || !(*portee)->ligneParolesPresente || !(*portee)->textes)
            continue;
        int32_t nbCouplets = 0;
        for (int16_t i = 0; i < (*portee)->nbTextes; i++) {
            const TextePortee &t = ((const TextePortee *)*(*portee)->textes)[i];
            if (t.ligne == kLigneTexteParoles)
                nbCouplets = std::max<int32_t>(nbCouplets, t.couplet + 1);
        }
        Boolean change = false;
        for (int32_t v = 0; v < nbCouplets && v < kMaxCoupletsMusicXML; v++) {
            Boolean vu = false, tiret = false;
            int32_t derniere = -1;
            for (int32_t i = 0; i < (*portee)->nbElements; i++) {
                const EltPortee e = ((EltPortee *)*(*portee)->elements)[i];
                // One syllable per chord: its later members are skipped.
                if (e.hauteur < 0 || (i > 0 && (((EltPortee *)*(*portee)->elements)[i - 1].drapeaux & 1)))
                    continue;
                const int32_t t = (int32_t)GetTempsElement(portee, i);
                if (t == derniere)
                    continue;
                derniere = t;
                const int32_t b = GetMesureAuTemps(partition, (uint32_t)t);
                if (b < 0 || b >= (*partition)->nbMesures || GetIndexOrdreJeu(partition, (int16_t)b, (int16_t)v) < 0)
                    continue;
                char *s = GetSyllabeMusicXML(portee, v, t);
                if (!s)
                    continue;
                std::string syllabe = GetTexteBrut(s);
                LibereTexteData(s);
                while (!syllabe.empty() && (syllabe.back() == ' ' || syllabe.back() == '\r'))
                    syllabe.pop_back();
                if (!syllabe.empty()) {
                    tiret = syllabe.back() == '-';
                    vu = true;
                    continue;
                }
                // Only a gap before a later syllable of the bar is filled:
                // nothing is added after the bar's last syllable.
                int16_t mesure = 0;
                int32_t slot = 0, debut = 0, fin = 0, manque = 0;
                const char *barre = nullptr;
                if (SlotAuTemps(portee, t, &mesure, &slot))
                    barre = TexteItemParoles(portee, ItemParoles(portee, mesure, v));
                const char *brut = barre ? GetTexteBrut(barre) : nullptr;
                if (brut)
                    GetSyllabe(1, barre, slot, &debut, &fin, &manque);
                if (vu && brut && manque == 0 && fin < (int32_t)strlen(brut)) {
                    StockeSyllabeMusicXML(portee, t, v, tiret ? "-" : " ", -1, -1, -1, nullptr, tiret);
                    change = true;
                }
            }
        }
        if (change)
            RepositionneTextesLigne(portee, kLigneTexteParoles, false);
    }
}

namespace {

// A text's width in layout units at the score's staff size, in the style.
int32_t LargeurTexteParoles(PartitionHdl partition, GrafPtr port, const StyleTexte &style, const char *texte)
{
    const int16_t taille = style.taille > 0 && style.taille < 500 ? style.taille : 12;
    SetPoliceMusiqueTaille(style.police, taille);
    TextFace((int16_t)(style.face & 0x7F));
    return EchelleTaillePortee(partition, (int32_t)UTFTextWidth(port, texte, 0, (int32_t)strlen(texte)));
}

// The room kept between two syllables: a little more than a space.
int32_t EcartSyllabes(PartitionHdl partition, const StyleTexte &style)
{
    const int16_t taille = style.taille > 0 && style.taille < 500 ? style.taille : 12;
    return EchelleTaillePortee(partition, taille / 2 + 2);
}

} // namespace

void EspaceMesuresParolesMusicXML(DocumentModele *doc)
{
    PartitionHdl partition = doc ? doc->partitionCourante : nullptr;
    if (!partition || (*partition)->nbMesures <= 0)
        return;
    GrafPtr avant = nullptr;
    GetPort(&avant);
    GrafPtr port = CreePortMesure();
    if (!port)
        port = avant;
    _SetPort(port);
    const int16_t nbMesures = (*partition)->nbMesures;
    // The widening each bar needs: thousandths, 1000 when it has room.
    std::vector<int32_t> facteurs((size_t)nbMesures, 1000);
    for (int16_t k = 0; k < (*partition)->nbPortees; k++) {
        PorteeHdl portee = (*partition)->portees[k];
        if (!(*portee)->textes || (*portee)->nbTextes <= 0 || (*portee)->nbElements <= 0)
            continue;
        // Each bar's verse item: its syllables slot by slot, each against
        // the distance to the next slot of the bar that has a syllable.
        static PositionSyllabe slots[kMaxPositionsSyllabes];
        for (int16_t i = 0; i < (*portee)->nbTextes; i++) {
            const TextePortee t = ((const TextePortee *)*(*portee)->textes)[i];
            if (t.ligne != kLigneTexteParoles || !t.texte || !*t.texte || !**t.texte)
                continue;
            const int32_t b = GetMesureAuTemps(partition, (uint32_t)(t.debut < 0 ? 0 : t.debut));
            if (b < 0 || b >= nbMesures)
                continue;
            const int16_t n = GetSlotsParolesMesure(slots, portee, b, true);
            const uint32_t origine = GetDebutMesure(partition, b);
            // The bar's syllables slot by slot; a note without words (a
            // melisma, a rest) holds none, and the syllable before it may
            // run on over it to the next note that has one.
            std::vector<std::string> syllabes((size_t)(n > 0 ? n : 0));
            for (int16_t k = 0; k < n; k++) {
                int32_t debut = 0, fin = 0, manque = 0;
                GetSyllabe(1, *t.texte, k, &debut, &fin, &manque);
                if (manque > 0 || fin <= debut)
                    continue;
                char *syllabe = ExtraitTexteData(*t.texte, debut, fin, nullptr);
                if (!syllabe)
                    continue;
                std::string texte = GetTexteBrut(syllabe);
                LibereTexteData(syllabe);
                while (!texte.empty() && texte.back() == ' ')
                    texte.pop_back();
                if (texte.find_first_not_of("-_") != std::string::npos)
                    syllabes[(size_t)k] = texte;
            }
            // Where the line puts a syllable against its note: from the
            // note (left), ending at it (right) or centred on it; a hyphen
            // ending a syllable is drawn in the gap after it.
            const uint8_t justification = (*portee)->ligneTexte1.octet1;
            const int32_t ecartMin = EcartSyllabes(partition, t.style);
            const int32_t tiret = LargeurTexteParoles(partition, port, t.style, "-");
            auto largeur = [&](const std::string &texte) {
                std::string corps = texte;
                while (!corps.empty() && (corps.back() == '-' || corps.back() == '_'))
                    corps.pop_back();
                return LargeurTexteParoles(partition, port, t.style, corps.c_str());
            };
            for (int16_t k = 0; k < n; k++) {
                if (syllabes[(size_t)k].empty())
                    continue;
                int16_t suivante = (int16_t)(k + 1);
                while (suivante < n && syllabes[(size_t)suivante].empty())
                    suivante++;
                if (suivante >= n)
                    break;
                const int32_t ecart = TempsVersPositionX(partition, origine + slots[suivante].temps) -
                                      TempsVersPositionX(partition, origine + slots[k].temps);
                const int32_t ici = largeur(syllabes[(size_t)k]), la = largeur(syllabes[(size_t)suivante]);
                const int32_t entre = ecartMin + (syllabes[(size_t)k].back() == '-' ? tiret : 0);
                const int32_t besoin =
                    entre + (justification == 0 ? ici : justification == 255 ? la : (ici + la + 1) / 2);
                if (ecart > 0 && besoin > ecart) {
                    const int64_t f = (int64_t)besoin * 1000 / ecart + 1;
                    facteurs[(size_t)b] = std::max<int32_t>(facteurs[(size_t)b], (int32_t)std::min<int64_t>(f, 8000));
                }
            }
        }
    }
    TextFont(0);
    TextSize(0);
    TextFace(0);
    _SetPort(avant);
    EltMesure *table = (*partition)->tablesMesures[0] ? (EltMesure *)*(*partition)->tablesMesures[0] : nullptr;
    Boolean change = false;
    for (int16_t b = 0; table && b < nbMesures; b++) {
        if (facteurs[(size_t)b] <= 1000)
            continue;
        const int64_t v = (int64_t)table[b].espacement * facteurs[(size_t)b] / 1000;
        SetLargeurMesure(partition, b, (int32_t)std::min<int64_t>(v, 8000));
        table = (EltMesure *)*(*partition)->tablesMesures[0];
        change = true;
    }
    if (change)
        MarqueMiseAJourPartition(partition, kMajLayout | kMajTablesVues | kMajDebutsMesures);
}
