// The application object: start-up and exit hooks around the message
// loop, the program's name and command line, and its profile (settings
// under HKEY_CURRENT_USER\Software\<company>\<application>\<section>).
// The program defines one global object of a class derived from it.
#pragma once
#include "framework/AfxDefs.h"
#include "framework/CWinThread.h"
#include "framework/CString.h"

class CDocument;

class CWinApp : public CWinThread
{
    DECLARE_DYNAMIC(CWinApp)
public:
    // With no name the string AFX_IDS_APP_TITLE names the application,
    // else the program file's base name.
    explicit CWinApp(LPCSTR lpszAppName = NULL);
    virtual ~CWinApp();

    HINSTANCE m_hInstance;
    HINSTANCE m_hPrevInstance;
    LPSTR m_lpCmdLine;         // the command line after the program path
    int m_nCmdShow;
    LPCSTR m_pszAppName;
    LPCSTR m_pszRegistryKey;   // company key, NULL: settings in an .INI file
    LPCSTR m_pszProfileName;   // application key (or .INI file name)
    LPCSTR m_pszExeName;
    LPCSTR m_pszHelpFilePath;

    virtual BOOL InitApplication();
    virtual BOOL InitInstance();
    virtual int ExitInstance();
    virtual int Run();
    virtual BOOL OnIdle(LONG lCount);
    // Opens a file handed to the program (dropped on a frame). NULL here.
    virtual CDocument* OpenDocumentFile(LPCSTR lpszFileName);
    virtual int DoMessageBox(LPCSTR lpszPrompt, UINT nType, UINT nIDPrompt);

    // Profile in HKCU\Software\<lpszRegistryKey>\<profile name>. The profile
    // name is lpszProfileName when given, else the application name.
    void SetRegistryKey(LPCSTR lpszRegistryKey, LPCSTR lpszProfileName = NULL);
    void SetRegistryKey(UINT nIDRegistryKey);
    void SetAppName(LPCSTR lpszAppName);
    // Opened keys (the caller closes them); NULL without a registry key.
    HKEY GetAppRegistryKey();
    HKEY GetSectionKey(LPCSTR lpszSection);

    UINT GetProfileInt(LPCSTR lpszSection, LPCSTR lpszEntry, int nDefault);
    BOOL WriteProfileInt(LPCSTR lpszSection, LPCSTR lpszEntry, int nValue);
    CString GetProfileString(LPCSTR lpszSection, LPCSTR lpszEntry, LPCSTR lpszDefault = NULL);
    // A NULL value removes the entry; a NULL entry removes the section.
    BOOL WriteProfileString(LPCSTR lpszSection, LPCSTR lpszEntry, LPCSTR lpszValue);
    // *ppData is allocated with new[] (the caller delete[]s it); FALSE and
    // NULL when the entry is missing or memory is short.
    BOOL GetProfileBinary(LPCSTR lpszSection, LPCSTR lpszEntry, LPBYTE* ppData, UINT* pBytes);
    BOOL WriteProfileBinary(LPCSTR lpszSection, LPCSTR lpszEntry, LPBYTE pData, UINT nBytes);

    HCURSOR LoadCursor(LPCSTR lpszResourceName) const
        { return ::LoadCursorA(AfxGetResourceHandle(), lpszResourceName); }
    HCURSOR LoadCursor(UINT nIDResource) const
        { return ::LoadCursorA(AfxGetResourceHandle(), MAKEINTRESOURCEA(nIDResource)); }
    HCURSOR LoadStandardCursor(LPCSTR lpszCursorName) const { return ::LoadCursorA(NULL, lpszCursorName); }
    HCURSOR LoadOEMCursor(UINT nIDCursor) const { return ::LoadCursorA(NULL, MAKEINTRESOURCEA(nIDCursor)); }
    HICON LoadIcon(LPCSTR lpszResourceName) const
        { return ::LoadIconA(AfxGetResourceHandle(), lpszResourceName); }
    HICON LoadIcon(UINT nIDResource) const
        { return ::LoadIconA(AfxGetResourceHandle(), MAKEINTRESOURCEA(nIDResource)); }
    HICON LoadStandardIcon(LPCSTR lpszIconName) const { return ::LoadIconA(NULL, lpszIconName); }

protected:
    afx_msg void OnAppExit();

    DECLARE_MESSAGE_MAP()

private:
    char* m_pszOwnedAppName;
    char* m_pszOwnedRegistryKey;
    char* m_pszOwnedProfileName;
    char* m_pszOwnedExeName;
    void ResolveNames();
};

CWinApp* AFXAPI AfxGetApp();
LPCSTR AFXAPI AfxGetAppName();
// Fills the application's instance, command line and names; called by the
// program entry before InitInstance.
BOOL AFXAPI AfxWinInit(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR lpCmdLine, int nCmdShow);
// The program: InitInstance, the message loop, ExitInstance (which runs
// also when InitInstance fails). Returns the exit code.
int AFXAPI AfxWinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR lpCmdLine, int nCmdShow);
void AFXAPI AfxWinTerm();
// OLE for the thread (released at exit). FALSE when it cannot start.
BOOL AFXAPI AfxOleInit();
void AFXAPI AfxEnableControlContainer();
// The application's message box (through the modal seam); the caption is
// the application name.
int AFXAPI AfxMessageBox(LPCSTR lpszText, UINT nType = MB_OK, UINT nIDHelp = 0);
int AFXAPI AfxMessageBox(UINT nIDPrompt, UINT nType = MB_OK, UINT nIDHelp = (UINT)-1);
