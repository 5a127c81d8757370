#pragma once
// The running editor's language texts as its dialogs show them: empty while there is no
// editor or no table, so a dialog comes up with blank texts rather than failing.

class LanguageText;

class DialogTexts
{
public:
    // The editor's table; null when there is none.
    static LanguageText* Table();
    // Text item of dialog section dialog.
    static const char* Text(int dialog, int item);
    static const char* Caption(int n);
};
