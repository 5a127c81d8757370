#pragma once
// The editor's application object. It owns the document for the whole run and
// the preferences, paths and texts every window reaches through it.
#include "toolkit/skins/COXSkinnedApp.h"
#include "framework/CString.h"
#include "engine/MorphDocument.h"
#include "editor/app/HelpTopics.h"
#include "editor/app/ProjectFile.h"
#include "engine/ProjectFormat.h"
#include "engine/SequenceImports.h"

class CMainFrame;
class CWnd;
class CWorkBitmap;
class CDib24;
class LanguageText;

// Printer state kept between prints; ScaleType and Center are stored settings.
struct PrintSettings
{
    char szPrinterName[260];
    HGLOBAL hDevMode;
    HGLOBAL hDevNames;
    HDC hPrinterDC;
    int nDotsPerInch;
    int nPageWidth;
    int nPageHeight;
    int nScaleType;      // 0 unscaled, 1 preset, 2 fit to the paper
    int bCenter;
    int nPreset;         // 0..7
    int nCopies;
    int bCrop;           // 1 crop to the preset's proportions, 0 shrink to them
};

class CEditorApp : public COXSkinnedApp
{
public:
    enum
    {
        CursorCount = 17,
        BitmapCount = 5,
        MaxRecentProjects = 10,
        FileMenuTextSize = 32
    };

    CEditorApp();
    virtual ~CEditorApp();

    // Start-up, exit and the file-open hook of dropped files.
    virtual BOOL InitInstance();
    virtual int ExitInstance();
    virtual CDocument* OpenDocumentFile(LPCSTR lpszFileName);
    void OnAppAbout();
    void FormatVersion(bool product, int parts);
    // The version text for the given numbers (a.b.c.d of the product version).
    static void FormatVersionText(char* text, int size, bool product, int parts, unsigned a, unsigned b,
                                  unsigned c, unsigned d);
    // Keeps a stored placement on a screen of the given size.
    static void ClampPlacement(int* left, int* top, int* width, int* height, int screenWidth, int screenHeight);
    // The stored placement clamped, applied to the main frame, which is then shown.
    void PlaceMainFrame();

    // The 2003 toolbar skin's gradient colours, kept for the pane toolbars and
    // print preview, which paint their own areas in the same gradient.
    virtual void SetToolbarGradientColors(COLORREF crTop, COLORREF crBottom);

    // Document operations.
    // A new picture in the next table entry, or -1 when the table is full, a side lies
    // outside 1..4000 or the pixels cannot be had; the caller reports the -1.
    int AddImage(int width, int height);
    void DeleteImage(int index);
    // Every change the editor makes that adds or enlarges a picture or sets the animation
    // size asks first: true when the project with change made stays within m_nProjectLimit,
    // so that both programs open it again; otherwise the out-of-memory message and false,
    // and the caller changes nothing.
    bool ProjectFits(const ProjectFormat::ProjectChange& change);
    // The same for a new animation size alone.
    bool AnimationSizeFits(int width, int height);
    CPicture* GetStartImage(int sequence) { return m_Doc.GetStartImage(sequence); }
    CPicture* GetEndImage(int sequence) { return m_Doc.GetEndImage(sequence); }
    CPicture* GetDistinctEndImage(int sequence) { return m_Doc.GetDistinctEndImage(sequence); }
    CPicture* GetForegroundImage() { return m_Doc.GetForegroundImage(); }
    CPicture* GetBackgroundImage() { return m_Doc.GetBackgroundImage(); }
    CPicture* GetMaskImage() { return m_Doc.GetMaskImage(); }
    CPicture* GetFrameTexture() { return m_Doc.GetFrameTexture(); }
    void AddSequence(int type, bool insert);
    void DeleteCurrentSequence();
    void ResetDocument(int type);

    // Settings, fonts and recent projects.
    void LoadSaveSettings(bool save);
    void LoadSaveFont(bool save, const char* section, const char* prefix, LOGFONTA* font);
    void AddRecentProject();
    // Start-up values of everything the settings cover.
    void SetSettingDefaults();

    // Relabels a menu tree from the language table.
    void LocalizeMenu(HMENU menu, int depth);

    // A message box with language texts; the owner is the main window when there is one.
    int ShowMessage(int text, int title, UINT type);

    // Deletes the work bitmap and withdraws it from the image classes (exit routine).
    void FreeWorkBitmap();

    // Paths, image files, dialogs, printer and help (the work is done by the helpers in
    // AppHelpers.h, ImageFiles.h and FileDialogs.h, which take the application).
    bool SplitPath(const char* path);
    bool ImportImageFile(const char* path, int* index, const ImportEffect& effect = PlainImport);
    void OfferDownscale(int index);
    bool SaveImageFile(const char* path, int format, int bitsPerPixel);
    bool ImportImageDialog(CWnd* owner, int* index, bool texture, const ImportEffect& effect = PlainImport);
    bool OpenProjectDialog(CWnd* owner, char* path);
    int ExportSaveDialog(const char* defaultName, int format, CWnd* owner);
    bool GetDefaultPrinter();
    void FreePrinterDC();
    void ShowHelp(UINT topic);
    static void DrawHatchedRect(HDC dc, const RECT& rect);
    static void DrawHatchedBox(HDC dc, int x, int y, int width, int height);

    // The document.
    MorphDocument m_Doc;
    // The limit ProjectFits holds the document to: ProjectFormat::MaxProjectBytes, the one
    // both readers apply. Lowered, it is reached with a few small pictures.
    unsigned long long m_nProjectLimit;

    CMainFrame* m_pMainFrame;
    CWorkBitmap* m_pWorkBitmap;
    ProjectFile m_ProjectFile;
    LanguageText* m_pLanguage;
    int m_bFirstV7;
    HCURSOR m_Cursors[CursorCount];
    HBITMAP m_Bitmaps[BitmapCount];
    COLORREF m_crFace;
    COLORREF m_crHighlight;
    COLORREF m_crDarkShadow;
    COLORREF m_crToolbarTop;
    COLORREF m_crToolbarBottom;

    int m_bZoomSources;
    int m_bCropBlend;
    int m_bImportToStart;
    int m_bShowNoOpenGLMessage;
    int m_bShowOpenGLNotice;
    int m_bUseOpenGL;

    CString m_sLastProjects[MaxRecentProjects];
    int m_nLastProjects;

    int m_nFrameLeft;
    int m_nFrameTop;
    int m_nFrameWidth;
    int m_nFrameHeight;
    int m_bMaximized;

    int m_bShowTriangles;
    LOGFONTA m_UiFont;
    LOGFONTA m_TextFont;
    CString m_sDrawText;

    int m_bAddMapped;
    int m_bAutoJump;
    int m_bGreenCross;
    int m_bLoadLast;

    int m_nCustomWidth;
    int m_nCustomHeight;

    int m_cyHScroll;
    int m_cxVScroll;
    int m_cyBorder;
    int m_cxBorder;
    int m_nScreenWidth;
    int m_nScreenHeight;

    int m_nLastToolBoxPage;
    int m_nLastOverlayPage;

    char m_szExportPath[MAX_PATH];
    int m_nSaveType;
    int m_nExportImageType;
    COLORREF m_crTextCol;

    CDib24* m_pScreenBackBuffer;

    int m_nLastUsedBlur;
    int m_nLastUsedFilter;
    int m_nLastUsedGeometricEffect;
    int m_nLastUsedArtisticEffect;
    int m_nLastUsedArtMedia;
    int m_nLastUsedEffect;
    int m_bRotateRisize;

    CString m_sLastOpenFolder;
    CString m_sLastSystemFolder;
    CString m_sLastProjectFolder;
    CString m_sLastSaveFolder;
    CString m_sLastTextureFolder;

    char m_szProgramFolder[MAX_PATH];
    char m_szVersion[32];
    char m_szDir[MAX_PATH];
    char m_szFileTitle[MAX_PATH];
    char m_szExt[MAX_PATH];
    char m_szDrive[8];

    int m_nDotSize;
    int m_nJpegQuality;
    // Both live in the engine's host record, so the renderers see every change at once.
    int& m_bExportDialogOpen;
    int& m_bQualityOptimized;
    int m_bInputColorType;
    COLORREF m_crPointColor;
    PrintSettings m_PrintSettings;

    // Running position of the menu texts, and the File menu's first item as
    // localised (the recent-project list recognises the File menu by it).
    int m_nMenuTextPosition;
    char m_szFileMenuFirstItem[FileMenuTextSize];
    bool m_bFileMenuItemKept;
    // The registry key start-up selects: company and profile (empty: the application's name).
    CString m_sRegistryCompany;
    CString m_sRegistryProfile;
    // Set once start-up got past its refusals; only then does exit store the settings.
    bool m_bSettingsLoaded;

protected:
    // The program folder (where the language file and the samples lie) from the module's
    // path, and the default folders below it.
    virtual void SetProgramFolders();
    DECLARE_MESSAGE_MAP()

private:
    bool StartUpChecks();
    void ReadScreenMetrics();
    void LoadSaveProfileInt(bool save, const char* section, const char* entry, int* value);
    void LoadSaveProfileBool(bool save, const char* section, const char* entry, int* value);
    void LoadSaveProfileColor(bool save, const char* section, const char* entry, COLORREF* value);
    void LoadSaveProfileString(bool save, const char* section, const char* entry, CString* value);
    void LoadSaveProfileString(bool save, const char* section, const char* entry, char* value, int size);
    void LocalizeMenuItems(HMENU menu, int depth);
    // Connects the engine and image classes to this application's services.
    void ConnectEngineHosts();
    static void DeleteImageHook(int index);
    static const char* NewPictureNameHook();
};

// The one application object of the running editor (or of a test).
CEditorApp* GetEditorApp();
