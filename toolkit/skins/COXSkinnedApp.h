#pragma once
// The application base that owns every skin set of the program and keeps
// one of them current. Windows that draw through a skin ask it for the
// current set at every paint, so selecting another set shows at the next
// paint; selecting while the main window exists repaints at once.
#include "framework/CMapStringToPtr.h"
#include "framework/CWinApp.h"

class COXSkinSet;
class CWnd;

class COXSkinnedApp : public CWinApp
{
    DECLARE_DYNCREATE(COXSkinnedApp)
public:
    // Creates "Classic", "Office XP" and "Office 2003" and makes
    // "Office XP" current.
    explicit COXSkinnedApp(LPCSTR lpszAppName = NULL);
    virtual ~COXSkinnedApp();

    // The application takes the set; a set of a name already known
    // replaces (and deletes) the old one.
    void AddSkinSet(COXSkinSet* pSkinSet);
    // Exact, case-sensitive name. An unknown name leaves no set current and
    // answers FALSE; every window then draws with its own Classic skin.
    BOOL SelectSkinSetByName(LPCSTR lpszName);
    COXSkinSet* GetCurrentSkinSet() const { return m_pCurrentSkinSet; }

    // Has the window and all its descendants lay out, frame and paint
    // themselves again, depth first.
    void ApplySkinToWindowTree(CWnd* pWnd);
    // The same for every floating dock frame that pMainWnd owns.
    void ApplySkinToFloatingFrames(CWnd* pMainWnd);

    // The 2003 toolbar skin leaves the colours of its toolbar gradient here
    // for the application's own painting; this base keeps none.
    virtual void SetToolbarGradientColors(COLORREF crTop, COLORREF crBottom);

protected:
    CMapStringToPtr m_mapSkinSets;
    COXSkinSet* m_pCurrentSkinSet;
};

// The current skin set of the application, or NULL when the application
// is not a skinned one or no set is selected.
COXSkinSet* AFXAPI OXGetCurrentSkinSet();
