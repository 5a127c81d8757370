// Where and how a control standing on a toolbar separator is shown: one
// entry of the process-wide template table, and of each toolbar's own map.
#pragma once
#include "framework/AfxDefs.h"

class COXCustomButton;

// Placements a control is shown in; elsewhere the toolbar shows a plain
// button with the template's image.
const DWORD OXCBS_SHOWVERT = 1;
const DWORD OXCBS_SHOWHORZ = 2;
const DWORD OXCBS_SHOWFLOAT = 4;
const DWORD OXCBS_SHOWALWAYS = 7;

struct OXCustomButtonDescriptor
{
    COXCustomButton* m_pCBTemplate;   // the template in the table, the template or a twin on a toolbar
    UINT m_nID;                       // the control's window id and the table's key
    int m_nWidth;                     // -1: unset
    int m_nHeight;                    // a combo box's height with its list dropped; -1: unset
    DWORD m_dwStyleFlags;             // OXCBS_SHOW bits
    int m_nImageIndex;                // image of the button shown in place of the control

    OXCustomButtonDescriptor()
        : m_pCBTemplate(NULL), m_nID(0), m_nWidth(-1), m_nHeight(-1), m_dwStyleFlags(OXCBS_SHOWALWAYS),
          m_nImageIndex(-1)
    {
    }
    OXCustomButtonDescriptor(COXCustomButton* pTemplate, UINT nID, int nWidth, int nHeight, DWORD dwFlags,
                             int nImage)
        : m_pCBTemplate(pTemplate), m_nID(nID), m_nWidth(nWidth), m_nHeight(nHeight), m_dwStyleFlags(dwFlags),
          m_nImageIndex(nImage)
    {
    }

    // Whether the control shows in a placement (one OXCBS_SHOW bit).
    BOOL Allows(DWORD dwPlacement) const
    {
        return m_dwStyleFlags == OXCBS_SHOWALWAYS || (m_dwStyleFlags & dwPlacement) != 0;
    }
};
