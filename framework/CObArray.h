// Array of CObject pointers; the array never deletes the objects.
#pragma once
#include "framework/CArray.h"

class CObArray : public CArray<CObject*, CObject*>
{
};
