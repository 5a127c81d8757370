// The player program's one application object and its memory allocation. Only the
// program itself compiles this file; tests make their own application objects.
#include "player/CPlayerApp.h"

#include <new>
#include <stdlib.h>

CPlayerApp theApp;

// Allocation failure comes back as a null pointer, which every caller checks. The
// library's throwing forms would bring the whole exception runtime into the program.
void* operator new(size_t size)
{
    return malloc(size ? size : 1);
}

void* operator new[](size_t size)
{
    return malloc(size ? size : 1);
}

void* operator new(size_t size, const std::nothrow_t&) noexcept
{
    return malloc(size ? size : 1);
}

void* operator new[](size_t size, const std::nothrow_t&) noexcept
{
    return malloc(size ? size : 1);
}

void operator delete(void* p) noexcept
{
    free(p);
}

void operator delete[](void* p) noexcept
{
    free(p);
}

void operator delete(void* p, size_t) noexcept
{
    free(p);
}

void operator delete[](void* p, size_t) noexcept
{
    free(p);
}

void operator delete(void* p, const std::nothrow_t&) noexcept
{
    free(p);
}

void operator delete[](void* p, const std::nothrow_t&) noexcept
{
    free(p);
}

// The player runs on one thread: a function-local static needs no lock around its first
// initialisation. The library's thread-safe guards would pull in the exception runtime.
extern "C" int __cxa_guard_acquire(long long* guard)
{
    return *reinterpret_cast<char*>(guard) == 0;
}

extern "C" void __cxa_guard_release(long long* guard)
{
    *reinterpret_cast<char*>(guard) = 1;
}

extern "C" void __cxa_guard_abort(long long*)
{
}
