#pragma once
#include "imaging/LBase.h"

// Common part of the imaging layer's dialogs: the table of texts that replace the
// dialog's own labels, keyed by control id, so the program can show its language.
class LDialogBase : public LBase
{
public:
    enum
    {
        MaxStrings = 16,
        StringLength = 128
    };

    LDialogBase();
    virtual ~LDialogBase();

    // Starts with an empty label table; flags are kept for the caller's sake.
    int Initialize(unsigned int flags);
    // The text for the label with this id (longer texts are cut at StringLength - 1).
    int SetString(unsigned int id, const char* text);
    // The text set for the id, or null.
    const char* GetString(unsigned int id) const;
    int Free();
    bool IsInitialized() const { return m_bInitialized; }

private:
    struct Label
    {
        unsigned int id;
        char text[StringLength];
    };

    LDialogBase(const LDialogBase&);
    LDialogBase& operator=(const LDialogBase&);

    Label m_Strings[MaxStrings];
    int m_nStrings;
    bool m_bInitialized;
};
