/*
 * Supplies the runtime type record and the empty destructor of CProgressCtrl.
 */
#include "framework/CProgressCtrl.h"

IMPLEMENT_DYNAMIC(CProgressCtrl, CWnd)

CProgressCtrl::~CProgressCtrl()
{
}
