/*
 * Carries a program from entry to exit and keeps its settings. AfxWinMain takes the application
 * object that registered itself in s_pApp on construction, hands it the start-up arguments, and
 * calls InitApplication, InitInstance and Run in that order. Settings go to the registry once
 * SetRegistryKey has succeeded and to an INI file before that, so the key should be set before the
 * first setting is read. The names behind both places are private copies held by the object, with
 * the program file's name as a fallback.
 */
#include "framework/CWinApp.h"
#include "framework/CWnd.h"
#include "framework/CUiSeam.h"
#include <stdlib.h>
#include <string.h>
#include <new>

IMPLEMENT_DYNAMIC(CWinApp, CWinThread)

BEGIN_MESSAGE_MAP(CWinApp, CWinThread)
    ON_COMMAND(ID_APP_EXIT, OnAppExit)
END_MESSAGE_MAP()

static CWinApp* s_pApp;
// Set only when AfxOleInit has succeeded, so that AfxWinTerm undoes OLE just once and only if it
// was started.
static BOOL s_bOleInitialized;

CWinApp* AFXAPI AfxGetApp()
{
    return s_pApp;
}

// Gives an empty string in place of NULL, so callers can pass the result on as a caption.
LPCSTR AFXAPI AfxGetAppName()
{
    if (s_pApp != NULL && s_pApp->m_pszAppName != NULL)
        return s_pApp->m_pszAppName;
    return "";
}

// Returns a malloc copy that the caller releases with free, or NULL for NULL input or when memory
// runs out.
static char* DuplicateText(LPCSTR lpsz)
{
    if (lpsz == NULL)
        return NULL;
    size_t nLength = strlen(lpsz) + 1;
    char* p = (char*)malloc(nLength);
    if (p != NULL)
        memcpy(p, lpsz, nLength);
    return p;
}

CWinApp::CWinApp(LPCSTR lpszAppName)
    : m_hInstance(NULL), m_hPrevInstance(NULL), m_lpCmdLine(NULL), m_nCmdShow(SW_SHOWNORMAL),
      m_pszAppName(NULL), m_pszRegistryKey(NULL), m_pszProfileName(NULL), m_pszExeName(NULL),
      m_pszHelpFilePath(NULL), m_pszOwnedAppName(NULL), m_pszOwnedRegistryKey(NULL),
      m_pszOwnedProfileName(NULL), m_pszOwnedExeName(NULL)
{
    if (lpszAppName != NULL)
        SetAppName(lpszAppName);
    // The object constructed last is the one AfxGetApp returns.
    s_pApp = this;
}

CWinApp::~CWinApp()
{
    // Only the owned copies are freed. The plain name pointers are left alone, since they may
    // point at text this object did not allocate.
    free(m_pszOwnedAppName);
    free(m_pszOwnedRegistryKey);
    free(m_pszOwnedProfileName);
    free(m_pszOwnedExeName);
    // A later application object may have taken the slot, and it must stay registered.
    if (s_pApp == this)
        s_pApp = NULL;
}

void CWinApp::SetAppName(LPCSTR lpszAppName)
{
    // Copied before the old name is freed, so passing the current name works, and a failed copy
    // leaves the old name in place.
    char* pName = DuplicateText(lpszAppName);
    if (pName == NULL)
        return;
    free(m_pszOwnedAppName);
    m_pszOwnedAppName = pName;
    m_pszAppName = pName;
}

// Fills in only the names that are still NULL, so it can be called again without replacing a
// chosen name. The program file's name comes first because the application name may fall back on
// it.
void CWinApp::ResolveNames()
{
    if (m_pszExeName == NULL)
    {
        char szPath[MAX_PATH];
        DWORD nLength = ::GetModuleFileNameA(m_hInstance, szPath, MAX_PATH);
        // Zero means failure and MAX_PATH a path that was cut off; both use a fixed name instead.
        if (nLength == 0 || nLength >= MAX_PATH)
            lstrcpyA(szPath, "App");
        char* pName = szPath;
        // Moves pName past each separator, so it ends at the file name: "C:\Tools\Demo.exe" leaves
        // "Demo.exe".
        for (char* p = szPath; *p != '\0'; p++)
        {
            if (*p == '\\' || *p == '/' || *p == ':')
                pName = p + 1;
        }
        // Cuts at the last dot only, so "Demo.exe" becomes "Demo" and "My.Demo.exe" becomes
        // "My.Demo".
        char* pDot = strrchr(pName, '.');
        if (pDot != NULL)
            *pDot = '\0';
        m_pszOwnedExeName = DuplicateText(pName);
        m_pszExeName = m_pszOwnedExeName;
    }
    if (m_pszAppName == NULL)
    {
        char szTitle[256];
        // The title resource wins; the program file's name is used when that string is missing or
        // empty.
        if (::LoadStringA(AfxGetResourceHandle(), AFX_IDS_APP_TITLE, szTitle, sizeof(szTitle)) > 0)
            SetAppName(szTitle);
        else if (m_pszExeName != NULL)
            SetAppName(m_pszExeName);
    }
}

BOOL CWinApp::InitApplication()
{
    ResolveNames();
    return TRUE;
}

BOOL CWinApp::InitInstance()
{
    return TRUE;
}

int CWinApp::ExitInstance()
{
    return CWinThread::ExitInstance();
}

int CWinApp::Run()
{
    if (m_pMainWnd == NULL)
    {
        // Nothing to run without a main window.
        ::PostQuitMessage(0);
    }
    return CWinThread::Run();
}

BOOL CWinApp::OnIdle(LONG lCount)
{
    // Idle work is split over two rounds. Count 0 runs the thread's own work and returns TRUE to
    // ask for another round; count 1 drops the temporary window maps and returns FALSE, which ends
    // the idle work until messages arrive again.
    if (lCount <= 0)
        CWinThread::OnIdle(lCount);
    else if (lCount == 1)
        AfxDeleteTempMaps();
    return lCount < 1;
}

CDocument* CWinApp::OpenDocumentFile(LPCSTR)
{
    return NULL;
}

int CWinApp::DoMessageBox(LPCSTR lpszPrompt, UINT nType, UINT)
{
    HWND hOwner = NULL;
    CWnd* pMainWnd = AfxGetMainWnd();
    // A disabled main window, as found under a modal dialog, is not used as owner; the box then
    // has none. The help ID is not used here.
    if (pMainWnd != NULL && pMainWnd->m_hWnd != NULL && ::IsWindowEnabled(pMainWnd->m_hWnd))
        hOwner = pMainWnd->m_hWnd;
    return UiMessageBox(hOwner, lpszPrompt, AfxGetAppName(), nType);
}

void CWinApp::OnAppExit()
{
    // Sends WM_CLOSE instead of destroying the window, so the main window's own close handling
    // runs and can still refuse.
    if (m_pMainWnd != NULL && m_pMainWnd->m_hWnd != NULL)
        m_pMainWnd->SendMessage(WM_CLOSE);
}

// ---------------------------------------------------------------------------
// Profile.

void CWinApp::SetRegistryKey(LPCSTR lpszRegistryKey, LPCSTR lpszProfileName)
{
    if (lpszRegistryKey == NULL)
        return;
    // The profile name defaults to the application name, which may not have been worked out yet
    // when this is called early.
    if (lpszProfileName == NULL)
    {
        ResolveNames();
        lpszProfileName = m_pszAppName;
    }
    char* pKey = DuplicateText(lpszRegistryKey);
    char* pProfile = DuplicateText(lpszProfileName);
    // Both copies must exist before anything is replaced, so a shortage of memory keeps the old
    // pair whole. free accepts the one that is NULL.
    if (pKey == NULL || pProfile == NULL)
    {
        free(pKey);
        free(pProfile);
        return;
    }
    // The old strings go only now, after copying, because the arguments may point into them.
    free(m_pszOwnedRegistryKey);
    free(m_pszOwnedProfileName);
    m_pszOwnedRegistryKey = pKey;
    m_pszOwnedProfileName = pProfile;
    m_pszRegistryKey = pKey;
    m_pszProfileName = pProfile;
}

void CWinApp::SetRegistryKey(UINT nIDRegistryKey)
{
    char szKey[256];
    // A missing or empty string leaves the registry key unset, and settings stay where they were.
    if (::LoadStringA(AfxGetResourceHandle(), nIDRegistryKey, szKey, sizeof(szKey)) > 0)
        SetRegistryKey(szKey);
}

// Opens HKEY_CURRENT_USER\Software\<registry key>\<profile name>, creating the last two levels
// when needed. The caller closes the returned key; NULL means no names are set or a step failed.
// The parent keys can be closed here because an open subkey does not depend on them.
HKEY CWinApp::GetAppRegistryKey()
{
    if (m_pszRegistryKey == NULL || m_pszProfileName == NULL)
        return NULL;
    HKEY hSoftKey = NULL;
    HKEY hCompanyKey = NULL;
    HKEY hAppKey = NULL;
    DWORD dw;
    if (::RegOpenKeyExA(HKEY_CURRENT_USER, "Software", 0, KEY_WRITE | KEY_READ, &hSoftKey) == ERROR_SUCCESS)
    {
        if (::RegCreateKeyExA(hSoftKey, m_pszRegistryKey, 0, NULL, REG_OPTION_NON_VOLATILE,
                              KEY_WRITE | KEY_READ, NULL, &hCompanyKey, &dw) == ERROR_SUCCESS)
        {
            ::RegCreateKeyExA(hCompanyKey, m_pszProfileName, 0, NULL, REG_OPTION_NON_VOLATILE,
                              KEY_WRITE | KEY_READ, NULL, &hAppKey, &dw);
            ::RegCloseKey(hCompanyKey);
        }
        ::RegCloseKey(hSoftKey);
    }
    return hAppKey;
}

// Creates the section when it does not exist, even if the caller only wants to read. The caller
// closes the result, and NULL stands for failure.
HKEY CWinApp::GetSectionKey(LPCSTR lpszSection)
{
    if (lpszSection == NULL)
        return NULL;
    HKEY hAppKey = GetAppRegistryKey();
    if (hAppKey == NULL)
        return NULL;
    HKEY hSectionKey = NULL;
    DWORD dw;
    ::RegCreateKeyExA(hAppKey, lpszSection, 0, NULL, REG_OPTION_NON_VOLATILE,
                      KEY_WRITE | KEY_READ, NULL, &hSectionKey, &dw);
    ::RegCloseKey(hAppKey);
    return hSectionKey;
}

// Without a registry key the settings live in "<profile name>.INI".
static void IniFileName(CWinApp* pApp, char* pszFile, int nSize)
{
    LPCSTR pszName = pApp->m_pszProfileName != NULL ? pApp->m_pszProfileName
                   : (pApp->m_pszExeName != NULL ? pApp->m_pszExeName : "App");
    // Leaves room for the extension: with 260 bytes at most 255 characters and the null are
    // copied, and ".INI" brings that to 259 and the null. A name that already contains a dot gets
    // no extension. The result has no directory, so Windows looks for the file in its own
    // directory.
    lstrcpynA(pszFile, pszName, nSize - 4);
    if (strchr(pszFile, '.') == NULL)
        lstrcatA(pszFile, ".INI");
}

UINT CWinApp::GetProfileInt(LPCSTR lpszSection, LPCSTR lpszEntry, int nDefault)
{
    if (m_pszRegistryKey == NULL)
    {
        char szFile[MAX_PATH];
        IniFileName(this, szFile, MAX_PATH);
        return ::GetPrivateProfileIntA(lpszSection, lpszEntry, nDefault, szFile);
    }
    HKEY hSecKey = GetSectionKey(lpszSection);
    if (hSecKey == NULL)
        return (UINT)nDefault;
    DWORD dwValue = 0;
    DWORD dwType = 0;
    DWORD dwCount = sizeof(DWORD);
    LONG lResult = ::RegQueryValueExA(hSecKey, lpszEntry, NULL, &dwType, (LPBYTE)&dwValue, &dwCount);
    ::RegCloseKey(hSecKey);
    // A value of another type or size counts as missing, so the default is returned instead of
    // misread bytes.
    if (lResult == ERROR_SUCCESS && dwType == REG_DWORD && dwCount == sizeof(DWORD))
        return (UINT)dwValue;
    return (UINT)nDefault;
}

BOOL CWinApp::WriteProfileInt(LPCSTR lpszSection, LPCSTR lpszEntry, int nValue)
{
    if (m_pszRegistryKey == NULL)
    {
        char szFile[MAX_PATH];
        char szValue[16];
        IniFileName(this, szFile, MAX_PATH);
        // The longest result, "-2147483648", takes 12 bytes with its null, within the 16
        // available.
        wsprintfA(szValue, "%d", nValue);
        return ::WritePrivateProfileStringA(lpszSection, lpszEntry, szValue, szFile);
    }
    HKEY hSecKey = GetSectionKey(lpszSection);
    if (hSecKey == NULL)
        return FALSE;
    DWORD dwValue = (DWORD)nValue;
    LONG lResult = ::RegSetValueExA(hSecKey, lpszEntry, 0, REG_DWORD, (const BYTE*)&dwValue, sizeof(dwValue));
    ::RegCloseKey(hSecKey);
    return lResult == ERROR_SUCCESS;
}

// The string value lpszEntry of hKey; FALSE when it is missing, of another
// type or unreadable.
static BOOL ReadRegistryString(HKEY hKey, LPCSTR lpszEntry, CString& strValue)
{
    DWORD dwType = 0;
    DWORD dwCount = 0;
    // The first query passes no buffer and gets just the type and the size in bytes.
    if (::RegQueryValueExA(hKey, lpszEntry, NULL, &dwType, NULL, &dwCount) != ERROR_SUCCESS ||
        dwType != REG_SZ)
        return FALSE;
    // For a stored "abc" with its null dwCount is 4. The buffer has one more place for the
    // terminator, so index 4 can be written below, and ReleaseBuffer then sets the length to 3 by
    // looking for the first null.
    LPSTR pBuffer = strValue.GetBufferSetLength((int)dwCount);
    if (pBuffer == NULL)
        return FALSE;
    // If the value has grown since the size was asked for, this query fails and so does the whole
    // read.
    LONG lResult = ::RegQueryValueExA(hKey, lpszEntry, NULL, &dwType, (LPBYTE)pBuffer, &dwCount);
    // A value stored without its null character still ends where it was
    // read (dwCount is within the buffer only when the read succeeded).
    if (lResult == ERROR_SUCCESS)
        pBuffer[dwCount] = '\0';
    strValue.ReleaseBuffer();
    return lResult == ERROR_SUCCESS;
}

CString CWinApp::GetProfileString(LPCSTR lpszSection, LPCSTR lpszEntry, LPCSTR lpszDefault)
{
    CString strValue;
    if (lpszDefault == NULL)
        lpszDefault = "";
    if (m_pszRegistryKey == NULL)
    {
        char szFile[MAX_PATH];
        IniFileName(this, szFile, MAX_PATH);
        // A longer INI value is cut to 4095 characters; the registry path has no such limit.
        char szBuffer[4096];
        ::GetPrivateProfileStringA(lpszSection, lpszEntry, lpszDefault, szBuffer, sizeof(szBuffer), szFile);
        strValue = szBuffer;
        return strValue;
    }
    HKEY hSecKey = GetSectionKey(lpszSection);
    if (hSecKey != NULL)
    {
        BOOL bRead = ReadRegistryString(hSecKey, lpszEntry, strValue);
        ::RegCloseKey(hSecKey);
        if (bRead)
            return strValue;
    }
    // Assigned last, because a failed read may have left something else in strValue.
    strValue = lpszDefault;
    return strValue;
}

BOOL CWinApp::WriteProfileString(LPCSTR lpszSection, LPCSTR lpszEntry, LPCSTR lpszValue)
{
    if (m_pszRegistryKey == NULL)
    {
        char szFile[MAX_PATH];
        IniFileName(this, szFile, MAX_PATH);
        // The INI functions treat NULL the way the registry branch below does: a NULL entry
        // removes the section, a NULL value removes the entry.
        return ::WritePrivateProfileStringA(lpszSection, lpszEntry, lpszValue, szFile);
    }
    if (lpszEntry == NULL)
    {
        // Deletes the section from its parent key. GetSectionKey would not do, since it creates
        // the section and opens it.
        HKEY hAppKey = GetAppRegistryKey();
        if (hAppKey == NULL)
            return FALSE;
        LONG lResult = ::RegDeleteKeyA(hAppKey, lpszSection);
        ::RegCloseKey(hAppKey);
        return lResult == ERROR_SUCCESS;
    }
    HKEY hSecKey = GetSectionKey(lpszSection);
    if (hSecKey == NULL)
        return FALSE;
    LONG lResult;
    // The size written for a string includes its null, so "abc" is stored as 4 bytes.
    if (lpszValue == NULL)
        lResult = ::RegDeleteValueA(hSecKey, lpszEntry);
    else
        lResult = ::RegSetValueExA(hSecKey, lpszEntry, 0, REG_SZ, (const BYTE*)lpszValue,
                                   (DWORD)strlen(lpszValue) + 1);
    ::RegCloseKey(hSecKey);
    return lResult == ERROR_SUCCESS;
}

// On TRUE the caller owns *ppData and releases it with delete[]. Both outputs are cleared first,
// so on FALSE they hold NULL and 0. Neither output pointer may be NULL.
BOOL CWinApp::GetProfileBinary(LPCSTR lpszSection, LPCSTR lpszEntry, LPBYTE* ppData, UINT* pBytes)
{
    *ppData = NULL;
    *pBytes = 0;
    if (m_pszRegistryKey == NULL)
        return FALSE;   // binary values live only in the registry
    HKEY hSecKey = GetSectionKey(lpszSection);
    if (hSecKey == NULL)
        return FALSE;
    DWORD dwType = 0;
    DWORD dwCount = 0;
    LONG lResult = ::RegQueryValueExA(hSecKey, lpszEntry, NULL, &dwType, NULL, &dwCount);
    // An empty value is treated like a missing one, as is a value of any other type.
    if (lResult == ERROR_SUCCESS && dwType == REG_BINARY && dwCount > 0)
    {
        LPBYTE pData = new (std::nothrow) BYTE[dwCount];
        if (pData != NULL)
        {
            // Updates dwCount to the bytes really read, and that is the count the caller gets.
            lResult = ::RegQueryValueExA(hSecKey, lpszEntry, NULL, &dwType, pData, &dwCount);
            if (lResult == ERROR_SUCCESS)
            {
                *ppData = pData;
                *pBytes = dwCount;
            }
            else
            {
                // Nothing was handed out yet, so the buffer must be released here.
                delete[] pData;
            }
        }
    }
    ::RegCloseKey(hSecKey);
    return *ppData != NULL;
}

BOOL CWinApp::WriteProfileBinary(LPCSTR lpszSection, LPCSTR lpszEntry, LPBYTE pData, UINT nBytes)
{
    // Binary data has no INI form here, so writing fails until a registry key is set.
    if (m_pszRegistryKey == NULL)
        return FALSE;
    HKEY hSecKey = GetSectionKey(lpszSection);
    if (hSecKey == NULL)
        return FALSE;
    LONG lResult = ::RegSetValueExA(hSecKey, lpszEntry, 0, REG_BINARY, pData, nBytes);
    ::RegCloseKey(hSecKey);
    return lResult == ERROR_SUCCESS;
}

// ---------------------------------------------------------------------------
// Program entry and exit.

BOOL AFXAPI AfxWinInit(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR lpCmdLine, int nCmdShow)
{
    AfxSetInstanceHandle(hInstance);
    CWinApp* pApp = AfxGetApp();
    if (pApp != NULL)
    {
        pApp->m_hInstance = hInstance;
        pApp->m_hPrevInstance = hPrevInstance;
        // Code reading the command line finds an empty string instead of NULL; being a literal, it
        // must not be written to.
        pApp->m_lpCmdLine = lpCmdLine != NULL ? lpCmdLine : (LPSTR)"";
        pApp->m_nCmdShow = nCmdShow;
    }
    return TRUE;
}

void AFXAPI AfxWinTerm()
{
    AfxDeleteTempMaps();
    if (s_bOleInitialized)
    {
        ::OleUninitialize();
        s_bOleInitialized = FALSE;
    }
}

int AFXAPI AfxWinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR lpCmdLine, int nCmdShow)
{
    // Stays -1 when there is no application object or InitApplication fails; otherwise the code
    // comes from ExitInstance or Run.
    int nReturnCode = -1;
    CWinApp* pApp = AfxGetApp();
    if (pApp != NULL && AfxWinInit(hInstance, hPrevInstance, lpCmdLine, nCmdShow) &&
        pApp->InitApplication())
    {
        if (!pApp->InitInstance())
        {
            // The exit hook frees what a half-done start-up made.
            if (pApp->m_pMainWnd != NULL && pApp->m_pMainWnd->m_hWnd != NULL)
                pApp->m_pMainWnd->DestroyWindow();
            nReturnCode = pApp->ExitInstance();
        }
        else
        {
            nReturnCode = pApp->Run();
        }
    }
    // Reached on every path through this function, including a failed start, so OLE is closed
    // whenever it was opened.
    AfxWinTerm();
    return nReturnCode;
}

BOOL AFXAPI AfxOleInit()
{
    // Repeated calls succeed without another OleInitialize, which keeps it paired with the single
    // OleUninitialize in AfxWinTerm.
    if (s_bOleInitialized)
        return TRUE;
    // S_FALSE, meaning OLE was already up on this thread, passes as success and needs the matching
    // uninitialize as well.
    HRESULT hr = ::OleInitialize(NULL);
    if (FAILED(hr))
        return FALSE;
    s_bOleInitialized = TRUE;
    return TRUE;
}

void AFXAPI AfxEnableControlContainer()
{
    // No control containment: nothing the programs host needs it.
}

int AFXAPI AfxMessageBox(LPCSTR lpszText, UINT nType, UINT nIDHelp)
{
    // With an application object its virtual DoMessageBox decides, so a program can override all
    // its boxes in one place. Without one the box gets no owner and an empty caption.
    CWinApp* pApp = AfxGetApp();
    if (pApp != NULL)
        return pApp->DoMessageBox(lpszText, nType, nIDHelp);
    return UiMessageBox(NULL, lpszText, "", nType);
}

int AFXAPI AfxMessageBox(UINT nIDPrompt, UINT nType, UINT nIDHelp)
{
    CString strPrompt;
    strPrompt.LoadString(nIDPrompt);
    // A missing string still shows something useful: ID 105 gives "Error 105."
    if (strPrompt.IsEmpty())
        strPrompt.Format("Error %u.", nIDPrompt);
    // -1 means no help ID was given, and the prompt's own ID takes its place.
    if (nIDHelp == (UINT)-1)
        nIDHelp = nIDPrompt;
    return AfxMessageBox(strPrompt, nType, nIDHelp);
}
