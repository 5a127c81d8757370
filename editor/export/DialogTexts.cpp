/*
 * Looks up dialog texts and captions in the running editor's language table, fetched anew on each
 * call, so no pointer outlives a change of table.
 */
#include "editor/export/DialogTexts.h"

#include "editor/app/CEditorApp.h"
#include "editor/app/LanguageText.h"

LanguageText* DialogTexts::Table()
{
    CEditorApp* app = GetEditorApp();
    return app ? app->m_pLanguage : nullptr;
}

const char* DialogTexts::Text(int dialog, int item)
{
    LanguageText* table = Table();
    return table ? table->GetDialogText(dialog, item) : "";
}

const char* DialogTexts::Caption(int n)
{
    LanguageText* table = Table();
    return table ? table->GetCaption(n) : "";
}
