#pragma once
#include <string>

// Running programs of the Linux host from a test program under Wine. Wine starts a Unix
// executable named in CreateProcess, but hands back no handle to wait on and no exit
// code, so the command runs from a small shell script that writes its output and exit
// status to files under /tmp, and the caller polls for the status file.

// Runs unixCommandLine with /bin/sh; stdout and stderr go to *output (when given).
// Returns the command's exit status, or -1 when it could not be started or did not end
// within five minutes.
int RunHostCommand(const char* unixCommandLine, std::string* output);

// Whether host commands can run here (we are under Wine).
bool HostCommandsAvailable();

// The host path of a Windows path (through Wine), e.g. C:\users\x\Temp\a.png ->
// /root/.wine/drive_c/users/x/Temp/a.png. Empty when it cannot be mapped.
std::string HostPathOf(const std::string& windowsPath);

// Quotes text as one argument for /bin/sh.
std::string ShellQuote(const std::string& text);
