#pragma once
// The application base that carries the current skin set. For now it only
// stands between the framework's application and the editor's; the skin sets
// and their selection join it later.
#include "framework/CWinApp.h"

class COXSkinnedApp : public CWinApp
{
public:
    explicit COXSkinnedApp(LPCSTR lpszAppName = NULL);
    virtual ~COXSkinnedApp();
};
