/*
 * Holds the animation control's runtime class data and out-of-line destructor.
 */
#include "framework/CAnimateCtrl.h"

IMPLEMENT_DYNAMIC(CAnimateCtrl, CWnd)

CAnimateCtrl::~CAnimateCtrl()
{
}
