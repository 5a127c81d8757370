/*
 * Shows the system's file-open dialog, optionally with an extra panel that previews the selected
 * picture. DoModalOpen builds the panel's dialog template in memory and passes itself to PanelHook
 * through the dialog's custom data. On each selection change the hook loads the file, keeps its
 * details and a reduced 24-bit copy in the object, fills in the value texts and has the picture
 * box redrawn. The object must therefore outlive the dialog, and the preview is released once the
 * dialog has closed.
 */
#include "imaging/LDialogFile.h"

#include "framework/CUiSeam.h"
#include "imaging/ImagingConst.h"
#include "imaging/LBitmap.h"
#include "imaging/LFile.h"

#include <commdlg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

namespace
{
// Panel controls besides the labelled ones.
const int kPreviewBox = 0x10F0;
const int kPreviewPicture = 0x10F1;
// The value text of row k has the id kFirstValue + k, so the file size in row 4 is 0x1204.
const int kFirstValue = 0x1200;

// Largest thumbnail, in pixels.
const int kThumbWidth = 196;
const int kThumbHeight = 150;

struct PanelItem
{
    int id;
    WORD atom;      // 0x80 button, 0x82 static
    DWORD style;
    short x, y, cx, cy;
    const char* text;
};

// The row order is shared by kInfoLabels, kInfoTexts and the values array in ShowInformation; a
// change to one must be made in the others.
const int kInfoRows = 8;
const int kInfoLabels[kInfoRows] = {
    LDialogFile::LABEL_FORMAT, LDialogFile::LABEL_WIDTH, LDialogFile::LABEL_HEIGHT,
    LDialogFile::LABEL_BITS_PER_PIXEL, LDialogFile::LABEL_FILE_SIZE, LDialogFile::LABEL_PAGES,
    LDialogFile::LABEL_COMPRESSION, LDialogFile::LABEL_TOTAL_PAGES,
};
const char* const kInfoTexts[kInfoRows] = {
    "Format:", "Width:", "Height:", "Bits per Pixel:", "File Size:", "Pages:", "Compression:", "Total Pages:",
};

const DWORD kStatic = WS_CHILD | WS_VISIBLE | SS_LEFT;
const DWORD kGroup = WS_CHILD | WS_VISIBLE | BS_GROUPBOX;

// Appends to a template under construction, keeping the alignment rules of the format.
class TemplateWriter
{
public:
    // The writer does not check for the end of the buffer; the caller must supply enough room.
    explicit TemplateWriter(BYTE* buffer) : m_pStart(buffer), m_pAt(buffer) {}
    void Word(WORD w)
    {
        memcpy(m_pAt, &w, 2);
        m_pAt += 2;
    }
    void Dword(DWORD d)
    {
        memcpy(m_pAt, &d, 4);
        m_pAt += 4;
    }
    void Text(const char* text)
    {
        WCHAR wide[64];
        // The count includes the terminator. A text that does not fit in 64 wide characters makes
        // the conversion return 0, and an empty string is written in its place.
        const int n = MultiByteToWideChar(CP_ACP, 0, text, -1, wide, 64);
        const int count = n > 0 ? n : 1;
        if (n <= 0)
            wide[0] = 0;
        memcpy(m_pAt, wide, count * sizeof(WCHAR));
        m_pAt += count * sizeof(WCHAR);
    }
    void AlignDword()
    {
        // Alignment is measured from the start of the buffer, so the buffer itself must begin on a
        // 4-byte boundary.
        while ((m_pAt - m_pStart) % 4 != 0)
            *m_pAt++ = 0;
    }
    size_t Size() const { return m_pAt - m_pStart; }

private:
    BYTE* m_pStart;
    BYTE* m_pAt;
};

void Item(TemplateWriter& w, const PanelItem& item)
{
    // Each item of a dialog template must start on a 4-byte boundary, and the text before it may
    // end off one. The fields then follow in the fixed order of the format: style, extended style,
    // position and size, id, class, text, extra data.
    w.AlignDword();
    w.Dword(item.style);
    w.Dword(0);
    w.Word((WORD)item.x);
    w.Word((WORD)item.y);
    w.Word((WORD)item.cx);
    w.Word((WORD)item.cy);
    w.Word((WORD)item.id);
    // 0xFFFF announces that the class is given as a predefined atom and not as a name.
    w.Word(0xFFFF);
    w.Word(item.atom);
    w.Text(item.text);
    w.Word(0);
}

// Scales *w x *h to the largest size of the same shape inside boxW x boxH, at least 1 x 1.
void FitInside(int* w, int* h, int boxW, int boxH)
{
    // Cross-multiplying compares the shapes without fractions, in 64 bits so that large sizes
    // cannot overflow. For 400 x 100 in a 196 x 150 box, 60000 > 19600, so the width is the limit
    // and the result is 196 x 49. Sizes smaller than the box are enlarged. Both *w and *h must be
    // at least 1, since one of them is the divisor.
    if ((long long)*w * boxH > (long long)*h * boxW)
    {
        *h = (int)((long long)*h * boxW / *w);
        *w = boxW;
    }
    else
    {
        *w = (int)((long long)*w * boxH / *h);
        *h = boxH;
    }
    if (*w < 1)
        *w = 1;
    if (*h < 1)
        *h = 1;
}

LDialogFile* PanelOwner(HWND panel)
{
    // Null until WM_INITDIALOG has stored the object, so the callers test it.
    return (LDialogFile*)GetWindowLongPtrA(panel, DWLP_USER);
}
}

LDialogFile::LDialogFile() : m_pThumb(0), m_nThumbWidth(0), m_nThumbHeight(0)
{
    memset(&m_Info, 0, sizeof(m_Info));
}

LDialogFile::~LDialogFile()
{
    FreePreview();
}

const char* LDialogFile::FormatName(int format)
{
    switch (format)
    {
    case FILE_FORMAT_GIF: return "GIF";
    case FILE_FORMAT_TIFF: return "TIFF";
    case FILE_FORMAT_TARGA: return "Targa";
    case FILE_FORMAT_BMP: return "BMP";
    case FILE_FORMAT_JPEG: return "JPEG";
    case FILE_FORMAT_PNG: return "PNG";
    default: return "";
    }
}

HGLOBAL LDialogFile::BuildPanelTemplate()
{
    // The 21 items take at most 60 bytes each with their present texts and the header 52, about
    // 1300 bytes in all. Check this again when adding items or longer texts.
    const size_t capacity = 4096;
    // With GMEM_FIXED the handle is itself the address, so it can be written to without locking.
    HGLOBAL memory = GlobalAlloc(GMEM_FIXED | GMEM_ZEROINIT, capacity);
    if (memory == 0)
        return 0;
    PanelItem items[4 + 2 * kInfoRows];
    int count = 0;
    items[count++] = { kPreviewBox, 0x80, kGroup, 6, 0, 110, 92, "Preview" };
    items[count++] = { kPreviewPicture, 0x82, WS_CHILD | WS_VISIBLE | SS_OWNERDRAW, 12, 11, 98, 76, "" };
    items[count++] = { LABEL_SHOW_PREVIEW, 0x80, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, 6, 95, 110, 10,
                       "Show Preview" };
    items[count++] = { LABEL_FILE_INFORMATION, 0x80, kGroup, 122, 0, 160, 92, "File Information" };
    for (int k = 0; k < kInfoRows; ++k)
    {
        // Rows are 10 units apart: the last one, k = 7, starts at 81 and ends at 89, inside the
        // group box of height 92.
        const short y = (short)(11 + 10 * k);
        items[count++] = { kInfoLabels[k], 0x82, kStatic, 128, y, 66, 8, kInfoTexts[k] };
        items[count++] = { kFirstValue + k, 0x82, kStatic, 196, y, 82, 8, "" };
    }

    TemplateWriter w((BYTE*)memory);
    // DS_CONTROL lets the panel work as a child of the open dialog. DS_SETFONT requires the point
    // size and face name that follow the title.
    w.Dword(WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | DS_3DLOOK | DS_CONTROL | DS_SETFONT);
    w.Dword(0);
    // The array is full with its 20 items; the extra one is the load options text, written
    // separately after the loop.
    w.Word((WORD)(count + 1));
    w.Word(0);
    w.Word(0);
    w.Word(288);
    w.Word(118);
    w.Word(0);  // no menu
    w.Word(0);  // standard class
    w.Word(0);  // no title
    w.Word(8);
    w.Text("MS Shell Dlg");
    for (int i = 0; i < count; ++i)
        Item(w, items[i]);
    const PanelItem options = { LABEL_LOAD_OPTIONS, 0x82, kStatic, 122, 95, 160, 10, "Load Options" };
    Item(w, options);
    return memory;
}

int LDialogFile::DoModalOpen(HWND owner, LOpenDialogParams* params)
{
    if (params == 0)
        return IMG_ERR_INVALID_PARAMETER;
    params->szFileName[MAX_PATH - 1] = 0;
    OPENFILENAMEA ofn;
    memset(&ofn, 0, sizeof(ofn));
    ofn.lStructSize = sizeof(ofn);
    ofn.hwndOwner = owner;
    ofn.lpstrFilter = params->pszFilter;
    // Filter indices count from 1, and 0 would mean the custom filter, so anything below 1 selects
    // the first.
    ofn.nFilterIndex = params->nFilterIndex > 0 ? params->nFilterIndex : 1;
    ofn.lpstrFile = params->szFileName;
    ofn.nMaxFile = MAX_PATH;
    ofn.lpstrInitialDir = params->pszInitialDir;
    ofn.lpstrTitle = params->pszTitle;
    ofn.Flags = OFN_EXPLORER | OFN_LONGNAMES | OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY;
    if (params->uFlags & DLG_OPEN_ALLOW_RESIZE)
        ofn.Flags |= OFN_ENABLESIZING;
    HGLOBAL panel = 0;
    if (params->uFlags & DLG_OPEN_SHOW_PREVIEW)
        panel = BuildPanelTemplate();
    // When the template cannot be allocated the dialog still opens, just without the panel.
    if (panel != 0)
    {
        ofn.Flags |= OFN_ENABLEHOOK | OFN_ENABLETEMPLATEHANDLE;
        // With OFN_ENABLETEMPLATEHANDLE this field carries the memory block holding the template,
        // not a module instance.
        ofn.hInstance = (HINSTANCE)panel;
        ofn.lpfnHook = &LDialogFile::PanelHook;
        ofn.lCustData = (LPARAM)this;
    }
    const BOOL ok = UiCommonDialog(UiFileOpen, &ofn);
    // Read straight after the dialog, before other calls can disturb it. Zero after a failed call
    // means that the user cancelled.
    const DWORD error = ok ? 0 : CommDlgExtendedError();
    // The preview and the template are released only now, because the dialog uses both while it is
    // open.
    FreePreview();
    if (panel != 0)
        GlobalFree(panel);
    // The filter index goes back to the caller even after a cancel.
    params->nFilterIndex = (int)ofn.nFilterIndex;
    params->szFileName[MAX_PATH - 1] = 0;
    if (ok)
        return DLG_OK;
    return error == 0 ? DLG_CANCEL : DLG_FAILED;
}

void LDialogFile::FreePreview()
{
    // The pointer is cleared after the release, so repeated calls do no harm. Zeroing m_Info also
    // sets nFormat to 0, which ShowInformation takes as nothing to show.
    free(m_pThumb);
    m_pThumb = 0;
    m_nThumbWidth = m_nThumbHeight = 0;
    memset(&m_Info, 0, sizeof(m_Info));
}

bool LDialogFile::LoadPreview(const char* path)
{
    // The previous preview goes first, so a file that cannot be loaded leaves blank details and no
    // thumbnail. A true result promises the details only; the thumbnail may still be missing.
    FreePreview();
    if (path == 0 || path[0] == 0)
        return false;
    // Declared before file, so it is destroyed after it, and the pointer given to SetBitmap stays
    // valid for as long as file exists.
    LBitmap bitmap;
    LFile file;
    file.SetBitmap(&bitmap);
    if (file.SetFileName(path) != IMG_SUCCESS || file.LoadBitmapA(0, ORDER_BGRORGRAY, 0) != IMG_SUCCESS)
        return false;
    // The details are taken before ColorRes turns the bitmap to 24 bits, so the panel shows the
    // depth as loaded.
    m_Info.nFormat = file.GetFormat();
    m_Info.nWidth = bitmap.GetWidth();
    m_Info.nHeight = bitmap.GetHeight();
    m_Info.nBitsPerPixel = bitmap.GetBitsPerPixel();
    m_Info.nPages = 1;
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (GetFileAttributesExA(path, GetFileExInfoStandard, &data))
        m_Info.nFileSize = data.nFileSizeLow;

    if (m_Info.nWidth < 1 || m_Info.nHeight < 1 || bitmap.ColorRes(24, CRF_BYTE_ORDER_BGR) != IMG_SUCCESS)
        return true;
    int w = m_Info.nWidth, h = m_Info.nHeight;
    // Only larger pictures are resized, as FitInside would enlarge small ones. 4000 x 3000 becomes
    // 196 x 147.
    if (w > kThumbWidth || h > kThumbHeight)
    {
        FitInside(&w, &h, kThumbWidth, kThumbHeight);
        if (bitmap.Size(w, h, SIZE_RESAMPLE) != IMG_SUCCESS)
            return true;
    }
    // DIB rows are padded to a multiple of 4 bytes: 98 pixels need 294 bytes and get 296.
    const int stride = (w * 3 + 3) & ~3;
    m_pThumb = (unsigned char*)calloc((size_t)stride, (size_t)h);
    if (m_pThumb == 0)
        return true;
    // GetPixelData counts rows as seen, so the thumbnail is top-down whatever the bitmap's
    // perspective.
    for (int y = 0; y < h; ++y)
        bitmap.GetPixelData(m_pThumb + (size_t)y * stride, y, 0, 3 * w);
    // The size is set only once the pixels are there, so a non-zero size implies a thumbnail.
    m_nThumbWidth = w;
    m_nThumbHeight = h;
    return true;
}

void LDialogFile::ApplyLabels(HWND panel) const
{
    static const int kPanelLabels[] = {
        LABEL_SHOW_PREVIEW, LABEL_FILE_INFORMATION, LABEL_FORMAT, LABEL_WIDTH, LABEL_HEIGHT,
        LABEL_BITS_PER_PIXEL, LABEL_FILE_SIZE, LABEL_PAGES, LABEL_COMPRESSION, LABEL_TOTAL_PAGES,
        LABEL_LOAD_OPTIONS,
    };
    // A label without a replacement text keeps the wording from the template.
    for (size_t i = 0; i < sizeof(kPanelLabels) / sizeof(kPanelLabels[0]); ++i)
        if (const char* text = GetString(kPanelLabels[i]))
            SetDlgItemTextA(panel, kPanelLabels[i], text);
    // The preview caption belongs to the group box, whose id differs from the label id, so it
    // cannot go through the loop.
    if (const char* text = GetString(LABEL_PREVIEW))
        SetDlgItemTextA(panel, kPreviewBox, text);
    // The Cancel button is on the open dialog itself, which is the panel's parent, and is reached
    // through its own message.
    if (const char* text = GetString(LABEL_CANCEL_BUTTON))
        SendMessageA(GetParent(panel), CDM_SETCONTROLTEXT, IDCANCEL, (LPARAM)text);
}

void LDialogFile::ShowInformation(HWND panel) const
{
    char values[kInfoRows][32];
    // Rows that get no value below are sent as empty strings, which wipes the text of the previous
    // selection.
    memset(values, 0, sizeof(values));
    if (m_Info.nFormat != 0)
    {
        snprintf(values[0], 32, "%s", FormatName(m_Info.nFormat));
        snprintf(values[1], 32, "%d", m_Info.nWidth);
        snprintf(values[2], 32, "%d", m_Info.nHeight);
        snprintf(values[3], 32, "%d", m_Info.nBitsPerPixel);
        snprintf(values[4], 32, "%lu", m_Info.nFileSize);
        snprintf(values[5], 32, "%d", m_Info.nPages);
        snprintf(values[7], 32, "%d", m_Info.nPages);
    }
    for (int k = 0; k < kInfoRows; ++k)
        SetDlgItemTextA(panel, kFirstValue + k, values[k]);
}

void LDialogFile::DrawThumbnail(const DRAWITEMSTRUCT& item, bool show) const
{
    const RECT& r = item.rcItem;
    // The background is painted in every case, so hiding the preview or losing the thumbnail
    // erases the old picture.
    FillRect(item.hDC, &r, GetSysColorBrush(COLOR_BTNFACE));
    if (!show || m_pThumb == 0)
        return;
    const int boxW = r.right - r.left, boxH = r.bottom - r.top;
    if (boxW < 1 || boxH < 1)
        return;
    int w = m_nThumbWidth, h = m_nThumbHeight;
    // The stored thumbnail is fitted to the control's real pixel size, which depends on the dialog
    // font, so it may grow or shrink here.
    FitInside(&w, &h, boxW, boxH);
    BITMAPINFO info;
    memset(&info, 0, sizeof(info));
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = m_nThumbWidth;
    info.bmiHeader.biHeight = -m_nThumbHeight;  // top-down rows
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    info.bmiHeader.biCompression = BI_RGB;
    const int oldMode = SetStretchBltMode(item.hDC, HALFTONE);
    // The picture is centred: 196 pixels in a box of 200 leave 2 on each side.
    StretchDIBits(item.hDC, r.left + (boxW - w) / 2, r.top + (boxH - h) / 2, w, h, 0, 0, m_nThumbWidth,
                  m_nThumbHeight, m_pThumb, &info, DIB_RGB_COLORS, SRCCOPY);
    SetStretchBltMode(item.hDC, oldMode);
}

UINT_PTR CALLBACK LDialogFile::PanelHook(HWND panel, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message)
    {
    case WM_INITDIALOG:
    {
        // For the hook, lParam of WM_INITDIALOG is the OPENFILENAME structure. Later messages do
        // not bring it, so the object is stored in the panel window.
        const OPENFILENAMEA* ofn = (const OPENFILENAMEA*)lParam;
        LDialogFile* self = ofn != 0 ? (LDialogFile*)ofn->lCustData : 0;
        SetWindowLongPtrA(panel, DWLP_USER, (LONG_PTR)self);
        if (self != 0)
            self->ApplyLabels(panel);
        CheckDlgButton(panel, LABEL_SHOW_PREVIEW, BST_CHECKED);
        // TRUE would put the focus on the panel's first control; the open dialog gives it
        // to the file name, where a typed name belongs.
        return FALSE;
    }
    case WM_NOTIFY:
    {
        const NMHDR* header = (const NMHDR*)lParam;
        LDialogFile* self = PanelOwner(panel);
        if (self != 0 && header != 0 && header->code == CDN_SELCHANGE)
        {
            char path[MAX_PATH];
            path[0] = 0;
            // The message returns the length of the path, or a negative value on failure; either
            // way without a path the old preview is cleared.
            if (SendMessageA(GetParent(panel), CDM_GETFILEPATH, MAX_PATH, (LPARAM)path) > 0)
            {
                path[MAX_PATH - 1] = 0;
                // The result can be ignored: after a failure the details are already zeroed, and
                // the calls below then blank the panel.
                self->LoadPreview(path);
            }
            else
            {
                self->FreePreview();
            }
            self->ShowInformation(panel);
            InvalidateRect(GetDlgItem(panel, kPreviewPicture), 0, TRUE);
        }
        return 0;
    }
    case WM_DRAWITEM:
    {
        const DRAWITEMSTRUCT* item = (const DRAWITEMSTRUCT*)lParam;
        LDialogFile* self = PanelOwner(panel);
        if (self != 0 && item != 0 && wParam == (WPARAM)kPreviewPicture)
        {
            // The check box is read at each drawing, so its state is kept nowhere else.
            self->DrawThumbnail(*item, IsDlgButtonChecked(panel, LABEL_SHOW_PREVIEW) == BST_CHECKED);
            return TRUE;
        }
        return FALSE;
    }
    case WM_COMMAND:
        // An automatic check box changes its own mark; only the picture has to be redrawn.
        if (LOWORD(wParam) == LABEL_SHOW_PREVIEW && HIWORD(wParam) == BN_CLICKED)
            InvalidateRect(GetDlgItem(panel, kPreviewPicture), 0, TRUE);
        return 0;
    default:
        // Zero leaves the message to the dialog's default handling.
        return 0;
    }
}
