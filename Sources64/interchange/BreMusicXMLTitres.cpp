// MusicXML titles and credits. Credits are read into a list first: those of
// the first page of music whose type is title, subtitle or composer (or
// whose text repeats a title block) go into the title blocks, the others
// become page text objects placed in millimetres on their page.
#include "BreMusicXMLTitres.h"

#include "BreMusicXMLDirections.h"
#include "BreMusicXMLFormat.h"
#include "BreMusicXMLImages.h"
#include "BreMusicXMLMiseEnPage.h"
#include "BreXMLArbre.h"

#include "BREPOBJ.h"
#include "BreDocumentModele.h"
#include "BreDocumentNatif.h"
#include "Memory.h"
#include "ObjetsPage.h"
#include "SENTETES.h"
#include "SMISEPAG.h"
#include "BreTextData.h"
#include "Portees.h"
#include "QuickDraw.h"
#include "SDESSIN.h"
#include "SGRAPHIX.h"
#include "SPOLMUSI.h"
#include "SPOSITIO.h"
#include "SRESOLUT.h"
#include "TextesPortee.h"
#include "TextState.h"
#include "UTFText.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string.h>
#include <string>
#include <vector>

namespace {

struct Credit {
    std::string type;
    std::string texte;          // plain, or a TextData block of several runs
    std::string brut;           // its plain text
    int32_t page = 0;
    int16_t justification = 0;  // -1 right, 0 left, 1 centre
    int16_t alignH = 0, alignV = 0;
    int16_t police = kPoliceSerifMusicXML, taille = kTailleDefautMusicXML, face = kFaceBaseMusicXML;
    RGBColor couleur = {0, 0, 0};
    float rotation = 0;
    float x = 0, y = 0;         // millimetres from the page's top-left corner
};

// A rights text without a credit of its own prints at this size.
const int16_t kTailleDroitsMusicXML = 9;

std::vector<Credit> sCredits;
int32_t sPagesReservees = 0;
// The file's rights text ("identification"/"rights"), for the footers.
std::string sDroits;

// Two texts alike but for their blanks (a credit repeats the rights text
// with its own line breaks).
bool MemeTexte(const std::string &a, const std::string &b)
{
    std::string x, y;
    for (char c : a)
        if (!isspace((unsigned char)c))
            x += c;
    for (char c : b)
        if (!isspace((unsigned char)c))
            y += c;
    return !x.empty() && x == y;
}

void CopieBornee(char *destination, size_t taille, const char *source)
{
    if (!destination || taille == 0)
        return;
    size_t n = source ? strlen(source) : 0;
    if (n >= taille)
        n = taille - 1;
    // Never cut a UTF-8 character in two.
    while (n > 0 && ((uint8_t)source[n] & 0xC0) == 0x80)
        n--;
    if (n)
        memcpy(destination, source, n);
    destination[n] = 0;
}

} // namespace

namespace {

// A text size of the file as stored for the document, which shows its
// page texts at its window's zoom: divided by that zoom.
int16_t SansZoom(int16_t taille)
{
    const float z = GetZoomDocumentMusicXML();
    if (!(z > 0.05f && z < 20.0f) || z == 1.0f)
        return taille;
    const long t = lroundf((float)taille / z);
    return (int16_t)(t < 1 ? 1 : t > 32767 ? 32767 : t);
}

} // namespace

void SetPagesReserveesMusicXML(int32_t n) { sPagesReservees = n < 0 ? 0 : n > 100 ? 100 : n; }
int32_t GetPagesReserveesMusicXML(void) { return sPagesReservees; }

void LibereCreditsMusicXML(void)
{
    std::vector<Credit>().swap(sCredits);
    std::string().swap(sDroits);
}

void LitTitresMusicXML(XMLDocument *arbre, DocumentModele *doc)
{
    if (!arbre || !doc)
        return;
    TexteTitre *titres = doc->natif.titres;
    sDroits.clear();
    for (int32_t i = 0; i < arbre->nbElements; i++) {
        XMLNode *e = arbre->elements[i];
        if (strcmp(e->name, "rights") == 0 && sDroits.empty() && e->parent && e->parent->name &&
            strcmp(e->parent->name, "identification") == 0) {
            const char *t = XMLGetText(e);
            sDroits = t ? t : "";
        } else if (strcmp(e->name, "work") == 0 && !titres[0].texte[0]) {
            CopieBornee(titres[0].texte, sizeof titres[0].texte, XMLGetText(XMLGetChild(e, "work-title", 0)));
        } else if (strcmp(e->name, "movement-title") == 0 && !titres[0].texte[0]) {
            CopieBornee(titres[0].texte, sizeof titres[0].texte, XMLGetText(e));
        } else if (strcmp(e->name, "creator") == 0 && e->parent && e->parent->name &&
                   strcmp(e->parent->name, "identification") == 0) {
            const char *type = XMLGetAttribute(e, "type");
            if (!type || strcmp(type, "composer") == 0)
                CopieBornee(titres[1].texte, sizeof titres[1].texte, XMLGetText(e));
            else if (strcmp(type, "poet") == 0)
                CopieBornee(titres[2].texte, sizeof titres[2].texte, XMLGetText(e));
        }
    }
}

void LitCreditsMusicXML(DocumentModele *doc, XMLDocument *arbre)
{
    // The rights text read with the titles stays for the credits' turn.
    std::vector<Credit>().swap(sCredits);
    if (!doc || !arbre)
        return;
    for (int32_t i = 0; i < arbre->nbElements; i++) {
        XMLNode *credit = arbre->elements[i];
        if (strcmp(credit->name, "credit") != 0)
            continue;
        Credit c;
        const char *type = XMLGetText(XMLGetChild(credit, "credit-type", 0));
        c.type = type ? type : "";
        XMLNode *premier = nullptr;
        std::vector<XMLNode *> suites;
        for (int32_t k = 0; k < credit->nbChildren; k++) {
            XMLNode *w = credit->children[k];
            if (strcmp(w->name, "credit-words") != 0 || !w->text || !*w->text)
                continue;
            if (!premier)
                premier = w;
            else
                suites.push_back(w);
            c.brut += w->text;
        }
        c.texte = c.brut;
        if (!premier || c.texte.empty()) {
            // A credit holding a picture and no words.
            if (!premier)
                LitImageCreditMusicXML(doc, credit);
            continue;
        }
        int32_t page = XMLGetAttributeInt(credit, "page");
        if (page == kXMLAbsentInt)
            page = XMLGetAttributeInt(premier, "page");
        c.page = page == kXMLAbsentInt || page < 1 || page > 10000 ? 0 : page - 1;
        LitFormatTexteMusicXML(premier, GetStyleMotsMusicXML(), &c.justification, &c.alignH, &c.alignV, &c.police,
                               &c.taille, &c.face, &c.couleur, &c.rotation);
        c.taille = SansZoom(c.taille);
        GetPositionDefautMusicXML(c.page, premier, &c.x, &c.y);
        if (!suites.empty()) {
            // Each further credit-words is a run in its own style, the
            // first one's style going on where it says nothing.
            auto style = [&](XMLNode *w, const StyleTexteMusicXML *defaut) {
                StyleTexte st = {};
                InitStyleStandard(&st);
                st.couleur = c.couleur;
                LitFormatTexteMusicXML(w, defaut, nullptr, nullptr, nullptr, &st.police, &st.taille, &st.face,
                                       &st.couleur, nullptr);
                // A run that names no size of its own has the first one's,
                // already brought to the document's zoom.
                if (XMLGetAttribute(w, "font-size"))
                    st.taille = SansZoom(st.taille);
                st.face = (int16_t)(st.face & 0x7F);
                return st;
            };
            const StyleTexteMusicXML premierStyle = {c.police, c.face, c.taille};
            const StyleTexte base = style(premier, &premierStyle);
            char *bloc = CvtTexteEnTextData(premier->text, &base);
            int32_t longueur = (int32_t)strlen(premier->text);
            for (XMLNode *w : suites) {
                if (!bloc)
                    break;
                const StyleTexte st = style(w, &premierStyle);
                char *run = CvtTexteEnTextData(w->text, &st);
                char *joint = run ? InsereTexteData(run, (int32_t)strlen(w->text), bloc, longueur, longueur) : nullptr;
                LibereTexteData(run);
                LibereTexteData(bloc);
                bloc = joint;
                longueur += (int32_t)strlen(w->text);
            }
            if (bloc) {
                c.texte = bloc;
                LibereTexteData(bloc);
            }
        }
        sCredits.push_back(c);
    }
}

void MesureTexteCreditMusicXML(const char *texte, int16_t police, int16_t taille, int16_t face,
                                const RGBColor *couleur, int16_t justification, int16_t alignementH,
                                int16_t alignementV, float *x, float *y, float *largeur, float *hauteur)
{
    (void)alignementH;
    float w = 0, h = 0, ascent = 0;
    if (texte && *texte) {
        GrafPtr avant = nullptr;
        GetPort(&avant);
        GrafPtr port = CreePortMesure();
        if (port)
            _SetPort(port);
        // At 254 pixels an inch a pixel is a tenth of a millimetre.
        const int16_t resolution = GetResolution();
        SetResolution(254);
        StyleTexte style = {};
        InitStyleStandard(&style);
        style.police = police;
        style.taille = taille > 0 ? taille : (int16_t)kTailleDefautMusicXML;
        style.face = (int16_t)(face & 0x7F);
        if (couleur)
            style.couleur = *couleur;
        uint16_t largeur16 = 0, hauteur16 = 0;
        MesureTexteStyleDansPort(texte, (int32_t)strlen(texte), &style, &largeur16, &hauteur16, true);
        w = largeur16;
        h = hauteur16;
        // The first line's ascent, for a text placed by its baseline.
        SetPoliceMusiqueTaille(police, (float)style.taille * 254.0f / 72.0f);
        TextFace(style.face);
        TeloFontInfo info;
        GetFontInfo(&info);
        ascent = info.ascent;
        SetResolution(resolution);
        TextFont(0);
        TextSize(0);
        TextFace(0);
        _SetPort(avant);
    }
    const float largeurMm = w * 0.1f, hauteurMm = h * 0.1f;
    if (x) {
        if (justification < 0)
            *x -= largeurMm;
        else if (justification == 1)
            *x -= largeurMm / 2;
    }
    if (y) {
        if (alignementV == 1)
            *y -= hauteurMm / 2;
        else if (alignementV == 2)
            *y -= hauteurMm;
        else if (alignementV == 3)
            *y -= ascent * 0.1f;
    }
    if (largeur)
        *largeur = largeurMm;
    if (hauteur)
        *hauteur = hauteurMm;
}

void CopieCreditTitreMusicXML(DocumentModele *doc, const ObjetPage *objet, TexteTitre *titre)
{
    if (!doc || !objet || !titre)
        return;
    const char *texte = objet->donnees && *objet->donnees ? (const char *)*objet->donnees : "";
    CopieBornee(titre->texte, sizeof titre->texte, GetTexteBrut(texte));
    titre->style.police = objet->style.police;
    titre->style.taille = objet->style.taille;
    titre->style.face = (int16_t)(objet->style.face & 0x7F);
    titre->style.couleur = objet->style.couleur;
    titre->justification = objet->justification;
    titre->rotation = objet->rotation;
    // The layout places a title block from the page's content rectangle
    // (the paper less the margins): its left edge, its right edge or its
    // centre by the justification, its top from the content's top.
    int32_t marges[4] = {0, 0, 0, 0};
    if (const ReglagesPartition *r = GetReglagesPartitionDocument(doc, kReglagesPrincipal))
        for (int i = 0; i < 4; i++)
            marges[i] = r->marges[i];
    const int32_t papier = (int32_t)lroundf((float)(doc->natif.rectPapier.right - doc->natif.rectPapier.left) *
                                            254.0f / 72.0f);
    const int32_t droiteContenu = papier - marges[2];
    int32_t dx;
    if (objet->justification == 0)
        dx = objet->rect.left - marges[0];
    else if (objet->justification == 255)
        dx = objet->rect.right - droiteContenu;
    else
        dx = (objet->rect.left + objet->rect.right) / 2 - (marges[0] + droiteContenu) / 2;
    // The blocks are all measured from the content's top: each keeps the
    // distance its credit gives, inside the page.
    int32_t dy = objet->rect.top - marges[1];
    dy = dy < 0 ? 0 : dy > 2000 ? 2000 : dy;
    dx = dx < -2000 ? -2000 : dx > 2000 ? 2000 : dx;
    titre->decalages[0] = titre->decalages[2] = (int16_t)dx;
    titre->decalages[1] = titre->decalages[3] = (int16_t)dy;
}

void AppliqueCreditsTitresMusicXML(DocumentModele *doc)
{
    PartitionHdl partition = doc ? doc->partitionCourante : nullptr;
    if (!partition)
        return;
    TexteTitre *titres = doc->natif.titres;
    // The rights text prints in the footers, below the music: as its
    // credit gives it (at the credit's size), else as the file names it.
    // Placed where the file's own page put it, it would stand on the
    // music, whose pages are laid out here with other margins.
    bool droitsPlaces = false;
    for (const Credit &c : sCredits) {
        if (c.type == "rights" || (!sDroits.empty() && MemeTexte(c.brut, sDroits))) {
            if (!droitsPlaces)
                DroitsDansBasDePage(doc, c.brut.c_str(), c.taille);
            droitsPlaces = true;
            continue;
        }
        const int32_t i = AjouteObjetPage(doc, kObjetPageTexte);
        if (i < 0)
            continue;
        Handle texte = NewHandleMem((Size)c.texte.size() + 1, TELO_FOURCC('t', 'e', 'x', 't'));
        if (!texte) {
            SupprimeObjetPage(partition, i);
            continue;
        }
        memcpy(*texte, c.texte.c_str(), c.texte.size() + 1);
        ObjetPage *o = &((ObjetPage *)*(*partition)->objetsPage)[i];
        if (o->donnees)
            DisposeHandleMem(o->donnees);
        o->donnees = texte;
        o->numeroPage = (int16_t)c.page;
        o->style.police = c.police;
        o->style.taille = c.taille;
        o->style.face = (int16_t)(c.face | 0x80);
        o->style.couleur = c.couleur;
        o->justification = c.justification < 0 ? 255 : c.justification == 0 ? 0 : 1;
        o->rotation = (int16_t)c.rotation;
        // The text's box in tenths of a millimetre, its anchor moved to
        // its top-left corner.
        float x = c.x, y = c.y, largeur = 0, hauteur = 0;
        MesureTexteCreditMusicXML(c.texte.c_str(), c.police, c.taille, c.face, &c.couleur, c.justification, c.alignH,
                                  c.alignV, &x, &y, &largeur, &hauteur);
        auto dixiemes = [](float mm) { return (int16_t)std::max(-32000.0f, std::min(32000.0f, mm * 10)); };
        o->rect.left = dixiemes(x);
        o->rect.top = dixiemes(y);
        o->rect.right = dixiemes(x + largeur);
        o->rect.bottom = dixiemes(y + hauteur);
        o->ajuste = 1;
        // The first page of music's title, subtitle and composer, or a
        // credit repeating a title block, go into the title blocks.
        int bloc = -1;
        if (c.page == sPagesReservees) {
            if (c.type == "title")
                bloc = 0;
            else if (c.type == "subtitle")
                bloc = 2;
            else if (c.type == "composer")
                bloc = 1;
            else if (c.brut == titres[0].texte)
                bloc = 0;
            else if (c.brut == titres[1].texte)
                bloc = 1;
            else if (c.brut == titres[2].texte)
                bloc = 2;
        }
        if (bloc >= 0) {
            CopieCreditTitreMusicXML(doc, o, &titres[bloc]);
            SupprimeObjetPage(partition, i);
        }
    }
    if (!droitsPlaces && !sDroits.empty())
        DroitsDansBasDePage(doc, sDroits.c_str(), kTailleDroitsMusicXML);
    LibereCreditsMusicXML();
}

namespace {

// The time at which something that starts at t and is `largeur` layout
// units wide (at staff size 72) ends on the staff.
int32_t FinSurPortee(PartitionHdl partition, int32_t debut, int32_t largeur)
{
    const int32_t x = TempsVersPositionX(partition, (uint32_t)(debut < 0 ? 0 : debut));
    const int32_t fin = PositionXVersTemps(partition, x + EchelleTaillePortee(partition, largeur));
    return fin > debut ? fin : debut + 1;
}

} // namespace

void PlaceTextesPorteesMusicXML(DocumentModele *doc)
{
    PartitionHdl partition = doc ? doc->partitionCourante : nullptr;
    if (!partition)
        return;
    // Measured in the scratch port, whatever port is current.
    GrafPtr avant = nullptr;
    GetPort(&avant);
    GrafPtr port = CreePortMesure();
    if (!port)
        port = avant;
    _SetPort(port);
    for (int16_t k = 0; k < (*partition)->nbPortees; k++) {
        PorteeHdl portee = (*partition)->portees[k];
        for (int16_t i = 0; i < (*portee)->nbTextes && (*portee)->textes; i++) {
            TextePortee t = ((TextePortee *)*(*portee)->textes)[i];
            if (t.ligne != 0 || !t.texte || !*t.texte)
                continue;
            const std::string texte = GetTexteBrut(*t.texte);
            SetPoliceMusiqueTaille(t.style.police, t.style.taille > 0 ? t.style.taille : 12);
            TextFace((int16_t)(t.style.face & 0x7F));
            const int32_t largeur = (int32_t)UTFTextWidth(port, texte.c_str(), 0, (int32_t)texte.size()) + 8;
            TextePortee *item = &((TextePortee *)*(*portee)->textes)[i];
            item->fin = FinSurPortee(partition, t.debut, largeur);
        }
    }
    TextFont(0);
    TextSize(0);
    TextFace(0);
    _SetPort(avant);
}

void PlaceObjetsGraphiquesMusicXML(DocumentModele *doc)
{
    PartitionHdl partition = doc ? doc->partitionCourante : nullptr;
    if (!partition)
        return;
    for (int16_t k = 0; k < (*partition)->nbPortees; k++) {
        PorteeHdl portee = (*partition)->portees[k];
        for (int16_t i = 0; i < GetNbGraphiques(portee); i++) {
            ObjetGraphique *g = GetGraphique(portee, i);
            // Pictures placed by time: the import gave them 212 ticks per
            // pixel; one pixel takes one layout unit at staff size 72.
            if (!g || g->ancreX || !g->donnees || g->fin <= g->debut)
                continue;
            const int32_t pixels = (g->fin - g->debut) / kTicksParPixelImageMusicXML;
            if (pixels > 0)
                g->fin = FinSurPortee(partition, g->debut, pixels);
        }
    }
}
