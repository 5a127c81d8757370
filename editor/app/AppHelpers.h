#pragma once
// Small services of the editor's application object: path splitting, class cursors,
// the two standard message boxes, the default printer, help, the hatched boxes of the
// views, and the hooks through which the engine's sequence imports reach the editor.
#include <windows.h>

class CEditorApp;

// Fills the application's m_szDrive, m_szDir (without a trailing backslash),
// m_szFileTitle and m_szExt (with its point). A path that does not fit the 260-character
// buffers leaves all four empty and gives false.
bool SplitPath(CEditorApp& app, const char* path);

// Replaces the cursor of the window's class; returns the previous one.
HCURSOR SetClassCursor(HWND window, HCURSOR cursor);
// The running application's cursor of that table index; the arrow when there is none.
HCURSOR AppCursor(int index);

// The save-changes question (texts 5 and 4); true for Yes.
bool AskYesNo();
// Texts 7 and 6 with the exclamation icon.
void ShowOutOfMemoryMessage();

// Language message `number` copied into buffer (empty without a table): the table hands
// out one shared result buffer, so a second lookup would overwrite the first.
void CopyMessageText(CEditorApp& app, int number, char* buffer, size_t size);

// The default printer's name, settings, context, resolution and page size into the
// application's print settings; false when no printer context is obtained.
bool GetDefaultPrinter(CEditorApp& app);
void FreePrinterDC(CEditorApp& app);

// The program's help file at a topic (owned by the desktop window); when no help window
// comes up, a message names the file.
void ShowHelp(CEditorApp& app, UINT topic);

// Diagonal cross hatch in 0xFFBFBF, no outline.
void DrawHatchedRect(HDC dc, const RECT& rect);
void DrawHatchedBox(HDC dc, int x, int y, int width, int height);

// Points the engine's sequence-import hooks (image-open dialog, image file, downscale
// offer) at these helpers of the running editor (GetEditorApp()).
void InstallAppHelperHooks();
// Clears those hooks that still point at these helpers.
void WithdrawAppHelperHooks();
