/*
 * Runs the dialogs for importing an image, opening a project and naming an export, and builds
 * their filter lists. A list is a row of NUL-terminated description and pattern pairs closed by
 * one more NUL; Append and FinishList keep it within its buffer. The dialogs take their texts from
 * the language table and their starting folder from the application, and write the chosen path
 * back there for next time. ImportImageDialog goes on to load the image, while the other two just
 * hand over the chosen name.
 */
#include "editor/app/FileDialogs.h"

#include "editor/app/AppHelpers.h"
#include "editor/app/CEditorApp.h"
#include "editor/app/ImageFiles.h"
#include "editor/app/LanguageText.h"
#include "engine/CPicture.h"
#include "framework/CFileDialog.h"
#include "framework/CWnd.h"
#include "imaging/LDialogFile.h"

#include <stdio.h>
#include <string.h>

namespace
{
const int kTextAllFiles = 14;
const int kTextProjectFilter = 15;
const int kTitleOpenProject = 16;
const int kTitleSaveAs = 18;
const int kTitleSaveImageSequence = 19;
const int kTitleSelectFile = 20;
const int kTextPreview = 21;
// These two index other lists of the language table, through GetDialogText and GetCaption, so
// sharing the value 1 is no clash.
const int kFileDialogTexts = 1;
const int kCancelCaption = 1;
const int kFilterSize = 1024;

struct FilterEntry
{
    const char* description;
    // In kExportFormats this holds the bare extension, which serves as default extension and gets
    // its "*." in BuildExportFilter; the other tables hold full patterns.
    const char* pattern;
};

// One entry per image format code, in code order.
const FilterEntry kImageOpenFilters[ImageFormatCount] = {
    { "Compuserve Graphics Interchange (*.gif)", "*.gif" },
    { "JPEG (*.jpg,*,jpeg,*.jtf)", "*.jpg;*.jpeg;*.jtf" },
    { "Portable Network Graphics (*.png)", "*.png" },
    { "Tagged Image File Format (*.tif, *.tiff)", "*.tif;*.tiff" },
    { "Truevision Targa (*.tga)", "*.tga" },
    { "Windows or OS/2 Bitmap (*.bmp)", "*.bmp" },
};

// The same for the image-sequence export, which takes its image type from the chosen filter.
const FilterEntry kImageSequenceFilters[ImageFormatCount] = {
    { "Compuserve Graphics Interchange (*.gif)", "*.gif" },
    { "JPEG Complient (*.jpg)", "*.jpg" },
    { "Portable Network Graphics (*.png)", "*.png" },
    { "Tagged Image File Format (*.tif)", "*.tif" },
    { "Truevision Targa (*.tga)", "*.tga" },
    { "Windows Bitmap (*.bmp)", "*.bmp" },
};

// Description and default extension of the export formats with one filter.
const FilterEntry kExportFormats[ExportFormatCount] = {
    { "", "jpg" },
    { "(GIF) Compuserve Graphics Interchange", "GIF" },
    { "(AVI) Windows AVI movie", "AVI" },
    { "(SWF) Macromedia Shockwave Flash", "SWF" },
    { "(HTML) Web Page", "HTML" },
    { "(EXE) Executable", "exe" },
    { "(SCR) Screen Saver", "scr" },
};

// The labels of the image-open dialog's panel, in the order of the dialog's texts 1..11.
const unsigned int kPanelLabelIds[11] = {
    LDialogFile::LABEL_FILE_INFORMATION, LDialogFile::LABEL_FORMAT, LDialogFile::LABEL_WIDTH,
    LDialogFile::LABEL_HEIGHT, LDialogFile::LABEL_BITS_PER_PIXEL, LDialogFile::LABEL_FILE_SIZE,
    LDialogFile::LABEL_PAGES, LDialogFile::LABEL_COMPRESSION, LDialogFile::LABEL_SHOW_PREVIEW,
    LDialogFile::LABEL_TOTAL_PAGES, LDialogFile::LABEL_LOAD_OPTIONS,
};

// Appends one NUL-terminated string; false when it does not fit (one byte stays for the end).
bool Append(char* buffer, int size, int* used, const char* text)
{
    // The length includes the NUL. With size 10 and nothing used, a text of 8 characters takes 9
    // bytes and fits, while one of 9 is refused with the buffer and *used unchanged.
    const int length = (int)strlen(text) + 1;
    if (*used + length >= size)
        return false;
    memcpy(buffer + *used, text, length);
    *used += length;
    return true;
}

// Adds the NUL that ends the whole list and returns the bytes used, or 0 without room. After a
// successful Append there is room for it.
int FinishList(char* buffer, int size, int used)
{
    if (used >= size)
        return 0;
    buffer[used++] = 0;
    return used;
}

// Continues after the used bytes, so a caller may put its own entries in front. The order matters,
// as the dialog reports the chosen filter by position.
int BuildList(const FilterEntry* entries, int count, char* buffer, int size, int used)
{
    for (int i = 0; i < count; ++i)
        if (!Append(buffer, size, &used, entries[i].description) || !Append(buffer, size, &used, entries[i].pattern))
            return 0;
    return FinishList(buffer, size, used);
}

// The file name without folder and extension.
void FileTitleOf(const char* path, char* title, size_t size)
{
    // Emptied first, so a null path or a title that does not fit gives an empty title, not a
    // shortened one.
    title[0] = 0;
    if (path == nullptr)
        return;
    const char* name = path;
    for (const char* p = path; *p != 0; ++p)
        if (*p == '\\' || *p == '/' || *p == ':')
            name = p + 1;
    // Searched from the name on, so a dot in a folder is ignored: "C:\a.b\face" gives "face". Only
    // the last extension goes: "a.b.bmp" gives "a.b".
    const char* dot = strrchr(name, '.');
    const size_t length = dot != nullptr ? (size_t)(dot - name) : strlen(name);
    if (length < size)
    {
        memcpy(title, name, length);
        title[length] = 0;
    }
}

HWND OwnerWindow(CWnd* owner)
{
    return owner != nullptr ? owner->GetSafeHwnd() : nullptr;
}
}

// Puts the all-files entry first, so the image formats follow from filter 2 on in code order.
// Returns the bytes used, or 0 when the list does not fit.
int BuildImageOpenFilter(const char* allFilesText, char* buffer, int size)
{
    char all[LanguageText::TextLength + 16];
    snprintf(all, sizeof(all), "%s (*.*)", allFilesText != nullptr ? allFilesText : "");
    int used = 0;
    if (!Append(buffer, size, &used, all) || !Append(buffer, size, &used, "*.*"))
        return 0;
    return BuildList(kImageOpenFilters, ImageFormatCount, buffer, size, used);
}

// Image sequences get one filter per image format, the other exports a single one. An unknown
// format returns 0 and leaves both output values untouched, so a caller has to test the result
// before using them. The extension points into the static table and stays valid.
int BuildExportFilter(int format, char* buffer, int size, const char** defaultExtension, int* initialFilter)
{
    if (format < 0 || format >= ExportFormatCount)
        return 0;
    *defaultExtension = kExportFormats[format].pattern;
    *initialFilter = 1;
    if (format == ExportImageSequence)
    {
        *initialFilter = 2;  // JPEG
        return BuildList(kImageSequenceFilters, ImageFormatCount, buffer, size, 0);
    }
    int used = 0;
    if (!Append(buffer, size, &used, kExportFormats[format].description))
        return 0;
    // The %c writes a 0 that snprintf counts, so the length covers the pattern's NUL just as in
    // Append: "*.AVI" gives 6.
    const int patternLength = snprintf(buffer + used, size - used, "*.%s%c", kExportFormats[format].pattern, 0);
    // Also catches a pattern that was cut short, since snprintf returns the length it needed. One
    // byte stays free for FinishList.
    if (patternLength < 0 || used + patternLength >= size)
        return 0;
    used += patternLength;
    return FinishList(buffer, size, used);
}

bool ImportImageDialog(CEditorApp& app, CWnd* owner, int* index, bool texture, const ImportEffect& effect)
{
    char allFiles[LanguageText::TextLength], title[LanguageText::TextLength];
    CopyMessageText(app, kTextAllFiles, allFiles, sizeof(allFiles));
    CopyMessageText(app, kTitleSelectFile, title, sizeof(title));
    char filter[kFilterSize];
    if (BuildImageOpenFilter(allFiles, filter, sizeof(filter)) == 0)
        return false;
    // A reference, so the assignment after the dialog updates the application's own member.
    // Textures and pictures remember their places separately.
    CString& folder = texture ? app.m_sLastTextureFolder : app.m_sLastOpenFolder;

    LDialogFile dialog;
    dialog.Initialize(0);
    // Without a language table the dialog keeps the labels it came with.
    if (LanguageText* language = app.m_pLanguage)
    {
        // The dialog's texts count from 1 and the label table from 0.
        for (int i = 0; i < 11; ++i)
            dialog.SetString(kPanelLabelIds[i], language->GetDialogText(kFileDialogTexts, i + 1));
        dialog.SetString(LDialogFile::LABEL_CANCEL_BUTTON, language->GetCaption(kCancelCaption));
        dialog.SetString(LDialogFile::LABEL_PREVIEW, language->GetMessageText(kTextPreview));
    }
    LOpenDialogParams params;
    memset(&params, 0, sizeof(params));
    // The structure holds plain pointers, so the filter, title and folder text have to stay
    // unchanged until DoModalOpen returns.
    params.pszFilter = filter;
    params.nFilterIndex = 1;
    params.pszInitialDir = folder;
    params.pszTitle = title;
    params.uFlags = DLG_OPEN_SHOW_PREVIEW | DLG_OPEN_ALLOW_RESIZE;
    const int result = dialog.DoModalOpen(OwnerWindow(owner), &params);
    // The chosen name is in params, a local of this function, so it can still be read after the
    // dialog is freed.
    dialog.Free();
    if (result == DLG_CANCEL)
        return false;
    // Cancelling is silent; any other result but OK tells the user that the file cannot be opened.
    if (result != DLG_OK)
    {
        ShowCannotOpenMessage(app);
        return false;
    }
    // The full path: the dialog takes its folder as the starting place next time.
    folder = params.szFileName;
    // The folder has been remembered by now, even if this import fails.
    return ImportImageFile(app, params.szFileName, index, effect);
}

// Writes path only after OK, and up to MAX_PATH bytes with the NUL, so the caller's buffer has to
// be that large.
bool OpenProjectDialog(CEditorApp& app, CWnd* owner, char* path)
{
    char description[LanguageText::TextLength + 16], title[LanguageText::TextLength];
    // The 16 bytes held back leave room for the " *.vqf" appended next, which needs 7 with its
    // NUL.
    CopyMessageText(app, kTextProjectFilter, description, sizeof(description) - 16);
    strcat(description, " *.vqf");
    CopyMessageText(app, kTitleOpenProject, title, sizeof(title));
    char filter[kFilterSize];
    int used = 0;
    if (!Append(filter, sizeof(filter), &used, description) || !Append(filter, sizeof(filter), &used, "*.VQF"))
        return false;
    FinishList(filter, sizeof(filter), used);

    CFileDialog dialog(TRUE, nullptr, nullptr,
                       OFN_LONGNAMES | OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY, nullptr, owner);
    // The list is already in the NUL-separated form that the Windows structure takes, so it goes
    // straight into m_ofn.
    dialog.m_ofn.lpstrFilter = filter;
    dialog.m_ofn.nFilterIndex = 1;
    dialog.m_ofn.lpstrInitialDir = app.m_sLastProjectFolder;
    dialog.m_ofn.lpstrTitle = title;
    if (dialog.DoModal() != IDOK)
        return false;
    const CString chosen = dialog.GetPathName();
    // Holds the full path of the chosen file rather than a bare folder, as in ImportImageDialog.
    app.m_sLastProjectFolder = chosen;
    lstrcpynA(path, chosen, MAX_PATH);
    return true;
}

// Letter case is ignored: "face.PNG" gives PNG whatever the filter, while "face" or "face.xyz"
// falls back to filterFormat.
int ImageFormatForName(const char* path, int filterFormat)
{
    static const struct
    {
        const char* extension;
        int format;
    } kKnown[] = {
        {"gif", ImageGif},   {"jpg", ImageJpeg},   {"jpeg", ImageJpeg},  {"png", ImagePng},
        {"tif", ImageTiff},  {"tiff", ImageTiff},  {"tga", ImageTarga},  {"bmp", ImageBitmap},
    };
    const char* dot = path ? strrchr(path, '.') : nullptr;
    // A separator after the last dot means that the dot belongs to a folder: "C:\a.b\face" has no
    // extension.
    if (dot && !strchr(dot, '\\') && !strchr(dot, '/'))
    {
        for (const auto& known : kKnown)
        {
            if (_stricmp(dot + 1, known.extension) == 0)
                return known.format;
        }
    }
    return filterFormat;
}

// Asks for the name and writes no image itself. After IDOK the path is in m_szExportPath and the
// image type in m_nExportImageType; a filter list that cannot be built counts as a cancel and
// leaves both as they were.
int ExportSaveDialog(CEditorApp& app, const char* defaultName, int format, CWnd* owner)
{
    const char* extension = nullptr;
    int initialFilter = 1;
    char filter[kFilterSize];
    if (BuildExportFilter(format, filter, sizeof(filter), &extension, &initialFilter) == 0)
        return IDCANCEL;

    MorphDocument& doc = app.m_Doc;
    char fileName[MAX_PATH];
    // The suggested name is the caller's if given, else the title of the project file, else that
    // of the current sequence's start image. With none of them the field starts empty.
    fileName[0] = 0;
    if (defaultName != nullptr)
        snprintf(fileName, sizeof(fileName), "%s", defaultName);
    else if (doc.m_bProjectFromFile)
        FileTitleOf(doc.m_szProjectFile, fileName, sizeof(fileName));
    else if (CPicture* start = doc.GetStartImage(doc.m_nCurrentSequence))
        FileTitleOf(start->m_szName, fileName, sizeof(fileName));

    const bool screenSaver = format == ExportScreenSaver;
    // Screen savers start in the system folder, other exports in the last save folder, and each
    // keeps its own memory.
    CString& folder = screenSaver ? app.m_sLastSystemFolder : app.m_sLastSaveFolder;
    char title[LanguageText::TextLength];
    const int titleText = defaultName != nullptr             ? kTitleSaveAs
                          : format == ExportImageSequence ? kTitleSaveImageSequence
                                                          : kTitleSelectFile;
    CopyMessageText(app, titleText, title, sizeof(title));

    CFileDialog dialog(FALSE, extension, fileName, OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY, nullptr, owner);
    dialog.m_ofn.lpstrFilter = filter;
    dialog.m_ofn.nFilterIndex = initialFilter;
    dialog.m_ofn.lpstrInitialDir = folder;
    dialog.m_ofn.lpstrTitle = title;
    if (dialog.DoModal() != IDOK)
        return IDCANCEL;
    const CString chosen = dialog.GetPathName();
    folder = chosen;
    lstrcpynA(app.m_szExportPath, chosen, MAX_PATH);
    // The dialog counts filters from 1 and the image types from 0, so filter 2 gives type 1. An
    // index outside the table, such as 0, ends as type 0.
    int type = (int)dialog.m_ofn.nFilterIndex - 1;
    if (type < 0 || type >= ImageFormatCount)
        type = 0;
    // A name typed with an image extension wins over the filter left at its default.
    app.m_nExportImageType = ImageFormatForName(chosen, type);
    return IDOK;
}
