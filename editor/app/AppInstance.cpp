// The editor program's one application object. Only the program itself compiles this
// file; tests make their own application objects.
#include "editor/app/CEditorApp.h"

CEditorApp theApp;
