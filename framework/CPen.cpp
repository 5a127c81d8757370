/*
 * Supplies the runtime type record that links CPen to CGdiObject.
 */
#include "framework/CPen.h"

IMPLEMENT_DYNAMIC(CPen, CGdiObject)
