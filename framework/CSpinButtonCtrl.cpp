/*
 * Supplies CSpinButtonCtrl's run-time class record and its out-of-line destructor.
 */
#include "framework/CSpinButtonCtrl.h"

IMPLEMENT_DYNAMIC(CSpinButtonCtrl, CWnd)

CSpinButtonCtrl::~CSpinButtonCtrl()
{
}
