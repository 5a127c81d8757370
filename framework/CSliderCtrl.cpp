/*
 * Supplies CSliderCtrl's run-time class record and its out-of-line destructor.
 */
#include "framework/CSliderCtrl.h"

IMPLEMENT_DYNAMIC(CSliderCtrl, CWnd)

CSliderCtrl::~CSliderCtrl()
{
}
