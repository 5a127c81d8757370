/*
 * Supplies the defaults of a toolbar control that supports nothing: creating, copying, saving and
 * loading report failure, and copying state does nothing. A derived class overrides what it can
 * do.
 */
#include "toolkit/skins/COXCustomButton.h"
#include "toolkit/skins/COXCoolToolBar.h"

COXCustomButton::COXCustomButton()
    : m_bCustomizeInput(FALSE), m_bAutoDelete(FALSE)
{
}

COXCustomButton::~COXCustomButton()
{
    COXCoolToolBar::ForgetCustomButtonTemplate(this);
}

BOOL COXCustomButton::Create(UINT, COXCoolToolBar*, DWORD, DWORD, LPCSTR, LPCSTR)
{
    return FALSE;
}

COXCustomButton* COXCustomButton::CreateCopy(COXCoolToolBar*)
{
    return NULL;
}

void COXCustomButton::CopyStateTo(COXCustomButton*)
{
}

BOOL COXCustomButton::SaveState(CArchive&)
{
    return FALSE;
}

BOOL COXCustomButton::LoadState(CArchive&)
{
    return FALSE;
}
