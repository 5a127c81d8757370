#pragma once
// The shared engine sources compile into both the editor and the player. Whatever
// program hosts them registers its document and state here at start-up, so engine
// code never names either program's application class.

struct MorphDocument;
class CWnd;

struct EngineHost
{
    MorphDocument* pDocument;        // the project being edited or played
    int bExportDialogOpen;           // editor: an export dialog exists (forces 2x2 supersampling)
    int bQualityOptimized;           // editor preference: supersample the preview
    CWnd* pMainWnd;                  // for notices the engine asks the main frame to show
    // Called when the OpenGL renderer could not be made and the notice is wanted.
    void (*pfnShowNoOpenGLNotice)();
    // The program's OpenGL switches, which the playback controller reads and turns off
    // when no OpenGL renderer can be made (null: OpenGL is never tried, no notice).
    // Editor: the settings UseOpenGL and ShowNoOpenGLMessage. Player: OpenGL allowed,
    // and pOpenGLOK receives whether the OpenGL renderer worked.
    int* pUseOpenGL;
    int* pShowNoOpenGLMessage;
    int* pOpenGLOK;
};

// The one instance; zero-initialised until a program (or a test) fills it.
extern EngineHost g_engineHost;

inline MorphDocument* HostDocument() { return g_engineHost.pDocument; }
