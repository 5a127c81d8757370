/*
 * Supplies the run-time class record that CRgn's declaration calls for.
 */
#include "framework/CRgn.h"

IMPLEMENT_DYNAMIC(CRgn, CGdiObject)
