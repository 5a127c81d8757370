// The part every "Office XP" and "Office 2003" component skin shares: the
// set that made it, whose palette gives the colours it draws with (the
// 2003 set for the XP skins it shares).
#pragma once

class COXSkinSetXP;

template<class TSkin>
class COXPaletteSkin : public TSkin
{
public:
    COXSkinSetXP* GetSkinSet() const { return m_pSkinSet; }

protected:
    explicit COXPaletteSkin(COXSkinSetXP* pSkinSet) : m_pSkinSet(pSkinSet) {}

    COXSkinSetXP* m_pSkinSet;
};
