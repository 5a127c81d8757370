/*
 * Starts the player: it checks the display, reads the project stored in the program's own file and
 * opens the window that plays it. The constructor makes the object reachable through GetPlayerApp
 * and lends the engine pointers to its document and OpenGL switches, which the destructor
 * withdraws. InitInstance depends on its order: defaults, then the project, then the values
 * derived from it, and the window last. Returning FALSE there ends the program before any message
 * loop.
 */
#include "player/CPlayerApp.h"

#include "engine/CDib24.h"
#include "engine/CPicture.h"
#include "engine/EngineHost.h"
#include "engine/Sequence.h"
#include "framework/CUiSeam.h"
#include "player/CMainFrame.h"
#include "player/CPlayerAboutDlg.h"
#include "player/EmbeddedProjectReader.h"
#include "player/PlayerDrawing.h"
#include "player/PlayerLayout.h"
#if VQ_SCREENSAVER
#include "player/CSaverWindow.h"
#include "player/SaverRules.h"
#endif

#include <stdlib.h>
#include <string.h>

namespace
{
CPlayerApp* s_pPlayerApp = nullptr;

const UINT kAboutCommand = 57664;
const UINT kOleFailedPrompt = 100;
const int kFrameExtraWidth = 30;
const int kFrameExtraHeight = 99;
const int kFramePosition = 100;

struct VersionParts
{
    unsigned major;
    unsigned minor;
    unsigned third;
    unsigned fourth;
};

// Reads the product version from the program file's version resource. When a step fails, all four
// parts stay zero.
VersionParts ReadProductVersion()
{
    VersionParts parts = {0, 0, 0, 0};
    char path[MAX_PATH];
    if (!GetModuleFileNameA(NULL, path, MAX_PATH))
        return parts;
    DWORD handle = 0;
    DWORD size = GetFileVersionInfoSizeA(path, &handle);
    if (size == 0)
        return parts;
    void* data = malloc(size);
    if (!data)
        return parts;
    VS_FIXEDFILEINFO* info = nullptr;
    UINT length = 0;
    if (GetFileVersionInfoA(path, handle, size, data) && VerQueryValueA(data, "\\", (void**)&info, &length)
        && info && length >= sizeof(VS_FIXEDFILEINFO))
    {
        // Each 32-bit value packs two numbers: 0x00020001 gives major 2 and minor 1. They are
        // copied out now because info points into data, which is freed below.
        parts.major = HIWORD(info->dwProductVersionMS);
        parts.minor = LOWORD(info->dwProductVersionMS);
        parts.third = HIWORD(info->dwProductVersionLS);
        parts.fourth = LOWORD(info->dwProductVersionLS);
    }
    free(data);
    return parts;
}
} // namespace

// The order matters: entry i is the resource number of the picture in m_Bitmaps[i], for loading
// and for lookup.
const int CPlayerApp::s_BitmapIds[PLAYER_BITMAP_COUNT] = {
    IDB_SLIDER_KNOB, IDB_PLAY_NORMAL, IDB_FACE_OVERLAY_OFF, IDB_FACE_STEPFWD_OFF, IDB_FACE_STEPBACK_OFF,
    IDB_FACE_LOOP_OFF, IDB_FACE_RETURN_OFF, IDB_FACE_ABOUT_OFF, IDB_FACE_OVERLAY_NONE, IDB_STRIP_MIDDLE,
    IDB_STRIP_LEFT, IDB_STRIP_RIGHT, IDB_PLAY_HOVER, IDB_PLAY_ON, IDB_BUTTON_ON, IDB_FACE_PLAY_OFF,
    IDB_BUTTON_NORMAL, IDB_BUTTON_HOVER, IDB_FACE_PLAY_ON, IDB_FACE_ABOUT_ON, IDB_FACE_STEPBACK_ON,
    IDB_FACE_STEPFWD_ON, IDB_FACE_LOOP_ON, IDB_FACE_OVERLAY_ON, IDB_FACE_RETURN_ON};

BEGIN_MESSAGE_MAP(CPlayerApp, CWinApp)
    ON_COMMAND(kAboutCommand, OnAppAbout)
END_MESSAGE_MAP()

CPlayerApp* GetPlayerApp()
{
    return s_pPlayerApp;
}

CPlayerApp::CPlayerApp()
    : AboutLanguage(0), m_bSupersample(1), m_bOpenGLAllowed(1), m_bOpenGLOK(1), m_nScreenWidth(0),
      m_nScreenHeight(0), m_nTotalFrames(1), m_bOverlayAvailable(0), m_nOriginalWidth(160),
      m_nOriginalHeight(120), m_pScreenBackBuffer(nullptr)
{
    m_szProgramPath[0] = 0;
    m_szVersion[0] = 0;
    memset(m_Bitmaps, 0, sizeof(m_Bitmaps));
    // From here on GetPlayerApp gives this object, well before InitInstance runs.
    s_pPlayerApp = this;
    g_engineHost.pDocument = &m_Doc;
    g_engineHost.pUseOpenGL = &m_bOpenGLAllowed;
    g_engineHost.pOpenGLOK = &m_bOpenGLOK;
    g_engineHost.pShowNoOpenGLMessage = nullptr;
    g_imageHost.pfnShowOutOfMemory = ShowOutOfMemoryMessage;
}

CPlayerApp::~CPlayerApp()
{
    m_ProgramFile.Close();
    FreeProject();
    FreeBitmaps();
    // The engine's pointers are cleared only while they still refer to this object, so that
    // destroying one application object does not cut off another that registered later.
    if (g_engineHost.pDocument == &m_Doc)
    {
        g_engineHost.pDocument = nullptr;
        g_engineHost.pUseOpenGL = nullptr;
        g_engineHost.pOpenGLOK = nullptr;
    }
    if (s_pPlayerApp == this)
        s_pPlayerApp = nullptr;
}

void CPlayerApp::SetProjectDefaults()
{
    m_Doc.FreeContents();
    m_Doc.SetPlaybackDefaults();
    m_Doc.m_nCurrentSequence = 0;
    m_bSupersample = 1;
    m_bOpenGLAllowed = 1;
    m_bOpenGLOK = 1;
}

void CPlayerApp::FreeProject()
{
    m_Doc.FreeContents();
}

// Both values are snapshots of the document, so a changed project needs another call.
void CPlayerApp::DerivePlaybackState()
{
    m_nTotalFrames = TotalFramesToPlay(m_Doc);
    const OverlaySettings& o = m_Doc.Overlay();
    // The picture frame alone is no overlay the button could switch.
    m_bOverlayAvailable = (o.m_bBackground || o.m_bForegroundImage || o.m_bText) ? 1 : 0;
}

bool CPlayerApp::LoadBitmaps()
{
    bool ok = true;
    for (int i = 0; i < PLAYER_BITMAP_COUNT; ++i)
    {
        // A filled slot is kept, so a repeated call loads only the missing pictures and leaks
        // none.
        if (!m_Bitmaps[i])
            m_Bitmaps[i] = (HBITMAP)LoadImageA(AfxGetResourceHandle(), MAKEINTRESOURCEA(s_BitmapIds[i]),
                                               IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION);
        // One failure makes the result false, but the remaining pictures are still loaded.
        ok = ok && m_Bitmaps[i] != NULL;
    }
    return ok;
}

void CPlayerApp::FreeBitmaps()
{
    for (int i = 0; i < PLAYER_BITMAP_COUNT; ++i)
    {
        if (m_Bitmaps[i])
            DeleteObject(m_Bitmaps[i]);
        // The cleared slot makes a second call harmless and lets LoadBitmaps fill it again.
        m_Bitmaps[i] = NULL;
    }
}

// The handle still belongs to m_Bitmaps, so callers must not delete it. Null also comes back for a
// listed number whose picture is not loaded.
HBITMAP CPlayerApp::GetBitmap(int resourceId) const
{
    for (int i = 0; i < PLAYER_BITMAP_COUNT; ++i)
    {
        if (s_BitmapIds[i] == resourceId)
            return m_Bitmaps[i];
    }
    return NULL;
}

BOOL CPlayerApp::InitInstance()
{
#if VQ_SCREENSAVER
    const SaverCommand command = ParseSaverCommandLine(m_lpCmdLine);
    // The small preview of the display settings stays empty.
    if (command.mode == SaverPreview)
        return FALSE;
    if (command.mode == SaverSettings)
    {
        // The handle comes from the command line, so it becomes the owner only if it names an
        // existing window.
        HWND owner = command.window && ::IsWindow(command.window) ? command.window : NULL;
        UiMessageBox(owner, "This screen saver plays the animation it was made with. It has no settings.",
                     "Scorvandle", MB_OK | MB_ICONINFORMATION);
        return FALSE;
    }
#endif
    InitCommonControls();
    if (!AfxOleInit())
    {
        AfxMessageBox(kOleFailedPrompt);
        return FALSE;
    }
    AfxEnableControlContainer();
    SetRegistryKey("Harnwickley");

    HDC screen = GetDC(NULL);
    // Colour depth is bits per pixel times planes: 8 by 1 gives 8 and is refused, 16 by 1 gives 16
    // and passes. Without a screen device context it counts as 0, which is refused too.
    int bits = screen ? GetDeviceCaps(screen, BITSPIXEL) * GetDeviceCaps(screen, PLANES) : 0;
    if (screen)
        ReleaseDC(NULL, screen);
    if (bits <= 8)
    {
        UiMessageBox(NULL, "Pellinquart requires true color windows system to run.", "Sorry.", MB_ICONEXCLAMATION);
        return FALSE;
    }

    m_nScreenWidth = GetSystemMetrics(SM_CXSCREEN);
    m_nScreenHeight = GetSystemMetrics(SM_CYSCREEN);
    OverlaySettings& overlay = m_Doc.Overlay();
    for (int i = 0; i < OverlayPictureSlotCount; ++i)
        *overlay.PictureSlot(i) = -1;

    // The result is not looked at: a missing toolbar picture does not stop the start.
    LoadBitmaps();
    SetAppName("Pellinquart");
    SetProjectDefaults();

    // The program opens its own file for reading; the project begins 0x79000, or 495616, bytes
    // into it.
    if (!GetModuleFileNameA(NULL, m_szProgramPath, MAX_PATH) || !m_ProgramFile.OpenRead(m_szProgramPath))
        return FALSE;
    if (!m_ProgramFile.Seek(EmbeddedProjectOffset, SEEK_SET))
    {
        ShowProjectFormatError();
        m_ProgramFile.Close();
        return FALSE;
    }
    if (!LoadEmbeddedProject(m_ProgramFile))
        return FALSE;

    // This has to sit between the load and the window: it reads the document, and the view's
    // slider uses the frame total.
    DerivePlaybackState();
    return OpenMainWindow() ? TRUE : FALSE;
}

// The window object is made with new but not deleted here, since either kind deletes itself along
// with its window. m_pMainWnd is set only once the window exists.
bool CPlayerApp::OpenMainWindow()
{
#if VQ_SCREENSAVER
    CSaverWindow* saver = new CSaverWindow;
    if (!saver || !saver->Open())
        return false;   // the window deleted itself
    m_pMainWnd = saver;
    return true;
#else
    CMainFrame* frame = new CMainFrame;
    if (!frame)
        return false;
    if (!frame->LoadFrame(IDR_PLAYER_FRAME, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE))
        return false;   // the frame deleted itself with its window
    m_pMainWnd = frame;
    // The size given is that of the whole window, borders included: a project of 320 by 240 gets
    // 350 by 339.
    frame->SetWindowPos(NULL, kFramePosition, kFramePosition, m_Doc.m_nWidth + kFrameExtraWidth,
                        m_Doc.m_nHeight + kFrameExtraHeight, SWP_NOOWNERZORDER);
    frame->ShowWindow(SW_SHOW);
    frame->UpdateWindow();
    return true;
#endif
}

int CPlayerApp::ExitInstance()
{
    // The destructor frees the project again, so FreeProject must bear being called twice.
    FreeProject();
    return CWinApp::ExitInstance();
}

void CPlayerApp::OnAppAbout()
{
    CPlayerAboutDlg dialog;
    dialog.DoModal();
}

const char* CPlayerApp::GetVersionText(bool full, int type)
{
    VersionParts v = ReadProductVersion();
    if (!full)
        wsprintfA(m_szVersion, "%u", v.fourth);
    else if (type == 3)
        wsprintfA(m_szVersion, "%u.%u.%u.", v.major, v.minor, v.third);
    else if (type == 2)
        wsprintfA(m_szVersion, "%u.%u.", v.major, v.minor);
    else
        wsprintfA(m_szVersion, "%u", v.major);
    return m_szVersion;
}
