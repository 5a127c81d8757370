#pragma once
// What the overlay dialog's three pages share: the back pointer to the dialog, one
// activation that repaints the miniature, and the pieces every page builds on: language
// texts, colour pickers, "Open" buttons for a picture slot, picture thumbnails and the
// transparency pairs of a slider and an edit field.
#include "framework/CPropertyPage.h"
#include "framework/CString.h"

#include <windows.h>

class CDlgOverlay;
class CPicture;
class COXColorPickerButton;
struct OverlaySettings;
struct MorphDocument;

class COverlayPage : public CPropertyPage
{
public:
    enum
    {
        PickerColours = 40,
        PickerColumns = 4,
        PickerCell = 18,
        PickerDefaultText = 26536,
        PickerCustomText = 26537,
        CaptionDefault = 12,
        CaptionCustom = 13
    };

    COverlayPage(UINT nIDTemplate, int textSection);
    virtual ~COverlayPage();

    // Repaints the miniature when the page has its dialog, then the base activation.
    virtual BOOL OnSetActive();
    // The base initialisation, whose transfer to the controls is not an edit.
    virtual BOOL OnInitDialog();

    // A colour that is given to a picker: "automatic" (-1) from an old file names no colour,
    // so only its colour bits count.
    static COLORREF PickerColour(COLORREF stored) { return stored & 0x00FFFFFF; }

    CDlgOverlay* m_pDlg;

protected:
    struct TextItem
    {
        UINT id;
        int item;
    };

    static OverlaySettings* Settings();
    static MorphDocument* Document();
    // The page's controls from its dialog-text section.
    void SetTexts(const TextItem* items, int count);
    void SetPickerTexts(COXColorPickerButton& picker);
    // The overlay marked for rebuild and the miniature repainted.
    void Changed();
    // The fields into the controls; the change notifications this raises are not edits.
    void Transfer();
    // The controls into the fields; false while the page itself writes to the controls.
    bool ReadControls();
    // The import dialog for a picture slot; on success the replaced picture waits in the
    // dialog's queue for OK and the overlay is rebuilt.
    bool OpenPicture(int* slot, bool texture);
    void RepaintControl(UINT id);
    void EnableControl(UINT id, bool enable);

    // A slider of 0..100 with ticks at 0, 50 and 100 and its edit field showing value.
    void InitTransparency(UINT slider, int value, int* position, CString* text);
    // The slider moved: field and position take its place, the text shows it with one decimal.
    void TransparencyFromSlider(UINT slider, int* field, int* position, CString* text);
    // The edit field typed in: the field takes the number, the slider follows.
    void TransparencyFromText(UINT slider, const CString& text, int* field, int* position);

    // Sunken edge, then the picture stretched into what lies inside it.
    static void DrawThumbnail(const DRAWITEMSTRUCT& item, CPicture* picture);
    // Whether the control is one of the page's thumbnails, and the picture it shows (null
    // when the slot has none).
    virtual bool Thumbnail(UINT id, CPicture** picture);
    // A transparency slider moved.
    virtual void OnSliderMoved(UINT id);

    afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg void OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDrawItemStruct);
    DECLARE_MESSAGE_MAP()

    int m_nTextSection;
    BYTE m_bTransferring;
};
