// The Dialog Manager: dialogs are windows of kind 2 whose contents are a
// list of items, each a control. All edit-text items of a dialog share one
// styled-text record, which edits the text handle of the keyboard-focus
// item or nothing. Items are numbered from 1. Hidden items keep their
// control but carry kHiddenItemOffset on the left and right of their entry.
// Main thread only; ModalDialog runs a nested event loop.
#pragma once

#include "Controls.h"
#include "Events.h"
#include "ExtendedTE.h"
#include "Windows.h"

extern "C" {

// A dialog is handed around as its window.
typedef WindowPtr DialogPtr;
typedef WindowPtr DialogRef;

// Item types of a 'DITL': bit 7 disabled; a control item is 4 plus its
// kind; without bit 2 the first of 16, 8, 32, 64 that is set decides.
enum {
    userItem = 0,
    ctrlItem = 4,
    btnCtrl = 0,
    chkCtrl = 1,
    radCtrl = 2,
    resCtrl = 3,
    statText = 8,
    editText = 16,
    iconItem = 32,
    picItem = 64,
    itemDisable = 128
};

struct DialogItem {
    Handle itemHandle; // the item's ControlHandle; null once its control is gone
    Rect rect;         // display rectangle (mirrored in right-to-left layout)
    uint8_t type;
    uint8_t reserved;
};

struct DialogRecord {
    WindowRecord window;
    Handle items;            // DialogItem entries (tag 'Adm3'); null without items
    int16_t editFont;
    int16_t editSize;
    int16_t editFace;
    ExtendedTEHandle textH;  // shared by every edit text
    uint8_t allControlsFocus; // 1: buttons, check boxes and radio buttons take the focus too
    int16_t focusItem;       // 0 none
    uint8_t idleFilter;      // the filter also sees a null event before each wait
    int16_t defaultItem;     // hit by Return and Enter, 0 none
    int16_t cancelItem;      // hit by Escape
    uint32_t defaultTime;    // ticks - 3 when the default item was last set
    uint8_t tracksCursor;
};
typedef DialogRecord *DialogPeek;

// (dialog, event, item hit out): true when the event ends the modal loop.
typedef Boolean (*ModalFilterProcPtr)(DialogPtr dialog, EventRecord *event, int16_t *itemHit);
typedef void (*SoundProcPtr)(int16_t sound);
typedef void (*ResumeProcPtr)(void);

void InitDialogs(ResumeProcPtr resume);
void ErrorSound(SoundProcPtr sound);

// Creation and closing. items is a 'DITL' in resource form, consumed.
DialogPtr NewDialog(void *storage, const Rect *bounds, const char *title, int16_t visible, int16_t procID,
                    WindowPtr behind, int16_t closeBox, int64_t refCon, Handle items);
DialogPtr NewCDialog(void *storage, const Rect *bounds, const char *title, int16_t visible, int16_t procID,
                     WindowPtr behind, int16_t closeBox, int64_t refCon, Handle items);
DialogPtr GetNewDialog(int16_t dialogID, void *storage, WindowPtr behind);
void CloseDialog(DialogPtr dialog);
void DisposDialog(DialogPtr dialog);
void DisposeDialog(DialogPtr dialog);
void CouldDialog(int16_t dialogID);
void FreeDialog(int16_t dialogID);
// The number of items of 'DLOG' dialogID; -1 when a resource is missing.
int16_t TeloGetNbItemInDialog(int16_t dialogID);

// Drawing.
void DrawDialog(DialogPtr dialog);
void UpdtDialog(DialogPtr dialog, RgnHandle region);

// Events.
Boolean IsDialogEvent(const EventRecord *event);
Boolean DialogSelect(const EventRecord *event, DialogPtr *outDialog, int16_t *outItem);
void ModalDialog(ModalFilterProcPtr filter, int16_t *outItem);
Boolean TeloModalDialogStdFilter(DialogPtr dialog, EventRecord *event, int16_t *outItem);
extern uint8_t IsMainWindowActive;

// Edit commands on the focus edit text.
void DlgCut(DialogPtr dialog);
void DlgCopy(DialogPtr dialog);
void DlgPaste(DialogPtr dialog);
void DlgDelete(DialogPtr dialog);
void DlgSelectAll(DialogPtr dialog);

// Fonts and focus.
void TeloSetDialogFont(DialogPtr dialog, int16_t font, int16_t size, int16_t face);
void TeloSetAllControlFocus(DialogPtr dialog, uint8_t flag);
void TeloUpdateDialogAdornment(DialogPtr dialog);
// 1 when the record now edits the item's text, 0 when it already did.
int16_t TeloFixeDefaultEditText(DialogPtr dialog, int16_t item);
void TeloNextFocusControl(DialogPtr dialog);
void TeloPrevFocusControl(DialogPtr dialog);
void localise_editItem(DialogPtr dialog);
// The UTF-8 text handle of an edit-text control (made on first use); null
// for other controls.
Handle TeloGetEditHText(ControlHandle control);

// Accessors.
WindowPtr GetDialogWindow(DialogPtr dialog);
DialogPtr GetDialogFromWindow(WindowPtr window);
GrafPtr GetDialogPort(DialogPtr dialog);
ExtendedTEHandle GetDialogTextEditHandle(DialogPtr dialog);
int16_t GetDialogKeyboardFocusItem(DialogPtr dialog);
int16_t CountDITL(DialogPtr dialog);
DialogItem *TeloGetDialogItem(DialogPtr dialog, int16_t item);
OSErr GetDialogItemAsControl(WindowRecord *dialog, int16_t item, ControlHandle *out);
int16_t TeloGetItemNumFromControl(DialogPtr dialog, ControlHandle control);

// Items.
void GetDItem(DialogPtr dialog, int16_t item, int16_t *outType, Handle *outHandle, Rect *outRect);
void SetDItem(DialogPtr dialog, int16_t item, int16_t type, Handle handle, const Rect *rect);
int16_t TeloGetDialogItemRect(DialogPtr dialog, int16_t item, Rect *outRect);
void InvalItem(DialogPtr dialog, int16_t item);
// The item under a local point, numbered from 0; -1 for none.
int16_t FindDItem(DialogPtr dialog, Point point);
void HideDItem(DialogPtr dialog, int16_t item);
void ShowDItem(DialogPtr dialog, int16_t item);

// Texts. The getters fill at most kDialogTextBufferSize bytes, NUL
// included, cut at a character boundary.
enum { kDialogTextBufferSize = 255 };
void GetIText(Handle control, char *buffer);
void GetITextEncoding(Handle control, char *buffer, int16_t encoding);
void GetITextUTF(Handle control, char *buffer);
void SetIText(Handle control, const char *text);
void SetITextEncoding(Handle control, const char *text, int16_t encoding);
void SetITextUTF(Handle control, const char *text);
void SelIText(DialogPtr dialog, int16_t item, int16_t start, int16_t end);

// Default and cancel items, values.
int16_t GetDialogDefaultItem(DialogPtr dialog);
OSErr SetDialogDefaultItem(DialogPtr dialog, int16_t item);
int16_t GetDialogCancelItem(DialogPtr dialog);
OSErr SetDialogCancelItem(DialogPtr dialog, int16_t item);
OSErr SetDialogTracksCursor(DialogPtr dialog, Boolean tracks);
int16_t TeloSetValBouton(DialogPtr dialog, int16_t item, int16_t value);
int16_t TeloGetValBouton(DialogPtr dialog, int16_t item);

// Modeless dialogs driven by callbacks.
typedef void (*TeloDialogInitProc)(DialogPtr dialog);
typedef void (*TeloDialogItemProc)(DialogPtr dialog, int16_t item);
typedef Boolean (*TeloDialogCloseProc)(DialogPtr dialog, intptr_t param);
typedef Boolean (*TeloDialogUpdateProc)(DialogPtr dialog, intptr_t param);
typedef Boolean (*TeloDialogFilterProc)(DialogPtr dialog, const EventRecord *event, intptr_t param);
typedef void (*TeloDialogActivateProc)(DialogPtr dialog, uint8_t active);

struct TeloDialogueAcc {
    DialogRecord dialog;
    uint32_t signature; // kTeloDialogueAccSignature
    int16_t dialogID;
    TeloDialogInitProc init;
    TeloDialogItemProc itemHit;
    TeloDialogCloseProc close;
    TeloDialogUpdateProc update;
    TeloDialogFilterProc filter;
    void *extra1;
    void *extra2;
    TeloDialogActivateProc activate;
};
enum { kTeloDialogueAccSignature = 0x314516 };

TeloDialogueAcc *TeloOuvreDialogueAcc(int16_t dialogID, TeloDialogInitProc init, TeloDialogItemProc itemHit,
                                      TeloDialogCloseProc close, TeloDialogUpdateProc update,
                                      TeloDialogFilterProc filter, void *extra1, void *extra2,
                                      TeloDialogActivateProc activate);
Boolean telo_gere_dialogue(const EventRecord *event, TeloDialogueAcc *record, intptr_t param);
Boolean telo_update_dialogue(TeloDialogueAcc *record, intptr_t param);
void telo_activate_dialogue(const EventRecord *event, uint8_t active);
Boolean telo_ferme_dialogue(TeloDialogueAcc *record, intptr_t param);

} // extern "C"

// Editing the item list of an open dialog. Focus, default and cancel item
// numbers follow the items they named; a default or cancel item that is
// removed becomes 0.
extern "C" {
// method must be 2 (append below nothing, rectangles as stored); -50
// otherwise, nothing changed. The 'DITL' handle stays the caller's.
OSErr AppendDITL(DialogPtr dialog, Handle ditl, int16_t method);
OSErr AppendDialogItemList(DialogPtr dialog, int16_t ditlID, int16_t method);
// One entry after afterItem (clamped; 0 or less inserts at the front),
// holding handle as is; -108 when the list cannot be made.
OSErr InsertDialogItem(DialogPtr dialog, int16_t afterItem, int16_t type, Handle handle, const Rect *rect);
// The removed items' controls are always disposed, whatever disposeHandles.
OSErr RemoveDialogItems(DialogPtr dialog, int16_t firstItem, int16_t count, Boolean disposeHandles);
OSErr ShortenDITL(DialogPtr dialog, int16_t count);
} // extern "C"
