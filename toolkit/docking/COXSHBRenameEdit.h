// The in-place edit that renames a shortcut-bar header or a list item. It
// holds the mouse while it edits: Enter or a press outside keeps the text,
// Escape drops it; either way the parent hears SHBN_ENDEDIT with the save
// flag in the notification's value.
#pragma once
#include "framework/CEdit.h"
#include "framework/CBrush.h"
#include "framework/CFont.h"
#include "toolkit/docking/OXShortcutBarDefs.h"

class COXSHBRenameEdit : public CEdit
{
public:
    COXSHBRenameEdit();
    virtual ~COXSHBRenameEdit();

    // Shows the edit with pInfo's settings (checked first); the window must
    // exist, its parent and id stay.
    virtual BOOL StartEdit(const OXSHBEditInfo* pInfo);
    virtual void FinishEdit(BOOL bSave);

    BOOL IsEditing() const { return m_bIsEditing; }
    const OXSHBEditInfo& GetEditInfo() const { return m_editInfo; }

    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    virtual BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);

protected:
    OXSHBEditInfo m_editInfo;
    char* m_pszText;          // the copy m_editInfo.lpszText points to
    CFont m_font;             // a copy of the settings' font
    CBrush m_brushBack;
    BOOL m_bIsEditing;
    BOOL m_bOwnRelease;   // the edit's own button-up releases the mouse

    void CopyEditInfo(const OXSHBEditInfo* pInfo);
    BOOL Recreate();
    void GrowToText();
    // A press outside the edit: the edit ends and the window under the
    // cursor gets the press.
    void ForwardPress(UINT message, WPARAM wParam, LPARAM lParam);
    void ShowCursorFor(CPoint point);
};
