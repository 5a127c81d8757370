// The interface a window class mixes in to stand on a toolbar in place of a
// separator: its window, its twins on other toolbars and its saved state.
#pragma once
#include "framework/AfxDefs.h"

class CWnd;
class CArchive;
class COXCoolToolBar;

class COXCustomButton
{
public:
    COXCustomButton();
    // Takes the object out of the template table, so a template that goes
    // before the table does leaves nothing behind that points at it.
    virtual ~COXCustomButton();

    virtual CWnd* GetWindow() { return NULL; }
    virtual BOOL Create(UINT nID, COXCoolToolBar* pToolBar, DWORD dwStyle, DWORD dwStyleEx, LPCSTR lpszClassName,
                        LPCSTR lpszWindowName);
    virtual COXCustomButton* CreateCopy(COXCoolToolBar* pToolBar);
    virtual COXCustomButton* NewInstance() { return NULL; }
    virtual void CopyStateTo(COXCustomButton* pOther);
    // Takes the window off its toolbar.
    virtual BOOL Remove() { return FALSE; }
    virtual BOOL GetCustomizeInput() const { return m_bCustomizeInput; }
    virtual void SetCustomizeInput(BOOL bCustomizeInput) { m_bCustomizeInput = bCustomizeInput; }
    virtual BOOL GetAutoDelete() const { return m_bAutoDelete; }
    virtual void SetAutoDelete(BOOL bAutoDelete) { m_bAutoDelete = bAutoDelete; }
    virtual BOOL SaveState(CArchive& ar);
    virtual BOOL LoadState(CArchive& ar);
    // The window class a toolbar creates the window with when it has to
    // make it anew (restoring a saved layout); NULL: the framework's own.
    virtual LPCSTR GetWindowClassName() const { return NULL; }

protected:
    BOOL m_bCustomizeInput;   // mouse input goes to the toolbar, keys are swallowed
    BOOL m_bAutoDelete;       // a twin: deleted with its window
};
