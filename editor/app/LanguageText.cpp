/*
 * Reads the user-visible texts from a language file into fixed tables and hands them out by
 * number. Load tries the folder's .txt files one after another until LoadFile accepts a header,
 * then ReadLine and ParseLine walk the rest, with section markers choosing the table and quoted
 * strings filling its slots in order. The position in the file is therefore the text's number. The
 * getters copy into one of two result buffers owned by the object, so a returned pointer holds its
 * text only until the next getter that uses the same buffer.
 */
#include "editor/app/LanguageText.h"

#include <string.h>

namespace
{
const unsigned char kSectionMarker = 0xA7;
const int kSectionDialogs = 4;
// Compared with the whole line including its line feed, not with the quoted text.
const int kLongLine = 250;
}

// Entry n names the command whose text sits in m_Tooltips[n], so the order must match the language
// file's tooltip section. The -1 ends the search in GetTooltip.
const int LanguageText::s_TooltipIds[] = {
    32773, 32774, 32873, 57607, 32807, 32990, 33228, 33227, 33089, 33090,
    33091, 32918, 33235, 32917, 33141, 33221, 33144, 33222, 33243, 32861,
    32862, 32996, 32997, 32992, 32978, 32977, 32981, 32983, 32986, 32982,
    255, 254, 251, 249, 253, -1
};

LanguageText::LanguageText()
    : m_hFind(INVALID_HANDLE_VALUE), m_pFile(nullptr), m_bEndOfFile(0),
      m_nSection(-1), m_nItem(0), m_nDialog(0), m_nMenuCalls(0)
{
    memset(&m_FindData, 0, sizeof(m_FindData));
    memset(m_MenuTexts, 0, sizeof(m_MenuTexts));
    memset(m_MenuIds, 0, sizeof(m_MenuIds));
    memset(m_Tooltips, 0, sizeof(m_Tooltips));
    memset(m_Messages, 0, sizeof(m_Messages));
    memset(m_Captions, 0, sizeof(m_Captions));
    memset(m_DialogTexts, 0, sizeof(m_DialogTexts));
    m_szResult1[0] = 0;
    m_szResult2[0] = 0;
}

LanguageText::~LanguageText()
{
    if (m_pFile)
        fclose(m_pFile);
    if (m_hFind != INVALID_HANDLE_VALUE)
        FindClose(m_hFind);
}

// A file with the wrong header is passed over and the search goes on. The search handle is closed
// here on success because FindTextFile closes it only when it runs out of files or starts again.
bool LanguageText::Load(const char* programFolder)
{
    char path[MAX_PATH];
    for (bool first = true; FindTextFile(first, programFolder, path); first = false)
    {
        if (LoadFile(path))
        {
            FindClose(m_hFind);
            m_hFind = INVALID_HANDLE_VALUE;
            return true;
        }
    }
    return false;
}

// Call with first true to start a search, then with false for each further file. The search state
// lives in m_hFind and m_FindData between calls; when no file is left the handle is closed and
// reset, and path is not written.
bool LanguageText::FindTextFile(bool first, const char* programFolder, char* path)
{
    bool found;
    if (first)
    {
        if (m_hFind != INVALID_HANDLE_VALUE)
            FindClose(m_hFind);
        char pattern[MAX_PATH];
        _snprintf(pattern, sizeof(pattern), "%s\\*.txt", programFolder);
        pattern[sizeof(pattern) - 1] = 0;
        m_hFind = FindFirstFileA(pattern, &m_FindData);
        found = m_hFind != INVALID_HANDLE_VALUE;
    }
    else
    {
        found = m_hFind != INVALID_HANDLE_VALUE && FindNextFileA(m_hFind, &m_FindData);
    }
    if (!found)
    {
        if (m_hFind != INVALID_HANDLE_VALUE)
            FindClose(m_hFind);
        m_hFind = INVALID_HANDLE_VALUE;
        return false;
    }
    _snprintf(path, MAX_PATH, "%s\\%s", programFolder, m_FindData.cFileName);
    path[MAX_PATH - 1] = 0;
    return true;
}

bool LanguageText::LoadFile(const char* path)
{
    // Binary: a CR before the line feed stays in the line (outside the quotes, so
    // harmless), and a stray Ctrl-Z cannot end the file early.
    m_pFile = fopen(path, "rb");
    if (!m_pFile)
        return false;
    m_bEndOfFile = 0;

    char line[LineLength];
    // Both marks must be on the first line. The second line is read and dropped, but it has to be
    // there and end with a line feed.
    bool ok = ReadLine(line) && strstr(line, "Velquandrix Text") && strstr(line, "Version 7.0")
              && ReadLine(line);
    if (ok)
    {
        m_nSection = -1;
        m_nItem = 0;
        m_nDialog = 0;
        while (!m_bEndOfFile)
        {
            // False comes only at the end of the file, so a last line without a line feed is not
            // parsed.
            if (ReadLine(line))
                ParseLine(line);
        }
    }
    fclose(m_pFile);
    m_pFile = nullptr;
    return ok;
}

bool LanguageText::ReadLine(char* buffer)
{
    int length = 0;
    for (;;)
    {
        int c = fgetc(m_pFile);
        if (c == EOF)
        {
            m_bEndOfFile = 1;
            buffer[length] = 0;
            return false;
        }
        if (c == '\n' && length == 0)
            continue;
        // Bytes past the buffer are dropped; the line is then too long to be parsed.
        if (length < LineLength - 1)
            buffer[length++] = (char)c;
        if (c == '\n')
        {
            buffer[length] = 0;
            return true;
        }
    }
}

// Markers move m_nSection from -1 up to 4, the dialogs; from then on each further marker moves to
// the next dialog. The fifth marker thus opens dialog 0 and the sixth dialog 1. Numbering of the
// items restarts at every marker.
void LanguageText::ParseLine(const char* line)
{
    size_t length = strlen(line);
    if (length == 0 || length >= (size_t)kLongLine || line[0] == ';')
        return;
    if ((unsigned char)line[0] == kSectionMarker)
    {
        if (m_nSection < kSectionDialogs)
            ++m_nSection;
        else
            ++m_nDialog;
        m_nItem = 0;
        return;
    }
    // Only the part between the first two quotes counts, so notes may stand around it. A line
    // without a quoted pair takes no number, while an empty pair does and so holds its place.
    const char* open = strchr(line, '"');
    if (!open)
        return;
    const char* close = strchr(open + 1, '"');
    if (!close)
        return;
    size_t n = (size_t)(close - open - 1);
    if (n > TextLength - 1)
        n = TextLength - 1;
    char text[TextLength];
    memcpy(text, open + 1, n);
    text[n] = 0;
    StoreText(text);
    ++m_nItem;
}

void LanguageText::StoreText(const char* text)
{
    // Surplus texts of a section are dropped.
    char* slot = nullptr;
    switch (m_nSection)
    {
    case 0:
        if (m_nItem < MenuTexts)
            slot = m_MenuTexts[m_nItem];
        break;
    case 1:
        if (m_nItem < Tooltips)
            slot = m_Tooltips[m_nItem];
        break;
    case 2:
        if (m_nItem < Messages)
            slot = m_Messages[m_nItem];
        break;
    case 3:
        if (m_nItem < Captions)
            slot = m_Captions[m_nItem];
        break;
    default:
        // Dialogs share one flat table with 50 slots each: dialog 2, item 7 is slot 107.
        if (m_nDialog >= 0 && m_nDialog < Dialogs && m_nItem < DialogTexts)
            slot = m_DialogTexts[m_nDialog * DialogTexts + m_nItem];
        break;
    }
    // The copy fits because ParseLine has cut the text to 119 characters.
    if (slot)
        strcpy(slot, text);
}

void LanguageText::CopyText(char* result, const char* text)
{
    strncpy(result, text, ResultLength - 1);
    result[ResultLength - 1] = 0;
}

// The file writes # where the menu needs a tab, the separator that Windows menus use before the
// shortcut text. The id is noted under the index, which is the only thing that picks the text.
const char* LanguageText::GetMenuText(UINT id, int index)
{
    ++m_nMenuCalls;
    if (index < 0 || index >= MenuTexts)
    {
        m_szResult1[0] = 0;
        return m_szResult1;
    }
    m_MenuIds[index] = id;
    CopyText(m_szResult1, m_MenuTexts[index]);
    for (char* p = m_szResult1; *p; ++p)
    {
        if (*p == '#')
            *p = '\t';
    }
    return m_szResult1;
}

// The text is left for TooltipText to fetch. For an unknown id the buffer keeps its previous text,
// so the result must be checked first.
bool LanguageText::GetTooltip(UINT id)
{
    for (int n = 0; s_TooltipIds[n] != -1; ++n)
    {
        if ((UINT)s_TooltipIds[n] == id)
        {
            CopyText(m_szResult2, m_Tooltips[n]);
            return true;
        }
    }
    return false;
}

const char* LanguageText::GetMessageText(int n)
{
    CopyText(m_szResult1, n >= 0 && n < Messages ? m_Messages[n] : "");
    return m_szResult1;
}

// Titles come from the same table as messages but go to the second buffer, so a message and its
// title can be held at the same time.
const char* LanguageText::GetMessageTitle(int n)
{
    CopyText(m_szResult2, n >= 0 && n < Messages ? m_Messages[n] : "");
    return m_szResult2;
}

const char* LanguageText::GetCaption(int n)
{
    CopyText(m_szResult1, n >= 0 && n < Captions ? m_Captions[n] : "");
    return m_szResult1;
}

const char* LanguageText::GetDialogText(int dialog, int item)
{
    bool inside = dialog >= 0 && dialog < Dialogs && item >= 0 && item < DialogTexts;
    CopyText(m_szResult1, inside ? m_DialogTexts[dialog * DialogTexts + item] : "");
    return m_szResult1;
}
