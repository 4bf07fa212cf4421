// Page headers and footers: defaults, field expansion and keyword storage.
#include "SENTETES.h"

#include "BreDocument.h"
#include "BreCodecsTextes.h"
#include "BreKeywordText.h"
#include "BreAlertes.h"
#include "BreDialogue.h"
#include "BreItems.h"
#include "BreMenusPopup.h"
#include "BreOrdreJeu.h"
#include "BreParoles.h"
#include "BrePalettes.h"
#include "Menus.h"
#include "TeloTypes.h"
#include "Windows.h"
#include "CompatAccessors.h"
#include "Dialogs.h"
#include "ExtendedTE.h"
#include "BreStyles.h"
#include "BreTextData.h"
#include "Portees.h"
#include "TempoMaps.h"
#include "FontEquivalence.h"
#include "FontRegistry.h"
#include "ColorManager.h"
#include "Memory.h"
#include "PortText.h"
#include "QuickDraw.h"
#include "Regions.h"
#include "SDESSIN.h"
#include "SRESOLUT.h"
#include "Shapes.h"
#include "TextState.h"
#include "SMISEPAG.h"
#include "Preferences.h"
#include "VuesDocument.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <pwd.h>
#include <strings.h>
#include <string>
#include <unistd.h>

// Stores, expands, draws and edits the three-part lines printed at the top and bottom of a page. A
// block holds a left, a centre and a right command, each a text with "$" fields and a style of its
// own. Drawing passes each command through SubstitueChampsEntete with the page numbers, then hands
// the result to a replaceable text procedure. Commands stay unexpanded in the block and in keyword
// storage, so titles, dates and numbers are worked out again at each drawing. The dialog edits a
// copy of the block, which its drawing callbacks reach through a static, and writes it back on OK.
static const OSType kTagTexteEntete = TELO_FOURCC('T', '2', '4', '4');
// The longest command in bytes: the last byte of a kTailleCommandeEntete array is kept for the
// terminating zero.
enum { kMaxCommande = kTailleCommandeEntete - 1 };

// Seconds between 1904 and 1970.
static const uint32_t kDecalage1904 = 2082844800u;
// Without a document the date fields show the current date moved back by
// this much, so that a preview never shows today's date as a document's.
static const long kDecalageSansDocument = 817500;

// The font number is looked up by name at run time. id starts at 0, so a lookup that sets nothing
// yields font 0.
static int16_t PoliceTimes(void)
{
    int16_t id = 0;
    GetClosestIDFontFromName("Times", &id, nullptr);
    return id;
}

// Clears the whole style first, so what is not passed in, the colour included, starts at zero,
// which is black. face holds the QuickDraw style bits: 1 bold, 2 italic, 3 both.
static void StyleEntete(StyleTexte *s, int16_t police, int16_t face, int16_t taille)
{
    memset(s, 0, sizeof *s);
    s->police = police;
    s->face = face;
    s->taille = taille;
}

// Returns one of two static blocks, 0 for the header and 1 for the footer, filled on the first
// call. The caller gets the block itself and must not free it; a change made through the pointer
// is seen by later calls.
EnteteBasDePage *GetEnteteBasDePageNouveaux(Boolean basDePage)
{
    static EnteteBasDePage sBlocs[2];
    static bool sPrets;
    if (!sPrets) {
        // InitEnteteBasDePageDefaut clears the block it fills, so the faces that differ from its
        // defaults have to be set after it.
        InitEnteteBasDePageDefaut(&sBlocs[1], true);
        sBlocs[1].styles[0].face = 2;
        sBlocs[1].styles[2].face = 2;
        sBlocs[1].styles[1].face = 1;
        InitEnteteBasDePageDefaut(&sBlocs[0], false);
        sBlocs[0].traitDessous = 0;
        sPrets = true;
    }
    return &sBlocs[basDePage ? 1 : 0];
}

// Resets a block whatever it held before: any field not set below ends at zero, an empty command
// or an option turned off. A footer starts active with text in it, a header inactive and empty.
void InitEnteteBasDePageDefaut(EnteteBasDePage *bloc, Boolean basDePage)
{
    memset(bloc, 0, sizeof *bloc);
    const int16_t times = PoliceTimes();
    bloc->actif = basDePage ? 1 : 0;
    StyleEntete(&bloc->styles[0], times, 3, 10);
    StyleEntete(&bloc->styles[1], times, 0, 12);
    StyleEntete(&bloc->styles[2], times, 3, 10);
    bloc->margeGauche = bloc->margeDroite = bloc->margeVerticale = 60;
    if (basDePage) {
        strcpy(bloc->commandes[1], "\xC2\xA9 $Y <name>");
        RemplaceNomUtilisateur(bloc->commandes[1]);
        // $Q prints the page number when there are at least two counted pages, so a one-page score
        // gets no number.
        strcpy(bloc->commandes[2], "$Q");
        bloc->alterne = 1;
    } else {
        // Keeps a header that is later filled in and turned on off the first counted page.
        bloc->pasSurPremierePage = 1;
    }
}

// ---------------------------------------------------------------------------
// The user's name

static bool sNomFixe;
// The name set by SetNomUtilisateurEntete; it counts while sNomFixe is true, even when empty.
static std::string sNom;

// Overrides the account's name with a copy of nom. An empty string is a valid override and means
// "no author"; a null pointer drops the override and goes back to the account.
void SetNomUtilisateurEntete(const char *nom)
{
    sNomFixe = nom != nullptr;
    sNom = nom ? nom : "";
}

static std::string NomUtilisateur(void)
{
    if (sNomFixe)
        return sNom;
    // The author's full name as the account records it; a login name is
    // not an author's name, so without a full name there is none.
    const struct passwd *pw = getpwuid(getuid());
    // The full name is the part of the account's pw_gecos field before the first comma; what
    // follows holds other details such as an office or a telephone.
    if (pw && pw->pw_gecos && pw->pw_gecos[0]) {
        std::string nom = pw->pw_gecos;
        const size_t virgule = nom.find(',');
        if (virgule != std::string::npos)
            nom.resize(virgule);
        const char *user = getenv("USER");
        // Systems often put the login name in this field when no full name was given, hence the
        // comparison with both the account record and USER.
        if (!nom.empty() && !(pw->pw_name && nom == pw->pw_name) && !(user && nom == user))
            return nom;
    }
    return "";
}

// Cuts a UTF-8 string to at most n bytes without splitting a character.
static size_t CoupeUTF8(const std::string &s, size_t n)
{
    // A string that fits is returned whole, which also guarantees that s[n] below is an existing
    // byte.
    if (s.size() <= n)
        return s.size();
    while (n > 0 && ((uint8_t)s[n] & 0xC0) == 0x80)
        n--;
    return n;
}

// Replaces each <name> in place. The result can be longer than the text given, so texte must have
// room for kTailleCommandeEntete bytes; beyond that the end is cut on a character boundary.
void RemplaceNomUtilisateur(char *texte)
{
    if (!texte || !strstr(texte, "<name"))
        return;
    // With no name known this is empty and the mark simply disappears, leaving the blanks around
    // it.
    const std::string nom = NomUtilisateur();
    std::string resultat;
    const char *p = texte;
    while (*p) {
        if (strncmp(p, "<name>", 6) == 0) {
            resultat += nom;
            p += 6;
        } else {
            resultat += *p++;
        }
    }
    // The result is built apart and copied back once complete, because p still reads from texte
    // while it grows.
    const size_t n = CoupeUTF8(resultat, kMaxCommande);
    memcpy(texte, resultat.data(), n);
    texte[n] = 0;
}

// ---------------------------------------------------------------------------
// A rights text in the footers

void DroitsDansBasDePage(DocumentModele *doc, const char *droits, int16_t taille)
{
    // Puts the text in the centre command of the footer in each of the document's page settings,
    // replacing what was there. The side commands and the actif flag keep their values.
    if (!doc || !droits)
        return;
    // Blanks around the text go; the lines stay (CR breaks a footer's
    // line); a "$" is written "$$" so that the text prints as it stands.
    std::string t;
    const char *debut = droits, *fin = droits + strlen(droits);
    while (debut < fin && isspace((unsigned char)*debut))
        debut++;
    while (fin > debut && isspace((unsigned char)fin[-1]))
        fin--;
    for (const char *p = debut; p < fin; p++) {
        // In a CR LF pair the CR is skipped and the LF that follows writes the line break, so the
        // pair makes one line and not two. Other control characters except the tab are dropped
        // further down.
        if (*p == '\r' && p + 1 < fin && p[1] == '\n')
            continue;
        if (*p == '\n' || *p == '\r')
            t += '\r';
        else if (*p == '$')
            t += "$$";
        else if ((uint8_t)*p >= 0x20 || *p == '\t')
            t += *p;
    }
    // Blank or unprintable text leaves the footers as they were instead of emptying them.
    if (t.empty())
        return;
    size_t n = CoupeUTF8(t, kMaxCommande);
    // A "$$" cut in two would leave a field sign at the end.
    size_t dollars = 0;
    // Each "$" in t belongs to a pair, so a cut between characters leaves an even run of them at
    // the end. An odd run means that the cut split a pair: "ab$$" cut to 3 bytes ends with one
    // "$", and n drops to 2.
    while (dollars < n && t[n - 1 - dollars] == '$')
        dollars++;
    if (dollars % 2)
        n--;
    for (int i = 0; i < kNbReglagesPage; i++) {
        EnteteBasDePage &pied = doc->natif.reglages[i].basDePage;
        memcpy(pied.commandes[1], t.data(), n);
        pied.commandes[1][n] = 0;
        // The text is printed plain, whatever face the centre style had; a taille of zero or less
        // keeps the size already set.
        pied.styles[1].face = 0;
        if (taille > 0)
            pied.styles[1].taille = taille;
    }
}

// Counts the lines of a command as stored, before its fields are expanded. Null or empty text
// gives 0, text without a break 1. A CR LF pair counts as one break, and the count stops at 100.
int16_t LignesCommandeEntete(const char *commande)
{
    const char *texte = commande ? GetTexteBrut(commande) : nullptr;
    if (!texte || !*texte)
        return 0;
    int16_t lignes = 1;
    for (const char *p = texte; *p && lignes < 100; p++)
        if (*p == '\r' || (*p == '\n' && (p == texte || p[-1] != '\r')))
            lignes++;
    return lignes;
}

// ---------------------------------------------------------------------------
// Field expansion

namespace {

// Fixed-size output of the field expansion. n stays between 0 and taille, and taille leaves one
// byte of texte free for the terminator, so the result can be closed without a further check.
struct Tampon {
    char texte[kTailleCommandeEntete];
    // Bytes written so far.
    int32_t n;
    int32_t taille; // bytes usable, terminator excluded
    // Set when a plain character finds no room, which ends the expansion loop. A field that does
    // not fit leaves it unset, so shorter text after that field can still go in.
    bool plein;

    void Car(char c)
    {
        if (n < taille)
            texte[n++] = c;
        else
            plein = true;
    }
    // Lyrics take what room is left, cut on a character boundary.
    void Coupe(const std::string &s)
    {
        size_t k = s.size();
        if ((int32_t)k > taille - n) {
            // The first byte left out is s[k]; while it continues a character the cut moves back,
            // so a lyric never ends in half a letter.
            k = (size_t)(taille - n);
            while (k > 0 && ((uint8_t)s[k] & 0xC0) == 0x80)
                k--;
        }
        memcpy(texte + n, s.data(), k);
        n += (int32_t)k;
    }
    // A field goes in whole or not at all.
    void Champ(const std::string &s)
    {
        if (n + (int32_t)s.size() <= taille) {
            memcpy(texte + n, s.data(), s.size());
            n += (int32_t)s.size();
        }
    }
};

} // namespace

static std::string Nombre(long v)
{
    char t[32];
    snprintf(t, sizeof t, "%ld", v);
    return t;
}

// A document's date, or -1 when it records none (a date before 1970 is
// none either: printing it as 1970 would only mislead).
static time_t DateDocument(SDoc *doc, Boolean modification)
{
    // Without a document the result is a real date, about nine and a half days before now, so the
    // date fields still print something in a preview.
    if (!doc)
        return time(nullptr) - kDecalageSansDocument;
    // The document counts seconds from 1904 and time_t from 1970. A stored 2082844900 becomes 100;
    // an unset 0 is below the offset and gives -1.
    const uint32_t d = modification ? doc->natif.dateModification : doc->natif.dateCreation;
    return d > kDecalage1904 ? (time_t)(d - kDecalage1904) : (time_t)-1;
}

// A date with an optional strftime-style format between square brackets
// right after the field letter.
static std::string FormateDate(time_t t, const char **p)
{
    // %x is the short date of the current locale, used when no format follows the field.
    char format[64] = "%x";
    if (**p == '[') {
        const char *fin = strchr(*p, ']');
        // A format of up to 63 bytes fits with its zero. A longer one, or a bracket that is not
        // closed, is left where it is: *p does not move, the default format is used, and the
        // bracketed text prints as ordinary characters.
        if (fin && fin - *p - 1 < (long)sizeof format) {
            memcpy(format, *p + 1, (size_t)(fin - *p - 1));
            format[fin - *p - 1] = 0;
            *p = fin + 1;
        }
    }
    struct tm tm;
    localtime_r(&t, &tm);
    char texte[128];
    // strftime returns 0 when the result does not fit, and the content of texte is then undefined;
    // building the string from n gives an empty date in that case.
    const size_t n = strftime(texte, sizeof texte, format, &tm);
    return std::string(texte, n);
}

// Index of a two-letter language code, ignoring case, or -1. It reads two characters, so the
// caller checks first that both exist.
static int16_t LangueDate(const char *deux)
{
    static const char *kLangues[] = {"fr", "en", "it", "de", "sp", "jp", "pt", "nl", "ar"};
    for (int16_t i = 0; i < 9; i++)
        if (tolower((unsigned char)deux[0]) == kLangues[i][0] && tolower((unsigned char)deux[1]) == kLangues[i][1])
            return i;
    return -1;
}

// k is 0 for the title, 1 for the composer and 2 for the remarks. Without a document a bracketed
// placeholder stands in, so a preview shows where the text will go.
static std::string TitreDocument(SDoc *doc, int k)
{
    static const char *kSansDocument[] = {"[Title]", "[Composer]", "[Remarks]"};
    if (!doc)
        return kSansDocument[k];
    const char *t = doc->natif.titres[k].texte;
    // strnlen stops at the end of the array, so a title that fills it without a terminator is
    // still read correctly.
    return std::string(t, strnlen(t, sizeof doc->natif.titres[k].texte));
}

// Played duration of the score, minutes and seconds.
static std::string DureePartition(SDoc *doc)
{
    long ms = 0;
    if (doc && doc->partitionCourante) {
        const int32_t fin = GetDernierTempsSequence(doc->partitionCourante);
        ms = fin > 0 ? (long)TicksToMs(doc->partitionCourante, (uint32_t)fin, true) : 0;
    }
    char t[32];
    // Minutes are not wrapped into hours and parts of a second are dropped: 125900 ms gives
    // "02:05", 4000000 ms "66:40". Without a document or a score the result is "00:00".
    snprintf(t, sizeof t, "%02ld:%02ld", ms / 60000, (ms / 1000) % 60);
    return t;
}

// The lyrics of every staff that prints them, or of those whose name
// matches (ignoring case), one after the other.
static std::string ParolesPortees(SDoc *doc, const char *nom)
{
    std::string r;
    if (!doc)
        return r;
    const int16_t n = GetNbPorteesAvecParoles(doc);
    for (int16_t i = 0; i < n; i++) {
        PorteeHdl portee = GetPorteeAvecParoles(doc, i);
        if (!portee || (nom && strcasecmp((*portee)->nom, nom) != 0))
            continue;
        // This handle belongs to the loop, which frees it once its text is copied. Its length is
        // bounded by the handle's size as well as by a zero byte.
        Handle texte = ConstruitTexteParolesHandle(portee, 1, false);
        if (!texte)
            continue;
        const Size taille = GetTailleHandle(texte);
        r.append(*texte, strnlen(*texte, (size_t)taille));
        DisposeHandleMem(texte);
    }
    return r;
}

// A copyright notice that names no holder: the sign with nothing but
// digits, blanks and punctuation around it ("\xC2\xA9 2026", a lone
// "\xC2\xA9"). A letter of any script names one.
static bool NoticeSansTitulaire(const char *texte, int32_t n)
{
    bool signe = false;
    for (int32_t i = 0; i < n; i++) {
        const uint8_t c = (uint8_t)texte[i];
        // The sign's two UTF-8 bytes are tested first and skipped together; otherwise the test
        // below would take them for a letter and no notice would ever be found.
        if (c == 0xC2 && i + 1 < n && (uint8_t)texte[i + 1] == 0xA9) {
            signe = true;
            i++;
        } else if (c >= 0x80 || isalpha(c)) {
            return false;
        }
    }
    return signe;
}

// Expands a command into a new zero-terminated handle that the caller must dispose of. Null means
// an empty command or a failed allocation; a command whose fields all come out empty gives a
// handle holding just the zero. numero and nombre feed $P, $Q and $N, page and nbPages feed $VP
// and $VN, and blanches is taken off each of them before printing.
Handle SubstitueChampsEntete(SDoc *doc, const char *commande, int16_t blanches, int16_t numero, int16_t nombre,
                             int16_t page, int16_t nbPages, int16_t taille)
{
    if (!commande || !commande[0])
        return nullptr;
    Tampon b;
    memset(&b, 0, sizeof b);
    // taille counts the terminator, so one byte less is usable. A value outside 1 to
    // kTailleCommandeEntete falls back to the full capacity.
    b.taille = taille > 0 && taille <= kTailleCommandeEntete ? taille - 1 : kMaxCommande;
    // Local copies, since $O shifts both for the fields that come after it in the same command.
    int32_t n = numero, compte = nombre;
    bool champs = false;
    const char *p = commande;
    while (*p && !b.plein) {
        if (*p != '$') {
            b.Car(*p++);
            continue;
        }
        champs = true;
        p++;
        // A lone "$" at the end of the command prints nothing.
        if (!*p)
            break;
        // Field letters work in either case; tape keeps the character as typed for the default
        // case, which prints it back.
        const char c = (char)toupper((unsigned char)*p);
        const char tape = *p++;
        switch (c) {
        case '$':
            b.Champ("$");
            break;
        case '!':
            // A language code is consumed without printing; anything else after "$!" stays in the
            // command and is read as ordinary text after the "!".
            if (p[0] && p[1] && LangueDate(p) >= 0)
                p += 2;
            else
                b.Champ("!");
            break;
        case 'A':
        case 'U': {
            // Without a date the format that may follow is still read.
            const time_t t = DateDocument(doc, c == 'U');
            const std::string date = FormateDate(t < 0 ? 0 : t, &p);
            if (t >= 0)
                b.Champ(date);
            break;
        }
        case 'D':
            b.Champ(FormateDate(time(nullptr), &p));
            break;
        case 'Y': {
            const time_t t = DateDocument(doc, false);
            struct tm tm;
            if (t >= 0 && localtime_r(&t, &tm))
                b.Champ(Nombre(tm.tm_year + 1900));
            break;
        }
        case 'H': {
            const time_t t = time(nullptr);
            struct tm tm;
            localtime_r(&t, &tm);
            char h[16];
            strftime(h, sizeof h, "%H:%M", &tm);
            b.Champ(h);
            break;
        }
        case 'M':
            b.Champ(DureePartition(doc));
            break;
        case 'F':
            b.Champ(doc ? doc->titre : "[File name]");
            break;
        case 'T':
            b.Champ(TitreDocument(doc, 0));
            break;
        case 'C':
            b.Champ(TitreDocument(doc, 1));
            break;
        case 'R':
            b.Champ(TitreDocument(doc, 2));
            break;
        case 'P':
            // With two blank pages, page 5 prints 3. Pages numbered below blanches print nothing
            // instead of a negative number.
            if (n >= blanches)
                b.Champ(Nombre(n - blanches));
            break;
        case 'Q':
            // As $P, but silent unless at least two pages are counted: with blanches at 1 and
            // compte at 2 there is one counted page, and no number appears.
            if (n >= blanches && compte - blanches >= 2)
                b.Champ(Nombre(n - blanches));
            break;
        case 'N':
            b.Champ(Nombre(compte - blanches));
            break;
        case 'O': {
            char *fin = nullptr;
            // strtol also takes a sign, so "$O10" adds 10 and "$O-1" takes 1 off. Page 3 of 8 in
            // "$O10$P/$N" with no blanks prints "13/18". Fields to the left are already written
            // and keep the unshifted numbers.
            const long v = strtol(p, &fin, 10);
            if (fin != p) {
                n += (int32_t)(int16_t)v;
                compte += (int32_t)(int16_t)v;
                p = fin;
            }
            break;
        }
        case 'V':
            // An N or P right after $V belongs to the field and selects the page numbers of the
            // view; otherwise the name of the current view is printed, or nothing when vueCourante
            // is negative.
            if (*p == 'N' || *p == 'n') {
                p++;
                b.Champ(Nombre(nbPages - blanches));
            } else if (*p == 'P' || *p == 'p') {
                p++;
                if (n >= blanches)
                    b.Champ(Nombre(page - blanches));
            } else if (!doc) {
                b.Champ("Piano");
            } else if (doc->vueCourante >= 0) {
                const VueDocument *vue = GetVueDocument(doc, doc->vueCourante);
                if (vue)
                    b.Champ(std::string(vue->nom, strnlen(vue->nom, sizeof vue->nom)));
            }
            break;
        case 'L': {
            // An optional staff name between quotes, then ",a" or ",a-b".
            std::string nom;
            Boolean avecNom = false;
            if (*p == '"') {
                const char *fin = strchr(p + 1, '"');
                // A name whose closing quote is absent takes the rest of the command, and p then
                // stops on the terminator.
                nom.assign(p + 1, fin ? (size_t)(fin - p - 1) : strlen(p + 1));
                p = fin ? fin + 1 : p + strlen(p);
                avecNom = true;
            }
            if (*p == ',' && isdigit((unsigned char)p[1])) {
                char *fin = nullptr;
                strtol(p + 1, &fin, 10);
                p = fin;
                if (*p == '-' && isdigit((unsigned char)p[1])) {
                    strtol(p + 1, &fin, 10);
                    p = fin;
                }
            }
            // Null asks for all the staves with lyrics; an empty quoted name is passed as such and
            // matches staves without a name.
            b.Coupe(ParolesPortees(doc, avecNom ? nom.c_str() : nullptr));
            break;
        }
        case 'B':
        case 'W':
            break;
        default: {
            // An unknown field prints as typed, its "$" included, so a mistake stays visible on
            // the page.
            const char brut[3] = {'$', tape, 0};
            b.Champ(brut);
            break;
        }
        }
    }
    // The default footer "\xC2\xA9 $Y <name>" of a document without an
    // author (or without a date) would print a notice nobody gave: a
    // command whose fields leave a notice without a holder prints nothing.
    // A notice typed whole, without fields, prints as typed.
    if (champs && NoticeSansTitulaire(b.texte, b.n))
        b.n = 0;
    b.texte[b.n] = 0;
    Handle h = NewHandleMem(b.n + 1, kTagTexteEntete);
    if (h)
        memcpy(*h, b.texte, (size_t)b.n + 1);
    return h;
}

// ---------------------------------------------------------------------------
// Drawing

enum { kJustifieGauche = 0, kJustifieCentre = 1, kJustifieDroite = -1, kCouleurNoire = 33 };

// Height of a text drawn in a style: its lines at the style's line height.
static int32_t HauteurTexte(const char *texte, const StyleTexte *style)
{
    // Measures in the current port and leaves its font, face and size changed. A size of zero or
    // less keeps the port's current one.
    TextFont(style->police);
    TextFace(style->face);
    if (style->taille > 0)
        TextSize(style->taille);
    TeloFontInfo info;
    GetFontInfo(&info);
    int32_t lignes = 1;
    for (const char *p = texte; *p; p++)
        lignes += *p == '\r' || *p == '\n';
    // The added 0.5 rounds to the nearest whole number: line metrics of 14.25 over two lines make
    // 28.5 and give 29.
    return (int32_t)((info.ascent + info.descent + info.leading) * (float)lignes + 0.5f);
}

// The procedure that draws an expanded command; it can be replaced so that the same layout goes to
// another output.
static ProcTexteEntete sProcTexte = DessineTexteStyleRotation;

// A null procedure restores the default, so sProcTexte can be called without a test.
void SetProcTexteEntete(ProcTexteEntete proc) { sProcTexte = proc ? proc : DessineTexteStyleRotation; }

// Draws the three commands and the optional rules into rect, which must already take the margins
// into account: neither the margins nor the actif flag is read here.
void DessineEnteteBasDePage(SDoc *doc, const EnteteBasDePage *bloc, int16_t blanches, int16_t numero,
                            int16_t nombre, int16_t page, int16_t nbPages, const Rect *rect)
{
    if (!bloc || !rect)
        return;
    // A negative number means that the page has none, and the block is drawn as for page 1.
    if (numero < 0)
        numero = 1;
    // Skips the blank pages as well as the first counted one: with two blanks, pages 1 to 3 get
    // nothing and page 4 is the first to print.
    if (bloc->pasSurPremierePage && numero <= blanches + 1)
        return;
    Rect r = *rect;
    // Long texts are not held to the height of rect; from here on its left, top and right sides
    // are what counts.
    r.bottom = 32000;
    // Left and right change places on even counted pages. With one blank, page 4 counts as 3 and
    // keeps its sides, page 5 counts as 4 and swaps them. The shift of $O plays no part, as it is
    // local to the expansion.
    const Boolean inverse = bloc->alterne && ((numero - blanches) % 2) == 0;
    const int16_t justifications[3] = {inverse ? (int16_t)kJustifieDroite : (int16_t)kJustifieGauche,
                                       kJustifieCentre,
                                       inverse ? (int16_t)kJustifieGauche : (int16_t)kJustifieDroite};
    // Height of the tallest of the three texts, which places the rule underneath; it is measured
    // when that rule is wanted.
    int32_t plusHaut = 0;
    for (int i = 0; i < 3; i++) {
        Handle texte = SubstitueChampsEntete(doc, bloc->commandes[i], blanches, numero, nombre, page, nbPages,
                                             kTailleCommandeEntete);
        if (!texte)
            continue;
        const int32_t n = (int32_t)strlen(*texte);
        if (n > 0) {
            // The style goes with the command and not with the side: on a swapped page the left
            // command is drawn at the right in its own style.
            sProcTexte(*texte, n, &r, 0, &bloc->styles[i], justifications[i], 0, 0);
            if (bloc->traitDessous) {
                const int32_t h = HauteurTexte(*texte, &bloc->styles[i]);
                if (h > plusHaut)
                    plusHaut = h;
            }
        }
        // Back to black and plain after each text, so that a style's colour or face does not carry
        // over to the rules or to later drawing.
        ForeColor(kCouleurNoire);
        TextFace(0);
        DisposeHandleMem(texte);
    }
    if (bloc->traitDessus) {
        const int16_t y = (int16_t)(rect->top - EchelleResolution(2));
        _MoveTo(rect->left, y);
        _LineTo(rect->right, y);
    }
    if (bloc->traitDessous) {
        // With no text to print plusHaut is still 0, and the rule is drawn just below the top of
        // rect.
        const int16_t y = (int16_t)(rect->top + EchelleResolution(plusHaut + 1));
        _MoveTo(rect->left, y);
        _LineTo(rect->right, y);
    }
}

// ---------------------------------------------------------------------------
// Keyword storage

void EcritStyleTexteCfg(const char *motCle, const StyleTexte *style)
{
    WriteCfgBlockStart(motCle);
    // The font is stored by name, since font numbers can differ from one system to another;
    // LitStyleTexteBlocCfg turns the name back into a number.
    const char *nom = TeloGetFontNameFromID((uint16_t)style->police);
    WriteCfgString("Font", nom ? nom : "");
    WriteCfgShort("Face", style->face);
    WriteCfgShort("Taille", style->taille);
    WriteCfgRGB("Rgb", &style->couleur);
    WriteCfgBlockEnd("FinTextStyle");
}

// The words written here are those LitEnteteBasDePageBlocCfg compares, so a new or renamed one
// must change in both. Headers and footers share the format, the end word "FinPied" included. The
// actif flag has no word of its own.
void EcritEnteteBasDePageCfg(const char *motCle, const EnteteBasDePage *bloc)
{
    static const char *kCommandes[] = {"CommandeGauche", "CommandeCentre", "CommandeDroite"};
    static const char *kStyles[] = {"StyleGauche", "StyleCentre", "StyleDroite"};
    WriteCfgBlockStart(motCle);
    for (int i = 0; i < 3; i++) {
        char t[kTailleCommandeEntete];
        memcpy(t, bloc->commandes[i], sizeof t);
        // Guarantees a terminator on the copy, even for a command that fills its array; the block
        // itself is const and stays untouched.
        t[sizeof t - 1] = 0;
        WriteCfgString(kCommandes[i], t);
    }
    for (int i = 0; i < 3; i++)
        EcritStyleTexteCfg(kStyles[i], &bloc->styles[i]);
    WriteCfgShort("Alterne", bloc->alterne);
    WriteCfgShort("TraitDessus", bloc->traitDessus);
    WriteCfgShort("TraitDessous", bloc->traitDessous);
    WriteCfgShort("MargeGauche", bloc->margeGauche);
    WriteCfgShort("MargeDroite", bloc->margeDroite);
    WriteCfgShort("MargeVerticale", bloc->margeVerticale);
    WriteCfgShort("NotOnFirstPage", bloc->pasSurPremierePage);
    WriteCfgBlockEnd("FinPied");
}

// Reads up to "FinTextStyle" or the end of the input; the opening word has already been consumed
// by the caller. Values that are absent keep what the style held, so it must be initialised
// beforehand. Unknown words are passed over.
void LitStyleTexteBlocCfg(StyleTexte *style)
{
    char mot[256];
    while (ReadCfgMotTaille(mot, sizeof mot)) {
        if (strcmp(mot, "FinTextStyle") == 0)
            return;
        if (strcmp(mot, "Font") == 0) {
            char nom[256];
            ReadCfgString(nom, sizeof nom);
            int16_t id = 0;
            GetClosestIDFontFromName(nom, &id, nullptr);
            // Falls back on the standard font when the lookup leaves the number at 0.
            style->police = id ? id : GetPoliceStandard(0);
        } else if (strcmp(mot, "Face") == 0) {
            style->face = ReadCfgShort();
        } else if (strcmp(mot, "Taille") == 0) {
            style->taille = ReadCfgShort();
        } else if (strcmp(mot, "Rgb") == 0) {
            ReadCfgRGB(&style->couleur);
        }
    }
}

// Works like LitStyleTexteBlocCfg: the block keeps whatever the input does not mention. The style
// words hand over to the nested reader, which must stop at its own end word for this loop to find
// the next one.
void LitEnteteBasDePageBlocCfg(EnteteBasDePage *bloc)
{
    char mot[256];
    while (ReadCfgMotTaille(mot, sizeof mot)) {
        if (strcmp(mot, "FinPied") == 0)
            return;
        if (strcmp(mot, "CommandeGauche") == 0)
            ReadCfgString(bloc->commandes[0], kTailleCommandeEntete);
        else if (strcmp(mot, "CommandeCentre") == 0)
            ReadCfgString(bloc->commandes[1], kTailleCommandeEntete);
        else if (strcmp(mot, "CommandeDroite") == 0)
            ReadCfgString(bloc->commandes[2], kTailleCommandeEntete);
        else if (strcmp(mot, "StyleGauche") == 0)
            LitStyleTexteBlocCfg(&bloc->styles[0]);
        else if (strcmp(mot, "StyleCentre") == 0)
            LitStyleTexteBlocCfg(&bloc->styles[1]);
        else if (strcmp(mot, "StyleDroite") == 0)
            LitStyleTexteBlocCfg(&bloc->styles[2]);
        else if (strcmp(mot, "Alterne") == 0)
            bloc->alterne = (uint8_t)ReadCfgShort();
        else if (strcmp(mot, "TraitDessus") == 0)
            bloc->traitDessus = (uint8_t)ReadCfgShort();
        else if (strcmp(mot, "TraitDessous") == 0)
            bloc->traitDessous = (uint8_t)ReadCfgShort();
        else if (strcmp(mot, "MargeGauche") == 0)
            bloc->margeGauche = ReadCfgShort();
        else if (strcmp(mot, "MargeDroite") == 0)
            bloc->margeDroite = ReadCfgShort();
        else if (strcmp(mot, "MargeVerticale") == 0)
            bloc->margeVerticale = ReadCfgShort();
        else if (strcmp(mot, "NotOnFirstPage") == 0)
            bloc->pasSurPremierePage = (uint8_t)ReadCfgShort();
    }
}

// ---------------------------------------------------------------------------
// Header and footer dialog

enum {
    // Item numbers of dialog 1091, which must match its resource. The three commands are the
    // consecutive items 4, 5 and 6, reached as kItemCommandeGauche plus an index.
    kItemChamps = 3,
    kItemCommandeGauche = 4,
    kItemAlterne = 7,
    kItemTraitDessus = 8,
    kItemTraitDessous = 9,
    kItemApercu = 10,
    kItemMargeGauche = 11,
    kItemMargeDroite = 12,
    kItemMargeVerticale = 13,
    kItemUniteMarges = 14,
    kItemPasPremiere = 15,
    kMenuChamps = 1119,
    kCaractereEntree = 3,
    kCouleurCadreApercu = 248
};

// Menu items count from 1: item 5 gives "$P". Anything outside the table gives null, which the
// dialog takes as nothing chosen. The order of the table has to follow the order of the menu.
const char *CodeChampEntete(int16_t item)
{
    static const char *const kCodes[] = {"$F", "$T", "$D", "$H", "$P", "$N", "$B", "$S", "$M",
                                         "$V", "$!N", "$!A", "$!#", "$W", "$U", "$A", "$Y"};
    if (item < 1 || item > (int16_t)(sizeof kCodes / sizeof kCodes[0]))
        return nullptr;
    return kCodes[item - 1];
}

static Handle HandleItem(DialogPtr d, int16_t item)
{
    int16_t type = 0;
    Handle h = nullptr;
    Rect r;
    GetDItem(d, item, &type, &h, &r);
    return h;
}

// The whole text of an edit item, cut to a command's capacity.
static std::string TexteItemLong(DialogPtr d, int16_t item)
{
    Handle texte = TeloGetEditHText((ControlHandle)HandleItem(d, item));
    std::string s;
    if (texte && *texte && GetTailleHandle(texte) > 0)
        s.assign(*texte, strnlen(*texte, (size_t)GetTailleHandle(texte)));
    // This bound is what lets LitDialogueEntete copy the text and add its zero without checking
    // the length again.
    s.resize(CoupeUTF8(s, kMaxCommande));
    return s;
}

// Fills the commands, options and margins from the dialog. Styles and actif have no item here and
// are left alone, so b must start as a copy of a complete block.
static void LitDialogueEntete(DialogPtr d, EnteteBasDePage *b)
{
    for (int i = 0; i < 3; i++) {
        const std::string s = TexteItemLong(d, (int16_t)(kItemCommandeGauche + i));
        memcpy(b->commandes[i], s.data(), s.size());
        b->commandes[i][s.size()] = 0;
    }
    b->alterne = (uint8_t)(TeloGetValBouton(d, kItemAlterne) != 0);
    b->traitDessus = (uint8_t)(TeloGetValBouton(d, kItemTraitDessus) != 0);
    b->traitDessous = (uint8_t)(TeloGetValBouton(d, kItemTraitDessous) != 0);
    b->pasSurPremierePage = (uint8_t)(TeloGetValBouton(d, kItemPasPremiere) != 0);
    b->margeGauche = GetLongueurItem(d, kItemMargeGauche);
    b->margeDroite = GetLongueurItem(d, kItemMargeDroite);
    b->margeVerticale = GetLongueurItem(d, kItemMargeVerticale);
}

// The block as it would print on page 3 of 99, in the preview item.
static void DessineApercuEntete(DialogPtr d, SDoc *doc, const EnteteBasDePage *b)
{
    Rect r;
    if (!TeloGetDialogItemRect(d, kItemApercu, &r))
        return;
    GrafPtr avant = nullptr;
    GetPort(&avant);
    _SetPort(GetDialogPort(d));
    // The preview works at 72 dots per inch; the resolution is global, so it is saved here and put
    // back at the end along with the port.
    const int16_t resolution = GetResolution();
    SetResolution(72);
    EraseRect(&r);
    ForeColor(kCouleurCadreApercu);
    _FrameRect(&r);
    ForeColor(kCouleurNoire);
    Rect dedans = {(int16_t)(r.top + 8), (int16_t)(r.left + 8), (int16_t)(r.bottom - 12), (int16_t)(r.right - 8)};
    RgnHandle clip = NewRgn();
    if (clip)
        GetClip(clip);
    // The drawing gives its texts a bottom far below the item, so clipping is what keeps long ones
    // inside the frame.
    ClipRect(&dedans);
    // Page 3 with no blanks is past the first page, so a block hidden on that page still shows,
    // and it is odd, so the sides appear unswapped.
    DessineEnteteBasDePage(doc, b, 0, 3, 99, -1, 99, &dedans);
    if (clip) {
        SetClip(clip);
        DisposeRgn(clip);
    }
    TextSize(9);
    SetResolution(resolution);
    _SetPort(avant);
}

// What the preview and field button draw while the dialog is up.
namespace {
struct ApercuEntete {
    SDoc *doc;
    const EnteteBasDePage *bloc;
};
// The item callbacks receive just the dialog and an item number, so the document and the block
// reach them through this static. A null bloc means that there is nothing to draw.
ApercuEntete sApercu;
} // namespace

static void DessineItemApercuEntete(DialogPtr d, int16_t)
{
    if (sApercu.bloc)
        DessineApercuEntete(d, sApercu.doc, sApercu.bloc);
}

static void DessineBoutonChampsEntete(DialogPtr d, int16_t item)
{
    Rect r;
    if (!TeloGetDialogItemRect(d, item, &r))
        return;
    DessineBoutonTheme(&r, GetChaineApp(596), true, true);
}

// Puts a field code at the caret of the command being edited (the left one
// when no command has the focus).
static void InsereChamp(DialogPtr d, const char *code)
{
    int16_t item = GetDialogKeyboardFocusItem(d);
    if (item < kItemCommandeGauche || item > kItemCommandeGauche + 2)
        item = kItemCommandeGauche;
    std::string s = TexteItemLong(d, item);
    size_t debut = s.size(), fin = s.size();
    ExtendedTEHandle te = GetDialogTextEditHandle(d);
    // The selection belongs to the field with the focus. When the left command was chosen by
    // default, the code goes to the end of its text instead.
    if (te && GetDialogKeyboardFocusItem(d) == item) {
        debut = (size_t)std::max<int32_t>(0, (*te)->selStart);
        fin = (size_t)std::max<int32_t>(0, (*te)->selEnd);
        debut = std::min(debut, s.size());
        // Both ends are held within the text and in order, as replace throws when its start lies
        // past the end.
        fin = std::min(std::max(fin, debut), s.size());
    }
    // A selected range is replaced, an empty one becomes an insertion. With the caret at 5 in
    // "Page ", "$P" gives "Page $P" and the caret moves to 7, ready for more typing.
    s.replace(debut, fin - debut, code);
    if (s.size() > kMaxCommande)
        return; // the field would not fit: leave the command as it was
    SetITextUTF(HandleItem(d, item), s.c_str());
    const int16_t caret = (int16_t)(debut + strlen(code));
    SelIText(d, item, caret, caret);
}

static Boolean FiltreDialogueEntete(ContexteDialogue *contexte, EventRecord *e, int16_t *item)
{
    (void)contexte;
    // The Enter key of the keypad sends character 3; it is turned into a click on item 1, the OK
    // button.
    if ((e->what == keyDown || e->what == autoKey) && (e->message & 0xFF) == kCaractereEntree) {
        *item = 1;
        return true;
    }
    return false;
}

// Edits the block in a modal dialog and returns true on OK. Cancelling, a null block or a dialog
// that does not open leaves *bloc unchanged and returns false. doc may be null: the preview then
// shows placeholders and no document is marked as modified.
Boolean DialogueEnteteBasDePage(SDoc *doc, EnteteBasDePage *bloc, Boolean entete)
{
    if (!bloc)
        return false;
    ContexteDialogue contexte;
    DialogPtr d = OuvreDialogOnFrontWindow(GetFrontNonPaletteWindow(), 1091, 0, true, false, true, &contexte);
    if (!d)
        return false;
    contexte.filtre = FiltreDialogueEntete;
    SetDialogCancelItem(d, 2);
    CarboniseSetDialogTitle(d, GetChaineApp(entete ? 381 : 382));
    EnteteBasDePage copie = *bloc;
    // Kept so that a dialog opened on top of another gives the outer one its preview back.
    const ApercuEntete avant = sApercu;
    // Points to the local copy, so it must be replaced before this function returns. It is set
    // before the drawing callbacks are installed, since they read it.
    sApercu = ApercuEntete{doc, &copie};
    DefAfficheItem(d, kItemChamps, (ControlUserItemProcPtr)DessineBoutonChampsEntete);
    DefAfficheItem(d, kItemApercu, (ControlUserItemProcPtr)DessineItemApercuEntete);
    for (int i = 0; i < 3; i++)
        SetITextUTF(HandleItem(d, (int16_t)(kItemCommandeGauche + i)), copie.commandes[i]);
    TeloSetValBouton(d, kItemAlterne, copie.alterne ? 1 : 0);
    TeloSetValBouton(d, kItemTraitDessus, copie.traitDessus ? 1 : 0);
    TeloSetValBouton(d, kItemTraitDessous, copie.traitDessous ? 1 : 0);
    TeloSetValBouton(d, kItemPasPremiere, copie.pasSurPremierePage ? 1 : 0);
    SetLongueurItem(d, kItemMargeGauche, copie.margeGauche);
    SetLongueurItem(d, kItemMargeDroite, copie.margeDroite);
    SetLongueurItem(d, kItemMargeVerticale, copie.margeVerticale);
    SetITextUTF(HandleItem(d, kItemUniteMarges), GetChaineApp(Prefs.IsCm ? 262 : 263));
    int16_t item = 0;
    Boolean redessine = true;
    for (;;) {
        if (redessine) {
            // The copy is brought up to date from the items before the preview is drawn from it.
            LitDialogueEntete(d, &copie);
            DessineApercuEntete(d, doc, &copie);
            redessine = false;
        }
        BoucleDialogueModale(&contexte, &item, nullptr, nullptr);
        if (item == 1 || item == 2)
            break;
        switch (item) {
        case kItemChamps: {
            // The popup's result goes straight into the table lookup; a choice outside it gives
            // null and inserts nothing.
            const char *code = CodeChampEntete(PopupMenuRessource(kMenuChamps, -1));
            if (code)
                InsereChamp(d, code);
            redessine = true;
            break;
        }
        case kItemAlterne:
        case kItemTraitDessus:
        case kItemTraitDessous:
        case kItemPasPremiere:
            // The check boxes do not toggle by themselves: the click has to flip the value here
            // before the preview reads it.
            TeloSetValBouton(d, item, !TeloGetValBouton(d, item));
            redessine = true;
            break;
        default:
            // Any other real item, such as a command or a margin being edited, refreshes the
            // preview; zero or less needs no drawing.
            redessine = item > 0;
            break;
        }
    }
    if (item == 1) {
        // Read once more while the dialog is still open, so that edits made since the last preview
        // are included.
        LitDialogueEntete(d, &copie);
        *bloc = copie;
        if (doc)
            MarqueDocumentModifie(doc, 1);
    }
    FermeDialogue(&contexte);
    // Restored after the dialog is closed, so its callbacks have a valid block for as long as they
    // can be called.
    sApercu = avant;
    return item == 1;
}
