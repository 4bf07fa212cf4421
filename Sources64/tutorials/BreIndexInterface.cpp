// The interface index (see the header).
#include "BreIndexInterface.h"

#include "BreAide.h"
#include "BreClavierMap.h"
#include "BreFiles.h"
#include "BreIndexAide.h"
#include "BreLangue.h"
#include "BreRessources.h"
#include "BreVideoCatalogue.h"
#include "KitsPercussion.h"
#include "Memory.h"
#include "Menus.h"
#include "Resources.h"
#include "SingleByteText.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Writes a searchable description of the program's own interface into a temporary file: tutorials,
// menu items, dialog items and string lists, as tagged entries. ConstruitIndexInterface drives the
// writers in a fixed order. EcritIndexMenu records in sMenus the path and shortcut of the items it
// writes, and LocaliseDialogue later looks there to say which menu command opens a dialog, so the
// menus must come first. Texts come largely from resources, whose bytes are copied and decoded by
// hand with bounds checks, and the recurring words come from sLabels, loaded by LitLabels.
const ResType kTypeDITL = TELO_FOURCC('D', 'I', 'T', 'L');
const ResType kTypeDLOG = TELO_FOURCC('D', 'L', 'O', 'G');
const ResType kTypeOngl = TELO_FOURCC('O', 'n', 'g', 'l');
const ResType kTypeTong = TELO_FOURCC('T', 'o', 'n', 'g');
const ResType kTypeAidm = TELO_FOURCC('A', 'i', 'd', 'm');
const ResType kTypePOTA = TELO_FOURCC('P', 'O', 'T', 'A');
const ResType kTypeROTA = TELO_FOURCC('R', 'O', 'T', 'A');
const int16_t kMenuPalettes = 1006;
const int16_t kCarPommeTitre = 20;
const int32_t kEnteteItemDITL = 14;

// What LocaliseDialogue needs to describe the command behind a dialog. commande holds the menu
// number times 65536 plus the item number.
struct EntreeMenu {
    int32_t commande;
    std::string chemin, raccourci;
};
std::vector<EntreeMenu> sMenus;
// Numbered from 1 like the string list, so slot 0 stays empty.
std::string sLabels[11];

std::string Label(int16_t n) { return GetIndChaine(kListeLabelsIndexAide, n); }

// The ten words of the entries, read anew by each writer (the language may
// have changed).
void LitLabels()
{
    for (int16_t n = 1; n <= 10; n++)
        sLabels[n] = Label(n);
}

// Gives what LitLabels last loaded, for n from 1 to 10; before the first load the text is empty.
const std::string &L(int n) { return sLabels[n]; }

std::string Guillemets(const std::string &t) { return "\"" + t + "\""; }

// A tab name becomes one field of the space-separated location built by Localisation, where an
// inner space would split it: "Tempo map" becomes "Tempo_map".
std::string Espaces(std::string t)
{
    for (char &c : t)
        if (c == ' ')
            c = '_';
    return t;
}

// The text is passed as an argument, not as the format, so a percent sign in a menu or dialog text
// is written as it stands.
void Ecrit(int16_t fichier, const std::string &texte) { EcritIndexAide(fichier, "%s", texte.c_str()); }

// Resource words are big-endian: the bytes 0x03 0xED give 1005.
uint16_t Mot(const uint8_t *p) { return (uint16_t)(p[0] << 8 | p[1]); }

// The bytes of a resource, copied (empty when missing).
std::vector<uint8_t> Octets(Handle h)
{
    // The copy stays valid whatever later resource calls do to the handle.
    std::vector<uint8_t> v;
    if (h && *h)
        v.assign((const uint8_t *)*h, (const uint8_t *)*h + GetHandleSize(h));
    return v;
}

std::string Elague(const std::string &t)
{
    size_t a = 0, b = t.size();
    while (a < b && isspace((unsigned char)t[a]))
        a++;
    while (b > a && isspace((unsigned char)t[b - 1]))
        b--;
    return t.substr(a, b - a);
}

// Null gives an empty text. The conversion works in place in a fixed buffer, so a long text is
// first cut to kMenuTextBytes * 2 - 1 bytes.
std::string MacRoman(const char *utf8)
{
    char texte[kMenuTextBytes * 2];
    snprintf(texte, sizeof texte, "%s", utf8 ? utf8 : "");
    UTFToMacRoman(texte);
    return texte;
}

// A length-prefixed text at the start of the bytes.
std::string TextePascal(const std::vector<uint8_t> &v, size_t debut)
{
    if (v.size() <= debut)
        return "";
    // A length byte that runs past the data is reduced to the bytes present.
    size_t n = v[debut];
    if (debut + 1 + n > v.size())
        n = v.size() - debut - 1;
    return std::string((const char *)v.data() + debut + 1, n);
}

std::string TitreDialogue(int16_t id)
{
    Handle h = GetResource(kTypeDLOG, id);
    const std::vector<uint8_t> v = Octets(h);
    // A DLOG holds 20 bytes before its title: the rectangle (8), the window kind, visible and
    // close box words (6), the reference constant (4) and the item list number (2).
    if (v.size() <= 20)
        return "???";
    return TextePascal(v, 20);
}

// The text runs to the first zero or, without one, to the end of the resource; a missing resource
// gives an empty string.
std::string PageAide(int16_t id)
{
    const std::vector<uint8_t> v = Octets(GetResource(kTypeHtmh, id));
    size_t n = 0;
    while (n < v.size() && v[n])
        n++;
    return std::string((const char *)v.data(), n);
}

// Finds the help text of one dialog item. The resource is a count word, then for each record an
// item number word and a zero-terminated text without padding: 00 01 00 05 "Hi" 00 gives "Hi" for
// item 5 and an empty string for any other.
std::string TexteAidm(const std::vector<uint8_t> &v, int16_t item)
{
    if (v.size() < 2)
        return "";
    const uint16_t n = Mot(v.data());
    size_t p = 2;
    for (uint16_t i = 0; i < n && p + 2 <= v.size(); i++) {
        const uint16_t numero = Mot(&v[p]);
        p += 2;
        size_t fin = p;
        while (fin < v.size() && v[fin])
            fin++;
        if (numero == (uint16_t)item)
            return std::string((const char *)&v[p], fin - p);
        p = fin + 1;
    }
    return "";
}

// The items of an item list: (type, rect height, text).
struct ItemDITL {
    uint8_t type;
    int16_t hauteur;
    std::string texte;
};
std::vector<ItemDITL> ItemsDITL(const std::vector<uint8_t> &v)
{
    std::vector<ItemDITL> items;
    if (v.size() < 2)
        return items;
    // An item list stores its count minus one, so the word 0xFFFF means an empty list.
    const int32_t n = (int16_t)Mot(v.data()) + 1;
    size_t p = 2;
    for (int32_t i = 0; i < n && p + kEnteteItemDITL <= v.size(); i++) {
        // In an item, 4 reserved bytes come first, then the rectangle as top, left, bottom, right,
        // the type at 12 and the text length at 13.
        const int16_t haut = (int16_t)Mot(&v[p + 4]), bas = (int16_t)Mot(&v[p + 8]);
        const uint8_t type = v[p + 12], longueur = v[p + 13];
        // A truncated item ends the walk; the items read before it are kept.
        if (p + kEnteteItemDITL + longueur > v.size())
            break;
        items.push_back({type, (int16_t)(bas - haut), std::string((const char *)&v[p + kEnteteItemDITL], longueur)});
        // Item texts are padded to an even length: a text of 5 bytes takes 14 + 5 + 1 = 20 bytes.
        p += kEnteteItemDITL + longueur + (longueur & 1);
    }
    return items;
}

// Ties a dialog to the menu item that opens it. The numbers must follow the menu resources: if an
// item moves, its row here has to change too.
struct OuvertureMenu {
    int16_t dialogue, menu, item;
};
const OuvertureMenu kOuverturesMenus[] = {
    {1005, 1003, 4},  {1006, 1003, 2},  {1010, 1003, 6},  {1015, 1003, 12}, {1016, 130, 1},   {1020, 132, 3},
    {1021, 135, 1},   {1022, 1003, 12}, {1025, 1003, 12}, {1030, 1004, 9},  {1031, 1007, 2},  {1032, 1001, 17},
    {1033, 1004, 11}, {1036, 1003, 7},  {1037, 1004, 14}, {1038, 1009, 3},  {1039, 1009, 3},  {1042, 1001, 21},
    {1046, 1009, 6},  {1047, 128, 1},   {1048, 128, 2},   {1051, 131, 1},   {1056, 1001, 1},  {1065, 1009, 6},
    {1068, 1009, 7},  {1069, 1007, 1},  {1080, 1004, 8},  {1081, 1003, 12}, {1088, 1003, 12}, {1091, 1001, 21},
    {1092, 1001, 16}, {1096, 1003, 15}, {1097, 131, 3},   {1098, 1007, 9},  {1111, 1003, 13}, {1113, 1003, 5},
    {1114, 1004, 4},  {1117, 142, 7},   {1118, 142, 9},   {1120, 137, 19},  {1121, 1009, 8},  {1125, 1003, 4},
    {1127, 1011, 2},  {1130, 1009, 6},  {1132, 1004, 6},  {1134, 1003, 12}, {1136, 1003, 12}, {1140, 1003, 4},
    {1141, 1006, 7},  {1145, 1004, 7},  {1148, 128, 7},   {1150, 1007, 4},  {1151, 1003, 4},  {1156, 1003, 4},
    {1159, 129, 8},   {1163, 148, 1},   {1170, 1003, 1},  {1181, 142, 1},   {2000, 1003, 11}, {2010, 1004, 2},
    {5000, 1009, 1},  {5100, 130, 2},   {5200, 1004, 1},  {8000, 1000, 9},  {8100, 1003, 12}, {10003, 1003, 10},
};
// The same link for dialogs reached through an item of menu kMenuPalettes. LocaliseDialogue uses
// it when no row of kOuverturesMenus matches.
struct OuverturePalette {
    int16_t dialogue, item;
};
const OuverturePalette kOuverturesPalettes[] = {
    {1012, 12},  {1067, 12},  {1126, 12},  {1043, 17},  {1099, 28},  {1110, 29},  {1040, 30},
    {1072, 30},  {1169, 30},  {10001, 41}, {10002, 41}, {10007, 41}, {10008, 41}, {10010, 41},
    {10100, 41}, {10101, 41}, {10102, 41}, {10103, 41},
};
// Gives the dialog that shows a set of tabs, from the number of its Tong resource.
struct DialogueOnglets {
    int16_t tong, dialogue;
};
const DialogueOnglets kDialoguesOnglets[] = {{1000, 5000}, {1001, 1100}, {1002, 7000}, {1003, 2010}, {1004, 8100},
                                             {1005, 5100}, {1006, 5200}, {1007, 1180}, {10010, 10010}};

// The pointer aims into sMenus, so it holds until the table is next added to or cleared.
const EntreeMenu *CommandeMenu(int32_t commande)
{
    for (const EntreeMenu &e : sMenus)
        if (e.commande == commande)
            return &e;
    return nullptr;
}

// Gives an empty text when the menu or the item does not exist.
std::string TexteItemMenu(int16_t menu, int16_t item)
{
    MenuHandle m = GetMHandle(menu);
    MenuItemRec *r = m ? telo_localise_item_menu(m, item) : nullptr;
    return r && r->text ? MacRoman(r->text) : "";
}

} // namespace

// EcritIndexMenu adds to the table without looking for duplicates, and CommandeMenu returns the
// first match, so without clearing, a later build would find the old paths.
void VideTableMenusIndex(void) { sMenus.clear(); }

// Writes one entry for each item of a menu, then goes down into its submenus with the item's path
// as parent. A null or empty parent marks a top-level menu, whose own title starts the path. An
// unknown menu writes nothing.
void EcritIndexMenu(int16_t fichier, const char *parent, int16_t menu)
{
    MenuHandle m = GetMHandle(menu);
    if (!m || !*m)
        return;
    LitLabels();
    std::string titre;
    if (!parent || !*parent) {
        titre = MacRoman((*m)->title);
        // The Apple menu's title is the single character 20, which cannot be searched for, so a
        // word from the labels stands in for it.
        if (!titre.empty() && titre[0] == kCarPommeTitre)
            titre = L(7);
    }
    const int16_t n = CountMItems(m);
    for (int16_t i = 1; i <= n; i++) {
        MenuItemRec *r = telo_localise_item_menu(m, i);
        if (!r)
            continue;
        std::string texte = MacRoman(r->text);
        // Removes the dots of an ellipsis, so "Open..." is indexed as "Open".
        while (!texte.empty() && texte.back() == '.')
            texte.pop_back();
        // Separators and very short items are passed over, together with any submenu they carry.
        if (texte.size() <= 3)
            continue;
        const std::string chemin = (parent && *parent ? std::string(parent) : titre) + ">" + texte;
        // The help of a menu is in the string list numbered 10000 higher, shifted by one: item 4
        // of menu 1003 uses string 5 of list 11003.
        const std::string aide = GetIndChaine((int16_t)(menu + 10000), (int16_t)(i + 1));
        int16_t sousMenu = r->submenuID;
        // In the classic Menu Manager form, a special key value marks a hierarchical item and its
        // mark character holds the submenu's number.
        if (sousMenu <= 0 && r->cmdKey == kMenuHierarchicalKey)
            sousMenu = r->mark;
        std::string raccourci;
        if (r->cmdKey && r->cmdKey != kMenuHierarchicalKey) {
            raccourci = "Ctrl";
            if (r->modifiers & kMenuShiftModifier)
                raccourci += "+Shift";
            if (r->modifiers & kMenuOptionModifier)
                raccourci += "+Alt";
            raccourci += "+";
            raccourci += (char)r->cmdKey;
        }
        // Item 4 of menu 1003 gives 1003 * 65536 + 4 = 65732612, the form LocaliseDialogue
        // rebuilds from kOuverturesMenus to find the entry.
        const int32_t commande = (int32_t)menu * 65536 + i;
        std::string entree;
        // An item that opens a submenu is not a command in itself, so its entry gets no location.
        if (sousMenu <= 0)
            entree = "{A" + std::to_string(commande) + "}";
        entree += "{T" + chemin + "}" + L(1) + " " + Guillemets(chemin);
        if (!raccourci.empty())
            entree += "\r" + L(8) + ": " + raccourci;
        if (!aide.empty())
            entree += "\r" + L(5) + ": " + aide;
        entree += "{E}\r";
        Ecrit(fichier, entree);
        sMenus.push_back({commande, chemin, raccourci});
        // The comparison keeps a menu that names itself as its submenu from recursing without end.
        if (sousMenu > 0 && sousMenu != menu)
            EcritIndexMenu(fichier, chemin.c_str(), sousMenu);
    }
}

// Works out how a user reaches item list d. It first checks whether d is a tab of a larger dialog,
// then looks for the menu command or palette that opens that dialog, and builds the path and the
// sentence describing it. Returns the command, or -1 when no menu row matches, palettes included.
// `onglet` ends as the tab's name, or a run of question marks. sMenus must already hold the menus,
// otherwise the path lacks its command.
int32_t LocaliseDialogue(int16_t d, std::string *chemin, std::string *description, std::string *onglet,
                         int16_t *listeOnglet, int16_t *itemOnglet)
{
    *listeOnglet = *itemOnglet = 0;
    onglet->clear();
    LitLabels();
    int16_t dialogue = d;
    // The tab whose item list is d, and its tabbed dialog.
    const int16_t nOngl = CountResources(kTypeOngl);
    for (int16_t i = 1; i <= nOngl; i++) {
        Handle h = GetIndResource(kTypeOngl, i);
        const std::vector<uint8_t> v = Octets(h);
        size_t fin = 0;
        while (fin < v.size() && v[fin])
            fin++;
        // A tab resource is a zero-terminated name followed by the number of its item list; fin +
        // 3 covers the zero and that word.
        if (fin + 3 > v.size() || (int16_t)Mot(&v[fin + 1]) != d)
            continue;
        int16_t idOngl = 0;
        ResType type = 0;
        char nom[256];
        GetResInfo(h, &idOngl, &type, nom);
        *onglet = "?";
        // From here d is known to be a tab, not a dialog, so its number must not be looked up as
        // one; 0 stands for a dialog not found yet.
        dialogue = 0;
        const int16_t nTong = CountResources(kTypeTong);
        for (int16_t t = 1; t <= nTong && dialogue == 0; t++) {
            Handle ht = GetIndResource(kTypeTong, t);
            const std::vector<uint8_t> w = Octets(ht);
            if (w.size() < 2)
                continue;
            const uint16_t compte = Mot(w.data());
            for (uint16_t k = 0; k < compte && 2 + 2 * (size_t)k + 2 <= w.size(); k++) {
                if ((int16_t)Mot(&w[2 + 2 * k]) != idOngl)
                    continue;
                int16_t idTong = 0;
                GetResInfo(ht, &idTong, &type, nom);
                *onglet = Espaces(std::string((const char *)v.data(), fin));
                // Marks that the tab set was found even if kDialoguesOnglets lacks it, which ends
                // the outer loop; the mark is turned back into 0 afterwards.
                dialogue = -1;
                for (const DialogueOnglets &o : kDialoguesOnglets)
                    if (o.tong == idTong)
                        dialogue = o.dialogue;
                break;
            }
        }
        if (dialogue < 0)
            dialogue = 0;
        break;
    }
    const std::string titre = dialogue ? TitreDialogue(dialogue) : "???";
    int32_t commande = -1;
    int16_t palette = 0;
    // Both tables are read to their end, so if a dialog had two rows the later one would count.
    // Testing dialogue keeps an unknown dialog from matching.
    for (const OuvertureMenu &o : kOuverturesMenus)
        if (o.dialogue == dialogue && dialogue)
            commande = (int32_t)o.menu * 65536 + o.item;
    for (const OuverturePalette &o : kOuverturesPalettes)
        if (o.dialogue == dialogue && dialogue)
            palette = o.item;
    // These two dialogs are described through an item of another item list, whose text is added at
    // the end of the path below.
    if (dialogue == 1130) {
        *listeOnglet = 1065;
        *itemOnglet = 16;
    } else if (dialogue == 1140) {
        *listeOnglet = 1005;
        *itemOnglet = 25;
    }
    if (commande >= 0) {
        const EntreeMenu *e = CommandeMenu(commande);
        *chemin = e ? e->chemin : "";
        *description = L(1) + " " + Guillemets(*chemin) + "\r";
        if (e && !e->raccourci.empty())
            *description += L(8) + ": " + Guillemets(e->raccourci) + "\r";
    } else if (palette) {
        const std::string texte = "Palette " + Guillemets(TexteItemMenu(kMenuPalettes, palette));
        *chemin = texte + ">" + titre;
        *description = texte + " \r" + L(2) + " " + Guillemets(titre) + "\r";
    } else {
        *chemin = titre;
        *description = L(2) + " " + Guillemets(titre) + "\r";
    }
    // Without a tab the name becomes question marks rather than staying empty, so the location
    // keeps its second field.
    if (!onglet->empty()) {
        *chemin += ">" + *onglet;
        *description += L(4) + " " + Guillemets(*onglet) + " ";
    } else {
        *onglet = "????";
    }
    if (*listeOnglet > 0) {
        const std::vector<ItemDITL> items = ItemsDITL(Octets(GetResource(kTypeDITL, *listeOnglet)));
        // Item numbers start at 1, and a list that is missing or too short adds nothing.
        if (*itemOnglet >= 1 && *itemOnglet < (int16_t)items.size() + 1) {
            const std::string &texte = items[*itemOnglet - 1].texte;
            *chemin += ">" + texte;
            if (!texte.empty())
                *description += L(3) + ": " + texte;
        }
    }
    return commande;
}

namespace {

std::string Localisation(int32_t commande, const std::string &onglet, int16_t d, int16_t j, int16_t liste,
                         int16_t item)
{
    char texte[512];
    snprintf(texte, sizeof texte, "%d %s %d %d %d %d", (int)commande, onglet.c_str(), d, j, liste, item);
    return texte;
}

// Goes through the item lists rather than the dialogs, so tabs, which have an item list of their
// own, are covered as well. The same number d also selects the help texts and the help page.
void EcritElementsDialogues(int16_t fichier)
{
    const int16_t n = CountResources(kTypeDITL);
    for (int16_t index = 1; index <= n; index++) {
        Handle h = GetIndResource(kTypeDITL, index);
        if (!h)
            continue;
        int16_t d = 0;
        ResType type = 0;
        char nom[256];
        GetResInfo(h, &d, &type, nom);
        const std::vector<ItemDITL> items = ItemsDITL(Octets(h));
        const std::vector<uint8_t> aidm = Octets(GetResource(kTypeAidm, d));
        std::string chemin, description, onglet;
        int16_t listeOnglet = 0, itemOnglet = 0;
        const int32_t commande = LocaliseDialogue(d, &chemin, &description, &onglet, &listeOnglet, &itemOnglet);
        const std::string page = PageAide(d);
        // The page marker is written once ahead of the dialog's entries, and left empty when there
        // is no page, so they do not fall under the previous dialog's marker.
        Ecrit(fichier, page.empty() ? std::string("{N}") : "{N" + page + "}");
        for (int16_t j = 1; j <= (int16_t)items.size(); j++) {
            const ItemDITL &it = items[j - 1];
            std::string texte = it.texte;
            // A static text taller than 16 pixels may hold the number of a text resource instead
            // of words. The mask drops the disabled bit, so 0x88 also counts as 8, and a height
            // under 61 picks POTA, the rest ROTA.
            if ((it.type & 0x7F) == 8 && it.hauteur > 16) {
                const int16_t id = (int16_t)atoi(texte.c_str());
                const std::vector<uint8_t> r =
                    Octets(GetResource(it.hauteur < 61 ? kTypePOTA : kTypeROTA, id));
                if (!r.empty())
                    texte = TextePascal(r, 0);
            }
            texte = Elague(texte);
            // A text that starts with a digit is dropped, which also covers a resource number that
            // led to no text.
            if (!texte.empty() && isdigit((unsigned char)texte[0]))
                texte.clear();
            const std::string aide = TexteAidm(aidm, j);
            // Without help, only check boxes (1), radio buttons (2), static texts (8) and edit
            // fields (16), or types sharing those bits, are kept. A push button, type 4, needs a
            // help text to be indexed.
            if (aide.empty() && !(it.type & (1 | 2 | 8 | 16)))
                continue;
            std::string entree = "{A" + Localisation(commande, onglet, d, j, listeOnglet, itemOnglet) + "}{T" +
                                 chemin + ">" + texte + "}";
            if (!texte.empty())
                entree += description + " \r" + L(3) + " " + Guillemets(texte) + " ";
            if (!aide.empty())
                entree += "\r" + L(5) + ": " + aide;
            entree += "{E}\r";
            Ecrit(fichier, entree);
        }
    }
}

// One call to a list writer, whose fields change meaning with `dialogue`. When true, base is the
// dialog, item its item and label the help label. When false, base is the help list offset, and
// item and label are the two label numbers. So {false, 1006, 301, 60, 61} uses labels 60 and 61
// and help list 10301.
struct AppelListe {
    bool dialogue;
    int16_t liste, base, item, label;
};
const AppelListe kListes[] = {
    {false, 1071, 0, 11, 12},     {true, 1047, 1005, 24, 13},   {true, 1041, 1005, 5, 14},
    {true, 1041, 1015, 4, 14},    {true, 1041, 1025, 4, 14},    {true, 1041, 1036, 7, 14},
    {true, 1102, 1005, 43, 15},   {false, 10002, 0, 16, 17},    {false, 1048, 0, 18, 19},
    {false, 1049, 0, 20, 21},     {false, 1088, 0, 22, 23},     {false, 1090, 0, 24, 25},
    {true, 1098, 5209, 10, 26},   {true, 1084, 1159, 3, 27},    {false, 1099, 0, 34, 35},
    {true, 1079, 1096, 11, 36},   {true, 1066, 1132, 23, 37},   {true, 1067, 1132, 25, 38},
    {true, 1063, 1111, 6, 39},    {true, 1070, 1137, 6, 40},    {true, 1094, 1169, 6, 41},
    {true, 1095, 1169, 8, 42},    {true, 1072, 1145, 10, 43},   {true, 1073, 1145, 16, 44},
    {true, 1075, 1145, 17, 45},   {true, 1074, 1145, 22, 46},   {false, 1100, 0, 47, 48},
    {false, 1091, 0, 49, 50},     {true, 1060, 1025, 6, 51},    {true, 1053, 2011, 9, 52},
    {true, 1053, 2012, 9, 52},    {true, 1054, 2011, 10, 53},   {true, 1054, 2012, 10, 53},
    {true, 1050, 2010, 17, 54},   {true, 1051, 2010, 19, 55},   {true, 1052, 2010, 21, 56},
    {true, 1055, 2010, 21, 57},   {false, 1006, 301, 60, 61},   {false, 1040, 305, 62, 63},
    {false, 1036, 306, 64, 65},
};

} // namespace

// Indexes the strings of a list shown by one dialog item. The dialog is located once, and the
// entries all carry the location of that item, since the strings have none of their own.
void EcritIndexListeDialogue(int16_t fichier, int16_t liste, int16_t dialogue, int16_t item, int16_t label)
{
    const int16_t n = GetNbChainesSTR(liste);
    if (n <= 0)
        return;
    std::string chemin, description, onglet;
    int16_t listeOnglet = 0, itemOnglet = 0;
    const int32_t commande = LocaliseDialogue(dialogue, &chemin, &description, &onglet, &listeOnglet, &itemOnglet);
    const std::string texteLabel = Label(label);
    for (int16_t i = 1; i <= n; i++) {
        const std::string s = GetIndChaine(liste, i);
        // Strings under four characters are left out as too short to search for.
        if (s.size() < 4)
            continue;
        Ecrit(fichier, "{A" + Localisation(commande, onglet, dialogue, item, listeOnglet, itemOnglet) + "}{T" +
                           chemin + ">" + s + "}" + description + "\r" + L(9) + "\r" + L(3) + ": " + Guillemets(s) +
                           "\r" + L(5) + ": " + texteLabel + "{E}\r");
    }
}

// Indexes a list that belongs to no dialog item, so its location is empty. Unlike the dialog
// version it does not load the labels: LitLabels must have run before.
void EcritIndexListe(int16_t fichier, int16_t liste, int16_t baseAide, int16_t labelA, int16_t labelB)
{
    const int16_t n = GetNbChainesSTR(liste);
    const std::string a = Label(labelA), b = Label(labelB);
    for (int16_t i = 1; i <= n; i++) {
        const std::string s = GetIndChaine(liste, i);
        if (s.size() < 4)
            continue;
        std::string entree = "{A}{T" + a + ">" + s + "}" + a + "\r" + L(9) + "\r" + L(3) + ": " + Guillemets(s) +
                             "\r" + L(5) + ": " + b;
        // A base of 0 means the list has no help. Otherwise string i is explained by string i + 1
        // of list baseAide + 10000.
        if (baseAide != 0) {
            const std::string aide = GetIndChaine((int16_t)(baseAide + 10000), (int16_t)(i + 1));
            if (!aide.empty())
                entree += "\r" + aide;
        }
        Ecrit(fichier, entree + "{E}\r");
    }
}

// Loads the catalogue when it is not in memory and frees it again at the end; one that was already
// loaded is used and left in place.
void EcritIndexTutoriels(int16_t fichier, const char *labelVideo, const char *labelAide)
{
    const Boolean charge = !EstCatalogueVideoCharge();
    if (charge) {
        // These settings are held across the load and put back, so building the index does not
        // change the tutorial window's filters or rectangle.
        const uint8_t multi = gVideoMultiLangue, nonVus = gVideoSeulementNonVus;
        const Rect aire = gVideoAire;
        ChargeCatalogueVideo();
        gVideoMultiLangue = multi;
        gVideoSeulementNonVus = nonVus;
        gVideoAire = aire;
    }
    const int16_t langue = GetLangueInterface();
    std::string section;
    for (int32_t i = 0; i < NombreEntreesVideo(); i++) {
        const EntreeTutorielVideo *e = EntreeVideo(i);
        // Sections of other languages are skipped too, so the section kept below is in the
        // interface language.
        if (e->langue != langue)
            continue;
        // Entries come in order, a section before its tutorials, so the last section title seen
        // goes with the tutorials that follow.
        if (e->genre == kEntreeSectionVideo)
            section = e->titre;
        else if (e->genre == kEntreeTutorielVideo)
            EcritIndexAide(fichier, "{A-9999}{N%s}{T%s. %s}%s \"%s\"\r%s: %s{E}", e->fichier, section.c_str(), e->titre,
                           labelVideo, section.c_str(), labelAide, e->titre);
    }
    if (charge)
        LibereCatalogueVideo();
}

// Returns the size of the index, or 0 if the temporary file cannot be made, in which case the
// current index is left as it was.
int32_t ConstruitIndexInterface(void)
{
    LitLabels();
    const int16_t fichier = TempNew("Interface", 0);
    if (fichier <= 0)
        return 0;
    sMenus.clear();
    EcritIndexTutoriels(fichier, L(6).c_str(), L(5).c_str());
    EcritIndexAide(fichier, "{N}");
    static const int16_t kMenus[] = {1000, 1001, 1002, 1004, 1003, 1012, 1007, 1005, 1009, 1006, 1010, 1011};
    // These are the top-level menus; submenus are reached by recursion and recorded in sMenus as
    // well, which is how rows naming other menus can be found.
    for (int16_t m : kMenus)
        EcritIndexMenu(fichier, "", m);
    EcritIndexAide(fichier, "{N}{A}");
    // Must follow the menus, as must the lists below: both go through LocaliseDialogue, which
    // reads sMenus.
    EcritElementsDialogues(fichier);
    for (const AppelListe &a : kListes) {
        if (a.dialogue)
            EcritIndexListeDialogue(fichier, a.liste, a.base, a.item, a.label);
        else
            EcritIndexListe(fichier, a.liste, a.base, a.item, a.label);
    }
    AjouteAideRaccourcis(fichier, L(8).c_str(), L(10).c_str());
    EcritIndexSonsBase(fichier);
    const char zero = 0;
    // Written after all the entries: the reader stops at the first zero it hands out.
    TempWrite(&zero, 1, 1, fichier);
    sMenus.clear();
    // Done last, so the reader is reset and starts on a complete file.
    FixeFichierIndexAide(fichier);
    return TempGetSize(fichier);
}
