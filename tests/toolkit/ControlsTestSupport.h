#pragma once
// Shared by the tests of the toolkit's buttons and pop-up controls.
#include "framework/Afx.h"

namespace controlstest
{
// Handles every message waiting in this thread's queue.
inline void PumpMessages()
{
    MSG msg;
    while (::PeekMessageA(&msg, NULL, 0, 0, PM_REMOVE))
    {
        ::TranslateMessage(&msg);
        ::DispatchMessageA(&msg);
    }
}
}  // namespace controlstest
