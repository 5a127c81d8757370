/*
 * Keeps the XP skin's drawing but answers both colour calls from the skin set's palette, where the
 * XP skin gives system colours.
 */
#include "toolkit/skins/COXFrameSkin2003.h"
#include "toolkit/skins/COXSkinSet2003.h"

COXFrameSkin2003::COXFrameSkin2003(COXSkinSet2003* pSkinSet)
    : COXFrameSkinXP(pSkinSet)
{
}

COXFrameSkin2003::~COXFrameSkin2003()
{
}

COXSkinSet2003* COXFrameSkin2003::GetSkinSet2003() const
{
    // The cast is unchecked and relies on the constructor, which accepts only a COXSkinSet2003.
    return static_cast<COXSkinSet2003*>(m_pSkinSet);
}

COLORREF COXFrameSkin2003::GetBkColor()
{
    return m_pSkinSet->GetCaptionBackgroundColor();
}

COLORREF COXFrameSkin2003::GetBorderColor()
{
    return m_pSkinSet->GetFrameBorderColor();
}
