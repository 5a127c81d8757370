/*
 * Fills a settings block with its starting values: everything is zeroed, then the non-zero
 * defaults go on top.
 */
#include "engine/OverlaySettings.h"

#include <string.h>

namespace
{
const int kDefaultAnimationHeight = 120;
}

void MakeLabelFont(LOGFONTA* font)
{
    memset(font, 0, sizeof(*font));
    font->lfHeight = -16;
    font->lfWeight = 400;
    font->lfCharSet = 1;
    font->lfOutPrecision = 3;
    font->lfClipPrecision = 2;
    font->lfQuality = 1;
    font->lfPitchAndFamily = 0x22;
    strcpy(font->lfFaceName, "Arial");
}

void OverlaySettings::SetDefaults()
{
    memset(this, 0, sizeof(*this));
    m_crFrameBackground = 0xFFFFFF;
    m_crFrame = 0xFF0000;
    m_nShadowSize = 10;
    m_nFrameSize = 10;
    m_nPassePartoutSize = 5;
    m_nBackgroundTransparency = 100;
    // Zero would name the first image-table entry, so each slot needs -1 for none.
    for (int i = 0; i < OverlayPictureSlotCount; ++i)
        *PictureSlot(i) = -1;
    MakeLabelFont(&m_lfText);
    m_crText = 0xFFFFFF;
    // Needs the font set just above: -16 / 120 gives about -0.133.
    m_fTextHeight = (float)m_lfText.lfHeight / (float)kDefaultAnimationHeight;
}
