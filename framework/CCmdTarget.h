// Objects that take commands and window messages through message maps.
// A message map is a static table of entries, each naming a message (or a
// command id range and notification code), a signature code telling how to
// crack the message's parameters, and the member function to call. The
// table is searched from the most derived class to its bases. The entry
// macros cast the handler through its exact expected type first, so a
// handler with the wrong parameters does not compile.
#pragma once
#include "framework/AfxDefs.h"
#include "framework/CObject.h"
#include "framework/AfxRes.h"

class CCmdTarget;
class CCmdUI;

typedef void (CCmdTarget::*AFX_PMSG)();

// Signature codes: how a handler's parameters come from (wParam, lParam).
enum AfxSig
{
    AfxSig_end = 0,

    // Commands and notifications (handlers on any CCmdTarget).
    AfxSigCmd_v,          // void ()
    AfxSigCmd_b,          // BOOL ()            _REFLECT_EX
    AfxSigCmd_RANGE,      // void (UINT id)
    AfxSigCmd_EX,         // BOOL (UINT id)     _EX
    AfxSigCmdUI,          // void (CCmdUI*)
    AfxSigNotify_v,       // void (NMHDR*, LRESULT*)
    AfxSigNotify_b,       // BOOL (NMHDR*, LRESULT*)
    AfxSigNotify_RANGE,   // void (UINT id, NMHDR*, LRESULT*)
    AfxSigNotify_EX,      // BOOL (UINT id, NMHDR*, LRESULT*)

    // Window messages (handlers on CWnd).
    AfxSig_lwl,           // LRESULT (WPARAM, LPARAM)      ON_MESSAGE
    AfxSig_vv,            // void ()
    AfxSig_bv,            // BOOL ()
    AfxSig_uv,            // UINT ()
    AfxSig_is,            // int (LPCREATESTRUCT)
    AfxSig_bs,            // BOOL (LPCREATESTRUCT)
    AfxSig_bD,            // BOOL (CDC*)
    AfxSig_vwii,          // void (UINT, int, int)
    AfxSig_vii,           // void (int, int)
    AfxSig_vw,            // void (UINT)
    AfxSig_vb,            // void (BOOL)
    AfxSig_bb,            // BOOL (BOOL)
    AfxSig_vW,            // void (CWnd*)
    AfxSig_vwp,           // void (UINT, CPoint)
    AfxSig_bwsp,          // BOOL (UINT, short, CPoint)
    AfxSig_vwww,          // void (UINT, UINT, UINT)
    AfxSig_vwwScroll,     // void (UINT, UINT, CScrollBar*)
    AfxSig_bWww,          // BOOL (CWnd*, UINT, UINT)
    AfxSig_iWww,          // int (CWnd*, UINT, UINT)
    AfxSig_vPOS,          // void (WINDOWPOS*)
    AfxSig_vMMI,          // void (MINMAXINFO*)
    AfxSig_vDROP,         // void (HDROP)
    AfxSig_vMwb,          // void (CMenu*, UINT, BOOL)
    AfxSig_lwwM,          // LRESULT (UINT, UINT, CMenu*)
    AfxSig_viMEASURE,     // void (int, LPMEASUREITEMSTRUCT)
    AfxSig_viDRAW,        // void (int, LPDRAWITEMSTRUCT)
    AfxSig_hDWw,          // HBRUSH (CDC*, CWnd*, UINT)
    AfxSig_iiCOMPARE,     // int (int, LPCOMPAREITEMSTRUCT)
    AfxSig_viDELETE,      // void (int, LPDELETEITEMSTRUCT)
    AfxSig_vwWb,          // void (UINT, CWnd*, BOOL)
    AfxSig_vbw,           // void (BOOL, UINT)
    AfxSig_vWp,           // void (CWnd*, CPoint)
    AfxSig_up,            // UINT (CPoint)
    AfxSig_vwl,           // void (UINT, LPARAM)
    AfxSig_vbNCCALC,      // void (BOOL, NCCALCSIZE_PARAMS*)
    AfxSig_bHELPINFO,     // BOOL (HELPINFO*)
    AfxSig_vwpRect,       // void (UINT, LPRECT)          WM_SIZING
    AfxSig_vbh,           // void (BOOL, HTASK/DWORD)     WM_ACTIVATEAPP
    AfxSig_vwwh,          // void (UINT, UINT, HMENU)     WM_MENUSELECT
    AfxSig_vM,            // void (CMenu*)                WM_INITMENU
    AfxSig_vws,           // void (UINT, LPCSTR)          WM_SETTINGCHANGE
    AfxSig_viSS,          // void (int, LPSTYLESTRUCT)    WM_STYLECHANGED/ING

    // Reflected to the child control itself.
    AfxSig_vDRAW,         // void (LPDRAWITEMSTRUCT)
    AfxSig_vMEASURE,      // void (LPMEASUREITEMSTRUCT)
    AfxSig_iCOMPARE,      // int (LPCOMPAREITEMSTRUCT)
    AfxSig_vDELETE,       // void (LPDELETEITEMSTRUCT)
    AfxSig_hDw,           // HBRUSH (CDC*, UINT)
    AfxSig_vww,           // void (UINT, UINT)            reflected scroll

    AfxSig_registered     // marker: nSig holds the address of the message number
};

struct AFX_MSGMAP_ENTRY
{
    UINT nMessage;   // window message (WM_COMMAND for commands)
    UINT nCode;      // notification code (0xFFFF: command update)
    UINT nID;        // first control / command id
    UINT nLastID;    // last id of the range
    UINT_PTR nSig;   // AfxSig, or &message number for registered messages
    AFX_PMSG pfn;
};

struct AFX_MSGMAP
{
    const AFX_MSGMAP* (*pfnGetBaseMap)();
    const AFX_MSGMAP_ENTRY* lpEntries;
};

// Extra record of WM_NOTIFY routing (pExtra of OnCmdMsg).
struct AFX_NOTIFY
{
    LRESULT* pResult;
    NMHDR* pNMHDR;
};

// Filled by OnCmdMsg instead of calling when the caller only asks whether
// a handler exists.
struct AFX_CMDHANDLERINFO
{
    CCmdTarget* pTarget;
    AFX_PMSG pmf;
};

// Command codes of OnCmdMsg's nCode.
#define CN_COMMAND              0
#define CN_UPDATE_COMMAND_UI    ((UINT)(-1))

// Framework-private window messages.
#define WM_QUERYAFXWNDPROC      0x0360
#define WM_SIZEPARENT           0x0361
#define WM_SETMESSAGESTRING     0x0362
#define WM_POPMESSAGESTRING     0x0375
#define WM_IDLEUPDATECMDUI      0x0363
#define WM_INITIALUPDATE        0x0364
#define WM_COMMANDHELP          0x0365
#define WM_HELPHITTEST          0x0366
#define WM_RECALCPARENT         0x0368
#define WM_KICKIDLE             0x036A
#define WM_FLOATSTATUS          0x036D
#define WM_ACTIVATETOPLEVEL     0x036E
#define WM_REFLECT_BASE         0xBC00
#ifndef WM_CTLCOLOR
#define WM_CTLCOLOR             0x0019   // the one entry that stands for WM_CTLCOLORxxx
#endif

// Marks message handlers in class declarations.
#ifndef afx_msg
#define afx_msg
#endif

class CCmdTarget : public CObject
{
    DECLARE_DYNAMIC(CCmdTarget)
public:
    CCmdTarget() {}

    // Finds the handler for command nID (nCode CN_COMMAND, CN_UPDATE_COMMAND_UI,
    // or MAKELONG(notification code, WM_COMMAND / WM_NOTIFY)) in this
    // object's message map and calls it. TRUE when handled.
    virtual BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo);

    static const AFX_MSGMAP* GetThisMessageMap();
    virtual const AFX_MSGMAP* GetMessageMap() const;

    // The first entry of the map chain for (message, code, id), or NULL.
    static const AFX_MSGMAP_ENTRY* FindMessageEntry(const AFX_MSGMAP* pMap, UINT nMsg,
                                                    UINT nCode, UINT nID);
    // Calls a command-family handler by its signature.
    static BOOL DispatchCmdMsg(CCmdTarget* pTarget, UINT nID, int nCode, AFX_PMSG pfn,
                               void* pExtra, UINT_PTR nSig);
};

// ---------------------------------------------------------------------------
// Message map declaration and definition.

#define DECLARE_MESSAGE_MAP() \
protected: \
    static const AFX_MSGMAP* GetThisMessageMap(); \
    virtual const AFX_MSGMAP* GetMessageMap() const; \
private:

#define BEGIN_MESSAGE_MAP(theClass, baseClass) \
    const AFX_MSGMAP* theClass::GetMessageMap() const \
        { return GetThisMessageMap(); } \
    const AFX_MSGMAP* theClass::GetThisMessageMap() \
    { \
        typedef theClass ThisClass; \
        typedef baseClass TheBaseClass; \
        (void)sizeof(ThisClass*); \
        static const AFX_MSGMAP_ENTRY _messageEntries[] = \
        {

#define END_MESSAGE_MAP() \
            { 0, 0, 0, 0, AfxSig_end, (AFX_PMSG)0 } \
        }; \
        static const AFX_MSGMAP messageMap = \
            { &TheBaseClass::GetThisMessageMap, &_messageEntries[0] }; \
        return &messageMap; \
    }

// Handler casts: exact type first (compile-time check), then the common
// storage type.
#define AFX_CMD_CAST(type, fn) reinterpret_cast<AFX_PMSG>(static_cast<type>(fn))

// ---------------------------------------------------------------------------
// Commands.

#define ON_COMMAND(id, memberFxn) \
    { WM_COMMAND, CN_COMMAND, (UINT)(id), (UINT)(id), AfxSigCmd_v, \
      AFX_CMD_CAST(void (CCmdTarget::*)(), &ThisClass::memberFxn) },

#define ON_COMMAND_RANGE(id, idLast, memberFxn) \
    { WM_COMMAND, CN_COMMAND, (UINT)(id), (UINT)(idLast), AfxSigCmd_RANGE, \
      AFX_CMD_CAST(void (CCmdTarget::*)(UINT), &ThisClass::memberFxn) },

#define ON_COMMAND_EX(id, memberFxn) \
    { WM_COMMAND, CN_COMMAND, (UINT)(id), (UINT)(id), AfxSigCmd_EX, \
      AFX_CMD_CAST(BOOL (CCmdTarget::*)(UINT), &ThisClass::memberFxn) },

#define ON_COMMAND_EX_RANGE(id, idLast, memberFxn) \
    { WM_COMMAND, CN_COMMAND, (UINT)(id), (UINT)(idLast), AfxSigCmd_EX, \
      AFX_CMD_CAST(BOOL (CCmdTarget::*)(UINT), &ThisClass::memberFxn) },

// A command whose id is known only at run time: nIDVariable holds it.
#define ON_REGISTERED_COMMAND(nIDVariable, memberFxn) \
    { 0xC001, CN_COMMAND, 0, 0, (UINT_PTR)(UINT*)(&nIDVariable), \
      AFX_CMD_CAST(void (CCmdTarget::*)(), &ThisClass::memberFxn) },
#define ON_UPDATE_COMMAND_UI(id, memberFxn) \
    { WM_COMMAND, 0xFFFF, (UINT)(id), (UINT)(id), AfxSigCmdUI, \
      AFX_CMD_CAST(void (CCmdTarget::*)(CCmdUI*), &ThisClass::memberFxn) },

#define ON_UPDATE_COMMAND_UI_RANGE(id, idLast, memberFxn) \
    { WM_COMMAND, 0xFFFF, (UINT)(id), (UINT)(idLast), AfxSigCmdUI, \
      AFX_CMD_CAST(void (CCmdTarget::*)(CCmdUI*), &ThisClass::memberFxn) },

// Control notifications through WM_COMMAND.
#define ON_CONTROL(wNotifyCode, id, memberFxn) \
    { WM_COMMAND, (WORD)(wNotifyCode), (UINT)(id), (UINT)(id), AfxSigCmd_v, \
      AFX_CMD_CAST(void (CCmdTarget::*)(), &ThisClass::memberFxn) },

#define ON_CONTROL_RANGE(wNotifyCode, id, idLast, memberFxn) \
    { WM_COMMAND, (WORD)(wNotifyCode), (UINT)(id), (UINT)(idLast), AfxSigCmd_RANGE, \
      AFX_CMD_CAST(void (CCmdTarget::*)(UINT), &ThisClass::memberFxn) },

#define ON_BN_CLICKED(id, memberFxn)       ON_CONTROL(BN_CLICKED, id, memberFxn)
#define ON_BN_DOUBLECLICKED(id, memberFxn) ON_CONTROL(BN_DOUBLECLICKED, id, memberFxn)
#define ON_BN_SETFOCUS(id, memberFxn)      ON_CONTROL(BN_SETFOCUS, id, memberFxn)
#define ON_BN_KILLFOCUS(id, memberFxn)     ON_CONTROL(BN_KILLFOCUS, id, memberFxn)
#define ON_EN_CHANGE(id, memberFxn)        ON_CONTROL(EN_CHANGE, id, memberFxn)
#define ON_EN_UPDATE(id, memberFxn)        ON_CONTROL(EN_UPDATE, id, memberFxn)
#define ON_EN_SETFOCUS(id, memberFxn)      ON_CONTROL(EN_SETFOCUS, id, memberFxn)
#define ON_EN_KILLFOCUS(id, memberFxn)     ON_CONTROL(EN_KILLFOCUS, id, memberFxn)
#define ON_EN_MAXTEXT(id, memberFxn)       ON_CONTROL(EN_MAXTEXT, id, memberFxn)
#define ON_EN_HSCROLL(id, memberFxn)       ON_CONTROL(EN_HSCROLL, id, memberFxn)
#define ON_EN_VSCROLL(id, memberFxn)       ON_CONTROL(EN_VSCROLL, id, memberFxn)
#define ON_CBN_SELCHANGE(id, memberFxn)    ON_CONTROL(CBN_SELCHANGE, id, memberFxn)
#define ON_CBN_DBLCLK(id, memberFxn)       ON_CONTROL(CBN_DBLCLK, id, memberFxn)
#define ON_CBN_SETFOCUS(id, memberFxn)     ON_CONTROL(CBN_SETFOCUS, id, memberFxn)
#define ON_CBN_KILLFOCUS(id, memberFxn)    ON_CONTROL(CBN_KILLFOCUS, id, memberFxn)
#define ON_CBN_EDITCHANGE(id, memberFxn)   ON_CONTROL(CBN_EDITCHANGE, id, memberFxn)
#define ON_CBN_EDITUPDATE(id, memberFxn)   ON_CONTROL(CBN_EDITUPDATE, id, memberFxn)
#define ON_CBN_DROPDOWN(id, memberFxn)     ON_CONTROL(CBN_DROPDOWN, id, memberFxn)
#define ON_CBN_CLOSEUP(id, memberFxn)      ON_CONTROL(CBN_CLOSEUP, id, memberFxn)
#define ON_CBN_SELENDOK(id, memberFxn)     ON_CONTROL(CBN_SELENDOK, id, memberFxn)
#define ON_CBN_SELENDCANCEL(id, memberFxn) ON_CONTROL(CBN_SELENDCANCEL, id, memberFxn)
#define ON_LBN_SELCHANGE(id, memberFxn)    ON_CONTROL(LBN_SELCHANGE, id, memberFxn)
#define ON_LBN_DBLCLK(id, memberFxn)       ON_CONTROL(LBN_DBLCLK, id, memberFxn)
#define ON_LBN_SETFOCUS(id, memberFxn)     ON_CONTROL(LBN_SETFOCUS, id, memberFxn)
#define ON_LBN_KILLFOCUS(id, memberFxn)    ON_CONTROL(LBN_KILLFOCUS, id, memberFxn)
#define ON_STN_CLICKED(id, memberFxn)      ON_CONTROL(STN_CLICKED, id, memberFxn)
#define ON_STN_DBLCLK(id, memberFxn)       ON_CONTROL(STN_DBLCLK, id, memberFxn)

// Notifications through WM_NOTIFY.
#define ON_NOTIFY(wNotifyCode, id, memberFxn) \
    { WM_NOTIFY, (WORD)(int)(wNotifyCode), (UINT)(id), (UINT)(id), AfxSigNotify_v, \
      AFX_CMD_CAST(void (CCmdTarget::*)(NMHDR*, LRESULT*), &ThisClass::memberFxn) },

#define ON_NOTIFY_RANGE(wNotifyCode, id, idLast, memberFxn) \
    { WM_NOTIFY, (WORD)(int)(wNotifyCode), (UINT)(id), (UINT)(idLast), AfxSigNotify_RANGE, \
      AFX_CMD_CAST(void (CCmdTarget::*)(UINT, NMHDR*, LRESULT*), &ThisClass::memberFxn) },

#define ON_NOTIFY_EX(wNotifyCode, id, memberFxn) \
    { WM_NOTIFY, (WORD)(int)(wNotifyCode), (UINT)(id), (UINT)(id), AfxSigNotify_EX, \
      AFX_CMD_CAST(BOOL (CCmdTarget::*)(UINT, NMHDR*, LRESULT*), &ThisClass::memberFxn) },

#define ON_NOTIFY_EX_RANGE(wNotifyCode, id, idLast, memberFxn) \
    { WM_NOTIFY, (WORD)(int)(wNotifyCode), (UINT)(id), (UINT)(idLast), AfxSigNotify_EX, \
      AFX_CMD_CAST(BOOL (CCmdTarget::*)(UINT, NMHDR*, LRESULT*), &ThisClass::memberFxn) },

// Reflection: the control handles its own notification. The _EX forms
// return FALSE to let the parent handle it too.
#define ON_CONTROL_REFLECT(wNotifyCode, memberFxn) \
    { WM_REFLECT_BASE + WM_COMMAND, (WORD)(wNotifyCode), 0, 0, AfxSigCmd_v, \
      AFX_CMD_CAST(void (CCmdTarget::*)(), &ThisClass::memberFxn) },

#define ON_CONTROL_REFLECT_EX(wNotifyCode, memberFxn) \
    { WM_REFLECT_BASE + WM_COMMAND, (WORD)(wNotifyCode), 0, 0, AfxSigCmd_b, \
      AFX_CMD_CAST(BOOL (CCmdTarget::*)(), &ThisClass::memberFxn) },

#define ON_NOTIFY_REFLECT(wNotifyCode, memberFxn) \
    { WM_REFLECT_BASE + WM_NOTIFY, (WORD)(int)(wNotifyCode), 0, 0, AfxSigNotify_v, \
      AFX_CMD_CAST(void (CCmdTarget::*)(NMHDR*, LRESULT*), &ThisClass::memberFxn) },

#define ON_NOTIFY_REFLECT_EX(wNotifyCode, memberFxn) \
    { WM_REFLECT_BASE + WM_NOTIFY, (WORD)(int)(wNotifyCode), 0, 0, AfxSigNotify_b, \
      AFX_CMD_CAST(BOOL (CCmdTarget::*)(NMHDR*, LRESULT*), &ThisClass::memberFxn) },

#define ON_BN_CLICKED_REFLECT(memberFxn)    ON_CONTROL_REFLECT(BN_CLICKED, memberFxn)
#define ON_CBN_SELCHANGE_REFLECT(memberFxn) ON_CONTROL_REFLECT(CBN_SELCHANGE, memberFxn)
#define ON_EN_CHANGE_REFLECT(memberFxn)     ON_CONTROL_REFLECT(EN_CHANGE, memberFxn)

// ---------------------------------------------------------------------------
// Window messages. The handler names are fixed, as the entries name them.

#define AFX_WND_ENTRY(msg, sig, type, fn) \
    { (UINT)(msg), 0, 0, 0, sig, AFX_CMD_CAST(type, &ThisClass::fn) },

#define ON_MESSAGE(message, memberFxn) \
    AFX_WND_ENTRY(message, AfxSig_lwl, LRESULT (CWnd::*)(WPARAM, LPARAM), memberFxn)
#define ON_REGISTERED_MESSAGE(nMessageVariable, memberFxn) \
    { 0xC000, 0, 0, 0, (UINT_PTR)(UINT*)(&nMessageVariable), \
      AFX_CMD_CAST(LRESULT (CWnd::*)(WPARAM, LPARAM), &ThisClass::memberFxn) },

#define ON_WM_CREATE()        AFX_WND_ENTRY(WM_CREATE, AfxSig_is, int (CWnd::*)(LPCREATESTRUCT), OnCreate)
#define ON_WM_NCCREATE()      AFX_WND_ENTRY(WM_NCCREATE, AfxSig_bs, BOOL (CWnd::*)(LPCREATESTRUCT), OnNcCreate)
#define ON_WM_DESTROY()       AFX_WND_ENTRY(WM_DESTROY, AfxSig_vv, void (CWnd::*)(), OnDestroy)
#define ON_WM_NCDESTROY()     AFX_WND_ENTRY(WM_NCDESTROY, AfxSig_vv, void (CWnd::*)(), OnNcDestroy)
#define ON_WM_CLOSE()         AFX_WND_ENTRY(WM_CLOSE, AfxSig_vv, void (CWnd::*)(), OnClose)
#define ON_WM_PAINT()         AFX_WND_ENTRY(WM_PAINT, AfxSig_vv, void (CWnd::*)(), OnPaint)
#define ON_WM_NCPAINT()       AFX_WND_ENTRY(WM_NCPAINT, AfxSig_vv, void (CWnd::*)(), OnNcPaint)
#define ON_WM_ERASEBKGND()    AFX_WND_ENTRY(WM_ERASEBKGND, AfxSig_bD, BOOL (CWnd::*)(CDC*), OnEraseBkgnd)
#define ON_WM_SIZE()          AFX_WND_ENTRY(WM_SIZE, AfxSig_vwii, void (CWnd::*)(UINT, int, int), OnSize)
#define ON_WM_MOVE()          AFX_WND_ENTRY(WM_MOVE, AfxSig_vii, void (CWnd::*)(int, int), OnMove)
#define ON_WM_SIZING()        AFX_WND_ENTRY(WM_SIZING, AfxSig_vwpRect, void (CWnd::*)(UINT, LPRECT), OnSizing)
#define ON_WM_TIMER()         AFX_WND_ENTRY(WM_TIMER, AfxSig_vw, void (CWnd::*)(UINT_PTR), OnTimer)
#define ON_WM_SETFOCUS()      AFX_WND_ENTRY(WM_SETFOCUS, AfxSig_vW, void (CWnd::*)(CWnd*), OnSetFocus)
#define ON_WM_KILLFOCUS()     AFX_WND_ENTRY(WM_KILLFOCUS, AfxSig_vW, void (CWnd::*)(CWnd*), OnKillFocus)
#define ON_WM_CAPTURECHANGED() AFX_WND_ENTRY(WM_CAPTURECHANGED, AfxSig_vW, void (CWnd::*)(CWnd*), OnCaptureChanged)
#define ON_WM_PALETTECHANGED() AFX_WND_ENTRY(WM_PALETTECHANGED, AfxSig_vW, void (CWnd::*)(CWnd*), OnPaletteChanged)
#define ON_WM_QUERYNEWPALETTE() AFX_WND_ENTRY(WM_QUERYNEWPALETTE, AfxSig_bv, BOOL (CWnd::*)(), OnQueryNewPalette)
#define ON_WM_LBUTTONDOWN()   AFX_WND_ENTRY(WM_LBUTTONDOWN, AfxSig_vwp, void (CWnd::*)(UINT, CPoint), OnLButtonDown)
#define ON_WM_LBUTTONUP()     AFX_WND_ENTRY(WM_LBUTTONUP, AfxSig_vwp, void (CWnd::*)(UINT, CPoint), OnLButtonUp)
#define ON_WM_LBUTTONDBLCLK() AFX_WND_ENTRY(WM_LBUTTONDBLCLK, AfxSig_vwp, void (CWnd::*)(UINT, CPoint), OnLButtonDblClk)
#define ON_WM_RBUTTONDOWN()   AFX_WND_ENTRY(WM_RBUTTONDOWN, AfxSig_vwp, void (CWnd::*)(UINT, CPoint), OnRButtonDown)
#define ON_WM_RBUTTONUP()     AFX_WND_ENTRY(WM_RBUTTONUP, AfxSig_vwp, void (CWnd::*)(UINT, CPoint), OnRButtonUp)
#define ON_WM_RBUTTONDBLCLK() AFX_WND_ENTRY(WM_RBUTTONDBLCLK, AfxSig_vwp, void (CWnd::*)(UINT, CPoint), OnRButtonDblClk)
#define ON_WM_MBUTTONDOWN()   AFX_WND_ENTRY(WM_MBUTTONDOWN, AfxSig_vwp, void (CWnd::*)(UINT, CPoint), OnMButtonDown)
#define ON_WM_MBUTTONUP()     AFX_WND_ENTRY(WM_MBUTTONUP, AfxSig_vwp, void (CWnd::*)(UINT, CPoint), OnMButtonUp)
#define ON_WM_MOUSEMOVE()     AFX_WND_ENTRY(WM_MOUSEMOVE, AfxSig_vwp, void (CWnd::*)(UINT, CPoint), OnMouseMove)
#define ON_WM_NCLBUTTONDOWN() AFX_WND_ENTRY(WM_NCLBUTTONDOWN, AfxSig_vwp, void (CWnd::*)(UINT, CPoint), OnNcLButtonDown)
#define ON_WM_NCLBUTTONUP()   AFX_WND_ENTRY(WM_NCLBUTTONUP, AfxSig_vwp, void (CWnd::*)(UINT, CPoint), OnNcLButtonUp)
#define ON_WM_NCLBUTTONDBLCLK() AFX_WND_ENTRY(WM_NCLBUTTONDBLCLK, AfxSig_vwp, void (CWnd::*)(UINT, CPoint), OnNcLButtonDblClk)
#define ON_WM_NCRBUTTONDOWN() AFX_WND_ENTRY(WM_NCRBUTTONDOWN, AfxSig_vwp, void (CWnd::*)(UINT, CPoint), OnNcRButtonDown)
#define ON_WM_NCMOUSEMOVE()   AFX_WND_ENTRY(WM_NCMOUSEMOVE, AfxSig_vwp, void (CWnd::*)(UINT, CPoint), OnNcMouseMove)
#define ON_WM_MOUSEWHEEL()    AFX_WND_ENTRY(WM_MOUSEWHEEL, AfxSig_bwsp, BOOL (CWnd::*)(UINT, short, CPoint), OnMouseWheel)
#define ON_WM_CHAR()          AFX_WND_ENTRY(WM_CHAR, AfxSig_vwww, void (CWnd::*)(UINT, UINT, UINT), OnChar)
#define ON_WM_KEYDOWN()       AFX_WND_ENTRY(WM_KEYDOWN, AfxSig_vwww, void (CWnd::*)(UINT, UINT, UINT), OnKeyDown)
#define ON_WM_KEYUP()         AFX_WND_ENTRY(WM_KEYUP, AfxSig_vwww, void (CWnd::*)(UINT, UINT, UINT), OnKeyUp)
#define ON_WM_SYSKEYDOWN()    AFX_WND_ENTRY(WM_SYSKEYDOWN, AfxSig_vwww, void (CWnd::*)(UINT, UINT, UINT), OnSysKeyDown)
#define ON_WM_SYSKEYUP()      AFX_WND_ENTRY(WM_SYSKEYUP, AfxSig_vwww, void (CWnd::*)(UINT, UINT, UINT), OnSysKeyUp)
#define ON_WM_SYSCHAR()       AFX_WND_ENTRY(WM_SYSCHAR, AfxSig_vwww, void (CWnd::*)(UINT, UINT, UINT), OnSysChar)
#define ON_WM_HSCROLL()       AFX_WND_ENTRY(WM_HSCROLL, AfxSig_vwwScroll, void (CWnd::*)(UINT, UINT, CScrollBar*), OnHScroll)
#define ON_WM_VSCROLL()       AFX_WND_ENTRY(WM_VSCROLL, AfxSig_vwwScroll, void (CWnd::*)(UINT, UINT, CScrollBar*), OnVScroll)
#define ON_WM_SETCURSOR()     AFX_WND_ENTRY(WM_SETCURSOR, AfxSig_bWww, BOOL (CWnd::*)(CWnd*, UINT, UINT), OnSetCursor)
#define ON_WM_MOUSEACTIVATE() AFX_WND_ENTRY(WM_MOUSEACTIVATE, AfxSig_iWww, int (CWnd::*)(CWnd*, UINT, UINT), OnMouseActivate)
#define ON_WM_WINDOWPOSCHANGING() AFX_WND_ENTRY(WM_WINDOWPOSCHANGING, AfxSig_vPOS, void (CWnd::*)(WINDOWPOS*), OnWindowPosChanging)
#define ON_WM_WINDOWPOSCHANGED() AFX_WND_ENTRY(WM_WINDOWPOSCHANGED, AfxSig_vPOS, void (CWnd::*)(WINDOWPOS*), OnWindowPosChanged)
#define ON_WM_GETMINMAXINFO() AFX_WND_ENTRY(WM_GETMINMAXINFO, AfxSig_vMMI, void (CWnd::*)(MINMAXINFO*), OnGetMinMaxInfo)
#define ON_WM_DROPFILES()     AFX_WND_ENTRY(WM_DROPFILES, AfxSig_vDROP, void (CWnd::*)(HDROP), OnDropFiles)
#define ON_WM_INITMENUPOPUP() AFX_WND_ENTRY(WM_INITMENUPOPUP, AfxSig_vMwb, void (CWnd::*)(CMenu*, UINT, BOOL), OnInitMenuPopup)
#define ON_WM_MENUCHAR()      AFX_WND_ENTRY(WM_MENUCHAR, AfxSig_lwwM, LRESULT (CWnd::*)(UINT, UINT, CMenu*), OnMenuChar)
#define ON_WM_MEASUREITEM()   AFX_WND_ENTRY(WM_MEASUREITEM, AfxSig_viMEASURE, void (CWnd::*)(int, LPMEASUREITEMSTRUCT), OnMeasureItem)
#define ON_WM_DRAWITEM()      AFX_WND_ENTRY(WM_DRAWITEM, AfxSig_viDRAW, void (CWnd::*)(int, LPDRAWITEMSTRUCT), OnDrawItem)
#define ON_WM_COMPAREITEM()   AFX_WND_ENTRY(WM_COMPAREITEM, AfxSig_iiCOMPARE, int (CWnd::*)(int, LPCOMPAREITEMSTRUCT), OnCompareItem)
#define ON_WM_DELETEITEM()    AFX_WND_ENTRY(WM_DELETEITEM, AfxSig_viDELETE, void (CWnd::*)(int, LPDELETEITEMSTRUCT), OnDeleteItem)
#define ON_WM_CTLCOLOR()      AFX_WND_ENTRY(WM_CTLCOLOR, AfxSig_hDWw, HBRUSH (CWnd::*)(CDC*, CWnd*, UINT), OnCtlColor)
#define ON_WM_NCACTIVATE()    AFX_WND_ENTRY(WM_NCACTIVATE, AfxSig_bb, BOOL (CWnd::*)(BOOL), OnNcActivate)
#define ON_WM_ACTIVATE()      AFX_WND_ENTRY(WM_ACTIVATE, AfxSig_vwWb, void (CWnd::*)(UINT, CWnd*, BOOL), OnActivate)
#define ON_WM_ACTIVATEAPP()   AFX_WND_ENTRY(WM_ACTIVATEAPP, AfxSig_vbh, void (CWnd::*)(BOOL, DWORD), OnActivateApp)
#define ON_WM_SHOWWINDOW()    AFX_WND_ENTRY(WM_SHOWWINDOW, AfxSig_vbw, void (CWnd::*)(BOOL, UINT), OnShowWindow)
#define ON_WM_CONTEXTMENU()   AFX_WND_ENTRY(WM_CONTEXTMENU, AfxSig_vWp, void (CWnd::*)(CWnd*, CPoint), OnContextMenu)
#define ON_WM_NCHITTEST()     AFX_WND_ENTRY(WM_NCHITTEST, AfxSig_up, UINT (CWnd::*)(CPoint), OnNcHitTest)
#define ON_WM_SYSCOMMAND()    AFX_WND_ENTRY(WM_SYSCOMMAND, AfxSig_vwl, void (CWnd::*)(UINT, LPARAM), OnSysCommand)
#define ON_WM_NCCALCSIZE()    AFX_WND_ENTRY(WM_NCCALCSIZE, AfxSig_vbNCCALC, void (CWnd::*)(BOOL, NCCALCSIZE_PARAMS*), OnNcCalcSize)
#define ON_WM_ENABLE()        AFX_WND_ENTRY(WM_ENABLE, AfxSig_vb, void (CWnd::*)(BOOL), OnEnable)
#define ON_WM_CANCELMODE()    AFX_WND_ENTRY(WM_CANCELMODE, AfxSig_vv, void (CWnd::*)(), OnCancelMode)
#define ON_WM_SYSCOLORCHANGE() AFX_WND_ENTRY(WM_SYSCOLORCHANGE, AfxSig_vv, void (CWnd::*)(), OnSysColorChange)
#define ON_WM_GETDLGCODE()    AFX_WND_ENTRY(WM_GETDLGCODE, AfxSig_uv, UINT (CWnd::*)(), OnGetDlgCode)
#define ON_WM_MENUSELECT()    AFX_WND_ENTRY(WM_MENUSELECT, AfxSig_vwwh, void (CWnd::*)(UINT, UINT, HMENU), OnMenuSelect)
#define ON_WM_INITMENU()      AFX_WND_ENTRY(WM_INITMENU, AfxSig_vM, void (CWnd::*)(CMenu*), OnInitMenu)
#define ON_WM_ENTERMENULOOP() AFX_WND_ENTRY(WM_ENTERMENULOOP, AfxSig_vb, void (CWnd::*)(BOOL), OnEnterMenuLoop)
#define ON_WM_EXITMENULOOP()  AFX_WND_ENTRY(WM_EXITMENULOOP, AfxSig_vb, void (CWnd::*)(BOOL), OnExitMenuLoop)
#define ON_WM_SETTINGCHANGE() AFX_WND_ENTRY(WM_SETTINGCHANGE, AfxSig_vws, void (CWnd::*)(UINT, LPCSTR), OnSettingChange)
#define ON_WM_STYLECHANGED()  AFX_WND_ENTRY(WM_STYLECHANGED, AfxSig_viSS, void (CWnd::*)(int, LPSTYLESTRUCT), OnStyleChanged)
#define ON_WM_STYLECHANGING() AFX_WND_ENTRY(WM_STYLECHANGING, AfxSig_viSS, void (CWnd::*)(int, LPSTYLESTRUCT), OnStyleChanging)
#define ON_WM_PARENTNOTIFY()  AFX_WND_ENTRY(WM_PARENTNOTIFY, AfxSig_vwl, void (CWnd::*)(UINT, LPARAM), OnParentNotify)
#define ON_WM_NCRBUTTONUP()   AFX_WND_ENTRY(WM_NCRBUTTONUP, AfxSig_vwp, void (CWnd::*)(UINT, CPoint), OnNcRButtonUp)
#define ON_WM_MBUTTONDBLCLK() AFX_WND_ENTRY(WM_MBUTTONDBLCLK, AfxSig_vwp, void (CWnd::*)(UINT, CPoint), OnMButtonDblClk)
// A message whose handler takes and returns nothing.
#define ON_MESSAGE_VOID(message, memberFxn) \
    AFX_WND_ENTRY(message, AfxSig_vv, void (CWnd::*)(), memberFxn)
#define ON_WM_HELPINFO()      AFX_WND_ENTRY(WM_HELP, AfxSig_bHELPINFO, BOOL (CWnd::*)(HELPINFO*), OnHelpInfo)

// Reflected window messages (handled by the child control).
#define ON_WM_CTLCOLOR_REFLECT()    AFX_WND_ENTRY(WM_REFLECT_BASE + WM_CTLCOLOR, AfxSig_hDw, HBRUSH (CWnd::*)(CDC*, UINT), CtlColor)
#define ON_WM_DRAWITEM_REFLECT()    AFX_WND_ENTRY(WM_REFLECT_BASE + WM_DRAWITEM, AfxSig_vDRAW, void (CWnd::*)(LPDRAWITEMSTRUCT), DrawItem)
#define ON_WM_MEASUREITEM_REFLECT() AFX_WND_ENTRY(WM_REFLECT_BASE + WM_MEASUREITEM, AfxSig_vMEASURE, void (CWnd::*)(LPMEASUREITEMSTRUCT), MeasureItem)
#define ON_WM_COMPAREITEM_REFLECT() AFX_WND_ENTRY(WM_REFLECT_BASE + WM_COMPAREITEM, AfxSig_iCOMPARE, int (CWnd::*)(LPCOMPAREITEMSTRUCT), CompareItem)
#define ON_WM_DELETEITEM_REFLECT()  AFX_WND_ENTRY(WM_REFLECT_BASE + WM_DELETEITEM, AfxSig_vDELETE, void (CWnd::*)(LPDELETEITEMSTRUCT), DeleteItem)
#define ON_WM_HSCROLL_REFLECT()     AFX_WND_ENTRY(WM_REFLECT_BASE + WM_HSCROLL, AfxSig_vww, void (CWnd::*)(UINT, UINT), HScroll)
#define ON_WM_VSCROLL_REFLECT()     AFX_WND_ENTRY(WM_REFLECT_BASE + WM_VSCROLL, AfxSig_vww, void (CWnd::*)(UINT, UINT), VScroll)

// Dynamic creation plus message map in one go is common; nothing else.
