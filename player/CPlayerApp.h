#pragma once
// The player's application object: it holds the project read from behind its own
// program file, the toolbar pictures and the few switches the engine asks for, and
// opens the main frame that plays the project.
#include "framework/CWinApp.h"
#include "engine/MorphDocument.h"
#include "engine/RawFile.h"
#include "player/PlayerResource.h"

class CDib24;

// Where the project stream starts: the length of the player's program file, which the
// editor's standalone export copies in front of the stream.
const long EmbeddedProjectOffset = 0x79000;

class CPlayerApp : public CWinApp
{
public:
    CPlayerApp();
    virtual ~CPlayerApp();

    virtual BOOL InitInstance();
    virtual int ExitInstance();

    void OnAppAbout();
    // Writes the program's version into m_szVersion and returns it.
    const char* GetVersionText(bool full, int type);

    // The toolbar picture of a resource number, null when it is not one of them.
    HBITMAP GetBitmap(int resourceId) const;
    bool LoadBitmaps();
    void FreeBitmaps();

    // Start-up values of the project fields, before the project replaces them.
    void SetProjectDefaults();
    // Deletes every picture and sequence (all 50 entries and 51 slots are visited).
    void FreeProject();
    // What start-up derives from the project once it is read.
    void DerivePlaybackState();
    // The player's frame, or the screen saver's full-screen window in that build.
    bool OpenMainWindow();

    MorphDocument m_Doc;
    char m_szProgramPath[MAX_PATH];
    RawFile m_ProgramFile;
    int AboutLanguage;
    HBITMAP m_Bitmaps[PLAYER_BITMAP_COUNT];
    int m_bSupersample;
    int m_bOpenGLAllowed;
    int m_bOpenGLOK;
    int m_nScreenWidth;
    int m_nScreenHeight;
    int m_nTotalFrames;
    int m_bOverlayAvailable;
    int m_nOriginalWidth;
    int m_nOriginalHeight;
    CDib24* m_pScreenBackBuffer;
    char m_szVersion[64];

    static const int s_BitmapIds[PLAYER_BITMAP_COUNT];

protected:
    DECLARE_MESSAGE_MAP()
};

// The running player's application object (or a test's).
CPlayerApp* GetPlayerApp();
