// The help page builder (see the header). Pages are read as the search
// index reads them (LitPageImprimable); the outline's nodes form a tree of
// sibling chains and, apart from it, the chain of linked nodes in outline
// order, which gives each page its previous and next pages.
#include "BrePagesAide.h"

#include "BreIndexAide.h"
#include "Memory.h"

#include <cctype>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <string>
#include <strings.h>

namespace {

const OSType kTagBloc = TELO_FOURCC('m', 'l', 'g', 'r');
const OSType kTagSommaire = TELO_FOURCC('T', 'r', 'e', 'e');
const OSType kTagNoeud = TELO_FOURCC('t', 'r', 'e', 'l');
// Text blocks grow in steps of this many bytes, so the many small appends that build a page seldom
// need a new block.
const int32_t kPasBloc = 16384;
// The link with this exact name gets special handling: the menu opens it in a new window, and no
// page offers it as its next page.
const char kManuel[] = "printable.htm";
const char kImage[] = "<img border='0' align='texttop' src='%s'>";
const char kImageOuvert[] = "../pictures/open.gif";
const char kImageFerme[] = "../pictures/closed.gif";
const char kImageRetrait[] = "../pictures/indent.gif";
const char kImageRetraitFin[] = "../pictures/indentend.gif";
const char kImageRetraitPlus[] = "../pictures/indentplus.gif";
const char kImageNouveau[] = "../pictures/littlenew.gif";
const char kImageAnglais[] = "../pictures/littlenglish.gif";
const char kImagePrecedent[] = "../pictures/previous.gif";
const char kImageSuivant[] = "../pictures/next.gif";

// Counts the terminating zero, then rounds up to a whole step: 0 and 16383 characters both give
// 16384 bytes, while 16384 characters give 32768.
int32_t TailleArrondie(size_t n) { return (int32_t)((n + 1 + kPasBloc - 1) / kPasBloc * kPasBloc); }

std::string Image(const char *image)
{
    char texte[512];
    snprintf(texte, sizeof texte, kImage, image);
    return texte;
}

void Copie(char *champ, const char *texte, size_t n)
{
    // Longer text is cut, not refused, so the field must have room for kLongueurChampSommaire
    // bytes plus the terminator.
    if (n > kLongueurChampSommaire)
        n = kLongueurChampSommaire;
    memcpy(champ, texte, n);
    champ[n] = 0;
}

void Elague(char *texte)
{
    // Strips spaces and control bytes, those below 33, from both ends. The casts to uint8_t keep
    // bytes above 127, such as accented letters, from counting as negative and being stripped.
    size_t n = strlen(texte);
    while (n > 0 && (uint8_t)texte[n - 1] < 33)
        texte[--n] = 0;
    size_t i = 0;
    while (texte[i] && (uint8_t)texte[i] < 33)
        i++;
    // The two ranges overlap, hence memmove; the extra byte carries the terminator. For an
    // all-blank line both n and i are 0, and just the terminator is moved.
    memmove(texte, texte + i, n - i + 1);
}

// Narrower than Elague: only the space character is stripped, so tabs and other control bytes
// stay.
void ElagueEspaces(char *texte)
{
    size_t n = strlen(texte);
    while (n > 0 && texte[n - 1] == ' ')
        texte[--n] = 0;
    size_t i = 0;
    while (texte[i] == ' ')
        i++;
    memmove(texte, texte + i, n - i + 1);
}

Boolean LienDe(const NoeudSommaire *n, const char *page)
{
    // Compares only the first l bytes of the link, so a link to "a.htm#part" counts as belonging
    // to page "a.htm". An empty page name matches nothing.
    const size_t l = strlen(page);
    return l > 0 && strncmp(n->lien, page, l) == 0;
}

// The link of the nearest node before n that has one: its previous
// siblings, then its parent and the parent's previous siblings, upward.
const char *LienAvant(const NoeudSommaire *n)
{
    for (const NoeudSommaire *niveau = n; niveau; niveau = niveau->parent) {
        for (const NoeudSommaire *f = niveau->frerePrecedent; f; f = f->frerePrecedent)
            if (f->lien[0])
                return f->lien;
        if (niveau->parent && niveau->parent->lien[0])
            return niveau->parent->lien;
    }
    return "";
}

// The first link among the children: each level's siblings before going
// one level down through the first child.
const char *PremierLienDessous(const NoeudSommaire *n)
{
    for (const NoeudSommaire *niveau = n->premierEnfant; niveau; niveau = niveau->premierEnfant)
        for (const NoeudSommaire *f = niveau; f; f = f->frereSuivant)
            if (f->lien[0])
                return f->lien;
    return "";
}

// Builds the outline line by line. parent is the group now open, dernier the last node placed at
// the current level (null when the level has none yet), dernierLie the tail of the linked chain,
// and detache says that the next node starts a separate chain.
struct Lecteur {
    SommaireAide *s;
    NoeudSommaire *parent = nullptr;
    NoeudSommaire *dernier = nullptr;
    NoeudSommaire *dernierLie = nullptr;
    Boolean detache = 0;

    void Directive(const char *ligne)
    {
        // Each keyword is paired with the byte offset of its field in SommaireAide, so one loop
        // serves them all; every field listed must be a character array that Copie can fill.
        static const struct {
            const char *mot;
            size_t champ;
        } kMots[] = {
            {"title=", offsetof(SommaireAide, titre)},     {"comment=", offsetof(SommaireAide, commentaire)},
            {"prev=", offsetof(SommaireAide, precedent)},  {"next=", offsetof(SommaireAide, suivant)},
            {"footer=", offsetof(SommaireAide, pied)},
        };
        const char *reste = ligne + 1;
        for (const auto &m : kMots)
            if (strncasecmp(reste, m.mot, strlen(m.mot)) == 0) {
                const char *v = reste + strlen(m.mot);
                Copie((char *)s + m.champ, v, strlen(v));
                return;
            }
        // Numbered values run from 1 to 9 and are stored from index 0: "$3=abc" puts "abc" in
        // valeurs[2].
        if (ligne[1] >= '1' && ligne[1] <= '9' && ligne[2] == '=')
            Copie(s->valeurs[ligne[1] - '1'], ligne + 3, strlen(ligne + 3));
    }

    // Sets the given flag on n itself and on each group above it, so that a closed group in the
    // menu still shows the mark of something inside it.
    void MarqueAscendants(NoeudSommaire *n, int16_t NoeudSommaire::*champ)
    {
        for (; n; n = n->parent)
            n->*champ = 1;
    }

    void Noeud(const char *ligne)
    {
        // Cleared memory matters here: the links, flags and texts not set below must read as null,
        // 0 or empty.
        NoeudSommaire *n = (NoeudSommaire *)NewPtrMemClear(sizeof(NoeudSommaire), kTagNoeud);
        if (!n)
            return;
        const char *p = ligne;
        // A leading '+' opens a group, and spaces after it are skipped; the '*' is looked for
        // after that, so "+ *Title" is both a group and starred.
        const Boolean ouvre = *p == '+';
        if (ouvre)
            while (*++p == ' ') {
            }
        if (*p == '*') {
            n->etoile = 1;
            p++;
        }
        // Place it in the tree first, so that its groups can mark its
        // ancestors.
        n->parent = parent;
        // Four cases: after a sibling, as the first child of the open group, as the head of a
        // detached chain, or as the very first root. dernier is tested first because it is null
        // only when a level has just been started.
        if (dernier) {
            dernier->frereSuivant = n;
            n->frerePrecedent = dernier;
        } else if (parent) {
            parent->premierEnfant = n;
        } else if (detache) {
            // Detached chains are pushed at the front of the list, so the last one read comes
            // first.
            n->detacheSuivant = s->detaches;
            s->detaches = n;
            detache = 0;
        } else {
            s->premier = n;
        }
        dernier = n;
        std::string texte;
        while (*p) {
            if (*p == '(') {
                const char *fin = strchr(p + 1, ')');
                // An opening parenthesis that is never closed is ordinary text: the rest of the
                // line is kept as it stands.
                if (!fin) {
                    texte += p;
                    break;
                }
                const std::string g(p + 1, (size_t)(fin - p - 1));
                if (g.size() >= 2 && (g[0] == 'L' || g[0] == 'l') && g[1] == '=') {
                    Copie(n->lien, g.c_str() + 2, g.size() - 2);
                    // Enters the node in the linked chain once only. A second link group on the
                    // same line replaces the link, but the dernierLie test stops the node from
                    // being chained to itself, even when it is the first in the chain and has no
                    // predecessor.
                    if (!n->lienPrecedent && dernierLie != n) {
                        if (dernierLie) {
                            dernierLie->lienSuivant = n;
                            n->lienPrecedent = dernierLie;
                        } else {
                            s->premierLie = n;
                        }
                        dernierLie = n;
                    }
                } else if (g == "!") {
                    MarqueAscendants(n, &NoeudSommaire::nouveau);
                } else if (g == "e") {
                    MarqueAscendants(n, &NoeudSommaire::anglais);
                } else if (g.size() == 1 && g[0] >= '1' && g[0] <= '9') {
                    n->valeur = (int16_t)(g[0] - '0');
                }
                // Every closed group is dropped from the visible text, including one that matches
                // no known form.
                p = fin + 1;
                continue;
            }
            texte += *p++;
        }
        Copie(n->texte, texte.c_str(), texte.size());
        // Removing a group leaves its surrounding spaces behind: "Intro (L=a.htm)" gives "Intro "
        // before this trim.
        ElagueEspaces(n->texte);
        // The lines that follow become children of n; a null dernier makes the next one its first
        // child.
        if (ouvre) {
            parent = n;
            dernier = nullptr;
        }
    }

    void Ferme()
    {
        // Closing a group makes it the last sibling again, so the next node follows it at its own
        // level. With no group open, the next node starts a detached chain instead, which
        // LibereSommaire frees but the menu doesn't draw.
        if (parent) {
            dernier = parent;
            parent = parent->parent;
        } else {
            dernier = nullptr;
            detache = 1;
        }
    }
};

void LibereChaine(NoeudSommaire *n)
{
    // Siblings are walked by the loop and only children by recursion, so the stack grows with the
    // depth of the outline, not its length. The next pointer is read before the node is disposed
    // of.
    while (n) {
        NoeudSommaire *suivant = n->frereSuivant;
        LibereChaine(n->premierEnfant);
        DisposePtrMem((Ptr)n);
        n = suivant;
    }
}

std::string Dossier(const char *chemin)
{
    // "help/en/all.htm" gives "help/en"; a bare file name gives ".", the current folder.
    const char *barre = strrchr(chemin, '/');
    return barre ? std::string(chemin, (size_t)(barre - chemin)) : std::string(".");
}

// The page's header: previous link, the outline's title, next link.
std::string EnTete(const SommaireAide *s, const NoeudSommaire *noeud)
{
    std::string h = "<table cellspacing='0' cellpadding='0' border='0' width=608><tr><td width='30%' align='left'>";
    // s is used here without a test: a non-null noeud must come with its outline, as EcritPage
    // ensures by searching for it only when s is set.
    if (noeud && noeud->lienPrecedent && noeud->lienPrecedent->lien[0])
        h += std::string("<a href='") + noeud->lienPrecedent->lien + "'>" + Image(kImagePrecedent) + "&nbsp;" +
             s->precedent + "</a>&nbsp;&nbsp;&nbsp;&nbsp;";
    h += std::string("</td><td width='40%' align='center'><span style='font-size:20px;font-weight:600;color:#777;'>") +
         (s ? s->titre : "") + "</span></td><td width='30%' align='right'>";
    if (noeud && noeud->lienSuivant && noeud->lienSuivant->lien[0] && strcmp(noeud->lienSuivant->lien, kManuel) != 0)
        h += std::string("&nbsp;&nbsp;&nbsp;&nbsp;<a href='") + noeud->lienSuivant->lien + "'>" + s->suivant + "&nbsp;" +
             Image(kImageSuivant) + "</a>";
    h += "</td></tr></table>";
    return h;
}

Boolean EcritPage(const std::string &dossier, const char *nom, const char *titre, const char *contenu,
                  const SommaireAide *s)
{
    Ptr menu = AjouteBlocTexte(NouveauBlocTexte(0), "<br>");
    const NoeudSommaire *noeud = nullptr;
    if (s) {
        // The menu is drawn for this page in particular, as nom decides which groups are open and
        // which title is highlighted.
        menu = EcritMenuSommaire(menu, s->premier, 0, nom);
        char fin[kLongueurChampSommaire + 128];
        snprintf(fin, sizeof fin, "<br><hr><center><span style='font-size:11px; color:#777'>%s</span></center><hr>",
                 s->commentaire);
        menu = AjouteBlocTexte(menu, fin);
        // Noeud takes these groups out of the node texts, so the marks replaced here are those of
        // the outline's comment, the first of each kind.
        menu = RemplaceBlocTexte(menu, "(!)", Image(kImageNouveau).c_str());
        menu = RemplaceBlocTexte(menu, "(e)", Image(kImageAnglais).c_str());
        // Stops at the first linked node belonging to this page. If there is none, noeud ends null
        // and the header has neither a previous nor a next link.
        for (noeud = s->premierLie; noeud && !LienDe(noeud, nom); noeud = noeud->lienSuivant) {
        }
    }
    // The templates folder stands beside the output folder, not inside it.
    const std::string modeles = dossier + "/../" + kDossierModelesAide;
    Ptr page = LitFichierTexte(modeles.c_str(), kModelePagesAide);
    Boolean ok;
    // Without a template or a menu the page is still created, but empty.
    if (!page || !menu) {
        ok = EcritFichierTexte(dossier.c_str(), nom, "");
    } else {
        // Each replacement may move the block or return null, so the result must be taken back
        // each time. A null passes through the remaining calls and is caught by the test before
        // writing.
        page = RemplaceBlocTexte(page, "$$MENU$$", menu);
        page = RemplaceBlocTexte(page, "$$HEADER$$", s ? EnTete(s, noeud).c_str() : EnTete(nullptr, nullptr).c_str());
        page = RemplaceBlocTexte(page, "$$TITLE$$", titre);
        page = RemplaceBlocTexte(page, "$$CONTENT$$", contenu);
        page = RemplaceBlocTexte(page, "$$FOOTER$$", s ? s->pied : "");
        ok = page && EcritFichierTexte(dossier.c_str(), nom, page);
    }
    if (page)
        DisposePtrMem(page);
    if (menu)
        DisposePtrMem(menu);
    return ok;
}

} // namespace

Ptr NouveauBlocTexte(int32_t taille)
{
    // A zero or negative size still gives one full step, holding an empty string. The caller owns
    // the block.
    Ptr bloc = NewPtrMem(TailleArrondie(taille > 0 ? (size_t)taille : 0), kTagBloc);
    if (bloc)
        bloc[0] = 0;
    return bloc;
}

// Takes over bloc: the result replaces it, and the old pointer must not be used again. When memory
// runs out the old block is freed and null returned, so calls can be nested without leaking.
Ptr AjouteBlocTexte(Ptr bloc, const char *texte)
{
    if (!bloc || !texte)
        return bloc;
    const size_t l = strlen(bloc), n = strlen(texte);
    // For example, 16000 characters plus 500 need 32768 bytes, so a 16384-byte block is replaced.
    // texte must not point into bloc, since the old block is freed before texte is copied.
    if (TailleArrondie(l + n) > GetTaillePtr(bloc)) {
        Ptr plus = NewPtrMem(TailleArrondie(l + n), kTagBloc);
        if (!plus) {
            DisposePtrMem(bloc);
            return nullptr;
        }
        memcpy(plus, bloc, l + 1);
        DisposePtrMem(bloc);
        bloc = plus;
    }
    memcpy(bloc + l, texte, n + 1);
    return bloc;
}

// Replaces the first occurrence only and doesn't scan the inserted text, so a replacement may
// itself contain the motif.
Ptr RemplaceBlocTexte(Ptr bloc, const char *motif, const char *remplacement)
{
    if (!bloc || !motif || !*motif)
        return bloc;
    char *trouve = strstr(bloc, motif);
    if (!trouve)
        return bloc;
    // The tail is copied out first because appending the replacement overwrites it or frees the
    // block it lies in.
    const std::string apres = trouve + strlen(motif);
    *trouve = 0;
    bloc = AjouteBlocTexte(bloc, remplacement ? remplacement : "");
    return AjouteBlocTexte(bloc, apres.c_str());
}

Ptr LitFichierTexte(const char *dossier, const char *nom)
{
    const std::string chemin = std::string(dossier) + "/" + nom;
    FILE *f = fopen(chemin.c_str(), "rb");
    if (!f)
        return nullptr;
    std::string texte;
    char tampon[8192];
    size_t n;
    while ((n = fread(tampon, 1, sizeof tampon, f)) > 0)
        texte.append(tampon, n);
    fclose(f);
    // The size only sets the initial room. The append works on a C string, so the text ends at the
    // first zero byte of the file.
    Ptr bloc = NouveauBlocTexte((int32_t)texte.size());
    return AjouteBlocTexte(bloc, texte.c_str());
}

Boolean EcritFichierTexte(const char *dossier, const char *nom, const char *texte)
{
    const std::string chemin = std::string(dossier) + "/" + nom;
    // Written under a temporary name and renamed once complete, so a failed write leaves the
    // earlier page in place.
    const std::string temporaire = chemin + ".tmp";
    FILE *f = fopen(temporaire.c_str(), "wb");
    if (!f)
        return 0;
    const size_t n = strlen(texte);
    Boolean ok = fwrite(texte, 1, n, f) == n;
    // The call stands before "&& ok" so that the flush, and then the close, happen even after an
    // earlier failure.
    ok = fflush(f) == 0 && ok;
    ok = fclose(f) == 0 && ok;
    if (!ok || rename(temporaire.c_str(), chemin.c_str()) != 0) {
        remove(temporaire.c_str());
        return 0;
    }
    return 1;
}

Ptr ImageLienHTML(Ptr bloc, const char *image, const char *lien)
{
    // Only a null link gives a bare image; an empty string still produces an anchor.
    if (lien)
        bloc = AjouteBlocTexte(AjouteBlocTexte(AjouteBlocTexte(bloc, "<a href='"), lien), "'>");
    bloc = AjouteBlocTexte(bloc, Image(image).c_str());
    if (lien)
        bloc = AjouteBlocTexte(bloc, "</a>");
    return bloc;
}

Boolean ContientLienSommaire(const NoeudSommaire *noeud, const char *fichier)
{
    // Searches this node, its later siblings and all their descendants; called with a first child,
    // it tells whether the page lies anywhere in that group.
    for (const NoeudSommaire *n = noeud; n; n = n->frereSuivant)
        if (LienDe(n, fichier) || ContientLienSommaire(n->premierEnfant, fichier))
            return 1;
    return 0;
}

Ptr EcritMenuSommaire(Ptr bloc, const NoeudSommaire *noeud, int16_t profondeur, const char *page)
{
    for (const NoeudSommaire *n = noeud; n && bloc; n = n->frereSuivant) {
        if (profondeur > 0) {
            // At depth 3 this writes two indentplus images, and the line after adds the third,
            // which differs for the last sibling. Depth 0 has no indent.
            for (int16_t i = 0; i < profondeur - 1; i++)
                bloc = AjouteBlocTexte(bloc, Image(kImageRetraitPlus).c_str());
            bloc = AjouteBlocTexte(bloc, Image(n->frereSuivant ? kImageRetrait : kImageRetraitFin).c_str());
        }
        const Boolean dossier = n->premierEnfant != nullptr;
        const Boolean ouvert = dossier && ContientLienSommaire(n->premierEnfant, page);
        // The icon acts as a toggle through links: on an open group it leads to the nearest page
        // before the group, which closes it, and on a closed one to a page inside, which opens it.
        if (ouvert)
            bloc = ImageLienHTML(bloc, kImageOuvert, LienAvant(n));
        else if (dossier)
            bloc = ImageLienHTML(bloc, kImageFerme, PremierLienDessous(n));
        bloc = AjouteBlocTexte(bloc, " ");
        std::string titre;
        if (n->lien[0] && LienDe(n, page)) {
            titre = std::string("<span style='font-size:11px; font-weight:600; color:#800;'>") + n->texte + "</span>";
        } else if (n->lien[0]) {
            // The inserted piece closes the href quote and leaves the target quote open, so the
            // same "'>" ends the tag in both cases.
            titre = std::string("<a style='font-size:11px;' href='") + n->lien +
                    (strcmp(n->lien, kManuel) == 0 ? "' target='_blank" : "") + "'>" + n->texte + "</a>";
        } else if (ouvert) {
            titre = std::string("<span style='font-size:11px; color:#800000;'><b>") + n->texte + "</b></span>";
        } else if (dossier) {
            titre = std::string("<a style='font-size:11px;' href='") + PremierLienDessous(n) + "'>" + n->texte + "</a>";
        } else {
            titre = n->texte;
        }
        if (n->anglais)
            titre += " " + Image(kImageAnglais);
        if (n->nouveau)
            titre += " " + Image(kImageNouveau);
        titre += "\n<br>";
        bloc = AjouteBlocTexte(bloc, titre.c_str());
        // Only groups on the way to the current page are expanded; the others stay on one line.
        if (ouvert)
            bloc = EcritMenuSommaire(bloc, n->premierEnfant, (int16_t)(profondeur + 1), page);
    }
    return bloc;
}

// ligne needs kLongueurLigneSommaire + 1 bytes. Characters beyond that are skipped but still
// consumed, so the next call starts on the next line.
const char *LitLigneSommaire(const char *position, char *ligne)
{
    size_t n = 0;
    const char *p = position;
    while (*p && *p != '\r' && *p != '\n') {
        if (n < kLongueurLigneSommaire)
            ligne[n++] = *p;
        p++;
    }
    ligne[n] = 0;
    Elague(ligne);
    // Null means the text is finished, yet ligne still holds the last line, which the caller must
    // handle before stopping.
    if (!*p)
        return nullptr;
    // A CR LF pair counts as one line end; a lone CR or LF counts as well.
    if (*p == '\r' && p[1] == '\n')
        return p + 2;
    return p + 1;
}

SommaireAide *LitSommaireAide(const char *texte)
{
    SommaireAide *s = (SommaireAide *)NewPtrMemClear(sizeof(SommaireAide), kTagSommaire);
    if (!s)
        return nullptr;
    Lecteur l;
    l.s = s;
    const char *p = texte;
    char ligne[kLongueurLigneSommaire + 1];
    while (p) {
        p = LitLigneSommaire(p, ligne);
        if (!ligne[0] || ligne[0] == '#')
            continue;
        // A dash closes a group only when alone on its trimmed line; "- text" is read as a node.
        if (ligne[0] == '$')
            l.Directive(ligne);
        else if (strcmp(ligne, "-") == 0)
            l.Ferme();
        else
            l.Noeud(ligne);
    }
    return s;
}

void LibereNoeudSommaire(NoeudSommaire *noeud) { LibereChaine(noeud); }

// Frees the nodes through the tree and the detached chains. The linked chain needs no pass of its
// own because its nodes belong to one or the other.
void LibereSommaire(SommaireAide *sommaire)
{
    if (!sommaire)
        return;
    LibereChaine(sommaire->premier);
    for (NoeudSommaire *d = sommaire->detaches; d;) {
        NoeudSommaire *suivant = d->detacheSuivant;
        LibereChaine(d);
        d = suivant;
    }
    DisposePtrMem((Ptr)sommaire);
}

int32_t ConstruitPagesAide(const char *chemin)
{
    FILE *f = fopen(chemin, "rb");
    if (!f)
        return 0;
    const std::string dossier = Dossier(chemin);
    SommaireAide *s = nullptr;
    char titre[kTailleChampPageImprimable], nom[kTailleChampPageImprimable];
    while (Ptr page = LitPageImprimable(f, titre, nom)) {
        Elague(nom);
        // An outline applies to the pages that follow it, until another replaces it. Pages that
        // come before the first outline are written with no menu entries and an empty title and
        // footer.
        if (strcmp(nom, kPageSommaire) == 0) {
            LibereSommaire(s);
            // A name with a slash is skipped, as is an empty one, so each page is written directly
            // in the manual's own folder.
            s = LitSommaireAide(page);
        } else if (nom[0] && !strchr(nom, '/')) {
            EcritPage(dossier, nom, titre, page, s);
        }
        DisposePtrMem(page);
    }
    fclose(f);
    LibereSommaire(s);
    // The result tells that the manual could be opened; it doesn't count the pages written.
    return 1;
}
