#pragma once
#include <windows.h>
#include "imaging/LDialogBase.h"

// Results of LDialogFile::DoModalOpen.
enum LDialogResult
{
    DLG_OK = 100,
    DLG_CANCEL = 101,
    DLG_FAILED = -30    // the system dialog could not run (its extended error is kept)
};

// LOpenDialogParams::uFlags.
enum LOpenDialogFlags
{
    DLG_OPEN_SHOW_PREVIEW = 0x0001,   // the preview and file information panel
    DLG_OPEN_ALLOW_RESIZE = 0x0002
};

struct LOpenDialogParams
{
    const char* pszFilter;       // description and pattern pairs, each ending in NUL, then a NUL
    int nFilterIndex;            // 1-based; the chosen one on return
    const char* pszInitialDir;   // a folder, or a file path whose folder is meant
    const char* pszTitle;
    char szFileName[MAX_PATH];   // initial name; the chosen path on return
    unsigned int uFlags;
};

// What the preview panel shows about the selected file.
struct LFilePreviewInfo
{
    int nFormat;            // FILE_FORMAT_* number, 0 when the file could not be read
    int nWidth;
    int nHeight;
    int nBitsPerPixel;
    unsigned long nFileSize;
    int nPages;
};

// The standard open dialog with a panel below it that previews the selected picture
// and lists its format, size, depth and file size. The panel's labels come from the
// label table (LDialogBase::SetString) by the ids below; id 1 is the dialog's Cancel
// button and id 0 the preview box.
class LDialogFile : public LDialogBase
{
public:
    enum LabelId
    {
        LABEL_PREVIEW = 0,
        LABEL_CANCEL_BUTTON = 1,
        LABEL_LOAD_OPTIONS = 11,
        LABEL_HEIGHT = 0x10E4,
        LABEL_FILE_SIZE = 0x10E5,
        LABEL_PAGES = 0x10E6,
        LABEL_COMPRESSION = 0x10E7,
        LABEL_SHOW_PREVIEW = 0x10E8,
        LABEL_TOTAL_PAGES = 0x10E9,
        LABEL_BITS_PER_PIXEL = 0x10EC,
        LABEL_WIDTH = 0x10ED,
        LABEL_FILE_INFORMATION = 0x10EE,
        LABEL_FORMAT = 0x10EF
    };

    LDialogFile();
    virtual ~LDialogFile();

    // Runs the open dialog through the program's modal seam: DLG_OK with the path in
    // params->szFileName, DLG_CANCEL, or DLG_FAILED.
    int DoModalOpen(HWND owner, LOpenDialogParams* params);

    // Reads the file for the preview panel: its information and a thumbnail.
    bool LoadPreview(const char* path);
    void FreePreview();
    const LFilePreviewInfo& PreviewInfo() const { return m_Info; }
    int PreviewWidth() const { return m_nThumbWidth; }
    int PreviewHeight() const { return m_nThumbHeight; }
    static const char* FormatName(int format);

private:
    LDialogFile(const LDialogFile&);
    LDialogFile& operator=(const LDialogFile&);

    static UINT_PTR CALLBACK PanelHook(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
    static HGLOBAL BuildPanelTemplate();
    void ApplyLabels(HWND panel) const;
    void ShowInformation(HWND panel) const;
    void DrawThumbnail(const DRAWITEMSTRUCT& item, bool show) const;

    LFilePreviewInfo m_Info;
    unsigned char* m_pThumb;    // top-down blue-green-red rows, 4-byte aligned
    int m_nThumbWidth;
    int m_nThumbHeight;
};
