// The sheet alert's stand-in: a plain dialog built at run time, sized to
// its texts.
#include "SheetAlertProvisional.h"

#include "Dialogs.h"
#include "Memory.h"
#include "TextConversion.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

// Builds a dialog item list in memory from the button titles and texts, opens a modal dialog on it
// and returns the number of the button chosen. Buttons are added first, so their item numbers run
// from 1 to nbBoutons, and the message and optional explanation follow. The two text items start
// empty and are filled once the dialog exists. The result is 0 when the item list or the dialog
// cannot be created.
#define FAIBLE __attribute__((weak))

namespace {

// High byte first, the order item lists use on every platform.
void AjouteMot(std::vector<uint8_t> &octets, int32_t v)
{
    octets.push_back((uint8_t)(v >> 8));
    octets.push_back((uint8_t)v);
}

// One 'DITL' item in resource form; the text is cut to 255 bytes.
void AjouteItem(std::vector<uint8_t> &octets, const Rect &r, uint8_t type, const std::string &texte)
{
    // Four bytes reserved for the item's handle, which the Dialog Manager fills in.
    for (int i = 0; i < 4; i++)
        octets.push_back(0);
    AjouteMot(octets, r.top);
    AjouteMot(octets, r.left);
    AjouteMot(octets, r.bottom);
    AjouteMot(octets, r.right);
    size_t n = texte.size() > 255 ? 255 : texte.size();
    octets.push_back(type);
    octets.push_back((uint8_t)n);
    octets.insert(octets.end(), texte.begin(), texte.begin() + (long)n);
    // Items must start on an even offset, so an odd text length gets a padding byte: 3 characters
    // take 4 bytes.
    if (n & 1)
        octets.push_back(0);
}

// Null gives an empty string. Any encoding other than UTF-8 is read as the interface charset, and
// a failed conversion keeps the original bytes.
std::string EnUTF(const char *texte, CFStringEncoding encodage)
{
    if (!texte)
        return std::string();
    if (encodage == kCFStringEncodingUTF8)
        return texte;
    char *converti = StrToUTF(texte, TeloInterfaceCharset(), (int32_t)strlen(texte));
    std::string s = converti ? converti : texte;
    if (converti)
        DisposeEncodedStr(converti);
    return s;
}

// Estimates wrapped lines by counting bytes, so accented UTF-8 letters count more than once. 100
// letters at 44 per line give 3; an empty text gives 1.
int32_t NbLignes(const std::string &texte, int32_t parLigne)
{
    int32_t lignes = 1, colonne = 0;
    for (char c : texte) {
        if (c == '\r' || c == '\n' || ++colonne > parLigne) {
            lignes++;
            colonne = 0;
        }
    }
    return lignes;
}

} // namespace

extern "C" FAIBLE int16_t TeloManageSheetAlert(WindowPtr, int16_t, const char *message, const char *explication,
                                               const char *bouton1, const char *bouton2, const char *bouton3,
                                               int16_t itemDefaut, CFStringEncoding encodage)
{
    std::string titres[3] = {EnUTF(bouton1, encodage), EnUTF(bouton2, encodage), EnUTF(bouton3, encodage)};
    std::string texte = EnUTF(message, encodage), detail = EnUTF(explication, encodage);
    if (titres[0].empty())
        titres[0] = "OK";
    if (detail.size() <= 1)
        detail.clear();
    const int16_t largeur = 420, ligne = 16;
    int16_t hautTexte = (int16_t)(NbLignes(texte, 44) * ligne);
    int16_t hautDetail = detail.empty() ? 0 : (int16_t)(NbLignes(detail, 50) * ligne);
    // Two message lines and three explanation lines give 16 + 32 + 8 + 48 + 16 + 20 + 16 = 156.
    // One message line alone gives 92 and is raised to 114.
    int16_t hauteur = (int16_t)(16 + hautTexte + 8 + hautDetail + 16 + 20 + 16);
    if (hauteur < 114)
        hauteur = 114;

    std::vector<uint8_t> octets;
    AjouteMot(octets, 0); // count - 1, set below
    int16_t nbItems = 0, nbBoutons = 0, droite = (int16_t)(largeur - 21);
    for (int i = 0; i < 3; i++) {
        // Only the first button is always present. A skipped title uses no item number, so the
        // numbers stay consecutive.
        if (i > 0 && titres[i].size() <= 1)
            continue;
        // Buttons are laid from right to left, 8 pixels a byte plus 32. "OK" spans 351 to 399;
        // "Cancel" then ends at 341 and starts at 261, and a third button would end at 181.
        int16_t l = (int16_t)(titres[i].size() * 8 + 32);
        Rect r = {(int16_t)(hauteur - 36), (int16_t)(droite - l), (int16_t)(hauteur - 16), droite};
        AjouteItem(octets, r, ctrlItem + btnCtrl, titres[i]);
        droite = (int16_t)(r.left - (i == 0 ? 10 : 80));
        nbItems++;
        nbBoutons++;
    }
    const int16_t itemTexte = (int16_t)(nbItems + 1);
    // AjouteItem cuts texts to 255 bytes, so the full message is set later through SetITextUTF.
    AjouteItem(octets, Rect{16, 96, (int16_t)(16 + hautTexte), (int16_t)(largeur - 16)}, statText | itemDisable, "");
    nbItems++;
    if (!detail.empty()) {
        AjouteItem(octets, Rect{(int16_t)(24 + hautTexte), 96, (int16_t)(24 + hautTexte + hautDetail),
                                (int16_t)(largeur - 16)},
                   statText | itemDisable, "");
        nbItems++;
    }
    // The count is known only now; three items are stored as 0, 2.
    octets[0] = (uint8_t)((nbItems - 1) >> 8);
    octets[1] = (uint8_t)(nbItems - 1);

    Handle items = NewHandleMem((Size)octets.size(), TELO_FOURCC('s', 't', 'a', 'l'));
    if (!items)
        return 0;
    memcpy(*items, octets.data(), octets.size());
    Rect bornes = {80, 100, (int16_t)(80 + hauteur), (int16_t)(100 + largeur)};
    GrafPtr port;
    // The caller's port is kept here and made current again after the dialog is gone.
    GetPort(&port);
    DialogPtr d = NewDialog(nullptr, &bornes, "", true, 5, (WindowPtr)-1, false, 0, items);
    if (!d)
        return 0;
    int16_t type;
    Handle h;
    Rect r;
    GetDItem(d, itemTexte, &type, &h, &r);
    if (h)
        SetITextUTF(h, texte.c_str());
    if (!detail.empty()) {
        GetDItem(d, (int16_t)(itemTexte + 1), &type, &h, &r);
        if (h)
            SetITextUTF(h, detail.c_str());
    }
    // Return chooses the first button only when the caller gave a default;
    // Escape chooses the second, the cancel button, when there is one.
    SetDialogDefaultItem(d, itemDefaut > 0 ? 1 : 0);
    SetDialogCancelItem(d, nbBoutons > 1 ? 2 : 0);
    DrawDialog(d);
    int16_t item = 0;
    // Only a button ends the loop; any other item number runs ModalDialog again.
    do {
        item = 0;
        ModalDialog(nullptr, &item);
    } while (item < 1 || item > nbBoutons);
    DisposeDialog(d);
    _SetPort(port);
    return item;
}

