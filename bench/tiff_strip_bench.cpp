// The cost of a TIFF import by its strip layout: for each file, read through the imaging
// library as the editor's import reads it, in a process of its own so that its peaks are the
// file's, it prints the outcome, the seconds, and how far the process's peak working set rose
// over what it held before the load.
// Usage: tiff_strip_bench.exe [FILE...]
//        tiff_strip_bench.exe --editor EDITOR.exe FILE
// With --editor it starts that editor (on a display), imports FILE as the start picture through
// the Import dialog, and prints the message the editor answers with, the seconds from the
// dialog's OK to it, and the editor's peak working set before and after.
// Without files it writes and measures three layouts of one strip of zeros each:
//   4000 x 4000 RGB of 16-bit samples, PackBits
//   4000 x 4000 of eight 16-bit samples, LZW
//   8192 x 8192 of eight 16-bit samples, Deflate (1 GiB decoded from 1 MB)
#include "bench/EditorWindows.h"
#include "imaging/ImagingConst.h"
#include "imaging/LBitmap.h"
#include "imaging/LFile.h"

#include <windows.h>
#include <psapi.h>
#include <zlib.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace
{
typedef std::vector<unsigned char> Bytes;

double Seconds()
{
    static LARGE_INTEGER f = [] { LARGE_INTEGER v; QueryPerformanceFrequency(&v); return v; }();
    LARGE_INTEGER c;
    QueryPerformanceCounter(&c);
    return (double)c.QuadPart / (double)f.QuadPart;
}

PROCESS_MEMORY_COUNTERS Counters(HANDLE process = GetCurrentProcess())
{
    typedef BOOL(WINAPI * Query)(HANDLE, PROCESS_MEMORY_COUNTERS*, DWORD);
    static Query query = (Query)(void*)GetProcAddress(GetModuleHandleA("kernel32.dll"), "K32GetProcessMemoryInfo");
    PROCESS_MEMORY_COUNTERS counters = {};
    counters.cb = sizeof(counters);
    if (query)
        query(process, &counters, sizeof(counters));
    return counters;
}

const char* StatusName(int status)
{
    switch (status)
    {
    case IMG_SUCCESS: return "accepted";
    case IMG_ERR_NO_MEMORY: return "out of memory";
    case IMG_ERR_FILE_CORRUPT: return "damaged";
    case IMG_ERR_UNSUPPORTED: return "unsupported";
    case IMG_ERR_TOO_LARGE: return "too large";
    default: return "cannot open";
    }
}

// One file, in this process: the line of figures.
int MeasureOne(const char* path)
{
    const PROCESS_MEMORY_COUNTERS before = Counters();
    LBitmap bitmap;
    LFile file;
    file.SetBitmap(&bitmap);
    file.SetFileName(path);
    const double t0 = Seconds();
    const int status = file.LoadBitmapA(0, 4, 0);
    const double seconds = Seconds() - t0;
    const PROCESS_MEMORY_COUNTERS after = Counters();
    const double mb = 1024.0 * 1024.0;
    char picture[64] = "";
    if (status == IMG_SUCCESS)
        snprintf(picture, sizeof(picture), ", %d x %d, %.0f MB picture", bitmap.GetWidth(), bitmap.GetHeight(),
                 (double)bitmap.GetWidth() * bitmap.GetHeight() * bitmap.GetBitsPerPixel() / 8 / mb);
    printf("%-60s %s%s: %.2f s, peak working set +%.0f MB\n", path, StatusName(status), picture, seconds,
           (double)(after.PeakWorkingSetSize - before.PeakWorkingSetSize) / mb);
    fflush(stdout);
    return 0;
}

using bench::EditorWindows;

const int kFileNameBox = 0x47C;
const UINT kImportStartCommand = 33141;

EditorWindows Look(DWORD pid)
{
    EditorWindows w = {pid, kFileNameBox, NULL, NULL, NULL};
    EnumWindows(bench::FindEditorWindows, (LPARAM)&w);
    return w;
}

std::string MessageText(HWND box)
{
    std::string all;
    char text[512];
    for (HWND c = GetWindow(box, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT))
    {
        char cls[32] = "";
        GetClassNameA(c, cls, sizeof(cls));
        if (_stricmp(cls, "Static") == 0 && GetWindowTextA(c, text, sizeof(text)) > 0)
            all += std::string(all.empty() ? "" : " ") + text;
    }
    return all;
}

void MeasureEditor(const char* editor, const char* path)
{
    std::string command = std::string("\"") + editor + "\"";
    STARTUPINFOA startup = {};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process = {};
    if (!CreateProcessA(editor, &command[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
    {
        printf("the editor did not start\n");
        return;
    }
    const double mb = 1024.0 * 1024.0;
    std::string outcome = "no answer in 10 minutes";
    double seconds = 0;
    PROCESS_MEMORY_COUNTERS before = {}, after = {};
    // Up, with any notice about the display dismissed.
    EditorWindows w = {};
    for (int i = 0; i < 600 && WaitForSingleObject(process.hProcess, 500) == WAIT_TIMEOUT; ++i)
    {
        w = Look(process.dwProcessId);
        if (w.message)
            SendMessageA(w.message, WM_COMMAND, IDOK, 0);
        else if (w.frame && i > 10)
            break;
    }
    PostMessageA(w.frame, WM_COMMAND, kImportStartCommand, 0);
    for (int i = 0; i < 600 && !w.dialog && WaitForSingleObject(process.hProcess, 100) == WAIT_TIMEOUT; ++i)
        w = Look(process.dwProcessId);
    if (w.dialog)
    {
        Sleep(1000);
        SendMessageA(GetDlgItem(w.dialog, kFileNameBox), WM_SETTEXT, 0, (LPARAM)path);
        before = Counters(process.hProcess);
        const double t0 = Seconds();
        PostMessageA(w.dialog, WM_COMMAND, IDOK, 0);
        while (Seconds() - t0 < 600 && WaitForSingleObject(process.hProcess, 50) == WAIT_TIMEOUT)
        {
            w = Look(process.dwProcessId);
            if (w.message)
            {
                seconds = Seconds() - t0;
                outcome = "\"" + MessageText(w.message) + "\"";
                break;
            }
        }
        if (WaitForSingleObject(process.hProcess, 0) == WAIT_OBJECT_0)
            outcome = "the editor ended";
        after = Counters(process.hProcess);
    }
    else
        outcome = "no file dialog";
    printf("%s: %s after %.2f s; editor's peak working set %.0f MB before, %.0f MB after\n", path, outcome.c_str(),
           seconds, (double)before.PeakWorkingSetSize / mb, (double)after.PeakWorkingSetSize / mb);
    fflush(stdout);
    TerminateProcess(process.hProcess, 0);
    WaitForSingleObject(process.hProcess, 10000);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
}

// Runs this program on one file in a process of its own.
void MeasureInChild(const std::string& path)
{
    char self[MAX_PATH];
    GetModuleFileNameA(nullptr, self, MAX_PATH);
    std::string command = std::string("\"") + self + "\" --one \"" + path + "\"";
    STARTUPINFOA startup = {};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process = {};
    std::vector<char> line(command.begin(), command.end());
    line.push_back(0);
    if (!CreateProcessA(nullptr, line.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &process))
    {
        printf("%s: cannot start the measuring process\n", path.c_str());
        return;
    }
    WaitForSingleObject(process.hProcess, INFINITE);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
}

void Le16(Bytes& b, unsigned int v)
{
    b.push_back((unsigned char)v);
    b.push_back((unsigned char)(v >> 8));
}

void Le32(Bytes& b, unsigned int v)
{
    for (int i = 0; i < 4; ++i)
        b.push_back((unsigned char)(v >> (8 * i)));
}

// A little-endian RGB file of `samples` 16-bit samples a pixel in the one strip given.
Bytes OneStripTiff(unsigned int width, unsigned int height, unsigned int samples, unsigned int compression,
                   const Bytes& strip)
{
    Bytes f = { 'I', 'I', 42, 0 };
    const unsigned int bits = 8, data = bits + 2 * samples;
    Le32(f, data + (unsigned int)strip.size());
    for (unsigned int s = 0; s < samples; ++s)
        Le16(f, 16);
    f.insert(f.end(), strip.begin(), strip.end());
    const unsigned int entries[][4] = { { 256, 4, 1, width }, { 257, 4, 1, height }, { 258, 3, samples, bits },
                                        { 259, 3, 1, compression }, { 262, 3, 1, 2 }, { 273, 4, 1, data },
                                        { 277, 3, 1, samples }, { 278, 4, 1, height },
                                        { 279, 4, 1, (unsigned int)strip.size() } };
    Le16(f, sizeof(entries) / sizeof(entries[0]));
    for (const auto& e : entries)
    {
        Le16(f, e[0]);
        Le16(f, e[1]);
        Le32(f, e[2]);
        if (e[1] == 3 && e[2] == 1)
        {
            Le16(f, e[3]);
            Le16(f, 0);
        }
        else
            Le32(f, e[3]);
    }
    Le32(f, 0);
    return f;
}

Bytes PackBitsZeros(size_t bytes)
{
    Bytes out;
    for (size_t done = 0; done < bytes; done += 128)
    {
        size_t n = bytes - done < 128 ? bytes - done : 128;
        out.push_back((unsigned char)(257 - n));   // n >= 2 here: sizes are even
        out.push_back(0);
    }
    return out;
}

// LZW of zeros: each code the longest string of zeros the table holds, which the next entry
// makes one longer; a clear code before the table fills.
Bytes LzwZeros(size_t bytes)
{
    Bytes out;
    unsigned int bits = 0, count = 0;
    int width = 9, readerNext = 258, longest = 1;
    bool afterClear = true;
    auto put = [&](int code) {
        bits = (bits << width) | (unsigned int)code;
        for (count += width; count >= 8; count -= 8)
            out.push_back((unsigned char)(bits >> (count - 8)));
        if (code == 256)
        {
            width = 9;
            readerNext = 258;
            afterClear = true;
            longest = 1;
            return;
        }
        if (!afterClear && readerNext < 4096)
            ++readerNext;
        afterClear = false;
        if (readerNext >= (1 << width) - 1 && width < 12)
            ++width;
    };
    put(256);
    size_t done = 0;
    while (done < bytes)
    {
        size_t n = bytes - done < (size_t)longest ? bytes - done : (size_t)longest;
        put(n == 1 ? 0 : 256 + (int)n);
        done += n;
        if (longest < 3800)
            ++longest;
        else if (done < bytes)
            put(256);
    }
    put(257);
    if (count)
        out.push_back((unsigned char)(bits << (8 - count)));
    return out;
}

Bytes DeflateZeros(size_t bytes)
{
    z_stream z = {};
    deflateInit(&z, 9);
    const Bytes zeros(1 << 20, 0);
    Bytes out;
    unsigned char piece[65536];
    size_t given = 0;
    int rc = Z_OK;
    while (rc == Z_OK)
    {
        if (z.avail_in == 0 && given < bytes)
        {
            const size_t n = bytes - given < zeros.size() ? bytes - given : zeros.size();
            z.next_in = (Bytef*)zeros.data();
            z.avail_in = (uInt)n;
            given += n;
        }
        z.next_out = piece;
        z.avail_out = sizeof(piece);
        rc = deflate(&z, given == bytes ? Z_FINISH : Z_NO_FLUSH);
        out.insert(out.end(), piece, piece + (sizeof(piece) - z.avail_out));
    }
    deflateEnd(&z);
    return out;
}

std::string WriteTemp(const char* name, const Bytes& bytes)
{
    char folder[MAX_PATH];
    GetTempPathA(MAX_PATH, folder);
    std::string path = std::string(folder) + name;
    FILE* f = fopen(path.c_str(), "wb");
    if (f)
    {
        fwrite(bytes.data(), 1, bytes.size(), f);
        fclose(f);
    }
    return path;
}
} // namespace

int main(int argc, char** argv)
{
    if (argc == 3 && strcmp(argv[1], "--one") == 0)
        return MeasureOne(argv[2]);
    if (argc == 4 && strcmp(argv[1], "--editor") == 0)
    {
        MeasureEditor(argv[2], argv[3]);
        return 0;
    }
    std::vector<std::string> files;
    for (int i = 1; i < argc; ++i)
        files.push_back(argv[i]);
    if (files.empty())
    {
        files.push_back(WriteTemp("vq_tiff_4000_rgb16_packbits.tif",
                                  OneStripTiff(4000, 4000, 3, 32773, PackBitsZeros((size_t)4000 * 4000 * 6))));
        files.push_back(WriteTemp("vq_tiff_4000_8x16_lzw.tif",
                                  OneStripTiff(4000, 4000, 8, 5, LzwZeros((size_t)4000 * 4000 * 16))));
        files.push_back(WriteTemp("vq_tiff_8192_8x16_deflate.tif",
                                  OneStripTiff(8192, 8192, 8, 8, DeflateZeros((size_t)8192 * 8192 * 16))));
    }
    for (const std::string& path : files)
        MeasureInChild(path);
    for (size_t i = 1; argc == 1 && i <= files.size(); ++i)
        DeleteFileA(files[i - 1].c_str());
    return 0;
}
