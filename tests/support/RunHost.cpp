/*
 * Runs a host command by writing a shell script under /tmp, starting it through CreateProcess and
 * polling until the script's status file appears. That file is the one sign that the command has
 * ended, so the script creates it last. The helpers prepare a command line: they tell whether a
 * host shell can be reached, translate paths and quote arguments.
 */
#include "RunHost.h"
#include "tests/support/FileBytes.h"
#include <windows.h>
#include <cstdio>
#include <cstdlib>

namespace
{
bool FileExists(const std::string& path)
{
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// Host /tmp as the Windows side sees it (Wine maps / to drive Z:).
std::string WindowsTmp(const std::string& name)
{
    return "Z:\\tmp\\" + name;
}
}

bool HostCommandsAvailable()
{
    // Wine's ntdll exports wine_get_version and the one of Windows does not; the shell is then
    // looked for through drive Z:.
    HMODULE ntdll = GetModuleHandleA("ntdll.dll");
    return ntdll && GetProcAddress(ntdll, "wine_get_version") && FileExists("Z:\\bin\\sh");
}

std::string ShellQuote(const std::string& text)
{
    std::string quoted = "'";
    for (char c : text)
    {
        // Nothing can be escaped inside single quotes, so a quote closes the string, adds an
        // escaped quote and opens it again: it's becomes 'it'\''s'.
        if (c == '\'')
            quoted += "'\\''";
        else
            quoted += c;
    }
    return quoted + "'";
}

std::string HostPathOf(const std::string& windowsPath)
{
    typedef char*(CDECL * UnixNameFn)(LPCWSTR);
    HMODULE kernel = GetModuleHandleA("kernel32.dll");
    UnixNameFn toUnix = kernel ? (UnixNameFn)GetProcAddress(kernel, "wine_get_unix_file_name") : nullptr;
    if (!toUnix)
        return std::string();
    // The length of -1 makes the count include the terminating null, so the second call fills the
    // buffer exactly.
    int n = MultiByteToWideChar(CP_ACP, 0, windowsPath.c_str(), -1, nullptr, 0);
    std::wstring wide(n > 0 ? n : 1, L'\0');
    MultiByteToWideChar(CP_ACP, 0, windowsPath.c_str(), -1, &wide[0], n);
    char* unixName = toUnix(wide.c_str());
    if (!unixName)
        return std::string();
    std::string result(unixName);
    // The name was allocated on the process heap and belongs to the caller.
    HeapFree(GetProcessHeap(), 0, unixName);
    return result;
}

int RunHostCommand(const char* unixCommandLine, std::string* output)
{
    static LONG counter = 0;
    char id[64];
    // The process id keeps parallel programs apart, the counter the calls within one.
    std::snprintf(id, sizeof(id), "vqhost_%lu_%ld", GetCurrentProcessId(), InterlockedIncrement(&counter));
    // The same three files by their host names (in the script) and their Windows names.
    std::string host = std::string("/tmp/") + id;
    std::string win = WindowsTmp(id);
    std::string scriptWin = win + ".sh", outWin = win + ".out", rcWin = win + ".rc";

    // The status is written under another name and then renamed, so the poll can't find a
    // half-written file. The newline before the closing parenthesis keeps a comment at the end of
    // the command from swallowing it.
    std::string text = "( " + std::string(unixCommandLine) + "\n) > " + host + ".out 2>&1 </dev/null\n" +
                       "echo $? > " + host + ".rc.tmp\nmv " + host + ".rc.tmp " + host + ".rc\n";
    if (!testsupport::WriteFileBytes(scriptWin, text))
        return -1;

    STARTUPINFOA si = {};
    si.cb = sizeof(si);
    PROCESS_INFORMATION pi = {};
    std::string commandLine = "/bin/sh " + host + ".sh";
    if (!CreateProcessA(nullptr, &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi))
    {
        DeleteFileA(scriptWin.c_str());
        return -1;
    }
    // Wine gives no real handle for a Unix process; close whatever came back.
    if (pi.hProcess)
        CloseHandle(pi.hProcess);
    if (pi.hThread)
        CloseHandle(pi.hThread);

    const DWORD kLimitMs = 5 * 60 * 1000;
    DWORD waited = 0;
    while (!FileExists(rcWin) && waited < kLimitMs)
    {
        Sleep(10);
        waited += 10;
    }
    int status = -1;
    std::string rcText;
    if (FileExists(rcWin) && testsupport::AppendFileBytes(rcWin, &rcText))
        status = std::atoi(rcText.c_str());
    if (output)
    {
        output->clear();
        testsupport::AppendFileBytes(outWin, output);
    }
    DeleteFileA(scriptWin.c_str());
    DeleteFileA(outWin.c_str());
    DeleteFileA(rcWin.c_str());
    return status;
}
