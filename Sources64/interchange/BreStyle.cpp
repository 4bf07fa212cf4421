// Accompaniment song and style import; see the header.
#include "BreStyle.h"

#include "ArithmetiqueMesures.h"
#include "BREGRILL.h"
#include "BREPOBJ.h"
#include "BreAccords.h"
#include "BreRapports.h"
#include "BreBandes.h"
#include "BreCodecsPartition.h"
#include "BreDocumentModele.h"
#include "BreEvenementsTries.h"
#include "BreFiles.h"
#include "BreModCommun.h"
#include "BreNomsNotes.h"
#include "BreChaines.h"
#include "BreQuestionsImport.h"
#include "BreAbandonUtilisateur.h"
#include "Paths.h"
#include "BreStyleMotifs.h"
#include "Memory.h"
#include "MiseAJourPartition.h"
#include "MetriquesPortee.h"
#include "Portees.h"
#include "TempsElements.h"
#include "TypesPortees.h"
#include "SINSTRUM.h"
#include "TonalitesCles.h"

#include <cstdio>
#include <cctype>
#include <cstring>
#include <strings.h>
#include <sys/stat.h>

namespace {

// Imports an accompaniment style, or a song that names one, into a new score. ChargeFichierStyle
// tells them apart by extension: a style gets a fixed 14-bar demo on one chord, a song its own
// chords and bar marks and, for "mg" names, its melody. Both paths check the style with
// PrepareStyle and StylePlausible before the score is created, then convert the patterns, plan
// them over s.mesures and end in Finit. Reading goes through one current file, so the song is
// closed before its style is opened. The ImportStyle record carries the style data, the bars and
// the instruments between the steps.
const char *NomDuChemin(const char *chemin)
{
    const char *barre = strrchr(chemin, '/');
    return barre ? barre + 1 : chemin;
}

// Application strings: the unreadable file, and the style a song names
// that cannot be found (one "%s" for its name), said before the open
// dialog asks for it.
enum { kStrStyleIllisible = 353, kStrStyleIntrouvable = 354 };
// The default style of a song that names none: entry n of this list for the
// song whose name ends in "n" ("1" to "9", then "A" for 10, "B" for 11 ...).
enum { kListeStylesDefaut = 1230 };

// The roots of the slot codes, as degree (0 to 6) and accidental.
const struct {
    int16_t degre;
    char alteration;
} kRacines[17] = {{0, 0}, {1, 'b'}, {1, 0}, {2, 'b'}, {2, 0}, {3, 0}, {4, 'b'}, {4, 0}, {5, 'b'},
                  {5, 0}, {6, 'b'}, {6, 0}, {0, '#'}, {1, '#'}, {3, '#'}, {4, '#'}, {5, '#'}};

// Root r (0 to 16) in the notation language's note names.
void NomRacine(int32_t r, char *dst, size_t taille)
{
    char nom[kTailleNomLettre] = "";
    // r is used as an index without a check, so callers must keep it within 0 to 16.
    GetNomLettre(nom, kRacines[r].degre);
    if (kRacines[r].alteration)
        snprintf(dst, taille, "%s%c", nom, kRacines[r].alteration);
    else
        snprintf(dst, taille, "%s", nom);
}

// Application string n with its one "%s" filled; the text is never used
// as a format, whatever the language kit holds.
void Avertit(int16_t n, const char *argument)
{
    const char *modele = GetChaineApp(n);
    // Only the first "%s" is filled. A text without one is shown as it stands and the argument is
    // dropped.
    const char *trou = strstr(modele, "%s");
    char texte[1200];
    if (trou)
        snprintf(texte, sizeof texte, "%.*s%s%s", (int)(trou - modele), modele, argument ? argument : "", trou + 2);
    else
        snprintf(texte, sizeof texte, "%s", modele);
    RapportAvertissement(true, "%s", texte);
}

// Semitones of the entries of kRacines, in the same order: entry 1 (second degree flat) and entry
// 12 (first degree sharp) are both 1. The first twelve equal their index, which lets
// TexteAccordStyle use a semitone directly as the root index of a bass.
const int32_t kDemiTonsRacines[17] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 1, 3, 6, 8, 10};
// Indexed by the song's key byte, which the caller checks to be below 18.
const int16_t kCodesTonalites[18] = {0, 12, 2, 10, 4, 8, 13, 1, 11, 3, 9, 5, 7, 10, 6, 11, 9, 0};

// Codes without an entry, such as 0 and 1, give an empty suffix, so the chord is written as its
// root alone.
const char *SuffixeType(int32_t t)
{
    static const struct {
        int16_t code;
        const char *texte;
    } kTypes[] = {
        {2, "MAJ"}, {3, "b5"}, {4, "aug"}, {5, "6"}, {6, "MAJ7"}, {7, "MAJ9"}, {8, "MAJ9#11"},
        {9, "MAJ13#11"}, {10, "MAJ13"}, {11, "MAJ9(no 3)"}, {12, "+"}, {13, "MAJ7#5"}, {14, "69"}, {15, "2"},
        {16, "m"}, {17, "maug"}, {18, "mMAJ7"}, {19, "m7"}, {20, "m9"}, {21, "m11"}, {22, "m13"}, {23, "m6"},
        {24, "m#5"}, {25, "m7#5"}, {32, "m7b5"}, {33, "dim"}, {40, "5"}, {56, "7+"}, {57, "9+"}, {58, "13+"},
        {64, "7"}, {65, "13"}, {66, "7b13"}, {67, "7#11"}, {68, "13#11"}, {69, "7#11b13"}, {70, "9"},
        {72, "9b13"}, {73, "9#11"}, {74, "13#11"}, {75, "9#11b13"}, {76, "7b9"}, {77, "13b9"}, {78, "7b913"},
        {79, "7b9#11"}, {80, "13b9#11"}, {81, "7b9#11b13"}, {82, "7#9"}, {83, "13#9"}, {84, "7#9b13"},
        {85, "9#11"}, {86, "13#9#11"}, {87, "7#9#11b13"}, {88, "7b5"}, {89, "13b5"}, {90, "7b5b13"},
        {91, "9b5"}, {92, "9b5b13"}, {93, "7b5b9"}, {94, "13b5b9"}, {95, "7b5b9b13"}, {96, "7b5#9"},
        {97, "13b5#9"}, {98, "7b5#9b13"}, {99, "7#5"}, {100, "13#5"}, {101, "7#5#11"}, {102, "13#5#11"},
        {103, "9#5"}, {104, "9#5#11"}, {105, "7#5b9"}, {106, "13#5b9"}, {107, "7#5b9#11"}, {108, "13#5b9#11"},
        {109, "7#5#9"}, {110, "13#5#9#11"}, {111, "7#5#9#11"}, {112, "13#5#9#11"}, {113, "7alt"},
        {128, "7sus"}, {129, "13sus"}, {130, "7susb13"}, {131, "7sus#11"}, {132, "13sus#11"},
        {133, "7sus#11b13"}, {134, "9sus"}, {136, "9susb13"}, {137, "9sus#11"}, {138, "13sus#11"},
        {139, "9sus#11b13"}, {140, "7susb9"}, {141, "13susb9"}, {142, "7susb913"}, {143, "7susb9#11"},
        {144, "13susb9#11"}, {145, "7susb9#11b13"}, {146, "7sus#9"}, {147, "13sus#9"}, {148, "7sus#9b13"},
        {149, "9sus#11"}, {150, "13sus#9#11"}, {151, "7sus#9#11b13"}, {152, "7susb5"}, {153, "13susb5"},
        {154, "7susb5b13"}, {155, "9susb5"}, {156, "9susb5b13"}, {157, "7susb5b9"}, {158, "13susb5b9"},
        {159, "7susb5b9b13"}, {160, "7susb5#9"}, {161, "13susb5#9"}, {162, "7susb5#9b13"}, {163, "7sus#5"},
        {164, "13sus#5"}, {165, "7sus#5#11"}, {166, "13sus#5#11"}, {167, "9sus#5"}, {168, "9sus#5#11"},
        {169, "7sus#5b9"}, {170, "13sus#5b9"}, {171, "7sus#5b9#11"}, {172, "13sus#5b9#11"}, {173, "7sus#5#9"},
        {174, "13sus#5#9#11"}, {175, "7sus#5#9#11"}, {176, "13sus#5#9#11"}, {177, "4"}, {184, "sus"}};
    for (const auto &e : kTypes)
        if (e.code == t)
            return e.texte;
    return "";
}

// Bounded reads of the expanded song: 0 past its end.
uint32_t OctetSong(const std::vector<uint8_t> &d, size_t o) { return o < d.size() ? d[o] : 0; }
// The lowest byte comes first: 10 01 00 00 in hexadecimal gives 0x110.
uint32_t Mot32Song(const std::vector<uint8_t> &d, size_t o)
{
    return OctetSong(d, o) | OctetSong(d, o + 1) << 8 | OctetSong(d, o + 2) << 16 | OctetSong(d, o + 3) << 24;
}

// Writes cell g of bar b and sets the bar's number of cells on each call, so the calls for one bar
// must pass the same nb, with g below it.
Boolean EcritAccordGrille(PartitionHdl partition, int16_t b, int16_t g, int16_t nb, const char *texte,
                          const Tonalite *tonalite)
{
    MesureGrille *m = GetMesureGrille(partition, b);
    if (!m)
        return false;
    m->nbCellules = (int8_t)nb;
    DefAccord *c = &m->cellules[g];
    InitCelluleGrille(c);
    DefAccord def;
    memset(&def, 0, sizeof def);
    def.Nom = (*partition)->mancheGrille;
    // A text that is not recognised leaves the cell with its initial definition; the name is
    // written below in both cases, so the chord's text still shows.
    if (CvtNomAccordEnDef(texte, tonalite, 0, &def))
        *c = def;
    snprintf(c->nom, sizeof c->nom, "%s", texte);
    // The song's chords are the user's own: the grid never refills them
    // from the staves.
    c->Exotique = 1;
    return true;
}

// Fills the records' positions in their sections.
void PositionsSections(std::vector<MesureStyle> &mesures)
{
    int16_t q = 0;
    for (MesureStyle &m : mesures) {
        // Markers on bars 0 and 8 number the bars 0 to 7 and then from 0 again, so the marqueur
        // fields must be filled before this runs.
        if (m.marqueur)
            q = 0;
        m.position = q++;
    }
}

// The style a song names: its base name in the song's folder, a regular
// file only.
// The name of a style a song names, without its folder: songs written on
// other systems name it with their own separators.
const char *BaseNomStyle(const char *nom)
{
    const char *base = nom;
    for (const char *c = nom; *c; c++)
        if (*c == '/' || *c == '\\' || *c == ':')
            base = c + 1;
    return base;
}

// Tries the song's own folder, "." when its path has none. On success the style is the current
// file, ready for PrepareStyle. An empty name or anything but a regular file gives false, which
// sends the caller on to ask the user.
Boolean OuvreStyleDuSong(const char *chemin, const char *nom)
{
    const char *base = BaseNomStyle(nom);
    if (!base[0])
        return false;
    const char *barre = strrchr(chemin, '/');
    const int n = barre ? (int)(barre - chemin) : 1;
    char complet[2 * kLongueurCheminMax + 2];
    snprintf(complet, sizeof complet, "%.*s/%s", n, barre ? chemin : ".", base);
    struct stat st;
    if (stat(complet, &st) != 0 || !S_ISREG(st.st_mode))
        return false;
    return OpenFile(complet, "rb");
}

// A conversion that failed: the file is unreadable, unless the user
// stopped it (Escape or Command-period), which takes no message.
void SignaleEchecConversion(void)
{
    if (!LitDemandeAbandonUtilisateur())
        Avertit(kStrStyleIllisible, nullptr);
}

// The style of a song that is not beside it: the user is told which one
// (the song's own name for it, or the default style of its kind) and asked
// for the file. False when cancelled or when the chosen file cannot be
// opened; else the chosen style is the current file and its name replaces
// the song's. The current folder is left as it was.
Boolean DemandeStyle(const char *chemin, char *nomStyle, size_t taille)
{
    const char *base = BaseNomStyle(nomStyle);
    char nom[256];
    if (base[0]) {
        snprintf(nom, sizeof nom, "%s", base);
    } else {
        const char *song = NomDuChemin(chemin);
        const size_t l = strlen(song);
        const int c = l ? toupper((unsigned char)song[l - 1]) : 0;
        // The song's last character, taken in upper case, picks the entry: "3" gives 3 and "b"
        // gives 11. Any other character gives 0, and the message then names no style.
        const int n = c >= '1' && c <= '9' ? c - '0' : c >= 'A' && c <= 'Z' ? c - 'A' + 10 : 0;
        snprintf(nom, sizeof nom, "%s", n > 0 ? GetIndChaineUTF(kListeStylesDefaut, (int16_t)n) : "");
    }
    PreservePath();
    Avertit(kStrStyleIntrouvable, nom);
    char choisi[kLongueurCheminMax + 1] = "";
    if (!DemandeFichierStyle(choisi, sizeof choisi)) {
        RestorePath();
        return false;
    }
    struct stat st;
    // The file is opened before the folder is restored, and the result is kept so that RestorePath
    // runs whether or not it opened.
    const Boolean ouvert = stat(choisi, &st) == 0 && S_ISREG(st.st_mode) && OpenFile(choisi, "rb");
    RestorePath();
    if (!ouvert) {
        Avertit(kStrStyleIllisible, nullptr);
        return false;
    }
    // The caller passes this name on to ConvertitMotifsStyle, so it must be that of the style
    // really opened.
    snprintf(nomStyle, taille, "%s", NomDuChemin(choisi));
    return true;
}

// The score's first staff, on the style's lead instrument: the lead line
// goes there and its rests give the score the song's bars.
PorteeHdl PorteeMelodie(PartitionHdl partition, const ImportStyle &s)
{
    // An existing staff is returned as it is, so the call made before the melody and the one in
    // Finit share one staff instead of creating two.
    if ((*partition)->nbPortees > 0)
        return (*partition)->portees[0];
    PorteeHdl portee = CreePortee(partition, kPorteeStandard, 1, 0);
    if (!portee)
        return nullptr;
    AppliqueHauteurParDefautPortee(portee);
    (*portee)->indexInstrument = s.instruments[23];
    // The index is stored first, since this call receives nothing but the score and the staff.
    InstalleInstrumentPortee(partition, portee);
    return portee;
}

// Rests after the staff's last element up to the end of bar `n`.
void CompleteMesures(PartitionHdl partition, PorteeHdl portee, int32_t n)
{
    if (!portee || n <= 0)
        return;
    MarqueMiseAJourPartition(partition, kMajDebutsMesures);
    ExecuteMiseAJourPartition(partition, kMajLayout | kMajDebutsMesures);
    // Without a usable length the first bar counts as a whole note, 161280 ticks.
    const int32_t mesure = GetDureePremiereMesure(partition) > 0 ? GetDureePremiereMesure(partition) : 161280;
    const int32_t nb = (*portee)->nbElements;
    uint32_t fin = 0;
    if (nb > 0)
        fin = GetTempsElement(portee, nb - 1) + ((const EltPortee *)*(*portee)->elements)[nb - 1].duree;
    // Every bar is taken to be as long as the first. For 14 bars of 161280 the total is 2257920,
    // so a staff that ends at 161280 receives 2096640 ticks of rests. Music that already runs past
    // the total gets none.
    const uint32_t total = (uint32_t)mesure * (uint32_t)n;
    if (fin < total)
        InsereSilencesAuTemps(portee, nb, fin, (int32_t)(total - fin));
}

Boolean Finit(DocumentModele *doc, ImportStyle &s)
{
    PartitionHdl partition = doc->partitionCourante;
    // Uses the number of bars, so it must come before s.mesures is cleared below.
    CompleteMesures(partition, PorteeMelodie(partition, s), (int32_t)s.mesures.size());
    doc->modifie = 1;
    (*partition)->reglages24c[1] = 1;
    (*partition)->reglages24c[4] = 1;
    // Either band may be absent and is then left alone.
    if ((*partition)->rythmeAccordeon) {
        CompacteLignesBande((*partition)->rythmeAccordeon);
        NettoiePlagesBande((*partition)->rythmeAccordeon);
        AjusteHauteurBande((*partition)->rythmeAccordeon);
    }
    if ((*partition)->rythmeSecondaire) {
        CompacteLignesBande((*partition)->rythmeSecondaire);
        NettoiePlagesBande((*partition)->rythmeSecondaire);
        AjusteHauteurBande((*partition)->rythmeSecondaire);
    }
    if ((*partition)->hauteurBandeauGrille < 16)
        (*partition)->hauteurBandeauGrille = 16;
    s.style.clear();
    s.mesures.clear();
    FinitPartitionModule(doc);
    return true;
}

// Expands the style that is the current file into s.style and gives every pattern a fresh
// descriptor. The user has been told the reason when it returns false, so callers just give up.
Boolean PrepareStyle(ImportStyle &s)
{
    if (FreeMem() < 20480) {
        RapportIncoherence("%s", "La memoire devient trop faible pour continuer.");
        return false;
    }
    if (!LitFichierStyleCompresse(kLimiteStyleCompresse, &s.style)) {
        CloseFile();
        Avertit(kStrStyleIllisible, nullptr);
        return false;
    }
    CloseFile();
    s.descripteurs.assign(kNbMotifsStyle, DescripteurMotifStyle{});
    for (DescripteurMotifStyle &d : s.descripteurs)
        d.converti = -1;
    return true;
}

// A style's patterns, read before the score is changed: at least one of its
// pattern pointers must reach data inside the file.
Boolean StylePlausible(const ImportStyle &s)
{
    // With this size every pointer and flag byte read in the loop lies inside the data.
    if (s.style.size() < 3718 + kNbMotifsStyle)
        return false;
    for (uint32_t i = 0; i < kNbMotifsStyle; i++) {
        const uint32_t p = OctetStyle(s, 118 + 2 * i) | OctetStyle(s, 119 + 2 * i) << 8;
        // A pattern counts when its pointer and its byte at 2518 + i are both non-zero and the
        // place pointed to is inside the file. Pointer 2 leads to 2 * 1024 + 12500 = 14548.
        if (p != 0 && OctetStyle(s, 2518 + i) != 0 && p * 1024u + 12500u < s.style.size())
            return true;
    }
    return false;
}

Boolean PlanifieEtFinit(DocumentModele *doc, ImportStyle &s)
{
    // The drums are planned only once the patterns are. Without them the import still goes on to
    // Finit.
    if (PlanifieMotifsStyle(doc, s))
        PlanifieBatterieStyle(doc, s);
    return true;
}

} // namespace

Boolean IsFichierStyle(const char *nom)
{
    if (!nom)
        return false;
    if (HasExtension(nom, "sty"))
        return true;
    // The first dot decides, and just the two letters after it are compared, so "blues.SG3" and
    // "tune.mgu" both match. ChargeFichierStyle uses the same test to recognise a song, and the
    // two must stay alike.
    const char *point = strchr(nom, '.');
    return point && (strncasecmp(point + 1, "sg", 2) == 0 || strncasecmp(point + 1, "mg", 2) == 0);
}

// Expands runs of zeros: a 0 byte is followed by a count, so 5 0 3 7 becomes 5 0 0 0 7, and a
// count of 0 adds nothing. Once limite expanded bytes are reached, bytes are taken as they come,
// zeros included. A file that ends between a 0 and its count keeps what was read before. False
// means no data or too much, with the vector left empty.
Boolean LitFichierStyleCompresse(int32_t limite, std::vector<uint8_t> *donnees)
{
    donnees->clear();
    for (;;) {
        const int b = ReadCar();
        if (b < 0)
            break;
        // The limit is measured on the expanded data, not on the bytes read from the file.
        if (b != 0 || (int64_t)donnees->size() >= limite) {
            donnees->push_back((uint8_t)b);
        } else {
            const int n = ReadCar();
            if (n < 0)
                break;
            donnees->insert(donnees->end(), (size_t)n, 0);
        }
        // Tested after each step, so the size can pass the maximum by one run at most before the
        // data is dropped.
        if (donnees->size() > (size_t)kTailleMaxStyleExpanse) {
            donnees->clear();
            return false;
        }
    }
    return !donnees->empty();
}

// Writes the chord of one slot from its two bytes. The text stays empty when the root byte is 0 or
// has no name, which the caller takes to mean that the chord in force goes on.
void TexteAccordStyle(int32_t racine, int32_t type, char *texte, size_t taille)
{
    texte[0] = 0;
    if (racine == 0 && type == 0)
        return;
    if (racine <= 0 || racine > 255)
        return;
    // The code less 1 holds the root modulo 18 and, in the quotient, the bass in semitones above
    // it. Code 20 gives r = 1 and q = 1: the second degree flat, over semitone 2, as in Db/D.
    const int32_t r = (racine - 1) % 18, q = (racine - 1) / 18;
    // There are 17 roots for 18 remainders, so the last one has no entry in the tables.
    if (r >= 17)
        return;
    char racineNom[kTailleNomLettre + 1], basse[kTailleNomLettre + 1];
    NomRacine(r, racineNom, sizeof racineNom);
    int n = snprintf(texte, taille, "%s%s", racineNom, SuffixeType(type));
    // snprintf returns the length it wanted, so the bass is added only if the first part fitted.
    if (q != 0 && n > 0 && (size_t)n < taille) {
        NomRacine((kDemiTonsRacines[r] + q) % 12, basse, sizeof basse);
        snprintf(texte + n, taille - (size_t)n, "/%s", basse);
    }
}

// The file at chemin must already be the current file: it is read here but not opened, and the
// path gives the kind, the name and the folder to search. The score is created only after the
// style has proved readable, so a bad or cancelled style changes no document; a failure after that
// point returns false with the new score in place.
Boolean ChargeFichierStyle(DocumentModele *doc, const char *chemin)
{
    if (!doc || !chemin)
        return false;
    static ImportStyle s;
    // The record is static and an import that failed may have left data in it, so it is reset on
    // entry. Two imports cannot overlap.
    s = ImportStyle{};
    const char *nom = NomDuChemin(chemin);
    const char *point = strchr(nom, '.');
    const Boolean song = point && (strncasecmp(point + 1, "sg", 2) == 0 || strncasecmp(point + 1, "mg", 2) == 0);
    const Boolean melodie = song && strncasecmp(point + 1, "mg", 2) == 0;
    InitReglagesQuantification();

    if (!song) {
        if (!PrepareStyle(s))
            return false;
        if (!StylePlausible(s)) {
            Avertit(kStrStyleIllisible, nullptr);
            return false;
        }
        PartitionHdl partition = NouvellePartitionModule(doc);
        if (!partition)
            return false;
        char nomStyle[64];
        snprintf(nomStyle, sizeof nomStyle, "%s", nom);
        if (!ConvertitMotifsStyle(doc, s, nomStyle)) {
            SignaleEchecConversion();
            return false;
        }
        // Each row is a bar: marqueur, accord, remplissage, fin. Sections start at bars 0, 4, 8
        // and 12, the third with marker 2, and the last two bars are the ending.
        static const uint8_t kDemo[14][4] = {{1, 1, 0, 0}, {0, 0, 0, 0}, {0, 1, 0, 0}, {0, 1, 1, 0}, {1, 1, 0, 0},
                                             {0, 0, 0, 0}, {0, 1, 0, 0}, {0, 1, 1, 0}, {2, 1, 0, 0}, {0, 0, 0, 0},
                                             {0, 1, 0, 0}, {0, 1, 1, 0}, {1, 1, 0, 1}, {0, 1, 0, 1}};
        s.mesures.assign(14, MesureStyle{});
        for (size_t b = 0; b < 14; b++) {
            s.mesures[b].marqueur = kDemo[b][0];
            s.mesures[b].accord = kDemo[b][1];
            s.mesures[b].remplissage = kDemo[b][2];
            s.mesures[b].fin = kDemo[b][3];
        }
        PositionsSections(s.mesures);
        Tonalite tonalite;
        InitTonalite(0, 0, &tonalite);
        // The grid gets one bar more than the 14 that are filled, as the song path does with n +
        // 1.
        if (!SetNbMesuresGrille(partition, 15))
            return false;
        char c[kTailleNomLettre + 1];
        NomRacine(0, c, sizeof c);
        for (int16_t b = 0; b < 14; b++)
            EcritAccordGrille(partition, b, 0, 1, c, &tonalite);
        const uint32_t tempo = OctetStyle(s, 90) | OctetStyle(s, 91) << 8;
        // A tempo of 0 leaves the one the new score came with.
        if (tempo > 0)
            (*partition)->tempo = (uint16_t)tempo;
        PlanifieEtFinit(doc, s);
        return Finit(doc, s);
    }

    if (FreeMem() < 20480) {
        RapportIncoherence("%s", "La memoire devient trop faible pour continuer.");
        return false;
    }
    std::vector<uint8_t> d;
    // The minimum size takes in byte 2363, the number of bars. Fields further on may be missing
    // and OctetSong then reads them as 0.
    if (!LitFichierStyleCompresse(kLimiteSongCompresse, &d) || d.size() < 2364) {
        CloseFile();
        Avertit(kStrStyleIllisible, nullptr);
        return false;
    }
    CloseFile();

    // The style first: a song without its style imports nothing.
    char nomStyle[256] = "";
    // A length byte followed by the characters. A song too short to hold it gives length 0, so an
    // empty name, and the user is asked for the style.
    const uint32_t lg = OctetSong(d, 9046);
    for (uint32_t i = 0; i < lg && i < sizeof nomStyle - 1; i++)
        nomStyle[i] = (char)OctetSong(d, 9047 + i);
    nomStyle[lg < sizeof nomStyle - 1 ? lg : sizeof nomStyle - 1] = 0;
    if (!OuvreStyleDuSong(chemin, nomStyle) && !DemandeStyle(chemin, nomStyle, sizeof nomStyle))
        return false;
    if (!PrepareStyle(s))
        return false;
    if (!StylePlausible(s)) {
        Avertit(kStrStyleIllisible, nullptr);
        return false;
    }

    PartitionHdl partition = NouvellePartitionModule(doc);
    if (!partition)
        return false;
    const uint32_t l = OctetSong(d, 1);
    const uint32_t prendre = l >= 1 && l <= 62 ? l : l >= 63 && l <= 127 ? 64 : 0;
    char titre[65] = "";
    for (uint32_t i = 0; i < prendre; i++)
        titre[i] = (char)OctetSong(d, 2 + i);
    titre[prendre] = 0;
    if (titre[0])
        snprintf(doc->titre, sizeof doc->titre, "%s", titre);
    const uint32_t tempo = OctetSong(d, 64) | OctetSong(d, 65) << 8;
    if (tempo > 0)
        (*partition)->tempo = (uint16_t)tempo;
    const uint32_t k = OctetSong(d, 63);
    Tonalite tonalite;
    InitTonalite(k < 18 ? kCodesTonalites[k] : 0, 0, &tonalite);

    int32_t n = (int32_t)OctetSong(d, 2363);
    Boolean fin = false;
    // Looks at the four slots of the bar just after the last one. With 32 bars these are bytes
    // 1469 to 1472, and any non-zero root there means that the song has an ending.
    for (int j = 0; j < 4; j++)
        if (OctetSong(d, 1341 + 4 * (size_t)n + (size_t)j) != 0)
            fin = true;
    // The ending adds two bars, so 32 become 34 and bars 32 and 33 receive the fin mark below. The
    // total is capped at 255.
    if (fin)
        n = n + 2 > 255 ? 255 : n + 2;
    if (!SetNbMesuresGrille(partition, (int16_t)(n + 1)))
        return false;
    s.mesures.assign((size_t)n, MesureStyle{});
    if (fin)
        for (int32_t b = n - 2; b < n; b++)
            if (b >= 0)
                s.mesures[(size_t)b].fin = 1;
    char enVigueur[40];
    // Until the first chord is written, the root of the key is in force: key bytes 1 to 12 give
    // roots 0 to 11, others root 0.
    const int32_t cleRacine = k >= 1 && k <= 12 ? (int32_t)k - 1 : 0;
    NomRacine(cleRacine, enVigueur, sizeof enVigueur);
    for (int32_t b = 0; b < n; b++) {
        char textes[4][40];
        for (int j = 0; j < 4; j++)
            TexteAccordStyle((int32_t)OctetSong(d, 1341 + 4 * (size_t)b + (size_t)j),
                             (int32_t)OctetSong(d, 321 + 4 * (size_t)b + (size_t)j), textes[j], sizeof textes[j]);
        // The fewest cells that still show every chord: slot 1 or 3 needs four, slot 2 alone needs
        // two. With two cells, cell 1 reads slot 1 * 4 / 2 = 2.
        const int16_t nb = textes[1][0] || textes[3][0] ? 4 : textes[2][0] ? 2 : 1;
        for (int16_t g = 0; g < nb; g++) {
            const char *src = textes[g * 4 / nb];
            // An empty slot repeats the chord in force in its cell, but accord is set only for a
            // bar where a chord is really written.
            if (src[0]) {
                snprintf(enVigueur, sizeof enVigueur, "%s", src);
                s.mesures[(size_t)b].accord = 1;
            }
            EcritAccordGrille(partition, (int16_t)b, g, nb, enVigueur, &tonalite);
        }
        s.mesures[(size_t)b].marqueur = (uint8_t)OctetSong(d, 66 + (size_t)b);
        // This is the marker byte of the following bar, so the fill falls on the bar that leads
        // into a new section.
        s.mesures[(size_t)b].remplissage = OctetSong(d, 67 + (size_t)b) != 0 ? 1 : 0;
    }
    PositionsSections(s.mesures);

    if (!ConvertitMotifsStyle(doc, s, nomStyle)) {
        SignaleEchecConversion();
        return false;
    }
    PlanifieEtFinit(doc, s);

    // Called for every song, with or without a melody, so that the lead staff exists before
    // portees[0] is used below.
    PorteeMelodie(partition, s);
    if (melodie && (*partition)->nbPortees > 0) {
        MarqueMiseAJourPartition(partition, kMajDebutsMesures);
        ExecuteMiseAJourPartition(partition, kMajDebutsMesures);
        // Byte 2362 counts the bars before the melody's time 0: 2 bars of 161280 move each note by
        // 322560 ticks.
        const uint32_t entree = OctetSong(d, 2362) * (uint32_t)GetDureePremiereMesure(partition);
        // For a song under 9501 bytes this start lies past the end, so the loop below reads no
        // note. Otherwise the notes follow the bytes A0 B0 C0, and without that mark o is set to
        // the end with the same effect.
        size_t o = d.size() < 9501 ? 9503 : 0;
        if (o == 0) {
            for (size_t i = 9500; i + 2 < d.size(); i++)
                if (d[i] == 0xA0 && d[i + 1] == 0xB0 && d[i + 2] == 0xC0) {
                    o = i + 3;
                    break;
                }
            if (o == 0)
                o = d.size();
        }
        PorteeHdl portee = (*partition)->portees[0];
        Boolean marque = false;
        // Records are 12 bytes: time in 0 to 3, status in 4, pitch in 5, velocity in 6, duration
        // in 8 to 11. The condition keeps each direct index into d inside the data.
        for (; o + 12 <= d.size(); o += 12) {
            const uint32_t t = Mot32Song(d, o);
            if (t == 0xFFFFF) {
                marque = true;
                break;
            }
            // A status other than 9 in the high nibble ends the reading, while a value out of
            // range just below skips that one record.
            if ((d[o + 4] >> 4) != 9)
                break;
            const uint32_t duree = Mot32Song(d, o + 8);
            const int32_t h = d[o + 5];
            if (h > 127 || duree > 0x7FFFFF || t > 0x7FFFFF)
                continue;
            EltPortee e;
            // The song counts 480 ticks to a whole note and the score 161280, so 120 becomes
            // 40320, a quarter note.
            InitElement(&e, (int8_t)h, (uint32_t)MulDivArrondi((int32_t)duree, 161280, 480));
            e.velocite = d[o + 6] ? d[o + 6] : 1;
            InsereNote(portee, &e, entree + (uint32_t)MulDivArrondi((int32_t)t, 161280, 480), 1);
        }
        // Quantised only when the end mark was met; a list cut short keeps the times as read.
        if (marque)
            QuantifiePortee(partition, portee);
    }
    // Comes after the melody, since Finit adds rests from the end of its last note to the last
    // bar.
    return Finit(doc, s);
}
