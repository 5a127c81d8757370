// Builds dialog templates in memory, so dialog tests need no resource file.
#pragma once
#include <windows.h>
#include <vector>
#include <string>

class TestDialogTemplate
{
public:
    enum { Button = 0x0080, Edit = 0x0081, Static = 0x0082, ListBox = 0x0083, ScrollBar = 0x0084,
           ComboBox = 0x0085 };

    TestDialogTemplate(DWORD style, short cx, short cy, const char* title = "")
    {
        m_style = style | DS_SETFONT;
        Put32(m_style);
        Put32(0);           // extended style
        Put16(0);           // item count, filled in later
        Put16(0);
        Put16(0);
        Put16(cx);
        Put16(cy);
        Put16(0);           // no menu
        Put16(0);           // the dialog class
        PutText(title);
        Put16(8);
        PutText("MS Shell Dlg");
    }

    // A control of a predefined class (atom) or of a named class.
    void Add(WORD id, WORD atom, const char* text, DWORD style, short x, short y, short cx, short cy)
    {
        Begin(id, style, x, y, cx, cy);
        Put16(0xFFFF);
        Put16(atom);
        Finish(text);
    }
    void Add(WORD id, const char* className, const char* text, DWORD style, short x, short y, short cx,
             short cy)
    {
        Begin(id, style, x, y, cx, cy);
        PutText(className);
        Finish(text);
    }

    LPCDLGTEMPLATE Get()
    {
        m_words[4] = m_count;   // cdit sits after two DWORDs
        return (LPCDLGTEMPLATE)m_words.data();
    }

private:
    void Begin(WORD id, DWORD style, short x, short y, short cx, short cy)
    {
        if (m_words.size() % 2)
            Put16(0);   // items start on a DWORD boundary
        Put32(style | WS_CHILD | WS_VISIBLE);
        Put32(0);
        Put16(x);
        Put16(y);
        Put16(cx);
        Put16(cy);
        Put16(id);
        m_count++;
    }
    void Finish(const char* text)
    {
        PutText(text);
        Put16(0);   // no creation data
    }
    void Put16(WORD w) { m_words.push_back(w); }
    void Put32(DWORD d)
    {
        Put16(LOWORD(d));
        Put16(HIWORD(d));
    }
    void PutText(const char* text)
    {
        for (const char* p = text; *p; p++)
            Put16((WORD)(unsigned char)*p);
        Put16(0);
    }

    std::vector<WORD> m_words;
    DWORD m_style;
    WORD m_count = 0;
};
