// The version of the system's common controls, which decides what the
// toolbars may ask of them (flat styles from 4.71, the new look from 6.0).
// One value for the whole process, read on first use.
#pragma once
#include "framework/AfxDefs.h"

const DWORD OXComctlVersion471 = 0x40047;
const DWORD OXComctlVersion600 = 0x60000;

// Reads major and minor from "comctl32.dll" (taken from the loaded modules,
// else loaded and freed again): E_INVALIDARG for a NULL pointer, E_FAIL
// when the library cannot be had or its version call fails; 4.0 when the
// library has no version export.
HRESULT ProbeComctlVersion(DWORD* pdwMajor, DWORD* pdwMinor);

// major << 16 | minor, 0x40000 when it cannot be read.
DWORD OXGetComctlVersion();
// Puts a value in place of the one read; 0 makes the next call read again.
void OXSetComctlVersion(DWORD dwVersion);
