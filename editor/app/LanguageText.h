#pragma once
// The editor's user-visible texts, read once at start-up from a language file in
// the program folder and looked up by number afterwards.
#include <windows.h>
#include <stdio.h>

class LanguageText
{
public:
    enum
    {
        TextLength = 120,      // 119 characters and the NUL
        MenuTexts = 100,
        Tooltips = 100,
        Messages = 60,
        Captions = 50,
        Dialogs = 21,
        DialogTexts = 50,
        ResultLength = 250,
        LineLength = 256       // 255 bytes with the line feed, and the NUL
    };

    LanguageText();
    virtual ~LanguageText();

    // First file of the folder that passes LoadFile; the folder has no trailing backslash.
    bool Load(const char* programFolder);
    bool FindTextFile(bool first, const char* programFolder, char* path);
    bool LoadFile(const char* path);
    // One line into buffer (LineLength bytes); true when it ended with a line feed.
    bool ReadLine(char* buffer);
    void ParseLine(const char* line);

    const char* GetMenuText(UINT id, int index);
    bool GetTooltip(UINT id);
    const char* TooltipText() const { return m_szResult2; }
    const char* GetMessageText(int n);
    const char* GetMessageTitle(int n);
    const char* GetCaption(int n);
    const char* GetDialogText(int dialog, int item);

    // The command ids whose tooltip texts the file lists in order.
    static const int s_TooltipIds[];

    HANDLE m_hFind;
    WIN32_FIND_DATAA m_FindData;
    FILE* m_pFile;
    unsigned char m_bEndOfFile;
    int m_nSection;            // -1 before the first section marker
    int m_nItem;
    int m_nDialog;
    char m_MenuTexts[MenuTexts][TextLength];
    UINT m_MenuIds[MenuTexts];
    int m_nMenuCalls;
    char m_Tooltips[Tooltips][TextLength];
    char m_Messages[Messages][TextLength];
    char m_Captions[Captions][TextLength];
    char m_DialogTexts[Dialogs * DialogTexts][TextLength];
    char m_szResult1[ResultLength];
    char m_szResult2[ResultLength];

private:
    void StoreText(const char* text);
    static void CopyText(char* result, const char* text);
    LanguageText(const LanguageText&) = delete;
    LanguageText& operator=(const LanguageText&) = delete;
};
