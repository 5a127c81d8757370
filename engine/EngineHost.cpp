/*
 * Defines the shared host record; its constant initialiser takes effect before any global
 * constructor runs.
 */
#include "engine/EngineHost.h"

EngineHost g_engineHost = { nullptr, 0, 0, nullptr, nullptr, nullptr, nullptr, nullptr };
