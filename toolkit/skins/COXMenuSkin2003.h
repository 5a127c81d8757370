// The menu skin of the "Office 2003" set: the XP skin on the 2003 palette,
// with the 2003 set's gradients in the image column and the joint, and no
// shadow under selected images.
#pragma once
#include "toolkit/skins/COXMenuSkinXP.h"

class COXSkinSet2003;

class COXMenuSkin2003 : public COXMenuSkinXP
{
public:
    explicit COXMenuSkin2003(COXSkinSet2003* pSkinSet);
    virtual ~COXMenuSkin2003();

    COXSkinSet2003* GetSkinSet2003() const;

    virtual void FillImageColumn(CDC* pDC, LPCRECT lpRect);
    virtual void DrawJoint(CDC* pDC, LPCRECT lpRect);
    virtual void FillOverlapArea(HDC hDC, LPCRECT lpRect);
    virtual void FillOpenBarItem(CDC* pDC, LPCRECT lpRect);

protected:
    virtual void FillItemColumn(CDC* pDC, LPCRECT lpColumn, BOOL bRarelyUsed);
    virtual BOOL HasImageShadow() const { return FALSE; }
};
