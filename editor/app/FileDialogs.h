#pragma once
// The editor's file dialogs: importing a picture (with the imaging layer's preview),
// opening a project and choosing where an export goes. All run through the modal seam.
#include "engine/SequenceImports.h"

class CEditorApp;
class CWnd;

// Export formats of the export dialog.
enum ExportFormat
{
    ExportImageSequence = 0,
    ExportGifAnimation = 1,
    ExportAviMovie = 2,
    ExportFlashMovie = 3,
    ExportWebPage = 4,
    ExportStandaloneExe = 5,
    ExportScreenSaver = 6,
    ExportFormatCount = 7
};

// A filter list for the system's file dialogs: description and pattern pairs, each
// ending in a NUL, the list in an extra NUL. Each returns the bytes used (0 when the
// buffer is too small).
int BuildImageOpenFilter(const char* allFilesText, char* buffer, int size);
// Also gives the default extension and the 1-based filter chosen at first.
int BuildExportFilter(int format, char* buffer, int size, const char** defaultExtension, int* initialFilter);

// Lets the user choose a picture and imports it; true with its index. The folder setting
// (LastTextureFolder for a texture, else the last open folder) keeps the chosen path.
// The import's effect as for ImportImageFile.
bool ImportImageDialog(CEditorApp& app, CWnd* owner, int* index, bool texture,
                       const ImportEffect& effect = PlainImport);

// Lets the user choose a project file; true with its path in path (260 characters).
bool OpenProjectDialog(CEditorApp& app, CWnd* owner, char* path);

// The image format a typed name asks for by its extension (.gif .jpg .jpeg .png .tif
// .tiff .tga .bmp in any letter case), else the filter's format.
int ImageFormatForName(const char* path, int filterFormat);

// Lets the user choose the export's file; IDOK with the path in m_szExportPath and the
// image type in m_nExportImageType (the typed extension's, else the filter's), else IDCANCEL.
int ExportSaveDialog(CEditorApp& app, const char* defaultName, int format, CWnd* owner);
