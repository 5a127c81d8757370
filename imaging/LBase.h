#pragma once

// Root of the imaging classes. The format and effect code is linked in, so loading
// and unloading the "libraries" only records that the layer is in use.
class LBase
{
public:
    LBase();
    virtual ~LBase();

    static int LoadLibraries(unsigned int flags);
    static void UnloadLibraries(unsigned int flags);
    static unsigned int GetLoadedLibraries();

private:
    static unsigned int s_nLoaded;
};
