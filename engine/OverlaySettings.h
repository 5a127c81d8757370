#pragma once
// The overlay's settings block. Project files store it byte for byte and the
// overlay dialog restores it on Cancel by copying it whole, so the layout below
// is a file format: never reorder, resize or pad it.
#include <stddef.h>
#include <windows.h>

struct OverlayFloatRect
{
    float left;
    float top;
    float width;
    float height;
};

struct OverlayFloatPoint
{
    float x;
    float y;
};

struct OverlaySettings
{
    int m_bFrameEnabled;            // frame layer on
    int m_nFrameShape;              // 0 rectangle, 1 ellipse
    int m_b3DLook;                  // bevelled frame
    COLORREF m_crFrameBackground;   // colour outside the frame, also what the shadow darkens
    COLORREF m_crFrame;
    COLORREF m_crPassePartout;
    int m_nShadowSize;              // pixels, 0 none
    int m_nFrameSize;               // pixels, 0 none
    int m_nPassePartoutSize;        // pixels, 0 none
    int m_bFrameTexture;            // paint the frame with the texture picture
    int m_nFrameTexture;            // image-table index, -1 none
    int m_bBackground;              // background layer on
    int m_bBackgroundImage;         // 1 picture, 0 colour
    int m_nBackgroundImage;         // image-table index, -1 none
    COLORREF m_crBackground;
    int m_nBackgroundTransparency;  // percent 0..100
    int m_bMaskImage;               // 1 mask picture, 0 standard mask
    int m_nStandardMask;            // 0 none, 1..3 rectangle, 4..6 ellipse
    int m_nMaskImage;               // image-table index, -1 none
    int m_bForegroundImage;         // foreground picture layer on
    int m_nForegroundImage;         // image-table index, -1 none
    COLORREF m_crTransparent;       // foreground colour that is left out
    int m_nForegroundTransparency;  // percent
    OverlayFloatRect m_rcForeground;// fractions of the canvas: left, top, width, height
    int m_bText;                    // text layer on
    char m_szText[252];             // NUL-terminated
    COLORREF m_crText;
    int m_nTextTransparency;        // percent
    LOGFONTA m_lfText;              // height and width are replaced when drawing
    OverlayFloatPoint m_ptText;     // fractions of the canvas
    float m_fTextHeight;            // fraction of the canvas height (negative)

    // A fresh document's block. Text settings start from the label font at the
    // default animation height, as the overlay text page does for an empty text.
    void SetDefaults();
    // The four picture slots, in one place for renumbering and reset.
    int* PictureSlot(int n);
    const int* PictureSlot(int n) const { return const_cast<OverlaySettings*>(this)->PictureSlot(n); }
};

enum { OverlaySettingsSize = 444, OverlayPictureSlotCount = 4 };

static_assert(sizeof(LOGFONTA) == 60, "LOGFONTA must be 60 bytes");
static_assert(sizeof(OverlaySettings) == OverlaySettingsSize, "OverlaySettings is a 444-byte file block");
static_assert(offsetof(OverlaySettings, m_nFrameTexture) == 40, "layout");
static_assert(offsetof(OverlaySettings, m_bBackground) == 44, "layout");
static_assert(offsetof(OverlaySettings, m_nBackgroundImage) == 52, "layout");
static_assert(offsetof(OverlaySettings, m_crBackground) == 56, "layout");
static_assert(offsetof(OverlaySettings, m_nBackgroundTransparency) == 60, "layout");
static_assert(offsetof(OverlaySettings, m_nMaskImage) == 72, "layout");
static_assert(offsetof(OverlaySettings, m_bForegroundImage) == 76, "layout");
static_assert(offsetof(OverlaySettings, m_nForegroundImage) == 80, "layout");
static_assert(offsetof(OverlaySettings, m_crTransparent) == 84, "layout");
static_assert(offsetof(OverlaySettings, m_nForegroundTransparency) == 88, "layout");
static_assert(offsetof(OverlaySettings, m_rcForeground) == 92, "layout");
static_assert(offsetof(OverlaySettings, m_bText) == 108, "layout");
static_assert(offsetof(OverlaySettings, m_szText) == 112, "layout");
static_assert(offsetof(OverlaySettings, m_crText) == 364, "layout");
static_assert(offsetof(OverlaySettings, m_nTextTransparency) == 368, "layout");
static_assert(offsetof(OverlaySettings, m_lfText) == 372, "layout");
static_assert(offsetof(OverlaySettings, m_ptText) == 432, "layout");
static_assert(offsetof(OverlaySettings, m_fTextHeight) == 440, "layout");

// The editor's label font (also the overlay text's starting font).
void MakeLabelFont(LOGFONTA* font);

inline int* OverlaySettings::PictureSlot(int n)
{
    switch (n)
    {
    case 0: return &m_nForegroundImage;
    case 1: return &m_nBackgroundImage;
    case 2: return &m_nMaskImage;
    default: return &m_nFrameTexture;
    }
}
