// Reports in the text window (see BreInfos.h).
#include "BreInfos.h"
#include "Accompagnement.h"
#include "AccordsPortee.h"
#include "BreLois.h"
#include "TypesPortees.h"

#include "BreAccesPortee.h"
#include "BreAlertes.h"
#include "BreClavierEtat.h"
#include "BreCurseurs.h"
#include "BreDialogueRenvois.h"
#include "BreDocument.h"
#include "BreEditionTexte.h"
#include "BreFiles.h"
#include "BreDossierTemporaireChoix.h"
#include "BreItems.h"
#include "BreOrdreJeu.h"
#include "BreOuvreSauve.h"
#include "BreRessources.h"
#include "BreStyles.h"
#include "BREPOBJ.h"
#include "ColorManager.h"
#include "CompatAccessors.h"
#include "ExtendedTEDraw.h"
#include "ExtendedTEEdit.h"
#include "ExtendedTESelect.h"
#include "ExtendedTEStyles.h"
#include "CopyBits.h"
#include "Flux.h"
#include "SDESSIN.h"
#include "Accessors.h"
#include "ColorCursors.h"
#include "DrawText.h"
#include "TextState.h"
#include "ExtendedTELayout.h"
#include "BreSecours.h"
#include "Memory.h"
#include "Offscreen.h"
#include "Portees.h"
#include "QuickDraw.h"
#include "QuickDrawText.h"
#include "Renvois.h"
#include "Resources.h"
#include "SINSTRUM.h"
#include "Shapes.h"
#include "StringResources.h"
#include "TempoMaps.h"
#include "TempsElements.h"
#include "ArithmetiqueMesures.h"
#include "ThemeState.h"
#include "Windows.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

namespace {

// The report being built: its record (made on demand), the bytes not yet
// given to it, the indentation and the column, the section counter and
// the memory total of the document report.
struct EtatInfo {
    ExtendedTEHandle te;
    // Text gathers here and reaches the record in one insertion per run of style, not at each
    // addition.
    std::string attente;
    int16_t indentation;
    int32_t colonne;
    int16_t section;
    int32_t memoire;
};
EtatInfo sInfo;

const char kRetour = 13;

// The record starts zeroed and doAll applies the colour too, so the text goes back to black: a
// change of style also ends a colour set by SetCouleurTexteInfo.
void StyleInfo(bool titre)
{
    if (!sInfo.te)
        return;
    ExtendedTextStyle s = {};
    s.font = GetPoliceStandard(1);
    s.face = titre ? 5 : 0; // bold and underlined
    s.size = titre ? 10 : 12;
    CarboniseExtendedTESetStyle(doAll, &s, false, sInfo.te);
}

// The pending bytes given to the record, at its end.
void InsereAttente(void)
{
    if (!sInfo.te || sInfo.attente.empty())
        return;
    // Insertion happens at the selection, so an empty selection is first placed after the last
    // character.
    const int32_t fin = (*sInfo.te)->length;
    CarboniseExtendedTESetSelect(fin, fin, sInfo.te);
    ExtendedTEInsertNoGraph(sInfo.attente.data(), (int32_t)sInfo.attente.size(), nullptr, sInfo.te);
    sInfo.attente.clear();
}

// A style change: what is pending takes the former style.
void ChangeStyle(bool titre)
{
    InsereAttente();
    StyleInfo(titre);
}

// Starts a line: the column becomes the number of blanks written, which lets SetIndentationInfo
// recognise a line that holds nothing else.
void Indente(void)
{
    const int32_t n = (int32_t)sInfo.indentation * kIndentationInfo;
    if (n > 0)
        sInfo.attente.append((size_t)n, ' ');
    sInfo.colonne = n > 0 ? n : 0;
}

// A carriage return inside the text is followed by the current indentation, so a string of several
// lines stays aligned. The column counts bytes, not characters.
void AjouteOctets(const char *texte, size_t n)
{
    for (size_t i = 0; i < n; i++) {
        sInfo.attente.push_back(texte[i]);
        sInfo.colonne++;
        if (texte[i] == kRetour)
            Indente();
    }
}

// taille is the most bytes kept. vsnprintf returns the full length even when it cuts the text,
// hence the clamp: for taille 711 and a result of 900, 711 bytes are added. A formatting error
// adds nothing, but the line is still ended when ligne is set.
void AjouteVaListe(const char *format, va_list args, size_t taille, bool ligne)
{
    if (!format)
        return;
    std::string tampon(taille + 1, '\0');
    const int n = vsnprintf(&tampon[0], tampon.size(), format, args);
    if (n > 0)
        AjouteOctets(tampon.data(), (size_t)n < taille ? (size_t)n : taille);
    if (ligne)
        NouvelleLigneInfo();
}

// Entry n of list 1043 ("" when missing).
std::string TexteInfo(int16_t n)
{
    char s[kTeloIndStringBytes];
    if (!GetIndString(s, kListeTextesInfo, n))
        s[0] = 0;
    return s;
}

// The list entry itself is the printf format, so the number and types of the arguments passed by
// the callers must agree with the conversions in that resource string.
void ChaineVa(int16_t n, va_list args, bool ligne)
{
    const std::string format = TexteInfo(n);
    AjouteVaListe(format.c_str(), args, 4295, ligne);
}

void LigneChaine(int16_t n, ...)
{
    va_list a;
    va_start(a, n);
    ChaineVa(n, a, true);
    va_end(a);
}

// The section counter and memory total are left alone; ConstruitRapportDocument sets them at the
// start of each report.
void FermeRecord(void)
{
    if (sInfo.te)
        ExtendedTEDispose(sInfo.te);
    sInfo.te = nullptr;
    sInfo.attente.clear();
    sInfo.indentation = 0;
    sInfo.colonne = 0;
}

} // namespace

// A record that already exists is reused, so successive calls add to the same report and just the
// Unicode mode is set again. Returns null when the record cannot be created.
ExtendedTEHandle DebutTexteInfo(int16_t modeTexte)
{
    if (!sInfo.te) {
        // The order is top, left, bottom, right: 500 pixels wide, and as tall as a 16-bit
        // coordinate allows.
        Rect r = {0, 0, 32767, 500};
        sInfo.te = ExtendedTEStylNew(&r, &r);
        if (!sInfo.te)
            return nullptr;
        // Drawing stays off while the report is built; AfficheTexteInfo turns it on once the text
        // is complete.
        ExtendedDeactivateDraw(sInfo.te);
        StyleInfo(false);
    }
    ExtendedSetUnicodeMode(sInfo.te, modeTexte == kModeTexteInfoUTF8);
    return sInfo.te;
}

// Not treated as a format, so percent signs pass through unchanged, and there is no length limit.
void AjouteTexteBrutInfo(const char *texte)
{
    if (texte)
        AjouteOctets(texte, strlen(texte));
}

// The new line takes the indentation in force now; a later SetIndentationInfo can still change it
// as long as nothing has been added to it.
void NouvelleLigneInfo(void)
{
    sInfo.attente.push_back(kRetour);
    Indente();
}

void AjouteTexteInfo(const char *format, ...)
{
    va_list a;
    va_start(a, format);
    AjouteVaListe(format, a, 4295, true);
    va_end(a);
}

void AjouteFormatInfo(const char *format, ...)
{
    va_list a;
    va_start(a, format);
    AjouteVaListe(format, a, 711, false);
    va_end(a);
}

void AjouteChaineInfo(int16_t n, ...)
{
    va_list a;
    va_start(a, n);
    ChaineVa(n, a, false);
    va_end(a);
}

void AjouteLigneChaineInfo(int16_t n, ...)
{
    va_list a;
    va_start(a, n);
    ChaineVa(n, a, true);
    va_end(a);
}

// The indentation is dropped before the line break so that the title starts at the margin.
// ChangeStyle inserts the pending body text first, which keeps it out of the title's style; the
// second call does the same for the title.
void AjouteTitreInfo(int16_t numero, int16_t n)
{
    sInfo.indentation = 0;
    ChangeStyle(true);
    NouvelleLigneInfo();
    AjouteFormatInfo("%d) ", (int)numero);
    AjouteTexteBrutInfo(TexteInfo(n).c_str());
    ChangeStyle(false);
    sInfo.indentation = 1;
    NouvelleLigneInfo();
}

void SetIndentationInfo(int16_t niveau)
{
    sInfo.indentation = niveau < 0 ? 0 : niveau;
    // A line begun and still empty takes the new indentation at once.
    std::string &t = sInfo.attente;
    // Trailing blanks are replaced only when a carriage return comes just before them, that is
    // when the line holds nothing but its indentation. Going from level 1 to 2 on such a line
    // removes one unit of blanks and writes two. Once the line's start has been given to the
    // record, it stays as it was.
    size_t blancs = 0;
    while (blancs < t.size() && t[t.size() - 1 - blancs] == ' ')
        blancs++;
    if (blancs < t.size() && t[t.size() - 1 - blancs] == kRetour && (int32_t)blancs == sInfo.colonne) {
        t.resize(t.size() - blancs);
        Indente();
    }
}

int16_t GetIndentationInfo(void) { return sInfo.indentation; }

void SetCouleurTexteInfo(uint32_t couleur)
{
    if (!sInfo.te)
        return;
    // Text added before the call keeps its former colour because it is inserted before the style
    // changes.
    InsereAttente();
    ExtendedTextStyle s = {};
    HTMLColorToRGBColor(couleur, &s.color);
    CarboniseExtendedTESetStyle(doColor, &s, false, sInfo.te);
}

// With insere false the pending text is dropped. With true it goes to the record, and the clear
// below matters only when there is no record to take it.
void ValideTexteInfo(Boolean insere)
{
    if (insere)
        InsereAttente();
    sInfo.attente.clear();
}

// Joins the record's text and the pending bytes without changing either. The result is the full
// length even when the copy is cut to taille, so a call with null and 0 measures the report.
int32_t GetTexteInfo(char *texte, size_t taille)
{
    std::string tout;
    if (sInfo.te && (*sInfo.te)->hText && (*sInfo.te)->length > 0)
        tout.assign(*(*sInfo.te)->hText, (size_t)(*sInfo.te)->length);
    tout += sInfo.attente;
    if (texte && taille > 0)
        snprintf(texte, taille, "%s", tout.c_str());
    return (int32_t)tout.size();
}

void AfficheTexteInfo(const char *titre)
{
    if (!DebutTexteInfo(kModeTexteInfoUTF8))
        return;
    InsereAttente();
    // Puts back the arrow in place of the busy cursor that RapportDocument sets.
    InitCursor();
    ExtendedActivateDraw(sInfo.te);
    DialogueEditionTexte(sInfo.te, titre ? titre : "", nullptr, nullptr, false, true, 0, true, false, false, false,
                         false, nullptr, nullptr, nullptr, nullptr, ExtendedGetUnicodeMode(sInfo.te), -1, 0, nullptr,
                         0, 0, nullptr, nullptr);
    // The report is gone once its window has been shown, so SauveTexteInfo or GetTexteInfo must be
    // called before this function.
    FermeRecord();
}

Boolean SauveTexteInfo(const char *chemin)
{
    if (!chemin || !chemin[0])
        return false;
    // One call for the length, a second for the text with room for the terminating zero, which the
    // resize then takes off. The report itself stays open.
    const int32_t n = GetTexteInfo(nullptr, 0);
    std::string texte((size_t)n + 1, '\0');
    GetTexteInfo(&texte[0], texte.size());
    texte.resize((size_t)n);
    // The report's line breaks are carriage returns; the file takes the
    // system's own.
    for (char &c : texte)
        if (c == kRetour)
            c = '\n';
    Handle h = NewHandle((Size)texte.size() + 1);
    if (!h)
        return false;
    memcpy(*h, texte.c_str(), texte.size() + 1);
    const Boolean ok = SauveFichierTexte(chemin, h, kModeTexteInfoUTF8, kModeTexteInfoUTF8);
    DisposeHandle(h);
    return ok;
}

void AbandonneTexteInfo(void) { FermeRecord(); }

// The document report ---------------------------------------------------------

namespace {

// Seconds since 1904 in local time.
void DateMac(uint32_t secondes, struct tm *m)
{
    // 2082844800 is the number of seconds from the start of 1904 to the start of 1970. Example:
    // 2082848400 becomes 3600, one hour into 1970 UTC. Earlier dates, and an unset 0, become the
    // start of 1970.
    const time_t t = secondes > 2082844800u ? (time_t)(secondes - 2082844800u) : 0;
    localtime_r(&t, m);
}

void SectionGenerale(SDoc *doc)
{
    PartitionHdl p = doc->partitionCourante;
    AjouteTitreInfo(sInfo.section++, 18);
    char version[256];
    GetChaineRessourceApp(version, true);
    LigneChaine(53, GetNomProduitFixe(nullptr), version);
    char programme[600];
    snprintf(programme, sizeof programme, "%s (Vers %s)", GetNomProduitFixe(nullptr), version);
    LigneChaine(54, programme);
    LigneChaine(17, doc->titre);
    struct tm creation, maintenant;
    DateMac(doc->natif.dateCreation, &creation);
    const time_t t = time(nullptr);
    localtime_r(&t, &maintenant);
    // The editing time is divided down to seconds, then split below: 3725000 gives 3725 seconds,
    // shown as 1, 2 and 5 for hours, minutes and seconds.
    const uint64_t s = doc->natif.tempsEdition / 1000;
    // String 226 is the format and must take these 16 integers in this order: six for the creation
    // date and time, the saved flag, six for the current time, three for the editing time. Months
    // count from 0 and years from 1900 in struct tm, hence the additions.
    AjouteTexteInfo(GetChaineApp(226), creation.tm_mday, creation.tm_mon + 1, creation.tm_year + 1900,
                    creation.tm_hour, creation.tm_min, creation.tm_sec, (int)doc->sauveUneFois, maintenant.tm_mday,
                    maintenant.tm_mon + 1, maintenant.tm_year + 1900, maintenant.tm_hour, maintenant.tm_min,
                    maintenant.tm_sec, (int)(s / 3600), (int)(s / 60 % 60), (int)(s % 60));
    LigneChaine(22, (int)doc->natif.versionLecture);
    // The score's end is the latest end among the staves' last stored elements; staves without
    // elements do not count.
    uint32_t fin = 0;
    for (int16_t i = 0; p && i < (*p)->nbPortees; i++) {
        PorteeHdl po = (*p)->portees[i];
        if (!po || !(*po)->elements || (*po)->nbElements <= 0)
            continue;
        const EltPortee *e = (const EltPortee *)*(*po)->elements;
        const EltPortee &der = e[(*po)->nbElements - 1];
        // An element without a start time is left out, since adding a duration to that marker
        // would give a meaningless end.
        if (der.debut != kPasDeDebut && der.debut + der.duree > fin)
            fin = der.debut + der.duree;
    }
    // Without a score the length is 0. Example: 185400 ms is shown as 3 minutes and 5 seconds.
    const int32_t ms = p ? TicksToMs(p, fin, false) : 0;
    LigneChaine(6, (int)(ms / 60000), (int)(ms / 1000 % 60));
}

// Covers the staves whose montree flag is set; the others enter neither the counts nor the memory
// total. The caller has already checked that p and *p are not null.
void SectionPortees(PartitionHdl p)
{
    AjouteTitreInfo(sInfo.section++, 9);
    int16_t montrees = 0;
    for (int16_t i = 0; i < (*p)->nbPortees; i++)
        if ((*p)->portees[i] && (*(*p)->portees[i])->montree)
            montrees++;
    LigneChaine(10, (int)montrees);
    int32_t total = 0, totalAttributs = 0;
    for (int16_t i = 0; i < (*p)->nbPortees; i++) {
        PorteeHdl po = (*p)->portees[i];
        if (!po || !(*po)->montree)
            continue;
        char nom[512];
        GetNomPortee(po, nom);
        LigneChaine(16, nom);
        SetIndentationInfo(2);
        const int32_t n = (*po)->nbElements;
        int32_t notes = 0;
        const EltPortee *e = (*po)->elements ? (const EltPortee *)*(*po)->elements : nullptr;
        // Heights below 128 count as notes. The cast to unsigned keeps higher codes, such as the
        // 254 tested further down, from being read as negative and counted too.
        for (int32_t k = 0; e && k < n; k++)
            if ((uint8_t)e[k].hauteur < 128)
                notes++;
        LigneChaine((*po)->type == kPorteeStandard ? 25 : 26);
        LigneChaine(11, (int)n);
        LigneChaine(12, (int)notes);
        int32_t avecAttributs = 0;
        // 0xFFFF marks an element without attributes; each other element is counted as using 456
        // bytes for them.
        for (int32_t k = 0; e && k < n; k++)
            if (e[k].attributs != 0xFFFF)
                avecAttributs++;
        if (avecAttributs)
            LigneChaine(45, (int)avecAttributs, (long)avecAttributs * 456);
        // The staff's objects, each count when there are some.
        const struct {
            int16_t ligne, nombre;
        } objets[] = {{46, (*po)->nbTextes},      {47, (*po)->nbObjetsGraphiques}, {48, (*po)->nbDiagrammes},
                      {49, (*po)->nbNuances},     {50, (*po)->nbMarquesEffets},
                      {51, (*po)->nbLignesPercussion}};
        for (const auto &o : objets)
            if (o.nombre > 0)
                LigneChaine(o.ligne, (int)o.nombre);
        // A whole-bar element fills the bar it ends in; when the score
        // starts that bar after the element's own time, the bar line falls
        // inside it.
        AjouteChaineInfo(52);
        for (int32_t k = 0; e && k < n; k++) {
            if ((uint8_t)e[k].hauteur != 254 || e[k].duree == 0)
                continue;
            const uint32_t t = GetTempsElement(po, k);
            if (t == kPasDeDebut)
                continue;
            // The bar holding its last tick.
            const uint32_t fin = t + e[k].duree;
            // Advances to the bar holding the last tick; the strict comparison keeps an element
            // that ends exactly on a bar line in the bar before. Example: with bars at 0, 1000 and
            // 2000, an element from 900 to 1900 ends in the second bar, which starts after 900, so
            // 2 is printed.
            int32_t mesure = GetMesureAuTemps(p, t);
            while (mesure + 1 < (*p)->nbMesures && GetDebutMesure(p, mesure + 1) < fin)
                mesure++;
            if (GetDebutMesure(p, mesure) > t)
                AjouteFormatInfo(" %d", (int)mesure + 1);
            // The calls above may move the elements' block, so the pointer is read from the handle
            // again.
            e = (const EltPortee *)*(*po)->elements;
        }
        NouvelleLigneInfo();
        total += n;
        totalAttributs += avecAttributs;
        // Example: 100 elements, 3 of them with attributes, add 19490 + 9400 + 1368 = 30258 bytes.
        // The total printed at the end of this section leaves out the fixed amount per staff.
        sInfo.memoire += 19490 + n * 94 + avecAttributs * 456;
        SetIndentationInfo(1);
    }
    LigneChaine(14, (int)total);
    LigneChaine(15, (long)total * 94 + (long)totalAttributs * 456);
}

void SectionRenvois(PartitionHdl p)
{
    AjouteTitreInfo(sInfo.section++, 8);
    const int16_t n = (*p)->nbRenvois;
    // Without repeat marks the section ends here: the playing order is not listed and nothing is
    // added to the memory total.
    if (n <= 0 || !(*p)->renvois) {
        LigneChaine(7);
        return;
    }
    LigneChaine(36, (int)n);
    SetIndentationInfo(2);
    for (int16_t i = 0; i < n; i++)
        if (const Renvoi *r = GetRenvoi(p, i)) {
            char texte[512];
            DescriptionRenvoi(p, r, texte, sizeof texte);
            AjouteTexteInfo("%s", texte);
        }
    SetIndentationInfo(1);
    LigneChaine(2, (int)(*p)->nbMesures);
    const int16_t nb = (*p)->ordreJeu ? (*p)->nbOrdreJeu : 0;
    LigneChaine(5, (int)nb);
    LigneChaine(3);
    const EntreeOrdreJeu *o = nb > 0 ? (const EntreeOrdreJeu *)*(*p)->ordreJeu : nullptr;
    // At most the first 199 entries are listed, which bounds the length of the report.
    const int16_t liste = nb < 199 ? nb : 199;
    for (int16_t i = 0; i < liste;) {
        // Entries whose bars follow one another are joined in one line, places in the order first,
        // then bars, both from 1. For the stored bars 0, 1, 2, 0, 1 the lines are "1-3  1-3" and
        // "4-5  1-2".
        int16_t j = i;
        while (j + 1 < liste && o[j + 1].mesure == o[j].mesure + 1)
            j++;
        if (j > i)
            AjouteTexteInfo("%d-%d  %d-%d", i + 1, j + 1, (int)o[i].mesure + 1, (int)o[j].mesure + 1);
        else
            AjouteTexteInfo("%d     %d", i + 1, (int)o[i].mesure + 1);
        i = (int16_t)(j + 1);
    }
    if (nb > 200)
        AjouteTexteInfo("...          ...");
    sInfo.memoire += (int32_t)GetHandleSize((*p)->renvois);
}

void SectionInstruments(PartitionHdl p)
{
    AjouteTitreInfo(sInfo.section++, 23);
    int16_t utilises = 0;
    long total = 0;
    for (int16_t i = 0; i < (*p)->nbInstruments; i++) {
        const Instrument &ins = (*p)->instruments[i];
        // Free slots are skipped, but i remains the slot's index, the value that staves, rule
        // lines and definitions refer to.
        if (!ins.alloue)
            continue;
        utilises++;
        LigneChaine(37, ins.nom);
        SetIndentationInfo(2);
        LigneChaine(40, (int)ins.canalMidi + 1);
        // Set by each of the four kinds of use searched below; when none is found, string 38 is
        // printed instead.
        bool joue = false;
        for (int16_t k = 0; k < (*p)->nbPortees; k++) {
            PorteeHdl po = (*p)->portees[k];
            if (po && (*po)->indexInstrument == i) {
                char nom[512];
                GetNomPortee(po, nom);
                LigneChaine(39, nom);
                joue = true;
            }
        }
        // The rule lines that name it, the staves whose chord labels it
        // plays, the accordion definitions that play on it.
        for (int16_t k = 0; k < (*p)->nbPortees; k++) {
            PorteeHdl po = (*p)->portees[k];
            if (!po || !(*po)->lignesPercussion)
                continue;
            char nom[512];
            GetNomPortee(po, nom);
            for (int16_t l = 0; l < (*po)->nbLignesPercussion; l++)
                if (((const Loi *)*(*po)->lignesPercussion)[l].instrument == i) {
                    LigneChaine(55, (int)l + 1, nom);
                    joue = true;
                }
        }
        for (int16_t k = 0; k < (*p)->nbPortees; k++) {
            PorteeHdl po = (*p)->portees[k];
            if (po && GetInstrumentLigneAccords(po) == i) {
                char nom[512];
                GetNomPortee(po, nom);
                LigneChaine(56, nom);
                joue = true;
            }
        }
        for (int16_t k = 0; k < GetNbDefinitions(p); k++)
            if (InstrumentDefinition(GetDefinition(p, k)) == i) {
                LigneChaine(57, (int)k + 1);
                joue = true;
            }
        if (!joue)
            LigneChaine(38);
        // A sample slot holding samples counts their memory, else the slot.
        long taille = 0;
        // At most 256 sample blocks are added up. The result goes both into this section's total
        // and into the report's overall memory.
        int handles = 0;
        if (ins.sortie == kSortieObsn)
            for (int c = 0; c < 4; c++)
                for (int z = 0; z < kNbZonesInstrument && handles < 256; z++)
                    if (Handle h = ins.modele.echantillons[c][z]) {
                        taille += (long)GetHandleSize(h);
                        handles++;
                    }
        const long memoire = handles > 0 ? taille : 15796;
        sInfo.memoire += (int32_t)memoire;
        total += memoire;
        SetIndentationInfo(1);
    }
    LigneChaine(24, (int)utilises, total);
}

// Channels are stored from 0 and shown from 1. Each line names every allocated instrument on that
// channel, with a comma after each name, or string 42 when there is none.
void SectionCanaux(PartitionHdl p)
{
    AjouteTitreInfo(sInfo.section++, 43);
    for (int16_t c = 0; c < 16; c++) {
        AjouteChaineInfo(41, (int)c + 1);
        bool un = false;
        for (int16_t i = 0; i < (*p)->nbInstruments; i++) {
            const Instrument &ins = (*p)->instruments[i];
            if (ins.alloue && ins.canalMidi == c) {
                AjouteFormatInfo(" %s,", ins.nom);
                un = true;
            }
        }
        if (!un)
            AjouteChaineInfo(42);
        NouvelleLigneInfo();
    }
}

} // namespace

// Builds the report without showing it, so the caller can display, save or read it. Section -1
// writes everything, another value below 1 just the general part, and 1 to 4 one part each; 6
// alone gives only a title. titre receives the window title, cut to taille, and stays empty when
// no report can be started.
void ConstruitRapportDocument(SDoc *doc, int16_t section, char *titre, size_t taille)
{
    if (titre && taille)
        titre[0] = 0;
    if (!doc || !DebutTexteInfo(kModeTexteInfoUTF8))
        return;
    PartitionHdl p = doc->partitionCourante;
    // Titles are numbered in the order they are written, so a part requested alone is number 1.
    sInfo.section = 1;
    // Starting amount of the memory total. The sections add to it as they run, so the memory line
    // must come after them.
    sInfo.memoire = 485892;
    if (titre && taille)
        snprintf(titre, taille, TexteInfo(1).c_str(), doc->titre);
    if (section < 1)
        SectionGenerale(doc);
    if (p && *p) {
        if (section == 1 || section == -1)
            SectionPortees(p);
        if (section == 2 || section == -1)
            SectionRenvois(p);
        if (section == 3 || section == -1)
            SectionInstruments(p);
        if (section == 4 || section == -1)
            SectionCanaux(p);
    }
    if (section == 6 || section == -1) {
        AjouteTitreInfo(sInfo.section++, 32);
        // The total is printed only in the full report, because the sections that add to it have
        // not all run otherwise.
        if (section == -1)
            LigneChaine(33, (long)sInfo.memoire);
    }
    if (section == 999)
        LigneChaine(44);
}

void RapportDocument(SDoc *doc, int16_t section)
{
    if (!doc)
        return;
    SetCurseur(39); // busy
    char titre[1024];
    ConstruitRapportDocument(doc, section, titre, sizeof titre);
    AfficheTexteInfo(titre);
}

// Diagnostics -----------------------------------------------------------------

void DiagnosticsSysteme(void)
{
    if (!DebutTexteInfo(kModeTexteInfoUTF8))
        return;
    // The Command key, held down at the call, selects the drawing test in place of the other two.
    if (IsCommandKeyDown()) {
        TestVitesseDessin();
    } else {
        TempTestVitesse();
        FlxChk();
    }
    AfficheTexteInfo("");
}

// Only adds its lines to the report; the caller shows them. The results are averages per
// operation, including the cost of the random numbers drawn for it.
void TestVitesseDessin(void)
{
    DebutTexteInfo(kModeTexteInfoUTF8);
    AjouteTexteInfo("Screen");
    Rect r = {64, 64, 64 + 251, 64 + 631};
    WindowPtr w = NewCWindow(nullptr, &r, "", true, 0, (WindowPtr)-1, false, 0);
    if (!w) {
        AjouteTexteInfo("%s", "No window");
        return;
    }
    GrafPtr avant = nullptr;
    GetPort(&avant);
    _SetPort(GetWindowPort(w));
    Rect zone = {0, 0, 251, 631};
    const struct {
        const char *texte;
        int32_t nombre;
    } kEtapes[] = {{"Paint drawing  : %.3f milliseconds.", 400},
                   {"String drawing  : %.3f milliseconds.", 1000},
                   {"Char drawing  : %.3f milliseconds.", 2000},
                   {"Lines drawing  : %.3f milliseconds.", 20000},
                   {"Rect drawing  : %.3f milliseconds.", 20000}};
    // A fixed seed repeats the same sequence of shapes on each run, which keeps timings
    // comparable.
    srand(1);
    for (int etape = 0; etape < 5; etape++) {
        const uint32_t depart = TickCount();
        for (int32_t k = 0; k < kEtapes[etape].nombre; k++) {
            RGBColor c = {(uint16_t)rand(), (uint16_t)rand(), (uint16_t)rand()};
            const int16_t h = (int16_t)(rand() % zone.right), v = (int16_t)(rand() % zone.bottom);
            switch (etape) {
            case 0: {
                RGBForeColor(&c);
                Rect p = {v, h, (int16_t)(v + rand() % 200), (int16_t)(h + rand() % 200)};
                _FillRect(&p, &qd.black);
                break;
            }
            case 1:
                RGBForeColor(&c);
                TextFont(20);
                TextSize((int16_t)(4 + rand() % 61));
                _MoveTo(h, v);
                _DrawText("Test String", 0, 11);
                break;
            // Sets neither font nor colour: the characters are drawn with those left by the last
            // string of the step before.
            case 2:
                TextSize((int16_t)(4 + rand() % 61));
                _MoveTo(h, v);
                _DrawText("A", 0, 1);
                break;
            case 3:
                RGBForeColor(&c);
                PenSize((int16_t)(1 + rand() % 8), (int16_t)(1 + rand() % 8));
                _MoveTo(h, v);
                _LineTo((int16_t)(rand() % zone.right), (int16_t)(rand() % zone.bottom));
                break;
            default: {
                RGBBackColor(&c);
                Rect p = {v, h, (int16_t)(v + rand() % 200), (int16_t)(h + rand() % 200)};
                EraseRect(&p);
                break;
            }
            }
        }
        // Called before the clock is read, so its time is part of the step.
        CarboniseValideUpdate();
        const uint32_t ticks = TickCount() - depart;
        // A tick is a sixtieth of a second: 30 ticks for the 400 rectangles give 30 * 1000 / 60 /
        // 400 = 1.25 milliseconds each.
        AjouteTexteInfo(kEtapes[etape].texte, (double)ticks * 1000.0 / 60.0 / (double)kEtapes[etape].nombre);
        PenNormal();
    }
    ForeColor(33);
    BackColor(30);
    // The former port is set again before the window goes, so the current port is not one that has
    // been disposed of.
    _SetPort(avant);
    DisposeWindow(w);
}

// Scrolling credits -----------------------------------------------------------

namespace {

struct Credits {
    GrafPtr port;
    DialogPtr dialogue; // the dialog whose item it scrolls through
    bool ouvert;
    // The item's rectangle in the dialog's coordinates, read once when the credits are prepared.
    Rect zone;
    int16_t hauteur; // of the offscreen
    // First row of the offscreen shown at the top of the zone.
    int32_t position;
    uint32_t dernierTick;
};
Credits sCredits;

// Big-endian reads, whatever the processor's own order. The bytes FF FE give -2 here and 65534 in
// LitU16, which serves for the colour components.
int32_t Lit16(const uint8_t *p) { return (int16_t)(p[0] << 8 | p[1]); }
uint16_t LitU16(const uint8_t *p) { return (uint16_t)(p[0] << 8 | p[1]); }

// A 'styl' resource (a count word, then 20-byte runs: start, line height,
// ascent, font, face, a spare byte, size, colour; all big-endian) as the
// text engine's style scrap. Font 0 is the standard font.
Handle StylesCredits(Handle resource)
{
    const Size n = GetHandleSize(resource);
    if (n < 2)
        return nullptr;
    const uint8_t *p = (const uint8_t *)*resource;
    int32_t nb = Lit16(p);
    // The count is checked against the resource's real size before any run is read: 3 runs need 2
    // + 60 bytes. On null the caller inserts the text without styles; otherwise the caller
    // disposes of the handle returned.
    if (nb < 1 || 2 + (Size)nb * 20 > n)
        return nullptr;
    Handle h = NewHandle((Size)(2 + nb * (int32_t)sizeof(ExtendedScrpStElement)));
    if (!h)
        return nullptr;
    ExtendedStScrpRec *r = (ExtendedStScrpRec *)*h;
    r->scrpNStyles = (int16_t)nb;
    for (int32_t i = 0; i < nb; i++) {
        const uint8_t *e = p + 2 + i * 20;
        ExtendedScrpStElement &s = r->scrpStyleTab[i];
        s.start = (int32_t)((uint32_t)e[0] << 24 | (uint32_t)e[1] << 16 | (uint32_t)e[2] << 8 | e[3]);
        s.height = (int16_t)Lit16(e + 4);
        s.ascent = (int16_t)Lit16(e + 6);
        const int16_t police = (int16_t)Lit16(e + 8);
        s.font = police ? police : GetPoliceStandard(1);
        s.face = e[10];
        s.unused = 0;
        s.size = (int16_t)Lit16(e + 12);
        s.lineSpacing = 0;
        s.color.red = LitU16(e + 14);
        s.color.green = LitU16(e + 16);
        s.color.blue = LitU16(e + 18);
    }
    return h;
}

} // namespace

Boolean PrepareDefilementCredits(DialogPtr dialogue, int16_t item, int16_t id)
{
    // Any credits already open are closed first, so after a failure further down none are open and
    // DefileCredits does nothing.
    FermeDefilementCredits();
    if (!dialogue)
        return false;
    Rect r;
    GetRectItem(dialogue, item, &r);
    const int16_t largeur = (int16_t)(r.right - r.left), haut = (int16_t)(r.bottom - r.top);
    Handle texte = GetResource(TELO_FOURCC('T', 'E', 'X', 'T'), id);
    Handle styles = GetResource(TELO_FOURCC('s', 't', 'y', 'l'), id);
    if (!texte || !styles || largeur <= 0 || haut <= 0)
        return false;
    Rect dest = {0, 0, 32767, largeur};
    ExtendedTEHandle te = ExtendedTEStylNew(&dest, &dest);
    if (!te)
        return false;
    ExtendedDeactivateDraw(te);
    Handle copieStyles = StylesCredits(styles);
    // The conversion is applied to the copy, which leaves the 'styl' resource as it was loaded.
    if (copieStyles)
        TeloCvtStScrpHandleToDarkMode(copieStyles);
    ExtendedTEStylInsert(*texte, (int32_t)GetHandleSize(texte), copieStyles, te);
    if (copieStyles)
        DisposeHandle(copieStyles);
    ExtendedTESetJust(1, te);
    const int32_t hauteurTexte = (int32_t)ExtendedTEGetHeight((*te)->nLines, 0, te);
    // One item height of blank is added above and below the text. For an item 100 high and a text
    // of 500 the offscreen has 700 rows: the first and last views are both blank, so the jump back
    // to the start does not show.
    const int32_t h = hauteurTexte + 2 * haut;
    // Keeps the height within 16-bit coordinates; text beyond row 30000 is cut off.
    const int16_t hauteur = (int16_t)(h > 30000 ? 30000 : h);
    GrafPtr avant = nullptr;
    GetPort(&avant);
    sCredits.port = CreeOffscreenProfondeur(largeur, hauteur, 32);
    if (!sCredits.port) {
        ExtendedTEDispose(te);
        return false;
    }
    TeloSetPortOffscreen(sCredits.port);
    Rect tout = {0, 0, hauteur, largeur};
    EraseRect(&tout);
    Rect place = {haut, 0, (int16_t)(haut + hauteurTexte), largeur};
    (*te)->destRect.top = place.top;
    (*te)->destRect.bottom = 32767;
    (*te)->destRect.left = 0;
    (*te)->destRect.right = largeur;
    (*te)->viewRect = tout;
    (*te)->port = sCredits.port;
    // Drawing is turned on only now that the record points at the offscreen, so nothing reaches
    // the dialog's port while the text is laid out.
    ExtendedActivateDraw(te);
    ExtendedTEUpdate(&tout, te);
    TeloSetPortOffscreen(avant);
    // The text record is no longer needed: scrolling just copies pixels from the offscreen.
    ExtendedTEDispose(te);
    sCredits.ouvert = true;
    sCredits.dialogue = dialogue;
    sCredits.zone = r;
    sCredits.hauteur = hauteur;
    sCredits.position = 0;
    sCredits.dernierTick = TickCount();
    return true;
}

// Meant to be called repeatedly. It moves one row when at least 3 ticks have passed, so at most 20
// rows a second, and ignores any dialog other than the one the credits were prepared for.
void DefileCredits(DialogPtr dialogue)
{
    if (!sCredits.ouvert || !dialogue || dialogue != sCredits.dialogue || TickCount() - sCredits.dernierTick <= 2)
        return;
    sCredits.dernierTick = TickCount();
    GrafPtr avant = nullptr;
    GetPort(&avant);
    _SetPort(GetDialogPort(dialogue));
    // The dialog's clip region is saved and put back, since drawing is limited to the item's
    // rectangle meanwhile.
    RgnHandle clip = NewRgn();
    GetClip(clip);
    ClipRect(&sCredits.zone);
    EraseRect(&sCredits.zone);
    const int16_t l = (int16_t)(sCredits.zone.right - sCredits.zone.left);
    const int16_t h = (int16_t)(sCredits.zone.bottom - sCredits.zone.top);
    Rect source = {(int16_t)sCredits.position, 0, (int16_t)(sCredits.position + h), l};
    CopyBits(GetPortBitMapForCopyBits(sCredits.port), GetPortBitMapForCopyBits(GetDialogPort(dialogue)), &source,
             &sCredits.zone, srcCopy, nullptr);
    SetClip(clip);
    DisposeRgn(clip);
    _SetPort(avant);
    sCredits.position++;
    // The last position shown is hauteur - h, where the view ends on the offscreen's last row: 600
    // for 700 rows and an item 100 high. The next step returns to 0.
    if (sCredits.position > sCredits.hauteur - h)
        sCredits.position = 0;
}

void FermeDefilementCredits(void)
{
    // The offscreen exists only while ouvert is set, so calling this twice, or before any
    // preparation, frees nothing.
    if (sCredits.ouvert)
        LibereOffscreen(&sCredits.port);
    sCredits.ouvert = false;
    sCredits.dialogue = nullptr;
    sCredits.position = 0;
}

// -1 means that no credits are open, which distinguishes that case from position 0.
int32_t GetPositionCredits(void) { return sCredits.ouvert ? sCredits.position : -1; }
