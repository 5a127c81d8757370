// The editor's life cycle: start-up, exit, the open hook for dropped files and the
// about command.
#include "editor/app/CEditorApp.h"

#include "editor/app/CAboutDlg.h"
#include "editor/app/LanguageText.h"
#include "editor/ui/CMainFrame.h"
#include "engine/CPicture.h"
#include "engine/Sequence.h"
#include "framework/CUiSeam.h"
#include "imaging/CWorkBitmap.h"

#include <commctrl.h>
#include <shlobj.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

namespace
{
const UINT kAboutCommand = 57664;
const UINT kMainFrameResource = 125;
// Folder ids (CSIDL values) for SHGetSpecialFolderPathA in SetProgramFolders.
const int kPicturesFolder = 0x27;
const int kSystemFolder = 0x25;

// Cursor resources in the order of the cursor table; 0 stands for the system cursor
// given in the second list.
const UINT kCursorResources[CEditorApp::CursorCount] = {233, 174, 135, 147, 163, 161, 0, 0, 0,
                                                        0,   0,   169, 165, 0,   179, 177, 238};
// Has a cursor in exactly the slots where the first list has 0, that is 6 to 10 and 13. A change
// to one list needs the matching change in the other.
const LPCSTR kSystemCursors[CEditorApp::CursorCount] = {
    NULL,        NULL,         NULL,         NULL,       NULL,       NULL, IDC_SIZEALL, IDC_SIZENWSE, IDC_SIZENESW,
    IDC_SIZEWE,  IDC_SIZENS,   NULL,         NULL,       IDC_IBEAM,  NULL, NULL,        NULL};
// The order is that of m_Bitmaps, so a bitmap's position here is its index there.
const UINT kBitmapResources[CEditorApp::BitmapCount] = {278, 158, 182, 221, 263};
} // namespace

BEGIN_MESSAGE_MAP(CEditorApp, COXSkinnedApp)
    ON_COMMAND(kAboutCommand, OnAppAbout)
END_MESSAGE_MAP()

void CEditorApp::FormatVersionText(char* text, int size, bool product, int parts, unsigned a, unsigned b,
                                   unsigned c, unsigned d)
{
    if (!text || size <= 0)
        return;
    // With the numbers 7, 1, 2 and 345, product and three parts give "7.1.2.", two parts "7.1.",
    // another count "7", and without product the text is "345". The dotted forms end in a point.
    if (!product)
        snprintf(text, (size_t)size, "%u", d);
    else if (parts == 3)
        snprintf(text, (size_t)size, "%u.%u.%u.", a, b, c);
    else if (parts == 2)
        snprintf(text, (size_t)size, "%u.%u.", a, b);
    else
        snprintf(text, (size_t)size, "%u", a);
}

void CEditorApp::FormatVersion(bool product, int parts)
{
    // The zeros stay when the program file has no readable version data, so three parts then read
    // "0.0.0.".
    unsigned v[4] = {0, 0, 0, 0};
    char path[MAX_PATH];
    if (GetModuleFileNameA(NULL, path, MAX_PATH))
    {
        DWORD handle = 0;
        DWORD size = GetFileVersionInfoSizeA(path, &handle);
        void* data = size ? malloc(size) : nullptr;
        VS_FIXEDFILEINFO* info = nullptr;
        UINT length = 0;
        // VerQueryValueA returns a pointer into data, not a copy, so the numbers have to be taken
        // out before data is freed.
        if (data && GetFileVersionInfoA(path, handle, size, data) && VerQueryValueA(data, "\\", (void**)&info, &length)
            && info && length >= sizeof(VS_FIXEDFILEINFO))
        {
            // Each DWORD packs two 16-bit numbers: 0x00070001 gives 7 and 1.
            v[0] = HIWORD(info->dwProductVersionMS);
            v[1] = LOWORD(info->dwProductVersionMS);
            v[2] = HIWORD(info->dwProductVersionLS);
            v[3] = LOWORD(info->dwProductVersionLS);
        }
        free(data);
    }
    FormatVersionText(m_szVersion, (int)sizeof(m_szVersion), product, parts, v[0], v[1], v[2], v[3]);
}

void CEditorApp::ClampPlacement(int* left, int* top, int* width, int* height, int screenWidth, int screenHeight)
{
    // Keeps the corner at least 100 pixels inside the right and bottom edges. On a screen 1920
    // wide a left of 1820 stays, while 1821 or -1 becomes 100.
    if (*left < 0 || *left > screenWidth - 100)
        *left = 100;
    if (*top < 0 || *top > screenHeight - 100)
        *top = 100;
    if (*width < 10)
        *width = 800;
    else if (*width > screenWidth)
        *width = screenWidth;
    if (*height < 10)
        *height = 600;
    else if (*height > screenHeight)
        *height = screenHeight;
}

// Works out the program's folder and the starting folders of the file dialogs. InitInstance calls
// it before StartUpChecks, which loads the language file from this folder, and before the settings
// are loaded over these defaults.
void CEditorApp::SetProgramFolders()
{
    char path[MAX_PATH];
    char drive[8];
    char dir[MAX_PATH];
    m_szProgramFolder[0] = 0;
    if (GetModuleFileNameA(NULL, path, MAX_PATH))
    {
        _splitpath(path, drive, dir, nullptr, nullptr);
        snprintf(m_szProgramFolder, sizeof(m_szProgramFolder), "%s%s", drive, dir);
        size_t n = strlen(m_szProgramFolder);
        // _splitpath leaves the closing backslash on the folder; without it the names appended
        // below get a single separator.
        if (n > 0 && m_szProgramFolder[n - 1] == '\\')
            m_szProgramFolder[n - 1] = 0;
    }
    CString samples = CString(m_szProgramFolder) + "\\Samples";
    m_sLastOpenFolder = samples;
    m_sLastSystemFolder = samples;
    m_sLastProjectFolder = samples;
    m_sLastSaveFolder = samples;
    m_sLastTextureFolder = CString(m_szProgramFolder) + "\\Textures";
    char special[MAX_PATH];
    // The shell's folder replaces the samples folder only when the call succeeds, and FALSE asks
    // it not to create a missing one.
    if (SHGetSpecialFolderPathA(NULL, special, kPicturesFolder, FALSE))
        m_sLastOpenFolder = special;
    if (SHGetSpecialFolderPathA(NULL, special, kSystemFolder, FALSE))
        m_sLastSystemFolder = special;
}

// PlaceMainFrame later limits the window to the screen size read here.
void CEditorApp::ReadScreenMetrics()
{
    m_cyHScroll = GetSystemMetrics(SM_CYHSCROLL);
    m_cxVScroll = GetSystemMetrics(SM_CXVSCROLL);
    m_cyBorder = GetSystemMetrics(SM_CYBORDER);
    m_cxBorder = GetSystemMetrics(SM_CXBORDER);
    m_crFace = GetSysColor(COLOR_3DFACE);
    m_crHighlight = GetSysColor(COLOR_3DHIGHLIGHT);
    m_crDarkShadow = GetSysColor(COLOR_3DDKSHADOW);
    m_nScreenWidth = GetSystemMetrics(SM_CXSCREEN);
    m_nScreenHeight = GetSystemMetrics(SM_CYSCREEN);
}

// The display and the language file; false after telling the user why not.
bool CEditorApp::StartUpChecks()
{
    HDC screen = GetDC(NULL);
    // Colour depth is bits per pixel times planes. Without a screen DC it counts as 0 and the
    // start is refused like one with 8 bits or fewer.
    int bits = screen ? GetDeviceCaps(screen, BITSPIXEL) * GetDeviceCaps(screen, PLANES) : 0;
    if (screen)
        ReleaseDC(NULL, screen);
    if (bits <= 8)
    {
        UiMessageBox(NULL, "Velquandrix requires true color windows system to run.", "Sorry.", MB_ICONEXCLAMATION);
        return false;
    }
    m_nMenuTextPosition = 0;
    delete m_pLanguage;
    m_pLanguage = new LanguageText;
    if (!m_pLanguage->Load(m_szProgramFolder))
    {
        // The pointer must not outlive the object: ImportImageDialog tests it for null before
        // using it, and ExitInstance deletes it.
        delete m_pLanguage;
        m_pLanguage = nullptr;
        UiMessageBox(NULL, "Missing language text file. (VQ???.txt)", "Can not run.", MB_ICONEXCLAMATION);
        return false;
    }
    return true;
}

BOOL CEditorApp::InitInstance()
{
    // Stays false until the main frame exists, so that ExitInstance stores nothing after a start
    // that was refused on the way.
    m_bSettingsLoaded = false;
    SelectSkinSetByName("Office 2003");
    InitCommonControls();
    if (!CWinApp::InitInstance())
        return FALSE;
    // Comes before LoadSaveSettings because it selects the registry key that the profile calls
    // read and write.
    SetRegistryKey(m_sRegistryCompany, m_sRegistryProfile.IsEmpty() ? NULL : (LPCSTR)m_sRegistryProfile);
    SetProgramFolders();
    ReadScreenMetrics();
    if (!StartUpChecks())
        return FALSE;

    SetSettingDefaults();
    for (int i = 0; i < CursorCount; ++i)
    {
        if (m_Cursors[i])
            continue;
        // Takes the program's own cursor where a resource number is given and the system's
        // otherwise; one that fails to load is replaced by the arrow, so drawing code still has a
        // cursor.
        m_Cursors[i] = kCursorResources[i] ? ::LoadCursorA(AfxGetResourceHandle(), MAKEINTRESOURCEA(kCursorResources[i]))
                                           : ::LoadCursorA(NULL, kSystemCursors[i]);
        if (!m_Cursors[i])
            m_Cursors[i] = ::LoadCursorA(NULL, IDC_ARROW);
    }
    for (int i = 0; i < BitmapCount; ++i)
    {
        // The two zero sizes keep the resource's own dimensions. The bitmaps belong to the
        // application and are deleted in ExitInstance.
        if (!m_Bitmaps[i])
            m_Bitmaps[i] = (HBITMAP)LoadImageA(AfxGetResourceHandle(), MAKEINTRESOURCEA(kBitmapResources[i]),
                                               IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION);
    }
    // Set just before the load, these stand when "-r" skips it or when an entry is missing.
    m_Doc.m_nWidth = 160;
    m_Doc.m_nHeight = 120;
    m_Doc.m_nFramesPerSec = 24;
    m_Doc.m_bReturn = 1;
    m_Doc.m_bLoop = 1;
    m_Doc.m_bPlayAll = 1;

    const char* commandLine = m_lpCmdLine ? m_lpCmdLine : "";
    // The whole command line has to be exactly "-r" to start with the defaults. Once the frame is
    // up, the exit then stores them over the old settings.
    if (strcmp(commandLine, "-r") != 0)
    {
        m_bFirstV7 = 1;
        LoadSaveSettings(false);
    }
    // Cleared on both paths, so the exit stores 0 and the next start reads the full list.
    m_bFirstV7 = 0;

    CMainFrame* frame = new CMainFrame;
    // Both pointers are set before LoadFrame, so code that runs while the window is being created
    // can already find the frame.
    m_pMainFrame = frame;
    m_pMainWnd = frame;
    if (!frame->LoadFrame(kMainFrameResource, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, NULL, NULL))
    {
        // A failed creation has deleted the frame on its way out: only the pointers go.
        m_pMainFrame = nullptr;
        m_pMainWnd = nullptr;
        return FALSE;
    }
    // Only a start that got this far has settings worth storing at exit: a refused one
    // after "-r" would otherwise overwrite the stored settings with the defaults.
    m_bSettingsLoaded = true;
    PlaceMainFrame();
    return TRUE;
}

void CEditorApp::PlaceMainFrame()
{
    CMainFrame* frame = m_pMainFrame;
    if (!frame || !frame->m_hWnd)
        return;
    // Changes the members themselves, so the corrected placement is also the one kept in the
    // settings object.
    ClampPlacement(&m_nFrameLeft, &m_nFrameTop, &m_nFrameWidth, &m_nFrameHeight, m_nScreenWidth, m_nScreenHeight);
    ::SetWindowPos(frame->m_hWnd, NULL, m_nFrameLeft, m_nFrameTop, m_nFrameWidth, m_nFrameHeight,
                   SWP_NOZORDER | SWP_NOOWNERZORDER);
    ::ShowWindow(frame->m_hWnd, m_bMaximized ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL);
    // The frame's creation fitted the first project's pictures to panes of the size the
    // frame was made at; they fit the panes it opens with, as an open from the menu does.
    frame->FitImageViews();
    ::UpdateWindow(frame->m_hWnd);
    frame->LocalizeMenuBar();
}

int CEditorApp::ExitInstance()
{
    // Saving comes first because the list includes fields of m_Doc, whose contents are freed
    // below.
    if (m_bSettingsLoaded)
        LoadSaveSettings(true);
    delete m_pLanguage;
    m_pLanguage = nullptr;
    FreeWorkBitmap();
    m_Doc.FreeContents();
    // Bitmaps from LoadImage have to be deleted by their owner. The cursors get no such step, as
    // LoadCursor hands out shared ones.
    for (int i = 0; i < BitmapCount; ++i)
    {
        if (m_Bitmaps[i])
            ::DeleteObject(m_Bitmaps[i]);
        m_Bitmaps[i] = nullptr;
    }
    return CWinApp::ExitInstance();
}

CDocument* CEditorApp::OpenDocumentFile(LPCSTR lpszFileName)
{
    // The main frame opens the file itself and no CDocument is made, so the null result does not
    // mean that the open failed.
    if (m_pMainFrame && lpszFileName)
        m_pMainFrame->OpenFile(lpszFileName);
    return nullptr;
}

void CEditorApp::OnAppAbout()
{
    CAboutDlg dialog;
    dialog.DoModal();
}
