/*
 * Lets code that holds the application object reach the image, dialog, printer, help and drawing
 * helpers as members. Each member hands its arguments to the free function of the same name, with
 * the application put in front, except for the two hatched drawing calls, which pass no
 * application. The leading :: is needed: inside a member the plain name finds the member itself,
 * so DrawHatchedRect would call itself without end.
 */
#include "editor/app/CEditorApp.h"

#include "editor/app/AppHelpers.h"
#include "editor/app/FileDialogs.h"
#include "editor/app/ImageFiles.h"

bool CEditorApp::SplitPath(const char* path) { return ::SplitPath(*this, path); }

bool CEditorApp::ImportImageFile(const char* path, int* index, const ImportEffect& effect)
{
    return ::ImportImageFile(*this, path, index, effect);
}

void CEditorApp::OfferDownscale(int index) { ::OfferDownscale(*this, index); }

bool CEditorApp::SaveImageFile(const char* path, int format, int bitsPerPixel)
{
    return ::SaveImageFile(*this, path, format, bitsPerPixel);
}

bool CEditorApp::ImportImageDialog(CWnd* owner, int* index, bool texture, const ImportEffect& effect)
{
    return ::ImportImageDialog(*this, owner, index, texture, effect);
}

bool CEditorApp::OpenProjectDialog(CWnd* owner, char* path) { return ::OpenProjectDialog(*this, owner, path); }

int CEditorApp::ExportSaveDialog(const char* defaultName, int format, CWnd* owner)
{
    return ::ExportSaveDialog(*this, defaultName, format, owner);
}

bool CEditorApp::GetDefaultPrinter() { return ::GetDefaultPrinter(*this); }

void CEditorApp::FreePrinterDC() { ::FreePrinterDC(*this); }

void CEditorApp::ShowHelp(UINT topic) { ::ShowHelp(*this, topic); }

void CEditorApp::DrawHatchedRect(HDC dc, const RECT& rect) { ::DrawHatchedRect(dc, rect); }

void CEditorApp::DrawHatchedBox(HDC dc, int x, int y, int width, int height)
{
    ::DrawHatchedBox(dc, x, y, width, height);
}
