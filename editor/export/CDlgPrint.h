#pragma once
// The "Print" dialog: the current frame unscaled, at a paper preset or fitted to the page,
// cropped or shrunk to the preset's proportions, centred or not, in a number of copies,
// with a live preview of the page.
#include "framework/CComboBox.h"
#include "framework/CDialog.h"
#include "framework/CString.h"

class CDib24;
struct PrintSettings;

// x, y, width, height.
struct PrintRect
{
    int x;
    int y;
    int w;
    int h;
};

class CDlgPrint : public CDialog
{
public:
    enum
    {
        IDD = 208,
        PresetCount = 8,
        MaxCopies = 99,
        // Room around the page in the preview, and around the picture on the page.
        PreviewMargin = 10
    };
    enum ScaleMode { Unscaled = 0, Preset = 1, FitToPaper = 2 };

    explicit CDlgPrint(CWnd* pParent = NULL);
    virtual ~CDlgPrint();

    virtual BOOL OnInitDialog();
    virtual void DoDataExchange(CDataExchange* pDX);

    // Source and output rectangles from the image, the page and the choices; false (both
    // rectangles empty) when the image, the page or the resolution has no size.
    bool ComputeLayout();
    // Prints the copies; false when a document or page call failed (reported already).
    bool Print();
    void FormatPrinterLabel();
    // The preset's size in printer pixels: inches x dots per inch, truncated.
    static void PresetSize(int preset, int dotsPerInch, int* width, int* height);
    // The preset's entry as the preset list shows it, in the editor's language.
    static void PresetLabel(int preset, char* label, int size);
    // The preview of the page into target's rectangle (0, 0, width, height).
    void PaintPreview(CDib24& target, int width, int height);

    CDib24* m_pImage;
    PrintRect m_rcSource;
    PrintRect m_rcOutput;
    int m_nScaleType;
    int m_bCrop;
    int m_nPreset;
    CComboBox m_cbPreset;
    int m_nCopies;
    CString m_sPrinterLabel;
    int m_bCenter;

protected:
    virtual void OnOK();
    afx_msg void OnScaleMode(UINT nID);
    afx_msg void OnCropMode(UINT nID);
    afx_msg void OnPresetChange();
    afx_msg void OnCenter();
    afx_msg void OnSetup();
    afx_msg void OnHelp();
    afx_msg void OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDrawItemStruct);
    DECLARE_MESSAGE_MAP()

private:
    void FillPresets();
    void EnablePresetControls();
    void RepaintPreview();
    void ShowPrintFailure();
    static PrintSettings* Settings();
};
