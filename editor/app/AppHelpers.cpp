/*
 * Does small jobs for the running application object: splitting paths, lending cursors, asking
 * standard questions, holding the default printer's handles and opening help. Functions that take
 * a CEditorApp work on its fields directly; the others fetch it through GetEditorApp at each call
 * and fall back to false, the arrow cursor or no action when there is none. The engine calls the
 * import functions through the pointers in g_sequenceImportHooks, which InstallAppHelperHooks sets
 * and WithdrawAppHelperHooks clears.
 */
#include "editor/app/AppHelpers.h"

#include "editor/app/CEditorApp.h"
#include "editor/app/FileDialogs.h"
#include "editor/app/ImageFiles.h"
#include "editor/app/LanguageText.h"
#include "engine/SequenceImports.h"
#include "framework/CPrintDialog.h"
#include "framework/CUiSeam.h"

#include <htmlhelp.h>
#include <stdio.h>
#include <string.h>

namespace
{
const int kTextSaveChanges = 5;
const int kTitleSaveChanges = 4;
const int kTextOutOfMemory = 7;
const int kTitleOutOfMemory = 6;
const int kTextHelpUnavailable = 57;
const int kCaptionHelp = 3;
// A COLORREF is laid out as 0x00BBGGRR, so this is blue 255 with green and red 191, a light blue.
const COLORREF kHatchColour = 0xFFBFBF;

bool ImportDialogHook(CWnd* parent, int* index, const ImportEffect& effect)
{
    CEditorApp* app = GetEditorApp();
    return app != nullptr && ImportImageDialog(*app, parent, index, false, effect);
}

bool ImportFileHook(const char* path, int* index, const ImportEffect& effect)
{
    CEditorApp* app = GetEditorApp();
    return app != nullptr && ImportImageFile(*app, path, index, effect);
}

void OfferDownscaleHook(int index)
{
    if (CEditorApp* app = GetEditorApp())
        OfferDownscale(*app, index);
}

// Copies text into a buffer of `size` bytes; false (and the buffer empty) when it does not fit.
bool CopyBounded(char* buffer, size_t size, const char* text, size_t length)
{
    // Equal lengths are refused too, because the terminator needs a byte: a buffer of 260 takes at
    // most 259 characters. The text itself needs no terminator, so a piece from the middle of a
    // path can be passed.
    if (length >= size)
    {
        buffer[0] = 0;
        return false;
    }
    memcpy(buffer, text, length);
    buffer[length] = 0;
    return true;
}
}

bool SplitPath(CEditorApp& app, const char* path)
{
    // Cleared before any check, so a refused path never leaves parts of the previous one behind.
    app.m_szDrive[0] = app.m_szDir[0] = app.m_szFileTitle[0] = app.m_szExt[0] = 0;
    if (path == nullptr)
        return false;
    const size_t length = strlen(path);
    if (length >= MAX_PATH)
        return false;
    size_t pos = 0;
    if (length >= 2 && path[1] == ':')
    {
        CopyBounded(app.m_szDrive, sizeof(app.m_szDrive), path, 2);
        pos = 2;
    }
    // The folder runs to the last separator, the extension from the last point after it.
    size_t nameStart = pos;
    for (size_t i = pos; i < length; ++i)
        if (path[i] == '\\' || path[i] == '/')
            nameStart = i + 1;
    // Starting at the end means a name without a point gets an empty extension. The search begins
    // at the name, so a point in a folder name is not taken for one.
    size_t extStart = length;
    for (size_t i = nameStart; i < length; ++i)
        if (path[i] == '.')
            extStart = i;
    // For C:\pics\a.b\scan.v2.tif, pos is 2, nameStart 12 and extStart 19. The folder's 10
    // characters lose their closing separator and become \pics\a.b, the title is scan.v2 and the
    // extension .tif.
    size_t dirLength = nameStart - pos;
    if (dirLength > 0 && (path[pos + dirLength - 1] == '\\' || path[pos + dirLength - 1] == '/'))
        --dirLength;
    CopyBounded(app.m_szDir, sizeof(app.m_szDir), path + pos, dirLength);
    CopyBounded(app.m_szFileTitle, sizeof(app.m_szFileTitle), path + nameStart, extStart - nameStart);
    CopyBounded(app.m_szExt, sizeof(app.m_szExt), path + extStart, length - extStart);
    return true;
}

HCURSOR SetClassCursor(HWND window, HCURSOR cursor)
{
    // The cursor belongs to the window class, so the change reaches every window of that class,
    // not just the one passed.
    return (HCURSOR)(ULONG_PTR)SetClassLongPtrA(window, GCLP_HCURSOR, (LONG_PTR)cursor);
}

HCURSOR AppCursor(int index)
{
    CEditorApp* app = GetEditorApp();
    // A missing application, an index outside the table and an empty table entry all end in the
    // system arrow.
    HCURSOR cursor = app && index >= 0 && index < CEditorApp::CursorCount ? app->m_Cursors[index] : nullptr;
    return cursor ? cursor : ::LoadCursorA(nullptr, IDC_ARROW);
}

bool AskYesNo()
{
    CEditorApp* app = GetEditorApp();
    // With no application object the answer counts as No.
    return app != nullptr && app->ShowMessage(kTextSaveChanges, kTitleSaveChanges, MB_YESNO | MB_ICONQUESTION) == IDYES;
}

void ShowOutOfMemoryMessage()
{
    if (CEditorApp* app = GetEditorApp())
        app->ShowMessage(kTextOutOfMemory, kTitleOutOfMemory, MB_ICONEXCLAMATION);
}

void CopyMessageText(CEditorApp& app, int number, char* buffer, size_t size)
{
    const char* text = app.m_pLanguage != nullptr ? app.m_pLanguage->GetMessageText(number) : "";
    snprintf(buffer, size, "%s", text);
}

bool GetDefaultPrinter(CEditorApp& app)
{
    PrintSettings& ps = app.m_PrintSettings;
    // The old context and its two memory blocks go first, so a later failure leaves the settings
    // without a printer context.
    FreePrinterDC(app);
    CPrintDialog dialog(TRUE);
    if (!dialog.GetDefaults())
        return false;
    HDC dc = dialog.CreatePrinterDC();
    if (dc == nullptr)
    {
        // The settings have not taken over these blocks yet, so they are released here.
        if (dialog.m_pd.hDevMode != nullptr)
            GlobalFree(dialog.m_pd.hDevMode);
        if (dialog.m_pd.hDevNames != nullptr)
            GlobalFree(dialog.m_pd.hDevNames);
        return false;
    }
    const CString name = dialog.GetDeviceName();
    CopyBounded(ps.szPrinterName, sizeof(ps.szPrinterName), name, strlen(name));
    // From here the settings own both blocks and the context, and FreePrinterDC releases them
    // together.
    ps.hDevMode = dialog.m_pd.hDevMode;
    ps.hDevNames = dialog.m_pd.hDevNames;
    ps.hPrinterDC = dc;
    ps.nDotsPerInch = GetDeviceCaps(dc, LOGPIXELSX);
    // HORZRES and VERTRES give the printable area in device pixels, not the full sheet.
    ps.nPageWidth = GetDeviceCaps(dc, HORZRES);
    ps.nPageHeight = GetDeviceCaps(dc, VERTRES);
    return true;
}

void FreePrinterDC(CEditorApp& app)
{
    PrintSettings& ps = app.m_PrintSettings;
    // The context marks whether the settings hold anything. Nulling all three handles at the end
    // makes a second call harmless.
    if (ps.hPrinterDC == nullptr)
        return;
    if (ps.hDevMode != nullptr)
        GlobalFree(ps.hDevMode);
    if (ps.hDevNames != nullptr)
        GlobalFree(ps.hDevNames);
    DeleteDC(ps.hPrinterDC);
    ps.hDevMode = nullptr;
    ps.hDevNames = nullptr;
    ps.hPrinterDC = nullptr;
}

void ShowHelp(CEditorApp& app, UINT topic)
{
    char path[MAX_PATH];
    const int n = snprintf(path, sizeof(path), "%s\\Help\\Velquandrix.chm", app.m_szProgramFolder);
    const bool fits = n > 0 && n < (int)sizeof(path);
    // HTML Help answers a missing file, a topic it cannot find and a viewer that does not
    // start alike, with no window; the user would otherwise see nothing at all.
    if (fits && UiHelp(GetDesktopWindow(), path, HH_HELP_CONTEXT, topic, TRUE) != nullptr)
        return;
    char text[MAX_PATH + 128];
    CopyMessageText(app, kTextHelpUnavailable, text, sizeof(text));
    const size_t used = strlen(text);
    // The path goes on a new line after the message, within the room that is left. With no
    // language table the message is empty and the path still shows.
    snprintf(text + used, sizeof(text) - used, "\n%s", path);
    char caption[128];
    snprintf(caption, sizeof(caption), "%s", app.m_pLanguage != nullptr ? app.m_pLanguage->GetCaption(kCaptionHelp) : "");
    HWND owner = app.m_pMainWnd != nullptr ? app.m_pMainWnd->m_hWnd : nullptr;
    UiMessageBox(owner, text, caption, MB_ICONEXCLAMATION);
}

void DrawHatchedRect(HDC dc, const RECT& rect)
{
    HBRUSH brush = CreateHatchBrush(HS_DIAGCROSS, kHatchColour);
    if (brush == nullptr)
        return;
    FillRect(dc, &rect, brush);
    DeleteObject(brush);
}

void DrawHatchedBox(HDC dc, int x, int y, int width, int height)
{
    // FillRect leaves out the right and bottom edges, so x 10 with width 5 paints columns 10 to
    // 14.
    const RECT rect = { x, y, x + width, y + height };
    DrawHatchedRect(dc, rect);
}

void InstallAppHelperHooks()
{
    g_sequenceImportHooks.pfnImportImageDialog = &ImportDialogHook;
    g_sequenceImportHooks.pfnImportImageFile = &ImportFileHook;
    g_sequenceImportHooks.pfnOfferDownscale = &OfferDownscaleHook;
}

void WithdrawAppHelperHooks()
{
    // Each pointer is compared first, so a hook that someone else has set meanwhile stays in
    // place.
    if (g_sequenceImportHooks.pfnImportImageDialog == &ImportDialogHook)
        g_sequenceImportHooks.pfnImportImageDialog = nullptr;
    if (g_sequenceImportHooks.pfnImportImageFile == &ImportFileHook)
        g_sequenceImportHooks.pfnImportImageFile = nullptr;
    if (g_sequenceImportHooks.pfnOfferDownscale == &OfferDownscaleHook)
        g_sequenceImportHooks.pfnOfferDownscale = nullptr;
}
