/*
 * Keeps a small fixed table of label texts by control id, which can be filled only between
 * Initialize and Free.
 */
#include "imaging/LDialogBase.h"

#include "imaging/ImagingConst.h"

#include <string.h>

LDialogBase::LDialogBase() : m_nStrings(0), m_bInitialized(false)
{
    memset(m_Strings, 0, sizeof(m_Strings));
}

LDialogBase::~LDialogBase()
{
}

int LDialogBase::Initialize(unsigned int)
{
    m_nStrings = 0;
    m_bInitialized = true;
    return IMG_SUCCESS;
}

int LDialogBase::SetString(unsigned int id, const char* text)
{
    if (!m_bInitialized)
        return IMG_ERR_NOT_ALLOCATED;
    if (text == 0)
        return IMG_ERR_INVALID_PARAMETER;
    // An id that is already in the table has its text replaced, so ids stay unique and a full
    // table still accepts changes to them.
    Label* label = 0;
    for (int i = 0; i < m_nStrings; ++i)
        if (m_Strings[i].id == id)
            label = &m_Strings[i];
    if (label == 0)
    {
        if (m_nStrings >= MaxStrings)
            return IMG_ERR_NO_MEMORY;
        label = &m_Strings[m_nStrings++];
        label->id = id;
    }
    // strncpy writes no terminator when the text fills the space, so the last byte is set by hand.
    strncpy(label->text, text, StringLength - 1);
    label->text[StringLength - 1] = 0;
    return IMG_SUCCESS;
}

const char* LDialogBase::GetString(unsigned int id) const
{
    for (int i = 0; i < m_nStrings; ++i)
        if (m_Strings[i].id == id)
            return m_Strings[i].text;
    return 0;
}

int LDialogBase::Free()
{
    m_nStrings = 0;
    m_bInitialized = false;
    return IMG_SUCCESS;
}
