// The main frame's menu labels that follow the document: the recent projects of the
// File menu and the sizes of the Size menu. Enabled and checked states stay with the
// update rules, which the bitmap menus run a second time after this.
#include "editor/ui/CMainFrame.h"

#include "editor/app/CEditorApp.h"
#include "editor/app/LanguageText.h"
#include "editor/ui/CControlWindow.h"
#include "engine/CPicture.h"
#include "framework/CMenu.h"

#include <stdio.h>
#include <stdlib.h>

namespace
{
// The entries use consecutive command ids upward from this one. The item with this id stays in the
// menu for good, since UpdateRecentMenu relabels it and inserts the others relative to it.
const UINT kFirstRecent = 33191;
// Zero-based positions in the menu bar. A popup added or moved in front of these shifts them, and
// the wrong menu would then be refreshed.
const int kFileMenuIndex = 0;
const int kSizeMenuIndex = 3;
const UINT kSizeSameAsStart = 32790;
const UINT kSizeSameAsEnd = 32791;
const UINT kSizeAverage = 32794;
const UINT kSizeCustom = 32792;
const int kLabelLength = 400;

// A plain string item: the bitmap menu takes an owner-drawn item's text only from a
// string item, so the label must not keep the owner-drawn type.
void SetItemText(HMENU menu, UINT id, const char* text)
{
    MENUITEMINFOA info;
    memset(&info, 0, sizeof(info));
    info.cbSize = sizeof(info);
    info.fMask = MIIM_FTYPE | MIIM_STRING;
    info.fType = MFT_STRING;
    info.dwTypeData = const_cast<char*>(text);
    ::SetMenuItemInfoA(menu, id, FALSE, &info);
}

// Copies the message into the caller's buffer and returns that buffer, so the call can stand
// directly as an argument. Without an application or language table the text is empty.
const char* MessageText(int number, char* buffer, int size)
{
    CEditorApp* app = GetEditorApp();
    LanguageText* table = app ? app->m_pLanguage : nullptr;
    lstrcpynA(buffer, table ? table->GetMessageText(number) : "", size);
    return buffer;
}
} // namespace

// Shows the file title without folder or extension: number 2 and "C:\work\face.abc" give "&2
// face", with the digit as the menu mnemonic. A null or overlong path leaves just the number.
void CMainFrame::RecentItemText(int number, const char* path, char* text, int size)
{
    if (!text || size <= 0)
        return;
    char title[MAX_PATH];
    title[0] = 0;
    // _splitpath takes no buffer size, so the length test is what keeps the title inside its
    // MAX_PATH array.
    if (path && strlen(path) < MAX_PATH)
        _splitpath(path, nullptr, nullptr, title, nullptr);
    snprintf(text, (size_t)size, "&%d %s", number, title);
}

void CMainFrame::SizeItemText(int width, int height, const char* name, char* text, int size)
{
    if (text && size > 0)
        snprintf(text, (size_t)size, "%d x %d %s", width, height, name ? name : "");
}

void CMainFrame::OnInitMenuPopup(CMenu* pPopupMenu, UINT nIndex, BOOL bSysMenu)
{
    CFrameWnd::OnInitMenuPopup(pPopupMenu, nIndex, bSysMenu);
    if (m_pControlWindow)
        m_pControlWindow->EraseCrosses();
    HMENU bar = ::GetMenu(m_hWnd);
    if (bSysMenu || !pPopupMenu || !bar)
        return;
    // The popup is recognised by its handle, because nIndex counts within the parent menu and a
    // nested submenu could have the same index.
    if (pPopupMenu->m_hMenu == ::GetSubMenu(bar, kFileMenuIndex))
        UpdateRecentMenu(pPopupMenu->m_hMenu);
    else if (pPopupMenu->m_hMenu == ::GetSubMenu(bar, kSizeMenuIndex))
        UpdateSizeMenu(pPopupMenu->m_hMenu);
}

void CMainFrame::UpdateRecentMenu(HMENU fileMenu)
{
    CEditorApp* app = GetEditorApp();
    if (!app)
        return;
    int n = app->m_nLastProjects;
    if (n < 0)
        n = 0;
    if (n > CEditorApp::MaxRecentProjects)
        n = CEditorApp::MaxRecentProjects;
    char text[kLabelLength];
    text[0] = 0;
    if (n > 0)
        RecentItemText(n, app->m_sLastProjects[n - 1], text, sizeof(text));
    // With no projects the text is still empty here. The item is blanked rather than removed,
    // because the next rebuild needs it as its anchor.
    SetItemText(fileMenu, kFirstRecent, text);
    // The previous opening's entries go first, otherwise they would pile up each time the menu
    // opens. Removing an id that is not there simply fails.
    for (UINT id = kFirstRecent + 1; id < kFirstRecent + CEditorApp::MaxRecentProjects; ++id)
        ::RemoveMenu(fileMenu, id, MF_BYCOMMAND);
    // Each entry is inserted before the one added last, so the menu reads upward from the anchor.
    // With n = 3, id 33191 shows project 3, 33192 goes above it with project 2 and 33193 on top
    // with project 1. Id 33191 + k therefore stands for m_sLastProjects[n - 1 - k].
    for (int k = 1; k < n; ++k)
    {
        RecentItemText(n - k, app->m_sLastProjects[n - 1 - k], text, sizeof(text));
        ::InsertMenuA(fileMenu, kFirstRecent + k - 1, MF_BYCOMMAND | MF_STRING, kFirstRecent + k, text);
    }
}

// Without a picture the label falls back to the bare message text, with no size in front.
void CMainFrame::SetSizeLabel(HMENU menu, UINT id, const CPicture* picture, int message)
{
    char name[LanguageText::TextLength];
    MessageText(message, name, sizeof(name));
    char text[kLabelLength];
    if (picture)
        SizeItemText(picture->m_nWidth, picture->m_nHeight, name, text, sizeof(text));
    else
        lstrcpynA(text, name, sizeof(text));
    SetItemText(menu, id, text);
}

void CMainFrame::UpdateSizeMenu(HMENU sizeMenu)
{
    CEditorApp* app = GetEditorApp();
    if (!app)
        return;
    char name[LanguageText::TextLength];
    char text[kLabelLength];
    CPicture* start = StartPicture();
    CPicture* end = DistinctEndPicture();
    if (start && end)
    {
        // Integer halves drop the remainder: widths 641 and 640 average to 640.
        SizeItemText((start->m_nWidth + end->m_nWidth) / 2, (start->m_nHeight + end->m_nHeight) / 2,
                     MessageText(2, name, sizeof(name)), text, sizeof(text));
        SetItemText(sizeMenu, kSizeAverage, text);
    }
    else
        SetItemText(sizeMenu, kSizeAverage, MessageText(2, name, sizeof(name)));
    SetSizeLabel(sizeMenu, kSizeSameAsStart, start, 0);
    SetSizeLabel(sizeMenu, kSizeSameAsEnd, EndPicture(), 1);
    SizeItemText(app->m_nCustomWidth, app->m_nCustomHeight, MessageText(3, name, sizeof(name)), text, sizeof(text));
    SetItemText(sizeMenu, kSizeCustom, text);
}
