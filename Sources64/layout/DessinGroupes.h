// Staff groups on screen: the brace or bracket at the left of each system
// (or of the normal view) with the group's name, their hit tests, and the
// mouse edits of a group (its symbol ends and position, its pop-up menu).
// Symbols are placed on the staves' window rectangles as the system that
// is drawn or hit put them. Main thread only.
#pragma once

#include "BreDocument.h"
#include "QuickDraw.h"

struct ElementPageMep;
struct Portee;
typedef Portee **PorteeHdl;

enum { kAucunGroupeTraine = 0xFFFF };

// Window y of the staff's top line and of its lower edge for group
// symbols (either output may be null).
void GetYLignesPorteeMesure(PorteeHdl portee, int16_t mesure, int32_t *haut, int32_t *bas);
void DessineSymboleGroupe(SDoc *doc, const Rect *rect, uint32_t symbole);
// The symbol's window rectangle on the system (null: the normal view);
// false, with an empty rectangle, when the group is not shown there.
Boolean GetRectSymboleGroupe(SDoc *doc, ElementPageMep *systeme, int16_t groupe, Rect *rect);
Boolean GetRectNomGroupe(SDoc *doc, ElementPageMep *systeme, int16_t groupe, Rect *rect, int16_t *rotation);
void DessineGroupes(SDoc *doc, ElementPageMep *systeme);
// The group being dragged (its guides are drawn), kAucunGroupeTraine none.
uint16_t GetGroupeTraine(void);
// The symbol under the point, on the system showing the staff at the bar
// (page views) or in the normal view: its rectangle, its index and whether
// the point is inside it away from its ends. Left of the symbols, close
// enough, the group zone answers with index -1 (a new group can start
// there).
Boolean GroupeSousPoint(SDoc *doc, PorteeHdl portee, int16_t mesure, Point pt, Rect *rect, int16_t *groupe,
                        Boolean *dedans);
// A click on a group's symbol (groupe >= 0) or in the group zone (-1):
// with Shift or the secondary button the group's menu; otherwise, with
// undo, a new group in the zone, then the symbol's end or the whole symbol
// follows the mouse while the button is down.
void ClicGroupe(SDoc *doc, PorteeHdl portee, int16_t mesure, int16_t groupe, Point pt);
// The group whose shown name (turned by its rotation) holds the point,
// kAucunGroupeTraine for none; its name gets the focus frame. *option
// receives the Option key state.
uint16_t NomGroupeSousPoint(SDoc *doc, PorteeHdl portee, int16_t mesure, Point pt, Boolean *option);
// Lets the user turn the group's shown name on the system with the mouse.
void TourneNomGroupe(SDoc *doc, ElementPageMep *systeme, int16_t groupe);
// The staff under y, within the limit, and the extension of a symbol's top
// (bas false) or bottom end to that y; ends within 3 units snap to 0.
Boolean PorteeSousPointGroupe(SDoc *doc, const Rect *limite, int16_t mesure, int16_t y, Boolean bas,
                              PorteeHdl *portee, int16_t *extension);
// A click on the group's shown name on the system showing the staff at the
// bar: the contextual choice opens the names dialog, turns the name to 0,
// 90, 180 or -90 degrees (items 3 to 6), or drags it with the mouse.
void ClicNomGroupe(SDoc *doc, Point pt, PorteeHdl portee, int16_t mesure, int16_t groupe);
void SupprimeGroupeDocument(SDoc *doc, int16_t groupe);
// The pop-up menu of a group: applies item `item` of string list 1093.
Boolean AppliqueChoixMenuGroupe(SDoc *doc, int16_t groupe, int16_t item);
// Opens that menu at the mouse, the group's symbol marked; true when a
// choice changed the group.
Boolean MenuGroupe(SDoc *doc, int16_t groupe);
enum { kMenuGroupe = 1093 };
