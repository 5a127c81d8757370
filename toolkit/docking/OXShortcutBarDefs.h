// Records, style bits, notification codes and private messages shared by
// the shortcut bar, its group lists and the rename edit.
#pragma once
#include "framework/AfxDefs.h"
#include "framework/CRect.h"

class CMenu;
class CFont;
class COXShortcutBar;

// A plain 32-bit number rather than a pointer type, so in a 64-bit build a pointer cast to it
// would lose its upper half.
typedef DWORD HSHBGROUP;

// Bar style (the same word governs the group lists).
const DWORD SHBS_DISABLEDRAGITEM = 0x0001;
const DWORD SHBS_DISABLEDROPITEM = 0x0002;
const DWORD SHBS_EDITHEADERS = 0x0004;
const DWORD SHBS_EDITITEMS = 0x0008;
const DWORD SHBS_INFOTIP = 0x0010;
const DWORD SHBS_NOSCROLL = 0x0020;
const DWORD SHBS_BOLDEXPANDEDGROUP = 0x0040;
const DWORD SHBS_UNDERLINEHOTITEM = 0x0080;
const DWORD SHBS_SHOWACTIVEALWAYS = 0x0100;
// The default word 0x020F is this bit plus the four lowest ones: 0x0200 + 0x0008 + 0x0004 + 0x0002
// + 0x0001.
const DWORD SHBS_DISABLEDRAGDROPHEADER = 0x0200;
const DWORD SHBS_DRAWHEADERDRAGIMAGE = 0x0400;
const DWORD SHBS_DRAWITEMDRAGIMAGE = 0x0800;
const DWORD SHBS_AUTOSCROLL = 0x1000;
const DWORD SHBS_ANIMATEEXPAND = 0x2000;
const DWORD SHBS_AUTOEXPAND = 0x4000;
const DWORD SHBS_FLATGROUPBUTTON = 0x8000;
// What a subclassed bar gets.
const DWORD SHBS_DEFAULT = 0x020F;

// Group info mask.
const UINT SHBIF_TEXT = 0x00010000;
const UINT SHBIF_IMAGE = 0x00020000;
const UINT SHBIF_IMAGEEXPANDED = 0x00040000;
const UINT SHBIF_PARAM = 0x00080000;
const UINT SHBIF_ORDER = 0x00100000;
const UINT SHBIF_VIEW = 0x00200000;
const UINT SHBIF_DESCRIPTOR = 0x00400000;
const UINT SHBIF_CHILDWND = 0x00800000;
// Union of the eight bits above. SHBValidateGroupInfo refuses a mask with a bit outside it, so a
// new field bit has to be added here too.
const UINT SHBIF_ALL = 0x00FF0000;

// Orders of an insertion besides 0..count-1.
const int SHBI_FIRST = -1;
// Negative, so it cannot be mistaken for a position. SHBValidateGroupInfo accepts the three
// special orders for an insertion, not for a change to an existing group.
const int SHBI_LAST = -2;
// SHBInsertPosition gives this the same answer as SHBI_LAST, the end of the groups; it does no
// sorting itself.
const int SHBI_SORT = -3;

// Group views.
const int SHB_LARGEICON = 1;
// The one value SHBPlaceItem tests for; any other view gets the large-icon layout.
const int SHB_SMALLICON = 2;

// Descriptor mask.
const UINT SHBDM_CLRBACKGROUND = 0x01;
const UINT SHBDM_CLRTEXT = 0x02;
const UINT SHBDM_CLRHEADERBACKGROUND = 0x04;
const UINT SHBDM_CLRHEADERTEXT = 0x08;
const UINT SHBDM_HEADERTEXTFORMAT = 0x10;
const UINT SHBDM_TEXTFONT = 0x20;
const UINT SHBDM_HEADERTEXTFONT = 0x40;
const UINT SHBDM_HEADERHEIGHT = 0x80;
const UINT SHBDM_ALL = 0xFF;

// Hit-test codes of the bar.
const int SHB_ONHEADER = 1;
const int SHB_ONCHILD = 2;
const int SHB_NOWHERE = 3;

// Notifications (WM_NOTIFY codes with an OXSHBNotify).
const UINT SHBN_DRAGENTER = 0x80A4;
const UINT SHBN_DRAGLEAVE = 0x80A5;
const UINT SHBN_DRAGOVER = 0x80A6;
const UINT SHBN_DROP = 0x80A8;
// Travels in an OXSHBNotify whose lParam is read as a BOOL and handed to OnEndEdit.
// SHBOnChildNotify takes it only when hwndFrom is the owner's own edit window.
const UINT SHBN_ENDEDIT = 0x80CF;          // from the rename edit to its parent
const UINT SHBN_BEGINDRAGHEADER = 0x80D0;
const UINT SHBN_BEGINGROUPEDIT = 0x80D1;
const UINT SHBN_DELETEGROUP = 0x80D2;
const UINT SHBN_ENDGROUPEDIT = 0x80D3;
const UINT SHBN_GETHEADERINFOTIP = 0x80D4;
const UINT SHBN_GROUPEXPANDED = 0x80D5;
const UINT SHBN_GROUPEXPANDING = 0x80D7;
const UINT SHBN_DRAWHEADER = 0x80D8;
const UINT SHBN_DROPGROUP = 0x80D9;
const UINT SHBN_INSERTGROUP = 0x80DA;
const UINT SHBN_BEGINDRAGITEM = 0x80DB;
const UINT SHBN_BEGINITEMEDIT = 0x80DC;
const UINT SHBN_DELETEALLITEMS = 0x80DD;
const UINT SHBN_DELETEITEM = 0x80DE;
const UINT SHBN_ENDITEMEDIT = 0x80DF;
const UINT SHBN_GETITEMINFOTIP = 0x80E0;
const UINT SHBN_INSERTITEM = 0x80E1;
const UINT SHBN_PRESSEDITEMCHANGING = 0x80E2;
const UINT SHBN_SELECTEDITEMCHANGING = 0x80E3;
const UINT SHBN_HOTITEMCHANGING = 0x80E4;
const UINT SHBN_DRAWITEM = 0x80E5;
const UINT SHBN_GETDROPTARGET = 0x80E6;
const UINT SHBN_GETDROPSOURCE = 0x80E7;
const UINT SHBN_ITEMDRAGRUN = 0x80E8;
const UINT SHBN_COLLECTDRAGDATA = 0x80E9;
const UINT SHBN_DROPDRAGDATA = 0x80EA;
const UINT SHBN_DRAGITEMEND = 0x80EB;
const UINT SHBN_CONTEXTMENU = 0x80EC;

// Private messages between the bar and its children.
const UINT SHBM_POPULATECONTEXTMENU = 0x80EE;
// These are window message numbers in the WM_APP range (0x8000 to 0xBFFF), whereas the SHBN_
// values travel inside NMHDR.code.
const UINT SHBM_SETSHBGROUP = 0x80EF;
const UINT SHBM_GROUPINFOCHANGED = 0x80F0;
const UINT SHBM_SHBINFOCHANGED = 0x80F1;
const UINT SHBM_DELETESHBGROUP = 0x80F2;
const UINT SHBM_CHECKMOUSEIN = 0x80F3;
const UINT SHBM_RUNITEMDRAG = 0x80F4;

// Flags of SHBM_SHBINFOCHANGED.
const UINT SHBIC_SCROLLBUTTONS = 0x01;
const UINT SHBIC_REDRAW = 0x20;

// Context-menu commands and their strings.
const UINT ID_SHB_LARGEICON = 33014;
const UINT ID_SHB_SMALLICON = 33015;
const UINT ID_SHB_ADDNEWGROUP = 33016;
const UINT ID_SHB_REMOVEGROUP = 33017;
const UINT ID_SHB_RENAMEGROUP = 33018;
const UINT ID_SHB_REMOVEITEM = 33019;
const UINT ID_SHB_RENAMEITEM = 33020;
const UINT IDS_OX_SHB_LARGEICON = 26840;
const UINT IDS_OX_SHB_SMALLICON = 26841;
const UINT IDS_OX_SHB_ADDNEWGROUP = 26842;
const UINT IDS_OX_SHB_REMOVEGROUP = 26843;
const UINT IDS_OX_SHB_RENAMEGROUP = 26844;
const UINT IDS_OX_SHB_REMOVEITEM = 26845;
const UINT IDS_OX_SHB_RENAMEITEM = 26846;

// Timers.
const UINT_PTR SHB_IDT_HEADERPRESS = 2;
const UINT_PTR SHB_IDT_HOVER = 3;
const UINT_PTR SHB_IDT_HOTPOLL = 4;
// Windows keeps timer identifiers per window, so an identifier has to be distinct only among the
// timers of the window that sets it.
const UINT_PTR SHBL_IDT_SCROLL = 1;
const UINT_PTR SHBL_IDT_CHECKMOUSE = 275;

// A partial set of looks: a field counts only when its SHBDM_ bit is in nMask. SHBCopyDescriptor
// relies on this to lay one descriptor over another.
struct OXSHBDescriptor
{
    COLORREF clrBackground;
    COLORREF clrText;
    COLORREF clrHeaderBackground;
    COLORREF clrHeaderText;
    UINT nHeaderTextFormat;
    // The font is held by value as a LOGFONT, so copying a descriptor shares no GDI handle and
    // leaves nothing to free.
    LOGFONTA lfText;
    LOGFONTA lfHeader;
    int nHeaderHeight;
    UINT nMask;
};

// As with the descriptor, nMask tells which fields are meaningful; the others may hold anything.
struct OXSHBGroupInfo
{
    LPSTR pszText;
    int nTextMax;
    // -1 passes validation as well as an index of the header image list, but both need that list
    // to exist.
    int nImage;
    int nImageExpanded;
    LPARAM lParam;
    int nOrder;
    int nView;
    OXSHBDescriptor* pDescriptor;
    // May be NULL; otherwise it must already be a WS_CHILD window whose parent is the bar.
    HWND hwndChild;
    UINT nMask;
    BOOL bOwnText;
};

struct OXSHBNotify
{
    // Must stay the first member: WM_NOTIFY passes an NMHDR pointer, which handlers cast to the
    // whole record.
    NMHDR hdr;
    HSHBGROUP hGroup;
    int nItem;
    LPARAM lParam;
};

struct OXSHBTipInfo
{
    // Wins over szText when not NULL. It has to stay valid until the text has been copied out.
    LPSTR lpszText;
    // May be filled to its last byte without a terminator; SHBCopyTipText stops after 79
    // characters.
    char szText[80];
    HINSTANCE hinst;
};

struct OXSHBContextMenuInfo
{
    CMenu* pMenu;
    COXShortcutBar* pShortcutBar;
    HSHBGROUP hGroup;
    LONG x;
    LONG y;
};

// Extra data carried with an item drag (SHBN_COLLECTDRAGDATA, SHBN_DROPDRAGDATA).
struct OXSHBDragData
{
    DWORD dwSize;
    const BYTE* pData;
};

// Rename-edit settings.
const UINT SHBEIF_TEXT = 0x001;
const UINT SHBEIF_RECTDISPLAY = 0x002;
const UINT SHBEIF_RECTMAX = 0x004;
const UINT SHBEIF_STYLE = 0x008;
const UINT SHBEIF_ENLARGE = 0x010;
const UINT SHBEIF_SELRANGE = 0x020;
const UINT SHBEIF_FONT = 0x040;
const UINT SHBEIF_RECTMIN = 0x080;
const UINT SHBEIF_CLRTEXT = 0x100;
// The highest bit in use. SHBValidateEditInfo refuses masks of 0x400 and above, so a further flag
// needs that limit raised as well.
const UINT SHBEIF_CLRBACK = 0x200;

struct OXSHBEditInfo
{
    LPCSTR lpszText;
    RECT rectDisplay;
    // Required when the edit is to enlarge while typing, and must enclose the display rectangle
    // and, when given, the minimum one.
    RECT rectMax;
    DWORD dwStyle;
    BOOL bEnlargeAsTyping;
    // The pair 0 and -1 is accepted whatever the text; other ranges must lie within the text given
    // in the same record.
    int nSelStart;
    int nSelEnd;
    CFont* pFont;
    RECT rectMin;
    COLORREF clrText;
    COLORREF clrBack;
    UINT nMask;
};

// Compare function of the group sort: <0, 0, >0 like strcmp.
typedef int (CALLBACK* PFNSHBCOMPARE)(LPARAM lParam1, LPARAM lParam2, LPARAM lParamSort);
