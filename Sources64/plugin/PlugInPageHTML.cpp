// The page-export command and the parameters of the viewer's HTML interface.
// The table below is the one contract: the writer emits a parameter only
// when its condition holds, the reader sets the field it names back. Texts
// of the document (title, names, addresses) are escaped as XML before they
// reach the page, so a title cannot open an element of its own.
#include "PlugInPageHTML.h"

#include "BreArchiveAlbum.h"
#include "BreCGI.h"
#include "BreDocument.h"
#include "BreFiles.h"
#include "BreJukeboxListe.h"
#include "BrePlayKit.h"
#include "BreTexteXML.h"
#include "Folders.h"
#include "Memory.h"
#include "Paths.h"
#include "PlugInCache.h"
#include "PlugInChargement.h"
#include "PlugInCurseur.h"
#include "PlugInEntrees.h"
#include "PlugInEtat.h"
#include "PlugInSkins.h"
#include "PlugInTransport.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <strings.h>
#include <unistd.h>

namespace {

const char kExtensionAlbum[] = "zea";
const char kCheminPagePlugIn[] = "/cgi-bin/zmplug.pl";
// The class identifier of the viewer's browser control.
const char kClasseControle[] = "CLSID:6F3C2A91-4D7E-4B58-A0C3-9E21D5B7F04A";
const size_t kTitreMax = 254;

// Notes the working folder and goes back to it on leaving the scope, so the early returns of
// PlugInExportePage restore it too. If the folder could not be read, nothing is restored.
struct DossierSauve {
    char chemin[1024];
    bool valide;
    DossierSauve() { valide = TeloGetCurrentDir(chemin, (int32_t)sizeof chemin) != nullptr; }
    ~DossierSauve()
    {
        if (valide)
            TeloSetCurrentDir(chemin);
    }
};

// Null counts as empty text. The escaped block belongs to the caller of EchappeTexteXML, so it is
// copied and released here; a null result gives an empty string.
std::string Echappe(const char *texte)
{
    Ptr p = EchappeTexteXML(texte ? texte : "");
    if (!p)
        return std::string();
    std::string s(p);
    DisposePtrMem(p);
    return s;
}

// At most n bytes, never inside a UTF-8 sequence.
std::string Coupe(const char *texte, size_t n)
{
    size_t l = strlen(texte);
    if (l <= n)
        return texte;
    // Steps back while the first byte left out is a continuation byte. With "é" (C3 A9) and n = 1,
    // that byte is A9, so n drops to 0 and the whole character goes.
    while (n > 0 && ((uint8_t)texte[n] & 0xC0) == 0x80)
        n--;
    return std::string(texte, n);
}

// Compares what follows the last dot, without regard to case; a name without a dot has no
// extension and gives false.
Boolean Extension(const char *nom, const char *extension)
{
    const char *point = strrchr(nom, '.');
    return point && !strcasecmp(point + 1, extension);
}

// Writes each parameter twice, as a param line for the object element and as an attribute for the
// embed element. It appends to strings the caller owns and escapes the values itself, so callers
// pass raw text.
struct Parametres {
    std::string *lignes, *attributs;
    // The two forms may differ in value, as KBD_ENABLED does with "true" in the line and "1" in
    // the attribute.
    void Ajoute(const char *nom, const std::string &valeur, const std::string &valeurAttribut)
    {
        *lignes += "<param name=\"" + std::string(nom) + "\" value=\"" + Echappe(valeur.c_str()) + "\">\n";
        *attributs += " " + std::string(nom) + "=\"" + Echappe(valeurAttribut.c_str()) + "\"";
    }
    void Ajoute(const char *nom, const std::string &valeur) { Ajoute(nom, valeur, valeur); }
    void Nombre(const char *nom, int32_t n) { Ajoute(nom, std::to_string(n)); }
};

// The colour slots the page names, with their defaults (compared without
// regard to case).
struct CouleurPage {
    const char *nom;
    int16_t slot;
    const char *defaut;
};
// A slot equal to its default is left out of the page, and reading a page without it leaves the
// slot as it was. These texts must therefore match the colours a new state starts with, or an
// exported page changes colour.
const CouleurPage kCouleurs[] = {
    {"IMGBKCOLOR", kCouleurFondImage, "FFFFEE"},
    {"TITLEFRCOLOR", kCouleurTexteTitre, "000000"},
    {"TITLEBKCOLOR", kCouleurFondTitre, "E0E0E0"},
    {"SCROLLBKCOLOR", kCouleurFondDefilement, "E0E0E0"},
    {"SCROLLTHUMBCOLOR", kCouleurCurseurDefilement, "A0A0A0"},
    {"TITLEBKCOLPLAY", kCouleurFondTitreLecture, "a0a0a0"},
    {"TITLEFRCOLPLAY", kCouleurTexteTitreLecture, "0000FF"},
    {"MENUBKCOLOR1", kCouleurMenu1, "D0D0D0"},
    {"MENUBKCOLOR2", kCouleurMenu2, "E0E0E0"},
    {"TIMESLIDERBKCOLOR1", kCouleurBarreTemps1, "D0D0D0"},
    {"TIMESLIDERBKCOLOR2", kCouleurBarreTemps2, "E0E0E0"},
    {"DESKTOPCOLOR", kCouleurBureau, "808080"},
    {"TEXTSELECTCOLOR", kCouleurSelectionTexte, "00ff80"},
};

// The language codes by interface language index; 1 and 5 have none.
const char *const kLangues[] = {"fr", nullptr, "it", "dl", "es", nullptr, "pt", "nl"};
// The writer tests etat->langue against this before indexing, so an index of 8 or more writes no
// LANG.
const int kNbLangues = (int)(sizeof kLangues / sizeof kLangues[0]);

// Flags a page sets to "0": the field takes 0 (a switch) or 1 (a
// "disabled" byte).
struct Drapeau {
    const char *nom;
    // A pointer to member, so one row serves both the writer and the reader on whichever state
    // they are given.
    uint8_t EtatPlugIn::*champ;
    uint8_t EtatPlugIn::*montre; // the effective byte of a band, or null
    bool interdit;               // the field is set when the parameter is 0
};
const Drapeau kDrapeauxDebut[] = {
    {"PRINT", &EtatPlugIn::impressionInterdite, nullptr, true},
    {"SAVE", &EtatPlugIn::sauvegardeInterdite, nullptr, true},
    {"TRANSP", &EtatPlugIn::transpositionInterdite, nullptr, true},
    {"TEMPO", &EtatPlugIn::tempoInterdit, nullptr, true},
};
const Drapeau kDrapeauxCommandes[] = {
    {"PLAY", &EtatPlugIn::commandeLecture, nullptr, false},
    {"STOP", &EtatPlugIn::commandeStop, nullptr, false},
    {"CHANGE_VOLUME", &EtatPlugIn::commandeVolume, nullptr, false},
    {"FORWARD", &EtatPlugIn::commandeAvance, nullptr, false},
    {"BACKWARD", &EtatPlugIn::commandeRecul, nullptr, false},
};
// For the bands the writer looks at the setting, not at the effective byte, so a band shown or
// hidden for the moment does not alter the exported page. The reader sets both.
const Drapeau kDrapeauxBandes[] = {
    {"TITLE", &EtatPlugIn::titreReglage, &EtatPlugIn::titreMontre, false},
    {"MENU", &EtatPlugIn::menuReglage, &EtatPlugIn::menuMontre, false},
    {"TIMESLIDER", &EtatPlugIn::barreTempsReglage, &EtatPlugIn::barreTempsMontree, false},
    {"RATIO", &EtatPlugIn::garderProportions, nullptr, false},
    {"DISPLAYSIZE", &EtatPlugIn::afficheTaille, nullptr, false},
};
const Drapeau kDrapeauxAffichage[] = {
    {"DISPLAYTIME", &EtatPlugIn::afficheTemps, nullptr, false},
    {"DOCINFO", &EtatPlugIn::infosDocument, nullptr, false},
    {"DURATION", &EtatPlugIn::afficheDuree, nullptr, false},
};

// Writes a flag only in its "0" state. A "disabled" byte is written when it is set, a switch when
// it is clear: impressionInterdite at 1 gives PRINT "0", and commandeLecture at 0 gives PLAY "0".
// An absent flag means the other state.
void EcritDrapeaux(EtatPlugIn *etat, Parametres *p, const Drapeau *d, size_t n)
{
    for (size_t i = 0; i < n; i++)
        if ((etat->*d[i].champ != 0) == d[i].interdit)
            p->Ajoute(d[i].nom, "0");
}

// Returns true when the name is in this table, whatever the value, so the caller stops searching.
Boolean LitDrapeaux(EtatPlugIn *etat, const char *nom, const char *valeur, const Drapeau *d, size_t n)
{
    for (size_t i = 0; i < n; i++) {
        if (strcasecmp(nom, d[i].nom))
            continue;
        // Anything but these three texts counts as on, even an empty value. SAVE "off" makes zero
        // true and, the row being a "disabled" one, sets sauvegardeInterdite to 1; PLAY "off" sets
        // commandeLecture to 0.
        const bool zero = !strcmp(valeur, "0") || !strcasecmp(valeur, "off") || !strcasecmp(valeur, "false");
        const uint8_t v = (uint8_t)(d[i].interdit ? zero : !zero);
        etat->*d[i].champ = v;
        if (d[i].montre)
            etat->*d[i].montre = v;
        return true;
    }
    return false;
}

// The opposite default from LitDrapeaux: only these three texts are true, and an unknown or empty
// value is false.
Boolean Vrai(const char *valeur)
{
    return !strcasecmp(valeur, "1") || !strcasecmp(valeur, "true") || !strcasecmp(valeur, "on");
}

// Where the document's bytes are for the page: the fresh cache file of an
// album item, else the cached copy. False when the album item cannot be
// extracted.
Boolean NomSource(EtatPlugIn *etat, char *source, size_t taille)
{
    snprintf(source, taille, "%s", etat->nomCopieCache);
    if (!Extension(etat->nomFichier, kExtensionAlbum))
        return true;
    if (!PlugInOuvreCache(etat)) {
        CloseFile();
        return false;
    }
    IndexeArchiveAlbum();
    EntreeJukebox item;
    memset(&item, 0, sizeof item);
    Boolean ok = false;
    // numeroItem counts from 1 and the album index from 0; zero or a negative number selects the
    // first item.
    const int32_t numero = etat->numeroItem > 0 ? etat->numeroItem - 1 : 0;
    // The size read from the album is checked against the open file before it drives the copy
    // loop, which reads on from where LitEntreeAlbum leaves the file.
    if (LitEntreeAlbum(numero, &item) && item.fileSize > 0 && item.fileSize <= SonavelFileSize()) {
        // The item keeps the name its document had, and so its extension.
        const char *point = strrchr(item.itemTitle, '.');
        char nom[kTailleNomCache];
        // An item title without a dot gets the extension "zel".
        if (PlugInNomCache(nom, sizeof nom, point ? point + 1 : "zel")) {
            FILE *f = fopen(nom, "wb");
            ok = f != nullptr;
            for (int32_t i = 0; ok && i < item.fileSize; i++) {
                const int c = ReadCar();
                // An early end of the album or a failed write clears ok, which also ends the loop.
                ok = c >= 0 && fputc(c, f) != EOF;
            }
            // Closing flushes what is still buffered, so a failure here means the file is
            // incomplete and counts like a failed write.
            if (f && fclose(f) != 0)
                ok = false;
            // source changes only once the new file is complete; otherwise the partial file is
            // removed and source keeps the cached name.
            if (ok)
                snprintf(source, taille, "%s", nom);
            else
                unlink(nom);
        }
    }
    // Reached on success and on failure alike. The item was zeroed before the read, so the mixer
    // handle is null unless LitEntreeAlbum filled it.
    if (item.mixer)
        DisposeHandleMem(item.mixer);
    LibereIndexAlbum();
    CloseFile();
    return ok;
}

} // namespace

std::string PlugInAdressePagePlugIn(void) { return std::string("http://") + GetHoteEditeur() + kCheminPagePlugIn; }

// Replaces the content of both strings. Mostly values that differ from the viewer's defaults are
// written, so the constants tested here (20, 1.2, 16, 3, 7) must stay equal to the defaults of the
// state that reads the page.
void PlugInConstruitParametres(EtatPlugIn *etat, Boolean joue, std::string *lignes, std::string *attributs)
{
    lignes->clear();
    attributs->clear();
    Parametres p = {lignes, attributs};
    // The embed element carries the file name as its own attribute.
    *lignes += "<param name=\"FILENAME\" value=\"" + Echappe(etat->nomFichier) + "\">\n";
    EcritDrapeaux(etat, &p, kDrapeauxDebut, sizeof kDrapeauxDebut / sizeof *kDrapeauxDebut);
    // joue adds autoplay to a page exported during playback, even when the setting is off.
    if (etat->lectureAuto || joue)
        p.Ajoute("AUTOPLAY", "1");
    EcritDrapeaux(etat, &p, kDrapeauxCommandes, sizeof kDrapeauxCommandes / sizeof *kDrapeauxCommandes);
    if (etat->hauteurTitreReglage != 20)
        p.Nombre("TITLEHEIGHT", etat->hauteurTitreReglage);
    EcritDrapeaux(etat, &p, kDrapeauxBandes, sizeof kDrapeauxBandes / sizeof *kDrapeauxBandes);
    // High quality and medium smoothing are the unwritten defaults; PlugInLitParametre takes any
    // other text for them too.
    if (etat->qualite == 0)
        p.Ajoute("QUALITY", "LOW");
    else if (etat->qualite == 1)
        p.Ajoute("QUALITY", "MEDIUM");
    if (etat->antialiasing == 0)
        p.Ajoute("ANTIALIAS", "OFF");
    else if (etat->antialiasing == 2)
        p.Ajoute("ANTIALIAS", "HIGH");
    if (etat->afficheNom)
        p.Ajoute("DISPLAYNAME", "on", "ON");
    EcritDrapeaux(etat, &p, kDrapeauxAffichage, sizeof kDrapeauxAffichage / sizeof *kDrapeauxAffichage);
    // One parameter carries two fields, and a cut voice wins over an inactive one. On reading, any
    // value other than "0" and "INACTIVE" clears both.
    if (etat->chantCoupe)
        p.Ajoute("SING", "0");
    else if (etat->chantInactif)
        p.Ajoute("SING", "INACTIVE");
    if (etat->parolesCoupees)
        p.Ajoute("LYRICS", "0");
    // The scale travels in hundredths: 1.5 is written as 150. The small term added before the cut
    // keeps a product such as 139.99999 from becoming 139. A scale within 0.1 of 1.2 is not
    // written.
    if (fabsf(etat->echelleParoles - 1.2f) > 0.1f)
        p.Nombre("LYRICSSCALE", (int16_t)(etat->echelleParoles * 100.0f + 0.0001f));
    if (etat->margePapier != 16)
        p.Nombre("PAPERMARGIN", etat->margePapier);
    for (const CouleurPage &c : kCouleurs) {
        char texte[8];
        PlugInCouleurEnTexte(&etat->couleurs[c.slot], texte);
        if (strcasecmp(texte, c.defaut))
            p.Ajoute(c.nom, texte);
    }
    if (etat->langue < kNbLangues && kLangues[etat->langue])
        p.Ajoute("LANG", kLangues[etat->langue]);
    // METRONOME_BARS implies that the metronome is shown, since the reader switches it on with the
    // count, so one of the two parameters is enough. TWO_PAGES and ALLOW_TWO_PAGES below work the
    // same way.
    if (etat->afficheMetronome)
        p.Nombre("METRONOME_BARS", etat->mesuresDecompte);
    else
        p.Ajoute("DISPLAY_METRONOME", "0");
    if (!etat->vuesPermises)
        p.Ajoute("ALLOW_VIEWS", "0");
    if (etat->deuxPagesPermises)
        p.Nombre("TWO_PAGES", etat->deuxPages);
    else
        p.Ajoute("ALLOW_TWO_PAGES", "0");
    if (etat->clavierPermis)
        p.Ajoute("KBD_ENABLED", "true", "1");
    if (etat->clavierMontre)
        p.Ajoute("KBD_DISPLAYED", "true", "1");
    if (etat->clavier.premiereOctave != 3)
        p.Nombre("KBD_FIRST_OCTAVE", etat->clavier.premiereOctave);
    if (etat->clavier.nbOctaves != 7)
        p.Nombre("KBD_NB_OCTAVES", etat->clavier.nbOctaves);
}

// Tries the flag tables, then the single names, then the colours, without regard to case. True
// means that the name is known, not that the value made sense; a null name or value gives false.
Boolean PlugInLitParametre(EtatPlugIn *etat, const char *nom, const char *valeur)
{
    if (!nom || !valeur)
        return false;
    if (LitDrapeaux(etat, nom, valeur, kDrapeauxDebut, sizeof kDrapeauxDebut / sizeof *kDrapeauxDebut) ||
        LitDrapeaux(etat, nom, valeur, kDrapeauxCommandes, sizeof kDrapeauxCommandes / sizeof *kDrapeauxCommandes) ||
        LitDrapeaux(etat, nom, valeur, kDrapeauxBandes, sizeof kDrapeauxBandes / sizeof *kDrapeauxBandes) ||
        LitDrapeaux(etat, nom, valeur, kDrapeauxAffichage, sizeof kDrapeauxAffichage / sizeof *kDrapeauxAffichage))
        return true;
    // Text that is not a number gives 0, which the numeric parameters below then store.
    const int n = atoi(valeur);
    // Both names set the same field, so the one read last wins; a name too long for the field is
    // cut.
    if (!strcasecmp(nom, "FILENAME") || !strcasecmp(nom, "src")) {
        snprintf(etat->nomFichier, sizeof etat->nomFichier, "%s", valeur);
    } else if (!strcasecmp(nom, "AUTOPLAY")) {
        etat->lectureAuto = Vrai(valeur);
    } else if (!strcasecmp(nom, "TITLEHEIGHT")) {
        // Sets the configured height and the current one together, so the change holds at once.
        etat->hauteurTitreReglage = etat->hauteurTitre = (uint16_t)n;
    } else if (!strcasecmp(nom, "QUALITY")) {
        etat->qualite = !strcasecmp(valeur, "LOW") ? 0 : !strcasecmp(valeur, "MEDIUM") ? 1 : 2;
    } else if (!strcasecmp(nom, "ANTIALIAS")) {
        etat->antialiasing = !strcasecmp(valeur, "OFF") ? 0 : !strcasecmp(valeur, "HIGH") ? 2 : 1;
    } else if (!strcasecmp(nom, "DISPLAYNAME")) {
        etat->afficheNom = Vrai(valeur);
    } else if (!strcasecmp(nom, "SING")) {
        etat->chantCoupe = !strcmp(valeur, "0");
        etat->chantInactif = !strcasecmp(valeur, "INACTIVE");
    } else if (!strcasecmp(nom, "LYRICS")) {
        etat->parolesCoupees = !strcmp(valeur, "0");
    } else if (!strcasecmp(nom, "LYRICSSCALE")) {
        etat->echelleParoles = (float)n / 100.0f;
    } else if (!strcasecmp(nom, "PAPERMARGIN")) {
        etat->margePapier = (uint16_t)n;
    } else if (!strcasecmp(nom, "LANG")) {
        // An unknown code leaves the language as it was, and the call still returns true.
        for (int i = 0; i < kNbLangues; i++)
            if (kLangues[i] && !strcasecmp(valeur, kLangues[i]))
                etat->langue = (uint16_t)i;
    } else if (!strcasecmp(nom, "METRONOME_BARS")) {
        etat->afficheMetronome = 1;
        etat->mesuresDecompte = (int16_t)n;
    } else if (!strcasecmp(nom, "DISPLAY_METRONOME")) {
        etat->afficheMetronome = strcmp(valeur, "0") != 0;
    } else if (!strcasecmp(nom, "ALLOW_VIEWS")) {
        etat->vuesPermises = strcmp(valeur, "0") != 0;
    } else if (!strcasecmp(nom, "TWO_PAGES")) {
        etat->deuxPagesPermises = 1;
        etat->deuxPages = n != 0;
    } else if (!strcasecmp(nom, "ALLOW_TWO_PAGES")) {
        etat->deuxPagesPermises = strcmp(valeur, "0") != 0;
    } else if (!strcasecmp(nom, "KBD_ENABLED")) {
        etat->clavierPermis = Vrai(valeur);
    } else if (!strcasecmp(nom, "KBD_DISPLAYED")) {
        etat->clavierMontre = Vrai(valeur);
    } else if (!strcasecmp(nom, "KBD_FIRST_OCTAVE")) {
        etat->clavier.premiereOctave = (int16_t)n;
    } else if (!strcasecmp(nom, "KBD_NB_OCTAVES")) {
        etat->clavier.nbOctaves = (int16_t)n;
    } else {
        for (const CouleurPage &c : kCouleurs)
            if (!strcasecmp(nom, c.nom)) {
                etat->couleurs[c.slot] = PlugInTexteEnCouleur(valeur);
                return true;
            }
        return false;
    }
    return true;
}

// Puts the embed element inside the object element: a browser that cannot use the object's class
// falls back to the embed, so both must carry the same settings.
std::string PlugInTextePage(EtatPlugIn *etat, Boolean joue, const char *adresseDocument)
{
    std::string lignes, attributs;
    PlugInConstruitParametres(etat, joue, &lignes, &attributs);
    const std::string plug = Echappe(PlugInAdressePagePlugIn().c_str());
    const std::string document = Echappe(adresseDocument);
    std::string s;
    s += "<!DOCTYPE html PUBLIC \"-//w3c//dtd html 4.0 transitional//en\">\n";
    s += "<html><head>\n";
    s += "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">\n";
    // The title is cut before it is escaped; the other way round, the cut could split an entity
    // such as &amp; in two.
    s += "<title>" + Echappe(Coupe(etat->titre, kTitreMax).c_str()) + "</title>\n";
    s += "<meta name=\"GENERATOR\" content=\"Zelvor Music Plugin\">\n";
    s += "</head>\n";
    s += "<script language=\"javascript\" type=\"text/javascript\">\nfunction FullScreen()\n{\n"
         "self.moveTo(0,0);\nself.resizeTo(screen.availWidth,screen.availHeight);\n}\n</script>\n";
    s += "<body onLoad=\"FullScreen();\">\n";
    s += std::string("<OBJECT CLASSID=\"") + kClasseControle + "\" border=\"0\" width=\"100%\" height=\"100%\">\n";
    s += "<param name=\"type\" value=\"" kTypeMimePlugIn "\"/>\n";
    s += "<param name=\"pluginspage\" value=\"" + plug + "\"/>\n";
    s += "<param name=\"src\" value=\"" + document + "\"/>\n";
    s += "<param name=\"width\" value=\"100%\"/>\n<param name=\"height\" value=\"100%\"/>\n"
         "<param name=\"fullscreen\" value=\"off\"/>\n";
    // These lines and the attributes below were escaped when they were built and must not be
    // escaped again.
    s += lignes;
    s += "<embed type=\"" kTypeMimePlugIn "\" pluginspage=\"" + plug +
         "\" FULLSCREEN=\"off\" SOUNDBASELOGO=\"off\" src=\"" + document + "\" filename=\"" +
         Echappe(etat->nomFichier) + "\" width=\"100%\" height=\"100%\"" + attributs + " />\n";
    s += "</OBJECT>\n</body>\n</html>\n";
    return s;
}

// Writes beside the target and then renames, so a failed write leaves an existing page as it was.
// Both names lie in the same folder, which rename needs to replace the file in one step.
Boolean PlugInEcritFichierPage(const char *chemin, const std::string &texte)
{
    const std::string temporaire = std::string(chemin) + ".tmp";
    FILE *f = fopen(temporaire.c_str(), "w");
    if (!f)
        return false;
    Boolean ok = fwrite(texte.data(), 1, texte.size(), f) == texte.size();
    // The call stands before ok so that it runs even after a failed write; the same order below
    // makes sure that the file is closed.
    ok = fflush(f) == 0 && ok;
    ok = fclose(f) == 0 && ok;
    ok = ok && rename(temporaire.c_str(), chemin) == 0;
    if (!ok)
        unlink(temporaire.c_str());
    return ok;
}

void PlugInExportePage(EtatPlugIn *etat)
{
    DossierSauve sauve;
    // The rest relies on this folder being current: it is read back just below, and NomSource and
    // access use names relative to it.
    PlugInFixeDossierCache();
    char dossier[1024];
    if (!TeloGetCurrentDir(dossier, (int32_t)sizeof dossier))
        return;
    size_t l = strlen(dossier);
    // Adds the closing slash only if there is room for it and the terminator, because file names
    // are appended directly to this text.
    if (l && dossier[l - 1] != '/' && l + 1 < sizeof dossier)
        dossier[l++] = '/', dossier[l] = 0;
    char source[kTailleNomCache];
    if (!NomSource(etat, source, sizeof source))
        return;
    // A document the viewer reads in its own folder (the jukebox's) is
    // named there: the cache holds no copy of it.
    std::string dossierDocument = dossier;
    if (access(source, R_OK) != 0 && etat->adressePage[0] == '/') {
        dossierDocument = etat->adressePage;
        if (dossierDocument.back() != '/')
            dossierDocument += '/';
    }
    // Worked out before the stop below, which would change the answer, and passed on to the page
    // so that playback starts again there.
    const Boolean joue = etat->document && PlugInGetJoue() == etat && EstDocumentJoue(etat->document);
    if (joue) {
        PlugInArrete(etat, true);
    } else if (etat->lectureAuto) {
        // A view that is not playing but set to start by itself gives up its document and its
        // pause position, and is no longer the playing one.
        PlugInRelacheDocument(etat);
        etat->positionPause = 0;
        if (PlugInGetJoue() == etat)
            PlugInSetJoue(nullptr);
    }
    const std::string adresseDocument = "file://" + dossierDocument + source;
    // The page always goes in the cache folder, even when the document lies elsewhere, and keeps
    // the source's extension: a.zel gives a.zel.htm.
    const std::string page = std::string(dossier) + source + ".htm";
    if (!PlugInEcritFichierPage(page.c_str(), PlugInTextePage(etat, joue, adresseDocument.c_str())))
        return;
    const std::string adressePage = "file://" + page;
    if (NPN_GetURL(etat->instanceHote, adressePage.c_str(), "_blank") != 0)
        TeloOpenDocument(page.c_str());
    char navigateur[256] = "";
    if (PlugInHoteNavigateur(etat, navigateur, (int32_t)sizeof navigateur)) {
        if (strstr(navigateur, "Firefox"))
            PlugInHoteOuvrePage(etat, adressePage.c_str());
        else
            TeloOpenDocument(page.c_str());
    } else {
        NPN_GetURL(etat->instanceHote, adressePage.c_str(), "_blank");
    }
}

extern "C" {

// C entry point that applies one parameter to the state given by GetEtatPlugIn.
Boolean PlugInFixeParametre(const char *nom, const char *valeur)
{
    return PlugInLitParametre(GetEtatPlugIn(), nom, valeur);
}

// Gives the embed attributes alone; the param lines are built and dropped. The text is cut to
// taille - 1 bytes plus the terminator, and nothing is written when taille is zero or less.
void PlugInGetAttributsPage(char *texte, int32_t taille)
{
    std::string lignes, attributs;
    PlugInConstruitParametres(GetEtatPlugIn(), false, &lignes, &attributs);
    if (taille > 0)
        snprintf(texte, (size_t)taille, "%s", attributs.c_str());
}

} // extern "C"
