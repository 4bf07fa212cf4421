// The page-setup and print-job dialogs.
#include "WinterPrintDialog.h"

#include "Appearance.h"
#include "ColorManager.h"
#include "Controls.h"
#include "Events.h"
#include "Memory.h"
#include "MenuSelect.h"
#include "Menus.h"
#include "PhysicalWindows.h"
#include "PortText.h"
#include "PrintingMgr.h"
#include "QuickDrawRecords.h"
#include "QuickDrawText.h"
#include "Regions.h"
#include "WindowTracking.h"
#include "Accessors.h"
#include "QuickDraw.h"
#include "Shapes.h"
#include "TextState.h"
#include "WindowTracking.h"
#include "Windows.h"
#include "WinterIcons.h"
#include "WinterPopup.h"
#include "WinterSysPrint.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Runs the page-setup and print-job forms with one shared engine. WinterPrDialog copies the
// caller's record, builds the form from a table, fills the fields and lets RunDialog turn item
// hits into changes of the copy; unless the user cancels, the fields are read and the copy
// replaces the caller's record. The drawing, scrolling and event procedures get no context
// argument, so they find the running form through gState. The job form can open page setup on top
// of itself, which is why gState and the redraw hook are saved and restored around each run.
const OSType kTagPageSetupState = TELO_FOURCC('p', 's', 't', 'l');
const OSType kTagJobState = TELO_FOURCC('p', 'j', 'o', 'b');
const OSType kTagWorkingCopy = TELO_FOURCC('m', 'd', 'l', 'g');
const int16_t kRowHeight = 18;
// The list is 94 pixels high, from 6 to 100, which gives 94 / 18 = 5 rows.
const int16_t kListRows = 94 / kRowHeight;
const int16_t kOptionRowHeight = 26;
const int16_t kWindowWidth = 300;
const int16_t kDocumentNoGrow = 4;
const uint32_t kDialogWindowClass = 20;
const int16_t kReturnKey = 36, kEnterKey = 76;
const uint16_t kShadowOpacity = 30;
const int16_t kMaxRange = 9999;

// The form now running, or null. Helpers below use it without a test, so they may run only while a
// form is open.
WinterPrDialogState *gState;
// The last mouse press in the dialog's local coordinates. The filter stores it because ModalDialog
// reports only the item, and ClickPrinterList needs the row.
Point gClick;

// Says what an item is for, independently of its number, which differs between the two forms.
// RoleOf scans from kPrinterList up to, but not including, kStatic, so a new role belongs between
// these two and needs a case in Slot.
enum Role : uint8_t {
    kNone,
    kPrinterList,
    kPrinterScroll,
    kPaperIcon,
    kPaperPopup,
    kPortraitCheck,
    kPortraitIcon,
    kLandscapeCheck,
    kLandscapeIcon,
    kMarginsIcon,
    kMarginTop,
    kMarginLeft,
    kMarginRight,
    kMarginBottom,
    kScaleIcon,
    kScaleField,
    kSetup,
    kCopiesIcon,
    kCopiesField,
    kRangeIcon,
    kRangeField,
    kBothSidesCheck,
    kBothSidesIcon,
    kPageSetSwitch,
    kPageSetIcon,
    kPagesPerSheetSwitch,
    kPagesPerSheetIcon,
    kEps,
    kPdf,
    kCancel,
    kOK,
    kStatic,
};

struct ItemSpec {
    Role role;
    uint8_t type;
    // Left comes before top here, as in WinterAddItemToList; a Rect starts with top.
    int16_t left, top, right, bottom;
    const char *text;
};

// Items 1 and 2, the printer list and its scroll bar, come first in both
// forms; their right edge depends on the form.
const ItemSpec kPageSetupItems[] = {
    {kPaperIcon, userItem, 6, 106, 30, 138, ""},
    {kPaperPopup, userItem, 36, 112, 144, 132, ""},
    {kPortraitCheck, userItem, 156, 114, 172, 130, ""},
    {kPortraitIcon, userItem, 178, 106, 202, 138, ""},
    {kLandscapeCheck, userItem, 214, 114, 230, 130, ""},
    {kLandscapeIcon, userItem, 236, 110, 268, 134, ""},
    {kMarginsIcon, userItem, 52, 166, 76, 198, ""},
    {kMarginTop, editText, 44, 144, 84, 160, ""},
    {kMarginLeft, editText, 6, 174, 46, 190, ""},
    {kMarginRight, editText, 82, 174, 122, 190, ""},
    {kMarginBottom, editText, 44, 204, 84, 220, ""},
    {kScaleIcon, userItem, 192, 166, 216, 198, ""},
    {kScaleField, editText, 222, 172, 262, 188, ""},
    {kStatic, statText | itemDisable, 268, 172, 294, 188, "%"},
    {kCancel, ctrlItem | btnCtrl, 168, 226, 228, 250, "Cancel"},
    {kOK, ctrlItem | btnCtrl, 234, 226, 294, 250, "OK"},
};

// An entry's position fixes its item number: index + 3, after the list and its scroll bar. Setup
// is therefore item 3 and OK, the sixteenth entry, item 18. Moving an entry also moves its number,
// but Slot keeps the lookups right.
const ItemSpec kJobItems[] = {
    {kSetup, ctrlItem | btnCtrl, 234, 41, 294, 65, "Setup"},
    {kCopiesIcon, userItem, 6, 113, 30, 145, ""},
    {kStatic, statText | itemDisable, 36, 119, 44, 135, "x"},
    {kCopiesField, editText, 50, 119, 90, 135, ""},
    {kRangeIcon, userItem, 169, 106, 208, 152, ""},
    {kRangeField, editText, 214, 119, 294, 135, ""},
    {kBothSidesCheck, userItem, 6, 173, 22, 189, ""},
    {kBothSidesIcon, userItem, 28, 165, 52, 197, ""},
    {kPageSetSwitch, userItem, 128, 173, 144, 189, ""},
    {kPageSetIcon, userItem, 150, 158, 189, 204, ""},
    {kPagesPerSheetSwitch, userItem, 248, 173, 264, 189, ""},
    {kPagesPerSheetIcon, userItem, 270, 165, 294, 197, ""},
    {kEps, ctrlItem | btnCtrl, 6, 210, 66, 234, "=> EPS"},
    {kPdf, ctrlItem | btnCtrl, 72, 210, 162, 234, "Save as PDF"},
    {kCancel, ctrlItem | btnCtrl, 168, 210, 228, 234, "Cancel"},
    {kOK, ctrlItem | btnCtrl, 234, 210, 294, 234, "OK"},
};

// Gives the field that holds a role's item number. It returns a pointer so that WinterPrDialog can
// store numbers and RoleOf can look them up through one mapping. Plain labels have no field and
// yield null.
int16_t *Slot(WinterPrDialogState *s, Role role)
{
    switch (role) {
    case kPrinterList: return &s->printerList;
    case kPrinterScroll: return &s->printerScroll;
    case kPaperIcon: return &s->paperIcon;
    case kPaperPopup: return &s->paperPopup;
    case kPortraitCheck: return &s->portraitCheck;
    case kPortraitIcon: return &s->portraitIcon;
    case kLandscapeCheck: return &s->landscapeCheck;
    case kLandscapeIcon: return &s->landscapeIcon;
    case kMarginsIcon: return &s->marginsIcon;
    case kMarginTop: return &s->marginTop;
    case kMarginLeft: return &s->marginLeft;
    case kMarginRight: return &s->marginRight;
    case kMarginBottom: return &s->marginBottom;
    case kScaleIcon: return &s->scaleIcon;
    case kScaleField: return &s->scaleField;
    case kSetup: return &s->setup;
    case kCopiesIcon: return &s->copiesIcon;
    case kCopiesField: return &s->copiesField;
    case kRangeIcon: return &s->rangeIcon;
    case kRangeField: return &s->rangeField;
    case kBothSidesCheck: return &s->bothSidesCheck;
    case kBothSidesIcon: return &s->bothSidesIcon;
    case kPageSetSwitch: return &s->pageSetSwitch;
    case kPageSetIcon: return &s->pageSetIcon;
    case kPagesPerSheetSwitch: return &s->pagesPerSheetSwitch;
    case kPagesPerSheetIcon: return &s->pagesPerSheetIcon;
    case kEps: return &s->eps;
    case kPdf: return &s->pdf;
    case kCancel: return &s->cancel;
    case kOK: return &s->ok;
    default: return nullptr;
    }
}

void Black()
{
    RGBColor black = {0, 0, 0};
    RGBForeColor(&black);
}

WinterPrRecord *Rec(Handle record)
{
    // Besides null, a block too short for the fixed part of the record is refused. The result
    // points into the Handle's block, so it is fetched anew after calls that may resize the
    // record.
    return record && *record && GetTailleHandle(record) >= (Size)sizeof(WinterPrRecord) ? (WinterPrRecord *)*record
                                                                                         : nullptr;
}

void GetValue(const char *name, const char *fallback, char *out)
{
    // The fallback is written first and so remains when the lookup writes nothing. out must have
    // 256 bytes.
    snprintf(out, 256, "%s", fallback);
    WinterPrGetChoiceValueByName(gState->record, name, out);
}

bool Is(const char *name, const char *value)
{
    char v[256];
    GetValue(name, "", v);
    return strcmp(v, value) == 0;
}

ControlHandle ItemControl(int16_t item)
{
    ControlHandle c = nullptr;
    // An item number of 0 means that the running form lacks the item, so the field helpers can be
    // called for either form.
    if (item <= 0 || GetDialogItemAsControl(gState->dialog, item, &c) != noErr)
        return nullptr;
    return c;
}

void SetField(int16_t item, const char *text)
{
    if (ControlHandle c = ItemControl(item))
        SetITextUTF((Handle)c, text);
}

// The field's text, or false when the form has no such field.
bool GetField(int16_t item, char *out, size_t size)
{
    out[0] = 0;
    ControlHandle c = ItemControl(item);
    if (!c)
        return false;
    // The control's text is read into a buffer of the full dialog text size and only then cut to
    // the caller's size.
    char text[kDialogTextBufferSize];
    GetITextUTF((Handle)c, text);
    snprintf(out, size, "%s", text);
    return true;
}

Rect ItemRect(int16_t item)
{
    Rect r = {0, 0, 0, 0};
    TeloGetDialogItemRect(gState->dialog, item, &r);
    return r;
}

void Invalidate(int16_t item)
{
    if (item <= 0)
        return;
    Rect r = ItemRect(item);
    InvalWindowRect(GetDialogWindow(gState->dialog), &r);
}

void RedrawAll()
{
    GrafPtr saved = nullptr;
    GetPort(&saved);
    _SetPort(GetDialogPort(gState->dialog));
    Rect all = GetDialogWindow(gState->dialog)->port.portRect;
    EraseRect(&all);
    DrawDialog(gState->dialog);
    _SetPort(saved);
}

Role RoleOf(int16_t item)
{
    // Roles missing from the running form have slot 0; refusing 0 here keeps it from matching one
    // of them.
    if (item <= 0)
        return kNone;
    for (int r = kPrinterList; r < kStatic; r++)
        if (int16_t *slot = Slot(gState, (Role)r))
            if (*slot == item)
                return (Role)r;
    return kNone;
}

int32_t OptionSlotOfPopup(int16_t item)
{
    // Each printer option takes two neighbouring items, a label and then its pop-up, and only the
    // label's number is kept. With a label at 19, item 20 finds the slot. A 0 marks an unused
    // slot.
    for (int32_t i = 0; i < kWinterPrMaxOptions; i++)
        if (gState->optionLabel[i] > 0 && gState->optionLabel[i] + 1 == item)
            return i;
    return -1;
}

void DrawIconItem(const char *name, int16_t left, int16_t top, bool emphasised)
{
    uint16_t w = 0, h = 0;
    WinterGetIconSize(nullptr, name, &w, &h);
    // The erased area is larger than the icon so that an old shadow goes too. A 24 by 32 icon at
    // left 6, top 106 clears up to right 33 and bottom 141, or 35 and 143 when emphasised.
    int16_t extra = emphasised ? 5 : 3;
    Rect r = {top, left, (int16_t)(top + h + extra), (int16_t)(left + w + extra)};
    EraseRect(&r);
    // An empty rectangle makes the drawing code use the icon's own size from this corner.
    Rect at = {top, left, top, left};
    int16_t radius = emphasised ? 2 : 1;
    WinterDrawWinterIconShadow(nullptr, nullptr, name, &at, true, radius, radius, kShadowOpacity, radius);
}

void DrawPopupContent(const Rect *r, uint16_t, const ThemeButtonDrawInfo *, void *text, int16_t, Boolean)
{
    if (!r || !text)
        return;
    TextFont(TeloGetStdFont());
    TextSize(9);
    TextFace(0);
    TeloFontInfo info;
    GetFontInfo(&info);
    // Centres the text's ascent and descent in the box. For top 112, bottom 132, ascent 9 and
    // descent 3 the baseline is 250 / 2 = 125, and the text covers 116 to 128 with 4 pixels free
    // on either side.
    int16_t baseline = (int16_t)((r->top + r->bottom + info.ascent - info.descent) / 2);
    _MoveTo(r->left, baseline);
    TeloUTFDrawString((const char *)text);
}

void DrawPopup(const Rect &r, const char *attribute, const char *missing)
{
    char shown[1024];
    // A value that is absent or has an empty display text shows the caller's placeholder instead
    // of a blank button.
    if (!WinterPrGetDisplayChoiceValue(gState->record, attribute, shown) || !shown[0])
        snprintf(shown, sizeof shown, "%s", missing);
    RGBColor fore, back;
    GetForeColor(&fore);
    GetBackColor(&back);
    ThemeButtonDrawInfo info = {kThemeStateActive, 1, 128};
    DrawThemeButton(&r, kThemePopupButton, &info, nullptr, nullptr, DrawPopupContent, shown);
    RGBForeColor(&fore);
    RGBBackColor(&back);
}

void DrawPrinterList(const Rect &r)
{
    RGBColor grey = {0xC000, 0xC000, 0xC000}, white = {0xFFFF, 0xFFFF, 0xFFFF};
    RGBForeColor(&grey);
    _FrameRect(&r);
    Rect inside = r;
    InsetRect(&inside, 1, 1);
    RGBForeColor(&white);
    PaintRect(&inside);
    Black();
    Rect clip = r;
    // Rows are drawn at their full height and the clip trims what passes the frame: with the list
    // at 6 to 100, the fifth row covers 81 to 99 but shows only down to 97.
    InsetRect(&clip, 3, 3);
    RgnHandle saved = NewRgn();
    GetClip(saved);
    ClipRect(&clip);
    ControlHandle bar = ItemControl(gState->printerScroll);
    // The scroll bar's value is the index of the first printer shown; without a bar the list
    // starts at 0.
    int32_t first = bar ? GetCtlValue(bar) : 0;
    WinterPrRecord *rec = Rec(gState->record);
    RGBColor highlight = {0xB4B4, 0xD5D5, 0xFFFF};
    for (int32_t row = 0; rec && row <= kListRows; row++) {
        WinterPrPrinter *p = WinterPrGetPrinterByIndex(first + row);
        if (!p)
            break;
        Rect line = {(int16_t)(r.top + 3 + row * kRowHeight), (int16_t)(r.left + 3),
                     (int16_t)(r.top + 3 + (row + 1) * kRowHeight), (int16_t)(r.right - 3)};
        // The selection is recognised by the printer's name, not by its row, so it stays with the
        // printer while the list scrolls.
        if (strcmp(p->name, Rec(gState->record)->printerName) == 0) {
            RGBForeColor(&highlight);
            PaintRect(&line);
            Black();
        }
        Rect icon = {(int16_t)(line.top + 1), (int16_t)(line.left + 6), (int16_t)(line.top + 17),
                     (int16_t)(line.left + 22)};
        WinterDrawWinterIcon(nullptr, p->isDefault ? "defprt" : "prt", &icon, true);
        Rect text = {line.top, (int16_t)(icon.right + 6), line.bottom, line.right};
        WinterDrawTextInBox(p->display, &text, 1, kThemeStateActive, 0, false, false, 1, true);
    }
    SetClip(saved);
    DisposeRgn(saved);
}

extern "C" void WinterPrDrawItem(WindowRecord *window, int16_t item)
{
    // While page setup is open over the job form, gState belongs to page setup, so requests to
    // draw the job form's items are ignored here. RunDialog redraws that form once page setup has
    // closed.
    if (!gState || !window || (DialogPtr)window != gState->dialog)
        return;
    Rect r = ItemRect(item);
    RGBColor fore;
    GetForeColor(&fore);
    EraseRect(&r);
    Black();
    char value[256], name[64];
    switch (RoleOf(item)) {
    case kPrinterList: DrawPrinterList(r); break;
    case kPaperPopup: DrawPopup(r, "media", "?"); break;
    case kPaperIcon: DrawIconItem("prpgsize", r.left, r.top, false); break;
    case kPortraitIcon: DrawIconItem("prportrait", r.left, r.top, false); break;
    case kLandscapeIcon: DrawIconItem("prlandscape", r.left, r.top, false); break;
    case kMarginsIcon: DrawIconItem("prmargins", r.left, r.top, false); break;
    case kScaleIcon: DrawIconItem("prscale", r.left, r.top, false); break;
    case kCopiesIcon: DrawIconItem("prcopies", r.left, r.top, false); break;
    case kRangeIcon: DrawIconItem("prrange", r.left, r.top, false); break;
    case kBothSidesIcon: DrawIconItem("prbothsides", r.left, r.top, false); break;
    case kPageSetSwitch:
    case kPagesPerSheetSwitch: DrawIconItem("switch", r.left, r.top, false); break;
    case kPageSetIcon: {
        char set[256], reverse[256];
        GetValue("page-set", "0", set);
        GetValue("reverse-order", "0", reverse);
        // The icon's name carries both settings: page set 1 without reverse order gives
        // "prpages1-0". The limit of 8 characters for each keeps the name well within its buffer.
        snprintf(name, sizeof name, "prpages%.8s-%.8s", set, reverse);
        DrawIconItem(name, r.left, r.top, false);
        break;
    }
    case kPagesPerSheetIcon:
        GetValue("number-up", "1", value);
        snprintf(name, sizeof name, "prmult%.8s", value);
        DrawIconItem(name, r.left, r.top, false);
        break;
    case kPortraitCheck:
    case kLandscapeCheck:
    case kBothSidesCheck: {
        // Portrait is shown as chosen whenever landscape is not "1", so a record without that
        // setting still has one of the two marked.
        bool on = RoleOf(item) == kPortraitCheck    ? !Is("landscape", "1")
                  : RoleOf(item) == kLandscapeCheck ? Is("landscape", "1")
                                                    : Is("bothsides", "1");
        DrawIconItem(on ? "checkok" : "checkno", r.left, r.top, !on);
        break;
    }
    default:
        if (OptionSlotOfPopup(item) >= 0) {
            DrawPopup(r, gState->optionName[OptionSlotOfPopup(item)], "???");
        } else {
            PaintRect(&r);
        }
        break;
    }
    RGBForeColor(&fore);
}

extern "C" void WinterPrScrollAction(ControlHandle bar, int16_t part)
{
    if (!bar || !gState)
        return;
    // The arrows move by one row, the page areas by 4, so that one of the five rows stays in view.
    // Other parts give 0 and are ignored.
    int32_t step = part == kControlUpButtonPart ? -1 : part == 21 ? 1 : part == kControlPageUpPart ? -4 : part == 23 ? 4 : 0;
    if (step == 0)
        return;
    SetCtlValue(bar, (int16_t)(GetCtlValue(bar) + step));
    Invalidate(gState->printerList);
    // Drawn at once as well as invalidated, because this runs while the mouse button is held and
    // the list has to follow the bar.
    WinterPrDrawItem(GetDialogWindow(gState->dialog), gState->printerList);
}

void MoveItem(int16_t item, int16_t left, int16_t top, int16_t right, int16_t bottom)
{
    Rect r = {top, left, bottom, right};
    int16_t type = 0;
    Handle h = nullptr;
    Rect old;
    GetDItem(gState->dialog, item, &type, &h, &old);
    SetDItem(gState->dialog, item, type, h, &r);
    // A control has its own position, so for a control item changing the dialog's rectangle alone
    // would leave the button drawn in the old place.
    if (h && (type & ctrlItem)) {
        MoveControl((ControlHandle)h, left, top);
        SizeControl((ControlHandle)h, (int16_t)(right - left), (int16_t)(bottom - top));
    }
}

void AddStaticText(int16_t left, int16_t top, int16_t right, int16_t bottom, const char *text)
{
    Rect r = {top, left, bottom, right};
    int16_t count = CountDITL(gState->dialog);
    ControlHandle c = NewControl(GetDialogWindow(gState->dialog), &r, "", true, 0, 0, 0, kControlStaticTextProc, 0);
    if (!c)
        return;
    // The control is handed to the dialog as its new last item. If that fails, the dialog does not
    // own it and it has to be disposed here.
    if (InsertDialogItem(gState->dialog, count, statText | itemDisable, (Handle)c, &r) != noErr) {
        DisposeControl(c);
        return;
    }
    SetITextUTF((Handle)c, text);
}

void BuildOptionItems()
{
    // Runs from the last pair to the first because removing items lowers the numbers behind them.
    // With labels at 19 and 21, taking out 19 first would turn 21 into 19.
    for (int32_t i = kWinterPrMaxOptions - 1; i >= 0; i--)
        if (gState->optionLabel[i] > 0)
            RemoveDialogItems(gState->dialog, gState->optionLabel[i], 2, true);
    memset(gState->optionLabel, 0, sizeof gState->optionLabel);
    memset(gState->optionName, 0, sizeof gState->optionName);
    int16_t y = (int16_t)(gState->optionsTop + 6);
    int32_t used = 0;
    // Only page setup shows printer options. The job form skips the loop but still needs the lines
    // after it, which place its buttons and set the window's size.
    for (int32_t i = 0; gState->pageSetup && used < kWinterPrMaxOptions; i++) {
        WinterPrAttribute *a = WinterPrGetAttrByIndex(gState->record, i);
        if (!a)
            break;
        // Standard attributes have no place in this list, and an attribute without a second choice
        // (index 1) leaves nothing to choose.
        if (WinterPrIsStandardAttribute(a->name) || !WinterPrGetChoiceByIndex(gState->record, a, 1))
            continue;
        snprintf(gState->optionName[used], kWinterPrOptionNameBytes, "%s", a->name);
        char display[1024];
        snprintf(display, sizeof display, "%s", a->display[0] ? a->display : a->name);
        // Taken before the label is added, when the next free number is the present count + 1. The
        // options follow OK and Cancel in the list, so rebuilding them does not change those
        // buttons' numbers.
        gState->optionLabel[used] = (int16_t)(CountDITL(gState->dialog) + 1);
        AddStaticText(6, (int16_t)(y + 2), 144, (int16_t)(y + 18), display);
        Rect pop = {y, 150, (int16_t)(y + 20), 294};
        WinterCreateUserItem(gState->dialog, CountDITL(gState->dialog), WinterPrDrawItem, &pop);
        used++;
        y = (int16_t)(y + kOptionRowHeight);
    }
    // y is now just below the last option. In page setup it starts at 226 + 6 = 232; two options
    // add 52, so the buttons go to 284 and the window becomes 314 high.
    MoveItem(gState->cancel, 168, y, 228, (int16_t)(y + 24));
    MoveItem(gState->ok, 234, y, 294, (int16_t)(y + 24));
    SizeWindow(GetDialogWindow(gState->dialog), kWindowWidth, (int16_t)(y + 30), true);
}

void ChooseAttribute(const char *name)
{
    WinterPrAttribute *a = WinterPrGetAttrByName(gState->record, name);
    if (!a)
        return;
    char current[256] = "";
    WinterPrGetChoiceValueByName(gState->record, name, current);
    WinterInitPopupMenu();
    int16_t under = 1, count = 0;
    for (int32_t i = 0;; i++) {
        // Looked up again on each pass, so no pointer into the record is kept across the menu
        // calls.
        a = WinterPrGetAttrByName(gState->record, name);
        WinterPrChoice *c = a ? WinterPrGetChoiceByIndex(gState->record, a, i) : nullptr;
        if (!c)
            break;
        count = WinterAddItemPopupMenu(c->display[0] ? c->display : c->value, false);
        // Remembers the item of the present value so that the menu opens with it under the mouse;
        // an unknown value leaves item 1.
        if (strcmp(c->value, current) == 0)
            under = count;
    }
    // With fewer than two choices there is nothing to pick and no menu appears.
    if (count >= 2) {
        int16_t chosen = WinterDoPopupMenu(under);
        // Menu items count from 1 and choices from 0. The menu lists the choices in order, so item
        // 3 is choice 2.
        if (chosen >= 1)
            WinterPrSetChoiceValueByIndex(gState->record, name, chosen - 1);
    }
    WinterDisposePopupMenu();
}

void ClickPrinterList()
{
    Rect r = ItemRect(gState->printerList);
    Point p = gClick;
    ControlHandle bar = ItemControl(gState->printerScroll);
    // With the list's top at 6, a click at 50 and a scroll value of 2, (50 - 6 - 3) / 18 = 2,
    // which makes printer 4.
    int32_t index = (p.v - r.top - 3) / kRowHeight + (bar ? GetCtlValue(bar) : 0);
    // Division rounds toward zero, so a click in the 3 pixels above the first row would count as
    // row 0; the test on p.v prevents that.
    WinterPrPrinter *printer = p.v >= r.top + 3 ? WinterPrGetPrinterByIndex(index) : nullptr;
    WinterPrRecord *rec = Rec(gState->record);
    // A click on the selected printer changes nothing, which avoids rebuilding and redrawing the
    // form.
    if (!printer || !rec || strcmp(printer->name, rec->printerName) == 0)
        return;
    snprintf(rec->printerName, sizeof rec->printerName, "%s", printer->name);
    snprintf(rec->printerDisplay, sizeof rec->printerDisplay, "%s", printer->display);
    BuildOptionItems();
    PrValidate(gState->record);
    RedrawAll();
}

void ToggleBothSides() { WinterPrSetChoiceValueByName(gState->record, "bothsides", Is("bothsides", "1") ? "0" : "1"); }

void NextPageSet()
{
    char reverse[256], set[256];
    GetValue("reverse-order", "0", reverse);
    GetValue("page-set", "0", set);
    int16_t page = (int16_t)atoi(set);
    bool wasReverse = strcmp(reverse, "1") == 0;
    // Reverse order flips on each click and the page set moves on only when it was on. From set 0
    // forward the steps are 0 reversed, 1, 1 reversed, 2, 2 reversed and back to 0.
    if (wasReverse)
        page = (int16_t)(page >= 2 || page < 0 ? 0 : page + 1);
    char text[16];
    snprintf(text, sizeof text, "%hd", page);
    WinterPrSetChoiceValueByName(gState->record, "page-set", text);
    snprintf(text, sizeof text, "%hd", (int16_t)(wasReverse ? 0 : 1));
    WinterPrSetChoiceValueByName(gState->record, "reverse-order", text);
}

void NextNumberUp()
{
    char value[256];
    GetValue("number-up", "1", value);
    int n = atoi(value);
    // Cycles through 1, 2, 4 and 16. Any other value, including text that is no number, goes back
    // to 1.
    int next = n == 1 ? 2 : n == 2 ? 4 : n == 4 ? 16 : 1;
    char text[16];
    snprintf(text, sizeof text, "%d", next);
    WinterPrSetChoiceValueByName(gState->record, "number-up", text);
}

void FillFields()
{
    char value[256];
    char text[64];
    if (gState->pageSetup) {
        float m[4] = {0, 0, 0, 0};
        GetValue("page-margins", "", value);
        // Four numbers or none: if fewer can be read, all margins become 0, so no half-read set is
        // shown.
        if (sscanf(value, "%f %f %f %f", &m[0], &m[1], &m[2], &m[3]) != 4)
            m[0] = m[1] = m[2] = m[3] = 0;
        // The stored order is left, top, right, bottom, not the order of the items in the form.
        // ReadFields writes the same order, and the two must be changed together.
        const int16_t fields[4] = {gState->marginLeft, gState->marginTop, gState->marginRight, gState->marginBottom};
        for (int i = 0; i < 4; i++) {
            snprintf(text, sizeof text, "%.01f", m[i]);
            SetField(fields[i], text);
        }
        float scale = 100;
        GetValue("scale", "", value);
        if (sscanf(value, "%f", &scale) != 1)
            scale = 100;
        snprintf(text, sizeof text, "%.02f", scale);
        SetField(gState->scaleField, text);
        return;
    }
    int copies = 0;
    if (WinterPrGetChoiceValueByName(gState->record, "copies", value) && sscanf(value, "%d", &copies) == 1) {
    } else if (WinterPrRecord *r = Rec(gState->record)) {
        copies = r->copies;
    }
    snprintf(text, sizeof text, "%d", copies >= 1 ? copies : 1);
    SetField(gState->copiesField, text);
    GetValue("page-range", "1-9999", value);
    SetField(gState->rangeField, value[0] ? value : "1-9999");
}

float FieldNumber(int16_t item, float missing)
{
    char text[256];
    float v = missing;
    // Reads a leading number and ignores the rest, so "12 mm" gives 12. A missing field or text
    // with no number at its start gives the caller's default.
    if (!GetField(item, text, sizeof text) || sscanf(text, "%f", &v) != 1)
        return missing;
    return v;
}

// Writes what the fields hold into the working copy.
void ReadFields()
{
    char text[256];
    if (gState->pageSetup) {
        float scale = FieldNumber(gState->scaleField, 100);
        // Held between 1 and 1000 percent: 0 is stored as "1.00" and 2500 as "1000.00".
        scale = scale < 1 ? 1 : scale > 1000 ? 1000 : scale;
        snprintf(text, sizeof text, "%.2f", scale);
        WinterPrSetChoiceValueByName(gState->record, "~scale", text);
        snprintf(text, sizeof text, "%.2f %.2f %.2f %.2f", FieldNumber(gState->marginLeft, 0),
                 FieldNumber(gState->marginTop, 0), FieldNumber(gState->marginRight, 0),
                 FieldNumber(gState->marginBottom, 0));
        WinterPrSetChoiceValueByName(gState->record, "~page-margins", text);
        return;
    }
    // Copies are made by the application, page by page, from the record's
    // count; lp is left at one copy so that they are not made twice.
    if (GetField(gState->copiesField, text, sizeof text)) {
        int16_t copies = WinterPrCopiesFromText(text);
        if (WinterPrFindChoiceValue(gState->record, "copies", false))
            WinterPrSetChoiceValueByName(gState->record, "copies", "1");
        if (WinterPrRecord *r = Rec(gState->record))
            r->copies = copies;
    }
    if (GetField(gState->rangeField, text, sizeof text)) {
        int16_t first = 1, last = kMaxRange;
        WinterPrRangeFromText(text, &first, &last);
        // Text without a digit means all pages and is stored as "1-9999", in agreement with the 1
        // and 9999 that WinterPrRangeFromText gives for it.
        bool any = strpbrk(text, "0123456789") != nullptr;
        // The pages are chosen before the job reaches lp: the range stays
        // away from it.
        const char *name = WinterPrFindChoiceValue(gState->record, "page-range", false) ? "page-range" : "~page-range";
        WinterPrSetChoiceValueByName(gState->record, name, any ? text : "1-9999");
        if (WinterPrRecord *r = Rec(gState->record)) {
            // The record holds just the outer limits while the setting keeps the typed text:
            // "3-5,9" is stored as it is, with first page 3 and last page 9.
            r->firstPage = first;
            r->lastPage = last;
        }
    }
}

extern "C" Boolean WinterPrDialogFilter(DialogPtr dialog, EventRecord *event, int16_t *item)
{
    if (!dialog || !event || !item)
        return false;
    if (event->what == keyDown || event->what == autoKey) {
        // A key event's message has the character in its low byte and the key code in the byte
        // above it.
        int16_t code = (int16_t)((event->message >> 8) & 0xFF);
        char c = (char)(event->message & 0xFF);
        if (event->modifiers & cmdKey) {
            char upper = c >= 'a' && c <= 'z' ? (char)(c - 32) : c;
            if (upper == 'V' || upper == 'X' || upper == 'C') {
                // Reporting the focused field as the hit item ends this ModalDialog round;
                // RunDialog takes no action for a text field and simply waits for the next event.
                if (GetDialogKeyboardFocusItem(dialog) > 0)
                    *item = GetDialogKeyboardFocusItem(dialog);
                if (upper == 'V')
                    DlgPaste(dialog);
                else if (upper == 'X')
                    DlgCut(dialog);
                else
                    DlgCopy(dialog);
                return true;
            }
            return false;
        }
        // Both key codes and characters are tested: 36 or 13 for Return, 76 or 3 for Enter.
        if (code == kReturnKey || code == kEnterKey || c == 13 || c == 3) {
            *item = gState->ok;
            return true;
        }
        if (c == 27) {
            *item = gState->cancel;
            return true;
        }
        return false;
    }
    if (event->what == mouseDown) {
        gClick = event->where;
        GrafPtr saved = nullptr;
        GetPort(&saved);
        _SetPort(GetDialogPort(dialog));
        // GlobalToLocal works in the current port, so the dialog's port is made current for the
        // conversion and the former one put back.
        GlobalToLocal(&gClick);
        _SetPort(saved);
        WindowPtr w = nullptr;
        int16_t part = _FindWindow(event->where, &w);
        if (w == GetDialogWindow(dialog)) {
            if (part == inDrag) {
                DragWindow(w, event->where, &qd.screenBits.bounds);
                // The drag has used up the press. As a null event it is not handled a second time
                // by ModalDialog.
                event->what = nullEvent;
                return false;
            }
            if (part == inGoAway) {
                // Closing the window is cancelling.
                if (TrackGoAway(w, event->where)) {
                    *item = gState->cancel;
                    return true;
                }
                event->what = nullEvent;
                return false;
            }
        }
    }
    return TeloModalDialogStdFilter(dialog, event, item);
}

extern "C" void WinterPrRedrawDialog(WindowRecord *window, const Rect *)
{
    // The hook may be called for other windows, which are left alone. The whole form is redrawn
    // whatever rectangle is given.
    if (gState && gState->dialog && window == GetDialogWindow(gState->dialog))
        RedrawAll();
}

Handle BuildItems(bool pageSetup)
{
    const ItemSpec *items = pageSetup ? kPageSetupItems : kJobItems;
    size_t n = pageSetup ? sizeof kPageSetupItems / sizeof *items : sizeof kJobItems / sizeof *items;
    Handle h = WinterNewItemList((int16_t)(n + 2));
    // The list is narrower in the job form to leave room for the Setup button at 234: list and
    // 16-pixel bar end at 216 there and at 288 in page setup.
    int16_t right = pageSetup ? 272 : 200;
    WinterAddItemToList(h, 6, 6, right, 100, userItem, "");
    WinterAddItemToList(h, right, 6, (int16_t)(right + 16), 100, userItem | itemDisable, "");
    for (size_t i = 0; i < n; i++)
        WinterAddItemToList(h, items[i].left, items[i].top, items[i].right, items[i].bottom, items[i].type,
                            items[i].text);
    return h;
}

int16_t RunDialog()
{
    DialogPtr d = gState->dialog;
    int16_t hit = 0;
    for (;;) {
        ModalDialog(WinterPrDialogFilter, &hit);
        if (hit == gState->cancel)
            return kWinterPrDialogCancel;
        if (hit == gState->ok)
            return kWinterPrDialogOK;
        // The page-setup form has no such button and its slot is 0; without the test for a
        // positive hit, an item number of 0 would end the dialog as an EPS request.
        if (hit > 0 && hit == gState->eps)
            return kWinterPrDialogEPS;
        if (hit > 0 && hit == gState->pdf)
            return kWinterPrDialogPDF;
        Role role = RoleOf(hit);
        switch (role) {
        case kPrinterList: ClickPrinterList(); break;
        case kPaperPopup: ChooseAttribute("media"); break;
        case kPortraitCheck:
        case kPortraitIcon:
        case kLandscapeCheck:
        case kLandscapeIcon:
            WinterPrSetChoiceValueByName(gState->record, "~landscape",
                                         role == kPortraitCheck || role == kPortraitIcon ? "0" : "1");
            Invalidate(gState->portraitCheck);
            Invalidate(gState->landscapeCheck);
            break;
        case kSetup: {
            WinterPrDialogState *job = gState;
            // Page setup gets this form's working copy and makes a copy of its own. What it
            // accepts therefore lands in the job's copy and reaches the caller only if the job
            // form is accepted as well.
            WinterPrDialog(job->record, true);
            gState = job;
            RedrawAll();
            break;
        }
        case kBothSidesCheck:
        case kBothSidesIcon: ToggleBothSides(); Invalidate(gState->bothSidesCheck); break;
        case kPageSetSwitch: NextPageSet(); Invalidate(gState->pageSetIcon); break;
        case kPagesPerSheetSwitch: NextNumberUp(); Invalidate(gState->pagesPerSheetIcon); break;
        default:
            if (OptionSlotOfPopup(hit) >= 0)
                ChooseAttribute(gState->optionName[OptionSlotOfPopup(hit)]);
            break;
        }
        // Text fields are left out because they draw themselves and need no repaint for each hit.
        // The margins are tested as a range of numbers, so their four entries must stay together
        // in the item table, top first and bottom last.
        if (gState->dialog == d && hit > 0 && RoleOf(hit) != kCopiesField && RoleOf(hit) != kRangeField &&
            !(hit >= gState->marginTop && hit <= gState->marginBottom) && hit != gState->scaleField)
            Invalidate(hit);
    }
}

} // namespace

extern "C" {

int16_t WinterPrCopiesFromText(const char *text)
{
    long n = text ? strtol(text, nullptr, 10) : 0;
    // Brings text into the range of the record's 16-bit count: an empty text or "-5" gives 1, "3x"
    // gives 3 and "40000" gives 32767.
    return (int16_t)(n < 1 ? 1 : n > 32767 ? 32767 : n);
}

void WinterPrRangeFromText(const char *text, int16_t *first, int16_t *last)
{
    // These limits hold when the text contains no digits; the first number found replaces both.
    long a = 1, b = kMaxRange;
    bool any = false;
    for (const char *s = text ? text : ""; *s;) {
        if (*s < '0' || *s > '9') {
            s++;
            continue;
        }
        char *end;
        long x = strtol(s, &end, 10), y = x;
        if (*end == '-' && end[1] >= '0' && end[1] <= '9')
            y = strtol(end + 1, &end, 10);
        // A range typed backwards is accepted. "12-8, 20" gives 8 to 12, then widens to 8 to 20.
        // The single result covers any gaps between the parts.
        long lo = x < y ? x : y, hi = x < y ? y : x;
        a = any && a < lo ? a : lo;
        b = any && b > hi ? b : hi;
        any = true;
        s = end;
    }
    a = a < 1 ? 1 : a > 32767 ? 32767 : a;
    // Done after the lower limit, so the last page is never below the first: "0" ends as 1 to 1.
    b = b < a ? a : b > 32767 ? 32767 : b;
    if (first)
        *first = (int16_t)a;
    if (last)
        *last = (int16_t)b;
}

int16_t WinterPrDialog(Handle record, Boolean pageSetup)
{
    if (!Rec(record))
        return kWinterPrDialogFailed;
    WinterPrDialogState *s =
        (WinterPrDialogState *)NewPtrMemClear((Size)sizeof(WinterPrDialogState), pageSetup ? kTagPageSetupState : kTagJobState);
    if (!s)
        return kWinterPrDialogFailed;
    WinterPrDialogState *previous = gState;
    s->pageSetup = pageSetup ? 1 : 0;
    WinterPrInitPrinters();
    // The form changes this copy only, so Cancel has nothing to undo in the caller's record.
    s->record = HandToHandMem(record, kTagWorkingCopy);
    WinterInitSysDlg();
    GrafPtr savedPort = nullptr;
    GetPort(&savedPort);
    TeloAutoRetraceProc savedRedraw = TeloGetAutoRetraceVect();
    Handle items = s->record ? BuildItems(pageSetup) : nullptr;
    Rect bounds = {100, 100, 400, 300};
    // The title bar shows the form's name beside the printer icon.
    DialogPtr d = items ? NewCDialog(nullptr, &bounds, pageSetup ? "ICON:prt,Page Setup" : "ICON:prt,Print", false, kDocumentNoGrow, (WindowPtr)(intptr_t)-1,
                                     true, 0, items)
                        : nullptr;
    if (!d) {
        if (s->record)
            DisposeHandleMem(s->record);
        DisposePtrMem((Ptr)s);
        _SetPort(savedPort);
        return kWinterPrDialogFailed;
    }
    // Set only once the dialog exists, so the failure exit above leaves an outer form's state in
    // place. ItemRect and the other helpers used from here on need both gState and its dialog.
    gState = s;
    s->dialog = d;
    TeloSetAutoRetraceVect(WinterPrRedrawDialog);
    const ItemSpec *specs = pageSetup ? kPageSetupItems : kJobItems;
    size_t n = pageSetup ? sizeof kPageSetupItems / sizeof *specs : sizeof kJobItems / sizeof *specs;
    s->printerList = 1;
    s->printerScroll = 2;
    for (size_t i = 0; i < n; i++)
        if (int16_t *slot = Slot(s, specs[i].role))
            *slot = (int16_t)(i + 3);
    s->okItem = s->ok;
    s->optionsTop = pageSetup ? 226 : 210;
    for (int16_t item = 1; item <= CountDITL(d); item++) {
        DialogItem *e = TeloGetDialogItem(d, item);
        // The mask removes the disabled flag so that disabled user items match too. Item 2 is
        // passed over because it is about to become a real scroll bar.
        if (e && (e->type & 0x7F) == userItem && item != s->printerScroll) {
            Rect r = ItemRect(item);
            // For a user item the Dialog Manager keeps a drawing procedure where other items have
            // a handle.
            SetDItem(d, item, userItem, (Handle)WinterPrDrawItem, &r);
        }
    }
    // The printer list's scroll bar.
    Rect barRect = ItemRect(s->printerScroll);
    // The largest useful first row: 8 printers in 5 rows give 3, and with 5 or fewer the bar has
    // nowhere to go.
    int32_t maximum = WinterPrNbPrinters() - kListRows;
    ControlHandle bar = NewControl(GetDialogWindow(d), &barRect, "", true, 0, 0, (int16_t)(maximum > 0 ? maximum : 0),
                                   kControlScrollBarLiveProc, 0);
    if (bar) {
        SetDItem(d, s->printerScroll, ctrlItem | resCtrl, (Handle)bar, &barRect);
        SetControlViewSize(bar, kListRows);
        SetControlAction(bar, WinterPrScrollAction);
    }
    SetDialogDefaultItem(d, s->ok);
    SetDialogCancelItem(d, s->cancel);
    // Fields, options and the window's final size are settled while the window is still hidden, so
    // it appears complete.
    FillFields();
    BuildOptionItems();
    _ShowWindow(GetDialogWindow(d));
    SetWindowClass(GetDialogWindow(d), kDialogWindowClass);
    BringToFront(GetDialogWindow(d));
    SelectWindow(GetDialogWindow(d));
    _SetPort(GetDialogPort(d));
    DrawDialog(d);
    telo_PreserveEtatMenu(GetDialogWindow(d));
    _DrawMenuBar();

    int16_t result = RunDialog();
    if (result != kWinterPrDialogCancel) {
        // Must come before DisposeDialog, since the values are taken from the dialog's controls.
        // It runs for OK, EPS and PDF alike.
        ReadFields();
        Size size = GetTailleHandle(s->record);
        RetailleHandle(record, size);
        // Settings may have changed the copy's length, so the caller's Handle is resized first and
        // its new size checked. If it could not be resized, nothing is copied and the call reports
        // failure.
        if (GetTailleHandle(record) == size) {
            memcpy(*record, *s->record, (size_t)size);
            PrValidate(record);
        } else {
            result = kWinterPrDialogFailed;
        }
    }
    // Needs the dialog's window and so goes before the dialog is disposed.
    telo_RestaureEtatMenu(GetDialogWindow(d));
    DisposeDialog(d);
    TeloSetAutoRetraceVect(savedRedraw);
    _SetPort(savedPort);
    DisposeHandleMem(s->record);
    DisposePtrMem((Ptr)s);
    // Hands control back to the outer form, or to none. Until here the state stays valid for
    // drawing calls that arrive while the dialog closes.
    gState = previous;
    return result;
}

Boolean WinterPrStlDialog(Handle record) { return WinterPrDialog(record, true) > 0; }

Boolean WinterPrJobDialog(Handle record)
{
    int16_t result = WinterPrDialog(record, false);
    if (result <= 0)
        return false;
    if (WinterPrRecord *r = Rec(record))
        r->printToFile = result == kWinterPrDialogEPS ? kWinterPrToEPS : result == kWinterPrDialogPDF ? kWinterPrToPDF : 0;
    return true;
}

} // extern "C"
