// The models library list and its editing commands (see
// BreModelesListeUI.h).
#include "BreModelesListeUI.h"

#include "BreAlertes.h"
#include "BreClavierEtat.h"
#include "BreDemandes.h"
#include "BreDivers.h"
#include "BreDossiers.h"
#include "BreFiles.h"
#include "BreItems.h"
#include "BreListes.h"
#include "BreListesClavier.h"
#include "BreMenus.h"
#include "BreMenusPopup.h"
#include "BreRessources.h"
#include "ColorManager.h"
#include "CursorMouse.h"
#include "Events.h"
#include "MenuItems.h"
#include "Memory.h"
#include "Paths.h"
#include "QuickDraw.h"
#include "QuickDrawText.h"
#include "SIMAGES.h"
#include "Shapes.h"
#include "TeloStrings.h"
#include "TextState.h"
#include "ThemeState.h"
#include "TimeManager.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// Pixel widths used to lay out the list. The scroll bar's width is taken off the dialog item's
// width when an existing list is resized.
const int16_t kLargeurAscenseur = 16;
// How far the text moves right after each icon. The drawing and the rectangle for typing a name
// both use these values, so a change here moves the name and its edit field together.
const int16_t kPasIconeDossier = 24, kPasIconeUtilisateur = 14;
const int16_t kTailleTexteListe = 10;

// The libraries shown in a dialog item, for the item's draw procedure.
const int kNbListesOuvertes = 8;
// Borrowed pointers; a null slot is free. A record must leave this table through
// OublieListeFichiersUI before its memory goes, because the draw procedure reads the fields of
// each non-null entry.
ListeFichiers *sOuvertes[kNbListesOuvertes];

// Puts a library in the first free slot. A library already present is not entered twice, and when
// all eight slots are taken the call changes nothing.
void Enregistre(ListeFichiers *l)
{
    for (ListeFichiers *x : sOuvertes)
        if (x == l)
            return;
    for (ListeFichiers *&x : sOuvertes)
        if (!x) {
            x = l;
            return;
        }
}

// The item callback receives only a dialog and an item number, so the library is found again by
// comparing both with the registered records. An entry whose list is not yet made is passed over.
void DessineItemListeModeles(DialogPtr dialogue, int16_t item)
{
    for (ListeFichiers *x : sOuvertes)
        if (x && x->dialogue == dialogue && x->item == item && x->liste)
            DessineListe(dialogue, x->liste);
}

// The folder that the next filling selects (a folder just made).
std::string sCheminASelectionner;

// Carries the row of the wanted selection out of the recursive filling. It stays -1 when the
// wanted value gets no row, for example when it lies in a closed folder.
struct EtatPlein {
    int16_t ligneSelection = -1;
};

// A bounded copy that never cuts a character.
void Copie(char *dest, size_t taille, const std::string &source)
{
    size_t n = source.size();
    // A text that does not fit is cut at taille - 1, then shortened while the first byte left out
    // is a UTF-8 continuation byte. With taille 5 and "abcé" (5 bytes), n starts at 4, finds the
    // second byte of "é", drops to 3, and "abc" is stored.
    if (n >= taille) {
        n = taille - 1;
        while (n > 0 && ((unsigned char)source[n] & 0xC0) == 0x80)
            n--;
    }
    memcpy(dest, source.data(), n);
    dest[n] = 0;
}

// Reads back the library that RemplitListeFichiers stored in the list's user handle. The cell
// drawing depends on it, since the List Manager hands over only the list.
ListeFichiers *Proprietaire(ListHandle l)
{
    Handle h = l ? GetListUserHandle(l) : nullptr;
    return h ? (ListeFichiers *)((DonneesListe *)*h)->proprietaire : nullptr;
}

// The full path of one of the two areas, with a final slash so that callers can append a relative
// path directly. The result is empty when the folder reference is not positive or has no path, and
// code that creates folders tests for that.
std::string CheminAireUI(const ListeFichiers *l, bool utilisateur)
{
    const int32_t ref = utilisateur ? l->dossierUtilisateur : l->dossierApplication;
    const char *p = ref > 0 ? TeloFindPathNameFromID(ref) : nullptr;
    std::string s = p ? p : "";
    if (!s.empty() && s.back() != '/')
        s += '/';
    return s;
}

// Callers pass either a row value (20000 + id) or a bare folder id. The result is an index for
// GetDossierModele, not an id.
int32_t IndexDossier(const ListeFichiers *l, int32_t id) { return GetIndexDossierLigne(l, id); }

// The row count read before the addition is the number of the row about to be added. It must
// therefore be read first.
void AjouteLigne(ListHandle liste, int32_t valeur, int32_t selection, EtatPlein *etat)
{
    const int16_t ligne = GetNbLignesListe(liste);
    AjouteCelluleCode(liste, valeur);
    if (valeur == selection)
        etat->ligneSelection = ligne;
}

// Emits rows depth first: a folder's own row, then its files, then its subfolders. `montre` is
// false below a closed folder, so the recursion continues there without adding rows. Within a
// folder the rows follow the order of the record arrays, which is why sorting comes before
// filling.
void Arbre(ListeFichiers *l, ListHandle liste, int32_t parent, bool montre, int32_t selection, EtatPlein *etat,
           int profondeur)
{
    // Bounds the recursion, so that parent links forming a loop end the walk instead of exhausting
    // the stack.
    if (profondeur > 40)
        return;
    // Files outside any folder come first. Recursive calls pass a folder id, which is never
    // negative, so this part runs only at the top of the tree.
    if (parent < 0) {
        for (int16_t i = 0; i < l->nbFichiers; i++) {
            FichierModele *f = GetFichierModele(l, i);
            if (f->dossier != kAucunDossier)
                continue;
            // Set before the row is added, when the count still equals the new row's number. A
            // file under a closed folder is not reached and gets no new row number here.
            f->ligne = (uint16_t)GetNbLignesListe(liste);
            AjouteLigne(liste, i, selection, etat);
        }
    }
    const uint16_t attendu = parent < 0 ? (uint16_t)kAucunDossier : (uint16_t)parent;
    for (int16_t k = 0; k < l->nbDossiers; k++) {
        // Works on a copy of the record, so the id and the open flag stay fixed while rows are
        // added and the recursion runs.
        const DossierModele d = *GetDossierModele(l, k);
        // The second test skips a folder recorded as its own parent, which would otherwise call
        // itself again with the same arguments.
        if (d.parent != attendu || (parent >= 0 && d.id == parent))
            continue;
        // A root folder has parent -1 here and gets no row of its own. Its files and subfolders
        // still appear if it is open, which is why folder rows are indented by their depth less
        // one.
        if (montre && parent >= 0)
            AjouteLigne(liste, kValeurLigneDossier + d.id, selection, etat);
        const bool contenu = montre && d.ouvert;
        if (contenu)
            for (int16_t i = 0; i < l->nbFichiers; i++) {
                FichierModele *f = GetFichierModele(l, i);
                if (f->dossier != d.id)
                    continue;
                f->ligne = (uint16_t)GetNbLignesListe(liste);
                AjouteLigne(liste, i, selection, etat);
            }
        Arbre(l, liste, d.id, contenu, selection, etat, profondeur + 1);
    }
}

void Redessine(ListeFichiers *l)
{
    if (l->dialogue && l->liste)
        DessineListe(l->dialogue, l->liste);
}

// Slides the rows below `haut` open or shut over `hauteur` pixels.
void Anime(ListeFichiers *l, int16_t haut, int16_t hauteur)
{
    ListHandle liste = l->liste;
    if (!liste || hauteur <= 0 || !l->dialogue)
        return;
    GrafPtr ancien;
    GetPort(&ancien);
    _SetPort(GetDialogPort(l->dialogue));
    const Rect vue = (*liste)->rView;
    RGBColor moyenne;
    CouleurMoyenneListe(liste, &moyenne);
    int16_t pas = PasAnimationListe(hauteur), fait = 0;
    uint32_t precedent = TickCount();
    RgnHandle clip = NewRgn();
    if (clip)
        GetClip(clip);
    // The list already holds its new rows at this point. Each pass draws them down to a limit that
    // descends by `pas` and paints the rest of the view in the list's average colour. The last
    // pass is capped at `hauteur`, so the movement ends exactly there.
    while (fait < hauteur) {
        fait = (int16_t)std::min<int>(hauteur, fait + pas);
        // The rows shown down to the uncovered band, the band erased.
        Rect montre = vue;
        montre.bottom = (int16_t)std::min<int>(vue.bottom, haut + fait);
        ClipRect(&montre);
        DessineListe(l->dialogue, liste);
        Rect bande = vue;
        bande.top = montre.bottom;
        if (bande.top < bande.bottom) {
            ClipRect(&bande);
            RGBForeColor(&moyenne);
            PaintRect(&bande);
        }
        uint32_t maintenant = TickCount();
        // Waits for the tick count to change, so that there is at most about one step per tick.
        // The limit of 40 waits of 5 ms, about 200 ms, keeps a stalled counter from blocking the
        // loop.
        for (int attente = 0; maintenant == precedent && attente < 40; attente++) {
            usleep(5000);
            maintenant = TickCount();
        }
        pas = PasSuivantAnimationListe(pas, maintenant - precedent);
        precedent = maintenant;
    }
    if (clip) {
        SetClip(clip);
        DisposeRgn(clip);
    }
    ForeColor(33);
    _SetPort(ancien);
}

// Splits at the last dot, and a dot in first position does not count: "a.b.txt" gives "a.b", while
// ".abc" is returned whole. Extension uses the same rule, so the two results joined give the
// original name.
std::string NomSansExtension(const std::string &nom)
{
    const size_t point = nom.rfind('.');
    return point == std::string::npos || point == 0 ? nom : nom.substr(0, point);
}

std::string Extension(const std::string &nom)
{
    const size_t point = nom.rfind('.');
    return point == std::string::npos || point == 0 ? std::string() : nom.substr(point);
}

// Tests by opening the file, so true means that it exists and can be read by this process.
bool Lisible(const std::string &chemin)
{
    FILE *f = fopen(chemin.c_str(), "rb");
    if (f)
        fclose(f);
    return f != nullptr;
}

// Makes the user area's copy of a relative folder path, with its parents.
bool CreeDossierUtilisateur(const ListeFichiers *l, const std::string &relatif)
{
    std::string chemin = CheminAireUI(l, true);
    if (chemin.empty())
        return false;
    size_t debut = 0;
    // Takes the path one component at a time and skips empty ones, so the final slash of a
    // relative path does no harm: "A/B/" makes "A", then "A/B". An empty path, that of the root,
    // makes nothing and succeeds. Folders made before a failure stay on disk.
    while (debut < relatif.size()) {
        const size_t barre = relatif.find('/', debut);
        const std::string nom = relatif.substr(debut, barre == std::string::npos ? std::string::npos : barre - debut);
        if (!nom.empty()) {
            chemin += nom + "/";
            struct stat st;
            if (lstat(chemin.c_str(), &st) != 0 && mkdir(chemin.c_str(), 0755) != 0)
                return false;
            // Looks again after the creation: the path must now be a folder before the next
            // component is added to it.
            if (lstat(chemin.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
                return false;
        }
        if (barre == std::string::npos)
            break;
        debut = barre + 1;
    }
    return true;
}

// The rectangle of a row's text after its icons, in the dialog's port.
Rect RectTexteLigne(ListeFichiers *l, int16_t ligne, int32_t valeur)
{
    Rect r;
    Cell c = {ligne, 0};
    LRect(&r, c, l->liste);
    int16_t gauche;
    // Folder rows are indented by depth - 1, because the root has no row, and file rows by the
    // depth of the file. A folder at depth 2 starts one indent plus 2 + 24 pixels from the left. A
    // missing record counts as depth 1.
    if (valeur >= kValeurLigneDossier) {
        const DossierModele *d = GetDossierModele(l, IndexDossier(l, valeur));
        gauche = (int16_t)(kRetraitNiveauModele * ((d ? d->profondeur : 1) - 1) + 2 + kPasIconeDossier);
    } else {
        gauche = (int16_t)(kRetraitNiveauModele * GetProfondeurFichier(l, valeur) + 2 + kPasIconeUtilisateur);
    }
    // Leaves at least 40 pixels for typing, however deep the row is.
    r.left = (int16_t)std::min<int>(r.right - 40, r.left + gauche);
    return r;
}

bool EditeNom(ListeFichiers *l, int16_t ligne, int32_t valeur, char *texte, size_t taille)
{
    if (!l->liste || !l->dialogue)
        return false;
    GrafPtr ancien;
    GetPort(&ancien);
    _SetPort(GetDialogPort(l->dialogue));
    const Rect r = RectTexteLigne(l, ligne, valeur);
    TextFace(1);
    Point p = {0, 0};
    // `texte` is both the starting text and the result. The length limit leaves one byte for the
    // terminator.
    const int16_t fin = EditeTexteSurPlace(&r, true, texte, &p, (int16_t)(taille - 1), true, 0, nullptr);
    TextFace(0);
    _SetPort(ancien);
    // An end code of 27 or an empty text counts as no name, and callers then drop the command.
    return fin != 27 && texte[0];
}

// Gives the files of folder `dossier` following `depuis` (the moved one
// excepted) the orders below `ordre`, one by one.
void RenumeroteFichiersApres(ListeFichiers *l, int32_t dossier, int32_t depuis, int32_t deplace, int16_t ordre)
{
    // A negative `depuis` renumbers from the folder's first file. The array is expected in display
    // order, larger orders first. For orders 5, 4, 3 and a file dropped below the 4, the moved
    // file has 3 and the old 3 becomes 2.
    bool apres = depuis < 0;
    for (int16_t i = 0; i < l->nbFichiers; i++) {
        FichierModele *f = GetFichierModele(l, i);
        if (f->dossier != dossier || i == deplace)
            continue;
        if (apres)
            f->ordre = --ordre;
        // Raised after the order has been given, so the file `depuis` itself keeps its order and
        // only those after it change.
        if (i == depuis)
            apres = true;
    }
}

// Application question n with its "%s" replaced by the name; true for yes.
bool QuestionNom(int16_t n, const char *nom)
{
    std::string texte = GetChaineApp(n);
    // Only the first "%s" is replaced. A question without one is shown as it stands, and a null
    // name leaves the place empty.
    const size_t ici = texte.find("%s");
    if (ici != std::string::npos)
        texte.replace(ici, 2, nom ? nom : "");
    return AlerteQuestion(nullptr, true, texte.c_str());
}

} // namespace

// --- filling ---------------------------------------------------------------

int16_t PasAnimationListe(int16_t hauteur) { return (int16_t)std::max(2, hauteur / 15); }

// Lengthens the step when the last frame took more than one tick, so a slow display finishes in
// fewer frames. A height of 300 starts with 300 / 15 = 20 pixels, and one slow frame makes that 20
// + 20 / 5 = 24. Up to 9 the step grows by 1, since a fifth of a value below 5 would round to
// nothing.
int16_t PasSuivantAnimationListe(int16_t pas, uint32_t ticks)
{
    if (ticks <= 1)
        return pas;
    return (int16_t)(pas <= 9 ? pas + 1 : pas + pas / 5);
}

// Appends rows to whatever the list holds; a caller that wants a fresh list deletes the rows
// first. A parent of -1 fills the whole tree. `selection` is a row value, a file index or 20000 +
// a folder id, and not a row number.
void RemplitListeArbre(ListeFichiers *l, ListHandle liste, int32_t parent, Boolean montre, int32_t selection)
{
    if (!l || !liste)
        return;
    EtatPlein etat;
    Arbre(l, liste, parent, montre, selection, &etat, 0);
    if (etat.ligneSelection >= 0)
        SelectLigneAuto(liste, etat.ligneSelection);
}

// Rebuilds every row from the records without sorting them. An `animation` of 0 does not ask for a
// redraw at the end, 1 also slides the rows when the conditions below hold, and any other value
// only redraws.
void RefaitLignesListeModeles(ListeFichiers *l, int32_t selection, int16_t animation)
{
    if (!l || !l->liste)
        return;
    ListHandle liste = l->liste;
    // The scroll position and the row count are read before the rows are deleted, since both are
    // needed to restore the view and to size the animation.
    const int16_t premiere = (*liste)->visible.top, avant = GetNbLignesListe(liste);
    // Drawing is off while the list is emptied and refilled, so the half-built states do not show.
    // The row count of 0 given to LDelRow deletes all rows.
    LDoDraw(false, liste);
    LDelRow(0, 0, liste);
    RemplitListeArbre(l, liste, -1, true, selection);
    const int16_t apres = GetNbLignesListe(liste);
    const int16_t visibles = (int16_t)(((*liste)->rView.bottom - (*liste)->rView.top) / std::max<int16_t>(1, (*liste)->cellSize.v));
    // Keeps the old top row unless the list has become too short for it. With 10 visible rows, a
    // top row of 20 and 22 rows left, the top becomes min(20, 22 - 10) = 12. A list shorter than
    // the view starts at 0.
    int16_t voulue = std::max<int16_t>(0, std::min<int16_t>(premiere, (int16_t)(apres - visibles)));
    // Measured from the present top row, because refilling and selecting may have scrolled the
    // list meanwhile.
    const int16_t ecart = (int16_t)(voulue - (*liste)->visible.top);
    if (ecart)
        LScroll(0, ecart, liste);
    LDoDraw(true, liste);
    // The slide makes sense only when the rows above the change stayed in place, so it is skipped
    // if the view has scrolled or the number of rows is the same.
    if (animation == 1 && (*liste)->visible.top == premiere && apres != avant && l->dialogue) {
        // The band of rows that came or went, below the selected row.
        int16_t haut = GetLigneSelectionnee(liste);
        // Turns the selected row into a count of rows from the top of the view down to just below
        // it. With row 7 selected and row 5 on top, 7 + 1 - 5 = 3 rows stay still and the band
        // starts under them. Without a selection the whole view slides.
        haut = haut < 0 ? 0 : (int16_t)(haut + 1 - premiere);
        const int16_t hauteurLigne = (*liste)->cellSize.v;
        const int16_t top = (int16_t)((*liste)->rView.top + haut * hauteurLigne);
        const int16_t hauteur = (int16_t)std::min<int>((*liste)->rView.bottom - top,
                                                       std::abs(apres - avant) * hauteurLigne);
        Anime(l, top, hauteur);
    }
    if (animation != 0)
        Redessine(l);
}

// Brings the list on screen into line with the records: makes or resizes the list, notes the
// selected folder's path, sorts, then rebuilds the rows. The path must be noted before the sort
// and looked up after it. Indexes and ids held by a caller may no longer fit once this returns.
ListHandle RemplitListeFichiers(ListeFichiers *l, int16_t animation, Boolean parDate)
{
    if (!l)
        return nullptr;
    if (l->dialogue) {
        Rect r;
        GetRectItem((WindowPtr)l->dialogue, l->item, &r);
        if (l->liste) {
            LSize((int16_t)(r.right - r.left - 2 - kLargeurAscenseur), (int16_t)(r.bottom - r.top - 2), l->liste);
        } else {
            Enregistre(l);
            // A caller's own draw procedure replaces the standard one, which finds the library
            // through the table of open lists.
            TeloDialogItemProc dessin =
                l->dessinItem ? (TeloDialogItemProc)l->dessinItem : (TeloDialogItemProc)DessineItemListeModeles;
            l->liste = CreeListeItem(l->dialogue, l->item, dessin, DessineCelluleModele, nullptr, nullptr, 0);
            if (l->liste) {
                Handle h = GetListUserHandle(l->liste);
                // Links the list back to its library. Until this is set, DessineCelluleModele
                // finds no owner and draws nothing.
                if (h)
                    ((DonneesListe *)*h)->proprietaire = l;
                (*l->liste)->selFlags = lOnlyOne;
            }
        }
    }
    // A selected folder row is found again by its path: the sort renumbers
    // the folders.
    std::string chemin = sCheminASelectionner;
    // Emptied as soon as it is read, so a folder just made is selected by one filling only. When
    // set, it takes precedence over the row selected now.
    sCheminASelectionner.clear();
    const int32_t avant = l->liste ? GetDonneeLigneSelectionnee(l) : -1;
    if (chemin.empty() && avant >= kValeurLigneDossier)
        if (const DossierModele *d = GetDossierModele(l, IndexDossier(l, avant)))
            chemin = d->chemin;
    TrieListeFichiers(l, parDate);
    const int32_t id = chemin.empty() ? -1 : ChercheDossierParChemin(l, chemin.c_str());
    // A folder found by its path wins; otherwise the selected file is used. l->selection is read
    // after the sort, as its index may have changed there.
    RefaitLignesListeModeles(l, id >= 0 ? kValeurLigneDossier + id : l->selection, animation);
    return l->liste;
}

void RemplitListeFichiersUI(ListeFichiers *l, int16_t animation, Boolean parDate)
{
    RemplitListeFichiers(l, animation, parDate);
}

// Selects the row that holds a value. A value without a row, such as a file in a closed folder,
// leaves the selection as it was, and l->selection is not touched.
void SelectionneLigneValeurUI(ListeFichiers *l, int32_t valeur)
{
    if (!l || !l->liste)
        return;
    const int16_t n = GetNbLignesListe(l->liste);
    for (int16_t ligne = 0; ligne < n; ligne++)
        if (GetValeurLigneModeles(l, ligne) == valeur) {
            SelectLigneAuto(l->liste, ligne);
            return;
        }
}

// --- drawing -------------------------------------------------------------------

void DessineCelluleModele(int16_t message, Boolean selectionne, Rect *rect, Cell cellule, int16_t, int16_t,
                          ListHandle liste)
{
    // Highlighting is handled as a complete redraw, because the background of a row depends on its
    // selected state.
    if ((message != lDrawMsg && message != lHiliteMsg) || !rect || !liste)
        return;
    ListeFichiers *l = Proprietaire(liste);
    if (!l)
        return;
    SauvePoliceListe police;
    // The text settings changed below are put back by RestaurePoliceListe, which each later way
    // out of this procedure must call.
    SauveEtFixePoliceListe(&police);
    TextSize(kTailleTexteListe);
    const int32_t valeur = GetCodeCellule(liste, CelluleListe(cellule.v, 0));
    const int16_t milieu = (int16_t)((rect->top + rect->bottom) / 2);
    const RGBColor gris = {0x8000, 0x8000, 0x8000};
    // Draws one vertical guide line per level, 8 pixels into each indent, so the lines of
    // neighbouring rows join into a continuous tree.
    auto lignes = [&](int niveaux) {
        RGBForeColor(&gris);
        for (int i = 0; i < niveaux; i++) {
            const int16_t x = (int16_t)(rect->left + kRetraitNiveauModele * i + 8);
            _MoveTo(x, rect->top);
            _LineTo(x, (int16_t)(rect->bottom - 1));
        }
    };
    Rect texte = *rect;
    if (valeur < kValeurLigneDossier) {
        EffaceFondCellule(liste, CelluleListe(cellule.v, 0), selectionne);
        const FichierModele *f = GetFichierModele(l, valeur);
        if (!f) {
            RestaurePoliceListe(&police);
            return;
        }
        const int16_t profondeur = GetProfondeurFichier(l, valeur);
        lignes(profondeur);
        texte.left = (int16_t)(texte.left + kRetraitNiveauModele * profondeur + 2);
        if (f->utilisateur) {
            DessineIcone32(kIconeModeleUtilisateur, texte.left, (int16_t)(milieu - 6));
            texte.left = (int16_t)(texte.left + kPasIconeUtilisateur);
        }
        Handle h = GetListUserHandle(liste);
        const DonneesListe *d = h ? (const DonneesListe *)*h : nullptr;
        if (d && d->styleTexte > 0)
            TextFace((int16_t)d->styleTexte);
        if (d && d->tailleTexte > 0)
            TextSize((float)d->tailleTexte);
        if (d)
            RGBForeColor(&d->couleurTexte);
        else
            ForeColor(33);
        std::string nom = f->nomAffiche;
        // Without a label procedure the label is simply part of the text. With one, the name is
        // drawn alone and the procedure receives the space to its right, as does the extra
        // drawing.
        if (!l->dessinLibelle)
            nom += f->libelle;
        DessineTexteCellule(nom.c_str(), &texte);
        if (l->dessinLibelle || l->dessinExtraFichier) {
            Rect suite = texte;
            suite.left = (int16_t)(suite.left + LargeurTexteTheme(f->nomAffiche));
            if (l->dessinLibelle)
                l->dessinLibelle(f, &suite);
            if (l->dessinExtraFichier)
                l->dessinExtraFichier(f, &suite);
        }
    } else {
        const DossierModele *d = GetDossierModele(l, IndexDossier(l, valeur));
        const bool sombre = TeloIsDarkMode();
        const RGBColor fond = selectionne ? (sombre ? RGBColor{0x6060, 0x6060, 0x6060} : RGBColor{0xFFFF, 0xC0C0, 0x6060})
                                          : (sombre ? RGBColor{0x4040, 0x4040, 0x4040} : RGBColor{0xFFFF, 0xCCCC, 0x9090});
        // The background is painted before the record is tested, so a row whose folder is missing
        // is still covered and does not keep old pixels.
        RGBForeColor(&fond);
        PaintRect(rect);
        if (!d) {
            RestaurePoliceListe(&police);
            ForeColor(33);
            return;
        }
        TextFace(1);
        const int niveaux = d->profondeur > 0 ? d->profondeur - 1 : 0;
        lignes(niveaux);
        texte.left = (int16_t)(texte.left + kRetraitNiveauModele * niveaux + 2);
        // This procedure takes over the icons, the name and the extra drawing; it receives the
        // rectangle already indented.
        if (l->dessinLigneDossier) {
            l->dessinLigneDossier(d, &texte);
        } else {
            if (!d->sansBascule) {
                DessineIcone32(d->ouvert ? kIconeDossierOuvert : kIconeDossierFerme, texte.left, (int16_t)(milieu - 8));
                texte.left = (int16_t)(texte.left + kPasIconeDossier);
            }
            if (d->utilisateur) {
                DessineIcone32(kIconeModeleUtilisateur, texte.left, (int16_t)(milieu - 6));
                texte.left = (int16_t)(texte.left + kPasIconeUtilisateur);
            }
            if (sombre)
                ForeColor(30);
            else
                ForeColor(33);
            DessineTexteCellule(d->nomAffiche, &texte);
            if (l->dessinExtraDossier) {
                Rect suite = texte;
                suite.left = (int16_t)(suite.left + LargeurTexteTheme(d->nomAffiche));
                l->dessinExtraDossier(d, &suite);
            }
        }
        TextFace(0);
    }
    ForeColor(33);
    RestaurePoliceListe(&police);
}

// --- clicks ----------------------------------------------------------------------

namespace {

// Converts a point to a row number, or -1 outside the view or below the last row. With row 5 on
// top and cells 16 pixels high, a point 40 pixels down gives 5 + 40 / 16 = 7. The height test also
// prevents a division by zero.
int16_t LigneSous(ListHandle liste, Point p)
{
    const Rect vue = (*liste)->rView;
    if (!_PtInRect(p, &vue) || (*liste)->cellSize.v <= 0)
        return -1;
    const int16_t ligne = (int16_t)((*liste)->visible.top + (p.v - vue.top) / (*liste)->cellSize.v);
    return ligne < GetNbLignesListe(liste) ? ligne : (int16_t)-1;
}

} // namespace

// Returns the index of the file selected by the click, or -1 when the click was a menu, a drag, a
// folder or nothing. `doubleClic` can become true only together with a file index.
int32_t TraiteClicListeModeles(ListeFichiers *l, int16_t item, Point souris, Boolean *doubleClic)
{
    if (doubleClic)
        *doubleClic = false;
    if (!l || !l->liste)
        return -1;
    ListHandle liste = l->liste;
    if (TeloGetLastPressButton() == 2 || IsShiftKeyDown()) {
        const int16_t ligne = LigneSous(liste, souris);
        if (ligne >= 0) {
            // The row is selected before the menu opens, so the command visibly applies to the row
            // under the pointer and not to an earlier selection.
            SelectLigneAuto(liste, ligne);
            MenuContextuelListeModeles(l, GetValeurLigneModeles(l, ligne), ligne, souris);
        }
        return -1;
    }
    Rect sansAscenseur = (*liste)->rView;
    const int16_t ligneSous = LigneSous(liste, souris);
    // A drag needs a library that allows it, a real row, a point left of the scroll bar and a true
    // answer from AttendDoubleClic. Otherwise the click goes on to the ordinary handling.
    if (l->glisse && ligneSous >= 0 && souris.h < sansAscenseur.right && AttendDoubleClic()) {
        GlisseElementListeModeles(l, liste, ligneSous, souris);
        return -1;
    }
    const Boolean double_ = ClicListe(liste, item, false, souris);
    const int32_t valeur = GetDonneeLigneSelectionnee(l);
    if (valeur >= 0 && valeur < kValeurLigneDossier) {
        l->selection = (int16_t)valeur;
        if (doubleClic)
            *doubleClic = double_;
        return valeur;
    }
    // A folder row opens or closes; the second click of a double click
    // does not undo the first.
    if (valeur >= kValeurLigneDossier && _PtInRect(souris, &sansAscenseur) && !double_) {
        const int32_t i = IndexDossier(l, valeur);
        if (DossierModele *d = GetDossierModele(l, i)) {
            d->ouvert = !d->ouvert;
            // The folder's own value is passed as the selection, so it stays selected and the
            // slide starts just below its row.
            RefaitLignesListeModeles(l, valeur, 1);
        }
    }
    return -1;
}

// The same toggle as a click, applied to the selected row. The list is returned whether or not a
// folder was toggled.
ListHandle BasculeDossierSelectionne(ListeFichiers *l)
{
    const int32_t valeur = GetDonneeLigneSelectionnee(l);
    if (valeur < kValeurLigneDossier)
        return l ? l->liste : nullptr;
    if (DossierModele *d = GetDossierModele(l, IndexDossier(l, valeur))) {
        d->ouvert = !d->ouvert;
        RefaitLignesListeModeles(l, valeur, 1);
    }
    return l->liste;
}

// --- moving files ------------------------------------------------------------------

Boolean DeplaceFichierModele(ListeFichiers *l, int32_t n, int32_t dossier, int16_t ordre)
{
    FichierModele *f = GetFichierModele(l, n);
    const int32_t k = IndexDossier(l, dossier);
    const DossierModele *cible = GetDossierModele(l, k);
    if (!f || !cible)
        return false;
    // Within the same folder only the order changes; nothing on disk is touched and an application
    // file stays one.
    if (strcasecmp(cible->chemin, f->cheminDossier) == 0) {
        f->ordre = ordre;
        return true;
    }
    const std::string relatif = cible->chemin;
    const std::string nom = f->nomFichier;
    // The target folder may exist only in the application's area, so its counterpart is made in
    // the user area, where every moved file is written.
    if (!CreeDossierUtilisateur(l, relatif)) {
        Collapse("Can't set path to %s", (CheminAireUI(l, true) + relatif).c_str());
        return false;
    }
    const std::string destination = CheminAireUI(l, true) + relatif + nom;
    const bool existe = Lisible(destination);
    if (existe) {
        if (!QuestionNom(kStrFichierExiste, nom.c_str()))
            return false;
    }
    // The application's folder is read-only for the user, so its file is copied rather than moved,
    // and only after the user agrees.
    const bool application = !f->utilisateur;
    if (application && !AlerteQuestionStr(kStrSortFichierApplication))
        return false;
    char source[kTailleCheminModele];
    if (!GetCheminFichierModele(l, n, source, sizeof source, nullptr) ||
        !CopieFichier(source, destination.c_str())) {
        Collapse("Can't copy file '%s'", nom.c_str());
        return false;
    }
    // A moved user file takes the place of the record of that name there
    // (the application's model it now stands for, or an older copy).
    for (int16_t i = (int16_t)(l->nbFichiers - 1); i >= 0 && !application; i--) {
        // Runs backwards because a removal shifts the records after it down by one.
        const FichierModele *x = GetFichierModele(l, i);
        if (i != n && x->dossier == cible->id && strcasecmp(x->nomFichier, nom.c_str()) == 0) {
            SupprimeFichierModeles(l, i);
            // Follows the moved file when a record before it goes: with n at 7 and the duplicate
            // at 3, the file is at 6 afterwards.
            if (i < n)
                n--;
        }
    }
    // Fetched again, since removing records may have moved this one.
    f = GetFichierModele(l, n);
    if (!application) {
        // The copy is already in place, so a failed deletion is reported but the record still
        // moves to the new folder.
        if (SupprimeFichierChemin(source) != 0)
            Collapse("Can't delete file '%s'", source);
        f->dossier = cible->id;
        Copie(f->cheminDossier, sizeof f->cheminDossier, cible->chemin);
        f->ordre = ordre;
        f->utilisateur = 1;
        return true;
    }
    if (existe) {
        // The user's copy already listed takes the new place.
        for (int16_t i = 0; i < l->nbFichiers; i++) {
            FichierModele *x = GetFichierModele(l, i);
            // The copy has replaced the contents of a file that already has a record. Only the
            // order of that record changes, which avoids listing the file twice.
            if (x->utilisateur && x->dossier == cible->id && strcasecmp(x->nomFichier, nom.c_str()) == 0) {
                x->ordre = ordre;
                return true;
            }
        }
    }
    FichierModele copie = *f;
    // The data block and the picture are owned by the original record. Sharing the pointers would
    // have them freed twice, so the copy starts without them.
    copie.donnee = nullptr;
    copie.image = nullptr;
    copie.dossier = cible->id;
    Copie(copie.cheminDossier, sizeof copie.cheminDossier, cible->chemin);
    copie.ordre = ordre;
    copie.utilisateur = 1;
    copie.libelle[0] = 0;
    return AjouteFichierModeles(l, &copie);
}

// Follows the drag, then turns the row it ended on into a target folder and an order. Files may
// change folder; folders are either reordered among their siblings or, when they belong to the
// user, moved on disk. The list is refilled afterwards because both can change indexes and ids.
void GlisseElementListeModeles(ListeFichiers *l, ListHandle liste, int16_t ligne, Point souris)
{
    if (!l || !liste)
        return;
    const int32_t valeur = GetValeurLigneModeles(l, ligne);
    int16_t source = 0, destination = 0;
    Boolean dessus = false;
    if (valeur >= 0 && valeur < kValeurLigneDossier) {
        FichierModele *f = GetFichierModele(l, valeur);
        if (!f)
            return;
        const int32_t k = f->dossier == kAucunDossier ? -1 : IndexDossier(l, f->dossier);
        const int16_t decalage =
            k >= 0 ? (int16_t)(GetDossierModele(l, k)->profondeur * kRetraitNiveauModele + 2) : (int16_t)18;
        const std::string nom = f->nomAffiche;
        if (!SuitClicListe(liste, souris, &source, &destination, &dessus, nom.c_str(), decalage, nullptr, nullptr))
            return;
        const int32_t cibleValeur = GetValeurLigneModeles(l, destination);
        int32_t dossier = -1, apres = -1;
        int16_t ordre = 0;
        if (cibleValeur >= 0 && cibleValeur < kValeurLigneDossier) {
            const FichierModele *c = GetFichierModele(l, cibleValeur);
            dossier = c->dossier;
            // Larger orders come first, so dropping above the target takes its order plus 1 and
            // dropping below takes it minus 1. On a file of order 4 that gives 5 or 3.
            ordre = (int16_t)(c->ordre + (dessus ? 1 : -1));
            apres = cibleValeur;
        } else if (cibleValeur >= kValeurLigneDossier) {
            dossier = cibleValeur - kValeurLigneDossier;
            // The folder is opened so that the file dropped on it will have a visible row. The
            // file goes in first place, one above the order of the first other file there, or 0 in
            // an empty folder.
            OuvreDossierEtParents(l, dossier);
            int16_t premier = -1;
            for (int16_t i = 0; i < l->nbFichiers; i++)
                if (GetFichierModele(l, i)->dossier == dossier && i != valeur) {
                    premier = i;
                    break;
                }
            ordre = premier >= 0 ? (int16_t)(GetFichierModele(l, premier)->ordre + 1) : (int16_t)0;
            // Marks a drop on a folder row, after which all the other files of that folder are
            // renumbered below the moved one.
            apres = -2;
        }
        if (dossier < 0 || dossier == kAucunDossier)
            return;
        // The name is copied because the move can remove or add records, after which `f` may point
        // to something else.
        const std::string nomFichier = f->nomFichier;
        if (!DeplaceFichierModele(l, valeur, dossier, ordre)) {
            RemplitListeFichiers(l, 1, false);
            return;
        }
        // The moved record (or the user's copy made) in its new folder.
        int32_t deplace = valeur;
        // The index may have shifted, and an application file leaves a new user record, so the
        // result is searched by folder and name. When an application file is merely reordered and
        // has no user copy there, the original index is kept.
        for (int16_t i = 0; i < l->nbFichiers; i++) {
            const FichierModele *x = GetFichierModele(l, i);
            if (x->dossier == dossier && x->utilisateur && strcasecmp(x->nomFichier, nomFichier.c_str()) == 0)
                deplace = i;
        }
        if (apres != -2)
            RenumeroteFichiersApres(l, dossier, apres, deplace, ordre);
        else
            RenumeroteFichiersApres(l, dossier, -1, deplace, ordre);
        l->selection = (int16_t)deplace;
        // A folder row still selected would take precedence over l->selection in the next filling,
        // so it is cleared to let the moved file be selected.
        DeselectToutesLignes(liste);
        RemplitListeFichiers(l, 1, false);
        return;
    }
    // A folder.
    const int32_t k = IndexDossier(l, valeur);
    DossierModele *d = GetDossierModele(l, k);
    if (!d)
        return;
    const std::string nom = d->nomAffiche;
    if (!SuitClicListe(liste, souris, &source, &destination, &dessus, nom.c_str(),
                       (int16_t)(d->profondeur * kRetraitNiveauModele), nullptr, nullptr))
        return;
    const int32_t cibleValeur = GetValeurLigneModeles(l, destination);
    int32_t dest = -1, reference = -1;
    bool referenceFerme = false;
    if (cibleValeur >= 0 && cibleValeur < kValeurLigneDossier) {
        dest = GetFichierModele(l, cibleValeur)->dossier;
    } else if (cibleValeur >= kValeurLigneDossier) {
        const DossierModele *c = GetDossierModele(l, IndexDossier(l, cibleValeur));
        if (!c)
            return;
        // An open folder takes the dragged one inside, while a closed one takes it as a sibling.
        dest = c->ouvert ? c->id : c->parent;
        reference = c->id;
        referenceFerme = !c->ouvert;
        // Cases where only the order changes: dropping on a closed sibling, or on an open sibling
        // with a folder that is not the user's and so cannot be moved into it.
        if ((referenceFerme && c->parent == d->parent) || (c->ouvert && c->parent == d->parent && !d->utilisateur)) {
            RenumeroteOrdreDossiers(l, d->id, c->id, !dessus, nullptr);
            RemplitListeFichiers(l, 1, false);
            return;
        }
    }
    if (dest < 0 || dest == kAucunDossier)
        return;
    d = GetDossierModele(l, IndexDossier(l, valeur));
    // Only a user folder can change parent, since that means moving it on disk. The other cases
    // end in a reordering.
    if (d->utilisateur && dest != d->parent) {
        const DossierModele *cible = GetDossierModele(l, IndexDossier(l, dest));
        if (!cible)
            return;
        const std::string parent = CheminAireUI(l, true) + cible->chemin;
        if (!CreeDossierUtilisateur(l, cible->chemin)) {
            Collapse("Can't set path to %s", parent.c_str());
            RemplitListeFichiers(l, 1, false);
            return;
        }
        struct stat st;
        // A name already taken refuses the move, so two folders are never merged.
        if (lstat((parent + d->nomDossier).c_str(), &st) == 0) {
            Message(nullptr, true, "%s", "A folder with this name already exist at this location.");
            return;
        }
        const std::string ancien = CheminAireUI(l, true) + d->chemin;
        // The tree is copied before the old one is deleted, so a failed copy ends here with the
        // source still in place.
        if (!CopieDossierRecursif(ancien.c_str(), parent.c_str(), d->nomDossier)) {
            RemplitListeFichiers(l, 1, false);
            return;
        }
        if (!SupprimeDossierRecursif(ancien.c_str())) {
            RemplitListeFichiers(l, 1, false);
            return;
        }
        d->parent = (uint16_t)dest;
        // The path is rebuilt from the target: "B/" and the name "Set" give "B/Set/". The files
        // directly in the folder must get the same path, because their location on disk is derived
        // from it.
        Copie(d->chemin, sizeof d->chemin, std::string(cible->chemin) + d->nomDossier + "/");
        for (int16_t i = 0; i < l->nbFichiers; i++)
            if (GetFichierModele(l, i)->dossier == d->id)
                Copie(GetFichierModele(l, i)->cheminDossier, kTailleNomModele, d->chemin);
        FixeProfondeurDossier(l, d->id, (int16_t)(cible->profondeur + 1));
        OuvreDossierEtParents(l, dest);
    } else {
        RenumeroteOrdreDossiers(l, d->id, reference, !dessus, nullptr);
    }
    RemplitListeFichiers(l, 1, false);
}

// --- names ---------------------------------------------------------------------------

Boolean NomEntreeValide(const char *tape, char *nom, size_t taille)
{
    if (!tape || !nom || taille == 0)
        return false;
    nom[0] = 0;
    // Separators and the two dot names are refused, so the result is always a single component and
    // cannot lead to another folder.
    if (strchr(tape, '/') || strchr(tape, '\\') || strcmp(tape, ".") == 0 || strcmp(tape, "..") == 0)
        return false;
    // One byte larger than the 255-byte buffers of the callers. An overlong name is cut to 255
    // bytes here, which is still too many for them, so it is refused below rather than shortened,
    // unless the cleaning or trimming makes it fit.
    char propre[kTailleNomModele + 1];
    snprintf(propre, sizeof propre, "%s", tape);
    strfilename(propre);
    std::string s = propre;
    // Spaces are removed at both ends only: "  My set " becomes "My set". A name made of spaces
    // ends up empty and is refused.
    while (!s.empty() && s[0] == ' ')
        s.erase(0, 1);
    while (!s.empty() && s.back() == ' ')
        s.pop_back();
    if (s.empty() || s.size() >= taille)
        return false;
    memcpy(nom, s.c_str(), s.size() + 1);
    return true;
}

Boolean RenommeFichierModele(ListeFichiers *l, int32_t n, const char *tape)
{
    FichierModele *f = GetFichierModele(l, n);
    if (!f || !tape)
        return false;
    // Tested on the whole text, because the extension is dropped next: in "Song.a/b" the slash
    // would vanish with it and go unnoticed.
    if (strchr(tape, '/') || strchr(tape, '\\'))
        return false;
    // The typed extension gives way to the file's own.
    const std::string base = NomSansExtension(tape);
    char propre[kTailleNomModele];
    if (!NomEntreeValide(base.c_str(), propre, sizeof propre))
        return false;
    // The file keeps its type whatever was typed: renaming "Waltz.abc" to "Slow.txt" gives
    // "Slow.abc". An unchanged name returns false, like a failure.
    const std::string nouveau = std::string(propre) + Extension(f->nomFichier);
    if (nouveau.size() >= kTailleNomModele || nouveau == f->nomFichier)
        return false;
    char ancien[kTailleCheminModele];
    if (!GetCheminFichierModele(l, n, ancien, sizeof ancien, nullptr))
        return false;
    if (!CreeDossierUtilisateur(l, f->cheminDossier)) {
        Collapse("Can't change file name, error # %d", 1);
        return false;
    }
    const std::string destination = CheminAireUI(l, true) + f->cheminDossier + nouveau;
    struct stat st;
    if (lstat(destination.c_str(), &st) == 0) {
        if (!QuestionNom(kStrFichierExiste, nouveau.c_str()))
            return false;
    }
    // A user file is renamed in place. An application file stays where it is and is copied to the
    // user area under the new name; the record then stands for that copy.
    if (f->utilisateur) {
        if (RenommeFichier(ancien, destination.c_str()) != 0) {
            Collapse("Can't change file name, error # %d", errno);
            return false;
        }
    } else if (!CopieFichier(ancien, destination.c_str())) {
        Collapse("Can't change file name, error # %d", 1);
        return false;
    }
    f->utilisateur = 1;
    Copie(f->nomFichier, sizeof f->nomFichier, nouveau);
    Copie(f->nomAffiche, sizeof f->nomAffiche, propre);
    return true;
}

Boolean RenommeDossierModele(ListeFichiers *l, int32_t id, const char *tape)
{
    DossierModele *d = GetDossierModele(l, IndexDossier(l, id));
    char nom[kTailleNomModele];
    // Only folders of the user area can be renamed, and a root cannot, as it has no name in the
    // relative path.
    if (!d || !d->utilisateur || d->parent == kAucunDossier || !NomEntreeValide(tape, nom, sizeof nom))
        return false;
    const std::string ancien = CheminAireUI(l, true) + d->chemin;
    std::string parent = std::string(d->chemin);
    // Removes the name and its slash from the end of the path: "A/B/" with the name "B" leaves
    // "A/". This relies on the path ending with nomDossier and a slash.
    parent.resize(parent.size() - strlen(d->nomDossier) - 1);
    if (parent.size() + strlen(nom) + 2 >= kTailleNomModele)
        return false;
    const std::string nouveau = CheminAireUI(l, true) + parent + nom;
    struct stat st;
    if (lstat(nouveau.c_str(), &st) == 0) {
        Message(nullptr, true, "%s", "A folder with this name already exist at this location.");
        return false;
    }
    // The final slash is taken off the old path to match the new one, which has none. The record
    // is changed only after the disk operation has succeeded.
    if (RenommeFichier(ancien.substr(0, ancien.size() - 1).c_str(), nouveau.c_str()) != 0) {
        Collapse("Can't change file name, error # %d", errno);
        return false;
    }
    Copie(d->nomDossier, sizeof d->nomDossier, nom);
    Copie(d->nomAffiche, sizeof d->nomAffiche, nom);
    Copie(d->chemin, sizeof d->chemin, parent + nom + "/");
    for (int16_t i = 0; i < l->nbFichiers; i++)
        if (GetFichierModele(l, i)->dossier == d->id)
            snprintf(GetFichierModele(l, i)->cheminDossier, kTailleNomModele, "%s", d->chemin);
    FixeProfondeurDossier(l, d->id, (int16_t)d->profondeur);
    return true;
}

// Makes a folder in the user area and returns the id of its record, or -1. The id is valid until
// the folders are next renumbered, so a caller that refills the list should keep the path instead.
int32_t CreeDossierModele(ListeFichiers *l, int32_t parent, const char *tape)
{
    const DossierModele *p = GetDossierModele(l, IndexDossier(l, parent));
    char nom[kTailleNomModele];
    if (!p || !NomEntreeValide(tape, nom, sizeof nom))
        return -1;
    const std::string relatif = std::string(p->chemin) + nom + "/";
    if (relatif.size() >= kTailleNomModele)
        return -1;
    const std::string racine = CheminAireUI(l, true);
    if (racine.empty() || !CreeDossierUtilisateur(l, p->chemin)) {
        Collapse("Can't create folder '%s' in '%s', error # %d", nom, p->chemin, -1);
        return -1;
    }
    const std::string plein = racine + relatif;
    struct stat st;
    // A folder already there is accepted, and the search below then gives its existing record if
    // it is listed.
    if (lstat(plein.c_str(), &st) != 0 && mkdir(plein.c_str(), 0755) != 0) {
        Collapse("Can't create folder '%s' in '%s', error # %d", nom, p->chemin, errno);
        return -1;
    }
    const int16_t profondeur = (int16_t)(p->profondeur + 1);
    const int32_t id = ChercheOuAjouteDossier(l, relatif.c_str(), nom, nom, profondeur, parent, true);
    // Also applies to a record found rather than added: an application folder gains a counterpart
    // in the user area by this command.
    if (DossierModele *d = GetDossierModele(l, IndexDossier(l, id)))
        d->utilisateur = 1;
    return id;
}

// --- context menu --------------------------------------------------------------------

void MenuContextuelListeModeles(ListeFichiers *l, int32_t valeur, int16_t ligne, Point)
{
    if (!l || valeur < 0)
        return;
    const bool fichier = valeur < kValeurLigneDossier;
    const FichierModele *f = fichier ? GetFichierModele(l, valeur) : nullptr;
    const DossierModele *d = fichier ? nullptr : GetDossierModele(l, IndexDossier(l, valeur));
    if (fichier ? !f : !d)
        return;
    MenuHandle menu = CreeMenuTemporaireSouris();
    if (!menu)
        return;
    const int16_t nb = GetNbChainesSTR(kListeMenuModeles);
    // Five entries are always inserted, with "-" for a missing text, because the commands below
    // are chosen by position.
    for (int16_t i = 1; i <= 5; i++) {
        const char *texte = i <= nb ? GetIndChaineUTF(kListeMenuModeles, i) : "";
        InsereItemMenuUTF(menu, texte && texte[0] ? texte : "-", CountMItems(menu));
    }
    const bool renommer = fichier ? l->renommage != 0 : d->utilisateur && d->parent != kAucunDossier;
    const bool utilisateur = fichier ? f->utilisateur != 0 : d->utilisateur != 0;
    if (!renommer)
        DisableItem(menu, 2);
    if (!fichier || !utilisateur)
        DisableItem(menu, 3);
    if (!utilisateur || (!fichier && d->parent == kAucunDossier))
        DisableItem(menu, 4);
    // The mark is the reverse of the flag: a check means that empty folders are not kept.
    CheckItem(menu, 5, !l->garderVides);
    const int16_t choix = PopupMenuSouris(menu, 0);
    DisposeMenuTemporaire(menu);
    switch (choix) {
    case 1: {
        char texte[kTailleNomModele + 1] = "";
        if (!EditeNom(l, ligne, valeur, texte, sizeof texte))
            break;
        int32_t parent, pres = -1;
        // The new folder goes beside a file, inside an open folder, or next to a closed one, just
        // after it. `pres` is the sibling it follows, and -1 when there is none.
        if (fichier) {
            parent = f->dossier;
        } else if (d->ouvert) {
            parent = d->id;
        } else {
            parent = d->parent;
            pres = d->id;
        }
        if (parent == kAucunDossier || parent < 0)
            break;
        const int32_t id = CreeDossierModele(l, parent, texte);
        if (id >= 0) {
            RenumeroteOrdreDossiers(l, id, pres, true, nullptr);
            OuvreDossierEtParents(l, parent);
            if (const DossierModele *nouveau = GetDossierModele(l, IndexDossier(l, id)))
                sCheminASelectionner = nouveau->chemin;
        }
        break;
    }
    case 2: {
        char texte[kTailleNomModele + 1];
        Copie(texte, sizeof texte, fichier ? f->nomAffiche : d->nomAffiche);
        if (!EditeNom(l, ligne, valeur, texte, sizeof texte))
            break;
        char essai[kTailleNomModele];
        const std::string base = NomSansExtension(texte);
        // Checks the name beforehand so that a refusal can be explained. A file is tested without
        // its extension, as the renaming does, and `essai` itself is not used further.
        if (strchr(texte, '/') || strchr(texte, '\\') || !NomEntreeValide(fichier ? base.c_str() : texte, essai, sizeof essai)) {
            Message(nullptr, true, "%s", "This name cannot be used for a model.");
            break;
        }
        if (fichier) {
            if (RenommeFichierModele(l, valeur, texte))
                l->selection = (int16_t)valeur;
        } else
            RenommeDossierModele(l, d->id, texte);
        break;
    }
    case 3:
        Message(nullptr, true, "%s", "Publishing a model is not available in this version.");
        break;
    case 4:
        if (fichier) {
            if (!QuestionNom(kStrSupprimeFichierModele, f->nomAffiche))
                break;
            char chemin[kTailleCheminModele];
            if (!GetCheminFichierModele(l, valeur, chemin, sizeof chemin, nullptr))
                break;
            // The record is removed only once the file is gone from disk, so a failure leaves the
            // list matching the folder.
            if (SupprimeFichierChemin(chemin) != 0) {
                Collapse("Can't delete file '%s'", chemin);
                break;
            }
            SupprimeFichierModeles(l, valeur);
        } else {
            // An empty folder is deleted without a question.
            if (!IsDossierModelesVide(l, d->id) && !QuestionNom(kStrSupprimeDossierModele, d->nomAffiche))
                break;
            const std::string chemin = CheminAireUI(l, true) + d->chemin;
            // SupprimeDossierRecursif works on the current folder, so the folder is made current
            // first; if that fails, nothing is deleted.
            if (FixeChemin(0, chemin.c_str()) != noErr) {
                Collapse("Can't set source folder err # %d", errno);
                break;
            }
            if (SupprimeDossierRecursif(chemin.c_str()))
                SupprimeDossierModeles(l, d->id);
        }
        break;
    case 5:
        l->garderVides = !l->garderVides;
        // The setting decides which folders are listed, so the library is reloaded, and the
        // ordinary refill below is skipped.
        RechargeListeFichiers(l);
        return;
    default: return;
    }
    // Reached by commands 1 to 4 even when they broke off, which also restores the row covered by
    // the edit field.
    RemplitListeFichiers(l, 1, false);
}

// --- services of the dialogs ------------------------------------------------------------

void OublieListeFichiersUI(ListeFichiers *l)
{
    // Clears the library's slot, which the next library can then take. The list and the records
    // themselves are not freed here.
    for (ListeFichiers *&x : sOuvertes)
        if (x == l)
            x = nullptr;
}

ListHandle GetListeFichiers(const ListeFichiers *l) { return l ? l->liste : nullptr; }

void DessineListeFichiers(ListeFichiers *l)
{
    if (l && l->dialogue && l->liste)
        DessineListe(l->dialogue, l->liste);
}

// Moves the selection with character codes 30 (up) and 31 (down). False leaves any other key to
// the caller; true is returned even when the selection cannot move.
Boolean TraiteToucheListeFichiers(ListeFichiers *l, const EventRecord *evenement)
{
    if (!l || !l->liste || !evenement)
        return false;
    const int c = (int)(evenement->message & 0xFF);
    if (c != 30 && c != 31)
        return false;
    const int16_t n = GetNbLignesListe(l->liste);
    int16_t ligne = GetLigneSelectionnee(l->liste);
    // Without a selection either key starts at row 0. Past the end the row is held at the last
    // one: with 5 rows, going down from row 4 stays at 4. In an empty list this gives -1 and
    // nothing is selected.
    ligne = (int16_t)(c == 30 ? (ligne <= 0 ? 0 : ligne - 1) : (ligne < 0 ? 0 : ligne + 1));
    if (ligne >= n)
        ligne = (int16_t)(n - 1);
    if (ligne >= 0) {
        SelectLigneAuto(l->liste, ligne);
        const int32_t v = GetValeurLigneModeles(l, ligne);
        // On a folder row l->selection is left alone and still names the last file selected.
        if (v >= 0 && v < kValeurLigneDossier)
            l->selection = (int16_t)v;
    }
    return true;
}
