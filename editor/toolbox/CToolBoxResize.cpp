#include "editor/toolbox/CToolBoxResize.h"

#include "editor/toolbox/CDlgToolBox.h"

CToolBoxResize::CToolBoxResize() : CToolBoxPage(IDD, PageIndex)
{
}

CToolBoxResize::~CToolBoxResize()
{
}

void CToolBoxResize::OnLeavePage()
{
    if (!m_pDlg)
        return;
    m_pDlg->m_Preview.ShowNormalCursor();
    m_pDlg->RestoreWorking();
    m_pDlg->m_Preview.m_bCropSet = 0;
}

void CToolBoxResize::SetSizeFields(int, int)
{
}
