// The frame skin of the "Office 2003" set: the XP skin on the 2003 palette,
// with the 2003 set's gradients.
#pragma once
#include "toolkit/skins/COXFrameSkinXP.h"

class COXSkinSet2003;

class COXFrameSkin2003 : public COXFrameSkinXP
{
public:
    explicit COXFrameSkin2003(COXSkinSet2003* pSkinSet);
    virtual ~COXFrameSkin2003();

    COXSkinSet2003* GetSkinSet2003() const;

    virtual COLORREF GetBkColor();
    virtual COLORREF GetBorderColor();
};
