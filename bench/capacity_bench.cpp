// How many 4000 x 4000 pictures a project can hold and still open and play in the built editor:
// for each count, writes a project of that many pictures (the first two the sequence's start and
// end), starts the editor on it, waits until it has opened the project or shown a message, then
// starts playback and checks that the animation pane changes. Prints per count the outcome, the
// seconds to open and the editor's address space (committed, and the largest free block).
// With -t it runs the Image Toolbox on the start picture instead of playing: each operation that
// can grow memory, then Apply and Close, with the address space after each and what became of
// the edit (kept, or the message that refused it).
// Run it in the word size whose editor is asked about; the editor must be shown on a display.
// Usage: capacity_bench.exe EDITOR.exe [-sWIDTHxHEIGHT] [-t] COUNT...  (animation size, default 160 x 120)
//        capacity_bench.exe EDITOR.exe [-t] -pPROJECT...  (a project file as it is)
#include "bench/BenchSupport.h"
#include "bench/EditorWindows.h"
#include "editor/app/CEditorApp.h"
#include "editor/app/LanguageText.h"
#include "engine/PngIo.h"
#include "engine/ProjectFormat.h"
#include "engine/RawFile.h"

#include <commctrl.h>

#include <cstdlib>
#include <cstring>
#include <string>

namespace
{
using bench::Now;

const int kSide = 4000;
const UINT kPlayCommand = 32986;

std::string TempFile(const char* name)
{
    char folder[MAX_PATH];
    GetTempPathA(MAX_PATH, folder);
    return std::string(folder) + name;
}

bool ReadAll(const std::string& path, std::string* bytes)
{
    HANDLE h = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, NULL, OPEN_EXISTING, 0, NULL);
    if (h == INVALID_HANDLE_VALUE)
        return false;
    const DWORD size = GetFileSize(h, NULL);
    bytes->resize(size);
    DWORD got = 0;
    const BOOL ok = size == 0 || ReadFile(h, &(*bytes)[0], size, &got, NULL);
    CloseHandle(h);
    return ok && got == size;
}

bool WriteAll(const std::string& path, const std::string& bytes)
{
    HANDLE h = CreateFileA(path.c_str(), GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, 0, NULL);
    if (h == INVALID_HANDLE_VALUE)
        return false;
    DWORD put = 0;
    const BOOL ok = WriteFile(h, bytes.data(), (DWORD)bytes.size(), &put, NULL);
    CloseHandle(h);
    return ok && put == bytes.size();
}

// The PNG datastream of a 4000 x 4000 picture of gradients, running the other way when flipped.
bool BigPng(std::string* png, bool flipped)
{
    CPicture picture(kSide, kSide);
    if (!picture.m_bValid)
        return false;
    for (int y = 0; y < kSide; ++y)
    {
        BYTE* row = picture.GetPixelAddress(0, y);
        for (int x = 0; x < kSide; ++x)
        {
            const int u = flipped ? kSide - 1 - x : x;
            row[3 * x] = (BYTE)(u / 16);
            row[3 * x + 1] = (BYTE)(y / 16);
            row[3 * x + 2] = (BYTE)((u + y) / 32);
        }
    }
    const std::string path = TempFile("vq_capacity.png");
    RawFile file;
    PngIo io;
    if (!file.OpenWrite(path.c_str()) || !io.WritePng(picture.m_pDib, &file))
        return false;
    file.Close();
    const bool ok = ReadAll(path, png);
    DeleteFileA(path.c_str());
    return ok;
}

// The editor's own writer makes the project with pictures of one pixel; their records are then
// replaced by records of the big picture, and the table by one pointing at them.
bool WriteProject(CEditorApp& app, int count, const std::string* pngs, int width, int height, const std::string& path)
{
    MorphDocument& doc = app.m_Doc;
    app.ResetDocument(SequenceMorphing);
    doc.m_nWidth = width;
    doc.m_nHeight = height;
    for (int j = 0; j < count; ++j)
    {
        CPicture* picture = new CPicture(1, 1);
        sprintf(picture->m_szName, "picture%02d.png", j);
        doc.m_Images[j].m_pPicture = picture;
    }
    doc.m_nImages = count;
    doc.GetCurrentSequence()->m_nStartImage = 0;
    doc.GetCurrentSequence()->m_nEndImage = count > 1 ? 1 : 0;
    const std::string small = TempFile("vq_capacity_small.vqf");
    if (!app.m_ProjectFile.SaveProject(small.c_str()))
        return false;
    std::string bytes;
    const bool read = ReadAll(small, &bytes);
    DeleteFileA(small.c_str());
    if (!read)
        return false;
    const size_t tablePos = doc.m_Images[0].m_nRecordStart - 8u * (size_t)count;
    std::string out = bytes.substr(0, tablePos);
    std::string records;
    unsigned table[MaxImages][2];
    size_t at = tablePos + 8u * (size_t)count;
    for (int j = 0; j < count; ++j)
    {
        const int side[2] = {kSide, kSide};
        table[j][0] = (unsigned)(at + records.size());
        records.append(bytes, doc.m_Images[j].m_nRecordStart, ProjectFormat::NameSize);
        records.append((const char*)side, sizeof(side));
        records += pngs[j & 1];
        table[j][1] = (unsigned)(at + records.size());
    }
    out.append((const char*)table, 8u * (size_t)count);
    out += records;
    return WriteAll(path, out);
}

// The Image Toolbox's Apply button: the dialog that has it is the toolbox, not a message box.
const int kToolboxApply = 1186;

using Windows = bench::EditorWindows;

// The texts of a message box: its caption and its static texts.
std::string MessageText(HWND box)
{
    char text[512] = "";
    GetWindowTextA(box, text, sizeof(text));
    std::string all = text;
    for (HWND c = GetWindow(box, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT))
    {
        char cls[32] = "";
        GetClassNameA(c, cls, sizeof(cls));
        if (_stricmp(cls, "Static") == 0 && GetWindowTextA(c, text, sizeof(text)) > 0)
            all += std::string(": ") + text;
    }
    return all;
}

// Committed and reserved bytes and the largest free block of the process's address space, in MB.
void AddressSpace(HANDLE process, double* committed, double* largestFree, double* reserved = nullptr)
{
    *committed = 0;
    *largestFree = 0;
    if (reserved)
        *reserved = 0;
    MEMORY_BASIC_INFORMATION mbi;
    for (char* p = 0; VirtualQueryEx(process, p, &mbi, sizeof(mbi)) == sizeof(mbi);
         p = (char*)mbi.BaseAddress + mbi.RegionSize)
    {
        const double mb = (double)mbi.RegionSize / (1024.0 * 1024.0);
        if (mbi.State == MEM_COMMIT)
            *committed += mb;
        else if (mbi.State == MEM_RESERVE && reserved)
            *reserved += mb;
        else if (mbi.State == MEM_FREE && mb > *largestFree)
            *largestFree = mb;
        if ((char*)mbi.BaseAddress + mbi.RegionSize <= p)
            break;
    }
}

unsigned Checksum(HWND wnd)
{
    RECT r;
    GetClientRect(wnd, &r);
    HDC screen = GetDC(wnd);
    HDC mem = CreateCompatibleDC(screen);
    HBITMAP bmp = CreateCompatibleBitmap(screen, r.right, r.bottom);
    HGDIOBJ old = SelectObject(mem, bmp);
    BitBlt(mem, 0, 0, r.right, r.bottom, screen, 0, 0, SRCCOPY);
    SelectObject(mem, old);
    BITMAPINFO bi = {};
    bi.bmiHeader.biSize = sizeof(bi.bmiHeader);
    bi.bmiHeader.biWidth = r.right;
    bi.bmiHeader.biHeight = -r.bottom;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    std::vector<unsigned> pixels((size_t)r.right * (size_t)(r.bottom > 0 ? r.bottom : 0));
    if (!pixels.empty())
        GetDIBits(mem, bmp, 0, r.bottom, pixels.data(), &bi, DIB_RGB_COLORS);
    DeleteObject(bmp);
    DeleteDC(mem);
    ReleaseDC(wnd, screen);
    unsigned sum = 0;
    for (unsigned v : pixels)
        sum = sum * 31 + v;
    return sum;
}

// Closes a message box the editor shows for information only: the renderer falling back to
// software drawing. True when it was one.
bool DismissNotice(HWND box, std::string* notes)
{
    const std::string text = MessageText(box);
    if (text.find("OpenGL") == std::string::npos)
        return false;
    *notes += " (noted: " + text + ")";
    SendMessageA(box, WM_COMMAND, IDOK, 0);
    return true;
}

// The editor's visible windows once the project is open, or a message box; false when the
// wait ran out or the editor ended.
bool WaitForOpen(HANDLE process, const std::string& name, Windows* w, std::string* notes)
{
    const double t0 = Now();
    while (Now() - t0 < 1800000.0 && WaitForSingleObject(process, 500) == WAIT_TIMEOUT)
    {
        w->frame = w->message = NULL;
        EnumWindows(bench::FindEditorWindows, (LPARAM)w);
        if (w->message && DismissNotice(w->message, notes))
            continue;
        char title[512] = "";
        if (w->frame)
            GetWindowTextA(w->frame, title, sizeof(title));
        if (w->message || strstr(title, name.c_str()))
            return !w->message;
    }
    return false;
}


// The Image Toolbox driven from outside, as a user would: its controls get the messages their
// clicks and drags send, and every step waits until the editor is idle again.
namespace toolbox
{
const UINT kStartImageToolBox = 33221;
const int kApply = kToolboxApply;
const int kPreviewId = 100;
const int kStrengthSlider = 1050;

struct Editor
{
    HANDLE process;
    DWORD pid;
    HWND frame;
};

struct Found
{
    HWND toolbox;
    HWND box;
};

Found Look(const Editor& e)
{
    Windows w = {e.pid, kToolboxApply, NULL, NULL, NULL};
    EnumWindows(bench::FindEditorWindows, (LPARAM)&w);
    return Found{w.dialog, w.message};
}

// Sends a message and waits until the editor has handled it; a message box shown meanwhile is
// noted and closed. False when the editor ended or stayed busy for half an hour.
bool Act(const Editor& e, HWND target, UINT message, WPARAM wParam, LPARAM lParam, std::string* boxes)
{
    DWORD_PTR result = 0;
    const double t0 = Now();
    bool sent = SendMessageTimeoutA(target, message, wParam, lParam, SMTO_NORMAL, 2000, &result) != 0;
    while (Now() - t0 < 1800000.0)
    {
        if (WaitForSingleObject(e.process, 0) != WAIT_TIMEOUT)
            return false;
        const Found f = Look(e);
        if (f.box)
        {
            *boxes += (boxes->empty() ? "" : "; ") + MessageText(f.box);
            PostMessageA(f.box, WM_COMMAND, IDOK, 0);
            Sleep(500);
            sent = false;
            continue;
        }
        if (sent)
        {
            // A box that comes up as the handler ends is still seen.
            Sleep(300);
            if (!Look(e).box)
                return true;
            continue;
        }
        sent = SendMessageTimeoutA(e.frame, WM_NULL, 0, 0, SMTO_NORMAL, 2000, &result) != 0;
    }
    return false;
}

BOOL CALLBACK FindTab(HWND hWnd, LPARAM lParam)
{
    char cls[64] = "";
    GetClassNameA(hWnd, cls, sizeof(cls));
    if (strcmp(cls, "SysTabControl32") != 0)
        return TRUE;
    *(HWND*)lParam = hWnd;
    return FALSE;
}

// The page sheet: the parent of the dialog's tab control.
HWND Sheet(HWND dialog)
{
    HWND tab = NULL;
    EnumChildWindows(dialog, FindTab, (LPARAM)&tab);
    return tab ? GetParent(tab) : NULL;
}

struct Step
{
    const char* name;
    int page;                                                     // -1: nothing to do but Apply and Close
    void (*run)(const Editor&, HWND dialog, HWND page, std::string* boxes);
};

void Slide(const Editor& e, HWND page, int id, int position, std::string* boxes)
{
    HWND slider = GetDlgItem(page, id);
    SendMessageA(slider, TBM_SETPOS, TRUE, position);
    Act(e, page, WM_HSCROLL, MAKEWPARAM(SB_THUMBPOSITION, position), (LPARAM)slider, boxes);
}

void Choose(const Editor& e, HWND page, int id, int entry, std::string* boxes)
{
    HWND list = GetDlgItem(page, id);
    SendMessageA(list, CB_SETCURSEL, entry, 0);
    Act(e, page, WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), (LPARAM)list, boxes);
}

void Click(const Editor& e, HWND page, int id, std::string* boxes)
{
    Act(e, GetDlgItem(page, id), BM_CLICK, 0, 0, boxes);
}

void Type(const Editor& e, HWND page, int id, const char* text, std::string* boxes)
{
    Act(e, GetDlgItem(page, id), WM_SETTEXT, 0, (LPARAM)text, boxes);
}

void Blur(const Editor& e, HWND page, int kind, std::string* boxes)
{
    Click(e, page, 1090, boxes);
    Choose(e, page, 1137, kind, boxes);
    Slide(e, page, kStrengthSlider, 100, boxes);
}

const Step kSteps[] = {
    {"nothing", -1, nullptr},
    {"gaussian blur 100", 3, [](const Editor& e, HWND, HWND p, std::string* b) { Blur(e, p, 1, b); }},
    {"zoom blur 100", 3, [](const Editor& e, HWND, HWND p, std::string* b) { Blur(e, p, 2, b); }},
    {"anti-aliasing 100", 3,
     [](const Editor& e, HWND, HWND p, std::string* b) {
         Click(e, p, 1092, b);
         Slide(e, p, kStrengthSlider, 100, b);
     }},
    {"brightness 50", 2,
     [](const Editor& e, HWND, HWND p, std::string* b) { Slide(e, p, 1012, 50, b); }},
    {"oil paint 20", 4,
     [](const Editor& e, HWND, HWND p, std::string* b) {
         Choose(e, p, 1075, 0, b);
         Slide(e, p, kStrengthSlider, 20, b);
     }},
    {"twirl 50", 4,
     [](const Editor& e, HWND, HWND p, std::string* b) {
         Choose(e, p, 1076, 5, b);
         Slide(e, p, kStrengthSlider, 50, b);
     }},
    {"deform drag", 1,
     [](const Editor& e, HWND d, HWND p, std::string* b) {
         Click(e, p, 1157, b);
         HWND preview = GetDlgItem(d, kPreviewId);
         RECT r;
         GetClientRect(preview, &r);
         const int x = r.right / 2, y = r.bottom / 2;
         Act(e, preview, WM_MOUSEMOVE, 0, MAKELPARAM(x, y), b);
         Act(e, preview, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y), b);
         Act(e, preview, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(x + 40, y + 20), b);
         Act(e, preview, WM_LBUTTONUP, 0, MAKELPARAM(x + 40, y + 20), b);
     }},
    {"flip and turn 4 degrees", 0,
     [](const Editor& e, HWND, HWND p, std::string* b) {
         if (IsDlgButtonChecked(p, 1142) == BST_CHECKED)
             Click(e, p, 1142, b);
         Click(e, p, 1126, b);
         Slide(e, p, 1086, 40, b);
     }},
    {"resize to 2000 x 2000", 0,
     [](const Editor& e, HWND, HWND p, std::string* b) { Type(e, p, 1079, "2000", b); }},
    {"turn 4 degrees to the extent", 0,
     [](const Editor& e, HWND, HWND p, std::string* b) {
         if (IsDlgButtonChecked(p, 1142) != BST_CHECKED)
             Click(e, p, 1142, b);
         Slide(e, p, 1086, 40, b);
     }},
    {"resize to 4000 x 4000", 0,
     [](const Editor& e, HWND, HWND p, std::string* b) { Type(e, p, 1079, "4000", b); }},
};

void Report(const Editor& e, const char* when)
{
    double committed, largestFree, reserved;
    AddressSpace(e.process, &committed, &largestFree, &reserved);
    printf("  %-12s committed %5.0f MB, reserved %4.0f MB, largest free %3.0f MB\n", when, committed, reserved,
           largestFree);
    fflush(stdout);
}

// One step: the toolbox opened on the start picture, the step done, Apply, Close.
void RunStep(const Editor& e, const Step& step)
{
    printf("%s:\n", step.name);
    std::string boxes;
    PostMessageA(e.frame, WM_COMMAND, kStartImageToolBox, 0);
    Found f = {};
    const double t0 = Now();
    while (Now() - t0 < 600000.0 && WaitForSingleObject(e.process, 300) == WAIT_TIMEOUT)
    {
        f = Look(e);
        if (f.toolbox || f.box)
            break;
    }
    if (!f.toolbox)
    {
        if (f.box)
        {
            printf("  refused at opening: %s\n", MessageText(f.box).c_str());
            PostMessageA(f.box, WM_COMMAND, IDOK, 0);
            Sleep(1000);
        }
        else
            printf("  the toolbox did not open\n");
        return;
    }
    HWND dialog = f.toolbox;
    Act(e, dialog, WM_NULL, 0, 0, &boxes);
    Report(e, "opened");
    if (step.run)
    {
        HWND sheet = Sheet(dialog);
        Act(e, sheet, PSM_SETCURSEL, step.page, 0, &boxes);
        HWND page = (HWND)SendMessageA(sheet, PSM_GETCURRENTPAGEHWND, 0, 0);
        step.run(e, dialog, page, &boxes);
        Report(e, "shown");
        if (!boxes.empty())
            printf("  while shown: %s\n", boxes.c_str());
        boxes.clear();
        if (IsWindowEnabled(GetDlgItem(dialog, kApply)))
        {
            Act(e, dialog, WM_COMMAND, MAKEWPARAM(kApply, BN_CLICKED), (LPARAM)GetDlgItem(dialog, kApply), &boxes);
            Report(e, "applied");
        }
        else
            printf("  Apply is off: nothing to apply\n");
        if (!boxes.empty())
            printf("  at Apply: %s\n", boxes.c_str());
        boxes.clear();
    }
    Act(e, dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), (LPARAM)GetDlgItem(dialog, IDOK), &boxes);
    Report(e, "closed");
    printf("  %s\n", boxes.empty() ? "Close kept the result" : ("at Close: " + boxes).c_str());
    fflush(stdout);
}

void Run(const Editor& e)
{
    for (const Step& step : kSteps)
    {
        if (WaitForSingleObject(e.process, 0) != WAIT_TIMEOUT)
        {
            printf("the editor ended\n");
            return;
        }
        RunStep(e, step);
    }
}
} // namespace toolbox

// label names the project in what is printed.
void Measure(const std::string& editor, const std::string& project, const std::string& label, bool runToolbox)
{
    std::string command = "\"" + editor + "\" \"" + project + "\"";
    STARTUPINFOA si = {};
    si.cb = sizeof(si);
    PROCESS_INFORMATION pi = {};
    if (!CreateProcessA(editor.c_str(), &command[0], NULL, NULL, FALSE, 0, NULL, NULL, &si, &pi))
    {
        printf("%s: the editor did not start\n", label.c_str());
        return;
    }
    const double t0 = Now();
    const std::string name = project.substr(project.find_last_of('\\') + 1);
    Windows w = {pi.dwProcessId, kToolboxApply, NULL, NULL, NULL};
    std::string notes;
    const bool opened = WaitForOpen(pi.hProcess, name, &w, &notes);
    const double openSeconds = (Now() - t0) / 1000.0;
    double committed = 0, largestFree = 0;
    if (!opened)
    {
        AddressSpace(pi.hProcess, &committed, &largestFree);
        if (w.message)
            printf("%s: not opened after %.0f s (%s); committed %.0f MB, largest free %.0f MB%s\n", label.c_str(),
                   openSeconds, MessageText(w.message).c_str(), committed, largestFree, notes.c_str());
        else
            printf("%s: not opened after %.0f s (the editor %s)%s\n", label.c_str(), openSeconds,
                   WaitForSingleObject(pi.hProcess, 0) == WAIT_OBJECT_0 ? "ended" : "shows nothing", notes.c_str());
    }
    else
    {
        AddressSpace(pi.hProcess, &committed, &largestFree);
        printf("%s: opened in %.0f s; committed %.0f MB, largest free %.0f MB%s\n", label.c_str(), openSeconds,
               committed, largestFree, notes.c_str());
        fflush(stdout);
        if (runToolbox)
        {
            const toolbox::Editor e = {pi.hProcess, pi.dwProcessId, w.frame};
            toolbox::Run(e);
            TerminateProcess(pi.hProcess, 0);
            WaitForSingleObject(pi.hProcess, 10000);
            CloseHandle(pi.hThread);
            CloseHandle(pi.hProcess);
            return;
        }
        // Played for a while, any notice closed, then watched for a changing frame; the play is
        // asked for once more should the first request have met the notice.
        std::string outcome = "shows no change while playing";
        PostMessageA(w.frame, WM_COMMAND, kPlayCommand, 0);
        for (int round = 0; round < 6; ++round)
        {
            Sleep(10000);
            w.message = NULL;
            EnumWindows(bench::FindEditorWindows, (LPARAM)&w);
            if (w.message && DismissNotice(w.message, &notes))
                continue;
            if (WaitForSingleObject(pi.hProcess, 0) != WAIT_TIMEOUT)
            {
                outcome = "ended while playing";
                break;
            }
            if (w.message)
            {
                outcome = "message while playing: " + MessageText(w.message);
                break;
            }
            const unsigned a = Checksum(w.frame);
            Sleep(3000);
            if (Checksum(w.frame) != a)
            {
                outcome = "plays";
                break;
            }
            if (round == 2)
                PostMessageA(w.frame, WM_COMMAND, kPlayCommand, 0);
        }
        AddressSpace(pi.hProcess, &committed, &largestFree);
        printf("%s: %s; committed %.0f MB, largest free %.0f MB%s\n", label.c_str(), outcome.c_str(), committed,
               largestFree, notes.c_str());
    }
    fflush(stdout);
    TerminateProcess(pi.hProcess, 0);
    WaitForSingleObject(pi.hProcess, 10000);
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
}
} // namespace

int main(int argc, char** argv)
{
    // Minutes per count under emulation: run by hand (bench/README.md), not by ./dev bench.
    if (argc < 3)
    {
        printf("usage: capacity_bench.exe EDITOR.exe COUNT... (nothing measured)\n");
        return 0;
    }
    CEditorApp app;
    LanguageText* texts = new LanguageText;
    for (int n = 0; n < LanguageText::Messages; ++n)
        sprintf(texts->m_Messages[n], "m%d", n);
    app.m_pLanguage = texts;
    std::string pngs[2];
    int width = 160, height = 120;
    bool runToolbox = false;
    for (int i = 2; i < argc; ++i)
    {
        if (sscanf(argv[i], "-s%dx%d", &width, &height) == 2)
        {
            printf("animation %d x %d\n", width, height);
            continue;
        }
        if (strcmp(argv[i], "-t") == 0)
        {
            runToolbox = true;
            continue;
        }
        // A project file of its own, measured as it is.
        if (strncmp(argv[i], "-p", 2) == 0)
        {
            Measure(argv[1], argv[i] + 2, argv[i] + 2, runToolbox);
            continue;
        }
        const int count = atoi(argv[i]);
        if (count < 1 || count > MaxImages)
            continue;
        if (pngs[0].empty())
        {
            if (!BigPng(&pngs[0], false) || !BigPng(&pngs[1], true))
            {
                printf("could not make the picture\n");
                return 1;
            }
            printf("%d x %d pictures, %.0f MB each in memory, %.2f MB as PNG\n", kSide, kSide,
                   (double)CDib24::StrideFor(kSide) * kSide / (1024.0 * 1024.0),
                   (double)pngs[0].size() / (1024.0 * 1024.0));
        }
        char file[64];
        sprintf(file, "vq_capacity_%d.vqf", count);
        const std::string project = TempFile(file);
        if (!WriteProject(app, count, pngs, width, height, project))
        {
            printf("%2d pictures: could not write the project\n", count);
            continue;
        }
        char label[32];
        sprintf(label, "%2d pictures", count);
        Measure(argv[1], project, label, runToolbox);
        if (!getenv("VQ_CAPACITY_KEEP"))
            DeleteFileA(project.c_str());
    }
    return 0;
}
