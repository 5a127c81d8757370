#include "toolkit/skins/COXSkinnedApp.h"

COXSkinnedApp::COXSkinnedApp(LPCSTR lpszAppName)
    : CWinApp(lpszAppName)
{
}

COXSkinnedApp::~COXSkinnedApp()
{
}
