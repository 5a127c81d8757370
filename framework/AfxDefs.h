// Base definitions shared by every framework header: the Windows API, the
// character-type helpers and the few macros and types the framework's
// classes are written with. Class headers include this (not Afx.h) so that
// Afx.h may include any of them without cycles.
#pragma once

#ifndef STRICT
#define STRICT
#endif
#ifndef _MBCS
#define _MBCS
#endif

#include <windows.h>
#include <commctrl.h>
#include <shellapi.h>
#include <tchar.h>
#include <mbstring.h>
#include <stddef.h>
#include <stdarg.h>
#include <string.h>
#include <new>

// Framework code calls members through pointers that may be NULL
// (pWnd->GetSafeHwnd(), pBrush->GetSafeHandle()) and those members test
// `this`; every target that includes these headers compiles with
// -fno-delete-null-pointer-checks so the compiler keeps such tests.

#ifndef AFXAPI
#define AFXAPI __stdcall
#endif

// Diagnostics compile to nothing: the framework runs the same in every build.
#ifndef ASSERT
#define ASSERT(f) ((void)0)
#endif
#ifndef VERIFY
#define VERIFY(f) ((void)(f))
#endif
#ifndef ASSERT_VALID
#define ASSERT_VALID(p) ((void)0)
#endif
#ifndef TRACE
#define TRACE(...) ((void)0)
#endif
#ifndef TRACE0
#define TRACE0(s) ((void)0)
#define TRACE1(s, a) ((void)0)
#define TRACE2(s, a, b) ((void)0)
#define TRACE3(s, a, b, c) ((void)0)
#endif
#ifndef ASSERT_KINDOF
#define ASSERT_KINDOF(class_name, object) ((void)0)
#endif
#ifndef UNUSED_ALWAYS
#define UNUSED_ALWAYS(x) ((void)(x))
#endif

// What a drop does to the dragged data (DROPEFFECT_* bits).
typedef DWORD DROPEFFECT;

// Iteration cookie of the lists and maps.
struct __POSITION {};
typedef __POSITION* POSITION;
#define BEFORE_START_POSITION ((POSITION)-1L)

// The module the program runs from and the module resources come from
// (the same unless the application points the latter elsewhere).
HINSTANCE AFXAPI AfxGetInstanceHandle();
HINSTANCE AFXAPI AfxGetResourceHandle();
void AFXAPI AfxSetInstanceHandle(HINSTANCE hInst);
void AFXAPI AfxSetResourceHandle(HINSTANCE hInst);
